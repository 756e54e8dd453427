// The search kinds (their dialogs and captions) and the statements of the
// kinds without dialog: layout, refusal of unfit handed-over lines, empty
// lists, and the contracts each statement finds on Firebird.

#include "core/qzexception.h"
#include "core/tdm_datenbanken.h"
#include "search/engine/einzeltreffer.h"
#include "search/engine/suchanweisungen.h"
#include "search/engine/trefferliste.h"
#include "search/engine/tsuchehilfslisten.h"
#include "tests/search/suchdatenbank.h"
#include "tests/support/printers.h"

#include <gtest/gtest.h>

using namespace qz::search;

namespace {

// Checks how a search kind's number leads to its dialog and caption, how a search request carries
// its lines, and how the kinds without dialog turn those lines into a statement. The first half
// compares the statement lines as text and expects an exception for lines that do not fit. The
// second half runs the same builders on a small Firebird database, filled by the Gis fixture, and
// compares the contracts found. The constants at the top form the common frame of the expected
// statements: columns, committee tables, WHERE and sort.
const QString kSelect =
    QStringLiteral("SELECT DISTINCT ") + qz::search::Trefferliste::Suche_Felder() + QStringLiteral(" FROM");
// Taken from Trefferliste rather than typed out, so the tests fix the layout around these parts
// and not their wording. In the expected statements kWhere already opens the condition, which is
// why the lines after it start with AND.
const QString kAusschuss = qz::search::Trefferliste::Suche_Tabellen();
const QString kWhere = qz::search::Trefferliste::Suche_Where();
// Year before number; the lists of contract IDs expected from the database further down depend on
// this order.
const QString kOrder = QStringLiteral("ORDER BY VERTRAGSDATEN.REG_JAHR,VERTRAGSDATEN.REG_NR");

struct Artfall {
    int art;
    Suchformular formular;
    // The answer of Suchformular_Ermitteln. In the table below it differs from formular for kind
    // 101 alone, where it is Keins.
    Suchformular ermittelt;
    const char *beschriftung;
};

TEST(Sucharten, DialogUndBeschriftung)
{
    // Several kinds share a dialog and are told apart by caption, for example 5 and 6, or 4 and
    // 19. An empty caption does not mean that there is no dialog: 224 has one, while 15, 128 and
    // 230 have neither.
    const Artfall faelle[] = {
        {1, Suchformular::Unbebaut, Suchformular::Unbebaut, "Kaufpreisauskunft: unbebautes baureifes Land"},
        {2, Suchformular::BebGrdst, Suchformular::BebGrdst, "Kaufpreisauskunft: bebaute Grundstücke"},
        {3, Suchformular::Werd_Baul, Suchformular::Werd_Baul, "Kaufpreisauskunft: werdendes Bauland"},
        {4, Suchformular::FlLandForst, Suchformular::FlLandForst,
         "Kaufpreisauskunft: Objektart: land- und forstw. Flächen"},
        {19, Suchformular::FlLandForst, Suchformular::FlLandForst, "Kaufpreisauskunft: Objektart: Sonstige Flächen"},
        {5, Suchformular::WTE, Suchformular::WTE, "Kaufpreisauskunft: Wohnungseigentum"},
        {6, Suchformular::WTE, Suchformular::WTE, "Kaufpreisauskunft: Teileigentum"},
        {8, Suchformular::Erbbau, Suchformular::Erbbau, "Kaufpreisauskunft: Erbbaurecht"},
        {9, Suchformular::Erbbau, Suchformular::Erbbau, "Kaufpreisauskunft: Erbbaugrundstück"},
        {13, Suchformular::WTE_EBR, Suchformular::WTE_EBR, "Kaufpreisauskunft: Wohnungserbbaurecht"},
        {14, Suchformular::WTE_EBR, Suchformular::WTE_EBR, "Kaufpreisauskunft: Teileigentumserbbaurecht"},
        {101, Suchformular::Geschaeftsbuch, Suchformular::Keins, "Statistiken: Geschäftsbuch : Kaufpreiserfassung"},
        {124, Suchformular::LZ_Auswahl, Suchformular::LZ_Auswahl, "gezielte Datenauswahl (Liegenschaftszinssatz)"},
        {126, Suchformular::BRW_Ableitung, Suchformular::BRW_Ableitung, "gezielte Datenauswahl (Bodenrichtwerte)"},
        {208, Suchformular::FreieSelektion, Suchformular::FreieSelektion, "freie Selektion"},
        {224, Suchformular::FreieSelektion, Suchformular::FreieSelektion, ""},
        {15, Suchformular::Keins, Suchformular::Keins, ""},
        {128, Suchformular::Keins, Suchformular::Keins, ""},
        {230, Suchformular::Keins, Suchformular::Keins, ""},
    };
    for (const Artfall &f : faelle) {
        SCOPED_TRACE(f.art);
        EXPECT_EQ(Suchformular_der_Suchart(f.art), f.formular);
        EXPECT_EQ(Suchformular_Ermitteln(f.art), f.ermittelt);
        EXPECT_EQ(Suchart_Beschriftung(f.art), QString::fromUtf8(f.beschriftung));
    }
    // The numbers 220 to 223 run without a dialog, but 224 next to them does not belong to the
    // group.
    for (int art : {128, 220, 221, 222, 223, 230})
        EXPECT_TRUE(Suchart_Ohne_Dialog(art)) << art;
    // Kind 101 counts as having a dialog here, in line with Suchformular_der_Suchart and not with
    // Suchformular_Ermitteln.
    for (int art : {1, 19, 101, 201, 224, 0})
        EXPECT_FALSE(Suchart_Ohne_Dialog(art)) << art;
}

// The kinds keep the numbers that profiles and outside programs store.
TEST(Sucharten, GespeicherteNummern)
{
    // Checked while compiling, so a renumbered kind stops the build before stored numbers can be
    // read as another kind.
    static_assert(Nummer(Sucharten::Sonstige_Flaechen) == 19 && Nummer(Sucharten::Geschaeftsbuch) == 101
                  && Nummer(Sucharten::LZ_Mittel) == 124 && Nummer(Sucharten::GMB_Anweisung) == 128
                  && Nummer(Sucharten::FS_GMB) == 209 && Nummer(Sucharten::Vertrags_IDs_Eingrenzen) == 224
                  && Nummer(Sucharten::SQL_Profil) == 230);
    // The group has a gap: 14 and 19 belong to it, 15 does not, so a plain range check up to 19
    // would be wrong.
    static_assert(Ist_Kaufpreisauskunft(14) && Ist_Kaufpreisauskunft(19) && !Ist_Kaufpreisauskunft(15));
    // These pairs fix the upper ends of the groups. Kind 208 is outside Ist_Freie_Selektion even
    // though its caption is "freie Selektion".
    static_assert(Ist_Freie_Selektion(207) && !Ist_Freie_Selektion(208) && Ist_Gezielte_Auswahl(125)
                  && !Ist_Gezielte_Auswahl(126) && Ist_Uebergabe(224) && !Ist_Uebergabe(230));
    // Kinds and plain numbers can be compared with either one on the left.
    EXPECT_TRUE(222 == Sucharten::Vertrags_IDs);
    EXPECT_TRUE(Sucharten::Vertrags_IDs != 223);
}

// What a criteria window's caption adds to the caption of its kind.
TEST(Suchanfrage, BeschriftungZusatz)
{
    struct Fall {
        Sucharten art;
        const char *beschriftung;
        const char *zusatz;
    };
    // The addition is what follows the kind's own caption, including the two leading blanks. If
    // the text does not start with that caption, or the kind has none, the result is empty.
    const Fall faelle[] = {
        {Sucharten::Freie_Selektion, "freie Selektion  Teilmarkt: bebaute Grundstücke",
         "  Teilmarkt: bebaute Grundstücke"},
        {Sucharten::FS_LZ_Auswahl, "freie Selektion  Objektart: Wohnungseigentum", "  Objektart: Wohnungseigentum"},
        {Sucharten::Freie_Selektion, "freie Selektion", ""},
        {Sucharten::Freie_Selektion, "", ""},
        {Sucharten::Freie_Selektion, "Suche", ""}, // not the kind's caption: nothing added
        {Sucharten::Vertrags_IDs_Eingrenzen, "freie Selektion  Objektart: Teileigentum", ""}, // no caption of its own
        {Sucharten::Unbebautes_Bauland, "Kaufpreisauskunft: unbebautes baureifes Land", ""},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.beschriftung);
        Suchanfrage a;
        a.Art = f.art;
        a.Beschriftung = QString::fromUtf8(f.beschriftung);
        EXPECT_EQ(a.Beschriftung_Zusatz(), QString::fromUtf8(f.zusatz));
    }
    // The plain number 222 becomes the matching kind. The lines are stored, but no statement is
    // built yet, so Hat_Anweisung is false.
    const Suchanfrage ids = Suchanfrage::Mit_IDListe(222, {QStringLiteral("1")});
    EXPECT_EQ(ids.Art, Sucharten::Vertrags_IDs);
    EXPECT_EQ(ids.ID_Liste, QStringList {QStringLiteral("1")});
    EXPECT_FALSE(ids.Hat_Anweisung());
    // a kind run again keeps the lines handed over, not what ran
    Suchanfrage gelaufen = ids;
    // Fills in what a finished run would leave behind, so that the repetition has something to
    // drop.
    gelaufen.Anweisung = {QStringLiteral("SELECT 1 FROM RDB$DATABASE")};
    gelaufen.Beschriftung = QStringLiteral("freie Selektion");
    // The repeated request takes the new kind and the old ID list; statement and caption start
    // empty, as those of the earlier run would not fit kind 224.
    const Suchanfrage wieder = gelaufen.Wiederholung(224);
    EXPECT_EQ(wieder.Art, Sucharten::Vertrags_IDs_Eingrenzen);
    EXPECT_EQ(wieder.ID_Liste, ids.ID_Liste);
    EXPECT_FALSE(wieder.Hat_Anweisung());
    EXPECT_TRUE(wieder.Beschriftung.isEmpty());
    // The blank line is kept as handed over. It is refused later, when Anweisung_SQL_Uebernehmen
    // builds the statement.
    const Suchanfrage sql = Suchanfrage::Mit_SQL(128, {QStringLiteral(" ")});
    EXPECT_EQ(sql.Suchart(), 128);
    EXPECT_EQ(sql.SQL_Liste, QStringList {QStringLiteral(" ")});
}

