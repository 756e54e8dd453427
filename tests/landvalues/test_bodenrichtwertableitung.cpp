// The codes, node data, rounding, tree and group tree of the standard land
// value derivation, without a database.

#include "core/qzexception.h"
#include "landvalues/ableitung/brwableitungsbaum.h"
#include "landvalues/ableitung/brwknotendaten.h"
#include "landvalues/ableitung/brwmerkmal.h"
#include "landvalues/ableitung/brwrahmendaten.h"
#include "landvalues/ableitung/tanpassungen.h"
#include "landvalues/ableitung/tbrwableitunggruppierung.h"
#include "platform/data/field.h"
#include "platform/data/memorydataset.h"
#include "search/engine/rueckschau.h"
#include "tests/support/printers.h"

#include <gtest/gtest.h>

using namespace qz;
using namespace qz::brw;

namespace {

// Gives the message of the qz::Exception that the call throws, or a null string if it returns
// normally. Comparing with an expected message therefore also fails when nothing was thrown.
// Exceptions of other types are not caught here and reach the test framework.
template <typename Aufruf>
QString fehlerText(Aufruf aufruf)
{
    try {
        aufruf();
    } catch (const qz::Exception &e) {
        return e.message();
    }
    return QString();
}

TEST(BRWMerkmale, CodesCaptionsAndTheirMessages)
{
    // Indexed by enum value. Code and position part company at position 15: 31 and 32 stand there,
    // position 17 has code 16, position 31 has code 30 and position 32 has 33. If the enum grew
    // without a new entry here, the missing place would be 0, a code that Get_BRWMerkmal rejects
    // below.
    const int codes[kBRWMerkmalAnzahl] = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 31, 32,
                                          16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 33};
    for (int i = 0; i < kBRWMerkmalAnzahl; ++i) {
        const auto m = static_cast<TBRWMerkmal>(i);
        EXPECT_EQ(Get_BRWMerkmalscode(m), codes[i]) << i;
        EXPECT_EQ(Get_BRWMerkmal(codes[i]), m) << i;
        EXPECT_FALSE(Get_BRWMerkmal_Bezeichnung(m).isEmpty());
    }
    EXPECT_EQ(Get_BRWMerkmal_Bezeichnung(TBRWMerkmal::Erschliessung_Beitrag_KP),
              QStringLiteral("(Erschließung) Beitrag Kaufpreis"));
    EXPECT_EQ(Get_BRWMerkmal_Bezeichnung(TBRWMerkmal::Entfernung_Ort),
              QStringLiteral("Enfernung zum nächsten Ort [m]"));
    EXPECT_EQ(Get_BRWMerkmal_Bezeichnung(TBRWMerkmal::Bonitaet), QStringLiteral("Bonität"));
    const QString unbekannt = QStringLiteral("Unbekannte Kennung für BRW Mittel/Anpassung Auswahl.");
    const QString ungueltig = QStringLiteral("Ungültige ID Auswahl für BRW Mittel/Anpassung Auswahl.");
    // The values just outside the positions 0 to 32. A bad position and a bad code (0 and 34, just
    // outside 1 to 33) give different messages.
    for (int i : {-1, 33}) {
        EXPECT_EQ(fehlerText([&] { Get_BRWMerkmalscode(static_cast<TBRWMerkmal>(i)); }), unbekannt);
        EXPECT_EQ(fehlerText([&] { Get_BRWMerkmal_Bezeichnung(static_cast<TBRWMerkmal>(i)); }), unbekannt);
        EXPECT_EQ(fehlerText([&] { BRWMerkmal_an_Position(i); }), unbekannt);
    }
    for (int c : {0, 34})
        EXPECT_EQ(fehlerText([&] { Get_BRWMerkmal(c); }), ungueltig);
}

