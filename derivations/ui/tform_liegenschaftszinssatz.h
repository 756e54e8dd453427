#pragma once

// The start menu "Liegenschaftszinssatz": Auswahl holds the code of the button pressed
// (0 when closed otherwise).

#include "derivations/ui/tform_ableitungsmenue.h"

class TForm_Liegenschaftszinssatz : public TForm_Ableitungsmenue
{
    Q_OBJECT
public:
    explicit TForm_Liegenschaftszinssatz(QWidget *owner = nullptr);
};
