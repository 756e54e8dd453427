#pragma once

#include "widgets/forms/ui/tform_stddlg.h"

class QFrame;
class QLineEdit;
class QPlainTextEdit;

// "Profil anlegen": name and remark of an export profile, with the note on
// the column limit of old spreadsheet programs (hidden when a profile is
// edited).
class TForm_Datenanalyse_Profile : public TForm_StdDlg
{
    Q_OBJECT
public:
    explicit TForm_Datenanalyse_Profile(QWidget *owner = nullptr);

    QLineEdit *DBEdit_Bezeichnung;
    QPlainTextEdit *DBMemo_Bemerkung;
    QFrame *Panel_Hinweis;

    // OK needs a name.
    void done(int r) override;
};
