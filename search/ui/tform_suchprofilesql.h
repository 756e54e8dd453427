#pragma once

#include "widgets/forms/ui/tform_stddlg.h"

class QLabel;
class QPlainTextEdit;
class TDM_SuchprofileSQL;
namespace qz::data {
class DBNavigator;
class DBTableView;
} // namespace qz::data

// "SQL-Suchprofil öffnen": chooses a stored SQL profile; users with the
// right to edit SQL profiles also add, change and delete them here. The
// changes are written when the dialog closes, by either button.
class TForm_SuchprofileSQL : public TForm_StdDlg
{
    Q_OBJECT
public:
    // Bearbeiten: the user's right SUCHPROFIL_SQL_EDIT.
    TForm_SuchprofileSQL(QWidget *owner, TDM_SuchprofileSQL &Modul, bool Bearbeiten);

    int Profil_ID = -1;

    qz::data::DBNavigator *DBNavigator2;
    qz::data::DBTableView *DBGrid1;
    QLabel *Label1;
    QLabel *Label2;
    QPlainTextEdit *DBMemo1; // SQL_FROM
    QPlainTextEdit *DBMemo2; // SQL_WHERE
    QPlainTextEdit *DBMemo3; // BESCHREIBUNG
    QPlainTextEdit *Memo1;
    QPlainTextEdit *Memo2;

    void FormShow() override;
    void done(int r) override;

    static QString Meldung_Kein_Profil();

private:
    TDM_SuchprofileSQL &m_modul;
    bool m_bearbeiten;
};
