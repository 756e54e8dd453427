#pragma once

#include "statistics/tstatistikmodulklassebasis.h"

#include <memory>
#include <vector>

class TStatistikmodulBerechnungspalte;
class TStatistikmodulBerechnungspalten;

// The classes of the one classified column of a value matrix, in order;
// the list owns the classes, not the column.
class TStatistikmodulKlassenliste
{
public:
    // Class test result when no class takes a value.
    static constexpr quint16 kKeineKlasse = 65535;

    int Anzahl() const { return int(m_klassen.size()); }
    TStatistikmodulKlasseBasis *Get_Klasse(int index) const { return m_klassen.at(size_t(index)).get(); }
    int Hinzufuegen(std::unique_ptr<TStatistikmodulKlasseBasis> klasse);
    void Einfuegen(int index, std::unique_ptr<TStatistikmodulKlasseBasis> klasse);
    void Loeschen(int index);
    int Index_von(const TStatistikmodulKlasseBasis *klasse) const;
    // Unbinds the column and frees every class.
    void Leeren();
    TStatistikmodulBerechnungspalte *Spalte() const { return m_spalte; }
    void Setze_Spalte(TStatistikmodulBerechnungspalte *spalte) { m_spalte = spalte; }
    std::unique_ptr<TStatistikmodulKlassenliste> Kopie() const;

    // The first class that takes the value; kKeineKlasse when none. A class
    // of the wrong type raises qz::Exception when the scan reaches it.
    quint16 Klasse_von_Ganzzahl(qint32 wert) const;
    quint16 Klasse_von_Wert(double wert) const;

    // Builds n classes of equal width between the smallest and the largest
    // value of the column's active rows (bounds rounded to four decimals),
    // of the type the column's values have; none for text columns or n 0.
    void Automatisch_Bilden(const TStatistikmodulBerechnungspalten &matrix, int spalte, int n);

private:
    TStatistikmodulBerechnungspalte *m_spalte = nullptr;
    std::vector<std::unique_ptr<TStatistikmodulKlasseBasis>> m_klassen;
};
