#pragma once

#include "indexupdater/tindexnachtrag.h"

#include <QWidget>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QButtonGroup;

namespace qz::indexupdater {

// The updater's one window: target program, database folder or file,
// server, and the buttons of the run, the password and the viewer.
class Tfrm_MainIndexnachtrag : public QWidget
{
    Q_OBJECT
public:
    explicit Tfrm_MainIndexnachtrag(QWidget *parent = nullptr);
    ~Tfrm_MainIndexnachtrag() override;

    TIndexnachtrag &logik() { return m_logik; }

    // Sets the window up for a target program (0 Quendra, 1 Talvo/Vossik).
    void Init_Programm(int index);

    // The developer mode: the index workbook entry and "BPI Einlesen und
    // aktualisieren" instead of "BPI aktualisieren"; set before the first
    // show (the window starts in update mode otherwise).
    void setEntwicklermodus(bool an) { m_entwickler = an; }

    void btn_UpdateStartClick();
    void btn_ExcelEinlesenClick();
    void Btn_ChangeSysdbaPasswordClick();
    void SpeedButton1Click();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    // entries to the logic and back
    void Eingaben_Uebernehmen();
    void Eingaben_Zeigen();
    void Edit_Quendra_GDB_PfadChange(const QString &text);
    void CheckBox_Unix_ServerClick(bool an);
    void Server_Art(bool remote);
    // A run of the logic with its button disabled; the dialog of an
    // outdated database.
    void Lauf_Starten(QPushButton *knopf, TIndexnachtrag::Lauf (TIndexnachtrag::*lauf)());

    TIndexnachtrag m_logik;
    bool Afterinit = false;
    bool m_gezeigt = false;
    bool m_entwickler = false;
    QButtonGroup *rdg_Programm;
    QLineEdit *Edit_Quendra_GDB_Pfad;
    QRadioButton *RB_Lokal;
    QRadioButton *RB_Remote;
    QLabel *LabelServer;
    QLineEdit *Edit_Server_IP;
    QCheckBox *CheckBox_Unix_Server;
    QPushButton *btn_UpdateStart;
    QLabel *lb_BPIExeldatei;
    QLineEdit *edt_ExcelDatei;
    QPushButton *btn_ExcelWaehlen;
    QPushButton *btn_ExcelEinlesen;
};

} // namespace qz::indexupdater
