#pragma once

#include "dbwart/ui/tform_std.h"

class QFrame;
class QPushButton;
class QVBoxLayout;

namespace qz::dbwart {

// Base of the tool's modal dialogs: the bottom panel Panel_X with "&OK",
// "&Abbrechen", "&Hilfe" and the hidden subject-help button. Descendants
// put their controls into Inhalt above the panel.
class TForm_StdDlg : public TForm_Std
{
    Q_OBJECT
public:
    explicit TForm_StdDlg(QWidget *owner = nullptr);

    QFrame *Panel_X;
    QPushButton *Button_OK;
    QPushButton *Button_Cancel;
    QPushButton *BitBtn_Std_Help;
    QPushButton *Button_FHelp;

    // The button-layout hook; the buttons stay where they are.
    virtual void Buttons_Anordnen() { }

protected:
    QVBoxLayout *Hauptlayout;
    // Where descendants put their controls (above the panel).
    QVBoxLayout *Inhalt;
};

} // namespace qz::dbwart
