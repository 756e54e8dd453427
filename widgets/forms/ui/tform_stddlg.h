#pragma once

#include "widgets/controls/ui/tqzbitbtn.h"
#include "widgets/forms/ui/tform_std.h"

class QFrame;
class QHBoxLayout;
class QLineEdit;
class QPushButton;
class QToolButton;
class QVBoxLayout;

// Base of the dialogs: centred on the screen, with the bottom panel Panel_X
// holding OK, Cancel, help and the hidden subject-help button. OK is the
// default button: Enter on a button presses that button, Enter in the last
// field presses OK, Escape cancels; no minimise or maximise button. Descendants
// put their controls above the panel (Hauptlayout, before Panel_X).
class TForm_StdDlg : public TForm_Std
{
    Q_OBJECT
public:
    explicit TForm_StdDlg(QWidget *owner = nullptr);

    QFrame *Panel_X;
    TQZBitBtn *Button_OK;
    TQZBitBtn *Button_Cancel;
    TQZBitBtn *BitBtn_Std_Help;
    QPushButton *Button_FHelp;

    void FormCreate() override;
    QPushButton *Standardknopf() const override;
    // The buttons stay where they were placed.
    virtual void Buttons_Anordnen() { }
    // Puts the buttons a descendant added to Panel_X into its row.
    void Knoepfe_Einordnen();
    // A dialog whose content does not grow is made as high as its content
    // (on its first show).
    void Hoehe_Dem_Inhalt_Anpassen();

protected:
    // The row of a document dialog's file name: the field and the button
    // "..." that opens the save dialog (named as the dialogs name them).
    QHBoxLayout *Dateinamenzeile(QWidget *Rahmen, QLineEdit *&Feld, QToolButton *&Knopf);
    void keyPressEvent(QKeyEvent *e) override;
    void showEvent(QShowEvent *e) override;
    QVBoxLayout *Hauptlayout;
    // The row of Panel_X: subject help, stretch, OK, Cancel, help.
    QHBoxLayout *Knopfleiste;

private:
    bool m_zentriert = false;
};

namespace qz {
// Puts a top-level window in the middle of the free area of its screen.
void Zentriere_Auf_Bildschirm(QWidget *fenster);
} // namespace qz
