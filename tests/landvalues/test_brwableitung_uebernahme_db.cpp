// The take-over of a derivation group into the list of standard land
// values on a database: the three messages, the copy of the zone's newest
// earlier row, the written definitions and measures of use, a zone
// skipped with overwriting off, a replaced row, a zone without proposal.

#include "core/tdm_datenbanken.h"
#include "landvalues/ableitung/brwableitungsbaum.h"
#include "landvalues/ableitung/brwknotendaten.h"
#include "landvalues/ableitung/tbrwuebernahme.h"
#include "landvalues/ableitung/tdm_bodenrichtwertableitung.h"
#include "tests/support/printers.h"
#include "tests/support/vertragsdatenbank.h"

#include <gtest/gtest.h>

using namespace qz;
using namespace qz::brw;

namespace {

// Lies between the 2010 and 2014 rows of zone A1, so a run has to choose the newest row before
// this date and not simply the newest one.
const QDate kStichtag(2012, 1, 1);

// Plays the take-over from the results of steps 2 and 5 to the rows in N_BODENRICHTWERTE.
// definitionen() and vorschlag() fill the input trees, Uebernimm_Schritte() joins them in baum6,
// Lade_Entwicklungsstufen() fetches the stages, and Datenuebernahme() writes the rows for the
// chosen stage. The tests keep to this order, since the stage is given as an index into the loaded
// list.
class Uebernahme : public test::VertragsDatenbankTest
{
protected:
    Uebernahme()
        : dm(arbeitsplatz())
        , baum2(7)
        , baum5(8)
        , baum6(TBRWUebernahme::kSpalten)
        , uebernahme(baum6, *dm)
    {
        // Both lookup tables are emptied first, so the indexes and keys the tests rely on do not
        // depend on what the base database contains.
        exec(QStringList {
            QStringLiteral("DELETE FROM N_ENTWICKLUNGSSTUFE"),
            QStringLiteral("INSERT INTO N_ENTWICKLUNGSSTUFE (ID, BEZ) VALUES (0, ' ')"),
            QStringLiteral("INSERT INTO N_ENTWICKLUNGSSTUFE (ID, BEZ) VALUES (1, 'baureifes Land')"),
            QStringLiteral("INSERT INTO N_ENTWICKLUNGSSTUFE (ID, BEZ) VALUES (2, 'Rohbauland')"),
            QStringLiteral("DELETE FROM N_ART_BAUL_NUTZ"),
            QStringLiteral("INSERT INTO N_ART_BAUL_NUTZ (ID, BEZ) VALUES (4, 'Wohnbaufläche')"),
            // earlier values of zone A1, one after the key date
            brw(QStringLiteral("A1"), QDate(2008, 1, 1), 80, QStringLiteral("'Alt', NULL")),
            brw(QStringLiteral("A1"), QDate(2010, 1, 1), 100, QStringLiteral("'Neuer', 'Hang'")),
            brw(QStringLiteral("A1"), QDate(2014, 1, 1), 130, QStringLiteral("'Spaeter', NULL")),
        });
        uebernahme.Stichtag = kStichtag;
        uebernahme.Information = [this](const QString &t) { meldungen << t; };
    }

