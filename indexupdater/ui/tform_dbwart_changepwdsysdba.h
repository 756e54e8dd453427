#pragma once

#include <QDialog>

class QLineEdit;

namespace qz::indexupdater {

// "SYSDBA-Passwort eingeben": the password to connect with.
class TForm_DBWart_ChangePwdSysdba : public QDialog
{
    Q_OBJECT
public:
    explicit TForm_DBWart_ChangePwdSysdba(QWidget *parent = nullptr);
    QString Passwort() const;
    void setPasswort(const QString &text);

private:
    QLineEdit *Edit_Pwd_1;
};

} // namespace qz::indexupdater
