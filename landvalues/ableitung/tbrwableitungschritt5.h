#pragma once

// Step 5 of the derivation: per zone the provisional standard land value,
// the rounded weighted mean of the zone's price mean and its mean of the
// previous standard land values from step 4, beside the zone's last
// previous standard land value and the ratio of the two. The weights come
// by count (used prices; twice the used previous values) or as individual
// numbers; the clerk may overwrite a proposal in the tree. The zone rows
// of BRWABLEITUNG keep means, weights and the proposal.

#include "landvalues/ableitung/brwschrittbaum.h"
#include "landvalues/ableitung/tbrwableitungschritt1.h"

#include <QString>

#include <functional>
#include <vector>

class TDM_Datenbanken;

namespace qz::brw {

class BRWAbleitungsbaum;
class BRWKnoten;
class TDM_Bodenrichtwertableitung;
class TSchritt5NodeData;

class TBRWAbleitungSchritt5 : public BRWSchrittBaum
{
public:
    enum Spalte {
        SpalteZone = 0,
        SpalteVorschlag = 1,
        SpalteLetzterBRW = 2,
        SpalteVerhaeltnis = 3,
        SpalteKPMittel = 4,
        SpalteKPGewicht = 5,
        SpalteBRWMittel = 6,
        SpalteBRWGewicht = 7,
        kSpalten = 8
    };

    // The tree of previous standard land values of step 3 gives each
    // zone's last previous value (none: no last value).
    TBRWAbleitungSchritt5(BRWAbleitungsbaum &Baum, TDM_Bodenrichtwertableitung &Ableitung, TDM_Datenbanken &Datenbanken,
                          const BRWAbleitungsbaum *BRW3 = nullptr);
    ~TBRWAbleitungSchritt5();

    void Setze_BRW3(const BRWAbleitungsbaum *BRW3) { m_brw3 = BRW3; }

    // Computes the proposals from the two trees of step 4; the weights
    // below are set beforehand.
    void Berechnen(const BRWAbleitungsbaum &Vertraege4, const BRWAbleitungsbaum &BRW4);
    void Speichern(int Gruppe);
    void Laden(int Gruppe);
    // The zone node of the name (trimmed), appended when there is none.
    BRWKnoten *Finde_Zone(const QString &Zone);
    // The newest previous value of the zone in the step-3 tree (of several
    // of the same date the first one).
    void Ermittle_letzten_BRW(TSchritt5NodeData &Zone) const;

    // --- what the tree's view asks ----------------------------------------------
    QString Baum_GetText(const BRWKnoten &Knoten, int Spalte) const;
    bool Baum_Editing(const BRWKnoten *Knoten, int Spalte) const;
    // The typed proposal; a text that is no number is refused with a
    // message and changes nothing (false).
    bool Baum_NewText(BRWKnoten *Knoten, int Spalte, const QString &Text);

    bool KP_Gewicht_individuell = false;
    double KP_Gewicht_Wert = 1.0;
    bool BRW_Gewicht_individuell = false;
    double BRW_Gewicht_Wert = 1.0;

    Schritt1Rueckmeldung Rueckmeldung;
    // An information message with an OK button.
    std::function<void(const QString &)> Information;

private:
    TSchritt5NodeData *Zone_zu(const BRWKnoten &Knoten4);

    TDM_Bodenrichtwertableitung &m_ableitung;
    TDM_Datenbanken &m_dm;
    const BRWAbleitungsbaum *m_brw3 = nullptr;
};

} // namespace qz::brw