// The first eight lines of a search by parcel, so the conditions start at index 8. The path runs
// from contract to GRUNDBUCH to FLURSTUECKE; a contract with several matching parcels still
// appears once because of DISTINCT. The list is returned by value, so callers can append to it.
QStringList Flurstueckskopf()
{
    return {kSelect,
            kAusschuss,
            QStringLiteral("VERTRAGSDATEN,"),
            QStringLiteral("GRUNDBUCH,"),
            QStringLiteral("FLURSTUECKE"),
            kWhere,
            QStringLiteral("AND VERTRAGSDATEN.ID=GRUNDBUCH.ID_VERTRAGSDATEN"),
            QStringLiteral("AND GRUNDBUCH.ID=FLURSTUECKE.ID_GRUNDBUCH")};
}

TEST(Anweisungen, Flurstueck)
{
    // The four entries are district, Flur, numerator and denominator, in that order, with outer
    // blanks removed. The values stand in double quotes, which Firebird reads as text only in SQL
    // dialect 1. An empty denominator becomes a condition of its own and is not left out: it finds
    // parcels without one.
    EXPECT_EQ(
        Anweisung_Flurstueck({QStringLiteral(" Nordfeld "), QStringLiteral("3"), QStringLiteral(" 12"), QString()}),
        Flurstueckskopf() << QStringLiteral("AND FLURSTUECKE.GEMARKUNG=\"Nordfeld\"")
                          << QStringLiteral("AND FLURSTUECKE.FLUR=\"3\"")
                          << QStringLiteral("AND FLURSTUECKE.FLURSTUCK_1=\"12\"")
                          << QStringLiteral("AND ((FLURSTUECKE.FLURSTUCK_2=\"\") OR (FLURSTUECKE.FLURSTUCK_2 IS NULL))")
                          << kOrder);
    // Empty entries search for empty columns. The text column GEMARKUNG may be empty or NULL,
    // whereas FLUR is tested for NULL alone; an entry of blanks counts as empty.
    const QStringList leer = Anweisung_Flurstueck({QString(), QStringLiteral(" "), QString(), QString()});
    EXPECT_EQ(leer[8], QStringLiteral("AND ((FLURSTUECKE.GEMARKUNG=\"\") OR (FLURSTUECKE.GEMARKUNG IS NULL))"));
    EXPECT_EQ(leer[9], QStringLiteral("AND (FLURSTUECKE.FLUR IS NULL)"));
}

