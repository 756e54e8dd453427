#pragma once

#include "cadastre/ui/tform_alkis_assistent.h"

// "Grundbuch Assistent" of the ALB list: district, volume, sheet, serial number.
class TForm_alb_Assistent_Grundbuch : public TForm_ALKIS_Assistent
{
    Q_OBJECT
public:
    TForm_alb_Assistent_Grundbuch(QWidget *owner, qz::data::DataSet &Tabelle);
};
