#pragma once

// Step 3 of the derivation as the clerk sees it: two trees, the adjusted
// sales of each zone and the adjusted previous standard land values of each
// zone. The object gives their columns (by the group's object type and by
// whether the sales entered with their cleaned or their already adjusted
// price), their texts and titles, loads a group's stored results, deletes
// them, and mirrors the choice and the expansion of a zone from one tree to
// the other. The adjustment run fills the same trees through
// Haenge_Vertragszone_an and Haenge_BRWZone_an.

#include "landvalues/ableitung/tbrwableitungschritt1.h"

#include <QList>
#include <QMetaObject>
#include <QString>

class TDM_Datenbanken;

namespace qz::brw {

class BRWAbleitungsbaum;
class BRWKnoten;
class TDM_Bodenrichtwertableitung;
struct TBRWAnpassungszone;

// Where the nodes of a zone come from: the run (a factor of a few kinds
// that is zero shows no text; with already adjusted prices a sale shows
// only its date factor) or the stored rows (every stored factor shows).
struct TSchritt3Herkunft {
    bool Aus_dem_Lauf = false;
    bool Kaufpreise_bereinigt = true;
};

// Appends the zone's node with its adjusted sales to the sales tree, or
// with its adjusted previous values to the tree of previous values.
BRWKnoten *Haenge_Vertragszone_an(BRWAbleitungsbaum &Vertraege, const TBRWAnpassungszone &Zone,
                                  const TSchritt3Herkunft &Herkunft);
BRWKnoten *Haenge_BRWZone_an(BRWAbleitungsbaum &Bodenrichtwerte, const TBRWAnpassungszone &Zone,
                             const TSchritt3Herkunft &Herkunft);

class TBRWAbleitungSchritt3
{
public:
    static constexpr int kSpaltenVertraege = 33;
    static constexpr int kSpaltenBRW = 20;

    TBRWAbleitungSchritt3(BRWAbleitungsbaum &Vertraege, BRWAbleitungsbaum &Bodenrichtwerte,
                          TDM_Bodenrichtwertableitung &Ableitung, TDM_Datenbanken &Datenbanken);
    ~TBRWAbleitungSchritt3();

    // Keeps the object type (1, 3, 4) and the price kind and shows the
    // columns that belong to them.
    void Setze_Objektart(int Objektart, bool Kaufpreise_bereinigt);
    // The group's stored results into both trees.
    void Laden(int Gruppe);
    void Lade_Vertragsanpassungen(int Gruppe);
    void Lade_BRW_Anpassungen(int Gruppe);
    // Deletes the group's step-3 rows and empties both trees.
    void Loesche_Schritt3(int Gruppe);
    void Leeren();
    // "BRW-Nr. (#zones/entries)" over column 0 of each tree.
    void Setze_Spaltentitel();
    // The zone node of the name (trimmed), none when missing.
    BRWKnoten *Finde_Vertragszone(const QString &Zone) const;
    BRWKnoten *Finde_BRWZone(const QString &Zone) const;
    int Anzahl_Vertragsanpassungen(int Gruppe);
    int Anzahl_BRW_Anpassungen(int Gruppe);

    QString Vertraege_GetText(const BRWKnoten &Knoten, int Spalte) const;
    QString BRW_GetText(const BRWKnoten &Knoten, int Spalte) const;
    // The zone of a node chosen or expanded in one tree gets chosen (with
    // focus) or the same expanded state in the other tree.
    void Synchronisiere_Auswahl(BRWAbleitungsbaum &Baum, BRWKnoten *Knoten);
    void Synchronisiere_Aufklappen(BRWAbleitungsbaum &Baum, BRWKnoten *Knoten);

    BRWAbleitungsbaum &Baum_Vertraege() const { return m_vertraege; }
    BRWAbleitungsbaum &Baum_Bodenrichtwerte() const { return m_brw; }

    bool Kaufpreise_bereinigt = true;
    int Objektart = 0;
    // The progress window while loading.
    Schritt1Rueckmeldung Rueckmeldung;

private:
    BRWAbleitungsbaum &Anderer(const BRWAbleitungsbaum &Baum) const;
    BRWAbleitungsbaum &m_vertraege;
    BRWAbleitungsbaum &m_brw;
    TDM_Bodenrichtwertableitung &m_ableitung;
    TDM_Datenbanken &m_dm;
    bool m_synchron = false;
    QList<QMetaObject::Connection> m_verbindungen;
};

} // namespace qz::brw
