// The selection grid against a fresh main database: the field catalogue and
// its trees, field-selection profiles, the retrieval of the session's
// contracts page by page and in blocks, and the opening of a hit.

#include "core/teingabefeld.h"
#include "core/teingabemaske.h"
#include "core/tnodeobjektart.h"
#include "core/tnodeteilmarkt.h"
#include "core/tobjektarten.h"
#include "search/fields/feldauswahlbaum.h"
#include "search/fields/tselektion_hilfsklasse.h"
#include "search/results/trefferoeffnung.h"
#include "statistics/tstatistikmodulberechnungbaumklasse.h"
#include "statistics/tstatistikmodulberechnungspalten.h"
#include "tests/support/vertragsdatenbank.h"

#include <gtest/gtest.h>

using namespace qz;
using namespace qz::search;

namespace {

// Gives each test a small field catalogue with two profiles. Contracts are left out, so a test
// that needs some calls vertraege() with its own number.
class SelektionDbTest : public test::VertragsDatenbankTest
{
protected:
    void SetUp() override
    {
        // Rows come after the rows they point to: tables and masks, then fields, their kinds,
        // profiles and columns. The tests rely on details here: mask 4 is inactive, mask 2 sorts
        // before mask 1, field 14 has no kinds, profile 1 has two columns, and profile 2 has three
        // and is marked as standard.
        for (const char *sql : {
                 "INSERT INTO N_GUTACHTERAUSSCHUSSKENNUNG (ID, BEZ) VALUES (7, 'Nord')",
                 "INSERT INTO N_FELDAUSWAHL_TABELLEN (ID, ID_N_FELDAUSWAHL_TABELLEN, TABELLE, TABELLE_AS, "
                 "TABLE_PREFIX, JOIN_ANWEISUNG, ORDER_ANWEISUNG, EIGENE_ID, PFLICHTTABELLE, RELATION) VALUES (1, "
                 "NULL, 'VERTRAGSDATEN', 'VERTRAGSDATEN', 'VD_', 'vertragsdaten', 'vertragsdaten.reg_jahr, "
                 "vertragsdaten.reg_nr', 1, 1, 0)",
                 "INSERT INTO N_FELDAUSWAHL_MASKE (ID, BEZEICHNUNG, SORT_ORDER, ID_N_FELDAUSWAHL_MASKE, AKTIV) "
                 "VALUES (1, 'Vertragsdaten', 2, NULL, 1)",
                 "INSERT INTO N_FELDAUSWAHL_MASKE (ID, BEZEICHNUNG, SORT_ORDER, ID_N_FELDAUSWAHL_MASKE, AKTIV) "
                 "VALUES (2, 'Ergebnisübersicht (FLuF)', 1, NULL, 1)",
                 "INSERT INTO N_FELDAUSWAHL_MASKE (ID, BEZEICHNUNG, SORT_ORDER, ID_N_FELDAUSWAHL_MASKE, AKTIV) "
                 "VALUES (3, 'Kaufpreis', 5, 1, 1)",
                 "INSERT INTO N_FELDAUSWAHL_MASKE (ID, BEZEICHNUNG, SORT_ORDER, ID_N_FELDAUSWAHL_MASKE, AKTIV) "
                 "VALUES (4, 'Alt', 0, NULL, 0)",
                 "INSERT INTO N_FELDAUSWAHL_FELD (ID, BEZEICHNUNG, SORT_ORDER, ART, FELDNAME, "
                 "ID_N_FELDAUSWAHL_MASKE, ID_N_FELDAUSWAHL_TABELLEN, MASKE, AKTIV) VALUES (10, 'Kaufpreis', 1, 1, "
                 "'KAUFPREIS', 1, 1, NULL, 1)",
                 "INSERT INTO N_FELDAUSWAHL_FELD (ID, BEZEICHNUNG, SORT_ORDER, ART, FELDNAME, "
                 "ID_N_FELDAUSWAHL_MASKE, ID_N_FELDAUSWAHL_TABELLEN, REF_TABELLE, REF_FELD, REF_ERGEBNIS, AKTIV) "
                 "VALUES (11, 'Gutachterausschusskennung', 2, 5, 'GUTACHTERAUSSCHUSSKENNUNG', 1, 1, "
                 "'N_GUTACHTERAUSSCHUSSKENNUNG', 'ID', 'BEZ', 1)",
                 "INSERT INTO N_FELDAUSWAHL_FELD (ID, BEZEICHNUNG, SORT_ORDER, ART, FELDNAME, "
                 "ID_N_FELDAUSWAHL_MASKE, ID_N_FELDAUSWAHL_TABELLEN, MASKE, AKTIV) VALUES (12, 'Urkunde', 2, 4, "
                 "'URKUNDENNR', 1, 1, NULL, 1)",
                 "INSERT INTO N_FELDAUSWAHL_FELD (ID, BEZEICHNUNG, SORT_ORDER, ART, FELDNAME, "
                 "ID_N_FELDAUSWAHL_MASKE, ID_N_FELDAUSWAHL_TABELLEN, MASKE, AKTIV) VALUES (13, 'Jahr', 3, 0, "
                 "'REG_JAHR', 1, 1, '0000', 1)",
                 "INSERT INTO N_FELDAUSWAHL_FELD (ID, BEZEICHNUNG, SORT_ORDER, ART, FELDNAME, "
                 "ID_N_FELDAUSWAHL_MASKE, ID_N_FELDAUSWAHL_TABELLEN, MASKE, AKTIV) VALUES (14, 'Ohne Arten', 4, 0, "
                 "'REG_NR', 1, 1, NULL, 1)",
                 "INSERT INTO N_FELDAUSWAHL_FELD_ART (ID_N_FELDAUSWAHL_FELD, TEILMARKT, OBJEKTART) VALUES (10, 1, 1)",
                 "INSERT INTO N_FELDAUSWAHL_FELD_ART (ID_N_FELDAUSWAHL_FELD, TEILMARKT, OBJEKTART) VALUES (10, 1, 4)",
                 "INSERT INTO N_FELDAUSWAHL_FELD_ART (ID_N_FELDAUSWAHL_FELD, TEILMARKT, OBJEKTART) VALUES (12, 1, 19)",
                 "INSERT INTO N_FELDAUSWAHL_MASKE_ART (ID_N_FELDAUSWAHL_MASKE, TEILMARKT, OBJEKTART) VALUES (1, 1, 1)",
                 "INSERT INTO N_FELDAUSWAHL_MASKE_ART (ID_N_FELDAUSWAHL_MASKE, TEILMARKT, OBJEKTART) VALUES (1, 1, 4)",
                 "INSERT INTO N_FELDAUSWAHL_MASKE_ART (ID_N_FELDAUSWAHL_MASKE, TEILMARKT, OBJEKTART) VALUES (2, 1, 19)",
                 "INSERT INTO PROFILE (ID, ART, BEZEICHNUNG, QZ_STANDARD) VALUES (1, 4, 'Zwei', 0)",
                 "INSERT INTO PROFILE (ID, ART, BEZEICHNUNG, QZ_STANDARD) VALUES (2, 4, 'Drei', 1)",
                 "INSERT INTO FELDAUSWAHL_SPALTEN (ID, ID_PROFILE, CALCULATED, ID_N_FELDAUSWAHL_FELD, "
                 "SPALTENKUERZEL) VALUES (101, 1, 0, 10, 'KP')",
                 "INSERT INTO FELDAUSWAHL_SPALTEN (ID, ID_PROFILE, CALCULATED, ID_N_FELDAUSWAHL_FELD, "
                 "SPALTENKUERZEL) VALUES (102, 1, 0, 12, 'UR')",
                 "INSERT INTO FELDAUSWAHL_SPALTEN (ID, ID_PROFILE, CALCULATED, ID_N_FELDAUSWAHL_FELD, "
                 "SPALTENKUERZEL) VALUES (103, 2, 0, 10, 'KP')",
                 "INSERT INTO FELDAUSWAHL_SPALTEN (ID, ID_PROFILE, CALCULATED, ID_N_FELDAUSWAHL_FELD, "
                 "SPALTENKUERZEL) VALUES (104, 2, 0, 12, 'UR')",
                 "INSERT INTO FELDAUSWAHL_SPALTEN (ID, ID_PROFILE, CALCULATED, ID_N_FELDAUSWAHL_FELD, "
                 "SPALTENKUERZEL) VALUES (105, 2, 0, 13, 'JA')",
             })
            exec(QString::fromUtf8(sql));
    }

