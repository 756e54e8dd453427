#pragma once

// The take-over of a derivation group into the list of standard land
// values: per zone one row of N_BODENRICHTWERTE at the group's key date,
// a copy of the zone's newest earlier row with the proposal of step 5, the
// chosen development stage and the new definitions of step 2. A row of the
// key date that exists is replaced (in the same transaction) or, with
// overwriting off, left alone. A zone without a proposal of step 5 is not
// taken over (a value 0 would pass for a real one) and named to the clerk.

#include "landvalues/ableitung/brwschrittbaum.h"
#include "landvalues/ableitung/tbrwableitungschritt1.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class TDM_Datenbanken;

namespace qz::brw {

class BRWAbleitungsbaum;
class BRWKnoten;

// Images of a zone after the take-over
inline constexpr int kBildUebernommen = 18;
inline constexpr int kBildNichtUebernommen = 19;

class TBRWUebernahme : public BRWSchrittBaum
{
public:
    enum Spalte { SpalteZone = 0, SpalteWert = 1, SpalteMerkmal = 2, SpalteDefinition = 3, kSpalten = 4 };

    TBRWUebernahme(BRWAbleitungsbaum &Baum, TDM_Datenbanken &Datenbanken);
    ~TBRWUebernahme();

    // Fills the tree from the zones of step 2 (their new definitions) and
    // of step 5 (their proposals); zones are matched by trimmed name.
    void Uebernimm_Schritte(const BRWAbleitungsbaum &Schritt2, const BRWAbleitungsbaum &Schritt5);
    BRWKnoten *Finde_Zone(const QString &Zone);

    // The development stages (BEZ by ID); their IDs go to Stufen_IDs.
    QStringList Lade_Entwicklungsstufen();

    struct Ergebnis {
        QStringList Uebernommen;
        QStringList Vorhanden; // a row of the key date exists, overwriting off
        QStringList Ohne_Vorschlag;
        bool Abgewiesen = false; // no development stage chosen
    };
    // Takes over the checked zones. Stufe is the index into the list of
    // stages; the first entry (or none) counts as no choice.
    Ergebnis Datenuebernahme(int Stufe, bool Ueberschreiben);

    QString Baum_GetText(const BRWKnoten &Knoten, int Spalte) const;

    QDate Stichtag;
    QList<int> Stufen_IDs;
    Schritt1Rueckmeldung Rueckmeldung;
    std::function<void(const QString &)> Information;

private:
    bool Uebernimm_Zone(const BRWKnoten &Zone, int Tag, int Stufe_ID, bool Ueberschreiben);
    int Nachschlagen(const QString &Tabelle, const QString &Text);

    TDM_Datenbanken &m_dm;
};

} // namespace qz::brw
