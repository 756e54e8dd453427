#pragma once

#include "cadastre/ui/tform_alkis_assistent.h"

// "Flurstück Assistent": cadastral district, Flur and parcel number.
class TForm_ALKIS_Assistent_Flurstueck : public TForm_ALKIS_Assistent
{
    Q_OBJECT
public:
    TForm_ALKIS_Assistent_Flurstueck(QWidget *owner, qz::data::DataSet &Tabelle);
};