    // n contracts with IDs 1..n, register numbers n..1 of 2020
    void vertraege(int n)
    {
        // Register numbers run against the IDs, so sorting by number can be told from sorting by
        // ID. With n = 250, contract 50 gets number 250 - 50 + 1 = 201, the price 1000.5 * 50 =
        // 50025 and the deed number U50.
        exec(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= %1) DO BEGIN "
                            "INSERT INTO VERTRAGSDATEN (ID, REG_NR_STR, REG_NR, REG_JAHR, GUTACHTERAUSSCHUSSKENNUNG, "
                            "VIEW_TEILMARKT, VIEW_OBJEKTART, KAUFPREIS, URKUNDENNR) VALUES (:I, :I, %1 - :I + 1, "
                            "2020, 7, 1, 1, 1000.5 * :I, 'U' || :I); I = I + 1; END END")
                 .arg(n));
    }

    // The session number separates the hits of the workstations in STATISTIK_TEMP, so it has to be
    // set before data is retrieved.
    std::unique_ptr<TDM_Datenbanken> angemeldet(const QString &name = QStringLiteral("Meier"))
    {
        auto dm = arbeitsplatz(name);
        dm->Session_ID = dm->Get_Session_ID();
        return dm;
    }

    static const QString kSuche;
};

// Matches each contract made by vertraege(), whose lowest price is 1000.5. It yields nothing but
// IDs; the shown columns come from the field selection.
const QString SelektionDbTest::kSuche =
    QStringLiteral("SELECT DISTINCT VERTRAGSDATEN.ID FROM VERTRAGSDATEN WHERE VERTRAGSDATEN.KAUFPREIS > 0");

} // namespace

