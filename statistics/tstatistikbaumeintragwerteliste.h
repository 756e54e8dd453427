#pragma once

#include "statistics/tstatistikbaumeintrageinzelwert.h"

#include <vector>

// A value row of the statistics result tree: one entry per tree column.
class TStatistikBaumEintragWerteliste
{
public:
    int Anzahl() const { return int(m_eintraege.size()); }
    // The entry of slot i, the list grown with empty entries up to it.
    TStatistikBaumEintragEinzelWert &Get_Eintrag(int i);
    // The entry of slot i; null beyond the list.
    const TStatistikBaumEintragEinzelWert *Eintrag(int i) const
    {
        return i >= 0 && i < Anzahl() ? &m_eintraege[size_t(i)] : nullptr;
    }
    void Hinzufuegen() { m_eintraege.emplace_back(); }
    void Loeschen(int i);
    void Verschieben(int von, int nach);
    void Setze_Anzahl(int n) { m_eintraege.resize(size_t(std::max(0, n))); }
    void Leeren() { m_eintraege.clear(); }
    // Text and image of a slot; empty and -1 beyond the list.
    QString Text(int i) const
    {
        const TStatistikBaumEintragEinzelWert *e = Eintrag(i);
        return e ? e->Text() : QString();
    }
    int Bildindex(int i) const
    {
        const TStatistikBaumEintragEinzelWert *e = Eintrag(i);
        return e ? TStatistikBaumEintragEinzelWert::Bildindex(e->Art()) : -1;
    }

private:
    std::vector<TStatistikBaumEintragEinzelWert> m_eintraege;
};
