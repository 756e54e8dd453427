#pragma once

// What the steps of the derivation share about their tree: the texts come
// from the step, the first column's title counts the zones, and the nodes
// changed since the last save wait in a list (each once, in the order of
// their first change).

#include <QString>

#include <functional>
#include <initializer_list>
#include <vector>

namespace qz::brw {

class BRWAbleitungsbaum;
class BRWKnoten;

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

    BRWAbleitungsbaum &m_baum;
    std::vector<BRWKnoten *> m_geaenderte;
};

} // namespace qz::brw
