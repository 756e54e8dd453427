// The rental areas of a condominium when its object kind changes.

#include "buildings/gebaeudefelder.h"
#include "buildings/tdm_gebaeude.h"
#include "core/db_utils.h"
#include "platform/data/query.h"

using namespace qz;
using qz::buildings::F;

// Art 13 picks FLAECHE_MEH_G and Art 6 FLAECHE_MEH_P; any other value, such as 7, leaves feld null
// and the row as it is.
void TDM_Gebaeude::Leere_Mietflaechen_WTE(int Art)
{
    data::Query &g = *m_gebaeude;
    if (Nur_Lesen() || !g.isActive() || g.isEmpty())
        return;
    const char *feld = (Art == 5 || Art == 13) ? "FLAECHE_MEH_G" : (Art == 6 || Art == 14) ? "FLAECHE_MEH_P" : nullptr;
    // A null or zero area returns here, so the row is not put into edit state for no change.
    if (!feld || F(g, feld).isNull() || F(g, feld).asFloat() == 0)
        return;
    Edit_DataSet(g);
    // The zero stays pending in the edited row; this method does not post it.
    F(g, feld).setAsFloat(0);
}

void TDM_Gebaeude::Wechsel_Wohnungs_Teileigentum()
{
    data::Query &g = *m_gebaeude;
    if (Nur_Lesen() || !g.isActive() || g.isEmpty())
        return;
    Post_DataSet(g);
    data::Query &loeschen = *m_deleteMieteinheiten;
    loeschen.paramByName(QStringLiteral("ID")).setValue(F(g, "ID").value());
    loeschen.execSQL();
    Edit_DataSet(g);
    for (const char *feld : {"FLAECHE_MEH_P", "FLAECHE_MEH_G", "FLAECHE_MIETEINHEITEN"})
        F(g, feld).clear();
    // the rents follow the units, of which there are none now
    if (m_mieteinheiten->isActive()) {
        m_mieteinheiten->refresh();
        // The units were deleted by a separate statement and not through this dataset, so its
        // after-delete step is called by hand once the refresh shows them gone.
        MieteinheitenAfterDelete(*m_mieteinheiten);
    }
    Post_DataSet(g);
    Berechne_BWK_Wert();
}
