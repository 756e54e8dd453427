/*
 * Checks the two trees behind the field selection on catalogue rows the tests insert or on the
 * delivered lists. The object type tree is built first, because its highest object type is the
 * upper limit handed to the field tree. Its ticks are passed on as a TObjektarten through
 * OnObjektartenGeaendert, and the field tree then hides the masks and fields that match none of
 * them. This call comes with a delay, so the tests run the event loop before they look. The rights
 * variant also loads, saves and copies the rows of a user in BENUTZERRECHTE; the IRW variant
 * selects fields and treats object type 19 and the kinds of field differently.
 */
#include "dbwart/feldauswahlhilfsklassen.h"
#include "dbwart/irw_feldauswahlbaumklasse.h"
#include "dbwart/tfeldauswahlbaumklasse.h"
#include "dbwart/tknotenbaum.h"
#include "dbwart/tobjektartenbaumklasse.h"
#include "platform/firebird/database.h"
#include "platform/firebird/statement.h"
#include "platform/firebird/transaction.h"
#include "schema/startlisten.h"
#include "tests/support/testdatabase.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>

using namespace qz;
using namespace qz::dbwart;
using namespace qz::dbwart::FeldauswahlHilfsklassen;
using namespace qz::dbwart::FeldauswahlBaumklasse;

