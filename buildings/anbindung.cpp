#include "buildings/anbindung.h"

#include "buildings/tdm_gebaeude.h"
#include "buildings/tdm_nachschlagelisten_gebaeude.h"
#include "platform/data/dataset.h"
#include "shell/mainf_anbindung.h"

namespace qz::buildings {

void Anbinden(qz::mainf::TMainF_Anbindung &anbindung)
{
    using qz::mainf::Datenmodul_Eintragen;
    Datenmodul_Eintragen<TDM_Nachschlagelisten_Gebaeude>(anbindung, QStringLiteral("TDM_Nachschlagelisten_Gebaeude"));
    Datenmodul_Eintragen<TDM_Gebaeude>(anbindung, QStringLiteral("TDM_Gebaeude"));
    anbindung.Aktuelles_Gebaeude_ID = [] {
        qz::data::DataSet *g = DM_Gebaeude ? DM_Gebaeude->IBQuery_Gebaeude() : nullptr;
        return g && g->isActive() && !g->isEmpty() ? g->fieldByName(QStringLiteral("ID")).asInteger() : 0;
    };
}

} // namespace qz::buildings
