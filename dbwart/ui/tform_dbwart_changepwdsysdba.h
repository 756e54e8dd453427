#pragma once

#include "indexupdater/ui/tform_dbwart_changepwdsysdba.h"

class QCheckBox;
class QLineEdit;

namespace qz::dbwart {

// "Passwort für SYSDBA ändern": the old password, the new one twice and
// whether to keep it on this workstation. The index updater's password
// entry, extended: its field becomes "neues Passwort" (Passwort() gives
// it). OK checks the entries; the caller changes the password on the
// server.
class TForm_DBWart_ChangePwdSysdba : public qz::indexupdater::TForm_DBWart_ChangePwdSysdba
{
    Q_OBJECT
public:
    explicit TForm_DBWart_ChangePwdSysdba(QWidget *parent = nullptr);

    bool Speichern() const;

    QLineEdit *edtPWDOld;
    QLineEdit *Edit_Pwd_1;
    QLineEdit *Edit_Pwd_2;
    QCheckBox *cb_SYSDBA;

public slots:
    // Closes with OK only when the entries pass the checks.
    void accept() override;
};

} // namespace qz::dbwart