TEST_F(SelektionDbTest, ThePageOfTheSessionsContractsFillsTheGrid)
{
    vertraege(250);
    auto dm = angemeldet();
    TSelektion_Hilfsklasse s(*dm);
    // Profile 1 brings the columns KP and UR, and field 11 becomes the third. In the model they
    // are the columns 1 to 3.
    s.Feldauswahl_Laden(1, false);
    ASSERT_TRUE(s.Spalte_Hinzufuegen(11));
    s.Setze_Einstellungen({false, true, 100});
    s.Setze_SQL(kSuche);
    // With 100 rows to a page, page 3 starts at 2 * 100 + 1 = 201. Of the 250 contracts 50 are
    // left for it.
    s.Setze_Seite(3);
    s.Daten_Abrufen();
    EXPECT_EQ(s.Letzte_Anweisung().last(), "rows 201 to 300");
    // The hits are first stored under the session, and the query for the grid joins them from
    // there instead of repeating the search.
    EXPECT_TRUE(s.Letzte_Anweisung().contains(
        "  inner join STATISTIK_TEMP on STATISTIK_TEMP.id_vertragsdaten=vertragsdaten.id"));
    TStatistikmodulBerechnungBaumklasse &m = s.Modell();
    ASSERT_EQ(m.rowCount(), 50);
    // With paging on, the page is all there is; scrolling must not pull in the next one.
    EXPECT_FALSE(m.canFetchMore({}));
    // ordered by year and register number: contract 50 holds number 201
    EXPECT_EQ(m.Zeile(0)->VertragsID, 50);
    // The price 50025 of contract 50, formatted with a point for thousands and a comma for
    // decimals.
    EXPECT_EQ(m.data(m.index(0, 1)).toString(), "50.025,00");
    EXPECT_EQ(m.data(m.index(0, 2)).toString(), "U50");
    // The contract stores the key 7. The text comes from the reference table that field 11 names
    // by REF_TABELLE, REF_FELD and REF_ERGEBNIS.
    EXPECT_EQ(m.data(m.index(0, 3)).toString(), "Nord");
    // titled by the field's caption; the column's short name in the tool tip
    EXPECT_EQ(m.headerData(1, Qt::Horizontal).toString(), "Kaufpreis");
    EXPECT_EQ(m.headerData(1, Qt::Horizontal, Qt::ToolTipRole).toString(), "[KP] Kaufpreis");
    // another session sees none of it
    auto andere = angemeldet(QStringLiteral("Schulze"));
    // The second login has a session number of its own, so the rows of the first one do not count
    // for it.
    EXPECT_EQ(
        scalar(QStringLiteral("SELECT COUNT(*) FROM STATISTIK_TEMP WHERE ID_SESSION = %1").arg(andere->Session_ID))
            .toInt(),
        0);
}