TEST(BRWMerkmale, ComputationKinds)
{
    // Listed in enum order and read up to kBerechnungsartAnzahl, so a new kind needs its name here
    // too. Unlike the characteristics, these codes have no reordering: code = position + 1.
    const char *namen[] = {"örtlich",
                           "linear",
                           "Prozent/Jahr",
                           "individuell",
                           "WertR",
                           "Baureifes Land (BRD)",
                           "GFZ bereinigt",
                           "nicht GFZ bereinigt",
                           "Bundesdurchschnitt"};
    for (int i = 0; i < kBerechnungsartAnzahl; ++i) {
        const auto a = static_cast<TBRWBerechnungsart>(i);
        EXPECT_EQ(Get_Berechnungsartcode(a), i + 1);
        EXPECT_EQ(Get_Berechnungsart(i + 1), a);
        EXPECT_EQ(Get_Berechnungsart_Bezeichnung(a), QString::fromUtf8(namen[i]));
    }
    // Positions run from 0 to 8 and codes from 1 to 9, so 9 is refused as a position though it is
    // valid as a code.
    for (int i : {-1, 9}) {
        EXPECT_EQ(fehlerText([&] { Get_Berechnungsartcode(static_cast<TBRWBerechnungsart>(i)); }),
                  QStringLiteral("Unbekannte Kennung für BRW Anpassung Berechnung."));
        EXPECT_EQ(fehlerText([&] { Get_Berechnungsart_Bezeichnung(static_cast<TBRWBerechnungsart>(i)); }),
                  QStringLiteral("Unbekannte Kennung für BRW Anpassung Berechnung."));
    }
    for (int c : {0, 10})
        EXPECT_EQ(fehlerText([&] { Get_Berechnungsart(c); }),
                  QStringLiteral("Ungültige ID Auswahl für BRW Anpassung Berechnung."));
}

TEST(BRWMerkmale, EditorsOfTheNewDefinition)
{
    using E = BRWMerkmalEditor;
    for (TBRWMerkmal m : {TBRWMerkmal::Wertverhaeltnisse, TBRWMerkmal::Lage, TBRWMerkmal::Zuschnitt,
                          TBRWMerkmal::Erschliessung_Beitrag_KP, TBRWMerkmal::Erschliessung_Beitrag_BRW,
                          TBRWMerkmal::FNP_Darstellung, TBRWMerkmal::Erschliessungssystem, TBRWMerkmal::Sonstige})
        EXPECT_EQ(Merkmal_Editor(m).art, E::Keiner);
    for (TBRWMerkmal m : {TBRWMerkmal::Flaeche, TBRWMerkmal::GFZ, TBRWMerkmal::Vollgeschosse,
                          TBRWMerkmal::Lage_Gemeinde, TBRWMerkmal::Wartezeit, TBRWMerkmal::Bonitaet})
        EXPECT_EQ(Merkmal_Editor(m).art, E::Feld);
    const E nutzung = Merkmal_Editor(TBRWMerkmal::Ueberw_Nutzungsart);
    EXPECT_EQ(nutzung.art, E::Liste);
    EXPECT_FALSE(nutzung.nur_Auswahl);
    const E bauweise = Merkmal_Editor(TBRWMerkmal::Bauweise);
    EXPECT_STREQ(bauweise.tabelle, "N_Bauweise");
    EXPECT_FALSE(bauweise.nach_Sortierung);
    EXPECT_TRUE(bauweise.nur_Auswahl);
}

TEST(BRWMerkmale, RoundingOnBothSidesOfEveryClassBoundary)
{
    // A boundary belongs to the class below it: 25 stays 25 with step 1, whereas step 2 would make
    // it 24 (12.5 to 12). 25.1 already uses step 2: 12.55 becomes 13, so 26.
    const struct {
        double x, erwartet;
    } faelle[] = {// the published cases
                  {0.87, 0.87},
                  {3.14, 3.1},
                  {6.2, 6},
                  {7.2, 7},
                  {7.3, 7.5},
                  {9.75, 10},
                  {12.5, 12},
                  {13.5, 14},
                  {37, 36},
                  {39, 40},
                  {137, 135},
                  {137.5, 140},
                  {333, 330},
                  {345, 340},
                  {512.5, 500},
                  {537.5, 550},
                  {1000, 1000},
                  // each boundary and just above it
                  {1, 1},
                  {1.04, 1.0},
                  {1.06, 1.1},
                  {5, 5},
                  {5.2, 5},
                  {5.3, 5.5},
                  {10, 10},
                  {10.4, 10},
                  {10.6, 11},
                  {25, 25},
                  {25.1, 26},
                  {50, 50},
                  {51, 50},
                  {53, 55},
                  {250, 250},
                  {251, 250},
                  {256, 260},
                  {500, 500},
                  {501, 500},
                  {513, 525},
                  {-3, -3},
                  {0, 0}};
    // Steps such as 0.1 have no exact binary form, so the comparison tolerates a difference in the
    // last few bits.
    for (const auto &f : faelle)
        EXPECT_DOUBLE_EQ(Runde_Bodenrichtwert(f.x), f.erwartet) << f.x;
}

