/*
 * Keeps the ordered classes of one column, finds the class of a value and builds classes of equal
 * width. A class number is a position in the list, so inserting or removing a class renumbers
 * those behind it. Lookups ask each class in turn through Nimmt and stop at the first that
 * accepts. Automatisch_Bilden discards the old classes before it binds the column and adds new
 * ones.
 */
#include "statistics/tstatistikmodulklassenliste.h"

#include "core/qzexception.h"
#include "statistics/klassenbildung.h"
#include "statistics/tstatistikmodulberechnungspalten.h"

#include <cmath>

int TStatistikmodulKlassenliste::Hinzufuegen(std::unique_ptr<TStatistikmodulKlasseBasis> klasse)
{
    m_klassen.push_back(std::move(klasse));
    return Anzahl() - 1;
}

void TStatistikmodulKlassenliste::Einfuegen(int index, std::unique_ptr<TStatistikmodulKlasseBasis> klasse)
{
    // A negative index inserts at the front, one past the end appends.
    m_klassen.insert(m_klassen.begin() + std::clamp(index, 0, Anzahl()), std::move(klasse));
}

void TStatistikmodulKlassenliste::Loeschen(int index)
{
    // The index must name an existing class, as erase needs an element to remove.
    m_klassen.erase(m_klassen.begin() + index);
}

int TStatistikmodulKlassenliste::Index_von(const TStatistikmodulKlasseBasis *klasse) const
{
    // Compares addresses, not bounds, so a copy with equal bounds is not found.
    for (int i = 0; i < Anzahl(); ++i)
        if (m_klassen[size_t(i)].get() == klasse)
            return i;
    return -1;
}

void TStatistikmodulKlassenliste::Leeren()
{
    m_spalte = nullptr;
    m_klassen.clear();
}

std::unique_ptr<TStatistikmodulKlassenliste> TStatistikmodulKlassenliste::Kopie() const
{
    auto k = std::make_unique<TStatistikmodulKlassenliste>();
    // The copy refers to the same column, while its classes are new objects of its own.
    k->m_spalte = m_spalte;
    for (const auto &c : m_klassen)
        if (auto c2 = c->Kopie())
            k->m_klassen.push_back(std::move(c2));
    if (k->Anzahl() != Anzahl())
        throw qz::Exception(QStringLiteral("Es konnte keine vollständige Kopie der Klassenliste angelegt werden."));
    return k;
}

quint16 TStatistikmodulKlassenliste::Klasse_von_Ganzzahl(qint32 wert) const
{
    for (int i = 0; i < Anzahl(); ++i) {
        const TStatistikmodulKlasseBasis &k = *m_klassen[size_t(i)];
        if (k.Werttyp() != 0)
            throw qz::Exception(QStringLiteral("Es wurde versucht eine Klassifizierung abzufragen, obwohl die "
                                               "Klassen nicht für Integer-Werte erstellt wurden."));
        if (k.Nimmt(wert))
            return quint16(i);
    }
    return kKeineKlasse;
}

quint16 TStatistikmodulKlassenliste::Klasse_von_Wert(double wert) const
{
    for (int i = 0; i < Anzahl(); ++i) {
        const TStatistikmodulKlasseBasis &k = *m_klassen[size_t(i)];
        if (k.Werttyp() != 1 && k.Werttyp() != 2)
            throw qz::Exception(QStringLiteral("Es wurde versucht eine Klassifizierung abzufragen, obwohl die "
                                               "Klassen nicht für Fliesskomma-/Datumswerte erstellt wurden."));
        if (k.Nimmt(wert))
            return quint16(i);
    }
    return kKeineKlasse;
}

void TStatistikmodulKlassenliste::Automatisch_Bilden(const TStatistikmodulBerechnungspalten &matrix, int spalte, int n)
{
    Leeren();
    TStatistikmodulBerechnungspalte *s = matrix.GetSpalte(spalte);
    m_spalte = s;
    // The column is already bound here, so an early return leaves an empty list that still knows
    // its column.
    if (n <= 0)
        return;
    QString maske;
    const int typ = qz::statistics::Klassentyp(*s, maske);
    if (typ < 0)
        return;
    const long double max = matrix.Maximum(spalte).value_or(0);
    const long double min = matrix.Minimum(spalte).value_or(0);
    const long double w = (max - min) / n;
    // to four decimals, halves to the even neighbour
    auto vier = [](long double x) { return double(std::nearbyint(x / 0.0001L) * 0.0001L); };
    for (int i = 0; i < n; ++i) {
        // With n = 1 this first test wins, and the single class has only an upper bound.
        const quint8 art = i == 0       ? TStatistikmodulKlasseBasis::Erste
                           : i == n - 1 ? TStatistikmodulKlasseBasis::Letzte
                                        : TStatistikmodulKlasseBasis::Innere;
        // Both edges are computed from min instead of being summed up, so rounding errors do not
        // accumulate and neighbours get the same edge. A range of 0 to 10 with n = 4 gives w = 2.5
        // and the edges 0, 2.5, 5, 7.5 and 10.
        const double lo = vier(min + i * w);
        const double hi = vier(min + (i + 1) * w);
        // date classes end on a whole day
        std::unique_ptr<TStatistikmodulKlasseBasis> k =
            qz::statistics::Neue_Klasse(typ, art, lo, typ == 2 ? std::nearbyint(hi) : hi, maske);
        m_klassen.push_back(std::move(k));
    }
}
