#pragma once

// "gezielte Datenauswahl (Bodenpreisindizes)": the criteria of the targeted
// data choice of a land price index derivation (search kind 125). The
// search adds by itself the sub-market of undeveloped plots, the object
// kind of undeveloped building land, purchase contracts, suitability not
// "nein" and locked contracts, as the note on the window says.

#include "search/ui/kaufpreisauskunft_formulare.h"

class TForm_SucheBodenpreisindizes : public TForm_Kaufpreisauskunft_Basis
{
    Q_OBJECT
public:
    explicit TForm_SucheBodenpreisindizes(QWidget *owner = nullptr);
};
