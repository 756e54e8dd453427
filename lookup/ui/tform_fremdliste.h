#pragma once

#include "widgets/forms/ui/tform_stddlg.h"

#include <functional>
#include <memory>

class QLineEdit;
class QPlainTextEdit;
class TModulspezifische_Einstellungen;

namespace qz::fb {
class Database;
class Transaction;
} // namespace qz::fb
namespace qz::data {
class DataSource;
class DBNavigator;
class DBTableView;
} // namespace qz::data
namespace qz::lookup {
struct Fremdliste;
class Fremdlistendaten;
} // namespace qz::lookup

// The list window of one of the place, district and coordinate lists: the
// rows in a read-only grid, one row in single fields, a navigator, and the
// import from an outside source. The list's transaction stays open while
// the window shows; "Speichern" and OK commit (the export saves first, as it
// reads the table), every other close rolls back what was not saved (an
// import not confirmed leaves the table as it was).
class TForm_Fremdliste : public TForm_StdDlg
{
    Q_OBJECT
public:
    TForm_Fremdliste(const qz::lookup::Fremdliste &Liste, qz::fb::Database *Datenbank, qz::fb::Transaction *Transaktion,
                     TModulspezifische_Einstellungen *Einstellungen, QWidget *owner = nullptr);
    ~TForm_Fremdliste() override;

    qz::data::DBNavigator *DBNavigator1;
    qz::data::DBTableView *DBGrid1;
    TQZBitBtn *Button_Speichern;
    TQZBitBtn *Button_Importieren;
    TQZBitBtn *Button_Exportieren; // null where the list has no export
    TQZBitBtn *Button_CSV; // null but for the coordinates list

    qz::lookup::Fremdlistendaten &Daten() const { return *m_daten; }
    void Oeffnen();
    void Speichern();
    void Liste_Importieren();
    void CSV_Importieren();
    void accept() override;
    void reject() override;

    // The lookup-table export (table name, number of columns); the button
    // reports that it is missing while none is set.
    static std::function<void(QWidget *besitzer, const QString &Tabelle, int Spalten)> Tabelle_Exportieren;
    // The file of the CSV import (an open dialog by default).
    static std::function<QString(QWidget *besitzer)> CSV_Datei_Waehlen;

protected:
    void showEvent(QShowEvent *e) override;

private:
    std::unique_ptr<qz::lookup::Fremdlistendaten> m_daten;
    qz::data::DataSource *m_quelle;
    TModulspezifische_Einstellungen *m_einstellungen;
    bool m_geoeffnet = false;
};

// The access dialog of a list: connection string and SQL of the outside
// source with the samples, the connection test and the import into the
// list of the window that opened it. OK stores the settings.
class TForm_Fremdzugriff : public TForm_StdDlg
{
    Q_OBJECT
public:
    TForm_Fremdzugriff(qz::lookup::Fremdlistendaten &Daten, TModulspezifische_Einstellungen &Einstellungen,
                       QWidget *owner = nullptr);

    QLineEdit *Edit_Connection_String;
    QPlainTextEdit *Memo_SQL;
    TQZBitBtn *Button_Beispiel;
    TQZBitBtn *Button_Beispiel_Xlsx; // the members with an .xlsx sample
    TQZBitBtn *Button_Testen;
    TQZBitBtn *Button_Import;

    void Beispiel(bool Xlsx);
    bool Verbindung_Testen();
    bool Importieren();
    void accept() override;

private:
    qz::lookup::Fremdlistendaten &m_daten;
    TModulspezifische_Einstellungen &m_einstellungen;
};

namespace qz::mainf {
struct TMainF_Anbindung;
}
namespace qz::lookup {
// Registers the seven list windows in the main window's link table.
void Fremdlisten_Anbinden(qz::mainf::TMainF_Anbindung &anbindung);
} // namespace qz::lookup