TEST(BRWKnotendaten, InitialValuesAndCaptions)
{
    TGruppierungNodeData g;
    // ID and Ohne_ID change together through Setze_ID and Loesche_ID; writing ID directly would
    // leave the flag behind.
    EXPECT_EQ(g.ID, -9999);
    EXPECT_TRUE(g.Ohne_ID);
    g.Setze_ID(12);
    EXPECT_EQ(g.ID, 12);
    EXPECT_FALSE(g.Ohne_ID);
    g.Loesche_ID();
    EXPECT_EQ(g.ID, -9999);
    EXPECT_TRUE(g.Ohne_ID);

    TMittelwertNodeData m;
    EXPECT_TRUE(m.Ist_Neu());
    EXPECT_EQ(m.Merkmal, TBRWMerkmal::Flaeche);
    EXPECT_EQ(m.Get_Bezeichnung(), QStringLiteral("Grundstücksfläche [m²]"));
    // The setter strips the blanks; a direct write to BRW_Neu would keep them.
    m.Setze_BRW_Neu(QStringLiteral("  WA  "));
    EXPECT_EQ(m.BRW_Neu, QStringLiteral("WA"));
    // An ID of 0 counts as stored, so code must not take 0 for "new".
    m.ID = 0;
    EXPECT_FALSE(m.Ist_Neu());

    TVertragNodeData v;
    v.Reg_Nr = QStringLiteral("17");
    v.Reg_Jahr = 2011;
    EXPECT_EQ(v.Get_Bezeichnung(), QStringLiteral("17/2011"));
    TVertragAnpassungNodeData va;
    // Faktoren has one place per column name. The two fixed positions below catch a column that is
    // inserted or moved in front of them.
    EXPECT_EQ(va.Faktoren.size(), TVertragAnpassungNodeData::Spalten().size());
    EXPECT_STREQ(TVertragAnpassungNodeData::Spalten()[13], "FAKTOR_WARTEZEIT");
    EXPECT_STREQ(TBRWAnpassungNodeData::Spalten()[5], "ERSCHLIESSUNG_BEITRAG");
    TVertragSchritt4EntryData e;
    EXPECT_DOUBLE_EQ(e.Gewicht, 1.0);
    EXPECT_TRUE(e.Neu);
    EXPECT_FALSE(e.Ausreisser);
    e.Gewicht = 0.5;
    e.Kaufpreis_angepasst = 1234.5;
    EXPECT_EQ(e.Gewicht_Text(), QStringLiteral("0,50"));
    EXPECT_EQ(e.Kaufpreis_Text(), QStringLiteral("1.234,50"));
    TBRWSchritt4NodeData b4;
    b4.Mittelwert = 100;
    b4.Sigma = 2.5;
    EXPECT_EQ(b4.Mittelwert_Text(), QStringLiteral("100,00 ± 2,50"));
}

TEST(BRWKnotendaten, ProposalAndRatioOfStepFive)
{
    TSchritt5NodeData s;
    // The setters recompute Vorschlag and Verhaeltnis, so both can be read straight after a call.
    // The equal starting weights give (100 + 121) / 2 = 110.5 before rounding.
    s.Setze_BRW_Mittel(100);
    s.Setze_KP_Mittel(121);
    EXPECT_DOUBLE_EQ(s.Vorschlag, 110); // 110.5 -> N(22.1) * 5
    s.Setze_Letzter_BRW(100);
    // 110 / 100: the ratio uses the rounded proposal, not 110.5, which would give 1.105.
    EXPECT_DOUBLE_EQ(s.Verhaeltnis, 1.1);
    EXPECT_EQ(s.Verhaeltnis_Text(), QStringLiteral("1,10"));
    // With both weights 0 there is no mean to form: the proposal and the ratio fall to 0 instead
    // of a division by zero, and the ratio's text is empty rather than 0,00.
    s.Setze_BRW_Gewicht(0);
    s.Setze_KP_Gewicht(0);
    EXPECT_DOUBLE_EQ(s.Vorschlag, 0);
    EXPECT_DOUBLE_EQ(s.Verhaeltnis, 0);
    EXPECT_EQ(s.Verhaeltnis_Text(), QString());

    TSchritt5NodeData t;
    EXPECT_EQ(t.Letzter_BRW_Text(), QString());
    t.Setze_Letzter_BRW(250);
    EXPECT_EQ(t.Letzter_BRW_Text(), QStringLiteral("250,00"));
    t.Letzter_BRW_Stichtag = QDate(2010, 1, 1);
    EXPECT_EQ(t.Letzter_BRW_Text(), QStringLiteral("250,00(01.01.2010)"));
}

