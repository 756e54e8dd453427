#pragma once

// The grid of the NHK 2000 equipment-standard forms without their window:
// twelve slots (three pages of four building parts) by five columns.
// Column c shows the level whose N_NHK2000_STANDARD.ID is 6 - c, so the first
// column is the highest level. Every slot that holds a building part has a
// weight in tenths of a percent; a combination slot has none of its own and
// is weighed with the next slot of its page, the pair carrying at most one
// tick. The rules live here: the ticks, the column sums and the total, the
// typed weights, the share sets and the rating check. Numbers are German
// texts read and written with the fixed German rules.

#include <QString>
#include <QStringList>

#include <array>
#include <utility>
#include <vector>

namespace qz::standards {

constexpr int kSlots2000 = 12;
constexpr int kSpalten2000 = 5;
constexpr int kSlotsJeSeite = 4;

struct Standardzelle2000 {
    // the cell has a description
    bool Sichtbar = false;
    QString Text;
    bool Haken = false;
    // 1-based position of the cell's key in Textschluessel
    int Schluessel = 0;
};

struct Standardslot2000 {
    // the slot holds a building-part row
    bool Vorhanden = false;
    // a combination slot: weight, reference share and "%" hidden
    bool Kombiniert = false;
    // the five description lines BEZ1..BEZ5
    std::array<QString, 5> Bezeichnung;
    // the weight in tenths of a percent (12,5 % is 125)
    int Gewicht = 0;
    // the weight edit's text ("12,5"); empty after a refused input
    QString Gewicht_Text;
    // the reference-share label ("12,5%")
    QString Referenz;
    std::array<Standardzelle2000, kSpalten2000> Zellen;

    bool Gewicht_Sichtbar() const { return Vorhanden && !Kombiniert; }
    // the fifth description line stays visible (hidden in combination slots but the first)
    bool Bezeichnung5_Sichtbar = true;
    bool Hat_Haken() const;
};

class TNHK2000_Standardraster
{
public:
    TNHK2000_Standardraster();

    std::array<Standardslot2000, kSlots2000> Slots;
    // "%-.4d%-.4d" of AUSSTD_NR and ID_STANDARD per description row, in filling order
    QStringList Textschluessel;
    // default and individual share per slot (0: none), building-part row ID (-1: none)
    std::array<double, kSlots2000> Standardanteile {};
    std::array<double, kSlots2000> Individuelle_Anteile {};
    std::array<int, kSlots2000> Ausstattungs_IDs {};
    // the five column sums (column 1 einfach .. column 5 luxus) and the total, in percent
    std::array<double, kSpalten2000> Spaltensumme {};
    double Gesamt = 0;
    // the tick rules apply (false for a read-only condominium: every
    // restored cell shows ticked and nothing can be changed)
    bool Aenderbar = true;

    // Empties the slots and lists (0, 0, -1) and the sums.
    void Leeren();

    Standardslot2000 &Slot(int slot) { return Slots[slot - 1]; }
    const Standardslot2000 &Slot(int slot) const { return Slots[slot - 1]; }
    Standardzelle2000 &Zelle(int slot, int spalte) { return Slots[slot - 1].Zellen[spalte - 1]; }
    const Standardzelle2000 &Zelle(int slot, int spalte) const { return Slots[slot - 1].Zellen[spalte - 1]; }

    static int Position(int slot) { return (slot - 1) % kSlotsJeSeite + 1; }
    static int Seite(int slot) { return (slot - 1) / kSlotsJeSeite + 1; }
    // the column of a level and back (ID 5 in column 1)
    static int Spalte_der_Stufe(int standard) { return 6 - standard; }

    // A slot filled from its building-part row; the combination flag hides
    // the weight except in the last slot of a page.
    void Slot_Fuellen(int slot, const std::array<QString, 5> &bez, bool kombination);
    // A description row: its key is appended; a level of 1..5 fills the
    // cell (a later row for the same cell replaces it).
    void Beschreibung_Fuellen(int slot, int ausstd_nr, int standard, const QString &text);
    // A saved cell: ticked by the tick rules while the grid may be changed,
    // plainly ticked otherwise. Levels outside 1..5 do nothing.
    void Haken_Wiederherstellen(int slot, int standard);
    // The weight of a slot from a value in percent (rounded to tenths, halves to even).
    void Setze_Gewicht(int slot, double prozent);

    // A check box set or cleared by the user: the tick rules, then the sums.
    // Does nothing while the grid may not be changed.
    void Ankreuzen(int slot, int spalte, bool haken);
    // A weight edit left with its text; false when the text is no number
    // (the text is emptied and the weight kept). Sums follow either way.
    bool Gewicht_Uebernehmen(int slot, const QString &text);
    // "Standard&vorgaben abrufen" (false) and "&ind.Werte abrufen" (true).
    void Anteile_Setzen(bool individuell);

    // Column sums and total (colours follow the ticks).
    void Calculate();
    QString Spaltentext(int spalte) const;
    QString Gesamttext() const;
    // The sums for the caller: einfach, mittel, gehoben, stark gehoben, luxus
    // (columns 1..5 in that order).
    double Gewicht_Einfach() const { return Spaltensumme[0]; }
    double Gewicht_Mittel() const { return Spaltensumme[1]; }
    double Gewicht_Gehoben() const { return Spaltensumme[2]; }
    double Gewicht_Stark_Gehoben() const { return Spaltensumme[3]; }
    double Gewicht_Luxus() const { return Spaltensumme[4]; }

    // A slot with a weight whose building part has no tick (nor its
    // combination partner before it).
    bool Hat_Unbewerteten_Slot() const;
    // The ticked cells as (AUSSTD_NR, ID_STANDARD) from their keys, in the
    // order of the check-box numbers.
    std::vector<std::pair<int, int>> Gewaehlte_Zellen() const;

    // "%.1f" with the decimal comma and "%.1f%%".
    static QString Eine_Stelle(double wert);
    static int Zehntel(double prozent);

private:
    void Haken_Regeln(int slot, int spalte);
};

} // namespace qz::standards