TEST(Anweisungen, IDsMitLeerenZeilenUndOhne)
{
    // Starts as true so that the check for false below proves that the call wrote to it.
    bool ohne = true;
    // The empty line leaves no gap and no stray OR. The IDs stand in the statement without quotes,
    // which is why they may contain nothing but digits.
    EXPECT_EQ(Anweisung_Vertrags_IDs({QStringLiteral(" 4"), QString(), QStringLiteral("17 ")}, &ohne),
              (QStringList {kSelect, kAusschuss, QStringLiteral("VERTRAGSDATEN"), kWhere, QStringLiteral("AND ("),
                            QStringLiteral("  (VERTRAGSDATEN.ID=4)"), QStringLiteral("OR "),
                            QStringLiteral("  (VERTRAGSDATEN.ID=17)"), QStringLiteral(")"), kOrder}));
    EXPECT_FALSE(ohne);
    // Without a usable line the condition asks for ID 0, which matches none of the contracts here.
    // Leaving the condition out would select all of them.
    const QStringList keine {kSelect,
                             kAusschuss,
                             QStringLiteral("VERTRAGSDATEN"),
                             kWhere,
                             QStringLiteral("AND ("),
                             QStringLiteral("  VERTRAGSDATEN.ID=0)"),
                             kOrder};
    // An empty list and a list of blank lines must give the same statement and both set the flag.
    for (const QStringList &zeilen : {QStringList {}, QStringList {QString(), QStringLiteral("  ")}}) {
        EXPECT_EQ(Anweisung_Vertrags_IDs(zeilen, &ohne), keine);
        EXPECT_TRUE(ohne);
    }
}

