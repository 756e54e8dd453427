/*
 * Collects one sheet in memory: texts go into rows that grow on demand, while bold, struck-through
 * and framed positions are kept in collections of their own. Schreibe fills the running row
 * through Setze and then advances it. Marking a cell does not create it, but a frame adds the rows
 * it is missing.
 */
#include "landvalues/ableitung/brwberichtblatt.h"

#include <algorithm>

namespace qz::brw {

BRWBerichtBlatt::BRWBerichtBlatt(int Spalten)
    : m_spalten(std::max(1, Spalten))
    , m_zeilen(1, QStringList())
{ }

void BRWBerichtBlatt::Setze(int Spalte, int Zeile_, const QString &Text)
{
    // Positions below 1 are ignored; they would index before the start of the block.
    if (Spalte < 1 || Zeile_ < 1)
        return;
    // a zone with more characteristics than the sheet has columns widens it
    m_spalten = std::max(m_spalten, Spalte);
    if (Zeile_ > Zeilen())
        m_zeilen.resize(static_cast<size_t>(Zeile_));
    QStringList &z = m_zeilen[static_cast<size_t>(Zeile_ - 1)];
    // A row is only as long as its last set cell needs: setting column 3 in an empty row adds
    // three texts, two of which stay empty.
    while (z.size() < Spalte)
        z.append(QString());
    z[Spalte - 1] = Text;
}

QString BRWBerichtBlatt::Text(int Spalte, int Zeile_) const
{
    if (Zeile_ < 1 || Zeile_ > Zeilen())
        return {};
    // value() returns an empty text for a column outside the row, so short rows need no check
    // here.
    return m_zeilen[static_cast<size_t>(Zeile_ - 1)].value(Spalte - 1);
}

void BRWBerichtBlatt::Schreibe(const QStringList &Texte, bool Fett_)
{
    for (int i = 0; i < Texte.size(); ++i)
        Setze(i + 1, Zeile, Texte[i]);
    if (Fett_)
        Fett(1, Zeile);
    ++Zeile;
}

void BRWBerichtBlatt::Fett(int Spalte, int Zeile_)
{
    m_fett.insert(Adresse(Spalte, Zeile_));
}

void BRWBerichtBlatt::Durchstreichen(int Spalte, int Zeile_)
{
    m_durchgestrichen.insert(Adresse(Spalte, Zeile_));
}

void BRWBerichtBlatt::Rahmen(int Spalte1, int Zeile1, int Spalte2, int Zeile2)
{
    m_rahmen.append({Spalte1, Zeile1, Spalte2, Zeile2});
    // the frame belongs to the block: its last row exists
    if (Zeile2 > Zeilen())
        m_zeilen.resize(static_cast<size_t>(Zeile2));
}

bool BRWBerichtBlatt::Ist_Fett(int Spalte, int Zeile_) const
{
    return m_fett.contains(Adresse(Spalte, Zeile_));
}

bool BRWBerichtBlatt::Ist_Durchgestrichen(int Spalte, int Zeile_) const
{
    return m_durchgestrichen.contains(Adresse(Spalte, Zeile_));
}

bool BRWBerichtBlatt::Ist_Gerahmt(int Spalte, int Zeile_) const
{
    return std::any_of(m_rahmen.begin(), m_rahmen.end(), [&](const Bereich &b) {
        return Spalte >= b.Spalte1 && Spalte <= b.Spalte2 && Zeile_ >= b.Zeile1 && Zeile_ <= b.Zeile2;
    });
}

} // namespace qz::brw
