#pragma once

// Step 2 of the derivation: per zone of step 1 and per characteristic the
// group chose, the mean of the sales' values (with outlier exclusion) or
// their most frequent value, the value of the previous standard land value
// and the proposal of the new definition, which the clerk may overwrite.
// Computed zones are stored with their per-sale values; edits are saved
// node by node.

#include "landvalues/ableitung/brwmerkmal.h"
#include "landvalues/ableitung/brwschritt2rechnung.h"
#include "landvalues/ableitung/brwschrittbaum.h"
#include "landvalues/ableitung/tbrwableitungschritt1.h"

#include <QList>
#include <QString>

#include <functional>
#include <vector>

class TDM_Datenbanken;

namespace qz::brw {

class BRWAbleitungsbaum;
class BRWKnoten;
class TBRWNodeData;
class TDM_Bodenrichtwertableitung;
class TMittelwertNodeData;

class TBRWAbleitungSchritt2 : public BRWSchrittBaum
{
public:
    enum Spalte {
        SpalteZone = 0,
        SpalteMerkmal = 1,
        SpalteAnzahl = 2,
        SpalteMittel = 3,
        SpalteSigma = 4,
        SpalteAlt = 5,
        SpalteNeu = 6,
        kSpalten = 7
    };

    TBRWAbleitungSchritt2(BRWAbleitungsbaum &Baum, TDM_Bodenrichtwertableitung &Ableitung,
                          TDM_Datenbanken &Datenbanken);
    ~TBRWAbleitungSchritt2();

    // Computes step 2 of the group from the zones of the step-1 tree.
    void Berechnen(const BRWAbleitungsbaum &Schritt1, int Gruppe);
    void Berechne_Zone(const BRWKnoten &Zone1);
    void Speichern(int Gruppe);
    void Speichere_Merkmal(BRWKnoten *Knoten);
    void Laden(int Gruppe);
    void Loesche_Schritt2(int Gruppe);
    void Sichere_Zonenzeile(TBRWNodeData &Zone);

    // --- what the tree's view asks ----------------------------------------------
    QString Baum_GetText(const BRWKnoten &Knoten, int Spalte) const;
    bool Baum_Editing(const BRWKnoten *Knoten, int Spalte) const;
    // True (and the node marked as changed) where an editor is to be made.
    bool Baum_CreateEditor(BRWKnoten *Knoten, int Spalte);
    void Baum_NewText(BRWKnoten *Knoten, int Spalte, const QString &Text);
    // The button of a characteristic node: shows its per-sale values.
    void Baum_Checked(BRWKnoten *Knoten);

    // The previous standard land value's value of a characteristic (from
    // the open row of the zone's standard land values).
    QString Get_BRW_Alt(TBRWMerkmal Merkmal) const;

    Schritt1Rueckmeldung Rueckmeldung;
    // Opens the per-sale values of a characteristic node of the zone row.
    std::function<void(TMittelwertNodeData &, int Zone_ID)> Details_Zeigen;

private:
    struct Verkauf;
    std::vector<BRWSchritt2Wert> Werte(TBRWMerkmal Merkmal, const BRWSchritt2Merkmal &Def,
                                       const std::vector<Verkauf> &Verkaeufe, const QList<int> &IDs);
    void Haeufigkeit_Kategorie(TMittelwertNodeData &Daten, const BRWSchritt2Merkmal &Def, const QList<int> &IDs);
    void Schreibe_Detail(int Vertrag, TBRWMerkmal Merkmal, bool Ausreisser, const QString &Wert, bool Aendern);

    TDM_Bodenrichtwertableitung &m_ableitung;
    TDM_Datenbanken &m_dm;
    // per-sale values written in the zone being computed
    QSet<QPair<int, int>> m_details;
};

} // namespace qz::brw
