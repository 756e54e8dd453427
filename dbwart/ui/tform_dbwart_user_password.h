#pragma once

#include <QDialog>

class QLineEdit;

namespace qz::data {
class DataSet;
}

namespace qz::dbwart {

// "Benutzer / Passwort": name and password of the current row of the
// program users' dataset. The password is stored as the hash the main
// program's login checks; an untouched password field keeps the stored
// one (a new user must be given one). OK posts the row; closing any other
// way cancels what is not posted, so Abbrechen leaves no new row.
class TForm_DBWart_User_Password : public QDialog
{
    Q_OBJECT
public:
    TForm_DBWart_User_Password(data::DataSet &benutzer, QWidget *parent = nullptr);

    QLineEdit *Edit_Name;
    QLineEdit *Edit_Pwd_1;
    QLineEdit *Edit_Pwd_2;

public slots:
    void accept() override;
    void done(int ergebnis) override;

protected:
    void showEvent(QShowEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    data::DataSet &m_benutzer;
};

} // namespace qz::dbwart
