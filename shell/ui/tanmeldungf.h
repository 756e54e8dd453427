#pragma once

#include "widgets/forms/ui/tform_stddlgxp.h"

class QGroupBox;
class QLabel;
class QLineEdit;

// The login dialog of the start-up: asks the clerk for user name and
// password. It checks nothing itself; the start-up hands both texts to the
// login check of the central data module.
class TAnmeldungF : public TForm_StdDlgXP
{
    Q_OBJECT
public:
    explicit TAnmeldungF(QWidget *owner = nullptr);

    QGroupBox *GroupBox1;
    QLabel *Label_Datum;
    QLabel *Label_Uhrzeit;
    QLabel *Label_Benutzer;
    QLabel *Label_Passwort;
    QLineEdit *Ed_Datum;
    QLineEdit *Ed_Uhrzeit;
    QLineEdit *Ed_Benutzer;
    QLineEdit *Ed_Password;

    // Shows the dialog modally. OK: true with the two texts as typed (also
    // empty ones); cancel or Escape: false and both texts empty.
    static bool Abfragen(QWidget *owner, QString &benutzer, QString &passwort);

    void FormShow() override;
    void FormActivate() override;
};
