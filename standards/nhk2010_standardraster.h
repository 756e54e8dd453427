#pragma once

// The grid of the NHK 2010 equipment-standard form without its window:
// twelve building-part rows by five standard levels, each row with its
// weighting share (Wägungsanteil, held in tenths of a percent as the
// weight edit's Tag) and each cell with its description, its tick and its
// relative share text. The rules of the grid live here: the level sums
// (Calculate), the remainder rule that pre-fills a share, the normalisation
// of typed shares and weights, the row-sum check, the weight sets and the
// checks before closing. The form shows the state and hands every user
// action to one of these routines; messages go through qz::Dialogs.
// Numbers are German texts (decimal comma) formatted and read with the
// fixed German rules of platform/text, whatever the system's locale.

#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace qz::standards {

constexpr int kZeilen = 12;
constexpr int kStufen = 5;
// slots of the weight lists (the form keeps 16, rows use the first 12)
constexpr int kSlots = 16;

struct Rasterzelle {
    // shown: the cell has a description
    bool Sichtbar = false;
    QString Text;
    bool Haken = false;
    // the relative share as typed ("0,5"); empty: no share
    QString Anteil;
    // 1-based position of the cell's key in Zellen_Schluessel
    int Schluessel = 0;
};

struct Rasterzeile {
    // the row has a building-part row (its band is shown)
    bool Vorhanden = false;
    // combined with the following row: its weight edit is hidden
    bool Kombiniert = false;
    QString Bezeichnung;
    // the weight in tenths of a percent (23,0 % is 230)
    int Tag = 0;
    // the weight edit's text ("23,0")
    QString Gewicht;
    // the SW-RL label ("23,0%"); empty when hidden
    QString SWRL;
    std::array<Rasterzelle, kStufen> Zellen;

    // the weight edit is shown
    bool Gewicht_Sichtbar() const { return Vorhanden && !Kombiniert; }
};

class TStandardraster
{
public:
    TStandardraster();

    std::array<Rasterzeile, kZeilen> Zeilen;
    // "%-.4d%-.4d" of row and level per loaded description, in load order
    QStringList Zellen_Schluessel;
    // the five level sums and the total of the row weights, in percent
    std::array<double, kStufen> Gewicht_Stufe {};
    double Gesamt = 0;
    // slot r-1 for row r: SW-RL weight, individual weight (0: none),
    // building-part row ID (-1: none)
    std::array<double, kSlots> Waegung_SWRL {};
    std::array<double, kSlots> Waegung_Individuell {};
    std::array<int, kSlots> Ausstattung_ID {};
    // "&ind.Werte abrufen" is enabled
    bool Individuell_Verfuegbar = false;
    // the grid may be changed (false for a read-only contract)
    bool Aenderbar = true;

    // Empties rows, cells and lists (0, 0, -1).
    void Leeren();

    Rasterzelle &Zelle(int zeile, int stufe) { return Zeilen[zeile - 1].Zellen[stufe - 1]; }
    const Rasterzelle &Zelle(int zeile, int stufe) const { return Zeilen[zeile - 1].Zellen[stufe - 1]; }

    // --- the numbers --------------------------------------------------------------------
    // Level sums and total from ticks, shares and weights.
    void Calculate();
    // "%.1f%%" of a level sum (1..5) and of the total ("23,5%").
    QString Stufentext(int stufe) const;
    QString Gesamttext() const;

    // --- the user's actions (each ends with what the form must show) ---------------------
    // A click on a cell's description; true when the focus goes into its share.
    bool Zelle_Umschalten(int zeile, int stufe);
    // Entering a share edit: the remainder rule, the tick, the sums.
    void Anteil_Betreten(int zeile, int stufe);
    // A changed share text; false when the row then sums to more than 1 (the
    // message was shown, the sums were not recomputed, the text stays).
    bool Anteil_Uebernehmen(int zeile, int stufe, const QString &text);
    // Leaving a share edit: as a change, then the text normalised.
    bool Anteil_Verlassen(int zeile, int stufe);
    // Leaving a row weight edit with its text.
    void Waegungsanteil_Uebernehmen(int zeile, const QString &text);
    // The remainder rule on an empty share; true when the share edit takes
    // the focus.
    bool Fuelle_Restanteil(int zeile, int stufe);
    // "Standardvorgaben abrufen" (false) and "ind.Werte abrufen" (true).
    void Werte_Setzen(bool individuell);
    // "relative Anteile löschen" after its question.
    void Anteile_Loeschen();

    // --- checks ---------------------------------------------------------------------------
    // The shares of a row's ticked cells sum to more than 1: the message.
    bool Pruefe_Zeilensumme(int zeile);
    // A row with a weight edit and no tick.
    bool Hat_Unbewertete_Zeile() const;
    // A shown weight edit without a text.
    bool Hat_Fehlendes_Gewicht() const;
    // The first row whose ticked shares sum to more than 1 (0: none).
    int Zeile_ueber_Eins() const;

    // The sum of a row's ticked, non-empty shares.
    double Zeilensumme(int zeile) const;

    // --- texts --------------------------------------------------------------------------------
    // A typed share or weight normalised: a leading "," gets a "0", a
    // number other than "1,0" is rounded to one decimal (half to even)
    // and written in its shortest form ("0,25" -> "0,2"); other texts stay.
    static QString Formatiere_Anteil(const QString &text);
    // "%.1f" with the decimal comma.
    static QString Eine_Stelle(double wert);
    // A German number text; nothing for an empty or unreadable text.
    static std::optional<double> Zahl(const QString &text);
    // round-half-even(wert × 10)
    static int Zehntel(double wert);

private:
    // The share of a cell that counts: the tick set and a readable share.
    std::optional<double> Gezaehlter_Anteil(int zeile, int stufe) const;
    void Haken_nach_Anteil(Rasterzelle &z, bool nullLoescht);
};

} // namespace qz::standards
