/*
 * Removes parcels that an earlier land-register entry already holds, compared by district,
 * section, numerator and denominator, so the first occurrence stays.
 */
#include "cadastre/tgrundbuchlist.h"

#include <set>
#include <tuple>

std::vector<TGrundbuch *> TGrundbuchList::Eintraege() const
{
    std::vector<TGrundbuch *> e;
    for (int i = 0; i < Count(); ++i)
        e.push_back(Items(i));
    return e;
}

void TGrundbuchList::Entferne_Doppelte_Flurstuecke()
{
    Entferne_Doppelte_Flurstuecke(Eintraege());
}

void TGrundbuchList::Entferne_Doppelte_Flurstuecke(const std::vector<TGrundbuch *> &Grundbuecher)
{
    using Schluessel = std::tuple<QString, QString, QString, QString>;
    const auto schluessel = [](const TFlurstueck &f) { return Schluessel(f.Gemarkung, f.Flur, f.Zaehler, f.Nenner); };
    // the keys of the entries before the current one
    std::set<Schluessel> frueher;
    for (size_t i = 0; i < Grundbuecher.size(); ++i) {
        TGrundbuch &g = *Grundbuecher[i];
        std::set<Schluessel> eigene;
        for (int j = 0; j < g.Flurstuecke.Count();) {
            const Schluessel s = schluessel(*g.Flurstuecke.Items(j));
            // Repeats within one entry are dropped only in the first; later entries are compared
            // with those before them.
            const bool doppelt = frueher.count(s) > 0 || (i == 0 && eigene.count(s) > 0);
            if (doppelt) {
                // The next parcel moves up to index j, so j is not raised; raising it would skip
                // that parcel.
                g.Entferne_Flurstueck(j);
                continue;
            }
            eigene.insert(s);
            ++j;
        }
        frueher.insert(eigene.begin(), eigene.end());
    }
}
