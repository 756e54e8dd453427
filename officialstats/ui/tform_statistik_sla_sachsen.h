#pragma once

// "Statistiken: Stat. Landesamt Sachsen": the purchase-value statistics for the state
// statistics office of Saxony.

#include "officialstats/ui/tform_statistik_sla.h"

class TForm_Statistik_SLA_Sachsen : public TForm_Statistik_SLA
{
    Q_OBJECT
public:
    TForm_Statistik_SLA_Sachsen(QWidget *owner, qz::Dienste &dienste, TdmDBXStatistischeLandesaemter &modul)
        : TForm_Statistik_SLA(owner, dienste, modul, Land::Sachsen)
    {
        setObjectName(QStringLiteral("Form_Statistik_SLA_Sachsen"));
    }
};
