#pragma once

#include <QString>

#include <memory>

class TIntegerListe;

// The object-type numbers (ART of a contract) for which an input mask or a
// catalogue field is offered, kept sorted.
class TObjektarten
{
public:
    // hoechsteObjektart: the highest number Hinzufuegen accepts.
    explicit TObjektarten(int hoechsteObjektart);
    ~TObjektarten();
    TObjektarten(const TObjektarten &) = delete;
    TObjektarten &operator=(const TObjektarten &) = delete;

    // Adds the number and sorts; a number above the highest valid one raises
    // qz::Exception "<number> ist keine gültige Objektart.".
    void Hinzufuegen(int objektart);
    void Sortieren();
    void Leeren();
    int Anzahl() const;
    // The number at the index (0-based); an index outside raises qz::EListError.
    int Objektart(int index) const;
    // -1 when absent.
    int Index_von(int objektart) const;
    // Replaces the list by the given one, which this object then owns (null
    // gives an empty list).
    void Setze_Liste(TIntegerListe *liste);

    int Hoechste_Objektart() const { return m_hoechsteObjektart; }

private:
    std::unique_ptr<TIntegerListe> m_liste;
    int m_hoechsteObjektart;
};
