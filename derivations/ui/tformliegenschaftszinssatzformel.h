#pragma once

// "Ableitung Liegenschaftszinssatz": the choice of the formula a
// capitalisation-rate function derivation is based on, the gross income
// (RoE) or the remaining useful life (RND, preselected). Only OK.

#include "widgets/forms/ui/tform_stddlg.h"

class QRadioButton;

class TFormLiegenschaftsZinssatzFormel : public TForm_StdDlg
{
    Q_OBJECT
public:
    explicit TFormLiegenschaftsZinssatzFormel(QWidget *owner = nullptr);

    // 1 for the remaining useful life, 0 for the gross income.
    int Get_Formel() const;

    QRadioButton *RadioRoE;
    QRadioButton *RadioRND;
};