TEST_F(SelektionDbTest, WithoutPagingTheGridReadsInBlocksAsItScrolls)
{
    // More contracts than the first block and one further block hold together, so that the sorting
    // below still has rows to read.
    vertraege(1200);
    auto dm = angemeldet();
    TSelektion_Hilfsklasse s(*dm);
    s.Feldauswahl_Laden(1, false);
    s.Setze_SQL(kSuche);
    s.Daten_Abrufen();
    TStatistikmodulBerechnungBaumklasse &m = s.Modell();
    EXPECT_EQ(m.rowCount(), TSelektion_Hilfsklasse::kErsterBlock);
    ASSERT_TRUE(m.canFetchMore({}));
    // A Qt view makes this call when it is scrolled to the end. Each call adds one block, and the
    // first block has a size of its own.
    m.fetchMore({});
    EXPECT_EQ(m.rowCount(), TSelektion_Hilfsklasse::kErsterBlock + TStatistikmodulBerechnungBaumklasse::kBlock);
    // sorting reads the rest; the first data column sorts by register
    // number, ascending the smallest first
    m.sort(1, Qt::AscendingOrder);
    // Sorting only the loaded blocks would give a wrong order as soon as more rows arrive, so the
    // model has to be complete first.
    EXPECT_EQ(m.rowCount(), 1200);
    EXPECT_FALSE(m.canFetchMore({}));
    // Column 1 shows the price but sorts by register number. Contract 1200 has number 1 and comes
    // first, although its price is the highest; sorted by price it would be last.
    EXPECT_EQ(m.Zeile(0)->VertragsID, 1200);
    EXPECT_EQ(m.Zeile(1199)->VertragsID, 1);
    // texts that are no numbers case-insensitively, descending
    m.sort(2, Qt::DescendingOrder);
    // Compared as text and not by value: "U999" is greater than "U1200", because 9 beats 1 at the
    // second character.
    EXPECT_EQ(m.data(m.index(0, 2)).toString(), "U999");
    // The result is the row in the present sort order, here the top one.
    EXPECT_EQ(s.Vertrag_Fokussieren(QStringLiteral("999")), 0);
    EXPECT_EQ(s.Vertrag_Fokussieren(QStringLiteral("")), -1);
}

