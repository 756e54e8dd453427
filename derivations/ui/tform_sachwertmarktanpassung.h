#pragma once

// The start menu "Sachwertfaktor": Auswahl holds the code of the button pressed
// (0 when closed otherwise).

#include "derivations/ui/tform_ableitungsmenue.h"

class TForm_SachwertMarktanpassung : public TForm_Ableitungsmenue
{
    Q_OBJECT
public:
    explicit TForm_SachwertMarktanpassung(QWidget *owner = nullptr);
};
