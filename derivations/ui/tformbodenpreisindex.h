#pragma once

// The start menu "Bodenpreisindizes": Auswahl holds the code of the button pressed
// (0 when closed otherwise).

#include "derivations/ui/tform_ableitungsmenue.h"

class TFormBodenpreisindex : public TForm_Ableitungsmenue
{
    Q_OBJECT
public:
    explicit TFormBodenpreisindex(QWidget *owner = nullptr);
};