TEST(Anweisungen, InfotexteUndRegisternummern)
{
    // The first bracket opens without OR, the following ones with it; the skipped empty line in
    // between must not disturb that.
    EXPECT_EQ(Anweisung_GIS_Infotexte({QStringLiteral("0512-003"), QString(), QStringLiteral("A 7")}),
              Flurstueckskopf() << QStringLiteral("AND (") << QStringLiteral("(")
                                << QStringLiteral("  (FLURSTUECKE.GIS_INFOTEXT=\"0512-003\")") << QStringLiteral(")")
                                << QStringLiteral("OR (") << QStringLiteral("  (FLURSTUECKE.GIS_INFOTEXT=\"A 7\")")
                                << QStringLiteral(")") << QStringLiteral(")") << kOrder);
    // A register number is handed over as number and year without a separator: "12" and 2020 make
    // "122020". The statement joins the two columns in the same way before comparing.
    EXPECT_EQ(Anweisung_Registernummern({QStringLiteral("122020")}),
              (QStringList {kSelect, kAusschuss, QStringLiteral("VERTRAGSDATEN"), kWhere, QStringLiteral("AND ("),
                            QStringLiteral("("),
                            QStringLiteral("  ((VERTRAGSDATEN.REG_NR_STR || VERTRAGSDATEN.REG_JAHR)=\"122020\")"),
                            QStringLiteral(")"), QStringLiteral(")"), kOrder}));
    // no line: nothing is selected instead of every contract
    EXPECT_EQ(Anweisung_GIS_Infotexte({}), Flurstueckskopf() << QStringLiteral("AND (VERTRAGSDATEN.ID=0)") << kOrder);
    // A list holding one empty line is treated like an empty list.
    EXPECT_EQ(Anweisung_Registernummern({QString()}),
              (QStringList {kSelect, kAusschuss, QStringLiteral("VERTRAGSDATEN"), kWhere,
                            QStringLiteral("AND (VERTRAGSDATEN.ID=0)"), kOrder}));
}

