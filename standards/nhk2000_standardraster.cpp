/*
 * Holds the rules of the twelve-slot grid in memory and exchanges plain values with its callers,
 * without a window or database. Slot_Fuellen has to run before saved cells are restored, because
 * the tick rules read from the slots which of them are combinations. Haken_Regeln keeps a slot and
 * its combination partner to one tick, and Calculate builds on that when it gives both the same
 * weight. The filling methods leave the sums alone, so a caller runs Calculate after them; the
 * clerk's actions do it themselves.
 */
#include "standards/nhk2000_standardraster.h"

#include "standards/nhk2010_standardform.h"
#include "standards/nhk2010_standardraster.h"

#include <algorithm>
#include <map>

namespace qz::standards {

bool Standardslot2000::Hat_Haken() const
{
    return std::any_of(Zellen.begin(), Zellen.end(), [](const Standardzelle2000 &z) { return z.Haken; });
}

TNHK2000_Standardraster::TNHK2000_Standardraster()
{
    // Ausstattungs_IDs would otherwise start at 0, while -1 is the mark for no row.
    Leeren();
}

void TNHK2000_Standardraster::Leeren()
{
    // Aenderbar is not reset here, so the caller's setting survives the emptying.
    Slots = {};
    Textschluessel.clear();
    Standardanteile.fill(0.0);
    Individuelle_Anteile.fill(0.0);
    Ausstattungs_IDs.fill(-1);
    Spaltensumme.fill(0.0);
    Gesamt = 0;
}

QString TNHK2000_Standardraster::Eine_Stelle(double wert)
{
    // Sharing the 2010 grid's formatting makes equal values read the same in both forms.
    return TStandardraster::Eine_Stelle(wert);
}

int TNHK2000_Standardraster::Zehntel(double prozent)
{
    return TStandardraster::Zehntel(prozent);
}

// --- filling ------------------------------------------------------------------------------------

void TNHK2000_Standardraster::Slot_Fuellen(int slot, const std::array<QString, 5> &bez, bool kombination)
{
    Standardslot2000 &s = Slot(slot);
    s.Vorhanden = true;
    s.Bezeichnung = bez;
    // the last slot of a page always keeps its weight
    s.Kombiniert = kombination && Position(slot) < kSlotsJeSeite;
    s.Bezeichnung5_Sichtbar = !s.Kombiniert || slot == 1;
}

void TNHK2000_Standardraster::Beschreibung_Fuellen(int slot, int ausstd_nr, int standard, const QString &text)
{
    // The key is appended even for a level without a column, so the list keeps one entry per
    // description row. AUSSTD_NR 3 with level 5 gives "00030005" and lands in column 1.
    Textschluessel
        << QStringLiteral("%1%2").arg(ausstd_nr, 4, 10, QLatin1Char('0')).arg(standard, 4, 10, QLatin1Char('0'));
    if (standard < 1 || standard > kSpalten2000)
        return;
    Standardzelle2000 &z = Zelle(slot, Spalte_der_Stufe(standard));
    z.Sichtbar = true;
    z.Text = text;
    // Taken after the append, the size is the 1-based position of this key, which leaves 0 for a
    // cell without one.
    z.Schluessel = static_cast<int>(Textschluessel.size());
}

void TNHK2000_Standardraster::Haken_Wiederherstellen(int slot, int standard)
{
    if (standard < 1 || standard > kSpalten2000)
        return;
    const int spalte = Spalte_der_Stufe(standard);
    Zelle(slot, spalte).Haken = true;
    // When several saved cells belong to one slot or pair, the rules leave only the one restored
    // last.
    if (Aenderbar)
        Haken_Regeln(slot, spalte);
}

void TNHK2000_Standardraster::Setze_Gewicht(int slot, double prozent)
{
    Standardslot2000 &s = Slot(slot);
    s.Gewicht = Zehntel(prozent);
    // The text is made from the rounded tenths, not from the argument, so display and sums agree.
    s.Gewicht_Text = Eine_Stelle(s.Gewicht / 10.0);
}

// --- the clerk's actions --------------------------------------------------------------------------

void TNHK2000_Standardraster::Haken_Regeln(int slot, int spalte)
{
    // The tick in `spalte` is already set by the caller; from here on ticks are only cleared.
    Standardslot2000 &s = Slot(slot);
    for (int c = 1; c <= kSpalten2000; ++c)
        if (c != spalte)
            s.Zellen[c - 1].Haken = false;
    auto leeren = [this](int k) {
        for (Standardzelle2000 &z : Slot(k).Zellen)
            z.Haken = false;
    };
    // the partner of a combination carries no second tick
    if (Position(slot) > 1 && !Slot(slot - 1).Gewicht_Sichtbar())
        leeren(slot - 1);
    // The position tests keep pairs within a page and the index within 1 to 12. With slot 1 a
    // combination, a tick there clears slot 2, and a tick in slot 2 clears slot 1.
    if (Position(slot) < kSlotsJeSeite && !s.Gewicht_Sichtbar())
        leeren(slot + 1);
}

void TNHK2000_Standardraster::Ankreuzen(int slot, int spalte, bool haken)
{
    if (!Aenderbar)
        return;
    Zelle(slot, spalte).Haken = haken;
    // Removing a tick cannot break the one-tick rule, so only a new one needs the rules.
    if (haken)
        Haken_Regeln(slot, spalte);
    Calculate();
}

bool TNHK2000_Standardraster::Gewicht_Uebernehmen(int slot, const QString &text)
{
    Standardslot2000 &s = Slot(slot);
    const std::optional<double> wert = TStandardraster::Zahl(text);
    bool ok = wert.has_value();
    if (ok) {
        s.Gewicht = Zehntel(*wert);
        s.Gewicht_Text = text;
    } else {
        s.Gewicht_Text.clear();
    }
    Calculate();
    return ok;
}

void TNHK2000_Standardraster::Anteile_Setzen(bool individuell)
{
    for (int k = 1; k <= kSlots2000; ++k)
        if (Slot(k).Gewicht_Sichtbar())
            Setze_Gewicht(k, individuell ? Individuelle_Anteile[k - 1] : Standardanteile[k - 1]);
    Calculate();
}

// --- sums and checks ---------------------------------------------------------------------------

void TNHK2000_Standardraster::Calculate()
{
    Spaltensumme.fill(0.0);
    Gesamt = 0;
    for (int k = 1; k <= kSlots2000; ++k) {
        const Standardslot2000 &s = Slot(k);
        double gewicht = 0;
        if (s.Gewicht_Sichtbar()) {
            gewicht = s.Gewicht / 10.0;
            // The total takes each visible weight, ticked or not, so it can exceed the five column
            // sums together.
            Gesamt += gewicht;
        } else if (Position(k) < kSlotsJeSeite) {
            // a combination slot counts with the weight of its partner
            gewicht = Slot(k + 1).Gewicht / 10.0;
        } else {
            continue;
        }
        for (int c = 1; c <= kSpalten2000; ++c)
            if (s.Zellen[c - 1].Haken)
                Spaltensumme[c - 1] += gewicht;
    }
}

QString TNHK2000_Standardraster::Spaltentext(int spalte) const
{
    return Eine_Stelle(Spaltensumme[spalte - 1]) + QLatin1Char('%');
}

QString TNHK2000_Standardraster::Gesamttext() const
{
    return Eine_Stelle(Gesamt) + QLatin1Char('%');
}

bool TNHK2000_Standardraster::Hat_Unbewerteten_Slot() const
{
    for (int k = 1; k <= kSlots2000; ++k) {
        const Standardslot2000 &s = Slot(k);
        // An unticked combination is not reported itself; the slot after it answers for the pair.
        if (!s.Gewicht_Sichtbar() || s.Hat_Haken())
            continue;
        if (Position(k) > 1 && Slot(k - 1).Vorhanden && Slot(k - 1).Kombiniert && Slot(k - 1).Hat_Haken())
            continue;
        return true;
    }
    return false;
}

std::vector<std::pair<int, int>> TNHK2000_Standardraster::Gewaehlte_Zellen() const
{
    // The map sorts by check-box number: slot 8, column 1 (21) comes before slot 5, column 1 (36).
    std::map<int, std::pair<int, int>> nach_nummer;
    for (int k = 1; k <= kSlots2000; ++k)
        for (int c = 1; c <= kSpalten2000; ++c) {
            const Standardzelle2000 &z = Zelle(k, c);
            if (!z.Sichtbar || !z.Haken || z.Schluessel < 1 || z.Schluessel > Textschluessel.size())
                continue;
            const QString &key = Textschluessel[z.Schluessel - 1];
            // The key is cut at fixed places, so each number has to fit in four digits.
            nach_nummer[Zellennummer(k, c)] = {key.left(4).toInt(), key.mid(4, 4).toInt()};
        }
    std::vector<std::pair<int, int>> zellen;
    for (const auto &[nummer, zelle] : nach_nummer)
        zellen.push_back(zelle);
    return zellen;
}

} // namespace qz::standards
