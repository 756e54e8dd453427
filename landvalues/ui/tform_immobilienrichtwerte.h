#pragma once

// "Immobilienrichtwertliste": the real-estate reference values
// N_IMMOBILIENRICHTWERTE with their kinds N_IRW_IMMOBILIENART. A read-only
// list over the joined list (every reference value with its kind), a
// single view over the plain list for editing, and the page of kind
// definitions (comparison quantity, twelve characteristics and their
// conversion). Copy to a new zone or key date, sorting, import and export;
// and the pick of one reference value for a caller.
//
// The window works on the lists of the lookup-list data module: changes
// stay local until OK, a copy or an import applies them; any other way of
// closing drops them. Callers may preset zone, kind name and key date
// (Vorgabe_*); on OK the record holds the current row of the joined list.

#include "landvalues/tdm_nachschlagelisten_ubbl.h"
#include "landvalues/tirwdbzuordnungsliste.h"
#include "landvalues/ui/tform_richtwertliste.h"

#include <QHash>
#include <QStringList>

#include <array>

class QComboBox;
class QLabel;
class QLineEdit;
class QTabWidget;
class TForm_IRW_Faktor;
class TForm_IRW_Feldauswahl;
class TForm_Immobilienrichtwert_Kopieren;

class TForm_Immobilienrichtwerte : public TForm_Richtwertliste, public TDM_Nachschlagelisten_ubbl::IRW_Editor
{
    Q_OBJECT
public:
    TForm_Immobilienrichtwerte(qz::Dienste &Dienste, TDM_Nachschlagelisten_ubbl &Listen, QWidget *owner = nullptr);
    ~TForm_Immobilienrichtwerte() override;

    // On OK the current row of the joined list.
    TIrwFelder &IrwFelder() const { return *m_felder; }
    TIrwDbZuordnungsliste &IrwZuordnung() const { return *m_zuordnung; }
    // Zone (compared exactly), kind name and key date (day number) to show
    // first; all three or none.
    QString Vorgabe_Zone;
    QString Vorgabe_Immobilienart;
    int Vorgabe_Stichtag = 0;

    // Pick only: no single view and definitions, no import, copy or export,
    // no insert or delete in the list's navigator.
    void Setze_Auswahlmodus();

    // --- controls ---
    QTabWidget *PageControl1;
    QWidget *TS_Uebersicht;
    QWidget *TS_Definitionen;
    qz::data::DBNavigator *DBNavigator1; // list
    qz::data::DBNavigator *DBNavigator2; // single view
    qz::data::DBNavigator *DBNavigator3; // kinds
    qz::data::DBTableView *DBGrid1;
    qz::data::DBTableView *DBGrid_Arten;
    QComboBox *ComboBox1; // key date, not bound
    QComboBox *ComboBox23; // kind name, not bound
    std::array<QLabel *, 12> Label_Merkmal {};
    // the catalogue names of the current kind: 0 = comparison quantity
    std::array<QLineEdit *, 13> Edit_Definition {};
    TQZBitBtn *BitBtn1; // "&Speichern"
    TQZBitBtn *btnBRWImport;
    TQZBitBtn *BitBtn28; // copy
    TQZBitBtn *btnBRWExport;
    QAction *ActionSortierung;

    // --- commands ---
    void Immobilienart_Geaendert();
    void Speichern() override;
    void Kopieren();
    void Sortierung_Aendern();
    void Importieren();
    void Exportieren();
    void Oeffne_Feldauswahl(int Merkmal);
    void Oeffne_Faktor(int Merkmal);

    // How the dialogs are shown (modal by default; true on OK). Tests fill
    // them instead.
    std::function<bool(TForm_Immobilienrichtwert_Kopieren &)> Kopierdialog_Ausfuehren;
    std::function<bool(TForm_IRW_Feldauswahl &)> Feldauswahl_Ausfuehren;

    std::function<bool(TForm_IRW_Faktor &)> Faktordialog_Ausfuehren;

    // What the main program lends: the import dialog and the export dialog
    // over the joined list.
    static std::function<void(QWidget *Besitzer)> Import_Zeigen;
    static std::function<void(QWidget *Besitzer, qz::data::DataSet &Liste)> Export_Zeigen;
    // The choice of a field of the program's catalogue for the current kind
    // (its rows); empty: the function is missing.
    static std::function<std::unique_ptr<TForm_IRW_Feldauswahl>(QWidget *Besitzer, qz::data::DataSet &Arten)>
        Feldauswahl_Erzeugen;

    // --- the data module's editor interface ---
    bool Sichtbar() const override { return isVisible(); }
    void Speichern_Aktiv(bool Aktiv) override;
    void Zeige_Stichtag(const QString &Text) override;
    QString Immobilienart() const override;
    void Setze_Immobilienart(const QString &Bezeichnung) override;
    QStringList Merkmale() const override;
    void Zeige_Merkmale(const QString &Bezeichnung) override;
    void Leere_Merkmale() override;
    bool Definitionen_Sichtbar() const override { return !m_auswahl; }
    void Fuelle_Immobilienarten(const QStringList &Namen) override;

protected:
    void FormShow() override;
    qz::data::ClientDataSet &Liste() const override;
    void Uebernehmen() override;
    void Schliessen() override;
    void Neue_Zeile() override;

private:
    void Liste_Aufbauen(QWidget *Seite);
    void Einzelansicht_Aufbauen(QWidget *Seite);
    void Definitionen_Aufbauen(QWidget *Seite);
    void Seite_Gewechselt(int Index);
    void Zeige_Definition();
    void Fuelle_Arten_Aus_Liste();
    void Lese_Katalog();
    void Zeige_Art_Der_Zeile();
    qz::data::ClientDataSet &Alle() const;
    qz::data::ClientDataSet &Arten() const;

    std::unique_ptr<TIrwFelder> m_felder;
    std::unique_ptr<TIrwDbZuordnungsliste> m_zuordnung;
    QHash<int, QString> m_katalog; // field catalogue: ID -> BEZEICHNUNG
    std::function<void(qz::data::DataSet &)> m_berechnung; // the data module's own
};
