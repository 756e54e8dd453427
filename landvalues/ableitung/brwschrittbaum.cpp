/*
 * Fills and tends the tree for a derivation step. The step supplies the texts through a callback
 * and handles each zone row itself, while Lade_Zonen frames the reading with hiding, progress and
 * cleanup. The tree is only referenced, not owned, and the list of changed nodes holds plain
 * pointers into it, so both have to be emptied together.
 */
#include "landvalues/ableitung/brwschrittbaum.h"

#include "landvalues/ableitung/brwableitungsbaum.h"
#include "landvalues/ableitung/tdm_bodenrichtwertableitung.h"
#include "platform/data/clientdataset.h"
#include "platform/data/query.h"

#include <QScopeGuard>

#include <algorithm>

namespace qz::brw {

BRWSchrittBaum::BRWSchrittBaum(BRWAbleitungsbaum &Baum, std::initializer_list<const char *> Titel,
                               std::function<QString(const BRWKnoten &, int)> Textgeber)
    : m_baum(Baum)
{
    m_baum.Setze_Textgeber(std::move(Textgeber));
    int i = 0;
    for (const char *t : Titel)
        m_baum.Setze_Spaltentitel(i++, QString::fromUtf8(t));
}

// The tree can outlive the step, so the callback is taken out before anything it refers to is
// gone.
BRWSchrittBaum::~BRWSchrittBaum()
{
    m_baum.Setze_Textgeber({});
}

void BRWSchrittBaum::Leeren()
{
    m_geaenderte.clear();
    m_baum.Leeren();
}

void BRWSchrittBaum::Setze_Spaltentitel()
{
    m_baum.Setze_Spaltentitel(0, QStringLiteral("BRW-Nr. (#%1)").arg(m_baum.Anzahl_Oben()));
}

void BRWSchrittBaum::Merke_geaendert(BRWKnoten *Knoten)
{
    if (Knoten && std::find(m_geaenderte.begin(), m_geaenderte.end(), Knoten) == m_geaenderte.end())
        m_geaenderte.push_back(Knoten);
}

void BRWSchrittBaum::Lade_Zonen(TDM_Bodenrichtwertableitung &Ableitung, Schritt1Rueckmeldung &Rueckmeldung, int Gruppe,
                                const QString &Text, const std::function<void(data::Query &)> &Zeile,
                                const std::function<void()> &Nachher)
{
    // Set up before the first change to the tree, so each exit restores it. Nachher runs while the
    // rows are still open; errors from it or from closing are swallowed, as they must not leave a
    // destructor, and the display steps below still run.
    const auto ende = qScopeGuard([&] {
        try {
            if (Nachher)
                Nachher();
            Ableitung.Close_BRWAbleitung();
        } catch (...) { }
        Setze_Spaltentitel();
        m_baum.Setze_Sichtbar(true);
        if (Rueckmeldung.Fortschritt_Ende)
            Rueckmeldung.Fortschritt_Ende();
    });
    m_baum.Setze_Sichtbar(false);
    Leeren();
    if (Rueckmeldung.Fortschritt_Start)
        Rueckmeldung.Fortschritt_Start(Text, Ableitung.Anzahl_BRWAbleitung(Gruppe));
    Ableitung.Open_BRWAbleitung(Gruppe, true);
    data::Query &zonen = *Ableitung.cds(TDM_Bodenrichtwertableitung::BRWAbleitung).provider();
    // The loop alone moves the query on; a Zeile that called next itself would make zones be
    // skipped.
    for (; !zonen.eof(); zonen.next()) {
        if (Rueckmeldung.Fortschritt_Schritt)
            Rueckmeldung.Fortschritt_Schritt();
        Zeile(zonen);
    }
}

} // namespace qz::brw
