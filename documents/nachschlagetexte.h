#pragma once

#include <QString>
#include <QtGlobal>

class TDM_Text;

namespace qz::documents {

// The texts of a contract's itemised rows that several document generators
// write, read through the text data module on the contract open there.
// Plain texts come back as they are stored (a generator hands them on as
// data values); the two-column text of names and values is RTF with every
// stored text escaped.
class Nachschlagetexte
{
public:
    explicit Nachschlagetexte(TDM_Text &text)
        : m_text(text)
    { }

    // Opens the datasets of the contract open in the text data module by its
    // object type ART: always the land, for 7-14 the heritable building
    // right, for 2, 5, 6, 8 and 10-14 the buildings, for 5, 6 and 11-14
    // the condominium; closes them again.
    void Tabellen_oeffnen();
    void Tabellen_schliessen();

    // The names of the current building's rows of BAUTEILEINRICHTUNG of a
    // kind, in ID order, joined by ", ".
    QString Lese_Besondere_Einrichtungen(int art);
    // The same for the rows of the contract.
    QString Lese_WTE_Einrichtungen(int art);
    // Names and values of the contract's rows: the names joined by
    // "\line ", "#", the values (two decimals, thousands separators, " €")
    // joined by "\line ", "#"; a name longer than 18 characters gets one
    // more "\line " in the values so that both columns stay level.
    QString Lese_WTE_Einrichtungen_Wert(int art);
    // The texts of every row of the contract's special features (with and
    // without value) and conditions, in the order of their numbers, joined
    // by ", "; empty when they cannot be opened.
    QString Lese_Besonderheiten();
    QString Lese_Besonderheiten_Wert();
    QString Lese_BesonderheitenVerhaeltnisse();
    // The contract's differing parts: "<text> (<area>m²)" joined by ", ".
    QString Lese_BesonderheitenVTeilbereiche();

private:
    struct Gruppe {
        bool (TDM_Text::*Oeffnen)();
        void (TDM_Text::*Schliessen)();
        bool (*Fuer)(int art);
    };
    static const Gruppe kGruppen[];
    TDM_Text &m_text;
    QString Besonderheiten(const char *abfrage, bool mitFlaeche);
    QString Einrichtungen(void (TDM_Text::*oeffnen)(quint8), void (TDM_Text::*schliessen)(), const char *abfrage,
                          int art);
};

} // namespace qz::documents
