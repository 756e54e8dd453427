#pragma once

// "Statistiken: Stat. Landesamt Thüringen": the purchase-value statistics
// for the state statistics office of Thuringia. With committee codes in use
// the dialog opens on the committee of the entry settings.

#include "officialstats/ui/tform_statistik_sla.h"

class TForm_Statistik_SLA_Thueringen : public TForm_Statistik_SLA
{
    Q_OBJECT
public:
    TForm_Statistik_SLA_Thueringen(QWidget *owner, qz::Dienste &dienste, TdmDBXStatistischeLandesaemter &modul);

    // Also chooses the preset committee; false (after the message) when it
    // is none of the list.
    bool Vorbereiten() override;
};
