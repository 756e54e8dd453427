// The search engine on the central data module: the kinds without dialog
// open their result, a kind whose dialog is not installed says so, the
// registered dialog runners are called with the kind, and the per-criterion
// counts come from the database.

#include "core/qzexception.h"
#include "core/tdm_datenbanken.h"
#include "lookup/tdmdbxnachschlagerweiterbareauswahlfelder.h"
#include "platform/data/clientdataset.h"
#include "platform/data/query.h"
#include "platform/firebird/database.h"
#include "platform/firebird/statement.h"
#include "platform/firebird/transaction.h"
#include "search/engine/trefferliste.h"
#include "search/engine/tsucheauswertung.h"
#include "search/engine/tsuchehilfslisten.h"
#include "tests/search/suchmodul.h"
#include "tests/support/printers.h"
#include "tests/support/programmfenster.h"
#include "tests/support/recordingdialogs.h"
#include "tests/support/testdatabase.h"

#include <gtest/gtest.h>

#include <QFile>

#include <utility>

using namespace qz;
using qz::search::Suchformular;

namespace {

// Runs searches through the engine against a small test database and checks which contracts come
// back, in which order, and what the engine reports. A test first connects the central data
// module, then creates an engine and starts a search by kind, mode and optionally a prepared
// request. The engine hands back the request that ran, with its statement and hit list, and the
// tests compare this with the engine's own state and with the recorded messages. Dialog runners
// and the profile reader are registered statically on the engine class, so a test that sets one
// also takes it away again.
class Suchauswertung : public test::Suchmodul
{
protected:
    Suchauswertung()
    {
        // The rows are chosen so that order and joins show in the result. Contract 1 has register
        // number 3 and contract 2 has number 1, so sorting by register number gives 2, 1 and
        // sorting by ID gives 1, 2. Only contract 3 has a land register entry and a parcel, so a
        // search through those tables can find nothing else.
        for (const char *sql : {
                 "INSERT INTO N_GUTACHTERAUSSCHUSSKENNUNG (ID, BEZ) VALUES (7, 'GAA Nord')",
                 "INSERT INTO VERTRAGSDATEN (ID, REG_NR_STR, REG_NR, REG_JAHR, GUTACHTERAUSSCHUSSKENNUNG) "
                 "VALUES (1, '3', 3, 2023, 7)",
                 "INSERT INTO VERTRAGSDATEN (ID, REG_NR_STR, REG_NR, REG_JAHR, GUTACHTERAUSSCHUSSKENNUNG) "
                 "VALUES (2, '1', 1, 2023, 7)",
                 "INSERT INTO VERTRAGSDATEN (ID, REG_NR_STR, REG_NR, REG_JAHR, GUTACHTERAUSSCHUSSKENNUNG) "
                 "VALUES (3, '9', 9, 2022, 7)",
                 "INSERT INTO GRUNDBUCH (ID, ID_VERTRAGSDATEN) VALUES (1, 3)",
                 "INSERT INTO FLURSTUECKE (ID, ID_GRUNDBUCH, GEMARKUNG, FLUR, FLURSTUCK_1, GIS_INFOTEXT) "
                 "VALUES (1, 1, 'Nordfeld', '2', '17', 'NF-2-17')",
             })
            admin.executeImmediate(QString::fromUtf8(sql));
    }
};

// The central data module keeps no search statement and no hit list: the
// statement and the list travel in the request the engine hands back.
template <class D>
constexpr bool Haelt_Suchergebnis = requires(D &d)
{
    // Each member has its own requires block, joined by "or", because a single block would be true
    // only if all four expressions compiled together. This way one of them alone is enough to make
    // the constant true.
    d.Suche_SQL;
}
|| requires(D &d)
{
    d.Get_Suche_SQL();
}
|| requires(D &d)
{
    d.IBQuery_Suche_Vertragsdaten;
}
|| requires(D &d)
{
    d.Open_Suche_Vertragsdaten(QStringList());
};
// Turns the rule into a compile error: the test does not build once the data module offers one of
// these members again.
static_assert(!Haelt_Suchergebnis<TDM_Datenbanken>);

TEST_F(Suchauswertung, ArtenOhneDialogOeffnenIhrErgebnis)
{
    verbinden();
    TSucheAuswertung e;
    EXPECT_EQ(e.Anfrage().Treffer, nullptr); // before the first search
    int angezeigt = 0;
    QStringList gezeigt; // the statement each result was handed
    // The callback copies the statement at the moment of display, so the loop can compare it with
    // the one in the returned request.
    e.Ergebnis_Anzeigen = [&](const search::Suchanfrage &a) {
        ++angezeigt;
        gezeigt = a.Anweisung;
    };
    EXPECT_EQ(e.GAA_Kennung, -1);
    EXPECT_FALSE(e.GAA_Kennung_Fest);
    EXPECT_EQ(e.Stichtag, QDate::currentDate());

    struct Fall {
        int art;
        QStringList zeilen;
        QList<int> erwartet;
    };
    const Fall faelle[] = {
        {222, {QStringLiteral("3"), QString(), QStringLiteral("1")}, {3, 1}},
        {223, {QStringLiteral("12023")}, {2}},
        {221, {QStringLiteral("NF-2-17")}, {3}},
        {220, {QStringLiteral("Nordfeld"), QStringLiteral("2"), QStringLiteral("17"), QString()}, {3}},
        {221, {}, {}},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.art);
        const search::Suchanfrage a =
            e.Suchformular_Erzeugen(false, search::Suchanfrage::Mit_IDListe(f.art, f.zeilen), 0);
        EXPECT_EQ(e.Ergebnis, 1);
        EXPECT_EQ(treffer(e), f.erwartet);
        EXPECT_EQ(a.Suchart(), f.art);
        EXPECT_EQ(a.ID_Liste, f.zeilen);
        EXPECT_TRUE(a.Hat_Anweisung());
        EXPECT_EQ(gezeigt, a.Anweisung);
        // the request carries the engine's one list, opened with its statement
        ASSERT_NE(a.Treffer, nullptr);
        // Compares the pointers, not the contents: request and engine must share the same list
        // object.
        EXPECT_EQ(a.Treffer, e.Anfrage().Treffer);
        EXPECT_EQ(a.Treffer->Anweisung(), a.Anweisung);
    }
    // One display for each of the five cases, including the last one, whose empty ID list gives an
    // empty result without a message.
    EXPECT_EQ(angezeigt, 5);
    EXPECT_TRUE(dialogs.messages.isEmpty());