TEST_F(SelektionDbTest, CommitteeColumnOnlyForProfilesOfThreeOrMore)
{
    auto dm = angemeldet();
    TSelektion_Hilfsklasse s(*dm);
    const struct {
        int profil;
        QStringList kuerzel;
    } faelle[] = {
        {1, {"KP", "UR"}},
        {2, {"KP", "UR", "GAA", "JA"}},
    };
    for (const auto &f : faelle) {
        // The second argument asks for the committee column. Profile 1 with two columns does not
        // get it; in profile 2 it is put before the third column. Loading also replaces the
        // earlier columns, or the second round would still hold those of the first.
        s.Feldauswahl_Laden(f.profil, true);
        QStringList kuerzel;
        for (int i = 0; i < s.Matrix().Spaltenanzahl(); ++i)
            kuerzel << s.Matrix().GetSpalte(i)->Kuerzel();
        EXPECT_EQ(kuerzel, f.kuerzel) << f.profil;
    }
    // a field that is a column already is refused
    EXPECT_FALSE(s.Spalte_Hinzufuegen(10));
    // Key 999 is not in the catalogue, which is refused in the same way as a duplicate.
    EXPECT_FALSE(s.Spalte_Hinzufuegen(999));
    // the user's standard: the profile marked as standard
    TSelektion_Hilfsklasse t(*dm);
    // Finds profile 2 by its QZ_STANDARD mark. Three columns and not four: this way of loading
    // does not add the committee column.
    EXPECT_TRUE(t.Standardprofil_Laden());
    EXPECT_EQ(t.Matrix().Spaltenanzahl(), 3);
}

TEST_F(SelektionDbTest, MoreThan231FieldsAreRefused)
{
    auto dm = angemeldet();
    TSelektion_Hilfsklasse s(*dm);
    // One field more than the 231 allowed. The fields are made by hand and appended to the matrix,
    // since the catalogue has only five and Spalte_Hinzufuegen takes each of them once.
    for (int i = 0; i < 232; ++i) {
        TEingabefeld::Daten d;
        d.id = 1000 + i;
        d.tabellenId = 1;
        d.feldname = QStringLiteral("KAUFPREIS");
        d.tabellenpraefix = QStringLiteral("VD_");
        d.art = 1;
        s.Matrix().Feld_Anhaengen(std::make_unique<TEingabefeld>(d, 18));
    }
    s.Setze_SQL(kSuche);
    s.Daten_Abrufen();
    // Must be an ASSERT, as the next check reads the first message.
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages[0].text, QString::fromUtf8("Ein Abruf der Daten für mehr als 231 Felder ist nicht "
                                                          "möglich!\r\nBitte teilen Sie die Felder auf verschiedene "
                                                          "Profile auf."));
    // No statement was put together, so the limit is checked before the query is built.
    EXPECT_TRUE(s.Letzte_Anweisung().isEmpty());
}

TEST_F(SelektionDbTest, SavedFieldSelectionKeepsItsColumnsAndContracts)
{
    vertraege(30);
    auto dm = angemeldet();
    TSelektion_Hilfsklasse s(*dm);
    // Starts with no columns at all, so the two added next are the whole selection.
    s.Feldauswahl_Laden(-1, false);
    // Field 12 is added before field 10, against the order of their keys, so that the reload below
    // shows whether the order of adding is kept.
    ASSERT_TRUE(s.Spalte_Hinzufuegen(12));
    ASSERT_TRUE(s.Spalte_Hinzufuegen(10));
    s.Setze_SQL(kSuche);
    s.Daten_Abrufen();
    exec(QStringLiteral("INSERT INTO PROFILE (ID, ART, BEZEICHNUNG, QZ_STANDARD) VALUES (9, 4, 'Neu', 0)"));
    s.Feldauswahl_Speichern(9);
    s.Feldauswahl_Speichern(9); // replaces, adds nothing
    // A second save that added instead of replacing would leave 4 columns and 60 contracts here.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM FELDAUSWAHL_SPALTEN WHERE ID_PROFILE = 9")).toInt(), 2);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM STATISTIK_DATEN WHERE ID_PROFILE = 9")).toInt(), 30);
    // Loaded by a fresh object, so what follows comes from the database and not from the memory of
    // the first one.
    TSelektion_Hilfsklasse t(*dm);
    t.Feldauswahl_Laden(9, false);
    ASSERT_EQ(t.Matrix().Spaltenanzahl(), 2);
    EXPECT_EQ(t.Matrix().GetSpalte(0)->Eingabefeld()->ID(), 12);
    // Columns added by hand are given letters in the order of adding, and these are saved with the
    // profile.
    EXPECT_EQ(t.Matrix().GetSpalte(0)->Kuerzel(), "A");
    EXPECT_EQ(t.Matrix().GetSpalte(1)->Kuerzel(), "B");
}

