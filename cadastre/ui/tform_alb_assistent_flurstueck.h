#pragma once

#include "cadastre/ui/tform_alkis_assistent.h"

// "Flurstück Assistent" of the ALB list: district (or its key), Flur and
// parcel number.
class TForm_alb_Assistent_Flurstueck : public TForm_ALKIS_Assistent
{
    Q_OBJECT
public:
    TForm_alb_Assistent_Flurstueck(QWidget *owner, qz::data::DataSet &Tabelle, bool Schluesselmodus);
};