    // gemeindeHang is a piece of SQL and not a plain value: it fills the two columns GEMEINDE and
    // HAENGIGKEIT and must bring both literals with their quotes, as in "'Alt', NULL". The fixed 1
    // and 0.5 give every earlier row a first measure of use that a take-over with own measures has
    // to replace.
    static QString brw(const QString &zone, const QDate &tag, double wert, const QString &gemeindeHang)
    {
        return QStringLiteral("INSERT INTO N_BODENRICHTWERTE (ZONE, STICHTAG, WERT, GEMEINDE, HAENGIGKEIT, "
                              "MASS_TEXT, MASS_FAKT, ENTWICKLUNGSSTUFE) VALUES ('%1', %2, %3, %4, 1, 0.5, 2)")
            .arg(zone)
            .arg(Tageszahl(tag))
            .arg(wert)
            .arg(gemeindeHang);
    }
    // a zone of step 2 with its new definitions
    void definitionen(const QString &zone, const QList<std::pair<TBRWMerkmal, QString>> &werte)
    {
        // The zone becomes a top node and its new definitions become its children, one for each
        // pair in werte.
        auto z = std::make_unique<TBRWNodeData>();
        z->Zone = zone;
        BRWKnoten *k = baum2.Anhaengen(nullptr, std::move(z));
        for (const auto &[m, w] : werte) {
            auto d = std::make_unique<TMittelwertNodeData>();
            d->Merkmal = m;
            d->Setze_BRW_Neu(w);
            baum2.Anhaengen(k, std::move(d));
        }
    }
    void vorschlag(const QString &zone, double wert)
    {
        // Uses a separate tree from definitionen(), so a zone can have definitions without a
        // proposal or the reverse.
        auto z = std::make_unique<TSchritt5NodeData>();
        z->Zone = zone;
        z->Setze_Vorschlag(wert);
        baum5.Anhaengen(nullptr, std::move(z));
    }
    QVariant spalte(const QString &zone, const QDate &tag, const QString &name)
    {
        // STICHTAG is stored as a day number, so the comparison has to go through Tageszahl() just
        // like the insert in brw().
        return scalar(QStringLiteral("SELECT %1 FROM N_BODENRICHTWERTE WHERE ZONE='%2' AND STICHTAG=%3")
                          .arg(name, zone)
                          .arg(Tageszahl(tag)));
    }
    int zeilen(const QString &bedingung)
    {
        return scalar(QStringLiteral("SELECT COUNT(*) FROM N_BODENRICHTWERTE WHERE ") + bedingung).toInt();
    }
    // The icon on a zone's node tells the user whether it was taken over, and it changes with each
    // run.
    int bild(int i) const { return baum6.Oben(i)->Daten()->Bildindex; }

    std::unique_ptr<TDM_Datenbanken> dm;
    BRWAbleitungsbaum baum2;
    BRWAbleitungsbaum baum5;
    // baum6 must be declared before uebernahme, which is built on it.
    BRWAbleitungsbaum baum6;
    TBRWUebernahme uebernahme;
    QStringList meldungen;
};

} // namespace

