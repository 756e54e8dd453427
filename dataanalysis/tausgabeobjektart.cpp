/*
 * Keeps a class's values and formats in two flat arrays of the same layout, row after row.
 * Bloecke_Anlegen must size them first, as Setze ignores and the getters answer empty for
 * positions outside the current size.
 */
#include "dataanalysis/tausgabeobjektart.h"

namespace qz::dataanalysis {

TAusgabeObjektart::TAusgabeObjektart(const QString &Name_, const QSet<int> &Objektarten_)
    : Name(Name_)
    , Objektarten(Objektarten_)
{ }

void TAusgabeObjektart::Bloecke_Anlegen(int Zeilen, int Spalten)
{
    m_zeilen = qMax(0, Zeilen);
    Spaltenanzahl = qMax(0, Spalten);
    m_werte.assign(size_t(m_zeilen * Spaltenanzahl), QVariant());
    m_formate.assign(size_t(m_zeilen * Spaltenanzahl), QString());
}

// Spaltenanzahl keeps its value; the row count of 0 is what makes every later access miss the
// emptied arrays.
void TAusgabeObjektart::Bloecke_Freigeben()
{
    m_werte.clear();
    m_formate.clear();
    m_zeilen = 0;
}

QVariant TAusgabeObjektart::Wert(int Zeile, int Spalte) const
{
    if (Zeile < 1 || Zeile > m_zeilen || Spalte < 1 || Spalte > Spaltenanzahl)
        return {};
    // With 5 columns, row 2 column 3 is element (2 - 1) * 5 + 3 - 1 = 7.
    return m_werte[size_t((Zeile - 1) * Spaltenanzahl + Spalte - 1)];
}

QString TAusgabeObjektart::Format(int Zeile, int Spalte) const
{
    if (Zeile < 1 || Zeile > m_zeilen || Spalte < 1 || Spalte > Spaltenanzahl)
        return {};
    return m_formate[size_t((Zeile - 1) * Spaltenanzahl + Spalte - 1)];
}

void TAusgabeObjektart::Setze(int Zeile, int Spalte, const QVariant &Wert_, const QString &Format_)
{
    if (Zeile < 1 || Zeile > m_zeilen || Spalte < 1 || Spalte > Spaltenanzahl)
        return;
    m_werte[size_t((Zeile - 1) * Spaltenanzahl + Spalte - 1)] = Wert_;
    m_formate[size_t((Zeile - 1) * Spaltenanzahl + Spalte - 1)] = Format_;
}

} // namespace qz::dataanalysis
