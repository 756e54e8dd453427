#include "landvalues/ableitung/brwschrittbaum.h"

#include "landvalues/ableitung/brwableitungsbaum.h"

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

} // namespace qz::brw