    // no key at all: the statement runs, finds nothing, and the engine says
    // so once the list shows the empty result
    qsizetype meldungenBeimZeigen = -1;
    // The original callback is kept because the wrapper below still calls it and it is put back
    // after the search. The start value -1 tells a callback that never ran from one that ran with
    // 0 messages.
    const auto zeigen = e.Ergebnis_Anzeigen;
    e.Ergebnis_Anzeigen = [&](const search::Suchanfrage &a) {
        meldungenBeimZeigen = dialogs.messages.size();
        zeigen(a);
    };
    e.Suchformular_Erzeugen(false, search::Suchanfrage::Mit_IDListe(222, {QStringLiteral(" ")}), 0);
    e.Ergebnis_Anzeigen = zeigen;
    EXPECT_EQ(meldungenBeimZeigen, 0);
    EXPECT_EQ(treffer(e), QList<int> {});
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages[0].text,
              QStringLiteral("Es konnten keine passenden Verträge in Quendra gefunden werden."));

    // another mode only closes the previous result
    e.Suchformular_Erzeugen(false, search::Suchanfrage::Mit_IDListe(222, {QStringLiteral("1")}), 0);
    EXPECT_EQ(treffer(e), QList<int> {1});
    // The search before it left contract 1 in the list, so the empty result here shows that mode 1
    // closed it.
    e.Suchformular_Erzeugen(false, 222, 1);
    EXPECT_EQ(treffer(e), QList<int> {});
    // while a derivation window only wants the statement, the list stays closed
    dm->Suchliste_Oeffnen_Erlaubt = false;
    const search::Suchanfrage vorbereitet =
        e.Suchformular_Erzeugen(false, search::Suchanfrage::Mit_IDListe(222, {QStringLiteral("1")}), 0);
    EXPECT_TRUE(vorbereitet.Hat_Anweisung());
    EXPECT_EQ(treffer(vorbereitet), QList<int> {});
    // The flag lives on the data module, not on the engine, so it must be set back or the searches
    // below would find their lists closed.
    dm->Suchliste_Oeffnen_Erlaubt = true;

    // a handed-over line that is no key is refused before anything runs
    EXPECT_THROW(e.Suchformular_Erzeugen(false, search::Suchanfrage::Mit_IDListe(222, {QStringLiteral("1 OR 1=1")}), 0),
                 qz::Exception);

    // kind 128 runs in any mode; kind 230 needs a profile that exists
    const QStringList rest {qz::search::Trefferliste::Suche_Tabellen(), QStringLiteral("VERTRAGSDATEN"),
                            qz::search::Trefferliste::Suche_Where(), QStringLiteral("AND VERTRAGSDATEN.REG_JAHR=2023"),
                            QStringLiteral("ORDER BY VERTRAGSDATEN.ID")};
    e.Suchformular_Erzeugen(false, search::Suchanfrage::Mit_SQL(128, rest), 3);
    // Contracts 1 and 2 are the ones from 2023, and the handed-over ORDER BY sorts them by ID.
    // Mode 3 does not keep this kind from running, unlike mode 1 with kind 222 above.
    EXPECT_EQ(treffer(e), (QList<int> {1, 2}));
    // No profile number has been set yet. The exception is caught by hand so that its text can be
    // checked, and ADD_FAILURE reports the case where nothing is thrown.
    try {
        e.Suchformular_Erzeugen(false, 230, 0);
        ADD_FAILURE();
    } catch (const qz::Exception &x) {
        EXPECT_EQ(x.message(), QStringLiteral("Es wurde kein zu öffnendes Suchprofil eingetragen."));
    }
    e.SQLProfil_Setzen(5);
    TSucheAuswertung::SQL_Profil_Leser_Setzen([](int id) -> std::optional<std::pair<QStringList, QStringList>> {
        if (id != 5)
            return std::nullopt;
        // The first list extends the tables and therefore starts with a comma, the second extends
        // the conditions and starts with AND. The join leaves only contracts with a land register
        // entry, which is contract 3.
        return std::pair {QStringList {QStringLiteral(" ,GRUNDBUCH")},
                          QStringList {QStringLiteral("AND GRUNDBUCH.ID_VERTRAGSDATEN=VERTRAGSDATEN.ID")}};
    });
    e.Suchformular_Erzeugen(false, 230, 0);
    EXPECT_EQ(treffer(e), QList<int> {3});
    // The reader returns no value for 6, so a number that is set but has no stored profile ends in
    // an exception too.
    e.SQLProfil_Setzen(6);
    EXPECT_THROW(e.Suchformular_Erzeugen(false, 230, 0), qz::Exception);
    TSucheAuswertung::SQL_Profil_Leser_Setzen({});
}

