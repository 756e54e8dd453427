#pragma once

// "Statistiken: Stat. Landesamt Bayern": the purchase-value statistics for the
// state statistics office of Bavaria as a workbook.

#include "officialstats/ui/tform_statistik_sla.h"

class TForm_Statistik_SLA_Bayern : public TForm_Statistik_SLA
{
    Q_OBJECT
public:
    TForm_Statistik_SLA_Bayern(QWidget *owner, qz::Dienste &dienste, TdmDBXStatistischeLandesaemter &modul)
        : TForm_Statistik_SLA(owner, dienste, modul, Land::Bayern)
    {
        setObjectName(QStringLiteral("Form_Statistik_SLA_Bayern"));
    }
};
