#pragma once

// "Statistiken: Stat. Landesamt Mecklenburg-Vorpommern": the purchase-value statistics for the state
// statistics office of Mecklenburg-Vorpommern.

#include "officialstats/ui/tform_statistik_sla.h"

class TForm_Statistik_SLA_MV : public TForm_Statistik_SLA
{
    Q_OBJECT
public:
    TForm_Statistik_SLA_MV(QWidget *owner, qz::Dienste &dienste, TdmDBXStatistischeLandesaemter &modul)
        : TForm_Statistik_SLA(owner, dienste, modul, Land::MV)
    {
        setObjectName(QStringLiteral("Form_Statistik_SLA_MV"));
    }
};
