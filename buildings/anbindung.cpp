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
    anbindung.Gebaeude_NHK_Berechnungsart = [] {
        qz::data::DataSet *g = DM_Gebaeude ? DM_Gebaeude->IBQuery_Gebaeude() : nullptr;
        return g && g->isActive() && !g->isEmpty() ? g->fieldByName(QStringLiteral("NHK_BERART")).asInteger() : 0;
    };
    anbindung.Gebaeude_Sachwert_Berechnen = [] {
        if (DM_Gebaeude)
            DM_Gebaeude->Berechne_Sachwert();
    };
    anbindung.Gebaeude_Mietflaechen_Leeren = [](int art) {
        if (DM_Gebaeude)
            DM_Gebaeude->Leere_Mietflaechen_WTE(art);
    };
    anbindung.Gebaeude_Wohnungs_Teileigentum_Wechseln = [] {
        if (DM_Gebaeude)
            DM_Gebaeude->Wechsel_Wohnungs_Teileigentum();
    };
}

} // namespace qz::buildings