TEST(Anweisungen, UnpassendeZeilenWerdenAbgelehnt)
{
    // Placed unquoted into the ID condition, this text would give (VERTRAGSDATEN.ID=1) OR (1=1)
    // and so select all contracts.
    const QString boese = QStringLiteral("1) OR (1=1");
    // The quote after x would end the quoted value early and turn the rest into part of the
    // condition.
    const QString zitat = QStringLiteral("x\" OR \"\"=\"");
    // The calls cover a sign, an ID of eleven digits, an info text of 22 characters, a register
    // number of two, a Flur that is not a number, and three parcel entries where four are needed.
    const std::function<void()> faelle[] = {
        [&] {
            // The valid 5 in front does not help: one unfit line refuses the whole list.
            Anweisung_Vertrags_IDs({QStringLiteral("5"), boese});
        },
        [&] { Anweisung_Vertrags_IDs({QStringLiteral("-3")}); },
        [&] { Anweisung_Vertrags_IDs({QStringLiteral("12345678901")}); },
        [&] { Anweisung_GIS_Infotexte({zitat}); },
        [&] { Anweisung_GIS_Infotexte({QStringLiteral("1234567890123456789012")}); },
        [&] { Anweisung_Registernummern({zitat + QStringLiteral("2020")}); },
        [&] { Anweisung_Registernummern({QStringLiteral("12")}); },
        [&] {
            Anweisung_Flurstueck({zitat, QStringLiteral("1"), QStringLiteral("2"), QString()});
        },
        [&] {
            Anweisung_Flurstueck({QString(), QStringLiteral("1a"), QString(), QString()});
        },
        [&] {
            Anweisung_Flurstueck({QString(), QString(), boese, QString()});
        },
        [&] {
            Anweisung_Flurstueck({QString(), QString(), QString()});
        },
    };
    // The index goes into the trace because the lambdas have no name to show when one fails.
    for (std::size_t i = 0; i < std::size(faelle); ++i) {
        SCOPED_TRACE(i);
        EXPECT_THROW(faelle[i](), qz::Exception);
    }
    // That the exception comes is settled by the loop above; this block looks at the message,
    // which has to quote the refused line so that the user can find it.
    try {
        Anweisung_Vertrags_IDs({boese});
    } catch (const qz::Exception &e) {
        EXPECT_TRUE(e.message().contains(boese)) << e.message().toStdString();
    }
}

TEST(Anweisungen, UebernommenesSqlUndProfil)
{
    EXPECT_THROW(Anweisung_SQL_Uebernehmen({}), qz::Exception);
    const QStringList leer {QStringLiteral("  ")};
    try {
        Anweisung_SQL_Uebernehmen(leer);
        // Without this line the test would pass if the call returned normally.
        ADD_FAILURE();
    } catch (const qz::Exception &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Es wurde keine SQL-Anweisung an das Modul übertragen."));
    }
    const QStringList rest {kAusschuss, QStringLiteral("VERTRAGSDATEN"), kWhere, kOrder};
    // The lines handed over begin after FROM. The builder puts the common column list in front and
    // joins the rest into a single entry with CR LF, so the result has two entries.
    EXPECT_EQ(Anweisung_SQL_Uebernehmen(rest), (QStringList {kSelect, rest.join(QStringLiteral("\r\n"))}));
    // The first list adds tables, each line bringing its own leading comma; the second adds
    // conditions that bring their own AND. Both are trimmed, and blank lines are dropped.
    EXPECT_EQ(Anweisung_SQL_Profil({QStringLiteral(" ,UNBEBAURLAND "), QStringLiteral("  ")},
                                   {QString(), QStringLiteral(" AND UNBEBAURLAND.ID_VERTRAGSDATEN=VERTRAGSDATEN.ID")}),
              (QStringList {kSelect, kAusschuss, QStringLiteral("VERTRAGSDATEN"), QStringLiteral(",UNBEBAURLAND"),
                            kWhere, QStringLiteral("AND UNBEBAURLAND.ID_VERTRAGSDATEN=VERTRAGSDATEN.ID"), kOrder}));
}

