#pragma once

// "Bodenrichtwerte": the start of a derivation of standard land values. It
// tells what the derivation supports and lets the clerk begin a new
// derivation (Auswahl 1) or work on existing ones (Auswahl 2); each button
// sets its choice and closes the dialog.

#include "widgets/forms/ui/tform_stddlg.h"

class QPlainTextEdit;
class QPushButton;

class TForm_BRWAbleitung : public TForm_StdDlg
{
    Q_OBJECT
public:
    explicit TForm_BRWAbleitung(QWidget *owner = nullptr);

    // 0 nothing chosen, 1 a new derivation, 2 existing derivations
    int Auswahl = 0;

    QPlainTextEdit *Memo_Information;
    QPushButton *Button_Neu;
    QPushButton *Button_Bestehende;
};