TEST_F(Uebernahme, ANewRowCopiesTheNewestEarlierValueAndWritesTheDefinitions)
{
    // The mix covers the ways a text can turn out: numbers with and without a decimal comma, a
    // name in other case, a name missing from its table, a word where a number belongs, and plain
    // text.
    definitionen(QStringLiteral("A1"), {{TBRWMerkmal::Flaeche, QStringLiteral("600")},
                                        {TBRWMerkmal::GRZ, QStringLiteral("0,4")},
                                        {TBRWMerkmal::Art_Baul_Nutzung, QStringLiteral("WOHNBAUFLÄCHE")},
                                        {TBRWMerkmal::Bauweise, QStringLiteral("unbekannt")},
                                        {TBRWMerkmal::BMZ, QStringLiteral("3,5")},
                                        {TBRWMerkmal::Tiefe, QStringLiteral("tief")},
                                        {TBRWMerkmal::Gueteklasse, QStringLiteral("II")}});
    vorschlag(QStringLiteral("A1"), 110);
    // N has no earlier row, so there is nothing to copy and its new row is built from the written
    // columns alone.
    definitionen(QStringLiteral("N"), {{TBRWMerkmal::GFZ, QStringLiteral("1,2")}});
    vorschlag(QStringLiteral("N"), 45);
    uebernahme.Uebernimm_Schritte(baum2, baum5);
    ASSERT_EQ(baum6.Anzahl_Oben(), 2);
    // The seven definitions of step 2 hang below the zone, and the proposal of step 5 sits on the
    // zone itself.
    EXPECT_EQ(baum6.Oben(0)->Anzahl_Kinder(), 7);
    EXPECT_EQ(uebernahme.Baum_GetText(*baum6.Oben(0), TBRWUebernahme::SpalteWert), QStringLiteral("110,00"));

    EXPECT_EQ(uebernahme.Lade_Entwicklungsstufen().size(), 3);
    // Overwriting is off, which does not matter here because neither zone has a row for the key
    // date yet.
    const TBRWUebernahme::Ergebnis e = uebernahme.Datenuebernahme(2, false);
    EXPECT_EQ(e.Uebernommen, (QStringList {QStringLiteral("A1"), QStringLiteral("N")}));
    EXPECT_TRUE(meldungen.isEmpty());
    EXPECT_EQ(bild(0), kBildUebernommen);

    // the copy of 2010, not of 2014
    EXPECT_EQ(spalte(QStringLiteral("A1"), kStichtag, QStringLiteral("GEMEINDE")).toString(), QStringLiteral("Neuer"));
    // The copy brings 100 from 2010, and the proposal of 110 replaces it.
    EXPECT_DOUBLE_EQ(spalte(QStringLiteral("A1"), kStichtag, QStringLiteral("WERT")).toDouble(), 110);
    EXPECT_EQ(spalte(QStringLiteral("A1"), kStichtag, QStringLiteral("ENTWICKLUNGSSTUFE")).toInt(), 2);
    EXPECT_DOUBLE_EQ(spalte(QStringLiteral("A1"), kStichtag, QStringLiteral("FLAECHE")).toDouble(), 600);
    // The name is found in N_ART_BAUL_NUTZ without regard to case, the umlaut included, and its
    // key 4 is stored instead of the text.
    EXPECT_EQ(spalte(QStringLiteral("A1"), kStichtag, QStringLiteral("ART")).toInt(), 4);
    // A text that yields no key or number, here "unbekannt" and below "tief", leaves its column
    // NULL; the zone is still taken over and no message appears.
    EXPECT_TRUE(spalte(QStringLiteral("A1"), kStichtag, QStringLiteral("BAUWEISE")).isNull());
    EXPECT_TRUE(spalte(QStringLiteral("A1"), kStichtag, QStringLiteral("TIEFE")).isNull());
    EXPECT_EQ(spalte(QStringLiteral("A1"), kStichtag, QStringLiteral("GUETEKLASSE")).toString(), QStringLiteral("II"));
    // Step 2 has no definition for this column, so the copied value of 2010 stays.
    EXPECT_EQ(spalte(QStringLiteral("A1"), kStichtag, QStringLiteral("HAENGIGKEIT")).toString(),
              QStringLiteral("Hang"));
    // GRZ and BMZ only: GRZ first, BMZ second
    EXPECT_EQ(spalte(QStringLiteral("A1"), kStichtag, QStringLiteral("MASS_TEXT")).toInt(), 2);
    // The copied measure, code 1 with 0.5, is gone. The measures are written anew into two slots,
    // here GRZ as code 2 with 0.4 and BMZ as code 3 with 3.5.
    EXPECT_DOUBLE_EQ(spalte(QStringLiteral("A1"), kStichtag, QStringLiteral("MASS_FAKT")).toDouble(), 0.4);
    EXPECT_EQ(spalte(QStringLiteral("A1"), kStichtag, QStringLiteral("MASS_TEXT_2")).toInt(), 3);
    EXPECT_DOUBLE_EQ(spalte(QStringLiteral("A1"), kStichtag, QStringLiteral("MASS_FAKT_2")).toDouble(), 3.5);
    // Three earlier rows and one new one: the take-over adds to the history and leaves the row of
    // 2014 in place.
    EXPECT_EQ(zeilen(QStringLiteral("ZONE='A1'")), 4);

    // a zone without earlier values: only the written columns
    EXPECT_DOUBLE_EQ(spalte(QStringLiteral("N"), kStichtag, QStringLiteral("WERT")).toDouble(), 45);
    // GFZ has code 1 and, as the sole measure, takes the first slot; the second stays NULL.
    EXPECT_EQ(spalte(QStringLiteral("N"), kStichtag, QStringLiteral("MASS_TEXT")).toInt(), 1);
    EXPECT_DOUBLE_EQ(spalte(QStringLiteral("N"), kStichtag, QStringLiteral("MASS_FAKT")).toDouble(), 1.2);
    EXPECT_TRUE(spalte(QStringLiteral("N"), kStichtag, QStringLiteral("GEMEINDE")).isNull());
    EXPECT_TRUE(spalte(QStringLiteral("N"), kStichtag, QStringLiteral("MASS_TEXT_2")).isNull());
}