namespace {

// A catalogue of two masks (one a child) with fields of kind 6, the land's
// place name (33) and a field of another kind, on the starter object types.
struct Katalog {
    Katalog()
    {
        // The numbers are chosen to separate the cases. Object type 19 is the highest and becomes
        // the limit. Field 901 belongs to type 2 and field 33 to type 4, so a filter on one hides
        // the other. User 501 has a right to field 7777, which is not in the catalogue, and user
        // 502 has one row with STATUS 1 and one with 0.
        const char *const sql[] = {
            "INSERT INTO N_VERTRAG_TEILMARKT (ID, BEZ) VALUES (0, '')",
            "INSERT INTO N_VERTRAG_TEILMARKT (ID, BEZ) VALUES (1, 'unbebaut')",
            "INSERT INTO N_VERTRAG_TEILMARKT (ID, BEZ) VALUES (2, 'bebaut')",
            "INSERT INTO N_VERTRAG_OBJEKTART (ID, BEZ, ID_N_VERTRAG_TEILMARKT) VALUES (1, '', 1)",
            "INSERT INTO N_VERTRAG_OBJEKTART (ID, BEZ, ID_N_VERTRAG_TEILMARKT) VALUES (2, 'Bauland', 1)",
            "INSERT INTO N_VERTRAG_OBJEKTART (ID, BEZ, ID_N_VERTRAG_TEILMARKT) VALUES (4, 'Land- und Forst', 1)",
            "INSERT INTO N_VERTRAG_OBJEKTART (ID, BEZ, ID_N_VERTRAG_TEILMARKT) VALUES (19, 'Sonstige Flächen', 1)",
            "INSERT INTO N_VERTRAG_OBJEKTART (ID, BEZ, ID_N_VERTRAG_TEILMARKT) VALUES (6, 'bebaut', 2)",
            "INSERT INTO N_FELDAUSWAHL_MASKE (ID, BEZEICHNUNG, SORT_ORDER, DBWART) VALUES (1, 'Boden', 1, 1)",
            "INSERT INTO N_FELDAUSWAHL_MASKE (ID, BEZEICHNUNG, SORT_ORDER, ID_N_FELDAUSWAHL_MASKE, DBWART) "
            "VALUES (2, 'Lage', 1, 1, 1)",
            "INSERT INTO N_FELDAUSWAHL_MASKE (ID, BEZEICHNUNG, SORT_ORDER, DBWART) VALUES (3, 'Verborgen', 2, 0)",
            "INSERT INTO N_FELDAUSWAHL_MASKE_ART (ID_N_FELDAUSWAHL_MASKE, OBJEKTART) VALUES (1, 2)",
            "INSERT INTO N_FELDAUSWAHL_MASKE_ART (ID_N_FELDAUSWAHL_MASKE, OBJEKTART) VALUES (1, 4)",
            "INSERT INTO N_FELDAUSWAHL_MASKE_ART (ID_N_FELDAUSWAHL_MASKE, OBJEKTART) VALUES (2, 4)",
            "INSERT INTO N_FELDAUSWAHL_FELD (ID, BEZEICHNUNG, SORT_ORDER, ART, ID_N_FELDAUSWAHL_MASKE, DBWART) "
            "VALUES (901, 'Nutzung', 1, 6, 1, 1)",
            "INSERT INTO N_FELDAUSWAHL_FELD (ID, BEZEICHNUNG, SORT_ORDER, ART, ID_N_FELDAUSWAHL_MASKE, DBWART) "
            "VALUES (33, 'Ort', 2, 1, 2, 1)",
            "INSERT INTO N_FELDAUSWAHL_FELD (ID, BEZEICHNUNG, SORT_ORDER, ART, ID_N_FELDAUSWAHL_MASKE, DBWART) "
            "VALUES (902, 'Zahl', 3, 2, 1, 1)",
            "INSERT INTO N_FELDAUSWAHL_FELD_ART (ID_N_FELDAUSWAHL_FELD, OBJEKTART) VALUES (901, 2)",
            "INSERT INTO N_FELDAUSWAHL_FELD_ART (ID_N_FELDAUSWAHL_FELD, OBJEKTART) VALUES (33, 4)",
            "INSERT INTO BENUTZERVERWALTUNG (ID, NAME) VALUES (501, 'A')",
            "INSERT INTO BENUTZERVERWALTUNG (ID, NAME) VALUES (502, 'B')",
            "INSERT INTO BENUTZERRECHTE (ID_BENUTZERVERWALTUNG, ID_N_FELDAUSWAHL_FELD, STATUS) VALUES (501, 7777, 1)",
            "INSERT INTO BENUTZERRECHTE (ID_BENUTZERVERWALTUNG, ID_N_FELDAUSWAHL_FELD, STATUS) VALUES (502, 33, 1)",
            "INSERT INTO BENUTZERRECHTE (ID_BENUTZERVERWALTUNG, ID_N_FELDAUSWAHL_FELD, STATUS) VALUES (502, 901, 0)",
        };
        // The texts are converted as UTF-8 because of the umlaut in "Sonstige Flächen", which a
        // test below compares.
        for (const char *s : sql)
            test::TestDatabase::execute(testDb.path(), QString::fromUtf8(s));
        db = testDb.attach();
        // The trees and rechte() share this one transaction, so rechte() sees what was saved
        // through it whether or not it has been committed.
        tr = std::make_unique<fb::Transaction>(db.get());
    }
    // "field/STATUS" of the user's rows, by field.
    QStringList rechte(int benutzer)
    {
        fb::Statement s(db.get(), tr.get());
        s.setSql(QStringLiteral("SELECT ID_N_FELDAUSWAHL_FELD, STATUS FROM BENUTZERRECHTE "
                                "WHERE ID_BENUTZERVERWALTUNG = :B ORDER BY 1"));
        s.param(QStringLiteral("B")).setValue(benutzer);
        QStringList out;
        // Fetches row by row after execute(); a user without rows gives an empty list.
        for (s.execute(); !s.eof(); s.next())
            out << s.asString(0) + QLatin1Char('/') + s.asString(1);
        return out;
    }
    // Declared in the order of dependence: the transaction uses the connection and the connection
    // the database file, and they are destroyed the other way round.
    test::TestDatabase testDb;
    std::unique_ptr<fb::Database> db;
    std::unique_ptr<fb::Transaction> tr;
};

// Searches the whole tree, hidden nodes included, and returns null if the field is not in it. The
// result points into the tree and is valid until the tree is built anew.
TKnotenbaum::Knoten *feld(TKnotenbaum &baum, int id)
{
    TKnotenbaum::Knoten *t = nullptr;
    baum.Alle([&](TKnotenbaum::Knoten &k) {
        // The cast is null for masks, so a mask that happens to carry the same number is not taken
        // for the field.
        if (auto *f = dynamic_cast<FeldauswahlHilfsklassen::TEingabefeld *>(k.daten.get()); f && f->ID() == id)
            t = &k;
    });
    return t;
}

// Waits with the event loop running. A plain sleep would not do, because the delayed filter is
// started by an event that has to be delivered meanwhile.
void warte(int ms)
{
    QElapsedTimer uhr;
    uhr.start();
    while (uhr.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

} // namespace

TEST(DBWartFeldauswahl, ObjektartenSortiertUndBegrenzt)
{
    TObjektarten a(19);
    // Inserted as 7, 2, 19, 2 and kept as 2, 2, 7, 19: sorted on insertion, with the duplicate
    // counted.
    for (int n : {7, 2, 19, 2})
        a.Hinzufuegen(n);
    EXPECT_EQ(a.Anzahl(), 4);
    EXPECT_EQ(a.Objektart(0), 2);
    EXPECT_EQ(a.Objektart(3), 19);
    EXPECT_EQ(a.Index_von(2), 1); // the last equal entry
    // An object type that is not in the list gives -1 and no exception, unlike adding one above
    // the limit.
    EXPECT_EQ(a.Index_von(5), -1);
    try {
        // The limit given to the constructor is itself allowed, as the 19 above shows; 20 is the
        // first number refused.
        a.Hinzufuegen(20);
        FAIL();
    } catch (const std::exception &e) {
        EXPECT_STREQ(e.what(), "20 ist keine gültige Objektart.");
    }
    // Object type 19 is turned into 4 in this variant, so its node filters the fields of 4; other
    // types, here 2, keep their number.
    EXPECT_EQ(TNodeObjektart(QStringLiteral("Sonstige"), 19).Objektart(), 4);
    EXPECT_EQ(TNodeObjektart(QStringLiteral("Land"), 2).Objektart(), 2);
    // A caption of 300 characters is cut to 255 without an error.
    EXPECT_EQ(TEingabemaske(QString(300, QLatin1Char('x')), 1, 19).Bezeichnung().size(), 255);
    Feldzeile z;
    z.art = 7;
    // Kind 7 has no node type in the rights variant and gives -1, while kind 6 gives 7. The IRW
    // class in the last test answers kind 7 with 8.
    EXPECT_EQ(FeldauswahlHilfsklassen::TEingabefeld(z, 19).Get_Knotentyp(), -1);
    z.art = 6;
    EXPECT_EQ(FeldauswahlHilfsklassen::TEingabefeld(z, 19).Get_Knotentyp(), 7);
}

// Follows one session of user 502: build both trees, load his rights, filter by object type, save,
// and take over the rights of user 501. Each stage relies on the state left by the one before.
TEST(DBWartFeldauswahl, BaeumeFilternUndRechteSpeichern)
{
    Katalog k;
    TKnotenbaum teilmaerkte, felder;
    TObjektartenBaumklasse tm(teilmaerkte, *k.db, *k.tr);
    tm.Baum_Aufbauen();
    EXPECT_EQ(tm.Hoechste_Objektart(), 19);
    // Three sub-markets are in the table; number 0, which has neither a name nor object types,
    // does not appear as a root.
    ASSERT_EQ(teilmaerkte.Wurzeln().size(), 2u);
    EXPECT_EQ(teilmaerkte.Wurzeln()[0]->kinder.size(), 3u); // the empty caption is left out
    EXPECT_EQ(teilmaerkte.Wurzeln()[0]->haken, Qt::Checked);

    // Needs the highest object type of the finished first tree, so tm.Baum_Aufbauen() must have
    // run before.
    TFeldauswahlBaumklasse fa(felder, *k.db, *k.tr, 502, tm.Hoechste_Objektart());
    int filterungen = 0;
    // Connected after the first tree is built, so the counter records what the ticks below cause.
    // The lambda ties the trees together; neither class knows the other.
    tm.OnObjektartenGeaendert = [&](const TObjektarten &auswahl) {
        ++filterungen;
        fa.Objektarten_Filtern(auswahl);
    };
    fa.Baum_Aufbauen_Rechte();
    ASSERT_EQ(felder.Wurzeln().size(), 1u); // the mask without DBWART is left out
    // The reference is used until the end of the test, which works because the field tree is
    // filtered and ticked but not built again.
    TKnotenbaum::Knoten &boden = *felder.Wurzeln()[0];
    ASSERT_EQ(boden.kinder.size(), 2u); // the child mask first, then field 901; kind 2 is left out
    EXPECT_EQ(felder.data(felder.Index_Von(boden.kinder[0].get()), Qt::DisplayRole).toString(), QStringLiteral("Lage"));
    ASSERT_TRUE(feld(felder, 33));
    EXPECT_FALSE(feld(felder, 902));
    // The numbers are added to the displayed text of fields; the mask checked next keeps its plain
    // caption.
    fa.Setze_IDs_Anzeigen(true);
    EXPECT_EQ(felder.data(felder.Index_Von(feld(felder, 901)), Qt::DisplayRole).toString(),
              QStringLiteral("Nutzung (901)"));
    EXPECT_EQ(felder.data(felder.Index_Von(&boden), Qt::DisplayRole).toString(), QStringLiteral("Boden"));

    fa.Rechte_Laden();
    EXPECT_EQ(feld(felder, 33)->haken, Qt::Checked);
    EXPECT_EQ(feld(felder, 901)->haken, Qt::Unchecked); // STATUS 0

    // only "Sonstige Flächen" (19, filtering as 4): the mask and field of 4 stay
    tm.Alle_Abwaehlen();
    TKnotenbaum::Knoten &sonstige = *teilmaerkte.Wurzeln()[0]->kinder[2];
    ASSERT_EQ(Bezeichnung(*sonstige.daten), QStringLiteral("Sonstige Flächen"));
    for (int i = 0; i < 5; ++i) // five changes within a second filter once
        emit teilmaerkte.HakenGeklickt(&sonstige, i % 2 == 0);
    EXPECT_EQ(teilmaerkte.Wurzeln()[0]->haken, Qt::Checked); // its sub-market follows
    // Longer than the second within which changes are gathered, so the one filtering has run by
    // the time the counter is compared.
    warte(1300);
    EXPECT_EQ(filterungen, 1);
    // The mask lists the types 2 and 4, and one match is enough to keep it. Its field 901 is
    // hidden nevertheless, since that lists type 2 alone.
    EXPECT_TRUE(boden.sichtbar);
    EXPECT_TRUE(feld(felder, 33)->sichtbar);
    EXPECT_FALSE(feld(felder, 901)->sichtbar);

    // saving: the user's rows anew, checked fields (hidden ones too) with STATUS 1
    emit felder.HakenGeklickt(feld(felder, 901), true);
    fa.Rechte_Speichern();
    // The old row 901/0 is gone and 901/1 stands in its place, so saving leaves no second row for
    // the same field.
    EXPECT_EQ(k.rechte(502), (QStringList {"33/1", "901/1"}));
    // a copy from another user takes all its rows and reads the checks anew
    fa.Rechte_Kopieren(501);
    // Both rows just saved are replaced by the one of user 501. Field 7777 is copied although the
    // tree has no node for it, which is why no tick remains below.
    EXPECT_EQ(k.rechte(502), (QStringList {"7777/1"}));
    EXPECT_EQ(feld(felder, 33)->haken, Qt::Unchecked);
    EXPECT_EQ(feld(felder, 901)->haken, Qt::Unchecked);
}

// A wrong number in the catalogue must stop the build with a message naming it, instead of
// producing a mask that no filter can reach.
TEST(DBWartFeldauswahl, UngueltigeObjektartBrichtDenAufbauAb)
{
    Katalog k;
    test::TestDatabase::execute(k.testDb.path(), QStringLiteral("INSERT INTO N_FELDAUSWAHL_MASKE_ART "
                                                                "(ID_N_FELDAUSWAHL_MASKE, OBJEKTART) VALUES (2, 25)"));
    TKnotenbaum felder;
    // The limit 19 is given directly here, so 25 lies above it; the object type tree is not
    // needed.
    TFeldauswahlBaumklasse fa(felder, *k.db, *k.tr, 502, 19);
    try {
        fa.Baum_Aufbauen_Rechte();
        FAIL();
    } catch (const std::exception &e) {
        EXPECT_STREQ(e.what(), "25 ist keine gültige Objektart.");
    }
}

// On a new main database the delivered catalogue gives both trees their
// fields: the extendable selection fields (kind 6, under the field-rights IDs
// the entry window uses, with the list behind each) and the land's place name
// and street (33, 34) beside them in the rights tree.
TEST(DBWartFeldauswahl, GelieferterKatalogZeigtAuswahlfelder)
{
    test::TestDatabase testDb;
    std::unique_ptr<fb::Database> db = testDb.attach();
    // Fills the empty database with the delivered lists; this has to happen before either tree
    // reads them.
    schema::Startlisten_Einspielen(*db, schema::DatabaseKind::Main);
    fb::Transaction tr(db.get());
    TKnotenbaum teilmaerkte, felder;
    TObjektartenBaumklasse tm(teilmaerkte, *db, tr);
    tm.Baum_Aufbauen();
    TFeldauswahlBaumklasse fa(felder, *db, tr, 1, tm.Hoechste_Objektart());

    // Collects pointers to the rows held inside the nodes. They become stale when the tree is
    // rebuilt, so the list has to be fetched again after each build.
    const auto felderDesBaums = [&] {
        QList<const Feldzeile *> out;
        felder.Alle([&](TKnotenbaum::Knoten &kn) {
            if (auto *f = dynamic_cast<const FeldauswahlHilfsklassen::TEingabefeld *>(kn.daten.get()))
                out << &f->Zeile();
        });
        return out;
    };
    fa.Baum_Aufbauen_Rechte();
    QList<const Feldzeile *> rechte = felderDesBaums();
    ASSERT_TRUE(feld(felder, 33));
    ASSERT_TRUE(feld(felder, 34));
    // A parent without data yields an empty text, and the comparison then fails with a readable
    // message instead of dereferencing null.
    EXPECT_EQ(feld(felder, 33)->eltern->daten ? Bezeichnung(*feld(felder, 33)->eltern->daten) : QString(),
              QStringLiteral("Grundstück"));
    ASSERT_TRUE(feld(felder, 39)); // the notary of the contract page
    // The unchecked cast is justified by feld(), which returns nodes that passed the dynamic_cast
    // to this class, and by the assertion before it.
    const Feldzeile &notar =
        static_cast<const FeldauswahlHilfsklassen::TEingabefeld *>(feld(felder, 39)->daten.get())->Zeile();
    EXPECT_EQ(notar.art, 6);
    EXPECT_EQ(notar.feldname, QStringLiteral("NOTAR_AMTSGERICHT"));
    EXPECT_EQ(notar.nTabelle, QStringLiteral("N_NOTAR"));
    EXPECT_EQ(notar.nTabelleDatenbank, QStringLiteral("Quendra Datenbank"));
    // Keeps the loop below from passing on an empty or nearly empty tree, where it would have
    // little to check.
    EXPECT_GT(rechte.size(), 20);
    for (const Feldzeile *z : rechte)
        EXPECT_TRUE(z->art == 6 || z->id == 33 || z->id == 34) << z->id;

    // Rebuilds the same tree for the export. From here on the pointers in rechte and the reference
    // notar are not used any more, just the length of the list.
    fa.Baum_Aufbauen_Export();
    QList<const Feldzeile *> export_ = felderDesBaums();
    // The two fields missing are 33 and 34, which belong to the rights tree although they are not
    // of kind 6.
    EXPECT_EQ(export_.size(), rechte.size() - 2);
    EXPECT_FALSE(feld(felder, 33));
    for (const Feldzeile *z : export_) {
        EXPECT_EQ(z->art, 6);
        EXPECT_FALSE(z->nTabelle.isEmpty()) << z->id;
    }
    tr.commit();
}

// The switch is recognised behind a slash, a hyphen or a backslash and in either case. Without one
// of these signs, or with a letter too many, it does not count.
TEST(DBWartFeldauswahl, SchalterDisplayIds)
{
    EXPECT_TRUE(IDs_Anzeigen({"dbwart", "/displayids"}));
    EXPECT_TRUE(IDs_Anzeigen({"-DISPLAYIDS"}));
    EXPECT_TRUE(IDs_Anzeigen({"\\DisplayIDs"}));
    EXPECT_FALSE(IDs_Anzeigen({"DISPLAYIDS", "/DISPLAYIDSX"}));
}

TEST(DBWartFeldauswahl, AuswahlbaumDerErfassungsfelder)
{
    Katalog k;
    // The order matters: the UPDATE has no condition and gives every field present so far the
    // reference N_X, so field 903 is inserted after it to keep its own N_M.
    for (const char *sql : {"INSERT INTO N_FELDAUSWAHL_TABELLEN (ID, TABLE_PREFIX) VALUES (1, 'ubbl')",
                            "UPDATE N_FELDAUSWAHL_FELD SET ID_N_FELDAUSWAHL_TABELLEN = 1, REF_TABELLE = 'N_X'",
                            "INSERT INTO N_FELDAUSWAHL_FELD (ID, BEZEICHNUNG, ART, ID_N_FELDAUSWAHL_MASKE, "
                            "ID_N_FELDAUSWAHL_TABELLEN, REF_TABELLE, AKTIV) VALUES (903, 'Memo', 7, 3, 1, 'N_M', 1)",
                            "INSERT INTO N_FELDAUSWAHL_MASKE_ART (ID_N_FELDAUSWAHL_MASKE, OBJEKTART) VALUES (3, 19)",
                            "INSERT INTO N_FELDAUSWAHL_FELD_ART (ID_N_FELDAUSWAHL_FELD, OBJEKTART) VALUES (903, 19)"})
        test::TestDatabase::execute(k.testDb.path(), QString::fromUtf8(sql));
    TKnotenbaum teilmaerkte, felder;
    IRW_FeldauswahlBaumklasse::TObjektartenBaumklasse tm(teilmaerkte, *k.db, *k.tr);
    tm.Baum_Aufbauen();
    IRW_FeldauswahlBaumklasse::TIRW_FeldauswahlBaumklasse fa(felder, *k.db, *k.tr, tm.Hoechste_Objektart());
    fa.Baum_Aufbauen();
    // every active mask, also those not marked for the rights tree, and every field
    ASSERT_EQ(felder.Wurzeln().size(), 2u);
    const IRW_FeldauswahlHilfsklassen::TEingabefeld *memo = nullptr, *auswahl = nullptr;
    felder.Alle([&](TKnotenbaum::Knoten &kn) {
        // Searched here and not with feld(), because this tree holds the field class of the IRW
        // namespace.
        if (auto *f = dynamic_cast<const IRW_FeldauswahlHilfsklassen::TEingabefeld *>(kn.daten.get())) {
            if (f->ID() == 903)
                memo = f;
            if (f->ID() == 901)
                auswahl = f;
        }
    });
    ASSERT_TRUE(memo && auswahl);
    EXPECT_EQ(memo->Ref_Tabelle(), QStringLiteral("N_M"));
    // The prefix is stored as "ubbl" and handed out in capitals.
    EXPECT_EQ(memo->Tabellenpraefix(), QStringLiteral("UBBL"));
    EXPECT_EQ(memo->Get_Knotentyp(), 8);
    EXPECT_TRUE(auswahl->Ref_Tabelle().isEmpty()); // kind 6 keeps no lookup reference

    // "Sonstige Flächen" filters as 19 here: only the mask and field of 19 stay
    int gewaehlt = -1;
    fa.OnFeldGewaehlt = [&](bool istFeld) { gewaehlt = istFeld; };
    // The filter hides the masks of the types 2 and 4, so the selection has to move; the callback
    // set above records where it went.
    tm.OnObjektartenGeaendert = [&](const TObjektarten &a) { fa.Objektarten_Filtern(a); };
    tm.Alle_Abwaehlen();
    // Ticks the node through the class itself, where the rights test sends the signal of the tree;
    // the wait below is needed in both cases.
    tm.Setze_Haken(*teilmaerkte.Wurzeln()[0]->kinder[2], true);
    warte(1300);
    EXPECT_EQ(tm.Auswahl().Anzahl(), 1);
    // The selection passes 19 on unchanged. Under the rule of the rights variant it would be 4,
    // and mask 1 would stay visible instead of mask 3.
    EXPECT_EQ(tm.Auswahl().Objektart(0), 19);
    EXPECT_FALSE(felder.Wurzeln()[0]->sichtbar);
    EXPECT_TRUE(felder.Wurzeln()[1]->sichtbar);
    EXPECT_EQ(gewaehlt, 0); // the focus went to the first mask
    // With a mask selected there is no current field, and the caller gets null.
    EXPECT_EQ(fa.GetGewaehltesFeld(), nullptr);
}
