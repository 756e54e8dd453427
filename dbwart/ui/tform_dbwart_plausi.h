#pragma once

// "Plausibilitätsprüfungen": the rules that the main program checks saved
// contracts against and their message kinds: the list, the single view
// with the statement (test, joins of a capture field), the kinds in their
// order, and the exchange of chosen rules through ".qzx" files. All
// changes stay in the data module's rule transaction; the caller commits
// after OK and rolls back otherwise.

#include "dbwart/ui/tform_stddlg.h"

#include <functional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QTabWidget;

namespace qz::data {
class DataSource;
class DBTableView;
} // namespace qz::data

namespace qz::dbwart {

class TDM_DBWart;
class TPlausiDaten;

class TForm_DBWart_Plausi : public TForm_StdDlg
{
    Q_OBJECT
public:
    explicit TForm_DBWart_Plausi(TDM_DBWart &dm, QWidget *owner = nullptr);
    ~TForm_DBWart_Plausi() override;

    void Button_OK1Click();
    void Button_Cancel1Click();
    void cxButton1Click(); // "SQL-Statement testen"
    void cxButton2Click(); // "Feld hinzufügen"
    void btnDecSortOrderGebaeudeClick();
    void btnIncSortOrderGebaeudeClick();
    void SpeedButton_ExportClick();
    void SpeedButton_ImportClick();

    // The joins of a capture field into the current rule (or, only showing,
    // into the join window).
    void Feld_Einfuegen(int feldId, bool nurAnzeigen);
    // Copies every rule into the tick list and shows it; true after OK.
    bool Erstelle_Auswahlliste(const QString &spaltentitel);
    bool Exportiere_Pruefungen(const QList<int> &ids, const QString &datei);
    bool Importiere_Pruefungen(const QString &datei);

    // Where the tests and a clerk's file choice meet: the file the export
    // and import ask for (empty: cancelled).
    std::function<QString(bool speichern)> Datei_Waehlen;
    // The tick list dialog (true: OK); the default shows the dialog.
    std::function<bool(const QString &spaltentitel)> Auswahl_Zeigen;

    QTabWidget *PageControl1;
    data::DBTableView *cxGrid1, *cxGridMeldungsarten;
    QCheckBox *DBCheckBox_Aktiv;
    QLineEdit *DBEdit_Bez;
    QComboBox *cbMeldungsart;
    QPlainTextEdit *DBMemo_Beschreibung, *DBMemo_SQL;
    QPushButton *SpeedButton_Import, *SpeedButton_Export, *Button_OK1, *Button_Cancel1, *BitBtn_Std_Help1;
    QPushButton *cxButton1, *cxButton2, *btnDecSortOrderGebaeude, *btnIncSortOrderGebaeude;
    QStringList Letztes_Protokoll; // the log of the last export or import
    // Tests look at the log window instead of running it.
    std::function<void(QDialog &)> Protokoll_Ansehen;

protected:
    void closeEvent(QCloseEvent *e) override;
    void reject() override;

private:
    void Meldungsarten_Laden();
    void Meldungsart_Verschieben(bool hoeher);
    void Meldungsart_Zeigen();
    void Protokoll_Zeigen(const QString &titel);
    TDM_DBWart &m_dm;
    TPlausiDaten &m_daten;
    data::DataSource *m_regeln, *m_arten;
    bool m_schliessenErlaubt = false;
    bool m_setzeArt = false;
};

} // namespace qz::dbwart