TEST_F(Uebernahme, ARowOfTheKeyDateIsSkippedWithoutOverwritingAndReplacedWithIt)
{
    // This row sits exactly on the key date, so it is the one that overwriting decides about, not
    // one to copy from.
    exec(brw(QStringLiteral("A1"), kStichtag, 90, QStringLiteral("'Vorhanden', NULL")));
    // the zone differs only in case: it is that zone
    vorschlag(QStringLiteral("a1"), 110);
    uebernahme.Uebernimm_Schritte(baum2, baum5);
    uebernahme.Lade_Entwicklungsstufen();

    TBRWUebernahme::Ergebnis e = uebernahme.Datenuebernahme(1, false);
    EXPECT_EQ(e.Vorhanden, QStringList {QStringLiteral("a1")});
    EXPECT_TRUE(e.Uebernommen.isEmpty());
    // The skipped zone gets the other icon but keeps its tick, so the second run below picks it up
    // again without any new selection.
    EXPECT_EQ(bild(0), kBildNichtUebernommen);
    EXPECT_EQ(baum6.Oben(0)->Markierung, Qt::Checked);
    EXPECT_DOUBLE_EQ(spalte(QStringLiteral("A1"), kStichtag, QStringLiteral("WERT")).toDouble(), 90);
    // Three rows from the fixture plus the one inserted above; the skipped run wrote nothing.
    EXPECT_EQ(zeilen(QStringLiteral("UPPER(ZONE)='A1'")), 4);

    // The same tree is run again, now with overwriting on; a run does not use up the zones.
    e = uebernahme.Datenuebernahme(1, true);
    EXPECT_EQ(e.Uebernommen, QStringList {QStringLiteral("a1")});
    EXPECT_EQ(bild(0), kBildUebernommen);
    // the old row is gone, the new one copies 2010
    EXPECT_EQ(zeilen(QStringLiteral("UPPER(ZONE)='A1'")), 4);
    // The new row carries the spelling "a1" from the proposal. Since this query respects case, a
    // count of 0 shows that the old row was deleted and not updated.
    EXPECT_EQ(zeilen(QStringLiteral("ZONE='A1' AND STICHTAG=") + QString::number(Tageszahl(kStichtag))), 0);
    EXPECT_DOUBLE_EQ(spalte(QStringLiteral("a1"), kStichtag, QStringLiteral("WERT")).toDouble(), 110);
    // "Neuer" and not "Vorhanden": the source of the copy must be older than the key date, so the
    // replaced row does not pass on its values.
    EXPECT_EQ(spalte(QStringLiteral("a1"), kStichtag, QStringLiteral("GEMEINDE")).toString(), QStringLiteral("Neuer"));
}

