#pragma once

// What the steps of the derivation share about their tree: the texts come
// from the step, the first column's title counts the zones, and the nodes
// changed since the last save wait in a list (each once, in the order of
// their first change).

#include "landvalues/ableitung/tbrwableitungschritt1.h"

#include <QString>

#include <functional>
#include <initializer_list>
#include <vector>

namespace qz::data {
class Query;
}

namespace qz::brw {

class BRWAbleitungsbaum;
class BRWKnoten;
class TDM_Bodenrichtwertableitung;

class BRWSchrittBaum
{
public:
    void Leeren();
    // Column 0: "BRW-Nr. (#n)" with the number of zones.
    void Setze_Spaltentitel();
    void Merke_geaendert(BRWKnoten *Knoten);
    const std::vector<BRWKnoten *> &Geaenderte() const { return m_geaenderte; }

protected:
    BRWSchrittBaum(BRWAbleitungsbaum &Baum, std::initializer_list<const char *> Titel,
                   std::function<QString(const BRWKnoten &, int)> Textgeber);
    ~BRWSchrittBaum();

    // Empties the tree and reads the group's zone rows (BRWABLEITUNG, by
    // zone name) one by one, a progress step each, the tree hidden
    // meanwhile. At the end, also after an error: Nachher, the rows
    // closed, the column title set, the tree shown, the progress ended.
    void Lade_Zonen(TDM_Bodenrichtwertableitung &Ableitung, Schritt1Rueckmeldung &Rueckmeldung, int Gruppe,
                    const QString &Text, const std::function<void(data::Query &)> &Zeile,
                    const std::function<void()> &Nachher = {});

    BRWAbleitungsbaum &m_baum;
    std::vector<BRWKnoten *> m_geaenderte;
};

} // namespace qz::brw
