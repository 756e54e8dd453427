#pragma once

#include "cadastre/ui/tform_alb_liste.h"

// "ALB Grundbucheinträge übernehmen": the land-register sheets (district,
// volume, sheet, serial number) to look up in the ALB source.
class TForm_ALB_Grundbuch : public TForm_ALB_Liste
{
    Q_OBJECT
public:
    TForm_ALB_Grundbuch(QWidget *owner, TDM_ALB_ODBC &Modul, qz::Dienste &Dienste);

    QStringList Auswahlliste() const override;
    int Suche_Zeigen() override;
    void Assistent_Zeigen() override;
};