TEST_F(Uebernahme, EveryStageOfAListWithoutAnEmptyFirstRowCanBeChosen)
{
    // This list has no blank row, and its keys 1 and 4 leave a gap, so a position in the list
    // cannot be taken for a key in general.
    exec(QStringList {QStringLiteral("DELETE FROM N_ENTWICKLUNGSSTUFE"),
                      QStringLiteral("INSERT INTO N_ENTWICKLUNGSSTUFE (ID, BEZ) VALUES (1, "
                                     "'Flächen der Land- oder Forstwirtschaft')"),
                      QStringLiteral("INSERT INTO N_ENTWICKLUNGSSTUFE (ID, BEZ) VALUES (4, 'baureifes Land')")});
    vorschlag(QStringLiteral("L1"), 3);
    uebernahme.Uebernimm_Schritte(baum2, baum5);
    // An empty entry is put in front of the two stages. Without it the first real stage would sit
    // at index 0, which counts as no choice, and could never be selected.
    EXPECT_EQ(uebernahme.Lade_Entwicklungsstufen(),
              (QStringList {QString(), QStringLiteral("Flächen der Land- oder Forstwirtschaft"),
                            QStringLiteral("baureifes Land")}));
    EXPECT_TRUE(uebernahme.Datenuebernahme(0, true).Abgewiesen);
    EXPECT_EQ(uebernahme.Datenuebernahme(1, true).Uebernommen, QStringList {QStringLiteral("L1")});
    // What gets stored is the ID of the chosen row: index 1 of the extended list is the first real
    // stage with ID 1.
    EXPECT_EQ(spalte(QStringLiteral("L1"), kStichtag, QStringLiteral("ENTWICKLUNGSSTUFE")).toInt(), 1);
}

TEST_F(Uebernahme, TheThreeMessagesAndAZoneWithoutProposal)
{
    // Three zones that differ in what they lack: A1 has definitions but no proposal, the second
    // has a blank name, and B2 has a proposal but no definitions. They stand in the tree in this
    // order, as the indexes used below require.
    definitionen(QStringLiteral("A1"), {{TBRWMerkmal::GFZ, QStringLiteral("0,8")}});
    definitionen(QStringLiteral("  "), {});
    vorschlag(QStringLiteral("B2"), 70);
    uebernahme.Uebernimm_Schritte(baum2, baum5);
    ASSERT_EQ(baum6.Anzahl_Oben(), 3);
    uebernahme.Lade_Entwicklungsstufen();

    // the first stage counts as no choice
    for (int stufe : {0, -1, 7}) {
        meldungen.clear();
        EXPECT_TRUE(uebernahme.Datenuebernahme(stufe, true).Abgewiesen);
        EXPECT_EQ(meldungen, QStringList {QStringLiteral("Für die Übernahme der Bodenrichtwerte ist die Eingabe der "
                                                         "\r\nEntwicklungsstufe zwingend erforderlich.\r\nBitte wählen "
                                                         "Sie eine Entwicklungsstufe aus.")});
    }
    // The refusal comes before any writing, so not one row for the key date exists after three
    // attempts.
    EXPECT_EQ(zeilen(QStringLiteral("STICHTAG=") + QString::number(Tageszahl(kStichtag))), 0);

    meldungen.clear();
    const TBRWUebernahme::Ergebnis e = uebernahme.Datenuebernahme(1, true);
    // One message for the zone without a number and one that names the zones without a proposal.
    ASSERT_EQ(meldungen.size(), 2);
    EXPECT_EQ(meldungen[0],
              QStringLiteral("Es wurde ein Bodenrichtwert ohne BRW-Nr. gefunden. \r\nDiese Angabe ist für "
                             "die BRW-Liste zwingend erforderlich.\r\nDer BRW kann daher nicht "
                             "übernommen werden."));
    // The nameless zone loses its tick, as it cannot be written under any setting.
    EXPECT_EQ(baum6.Oben(1)->Markierung, Qt::Unchecked);
    // the zone without a proposal is named, not written with value 0
    EXPECT_EQ(e.Ohne_Vorschlag, QStringList {QStringLiteral("A1")});
    EXPECT_TRUE(meldungen[1].contains(QStringLiteral("A1")));
    EXPECT_EQ(bild(0), kBildNichtUebernommen);
    EXPECT_EQ(zeilen(QStringLiteral("ZONE='A1' AND STICHTAG=") + QString::number(Tageszahl(kStichtag))), 0);
    // The two unusable zones do not stop the run: B2 comes after them in the tree and is still
    // written.
    EXPECT_EQ(e.Uebernommen, QStringList {QStringLiteral("B2")});
    EXPECT_DOUBLE_EQ(spalte(QStringLiteral("B2"), kStichtag, QStringLiteral("WERT")).toDouble(), 70);
}
