#pragma once

#include "search/ui/tform_stdsuchform.h"

#include <QStringList>

#include <functional>

class TDM_Nachschlag_Allgemein;
class TQZ_SearchEdit;
namespace qz {
struct Dienste;
}

namespace qz::search {

// The statement of the place list filtered by a place-name and a postcode
// criterion in the criteria language (either may be empty): the lines
// "SELECT * FROM", " N_Ort ", then " WHERE " and the conditions with "AND"
// between them (place name first), and " ORDER BY POSTLEITZAHL". On a server
// of major version 2 or later the place name compares in upper case with
// the collation PXW_INTL.
QStringList PLZ_Filter_SQL(const QString &Ort, const QString &PLZ, int Server_Hauptversion);

// Offers the dialog to the postcode list window of the lookup tables; the
// services (null while there are none) give the server version.
void PLZ_Suche_Anbinden(std::function<Dienste *()> Dienste);

} // namespace qz::search

// "Ort/Postleitzahl suchen": narrows the place list of the lookup database
// by a postcode and a place-name criterion.
class TForm_Suche_PLZ : public TForm_StdSuchForm
{
    Q_OBJECT
public:
    explicit TForm_Suche_PLZ(QWidget *owner = nullptr);

    TQZ_SearchEdit *SE_PLZ;
    TQZ_SearchEdit *SE_Ort;

    void Zuruecksetzen() override;
    // Rebuilds and reopens the list query of the lookup module.
    void PLZ_Liste_Filtern(TDM_Nachschlag_Allgemein &Nachschlag, int Server_Hauptversion);
    // One condition each; an empty text adds none.
    void Textbedingung_Hinzufuegen(const QString &Tabelle, const QString &Feld, const QString &Text);
    void Zahlbedingung_Hinzufuegen(const QString &Tabelle, const QString &Feld, const QString &Text);

private:
    QStringList m_bedingungen;
    int m_hauptversion = 0;
};