TEST_F(SelektionDbTest, FieldTreeFiltersByObjectTypeAndCaptionsTheResultsOverview)
{
    auto dm = angemeldet();
    Feldauswahlknoten_Liste baum = Feldbaum_Lesen(dm->Dienste().Datenbank, 19);
    // masks in SORT_ORDER (the inactive one left out), sub-masks before fields
    ASSERT_EQ(baum.size(), 2u);
    QString text;
    baum[0]->daten->Get_Bezeichnung(text);
    EXPECT_EQ(text, QString::fromUtf8("Ergebnisübersicht (FLuF)"));
    baum[1]->daten->Get_Bezeichnung(text);
    EXPECT_EQ(text, "Vertragsdaten");
    // The sub-mask Kaufpreis and the fields 10 to 14. The cast below proves that the sub-mask is
    // at the front.
    ASSERT_EQ(baum[1]->kinder.size(), 6u);
    EXPECT_TRUE(dynamic_cast<TEingabemaske *>(baum[1]->kinder[0]->daten.get()));
    const int ergebnis = Ergebnismaske_ID(dm->Dienste().Datenbank);
    EXPECT_EQ(ergebnis, 2);

    // A field is visible if it is entered for each selected kind: field 10 has 1 and 4 and passes
    // {1, 4}, field 12 does not. Field 12 is entered for 19 only and still shows for 4, because a
    // selection carries 19 as 4. The caption follows original alone: the same selection {4} gives
    // SonstF for 19 and FLuF for 4. Nothing shows if no kind is selected.
    const struct {
        QList<int> auswahl;
        int original;
        const char *caption;
        bool kaufpreis, urkunde, ohneArten;
    } faelle[] = {
        {{4}, 19, "Ergebnisübersicht (SonstF)", true, true, false},
        {{4}, 4, "Ergebnisübersicht (FLuF)", true, true, false},
        {{1}, 1, "Ergebnisübersicht (FLuF)", true, false, false},
        {{1, 4}, 1, "Ergebnisübersicht (FLuF)", true, false, false},
        {{}, 0, "Ergebnisübersicht (FLuF)", false, false, false},
    };
    for (const auto &f : faelle) {
        TObjektarten auswahl(19);
        for (int a : f.auswahl)
            auswahl.Hinzufuegen(a);
        // The same tree is filtered in each round, so a call has to undo what the one before it
        // set. The second row checks this by expecting FLuF again after SonstF.
        Feldbaum_Filtern(baum, auswahl, f.original, ergebnis);
        baum[0]->daten->Get_Bezeichnung(text);
        EXPECT_EQ(text, QString::fromUtf8(f.caption)) << f.original;
        // Looks among the direct children of mask 1. The cast passes over the sub-mask, which is
        // no entry field.
        auto sichtbar = [&](int id) {
            for (auto &k : baum[1]->kinder)
                if (auto *e = dynamic_cast<TEingabefeld *>(k->daten.get()); e && e->ID() == id)
                    return k->sichtbar;
            return false;
        };
        EXPECT_EQ(sichtbar(10), f.kaufpreis) << f.original;
        EXPECT_EQ(sichtbar(12), f.urkunde) << f.original;
        EXPECT_EQ(sichtbar(14), f.ohneArten) << f.original;
    }
}