// The engine searches on the data module its link routine registered, also
// while another module (made later, never connected) exists.
TEST_F(Suchauswertung, SuchtAufDerRegistriertenZentrale)
{
    verbinden();
    TSucheAuswertung e;
    // Constructed after the connection is made, so an engine that simply took the newest module
    // would search on an unconnected one.
    TDM_Datenbanken spaeter;
    e.Suchformular_Erzeugen(false, search::Suchanfrage::Mit_IDListe(222, {QStringLiteral("3"), QStringLiteral("1")}),
                            0);
    EXPECT_EQ(e.Ergebnis, 1);
    EXPECT_EQ(treffer(e), (QList<int> {3, 1}));
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(Suchauswertung, DialogartenLaufenUeberIhrenRegistriertenLauf)
{
    verbinden();
    TSucheAuswertung e;
    // No runner is registered for this kind: the engine leaves the result at 0 and shows one
    // message instead of throwing.
    e.Suchformular_Erzeugen(false, 2, 0);
    EXPECT_EQ(e.Ergebnis, 0);
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages[0].text, TSucheAuswertung::Meldung_Nicht_Verfuegbar());

    QList<QList<int>> aufrufe;
    TSucheAuswertung::Dialog_Registrieren(Suchformular::FlLandForst, [&](TSucheAuswertung &engine, bool direkt, int art,
                                                                         int modus) {
        aufrufe << QList<int> {direkt ? 1 : 0, art, modus};
        // The lists are emptied first so that the statement and the counts rest on this run's
        // criteria alone. Table and criterion must be in place before Suche_Oeffnen, which
        // searches with them.
        engine.Hilfslisten->Listen_Leeren();
        engine.Hilfslisten->Tabellen << QStringLiteral("VERTRAGSDATEN");
        engine.Hilfslisten->Kriterium_Hinzufuegen_Integer(QStringLiteral("VERTRAGSDATEN"), QStringLiteral("REG_JAHR"),
                                                          QStringLiteral("Registerjahr"), QStringLiteral("2023"));
        engine.Suche_Oeffnen();
        // The runner's return value becomes the engine's Ergebnis, checked below.
        return 1;
    });
    const search::Suchanfrage gelaufen = e.Suchformular_Erzeugen(true, search::Suchanfrage::Mit_IDListe(19, {}), 0);
    // The runner holds a reference to the local aufrufe, so it has to be removed before the test
    // ends.
    TSucheAuswertung::Dialog_Entfernen(Suchformular::FlLandForst);
    EXPECT_EQ(aufrufe, QList<QList<int>> {(QList<int> {1, 19, 0})});
    EXPECT_EQ(e.Ergebnis, 1);
    // the collected criteria travel with the request that ran
    EXPECT_EQ(gelaufen.Kriterien.Kriterium_Beschriftungen, QStringList {QStringLiteral("Registerjahr")});
    EXPECT_EQ(gelaufen.Kriterien.Kriterium_Texte, QStringList {QStringLiteral("2023")});
    EXPECT_EQ(gelaufen.Kriterien.Tabellen, QStringList {QStringLiteral("VERTRAGSDATEN")});
    // Both 2023 contracts match, sorted by register number: contract 2 with number 1 comes before
    // contract 1 with number 3.
    EXPECT_EQ(treffer(e), (QList<int> {2, 1}));
    // The first row is the heading, then follows one row per criterion with its own number of
    // hits, here 2 for the year 2023.
    EXPECT_EQ(e.Einzeltreffer_Ermitteln(),
              (QList<QStringList> {{QStringLiteral("Suchfeld"), QStringLiteral("Wert"), QStringLiteral("# Treffer")},
                                   {QStringLiteral("Registerjahr"), QStringLiteral("2023"), QStringLiteral("2")}}));
}

