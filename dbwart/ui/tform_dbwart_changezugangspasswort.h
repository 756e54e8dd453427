#pragma once

#include <QDialog>

class QLineEdit;

namespace qz::dbwart {

class TDBWart_Ini;

// "Zugangspasswort ändern": the tool's access password, twice. OK with the
// first field untouched changes nothing; otherwise the two entries must
// agree, and the hash of the new password is written to the settings at
// once. At the first start (no access password yet) the dialog is
// "Zugangspasswort festlegen" and takes no empty or untouched entry.
class TForm_DBWart_ChangeZugangspasswort : public QDialog
{
    Q_OBJECT
public:
    TForm_DBWart_ChangeZugangspasswort(TDBWart_Ini &einstellungen, QWidget *parent = nullptr, bool ersterStart = false);

    QLineEdit *Edit_Pwd_1;
    QLineEdit *Edit_Pwd_2;

public slots:
    void accept() override;

protected:
    void keyPressEvent(QKeyEvent *e) override;

private:
    TDBWart_Ini &m_einstellungen;
    bool m_ersterStart;
};

} // namespace qz::dbwart
