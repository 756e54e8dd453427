/*
 * Registers the two data modules of the buildings and fills the link table with callbacks that
 * read from or act on the current building. The callbacks look at DM_Gebaeude on every call
 * instead of keeping a pointer, so they can be registered before the module exists.
 */
#include "buildings/anbindung.h"

#include "buildings/tdm_gebaeude.h"
#include "buildings/tdm_nachschlagelisten_gebaeude.h"
#include "core/mainf_anbindung.h"
#include "platform/data/dataset.h"

namespace qz::buildings {

namespace {
// A column of the current building (0 without one).
int aktuellerGebaeudewert(const char *spalte)
{
    // Missing module, closed query and empty result all end in 0, so a caller cannot tell them
    // from a stored 0.
    qz::data::DataSet *g = DM_Gebaeude ? DM_Gebaeude->IBQuery_Gebaeude() : nullptr;
    return g && g->isActive() && !g->isEmpty() ? g->fieldByName(QString::fromLatin1(spalte)).asInteger() : 0;
}
} // namespace

void Anbinden(qz::mainf::TMainF_Anbindung &anbindung)
{
    using qz::mainf::Datenmodul_Eintragen;
    Datenmodul_Eintragen<TDM_Nachschlagelisten_Gebaeude>(anbindung, QStringLiteral("TDM_Nachschlagelisten_Gebaeude"));
    Datenmodul_Eintragen<TDM_Gebaeude>(anbindung, QStringLiteral("TDM_Gebaeude"));
    anbindung.Aktuelles_Gebaeude_ID = [] { return aktuellerGebaeudewert("ID"); };
    anbindung.Gebaeude_NHK_Berechnungsart = [] { return aktuellerGebaeudewert("NHK_BERART"); };
    anbindung.Gebaeude_Sachwert_Berechnen = [] {
        // Without the module this and the two actions below do nothing and report nothing.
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
