#pragma once

// "Einstellungen Immobilienmarktbericht": the column definitions of one
// variant of the real-estate market report files (general, by state, by
// market segment) and the variant's column count and CSV separator.

#include "dbwart/statistik_dyn.h"
#include "dbwart/ui/tform_std.h"

class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

namespace qz::data {
class DataSource;
class DBNavigator;
class DBTableView;
} // namespace qz::data

namespace qz::dbwart {

class TDM_DBWart;

class TForm_Immobilienmarktbericht : public TForm_Std
{
    Q_OBJECT
public:
    // The variant's dataset is opened and closed by the caller.
    TForm_Immobilienmarktbericht(TDM_DBWart &dm, StatistikDynArt art, QWidget *owner = nullptr);
    ~TForm_Immobilienmarktbericht() override;

    // The settings group of a variant ("IMBD", ...).
    static QString Gruppe(StatistikDynArt art);

    void FormShow();
    // Writes both settings back and closes with OK.
    void btnCloseClick();
    // The first column's title: reopens in ascending, then descending order.
    void DBGrid1TitleClick(int spalte);
    // Appends an unposted copy of the current row under a new key.
    void btnCopyColumnClick();
    void Button1Click();

    QLineEdit *edtGesamtspalten, *edtCSVTrenner;
    QTabWidget *PC_IMBD;
    QWidget *TS_Uebersicht, *TS_Einzelansicht;
    data::DBTableView *DBGrid1;
    data::DBNavigator *DBNavigator1, *DBNavigator2;
    QLineEdit *DBEdit_Spalte, *DBEdit_Bez, *DBEdit_Format, *DBEdit_Vorgabewert;
    QPlainTextEdit *DBMemo_SQL;
    QPushButton *btnCopyColumn, *Button1, *btnClose, *BitBtn_Std_Help;

private:
    void ordnen(bool aufsteigend);

    TDM_DBWart &m_dm;
    StatistikDynArt m_art;
    data::DataSource *m_quelle;
    bool m_aufsteigend = false;
};

} // namespace qz::dbwart
