/*
 * Keeps construction-year bounds and builds each label at the moment its bounds change, so reading
 * a label only returns stored text. Groups 3 to 5 share arrays reached through index(), while
 * groups 2 and 6 have one bound each and fields of their own.
 */
#include "marketreport/store/baujahrsgruppen.h"

#include "core/qzexception.h"

Baujahrsgruppen::Baujahrsgruppen() = default;

int Baujahrsgruppen::index(int Gruppe)
{
    // Group 3 maps to slot 0 and group 5 to slot 2. Groups 2 and 6 raise here, so they must be
    // handled before this call, as Bezeichnung() does.
    if (Gruppe < 3 || Gruppe > 5)
        throw qz::Exception(QStringLiteral("Gruppe %1 hat keine Baujahrsspanne.").arg(Gruppe));
    return Gruppe - 3;
}

void Baujahrsgruppen::Set_GR2_VON(int Jahr)
{
    m_gr2Von = Jahr;
    m_labelGr2 = QStringLiteral("Baujahre ab %1, ohne Neubauten").arg(Jahr);
}

void Baujahrsgruppen::Set_VON(int Gruppe, int Jahr)
{
    const int i = index(Gruppe);
    m_von[i] = Jahr;
    m_vonGesetzt[i] = true;
    beschriften(Gruppe);
}

void Baujahrsgruppen::Set_BIS(int Gruppe, int Jahr)
{
    const int i = index(Gruppe);
    m_bis[i] = Jahr;
    m_bisGesetzt[i] = true;
    beschriften(Gruppe);
}

void Baujahrsgruppen::beschriften(int Gruppe)
{
    // the label follows once both bounds are known
    const int i = index(Gruppe);
    // With 1950 and 1974 set, the label reads "Baujahre 1950 bis 1974"; a later change of one
    // bound rebuilds it.
    if (m_vonGesetzt[i] && m_bisGesetzt[i])
        m_label[i] = QStringLiteral("Baujahre %1 bis %2").arg(m_von[i]).arg(m_bis[i]);
}

void Baujahrsgruppen::Loeschen(int Gruppe)
{
    const int i = index(Gruppe);
    m_von[i] = 0;
    m_bis[i] = 0;
    // The flags decide whether a bound counts as set, not the zeros, so the getters raise again
    // from here on.
    m_vonGesetzt[i] = false;
    m_bisGesetzt[i] = false;
    m_label[i].clear();
}

void Baujahrsgruppen::Set_GR6_BIS(int Jahr)
{
    m_gr6Bis = Jahr;
    m_labelGr6 = QStringLiteral("Baujahre bis %1").arg(Jahr);
}

int Baujahrsgruppen::Get_VON(int Gruppe) const
{
    const int i = index(Gruppe);
    if (!m_vonGesetzt[i])
        throw qz::Exception(QStringLiteral("Gruppe %1 Baujahr (Von) wurde nicht gesetzt.").arg(Gruppe));
    return m_von[i];
}

int Baujahrsgruppen::Get_BIS(int Gruppe) const
{
    const int i = index(Gruppe);
    if (!m_bisGesetzt[i])
        throw qz::Exception(QStringLiteral("Gruppe %1 Baujahr (Bis) wurde nicht gesetzt.").arg(Gruppe));
    return m_bis[i];
}

bool Baujahrsgruppen::VON_Gesetzt(int Gruppe) const
{
    return m_vonGesetzt[index(Gruppe)];
}

bool Baujahrsgruppen::BIS_Gesetzt(int Gruppe) const
{
    return m_bisGesetzt[index(Gruppe)];
}

bool Baujahrsgruppen::Gesetzt(int Gruppe) const
{
    return VON_Gesetzt(Gruppe) && BIS_Gesetzt(Gruppe);
}

QString Baujahrsgruppen::Bezeichnung(int Gruppe) const
{
    switch (Gruppe) {
    case 2: return m_labelGr2;
    case 6: return m_labelGr6;
    default: return m_label[index(Gruppe)];
    }
}
