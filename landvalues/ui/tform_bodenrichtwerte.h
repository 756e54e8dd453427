#pragma once

// "Bodenrichtwertliste": the table of standard land values N_BODENRICHTWERTE
// as a read-only list and one row at a time in a single view for editing;
// copy to a new zone or key date, sorting, search, import and export; and
// the pick of one standard land value for a caller.
//
// The window works on the editable list of the lookup-list data module:
// its changes stay local until OK, a copy or a search applies them; any
// other way of closing drops them. Callers may preset a zone and key date
// to show (Vorgabe_Zone, Vorgabe_Stichtag) and may fill the record with a
// standard land value that is added to the list when the window shows; on
// OK the record holds the current row.

#include "landvalues/tbrwdbzuordnungsliste.h"
#include "landvalues/tdm_nachschlagelisten_ubbl.h"
#include "landvalues/ui/tform_richtwertliste.h"

#include <QStringList>

#include <functional>
#include <memory>

class QComboBox;
class QTabWidget;
class TForm_Bodenrichtwert_Kopieren;
class TForm_Suche_Bodenrichtwert;

class TForm_Bodenrichtwerte : public TForm_Richtwertliste, public TDM_Nachschlagelisten_ubbl::BRW_Editor
{
    Q_OBJECT
public:
    TForm_Bodenrichtwerte(qz::Dienste &Dienste, TDM_Nachschlagelisten_ubbl &Listen, QWidget *owner = nullptr);
    ~TForm_Bodenrichtwerte() override;

    // The window's standard record: on OK the current row; before showing,
    // a caller may fill it with a standard land value to be added.
    TBrwFelder &BrwFelder() const { return *m_felder; }
    // A zone (compared exactly) and key date (day number) to show first.
    QString Vorgabe_Zone;
    int Vorgabe_Stichtag = 0;

    // Pick only: no single view, no import, export or copy, no insert or
    // delete in the list's navigator.
    void Setze_Auswahlmodus();

    // --- controls ---
    QTabWidget *PageControl;
    QWidget *TS_Liste;
    qz::data::DBNavigator *DBNavigator_Liste;
    qz::data::DBNavigator *DBNavigator_Einzel;
    qz::data::DBTableView *DBGrid_BRW;
    QComboBox *CB_Stichtag; // free, not bound to STICHTAG
    TQZBitBtn *BitBtn_Importieren;
    TQZBitBtn *BitBtn_Exportieren;
    TQZBitBtn *BitBtn_Kopieren;
    TQZBitBtn *BitBtn_Suchen;
    TQZBitBtn *BitBtn_Sortierung;
    TQZBitBtn *BitBtn_Speichern;
    QAction *Action_Sortierung;
    TForm_Suche_Bodenrichtwert *Suchdialog() const { return m_suche.get(); }

    // --- commands ---
    void Speichern() override;
    void Kopieren();
    void Sortierung_Aendern();
    void Suchen();
    void Importieren();
    void Exportieren();

    // How the copy and search dialogs are shown (modal by default; true on
    // OK). Tests fill them instead.
    std::function<bool(TForm_Bodenrichtwert_Kopieren &)> Kopierdialog_Ausfuehren;
    std::function<bool(TForm_Suche_Bodenrichtwert &)> Suchdialog_Ausfuehren;

    // What the main program lends: the import dialog (true when an import
    // ran), the export dialog over the list, and its command "&Aktualisierung".
    static std::function<bool(QWidget *Besitzer)> Import_Zeigen;
    static std::function<void(QWidget *Besitzer, qz::data::DataSet &Liste)> Export_Zeigen;
    static std::function<void()> Aktualisierung_Ausfuehren;

    // --- the data module's editor interface ---
    bool Sichtbar() const override { return isVisible(); }
    void Speichern_Aktiv(bool Aktiv) override;
    void Zeige_Stichtag(const QString &Text) override;

protected:
    void FormShow() override;
    void Erweiterte_Rechte_Initialisieren() override;
    qz::data::ClientDataSet &Liste() const override;
    void Uebernehmen() override;
    void Schliessen() override;

private:
    void Liste_Aufbauen(QWidget *Seite);
    void Einzelansicht_Aufbauen(QWidget *Seite);
    void Seite_Gewechselt(int Index);

    std::unique_ptr<TBrwFelder> m_felder;
    std::unique_ptr<TBrwDbZuordnungsliste> m_zuordnung;
    std::unique_ptr<TForm_Suche_Bodenrichtwert> m_suche;
    QStringList m_geoeffnet; // the lookup lists this window opened
};
