#pragma once

// "Immobilienrichtwert kopieren": the zone and key date of a reference
// value (read-only) and the new zone and key date of its copy.

#include "landvalues/ui/tform_bodenrichtwert_kopieren.h"

class TForm_Immobilienrichtwert_Kopieren : public TForm_Bodenrichtwert_Kopieren
{
    Q_OBJECT
public:
    explicit TForm_Immobilienrichtwert_Kopieren(QWidget *owner = nullptr);
};