TEST(Objektartenbaum, ChecksFollowTheTreeAndTheLastSubMarketDecidesTheCaption)
{
    Feldauswahlknoten_Liste baum;
    // Sub-market 1 gets the kinds 1 and 3, sub-market 2 the kinds 4 and 19, so baum[1]->kinder[1]
    // below is kind 19.
    for (int tm = 1; tm <= 2; ++tm) {
        auto k = std::make_unique<Feldauswahlknoten>();
        k->daten = std::make_unique<TNodeTeilmarkt>(QStringLiteral("TM"), tm);
        for (int oa : tm == 1 ? QList<int> {1, 3} : QList<int> {4, 19}) {
            auto o = std::make_unique<Feldauswahlknoten>();
            o->daten = std::make_unique<TNodeObjektart>(QStringLiteral("OA"), oa);
            k->kinder.push_back(std::move(o));
        }
        baum.push_back(std::move(k));
    }
    // Clears all checks first; without a checked kind the original kind is 0.
    for (auto &k : baum)
        Objektartenbaum_Haken_Setzen(baum, *k, false);
    EXPECT_EQ(Objektartenbaum_Original_Art(baum), 0);
    // checking a kind checks its sub-market
    Objektartenbaum_Haken_Setzen(baum, *baum[1]->kinder[1], true);
    EXPECT_TRUE(baum[1]->angehakt);
    // The original kind stays 19 while the selection reports 4. Both are needed: the selection
    // filters the fields, the original kind picks the caption.
    EXPECT_EQ(Objektartenbaum_Original_Art(baum), 19);
    TObjektarten auswahl(19);
    Objektartenbaum_Auswahl(baum, auswahl);
    ASSERT_EQ(auswahl.Anzahl(), 1);
    EXPECT_EQ(auswahl.Objektart(0), 4);
    // unchecking every kind of a sub-market leaves the sub-market checked
    Objektartenbaum_Haken_Setzen(baum, *baum[1]->kinder[1], false);
    EXPECT_TRUE(baum[1]->angehakt);
    Objektartenbaum_Haken_Setzen(baum, *baum[0]->kinder[0], true);
    Objektartenbaum_Haken_Setzen(baum, *baum[1]->kinder[0], true);
    // Kind 1 in the first sub-market and kind 4 in the second are checked now, and the later
    // sub-market wins.
    EXPECT_EQ(Objektartenbaum_Original_Art(baum), 4);
}

namespace {

// The entry window as the opening of a hit sees it: what it was told.
struct Ziel : search::Trefferziel {
    bool zeigt = false;
    // One entry for each call of Vertrag_Laden, in the order of its parameters: contract,
    // read-only, status reset.
    QList<std::tuple<int, bool, bool>> geladen;
    bool Zeigt_Vertrag() const override { return zeigt; }
    void Vertrag_Laden(int id, bool nurLesen, bool zurueck) override { geladen.append({id, nurLesen, zurueck}); }
    void Nach_Vorne() override { }
};

} // namespace

TEST_F(SelektionDbTest, EditingNeedsTheRightOfTheSubMarket)
{
    vertraege(1);
    auto dm = angemeldet();
    Ziel ziel;
    // The contract lies in sub-market 1, which needs Recht_Zugang_Unbebaut. Without it there is a
    // message, the result is false and the window is not told to load anything.
    EXPECT_FALSE(Treffer_Bearbeiten(*dm, ziel, 1));
    EXPECT_EQ(dialogs.texts(), QStringList {"Sie haben keine Berechtigung diesen Teilmarkt zu bearbeiten."});
    EXPECT_TRUE(ziel.geladen.isEmpty());
    // The right is looked up at each opening, so granting it takes effect without a new login.
    dm->Recht_Zugang_Unbebaut = true;
    EXPECT_TRUE(Treffer_Bearbeiten(*dm, ziel, 1));
    ASSERT_EQ(ziel.geladen.size(), 1);
    EXPECT_EQ(ziel.geladen[0], std::make_tuple(1, false, false));
}

