/*
 * Creates field and calculation columns and keeps one owned cell value per row. A new column has
 * no slots, so Setze_Anzahl must size it before Setze_Wert or Get_Wert can reach a row. Setze_Wert
 * takes over the pointer it is given, while Get_Wert only lends it out.
 */
#include "statistics/tstatistikmodulberechnungspalte.h"

#include "core/teingabefeld.h"

std::unique_ptr<TStatistikmodulBerechnungspalte> TStatistikmodulBerechnungspalte::Create_Feld(TEingabefeld *feld,
                                                                                              const QString &kuerzel)
{
    std::unique_ptr<TStatistikmodulBerechnungspalte> s(new TStatistikmodulBerechnungspalte);
    s->m_feld = feld;
    s->m_kuerzel = kuerzel;
    return s;
}

std::unique_ptr<TStatistikmodulBerechnungspalte> TStatistikmodulBerechnungspalte::Create_Berechnet(
    const QString &kuerzel, const QString &formel, qint16 nachkommastellen)
{
    std::unique_ptr<TStatistikmodulBerechnungspalte> s(new TStatistikmodulBerechnungspalte);
    s->m_kuerzel = kuerzel;
    s->m_berechnet = true;
    s->m_formel = formel;
    s->m_nachkommastellen = nachkommastellen;
    return s;
}

QString TStatistikmodulBerechnungspalte::Get_Bezeichnung() const
{
    if (m_berechnet || !m_feld)
        return m_formel;
    return m_feld->Bezeichnung();
}

TStatistikmodulBerechnungsWert *TStatistikmodulBerechnungspalte::Get_Wert(int zeile) const
{
    // at() throws std::out_of_range for a missing row; a negative index becomes a huge size_t and
    // throws as well.
    return m_werte.at(size_t(zeile)).get();
}

void TStatistikmodulBerechnungspalte::Setze_Wert(int zeile, TStatistikmodulBerechnungsWert *wert)
{
    m_werte.at(size_t(zeile)).reset(wert);
}

void TStatistikmodulBerechnungspalte::Alle_Werte_Freigeben()
{
    for (auto &w : m_werte)
        w.reset();
}

// Shrinking destroys the values of the dropped rows, and added slots start as null.
void TStatistikmodulBerechnungspalte::Setze_Anzahl(int n)
{
    m_werte.resize(size_t(std::max(0, n)));
}
