#pragma once

// "Anpassung an den BRW": which contracts of a list a conversion to the
// standard land value applies to. Each of the three buttons sets Auswahl
// (qz::landindex::Anpassungswahl) and closes the dialog with OK.

#include "widgets/forms/ui/tform_stddlg.h"

#include <array>

class QLabel;

class TForm_AnpassungBRW : public TForm_StdDlg
{
    Q_OBJECT
public:
    explicit TForm_AnpassungBRW(QWidget *owner = nullptr);

    int Auswahl = 0;
    std::array<TQZBitBtn *, 3> Knoepfe {};
    QLabel *Hinweis;
};