TEST_F(SelektionDbTest, ContractHeldElsewhereOpensReadOnlyAfterNamingTheUser)
{
    vertraege(2);
    // Two workstations on one database: Schulze's must keep contract 1 open until the end, as
    // closing it would free the contract for Meier.
    auto schulze = angemeldet(QStringLiteral("Schulze"));
    ASSERT_TRUE(schulze->Open_Vertragsdaten(1, false)) << schulze->Fehlerliste.join('\n').toStdString();
    auto meier = angemeldet(QStringLiteral("Meier"));
    meier->Recht_Zugang_Unbebaut = true;
    Ziel ziel;
    // True although editing is not possible: the result says that the contract was opened, and the
    // read-only flag in ziel says how.
    EXPECT_TRUE(Treffer_Bearbeiten(*meier, ziel, 1));
    EXPECT_TRUE(dialogs.texts().contains(
        QString::fromUtf8("Der von Ihnen ausgewählte Vertrag wird zur Zeit vom Nutzer \"Schulze\" bearbeitet. "
                          "Der Vertrag kann nur betrachtet werden.")))
        << dialogs.texts().join('\n').toStdString();
    ASSERT_EQ(ziel.geladen.size(), 1);
    EXPECT_EQ(ziel.geladen[0], std::make_tuple(1, true, false));
    // a contract nobody holds opens for editing
    dialogs.messages.clear();
    EXPECT_TRUE(Treffer_Bearbeiten(*meier, ziel, 2));
    EXPECT_EQ(ziel.geladen.last(), std::make_tuple(2, false, false));
    EXPECT_TRUE(dialogs.messages.isEmpty());
    // Gives the contract free while both workstations still exist.
    schulze->Close_Vertragsdaten();
}

// A closed contract that another workstation holds: the clerk learns who
// holds it and gets it for reading, without being asked first whether its
// status is to be reset (which could not be done anyway).
TEST_F(SelektionDbTest, ClosedContractHeldElsewhereIsNotAskedAbout)
{
    vertraege(1);
    exec(QStringLiteral("UPDATE VERTRAGSDATEN SET VERTRAGABGESCHLOSSEN=1 WHERE ID=1"));
    auto schulze = angemeldet(QStringLiteral("Schulze"));
    // Both users have both rights, so a question that does not come cannot be put down to a
    // missing right.
    schulze->Recht_Zugang_Unbebaut = schulze->Recht_Vertrag_Sperren = true;
    ASSERT_TRUE(schulze->Open_Vertragsdaten(1, false)) << schulze->Fehlerliste.join('\n').toStdString();
    auto meier = angemeldet(QStringLiteral("Meier"));
    meier->Recht_Zugang_Unbebaut = meier->Recht_Vertrag_Sperren = true;
    Ziel ziel;
    // No question is expected here. The Yes is ready so that one asked by mistake would be
    // answered, and the exact comparison of the texts below would then show it.
    dialogs.answers = {ModalResult::Yes};
    EXPECT_TRUE(Treffer_Bearbeiten(*meier, ziel, 1));
    EXPECT_EQ(dialogs.texts(),
              QStringList {QStringLiteral("Der von Ihnen ausgewählte Vertrag wird zur Zeit vom Nutzer \"Schulze\" "
                                          "bearbeitet. Der Vertrag kann nur betrachtet werden.")});
    ASSERT_EQ(ziel.geladen.size(), 1);
    EXPECT_EQ(ziel.geladen[0], std::make_tuple(1, true, false));
    schulze->Close_Vertragsdaten();
    // free again, the question comes and a yes resets the status
    dialogs.messages.clear();
    // Assigned and not appended, so the unused Yes from above does not stay in the queue beside
    // this one.
    dialogs.answers = {ModalResult::Yes};
    EXPECT_TRUE(Treffer_Bearbeiten(*meier, ziel, 1));
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages[0].text.endsWith(QStringLiteral("Wollen Sie den Status zurücksetzen und den Vertrag "
                                                                 "öffnen?")));
    // Opened for editing, with the third value telling the window that the status is to be reset.
    EXPECT_EQ(ziel.geladen.last(), std::make_tuple(1, false, true));
}