TEST(BRWAnpassungen, EntriesByCharacteristic)
{
    TAnpassungen l;
    EXPECT_EQ(l.Suche(TBRWMerkmal::GFZ), -1);
    TAnpassung &a = l.Anpassung(TBRWMerkmal::GFZ);
    EXPECT_EQ(l.Anzahl(), 1);
    EXPECT_EQ(&l.Anpassung(TBRWMerkmal::GFZ), &a);
    EXPECT_EQ(l.Anzahl(), 1);
    // A new entry counts its factor as empty but its percentage as given, although neither was
    // set.
    EXPECT_TRUE(a.Faktor_leer);
    EXPECT_FALSE(a.Prozent_leer);
    EXPECT_EQ(a.Art_Berechnung, TBRWBerechnungsart::Oertlich);
    a.Setze_Faktor(1.2);
    a.Setze_Prozent(3);
    // Leeren() of an entry resets the factor alone; the 3 percent stay. Leeren() of the list below
    // removes the entries themselves.
    a.Leeren();
    EXPECT_TRUE(a.Faktor_leer);
    EXPECT_DOUBLE_EQ(a.Faktor, 0);
    EXPECT_FALSE(a.Prozent_leer);
    EXPECT_DOUBLE_EQ(a.Prozent, 3);
    // Hinzufuegen() does not look for an existing entry, so GFZ is now there twice, at 0 and 1.
    // The reference a is not used from here on.
    l.Hinzufuegen(TBRWMerkmal::GFZ);
    EXPECT_EQ(l.Suche(TBRWMerkmal::GFZ), 1); // the last match
    l.Leeren();
    EXPECT_EQ(l.Anzahl(), 0);
}

TEST(BRWRahmendaten, SortOrderSwitchesMinimumCountAndLookBack)
{
    const BRWSortierungsvorgabe zone = Sortierung_Anpassen(0);
    EXPECT_EQ(zone.Mindestanzahl, QStringLiteral("8"));
    EXPECT_EQ(zone.Rueckschau_BRW, QStringLiteral("4"));
    EXPECT_EQ(zone.Beschriftung_Rueckschau_KP, QStringLiteral("maximale Rückschau für Kaufpreise:"));
    EXPECT_TRUE(zone.Sichtbar);
    // These orders get a minimum so high that in practice no zone reaches it, and -1, no choice at
    // all, is treated like them.
    for (int i : {1, 3, -1}) {
        const BRWSortierungsvorgabe v = Sortierung_Anpassen(i);
        EXPECT_EQ(v.Mindestanzahl, QStringLiteral("100000000"));
        EXPECT_EQ(v.Rueckschau_BRW, QStringLiteral("1"));
        EXPECT_EQ(v.Beschriftung_Rueckschau_KP, QStringLiteral("Rückschau für Kaufpreise:"));
        EXPECT_FALSE(v.Sichtbar);
    }
    // the whole number survives where a 16-bit count would cut it to 57600
    EXPECT_EQ(Sortierung_Anpassen(2).Mindestanzahl.toInt(), 100000000);
}

TEST(BRWRahmendaten, LookBackWindowsOfTheTargetedDataChoice)
{
    // by contract date: from the day after the same date four years before
    EXPECT_EQ(Rueckschau_Bedingung(QDate(2012, 1, 1), 4, false),
              QStringLiteral("((VERTRAGSDATEN.VERTRAGSDATUM>=\"02.01.2008\") AND "
                             "(VERTRAGSDATEN.VERTRAGSDATUM<=\"01.01.2012\"))"));
    // by registration year: 1 January ends with the year before
    const QString jahre = QStringLiteral("((VERTRAGSDATEN.REG_JAHR>=2008) AND (VERTRAGSDATEN.REG_JAHR<=2011))");
    // Counted inclusively, four years that end in 2011 begin in 2011 - 3 = 2008; both key dates
    // end in 2011, so they give the same text.
    EXPECT_EQ(Rueckschau_Bedingung(QDate(2012, 1, 1), 4, true), jahre);
    EXPECT_EQ(Rueckschau_Bedingung(QDate(2011, 12, 31), 4, true), jahre);
}

