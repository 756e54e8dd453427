#pragma once

#include <QString>

#include <vector>

// An ordered list of 32-bit integers, indexed from 0: contract keys of a
// selection, object-type numbers, row and column numbers, rights IDs. An
// index outside the list raises qz::EListError and leaves the list
// unchanged.
class TIntegerListe
{
public:
    virtual ~TIntegerListe() = default;

    // Appends the value; returns its index.
    int Hinzufuegen(qint32 wert);
    // Inserts before the entry at the index; the index may equal Anzahl().
    void Einfuegen(int index, qint32 wert);
    void Setze_Wert(int index, qint32 wert);
    void Loeschen(int index);
    void Leeren();
    int Anzahl() const { return int(m_werte.size()); }
    qint32 Wert(int index) const;
    // Ascending.
    void Sortieren();
    // The values in list order joined by ", " ("3, 17, 5"), for SQL IN
    // lists; empty for an empty list.
    QString Als_Text() const;

    // True when the value occurs, with the index of its last occurrence
    // (-1 when absent).
    virtual bool Finde(qint32 wert, int &index) const;
    // The index Finde gives, -1 when the value is absent.
    int Index_von(qint32 wert) const;
    bool Enthaelt(qint32 wert) const { return Index_von(wert) != -1; }

private:
    void pruefeIndex(int index, int obergrenze) const;

    std::vector<qint32> m_werte;
};
