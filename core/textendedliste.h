#pragma once

#include <vector>

// An ordered list of extended values, indexed from 0. An index outside
// 0 .. Anzahl() - 1 raises qz::EListError and leaves the list unchanged.
class TExtendedListe
{
public:
    // Appends the value; returns its index.
    int Hinzufuegen(long double wert);
    void Loeschen(int index);
    void Leeren();
    int Anzahl() const { return int(m_werte.size()); }
    long double Wert(int index) const;
    void Setze_Wert(int index, long double wert);

    // Ascending. Values closer than 10^-4 count as equal, so their order
    // among each other is not part of the contract; the list puts them in
    // their exact order.
    void Sortieren();
    // Sum in list order; 0 for an empty list.
    long double Summe() const;
    // 0 for an empty list.
    long double Minimum() const;
    long double Maximum() const;
    // Sorts the list (it stays sorted) and gives the middle value, for an
    // even count the mean of the two middle values; 0 for an empty list.
    long double Median();

private:
    void pruefeIndex(int index) const;

    std::vector<long double> m_werte;
};