std::unique_ptr<TGruppierungNodeData> gruppe(int id, const char *name)
{
    auto d = std::make_unique<TGruppierungNodeData>();
    d->Setze_ID(id);
    d->Gruppenname = QString::fromUtf8(name);
    return d;
}

TEST(BRWAbleitungsbaum, NodesCountsMovesAndTitles)
{
    BRWAbleitungsbaum b(3);
    BRWKnoten *a = b.Anhaengen(nullptr, gruppe(1, "A"));
    BRWKnoten *c = b.Anhaengen(nullptr, gruppe(2, "C"));
    for (int i = 0; i < 3; ++i)
        b.Anhaengen(a, std::make_unique<TVertragNodeData>());
    b.Anhaengen(c, std::make_unique<TVertragNodeData>());
    EXPECT_EQ(b.Zaehle_Kindknoten(), 4);
    EXPECT_EQ(b.rowCount(), 2);
    EXPECT_EQ(b.rowCount(b.Index_von(a)), 3);
    EXPECT_EQ(b.data(b.Index_von(a), Qt::DisplayRole).toString(), QStringLiteral("A"));
    a->Daten()->Bildindex = kBildGruppe;
    EXPECT_EQ(b.data(b.Index_von(a), BRWAbleitungsbaum::BildRolle).toInt(), kBildGruppe);
    EXPECT_EQ(b.data(b.Index_von(a, 1), BRWAbleitungsbaum::BildRolle).toInt(), -1);
    // The moved node goes to the end of its new parent's children and its parent link follows; the
    // later checks of Kind(1) depend on both.
    b.Verschieben(a->Kind(0), c);
    EXPECT_EQ(a->Anzahl_Kinder(), 2);
    EXPECT_EQ(c->Anzahl_Kinder(), 2);
    EXPECT_EQ(c->Kind(1)->Eltern(), c);
    // The focus stands on a child of the node to be deleted. Deleting has to clear it, or the tree
    // would keep a pointer to a node that is gone; c must not be used after it either.
    b.Setze_Fokus(c->Kind(0));
    b.Loeschen(c);
    EXPECT_EQ(b.Fokus(), nullptr);
    EXPECT_EQ(b.Zaehle_Kindknoten(), 2);
    b.Setze_Spaltentitel(1, QStringLiteral("Vertrag (#2)"));
    EXPECT_EQ(b.headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Vertrag (#2)"));
    EXPECT_EQ(b.headerData(1, Qt::Horizontal, Qt::ToolTipRole).toString(), QStringLiteral("Vertrag (#2)"));
    b.Leeren();
    EXPECT_EQ(b.Anzahl_Oben(), 0);
}

// The groups of a derivation as the data module holds them.
class Gruppenbaum : public ::testing::Test
{
protected:
    Gruppenbaum()
        : baum(1)
        , gruppierung(baum)
    {
        ds.addFieldDef(QStringLiteral("ID"), data::FieldType::Integer);
        ds.addFieldDef(QStringLiteral("BEZEICHNUNG"), data::FieldType::String, 50);
        ds.open();
        gruppierung.DataSet = &ds;
        // Both handlers log the ID on which the dataset stands at that moment, so the log shows
        // not just the order of events but also whether the dataset had already moved.
        gruppierung.OnVorGruppenwechsel = [this] { ereignisse << QStringLiteral("vor %1").arg(aktuell()); };
        gruppierung.OnNachGruppenwechsel = [this] { ereignisse << QStringLiteral("nach %1").arg(aktuell()); };
    }
    void zeile(int id, const char *name)
    {
        ds.append();
        ds.fieldByName(QStringLiteral("ID")).setValue(id);
        ds.fieldByName(QStringLiteral("BEZEICHNUNG")).setValue(QString::fromUtf8(name));
        ds.post();
    }
    // An empty dataset yields the same -9999 that the group nodes use for a missing ID.
    int aktuell() const { return ds.isEmpty() ? -9999 : ds.fieldByName(QStringLiteral("ID")).asInteger(); }

    data::MemoryDataSet ds;
    // Declared before gruppierung, which is constructed with it.
    BRWAbleitungsbaum baum;
    TBRWAbleitungGruppierung gruppierung;
    QStringList ereignisse;
};

// An empty dataset is a normal state: no node, no event and no error, and choosing a group reports
// false.
TEST_F(Gruppenbaum, WithoutGroupsNothingHappens)
{
    gruppierung.Aktualisieren();
    EXPECT_EQ(baum.Anzahl_Oben(), 0);
    EXPECT_EQ(gruppierung.Aktuelle_ID, -9999);
    EXPECT_TRUE(ereignisse.isEmpty());
    EXPECT_TRUE(baum.Sichtbar());
    EXPECT_FALSE(gruppierung.Waehle_Gruppe(1));
}

TEST_F(Gruppenbaum, ChangingGroupsRunsBothEventsInOrder)
{
    zeile(7, "Süd");
    zeile(3, "Nord");
    ds.locate(QStringLiteral("ID"), 3);
    gruppierung.Aktualisieren();
    EXPECT_EQ(baum.Anzahl_Oben(), 2);
    // The nodes keep the order of the dataset's rows, not that of the IDs or names: 7 stands
    // before 3.
    EXPECT_EQ(baum.Text(*baum.Oben(0), 0), QStringLiteral("Süd"));
    EXPECT_EQ(baum.Oben(0)->Daten()->Bildindex, kBildGruppe);
    EXPECT_EQ(gruppierung.Aktuelle_ID, 3);
    // The first fill counts as a change of group too, so both events run although no group was
    // current before.
    EXPECT_EQ(ereignisse, (QStringList {QStringLiteral("vor 3"), QStringLiteral("nach 3")}));
    ereignisse.clear();
    // the same group again: no event
    baum.Setze_Fokus(baum.Oben(1));
    EXPECT_TRUE(ereignisse.isEmpty());
    // another group: before while the dataset stands on the old one
    baum.Setze_Fokus(baum.Oben(0));
    EXPECT_EQ(ereignisse, (QStringList {QStringLiteral("vor 3"), QStringLiteral("nach 7")}));
    EXPECT_EQ(gruppierung.Aktuelle_ID, 7);
    EXPECT_EQ(aktuell(), 7);
}

TEST_F(Gruppenbaum, RefillAfterADeletedGroup)
{
    zeile(1, "A");
    zeile(2, "B");
    zeile(5, "C");
    ds.locate(QStringLiteral("ID"), 2);
    gruppierung.Aktualisieren();
    EXPECT_EQ(gruppierung.Aktuelle_ID, 2);
    // the group the dataset then stands on
    ds.deleteRecord();
    // Read from the dataset rather than assumed, since where it stands after a deletion is the
    // dataset's affair.
    const int danach = aktuell();
    gruppierung.Aktualisieren();
    EXPECT_EQ(gruppierung.Aktuelle_ID, danach);
    EXPECT_EQ(baum.Anzahl_Oben(), 2);
    // a key no longer in the tree: the first group
    EXPECT_TRUE(gruppierung.Waehle_Gruppe(99));
    // The call still returns true, because some group could be chosen; with an empty tree it
    // returns false.
    EXPECT_EQ(baum.Fokus(), baum.Oben(0));
    EXPECT_EQ(gruppierung.Aktuelle_ID, 1);
}

TEST_F(Gruppenbaum, ItsThreeMessages)
{
    BRWKnoten *ohne = baum.Anhaengen(nullptr, std::make_unique<TGruppierungNodeData>());
    EXPECT_EQ(fehlerText([&] { TBRWAbleitungGruppierung::Get_Gruppen_ID(ohne); }),
              QStringLiteral("Gruppierungsknoten hat keine ID"));
    BRWKnoten *vertrag = baum.Anhaengen(nullptr, std::make_unique<TVertragNodeData>());
    EXPECT_EQ(fehlerText([&] { TBRWAbleitungGruppierung::Get_Gruppen_ID(vertrag); }),
              QStringLiteral("Knoten ist kein Gruppierungsknoten"));
    // Row 4 exists in the dataset while the tree is empty, which is the mismatch that
    // Synchronisiere() reports.
    baum.Leeren();
    zeile(4, "D");
    EXPECT_EQ(fehlerText([&] { gruppierung.Synchronisiere(); }),
              QStringLiteral("Gruppierungsliste und zugrundeliegende Datenmenge sind nicht synchron."));
}

} // namespace
