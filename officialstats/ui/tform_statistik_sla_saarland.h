#pragma once

// "Statistiken: Stat. Landesamt Saarland": the purchase-value statistics for the
// state statistics office of Saarland as a workbook.

#include "officialstats/ui/tform_statistik_sla.h"

class TForm_Statistik_SLA_Saarland : public TForm_Statistik_SLA
{
    Q_OBJECT
public:
    TForm_Statistik_SLA_Saarland(QWidget *owner, qz::Dienste &dienste, TdmDBXStatistischeLandesaemter &modul)
        : TForm_Statistik_SLA(owner, dienste, modul, Land::Saarland)
    {
        setObjectName(QStringLiteral("Form_Statistik_SLA_Saarland"));
    }
};
