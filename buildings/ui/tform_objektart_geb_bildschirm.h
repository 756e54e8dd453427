/*
 * Declares a contract page that shows one building at a time, with two classification panels,
 * NHK2000 and NHK2010, each having its own combo boxes and its own private filling methods.
 * Controls and actions are public, so code outside the class can drive the page directly, while
 * data set access stays private. The model and base year last shown are kept in the object between
 * calls. Other code reaches the live page through the global pointer, and the pages are hooked
 * into the contract window by a free registration function.
 */
#pragma once

// The building data page of the contract entry window ("Gebäudedaten"):
// the overview of the contract's buildings and the current building with
// its NHK classification, useful life and areas.

#include "contract/ui/tform_ergebnisuebersicht.h"
#include "core/dienste.h"

#include <QList>
#include <QPointer>

// Only pointers and references to these types appear below, so forward declarations are enough and
// including this header does not pull in the widget headers.
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QToolButton;
class QWidget;
class TQZ_DBEdit;
class TQZ_DBLookupComboBox;
class TQZIBComboEdit;

namespace qz::data {
class DataSet;
class DataSource;
class DBNavigator;
class DBTableView;
class Query;
} // namespace qz::data

class TForm_Objektart_Geb_Bildschirm : public TForm_StdTSClient
{
    Q_OBJECT
public:
    explicit TForm_Objektart_Geb_Bildschirm(qz::Dienste &Dienste, QWidget *owner = nullptr);
    ~TForm_Objektart_Geb_Bildschirm() override;

    // --- controls ---
    qz::data::DBTableView *Grid_Uebersicht;
    // The control pointers have no initialisers, so the constructor must assign each of them
    // before any method or outside caller reads it.
    QToolButton *Knopf_Einfuegen, *Knopf_Loeschen, *Knopf_Speichern, *Knopf_Abbrechen;
    QWidget *DBNavigator2;
    TQZIBComboEdit *Bezeichnung, *Folgenutzung;
    QRadioButton *Radio_Gleich, *Radio_Abweichend;
    TQZ_DBEdit *Edit_Baujahr, *Edit_Wohnflaeche, *Edit_Nutzflaeche, *Edit_Bezugswert;
    TQZ_DBEdit *Edit_Fikt_Baujahr, *Edit_Fikt_Alter, *Edit_GND, *Edit_RND_Alt, *Edit_RND;
    TQZ_DBEdit *Edit_Standardwert;
    TQZ_DBLookupComboBox *Vermietungssituation;
    QLabel *Label_Vermietung, *Label_Einheit, *Label_Anbauweisen;
    QComboBox *Modell, *Basisjahr, *Bezugseinheit;
    QWidget *Panel_NHK2000, *Panel_NHK2010, *Block_Fiktiv;
    QComboBox *N2000_Nutzungsgruppe, *N2000_Gebaeudeart, *N2000_Gebaeudetyp, *N2000_Standard, *N2000_Ausstattung;
    QComboBox *N2010_Nutzungsgruppe, *N2010_Gebaeudeart, *N2010_Standard, *N2010_Gebaeudetyp;
    QPushButton *Button_Typ, *Button_Ausstattung, *Button_N2010, *Button_GND, *Button_RND, *Button_Hauptgebaeude;
    QPushButton *Button_Ertraege;
    QCheckBox *Check_Passivhaus, *Check_Denkmalschutz;

    // --- what the page does ---
    void Zeige_Gebaeude();
    void Setze_NHK_Modell_Bereiche();
    void Modell_Verlassen();
    void Basisjahr_Verlassen();
    // Omitting the argument counts as a change by the user; a call made from program code has to
    // pass false explicitly.
    void Bezugseinheit_Verlassen(bool Vom_Benutzer = true);
    void Flaeche_Verlassen(int Art);
    void Hauptgebaeude_Festlegen();
    void Gebaeude_Einfuegen();
    void Gebaeude_Loeschen();
    void Folgenutzung_Gewaehlt(bool Gleich);
    void N2000_Ausstattung_Assistent();
    // The array parameter is really a plain pointer: the compiler does not check the length, so
    // callers must supply five values.
    void N2000_Ausstattung_Uebernehmen(const double Anteile[5]);
    void N2010_Standardwert_Verlassen();
    void GND_Assistent();
    void RND_Assistent();

    // Remembered model and base year (-1 before the first display).
    int Gezeigtes_Modell = -1;
    int Gezeigtes_Basisjahr = -1;

protected:
    void showEvent(QShowEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    void Erweiterte_Rechte_Initialisieren() override;

private:
    // Returns a reference, so callers have no null to test; N2000() and N2010() return pointers
    // instead, and their result can be null.
    qz::data::DataSet &G() const;
    qz::data::DataSet *N2000() const;
    qz::data::DataSet *N2010() const;
    void Post_Alle();
    void Layout_Setzen();
    void Bezugseinheiten_Texte();
    void N2000_Fuellen();
    void N2000_Gebaeudearten();
    void N2000_Standards();
    void N2000_Typen();
    void N2000_Gebaeudeart_Verlassen();
    void N2010_Fuellen();
    void N2010_Gebaeudearten();
    void N2010_Standards();
    void N2010_Label();
    void N2010_Standardwert_Editierbar();
    void Schreibe(qz::data::DataSet *ds, const char *Feld, const QVariant &Wert);
    bool m_fuellt = false;
    bool m_standardBestaetigt = false;
    QList<int> m_keys2000Arten, m_keys2010Arten, m_keys2010Standards;
};
// The QPointer turns null by itself when the page is destroyed, so test it before each use.
extern QPointer<TForm_Objektart_Geb_Bildschirm> Form_Objektart_Geb_Bildschirm;

namespace qz::mainf {
struct TMainF_Anbindung;
}
namespace qz::buildings {
// Registers the building pages with the contract entry window and takes
// the value picker of the main window's link table.
void Gebaeudeseiten_Registrieren(qz::mainf::TMainF_Anbindung &Anbindung);
} // namespace qz::buildings
