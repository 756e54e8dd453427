#pragma once

// Step 4 of the derivation: per zone the weighted mean of the sale prices
// step 3 adjusted and the weighted mean of the zone's previous standard
// land values step 3 adjusted, entries too far from their mean excluded
// again and again, and the two means compared. The clerk forces single
// entries in or out by their three-state check box (checked: always in;
// mixed: in unless excluded; unchecked: out) and edits their weights; the
// zone is computed again at once. Changed entries are saved entry by entry.

#include "landvalues/ableitung/tbrwableitungschritt1.h"

#include <QString>

#include <functional>
#include <memory>
#include <vector>

class TDM_Datenbanken;

namespace qz::data {
class Query;
}

namespace qz::brw {

class BRWAbleitungsbaum;
class BRWKnoten;
class TBasicNodeData;
class TBRWNodeData;
class TDM_Bodenrichtwertableitung;

// Images of the entries
inline constexpr int kBildVerwendet = 18;
inline constexpr int kBildAusgeschlossen = 19;

class TBRWAbleitungSchritt4
{
public:
    enum SpalteVertrag {
        SpalteZone = 0,
        SpalteVertrag = 1,
        SpalteKaufpreis = 2,
        SpalteGewicht = 3,
        SpalteMittel = 4,
        SpalteVerhaeltnis = 5,
        SpalteDifferenz = 6,
        kSpaltenVertrag = 7
    };
    enum SpalteBRW { SpalteStichtag = 1, SpalteBRW = 2, kSpaltenBRW = 5 };

    TBRWAbleitungSchritt4(BRWAbleitungsbaum &Vertraege, BRWAbleitungsbaum &Bodenrichtwerte,
                          TBRWAbleitungSchritt1 &Schritt1, TDM_Bodenrichtwertableitung &Ableitung,
                          TDM_Datenbanken &Datenbanken);
    ~TBRWAbleitungSchritt4();

    // Computes step 4 of the current group (the data module's current group
    // row, its key and BODENPREISINDEX_DATUM) from the two step-3 trees;
    // the group's earlier step-4 rows are deleted first. Limits and
    // weightings are set beforehand. Afterwards the step is interactive,
    // as after loading: a click on an entry's box counts at once.
    void Berechnen(const BRWAbleitungsbaum &Vertraege3, const BRWAbleitungsbaum &BRW3);
    void Berechnen(int Gruppe, const BRWAbleitungsbaum &Vertraege3, const BRWAbleitungsbaum &BRW3);
    // Writes the changed entries of both trees: an entry a run made is
    // inserted by the first save (also when the clerk changed it before),
    // every later save updates its row. Without `Fortschritt` (the save of
    // a single click) no progress window is shown. Nothing changed, nothing
    // is opened.
    void Speichern(int Gruppe, bool Fortschritt = true);
    void Laden(int Gruppe);
    // Empties both trees and deletes the group's step-4 rows.
    void Loesche_Schritt4(int Gruppe);
    void Leeren();
    void Setze_Spaltentitel();
    // The zone node of the name, appended empty when there is none.
    BRWKnoten *Finde_Vertragszone(const QString &Zone);
    BRWKnoten *Finde_BRWZone(const QString &Zone);
    void Berechne_Mittelwerte();
    void Berechne_Vertragszone(BRWKnoten *Zone);
    void Berechne_BRWZone(BRWKnoten *Zone);

    const std::vector<BRWKnoten *> &Geaenderte_Vertraege() const { return m_geaenderteVertraege; }
    const std::vector<BRWKnoten *> &Geaenderte_BRW() const { return m_geaenderteBRW; }

    // --- what the trees' views ask ------------------------------------------------
    QString Vertrag_GetText(const BRWKnoten &Knoten, int Spalte) const;
    QString BRW_GetText(const BRWKnoten &Knoten, int Spalte) const;
    // Entries carry a three-state check box, zone nodes none.
    static bool Hat_Pruefkasten(const BRWKnoten *Knoten);
    // Only the weights are edited in place.
    static bool Baum_Editing(const BRWKnoten *Knoten, int Spalte);
    // A new weight text in the user's number format; anything else is
    // refused with a message and changes nothing.
    void Baum_NewText(BRWKnoten *Knoten, int Spalte, const QString &Text);
    // A click on an entry's check box: unchecked -> checked -> mixed ->
    // unchecked while interactive; otherwise nothing.
    void Baum_Klick(BRWKnoten *Knoten);
    // Sets an entry's check state; while interactive the entry is marked
    // changed and its zone computed again.
    void Setze_Status(BRWKnoten *Knoten, Qt::CheckState Status);

    bool BRW_reziprok = false; // false: "gleichgewichtig"
    bool KP_reziprok = false;
    double Ausschlussgrenze_KP = 20.0; // percent
    double Ausschlussgrenze_BRW = 30.0;
    bool Interaktiv = false;
    Schritt1Rueckmeldung Rueckmeldung;

private:
    using Eintragsmacher = std::function<std::unique_ptr<TBasicNodeData>(const TBasicNodeData &)>;
    using Zeilenmacher = std::function<std::unique_ptr<TBasicNodeData>(const data::Query &)>;
    // Appends an entry per child of each zone of the step-3 tree that the
    // maker turns into one; every entry is new and mixed.
    void Uebernehme(const BRWAbleitungsbaum &Quelle, bool Vertraege, const Eintragsmacher &Machen);
    // Appends an entry per stored row, its zone found by the row's zone key.
    void Lade(data::Query &Zeilen, bool Vertraege, const Zeilenmacher &Machen);
    void Uebernehme_Vertraege(const BRWAbleitungsbaum &Quelle, const QDate &Stichtag);
    void Uebernehme_Bodenrichtwerte(const BRWAbleitungsbaum &Quelle, const QDate &Stichtag);
    void Berechne_Zone(BRWKnoten *Zone, bool Vertraege);
    void Berechne_Vergleich(const QString &Zone);
    void Geaendert(BRWKnoten *Eintrag);
    bool Ist_Vertragseintrag(const BRWKnoten *Knoten) const;
    BRWKnoten *Finde_Zone(BRWAbleitungsbaum &Baum, const QString &Zone, bool Vertraege);
    void Sichere_Zonenzeile(TBRWNodeData &Zone);
    void Lade_Vertraege();
    void Lade_Bodenrichtwerte();

    BRWAbleitungsbaum &m_vertraege;
    BRWAbleitungsbaum &m_brw;
    TBRWAbleitungSchritt1 &m_schritt1;
    TDM_Bodenrichtwertableitung &m_ableitung;
    TDM_Datenbanken &m_dm;
    std::vector<BRWKnoten *> m_geaenderteVertraege;
    std::vector<BRWKnoten *> m_geaenderteBRW;
};

} // namespace qz::brw
