#pragma once

// "gezielte Datenauswahl (Bodenpreisindizes)": the criteria of the targeted
// data choice of a land price index derivation (search kind 125).

#include "search/ui/tform_sucheableitung.h"

class TForm_SucheBodenpreisindizes : public TForm_SucheAbleitung
{
    Q_OBJECT
public:
    explicit TForm_SucheBodenpreisindizes(qz::Dienste &Dienste, QWidget *owner = nullptr)
        : TForm_SucheAbleitung(Dienste, 125, owner)
    { }
};