TEST_F(Suchauswertung, StoredSqlProfileRunsReadOnly)
{
    // a fragment that would write through a selectable procedure
    admin.executeImmediate(QStringLiteral("CREATE PROCEDURE P_SCHREIBT RETURNS (X INTEGER) AS BEGIN "
                                          "INSERT INTO MEMOFELDER (ID) VALUES (4711); X = 1; SUSPEND; END"));
    // The procedure gets the insert right itself and callers only need EXECUTE, so the write is
    // not stopped by a missing privilege and the read-only transaction has to refuse it.
    admin.executeImmediate(QStringLiteral("GRANT INSERT ON MEMOFELDER TO PROCEDURE P_SCHREIBT"));
    admin.executeImmediate(QStringLiteral("GRANT EXECUTE ON PROCEDURE P_SCHREIBT TO PUBLIC"));
    verbinden();
    TSucheAuswertung e;
    e.SQLProfil_Setzen(5);
    TSucheAuswertung::SQL_Profil_Leser_Setzen([](int) -> std::optional<std::pair<QStringList, QStringList>> {
        // The procedure sits in a subquery of the condition, so evaluating the condition would run
        // its INSERT.
        return std::pair {QStringList {}, QStringList {QStringLiteral("AND 1 = (SELECT X FROM P_SCHREIBT)")}};
    });
    try {
        e.Suchformular_Erzeugen(false, 230, 0);
        ADD_FAILURE() << "the write went through";
    } catch (const std::exception &x) {
        EXPECT_TRUE(QString::fromUtf8(x.what()).contains(QStringLiteral("read-only"))) << x.what();
    }
    TSucheAuswertung::SQL_Profil_Leser_Setzen({});
    // The module is dropped before counting, and the count runs on the admin connection in its own
    // transaction. The connection is made anew further down.
    dm.reset();
    fb::Transaction t(&admin);
    t.start();
    fb::Statement s(&admin, &t);
    s.setSql(QStringLiteral("SELECT COUNT(*) FROM MEMOFELDER"));
    s.execute();
    EXPECT_EQ(s.asInteger(0), 0);
    s.close();
    t.rollback();

    // the other kinds still read as before
    verbinden();
    // The engine created before the module was replaced is used again and must find contract 1
    // through the new one.
    e.Suchformular_Erzeugen(false, search::Suchanfrage::Mit_IDListe(222, {QStringLiteral("1")}), 0);
    EXPECT_EQ(treffer(e), QList<int> {1});
}

} // namespace
