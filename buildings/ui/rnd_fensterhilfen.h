#pragma once

#include "buildings/tdm_gebaeude.h"
#include "platform/data/query.h"

namespace qz::buildings {

// The bound edits of the remaining-life windows write their pending text
// into the building row and the RND_BESTIMMUNG row (before the logic reads
// them, as leaving the edit would).
inline void RND_Eingaben_Uebernehmen(TDM_Gebaeude &Gebaeude)
{
    for (qz::data::Query *q : {&Gebaeude.Gebaeude(), &Gebaeude.IBQuery_RND_Bestimmung()})
        if (q->isActive() && q->state() != qz::data::DataSetState::Browse)
            q->updateRecord();
}

} // namespace qz::buildings
