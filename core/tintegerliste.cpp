/*
 * Wraps a vector of integers whose indexed calls all pass pruefeIndex before they touch it.
 * Index_von and Enthaelt both rest on the virtual Finde, so a subclass that overrides it changes
 * their answers too.
 */
#include "core/tintegerliste.h"

#include "core/elisterror.h"

#include <QStringList>

#include <algorithm>

void TIntegerListe::pruefeIndex(int index, int obergrenze) const
{
    // The upper limit is inclusive. Einfuegen passes Anzahl() to allow appending; the others pass
    // Anzahl() - 1, which is -1 for an empty list and so refuses every index.
    if (index < 0 || index > obergrenze)
        throw qz::EListError(index);
}

int TIntegerListe::Hinzufuegen(qint32 wert)
{
    m_werte.push_back(wert);
    return Anzahl() - 1;
}

void TIntegerListe::Einfuegen(int index, qint32 wert)
{
    pruefeIndex(index, Anzahl());
    m_werte.insert(m_werte.begin() + index, wert);
}

void TIntegerListe::Setze_Wert(int index, qint32 wert)
{
    pruefeIndex(index, Anzahl() - 1);
    m_werte[size_t(index)] = wert;
}

void TIntegerListe::Loeschen(int index)
{
    pruefeIndex(index, Anzahl() - 1);
    m_werte.erase(m_werte.begin() + index);
}

void TIntegerListe::Leeren()
{
    m_werte.clear();
}

qint32 TIntegerListe::Wert(int index) const
{
    pruefeIndex(index, Anzahl() - 1);
    return m_werte[size_t(index)];
}

void TIntegerListe::Sortieren()
{
    std::sort(m_werte.begin(), m_werte.end());
}

QString TIntegerListe::Als_Text() const
{
    QStringList teile;
    teile.reserve(Anzahl());
    for (const qint32 w : m_werte)
        teile << QString::number(w);
    return teile.join(QStringLiteral(", "));
}

bool TIntegerListe::Finde(qint32 wert, int &index) const
{
    // Searching backwards meets the last occurrence first. For 5 in 5, 7, 5 the distance to rend()
    // is 3, which gives index 2.
    const auto it = std::find(m_werte.rbegin(), m_werte.rend(), wert);
    index = it == m_werte.rend() ? -1 : int(m_werte.rend() - it) - 1;
    return index != -1;
}

int TIntegerListe::Index_von(qint32 wert) const
{
    int index = -1;
    Finde(wert, index);
    return index;
}