// --- the statements run on Firebird ---------------------------------------------------------

class Gis : public ::testing::Test
{
protected:
    // The framework creates the fixture anew for each test, so changes such as the deletion of the
    // committees further down do not reach other tests.
    Gis()
    {
        // The length of this name, four letters, is used again below.
        db.ausfuehren(QStringLiteral("INSERT INTO N_GUTACHTERAUSSCHUSSKENNUNG (ID, BEZ) VALUES (1, 'Nord')"));
        // contract, register number text, year; its parcel: Gemarkung, Flur,
        // numerator, denominator, info text
        const QVariantList zeilen[] = {
            {1, QStringLiteral("12"), 2020, QStringLiteral("Nordfeld"), QStringLiteral("3"), QStringLiteral("12"),
             QVariant(), QStringLiteral("0512-003")},
            {2, QStringLiteral("3"), 2021, QStringLiteral("Nordfeld"), QStringLiteral("3"), QStringLiteral("12"),
             QStringLiteral("1"), QStringLiteral("A 7")},
            {3, QStringLiteral("5"), 2019, QStringLiteral("Südheim"), QStringLiteral("x1"), QStringLiteral("12"),
             QStringLiteral(""), QStringLiteral("B")},
            {4, QStringLiteral("120"), 20, QVariant(), QVariant(), QStringLiteral("9"), QVariant(), QVariant()},
        };
        // Contract, GRUNDBUCH row and parcel share one ID, so each of these contracts has exactly
        // one parcel. The denominators cover the three cases NULL, empty and filled.
        for (const QVariantList &z : zeilen) {
            // The number is stored twice, as an integer for sorting and as text for the search by
            // register number.
            db.ausfuehren(QStringLiteral("INSERT INTO VERTRAGSDATEN (ID, REG_NR, REG_NR_STR, REG_JAHR, "
                                         "GUTACHTERAUSSCHUSSKENNUNG) VALUES (?, ?, ?, ?, 1)"),
                          {z[0], z[1].toInt(), z[1], z[2]});
            db.ausfuehren(QStringLiteral("INSERT INTO GRUNDBUCH (ID, ID_VERTRAGSDATEN) VALUES (?, ?)"), {z[0], z[0]});
            db.ausfuehren(QStringLiteral("INSERT INTO FLURSTUECKE (ID, ID_GRUNDBUCH, GEMARKUNG, FLUR, FLURSTUCK_1, "
                                         "FLURSTUCK_2, GIS_INFOTEXT) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                          {z[0], z[0], z[3], z[4], z[5], z[6], z[7]});
        }
    }

    // The contracts the statement finds, in its order (the contract's ID is
    // the second column).
    QList<int> treffer(const QStringList &sql) { return db.ids(sql.join(QLatin1Char('\n')), 1); }

    // As a member it is constructed before the constructor's body runs, so the inserts there
    // already find an open database.
    qz::test::Suchdatenbank db;
};

TEST_F(Gis, JedeArtFindetIhreVertraege)
{
    struct Fall {
        QStringList sql;
        QList<int> erwartet;
    };
    // Keeps the years after 2019, which leaves contracts 1 and 2.
    const QStringList nachFrom {kAusschuss, QStringLiteral("VERTRAGSDATEN"), kWhere,
                                QStringLiteral("AND VERTRAGSDATEN.REG_JAHR>2019"), kOrder};
    // Contract 2 shares district, Flur and numerator with contract 1 but has a denominator, so an
    // empty one finds 1 alone. Südheim with an empty Flur finds nothing because its Flur is
    // filled. The IDs 3, 4 and 99 give 4 before 3, since the year 20 sorts before 2019, and 99 is
    // simply not found. "12020" finds contract 4, made of "120" and 20, while "52020" misses
    // contract 3, which is from 2019.
    const Fall faelle[] = {
        {Anweisung_Flurstueck({QStringLiteral("Nordfeld"), QStringLiteral("3"), QStringLiteral("12"), QString()}), {1}},
        {Anweisung_Flurstueck({QStringLiteral("Südheim"), QString(), QStringLiteral("12"), QString()}), {}},
        {Anweisung_Flurstueck({QString(), QString(), QStringLiteral("9"), QString()}), {4}},
        {Anweisung_GIS_Infotexte({QStringLiteral("A 7"), QString(), QStringLiteral("0512-003")}), {1, 2}},
        {Anweisung_GIS_Infotexte({}), {}},
        {Anweisung_Vertrags_IDs({QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("99")}), {4, 3}},
        {Anweisung_Vertrags_IDs({QString()}), {}},
        {Anweisung_Registernummern({QStringLiteral("122020"), QStringLiteral("32021"), QStringLiteral("52020")}),
         {1, 2}},
        {Anweisung_Registernummern({QStringLiteral("12020")}), {4}},
        {Anweisung_SQL_Uebernehmen(nachFrom), {1, 2}},
        {Anweisung_SQL_Profil(
             {QStringLiteral(",GRUNDBUCH")},
             {QStringLiteral("AND GRUNDBUCH.ID_VERTRAGSDATEN=VERTRAGSDATEN.ID"), QStringLiteral("AND GRUNDBUCH.ID<3")}),
         {1, 2}},
    };
    for (std::size_t i = 0; i < std::size(faelle); ++i) {
        SCOPED_TRACE(i);
        // The comparison includes the order of the contracts, not just which ones are found.
        EXPECT_EQ(treffer(faelle[i].sql), faelle[i].erwartet);
    }
}

// Contracts whose committee key names no committee (none, 0, an unknown
// one) are found with an empty committee name, whether the committee list
// holds rows or not.
TEST_F(Gis, VertraegeOhneBekannteKennungWerdenGefunden)
{
    // NULL, 0 and 99 match no committee row. A plain inner join on the key would lose these three
    // contracts.
    const QVariant schluessel[] = {QVariant(), 0, 99};
    for (int i = 0; i < 3; ++i)
        db.ausfuehren(QStringLiteral("INSERT INTO VERTRAGSDATEN (ID, REG_NR, REG_NR_STR, REG_JAHR, "
                                     "GUTACHTERAUSSCHUSSKENNUNG) VALUES (?, ?, '1', 2000, ?)"),
                      {10 + i, 10 + i, schluessel[i]});
    const QStringList ids {QStringLiteral("1"), QStringLiteral("10"), QStringLiteral("11"), QStringLiteral("12")};
    const QString sql = Anweisung_Vertrags_IDs(ids).join(QLatin1Char('\n'));
    // Cuts off the sort and uses the statement as an inner query, so that the committee name can
    // be reached by its alias. The helper returns integers, so the name is turned into its length,
    // with NULL counted as 0.
    const QString mitName = QStringLiteral("SELECT ID, CHAR_LENGTH(COALESCE(LU_GUTACHTERAUSSCHUSSKENNUNG, '')) FROM (")
                            + sql.left(sql.indexOf(QStringLiteral("ORDER BY"))) + QStringLiteral(") ORDER BY ID");
    EXPECT_EQ(db.ids(mitName), (QList<int> {1, 10, 11, 12}));
    // Four is the length of "Nord" for contract 1; the three others have no name.
    EXPECT_EQ(db.ids(mitName, 1), (QList<int> {4, 0, 0, 0}));
    // Contract 1 loses its key before the committees are deleted, so that now no contract refers
    // to a committee and the list is empty as well.
    db.ausfuehren(QStringLiteral("UPDATE VERTRAGSDATEN SET GUTACHTERAUSSCHUSSKENNUNG=0 WHERE ID=1"));
    db.ausfuehren(QStringLiteral("DELETE FROM N_GUTACHTERAUSSCHUSSKENNUNG"));
    // The new contracts are from 2000 and sort by number before contract 1 from 2020.
    EXPECT_EQ(treffer(Anweisung_Vertrags_IDs(ids)), (QList<int> {10, 11, 12, 1}));
}

TEST_F(Gis, EinzeltrefferJeKriterium)
{
    TSucheHilfslisten l;
    // Without criteria the result is empty, without even the heading row, and the counter must not
    // be called.
    EXPECT_TRUE(qz::search::Einzeltreffer_Zeilen(l, [](const QString &, const QString &, const QString &) {
                    ADD_FAILURE() << "ohne Kriterium wird nichts gezählt";
                    return 0;
                }).isEmpty());
    l.Kriterium_Hinzufuegen_String(QStringLiteral("FLURSTUECKE"), QStringLiteral("GEMARKUNG"),
                                   QStringLiteral("Gemarkung"), QStringLiteral("Nordfeld"));
    l.Kriterium_Hinzufuegen_Integer(QStringLiteral("VERTRAGSDATEN"), QStringLiteral("REG_JAHR"), QStringLiteral("Jahr"),
                                    QStringLiteral(">=2020"), QStringLiteral("V"));
    // The extra condition uses the alias F, so the table name given to the counter has to define
    // that alias.
    l.Kriterium_Hinzufuegen_String_Zusatz(QStringLiteral("FLURSTUECKE"), QStringLiteral("FLURSTUCK_1"),
                                          QStringLiteral("F.FLUR=\"3\""), QStringLiteral("F"), QStringLiteral("Zähler"),
                                          QStringLiteral("12"));
    int zwischendurch = 0;
    // Runs one count per call from table, condition and optional extra condition. An empty extra
    // must not leave a dangling AND.
    const auto zaehler = [this](const QString &t, const QString &b, const QString &z) {
        return db
            .ids(QStringLiteral("SELECT COUNT(*) FROM ") + t + QStringLiteral(" WHERE ") + b
                 + (z.isEmpty() ? QString() : QStringLiteral(" AND ") + z))
            .value(0);
    };
    // the aliases are the count tables: they name a table that exists
    l.Kriterium_Tabellen[1] = QStringLiteral("VERTRAGSDATEN V");
    // Entry 0 keeps the plain table name, as the criterion for the district was added without an
    // alias.
    l.Kriterium_Tabellen[2] = QStringLiteral("FLURSTUECKE F");
    // Each criterion is counted on its own, not combined with the others. Two parcels lie in
    // Nordfeld and two contracts are from 2020 or later. Three parcels have the numerator 12, but
    // the extra condition on Flur 3 drops the one with "x1", which leaves 2.
    EXPECT_EQ(qz::search::Einzeltreffer_Zeilen(l, zaehler, [&] { ++zwischendurch; }),
              (QList<QStringList> {{QStringLiteral("Suchfeld"), QStringLiteral("Wert"), QStringLiteral("# Treffer")},
                                   {QStringLiteral("Gemarkung"), QStringLiteral("Nordfeld"), QStringLiteral("2")},
                                   {QStringLiteral("Jahr"), QStringLiteral(">=2020"), QStringLiteral("2")},
                                   {QStringLiteral("Zähler"), QStringLiteral("12"), QStringLiteral("2")}}));
    // The last callback runs once for each of the three criteria and not for the heading row.
    EXPECT_EQ(zwischendurch, 3);
}

} // namespace
