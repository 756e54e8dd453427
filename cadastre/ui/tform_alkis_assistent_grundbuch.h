#pragma once

#include "cadastre/ui/tform_alkis_assistent.h"

// "Grundbuch Assistent": district, sheet and serial number.
class TForm_ALKIS_Assistent_Grundbuch : public TForm_ALKIS_Assistent
{
    Q_OBJECT
public:
    TForm_ALKIS_Assistent_Grundbuch(QWidget *owner, qz::data::DataSet &Tabelle);
};
