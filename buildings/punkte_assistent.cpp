/*
 * Works on the points columns of the building's RND_BESTIMMUNG row for the points assistant.
 * SetPunktrasterMethode selects the grid against which Verlassen later checks the entries, Lies
 * collects the columns into a grid of points, and Berechne_Punktsummen writes their totals back
 * and posts the row. The row belongs to TDM_Gebaeude and is edited in place; the assistant itself
 * holds just the current grid.
 */
#include "buildings/punkte_assistent.h"

#include "buildings/gebaeudefelder.h"
#include "buildings/tdm_gebaeude.h"
#include "core/db_utils.h"
#include "core/dialogs.h"
#include "platform/data/query.h"

using namespace qz;
using qz::buildings::F;

namespace qz::buildings {

Punkte_Assistent::Punkte_Assistent(TDM_Gebaeude &Gebaeude)
    : m_geb(Gebaeude)
    , m_raster(modernisierung::Raster_fuer(0))
{ }

void Punkte_Assistent::SetPunktrasterMethode(int Methode)
{
    using namespace modernisierung;
    m_raster = Raster_fuer(Methode);
    data::Query &r = m_geb.IBQuery_RND_Bestimmung();
    for (int i = 0; i < kElemente; ++i) {
        // Rows without the flag keep their points, and the query goes into edit state only when a
        // flagged row is found.
        if (!m_raster.Zeilen[i].Punkte_Nullen)
            continue;
        Edit_DataSet(r);
        const Spalten &s = Spalten_von(static_cast<Element>(i));
        F(r, s.d).setAsFloat(0);
        F(r, s.u).setAsFloat(0);
    }
}

void Punkte_Assistent::Zeigen()
{
    using namespace modernisierung;
    data::Query &r = m_geb.IBQuery_RND_Bestimmung();
    Edit_DataSet(r);
    F(r, "ASSISTENT_MODERNISIERUNG").setAsInteger(1);
    Berechne_Punktsummen();
}

modernisierung::Punkteraster Punkte_Assistent::Lies() const
{
    using namespace modernisierung;
    data::Query &r = m_geb.IBQuery_RND_Bestimmung();
    Punkteraster p {};
    for (int i = 0; i < kElemente; ++i) {
        const Spalten &s = Spalten_von(static_cast<Element>(i));
        auto wert = [&](const char *spalte) {
            // NULL becomes an empty value, so the checks can tell an untouched field from an
            // entered 0.
            const data::Field &f = F(r, spalte);
            return f.isNull() ? std::nullopt : std::optional<double>(f.asFloat());
        };
        p[i] = {wert(s.d), wert(s.u)};
    }
    return p;
}

std::optional<modernisierung::Element> Punkte_Assistent::Verlassen(modernisierung::Element Element, bool d)
{
    using namespace modernisierung;
    // the edit just left writes its text first
    data::Query &r = m_geb.IBQuery_RND_Bestimmung();
    // Lies reads the fields, so without this step the checks would still see the value from before
    // the entry.
    if (r.state() == data::DataSetState::Edit || r.state() == data::DataSetState::Insert)
        r.updateRecord();
    const Pruefung e = Pruefe(Lies(), m_raster);
    std::optional<modernisierung::Element> markieren;
    if (!e.Ok()) {
        MessageDlg(e.Meldung, MessageType::Warning, DialogButton::Ok);
        if (e.Fehlerhaft[Element]) {
            Edit_DataSet(r);
            const Spalten &s = Spalten_von(Element);
            F(r, d ? s.d : s.u).clear();
        } else {
            // The entry just left is not at fault, so it stays, and the topmost failing row of the
            // grid is returned instead.
            for (int i = 0; i < kElemente && !markieren; ++i)
                if (e.Fehlerhaft[i])
                    markieren = static_cast<modernisierung::Element>(i);
        }
    }
    // The totals are renewed after a failed check too, because clearing the entry may have changed
    // them.
    Berechne_Punktsummen();
    return markieren;
}

void Punkte_Assistent::Berechne_Punktsummen()
{
    using namespace modernisierung;
    data::Query &r = m_geb.IBQuery_RND_Bestimmung();
    Edit_DataSet(r);
    const Summen s = Summiere(Lies());
    F(r, "GESAMT_U").setAsFloat(s.u);
    F(r, "GESAMT_D").setAsFloat(s.d);
    F(r, "RND_NACH_MODERNISIERUNG").setAsFloat(s.gesamt);
    Post_DataSet(r);
}

void Punkte_Assistent::OK()
{
    using namespace modernisierung;
    m_geb.Speichere_RND_Bestimmung();
}

void Punkte_Assistent::Abbrechen()
{
    using namespace modernisierung;
    data::Query &r = m_geb.IBQuery_RND_Bestimmung();
    // Cancel drops input since the last post; what Berechne_Punktsummen has posted is no longer
    // pending.
    if (r.state() == data::DataSetState::Edit || r.state() == data::DataSetState::Insert)
        r.cancel();
}

} // namespace qz::buildings
