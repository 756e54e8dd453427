// The SC GIS link's PostGIS mirror against a real PostgreSQL with PostGIS
// (the private server of the test run): the first copy of a contract, the
// comparison of its values and parcels, the graphics rows of merged areas,
// the delete run, the protocol in the main database, a failing step that
// leaves the mirror as it was, the protocol window, and the selection the SC
// GIS hands back in its answer file.

#include "core/mainf_anbindung.h"
#include "gis/gis_eingang.h"
#include "gis/postgis/tdm_scgis.h"
#include "gis/postgis/tpostgisabgleich.h"
#include "gis/postgis/tpostgisdbconnection.h"
#include "gis/postgis/tscgiseinstellungen.h"
#include "gis/ui/anbindung.h"
#include "gis/ui/tpostgissync.h"
#include "lookup/anbindung.h"
#include "lookup/tdm_aufraeumen.h"
#include "tests/gis/postgis_testserver.h"
#include "tests/support/grossedateien.h"
#include "tests/support/vertragsdatenbank.h"

#include "core/dienste.h"
#include "core/geheimablage.h"
#include "core/qzexception.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QFile>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTest>

using namespace qz;
using qz::test::PostGISTabellen;

namespace {

// --- without a server ----------------------------------------------------------------------

TEST(PostGISWerte, ValuesOfBothDatabasesCompareByWhatTheyMean)
{
    // The pairs set the rules of the comparison: NULL, empty text and blanks are the same; numbers
    // count by value, so "1234,5" equals "1234.50" and "012" equals 12; dates count by day in any
    // of the forms shown. Text that is no number, such as "12a", does not equal the number it
    // starts with.
    struct Fall {
        QVariant a, b;
        bool gleich;
    } faelle[] = {
        {QVariant(), QString(), true},
        {QString(" "), QVariant(), true},
        {150000.0, QStringLiteral("150000.00"), true},
        {QStringLiteral("1234,5"), QStringLiteral("1234.50"), true},
        {150000.0, QStringLiteral("160000"), false},
        {QStringLiteral("012"), 12, true},
        {QDateTime(QDate(2024, 3, 1), QTime()), QDate(2024, 3, 1), true},
        {QDate(2024, 3, 1), QStringLiteral("01.03.2024"), true},
        {QDate(2024, 3, 1), QDate(2024, 3, 2), false},
        {QStringLiteral("O'Brien"), QStringLiteral("O'Brien"), true},
        {QStringLiteral("OBrien"), QStringLiteral("O'Brien"), false},
        {QStringLiteral("12a"), QStringLiteral("12"), false},
        {QStringLiteral("x"), QVariant(), false},
    };
    for (const Fall &f : faelle) {
        EXPECT_EQ(TPostGISAbgleich::Gleich(f.a, f.b), f.gleich)
            << f.a.toString().toStdString() << " / " << f.b.toString().toStdString();
        // Compared the other way round too, so the result cannot depend on which database a value
        // came from.
        EXPECT_EQ(TPostGISAbgleich::Gleich(f.b, f.a), f.gleich);
    }
    using W = TPostGISAbgleich::Wertart;
    // An empty text bound as a number becomes NULL. A 0 would put a value into the mirror that the
    // contract does not have.
    EXPECT_FALSE(TPostGISAbgleich::Bindewert(QString(), W::Zahl).isValid());
    EXPECT_EQ(TPostGISAbgleich::Bindewert(QStringLiteral("12,5"), W::Zahl).toDouble(), 12.5);
    EXPECT_EQ(TPostGISAbgleich::Bindewert(QStringLiteral("2024"), W::Ganzzahl).toLongLong(), 2024);
    EXPECT_EQ(TPostGISAbgleich::Bindewert(QDateTime(QDate(2024, 3, 1), QTime()), W::Datum).toDate(), QDate(2024, 3, 1));
    // Blanks at the end are dropped, while the apostrophe stays single: a bound value needs no
    // doubling.
    EXPECT_EQ(TPostGISAbgleich::Bindewert(QStringLiteral("O'Brien "), W::Text).toString(), QStringLiteral("O'Brien"));
    // The seller comes first and wins: with the town on both sides the result is "V". "K" needs
    // the town as buyer only, and the lower-case "stadt" is not recognised.
    EXPECT_EQ(TPostGISAbgleich::Ermittle_Stadt_Kennung(QStringLiteral("Stadt"), QStringLiteral("Stadt")), "V");
    EXPECT_EQ(TPostGISAbgleich::Ermittle_Stadt_Kennung(QStringLiteral("Privat"), QStringLiteral("Stadt")), "K");
    EXPECT_EQ(TPostGISAbgleich::Ermittle_Stadt_Kennung(QStringLiteral("stadt"), QString()), "");
    // the delivered list names the town "Gemeinde": before, no sale of the
    // town was ever marked
    EXPECT_EQ(TPostGISAbgleich::Ermittle_Stadt_Kennung(QStringLiteral("Gemeinde"), QStringLiteral("Privatperson")),
              "V");
    EXPECT_EQ(TPostGISAbgleich::Ermittle_Stadt_Kennung(QStringLiteral("Privatperson"), QStringLiteral("Gemeinde")),
              "K");
}

TEST(PostGISWerte, TableNamesOfTheSettingsArePlainNamesOnly)
{
    // Table names go into the SQL text because they cannot be bound. Accepted are a plain name or
    // one with a schema before a single dot, with blanks around it removed.
    EXPECT_EQ(TPostGISDBConnection::Tabelle(QStringLiteral(" kp_historie ")), QStringLiteral("kp_historie"));
    EXPECT_EQ(TPostGISDBConnection::Tabelle(QStringLiteral("gis.kp_grafik")), QStringLiteral("gis.kp_grafik"));
    // A name that is empty, contains a blank, a quote or other signs, starts with a digit or has
    // two dots raises an exception instead of being repaired.
    for (const char *falsch : {"", "kp historie", "t; DROP TABLE x", "t--", "1tab", "a.b.c", "\"t\""})
        EXPECT_THROW(TPostGISDBConnection::Tabelle(QString::fromLatin1(falsch)), qz::Exception) << falsch;
}

// --- against the server ------------------------------------------------------------------------

class PostGISTest : public qz::test::VertragsDatenbankTest
{
protected:
    // Points both connections to the test server and adds the lookup entries that vertrag() refers
    // to. The settings have to be written before lauf() reads them.
    void SetUp() override
    {
        QString grund;
        zugang = qz::test::postgisZugang(&grund);
        // Without a server the test is skipped with the reason. SetUp ends here and the test body
        // does not run, so the members still empty at this point are not used.
        if (!zugang)
            GTEST_SKIP() << grund.toStdString();
        tabellen = std::make_unique<PostGISTabellen>(*zugang);
        dm = arbeitsplatz();
        einstellung("PGAustauschfeld", "ID");
        // Both links use the same server and login. They differ only in the database set below,
        // "alk" for one and "kps" for the other.
        for (const char *p : {"Alk", "Kps"}) {
            einstellung(QStringLiteral("PG%1Server").arg(p), zugang->server);
            einstellung(QStringLiteral("PG%1Port").arg(p), zugang->port);
            einstellung(QStringLiteral("PG%1Benutzername").arg(p), zugang->benutzer);
            // The password goes into the secret store under a name derived from its key, not into
            // the settings table like the other values.
            qz::Geheimablage::Schreiben(TSCGISEinstellungen::Passwortname(QStringLiteral("PG%1Passwort").arg(p)),
                                        zugang->passwort);
        }
        einstellung("PGAlkDatenbank", "alk");
        einstellung("PGKpsDatenbank", "kps");
        einstellung("PGHistorieTab", tabellen->historie);
        einstellung("PGGrafikTab", tabellen->grafik);
        einstellung("PGFlurstTab", tabellen->flurstuecke);
        // MATCHING (ID) makes this work whether or not the list already has an entry with that ID.
        // Types 91 and 92 matter to vertrag(): there the seller is "Privat" and the buyer "Stadt",
        // so the contracts are marked "K".
        exec({QStringLiteral("UPDATE OR INSERT INTO N_KAEUFER_TYP (ID, BEZ) VALUES (91, 'Stadt') MATCHING (ID)"),
              QStringLiteral("UPDATE OR INSERT INTO N_KAEUFER_TYP (ID, BEZ) VALUES (92, 'Privat') MATCHING (ID)"),
              QStringLiteral("UPDATE OR INSERT INTO N_VERTRAG_TEILMARKT (ID, BEZ) VALUES (91, 'Bauland, Wohnen') "
                             "MATCHING (ID)"),
              QStringLiteral("UPDATE OR INSERT INTO N_VERTRAG_OBJEKTART (ID, BEZ) VALUES (91, 'Einfamilienhaus') "
                             "MATCHING (ID)")});
    }

    // Writes a setting, or replaces it if group and key exist already, so a test can change one
    // between two runs. The value is put into the SQL text as it is and must not contain an
    // apostrophe.
    void einstellung(const QString &schluessel, const QString &wert)
    {
        exec(QStringLiteral("UPDATE OR INSERT INTO EINSTELLUNGEN (ID, GRUPPE, KUERZEL, WERT) VALUES "
                            "(GEN_ID(G_EINSTELLUNGEN, 1), 'SCGIS', '%1', '%2') MATCHING (GRUPPE, KUERZEL)")
                 .arg(schluessel, wert));
    }
    void einstellung(const char *schluessel, const QString &wert)
    {
        einstellung(QString::fromLatin1(schluessel), wert);
    }

    // A contract with a land-register row and its parcels (district key,
    // Flur, numerator, denominator or 0, partial area or 0).
    struct Parzelle {
        int zaehler;
        int nenner = 0;
        double teilflaeche = 0;
    };
    // Derives the other IDs from the contract's: contract 7 gets memo 907, land-register row 7 and
    // parcels 701, 702 and so on. Tests that change rows afterwards use these numbers.
    void vertrag(int id, double kaufpreis, const QList<Parzelle> &parzellen, const QString &memo = QString())
    {
        QStringList sql;
        // The apostrophe is doubled for the SQL text only; the stored note has a single one again.
        sql << QStringLiteral("INSERT INTO MEMOFELDER (ID, TEXT) VALUES (%1, '%2')")
                   .arg(900 + id)
                   .arg(QString(memo).replace(QLatin1Char('\''), QStringLiteral("''")));
        // The price per square metre is computed once, from a fixed area of 450: 180000 gives
        // 400.00. It does not follow when a test changes KAUFPREIS later.
        sql << QStringLiteral(
                   "INSERT INTO VERTRAGSDATEN (ID, REG_NR, REG_NR_STR, REG_JAHR, VERTRAGSDATUM, KAUFPREIS, "
                   "KAUFPREIS_QM, GR_GESAMTFLAECHE, VIEW_TEILMARKT, VIEW_OBJEKTART, VERKAEUFER_TYP, "
                   "KAEUFER_TYP, ID_MEMO_GIS) VALUES (%1, %1, '%1', 2024, '2024-03-01', %2, %3, 450, 91, 91, "
                   "92, 91, %4)")
                   .arg(id)
                   .arg(kaufpreis, 0, 'f', 2)
                   .arg(kaufpreis / 450, 0, 'f', 2)
                   .arg(900 + id);
        sql << QStringLiteral("INSERT INTO GRUNDBUCH (ID, ID_VERTRAGSDATEN) VALUES (%1, %1)").arg(id);
        int n = 0;
        for (const Parzelle &p : parzellen) {
            ++n;
            // District key 1234 and Flur 3 are fixed. A geometry is found only if the test creates
            // it with tabellen->flurstueck() under the same two numbers and the same numerator and
            // denominator.
            sql << QStringLiteral("INSERT INTO FLURSTUECKE (ID, ID_GRUNDBUCH, GEMARKUNG, GEMARKUNGSSCHLUESSEL, FLUR, "
                                  "FLURSTUCK_1, FLURSTUCK_2, FLAECHE, TEILFLAECHE) VALUES (%1, %2, 'O''Brien-Feld', "
                                  "'1234', '3', '%3', %4, 150, %5)")
                       .arg(id * 100 + n)
                       .arg(id)
                       .arg(p.zaehler)
                       .arg(p.nenner ? QStringLiteral("'%1'").arg(p.nenner) : QStringLiteral("NULL"))
                       .arg(p.teilflaeche > 0 ? QString::number(p.teilflaeche) : QStringLiteral("NULL"));
        }
        exec(sql);
    }

    // The run of a contract, as the clean-up or the deletion starts it.
    std::unique_ptr<TPostGISAbgleich> lauf(int id, bool loeschen = false)
    {
        // The settings are read again for each run, so a change made by einstellung() takes effect
        // in the next one. They are kept in the fixture because the run gets them by reference and
        // is returned to the caller.
        einstellungen = std::make_unique<TSCGISEinstellungen>(dm->IBDatabase_Quendra);
        auto a =
            std::make_unique<TPostGISAbgleich>(dm->Dienste().Datenbank, dm->Dienste().Anmeldung, id, *einstellungen);
        // A fixed clock gives each protocol line the stamp "15.12.2026 - 09:30:05", so whole lines
        // can be compared. It has to be set before the run starts.
        a->Jetzt = [] { return QDateTime(QDate(2026, 12, 15), QTime(9, 30, 5)); };
        if (loeschen)
            a->Loeschen_Ausfuehren();
        else
            a->Abgleich_Ausfuehren();
        return a;
    }

    // Gives the history rows of one contract as texts. The order by hid allows two calls to be
    // compared row by row; the column list goes into the SQL text and only the ID is bound.
    QList<QStringList> historie(const QString &spalten, int id = 7)
    {
        return tabellen->zeilen(tabellen->kps,
                                QStringLiteral("SELECT %1 FROM %2 WHERE id_vertragsdaten = ? ORDER BY hid")
                                    .arg(spalten, tabellen->historie),
                                {id});
    }
    // The same for the graphics rows, but ordered by status first. Expected status lists therefore
    // have to be in ascending order.
    QList<QStringList> grafik(const QString &spalten, int id = 7)
    {
        return tabellen->zeilen(tabellen->kps,
                                QStringLiteral("SELECT %1 FROM %2 WHERE quendra_id = ? ORDER BY status, gid")
                                    .arg(spalten, tabellen->grafik),
                                {id});
    }
    // Looks for a part of a line, so callers can leave out the time stamp.
    static bool enthaelt(const QStringList &protokoll, const QString &text)
    {
        return std::any_of(protokoll.begin(), protokoll.end(), [&](const QString &z) { return z.contains(text); });
    }

    // Members are destroyed from the last to the first: the settings go before dm, from whose
    // database they were read, and the tables before the access data they were made with.
    std::optional<qz::test::PostGISZugang> zugang;
    std::unique_ptr<PostGISTabellen> tabellen;
    std::unique_ptr<TDM_Datenbanken> dm;
    std::unique_ptr<TSCGISEinstellungen> einstellungen;
};

TEST_F(PostGISTest, FirstRunCopiesEveryGeometryWithTheContractsValuesAndAnApostropheIntact)
{
    // Parcel 10 has one geometry and parcel 11/2 has two that lie apart, so two parcels of the
    // contract have to give three history rows.
    tabellen->flurstueck(1234, 3, 10, 0, 0, 0);
    tabellen->flurstueck(1234, 3, 11, 2, 10, 0);
    tabellen->flurstueck(1234, 3, 11, 2, 50, 50, QStringLiteral("Flurstück 11/2 Teil b"));
    vertrag(7, 180000, {{10}, {11, 2}}, QStringLiteral("O'Brien"));

    const auto a = lauf(7);
    EXPECT_FALSE(a->Warnung()) << a->Protokoll().join('\n').toStdString();
    EXPECT_TRUE(a->Geaendert());
    // a parcel with two geometries gets two rows
    const QList<QStringList> h =
        historie(QStringLiteral("gemarkung, gemktext, flur, zaehler, nenner, reg_nr_str, reg_jahr, vertragsdatum, "
                                "objektart, teilmarkt, kaufpreis, stadt, memo, flaeche, gesamtteilflaeche"));
    ASSERT_EQ(h.size(), 3);
    // Codes arrive as the names from the lookup lists, the missing denominator as an empty text,
    // and the town mark is "K" because the buyer's type is "Stadt".
    EXPECT_EQ(h[0], (QStringList {"1234", "O'Brien-Feld", "3", "10", "", "7", "2024", "2024-03-01", "Einfamilienhaus",
                                  "Bauland, Wohnen", "180000", "K", "O'Brien", "150", "450"}));
    EXPECT_EQ(h[1].mid(3, 2), (QStringList {"11", "2"}));
    EXPECT_EQ(h[2].mid(3, 2), (QStringList {"11", "2"}));
    EXPECT_EQ(a->Protokoll().first(), QStringLiteral("15.12.2026 - 09:30:05:   Vertragsdaten werden synchronisiert"));
    EXPECT_TRUE(enthaelt(
        a->Protokoll(), QStringLiteral("Flurstück (Flur: 3, Nenner: , Zähler: 10, Gemarkung: 1234) wurde übertragen")));
    EXPECT_EQ(a->Protokoll().last(), QStringLiteral("15.12.2026 - 09:30:05:   Synchronisierung abgeschlossen"));
    // the graphics row keeps the note as it is, too
    EXPECT_EQ(grafik(QStringLiteral("memo, art, stadt")).value(0), (QStringList {"O'Brien", "Bauland, Wohnen", "K"}));
}

TEST_F(PostGISTest, AChangedPriceUpdatesThePriceOnEveryHistoryRowAndNothingElse)
{
    tabellen->flurstueck(1234, 3, 10, 0, 0, 0);
    tabellen->flurstueck(1234, 3, 11, 0, 10, 0);
    vertrag(7, 180000, {{10}, {11}});
    lauf(7);
    // The hid is read along with the values, because rows that were deleted and inserted again
    // would look the same without it.
    const QList<QStringList> vorher = historie(QStringLiteral("hid, kaufpreis, kaufpreis_qm, memo, teilmarkt"));

    // a run that finds nothing changed leaves everything as it was
    const auto gleich = lauf(7);
    // The price comes from two databases in different forms. The run has to see them as equal, or
    // each run would report a change.
    EXPECT_FALSE(gleich->Geaendert()) << gleich->Protokoll().join('\n').toStdString();
    EXPECT_EQ(historie(QStringLiteral("hid, kaufpreis, kaufpreis_qm, memo, teilmarkt")), vorher);

    // Only KAUFPREIS changes. KAUFPREIS_QM stays at 400, so the price has to be the one column
    // that is updated.
    exec(QStringLiteral("UPDATE VERTRAGSDATEN SET KAUFPREIS = 200000 WHERE ID = 7"));
    const auto a = lauf(7);
    EXPECT_TRUE(a->Geaendert());
    EXPECT_FALSE(a->Warnung());
    const QList<QStringList> nachher = historie(QStringLiteral("hid, kaufpreis, kaufpreis_qm, memo, teilmarkt"));
    ASSERT_EQ(nachher.size(), 2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(nachher[i][0], vorher[i][0]); // the same rows
        EXPECT_EQ(nachher[i][1], "200000");
        EXPECT_EQ(nachher[i].mid(2), vorher[i].mid(2));
    }
    // Collects the update lines of the history and leaves out those of the graphics table. The
    // first 25 characters are the stamp, its colon and three blanks, so what remains is "kaufpreis
    // wird aktualisiert".
    QStringList aktualisiert;
    for (const QString &z : a->Protokoll())
        if (z.endsWith(QLatin1String(" wird aktualisiert")) && !z.contains(QLatin1String("Grafiktabelle")))
            aktualisiert << z.mid(25);
    // One line for the column, although two history rows were changed.
    EXPECT_EQ(aktualisiert, QStringList {"kaufpreis wird aktualisiert"});
    // The two parcels lie side by side and form one area, hence a single graphics row.
    EXPECT_EQ(grafik(QStringLiteral("kaufpreis")), (QList<QStringList> {{"200000"}}));
}

TEST_F(PostGISTest, ParcelsOfTheContractAndTheHistoryAreReconciled)
{
    // Parcels placed 10 apart share a border. Number 12 has its geometry from the start but joins
    // the contract only after the first run.
    tabellen->flurstueck(1234, 3, 10, 0, 0, 0);
    tabellen->flurstueck(1234, 3, 11, 0, 10, 0);
    tabellen->flurstueck(1234, 3, 12, 0, 20, 0);
    vertrag(7, 180000, {{10}, {11}});
    lauf(7);
    // parcel 11 sold in part now, parcel 10 gone, parcel 12 new
    exec({QStringLiteral("DELETE FROM FLURSTUECKE WHERE ID = 701"),
          QStringLiteral("UPDATE FLURSTUECKE SET TEILFLAECHE = 75 WHERE ID = 702"),
          QStringLiteral("INSERT INTO FLURSTUECKE (ID, ID_GRUNDBUCH, GEMARKUNG, GEMARKUNGSSCHLUESSEL, FLUR, "
                         "FLURSTUCK_1, FLAECHE) VALUES (703, 7, 'O''Brien-Feld', '1234', '3', '12', 150)")});
    const auto a = lauf(7);
    EXPECT_FALSE(a->Warnung()) << a->Protokoll().join('\n').toStdString();
    // Parcel 10 has lost its row, 11 keeps its place with the new partial area, and 12 follows
    // with an empty one because it was sold whole.
    EXPECT_EQ(historie(QStringLiteral("zaehler, teilflaeche")), (QList<QStringList> {{"11", "75"}, {"12", ""}}));
    EXPECT_TRUE(
        enthaelt(a->Protokoll(), QStringLiteral(") Flur: 3, Nenner: , Zähler: 10, Gemarkung: 1234 wurde gelöscht")));
    // 11 and 12 touch: one area, sold in part
    EXPECT_EQ(grafik(QStringLiteral("status")), (QList<QStringList> {{"2"}}));
}

TEST_F(PostGISTest, GraphicsRowsAreTheContiguousAreasOfTheContract)
{
    struct Fall {
        const char *name;
        // Positions and partial areas belong together by index, one of each for a parcel, with 0
        // for a parcel sold whole. The status list has one entry for each area expected in the
        // end, not for each parcel.
        QList<QPointF> lagen;
        QList<double> teilflaechen;
        QStringList status;
    } faelle[] = {
        {"zwei mit gemeinsamer Grenze", {{0, 0}, {10, 0}}, {0, 0}, {"1"}},
        {"eines davon in Teilen verkauft", {{0, 0}, {10, 0}}, {0, 40}, {"2"}},
        {"Kette A-B-C", {{0, 0}, {20, 0}, {10, 0}}, {0, 0, 0}, {"1"}},
        {"zwei getrennte", {{0, 0}, {100, 100}}, {0, 0}, {"1", "1"}},
        {"getrennt, eines in Teilen", {{0, 0}, {100, 100}}, {0, 40}, {"1", "2"}},
    };
    // Each case uses a contract and parcel numbers of its own: contract 11 has parcels 110 and
    // 111, contract 12 has 120 and 121. The cases lie on the same spot, so shared numbers would
    // bring in geometries of earlier cases.
    int id = 10;
    for (const Fall &f : faelle) {
        ++id;
        QList<Parzelle> parzellen;
        for (int k = 0; k < f.lagen.size(); ++k) {
            tabellen->flurstueck(1234, 3, id * 10 + k, 0, f.lagen[k].x(), f.lagen[k].y());
            parzellen << Parzelle {id * 10 + k, 0, f.teilflaechen[k]};
        }
        vertrag(id, 100000, parzellen);
        const auto a = lauf(id);
        EXPECT_FALSE(a->Warnung()) << f.name << a->Protokoll().join('\n').toStdString();
        QStringList status;
        // Each row has to hold a single polygon: an area of touching parcels is merged into one
        // outline, and separate parcels are not packed into one row.
        for (const QStringList &z : grafik(QStringLiteral("status, ST_GeometryType(geometrie)"), id)) {
            status << z[0];
            EXPECT_EQ(z[1], "ST_Polygon") << f.name;
        }
        // Status 2 goes to an area as soon as one of its parcels is sold in part, 1 to the others.
        // In the chain the first two parcels do not touch; the third joins them, so the result
        // must not depend on the order of the parcels.
        EXPECT_EQ(status, f.status) << f.name;
    }
}

TEST_F(PostGISTest, AFailingGraphicsStepLeavesHistoryAndGraphicsAsBefore)
{
    tabellen->flurstueck(1234, 3, 10, 0, 0, 0);
    vertrag(7, 180000, {{10}});
    // This older row has to survive the failed run, which shows that the removal of old rows is
    // undone as well.
    tabellen->ausfuehren(
        tabellen->kps,
        QStringLiteral("INSERT INTO %1 (quendra_id, status, memo) VALUES (7, '1', 'alt')").arg(tabellen->grafik));
    // the graphics table refuses the new rows
    tabellen->ausfuehren(tabellen->kps, QStringLiteral("ALTER TABLE %1 DROP COLUMN geeignet").arg(tabellen->grafik));
    const auto a = lauf(7);
    EXPECT_TRUE(a->Warnung());
    EXPECT_FALSE(a->Geaendert());
    // Parcel 10 has a geometry and would have been copied, so an empty history shows that the
    // whole run is taken back and not just its graphics part.
    EXPECT_TRUE(historie(QStringLiteral("hid")).isEmpty());
    EXPECT_EQ(grafik(QStringLiteral("memo")), (QList<QStringList> {{"alt"}}));
    EXPECT_TRUE(enthaelt(a->Protokoll(), QStringLiteral("WARNUNG: Synchronisierung der Grafiktabelle fehlgeschlagen")));
    EXPECT_TRUE(enthaelt(a->Protokoll(), QStringLiteral("EXCEPTION: ")));
    // Besides the cause, the protocol names the contract, so that the failed one can be found
    // later.
    EXPECT_TRUE(enthaelt(a->Protokoll(), QStringLiteral("Für den Vertrag mit der Vertrags ID: 7 konnten nicht alle")));
    ASSERT_FALSE(dialogs.messages.isEmpty());
    EXPECT_TRUE(dialogs.messages.last().text.startsWith(QStringLiteral("Synchronisierung der Daten fehlgeschlagen.")));
}

TEST_F(PostGISTest, AParcelWithoutGeometryIsAWarningAndTheRunGoesOn)
{
    tabellen->flurstueck(1234, 3, 10, 0, 0, 0);
    // Parcel 99 is only in the contract and has no geometry, while parcel 10 has both and must
    // still be copied.
    vertrag(7, 180000, {{10}, {99}});
    const auto a = lauf(7);
    EXPECT_TRUE(a->Warnung());
    EXPECT_TRUE(
        enthaelt(a->Protokoll(), QStringLiteral("WARNUNG: Flurstück (Flur: 3, Nenner: , Zähler: 99, Gemarkung: 1234) "
                                                "konnte nicht gefunden werden")));
    EXPECT_EQ(historie(QStringLiteral("zaehler")), (QList<QStringList> {{"10"}}));
    ASSERT_FALSE(dialogs.messages.isEmpty());
    EXPECT_TRUE(
        dialogs.messages.last().text.startsWith(QStringLiteral("Synchronisierung mit Warnungen abgeschlossen.")));
}

TEST_F(PostGISTest, DeleteRunRemovesHistoryAndGraphicsAndFindsNothingOfANeverMirroredContract)
{
    tabellen->flurstueck(1234, 3, 10, 0, 0, 0);
    vertrag(7, 180000, {{10}});
    lauf(7);
    // Makes sure there is something to delete, since the checks for empty tables below would
    // otherwise pass without a delete.
    ASSERT_EQ(historie(QStringLiteral("hid")).size(), 1);
    const auto a = lauf(7, true);
    EXPECT_FALSE(a->Warnung());
    EXPECT_TRUE(a->Geaendert());
    EXPECT_TRUE(historie(QStringLiteral("hid")).isEmpty());
    EXPECT_TRUE(grafik(QStringLiteral("gid")).isEmpty());
    EXPECT_TRUE(enthaelt(a->Protokoll(), QStringLiteral("Vertragsdaten (Vertrags ID: 7) wurden erfolgreich gelöscht")));

    // Contract 8 exists in neither database. Finding nothing is reported as information, so
    // deleting a contract that was never copied gives no warning.
    const auto nie = lauf(8, true);
    EXPECT_FALSE(nie->Warnung());
    EXPECT_EQ(nie->Protokoll().last(),
              QStringLiteral("15.12.2026 - 09:30:05:   Vertrag (Vertrags ID: 8) konnten nicht gefunden werden"));
}

TEST_F(PostGISTest, ProtocolLinesGoIntoTheMainDatabaseOnlyWithTheSettingTRUE)
{
    tabellen->flurstueck(1234, 3, 10, 0, 0, 0);
    vertrag(7, 180000, {{10}});
    auto anzahl = [this] { return scalar(QStringLiteral("SELECT COUNT(*) FROM GIS_SYNCHRONISIERUNG")).toInt(); };
    // Only the exact text "TRUE" turns the log on. The lower-case form, "1" and an empty value
    // leave the table without rows.
    for (const char *aus : {"true", "1", ""}) {
        einstellung("DBMessageLog", QString::fromLatin1(aus));
        lauf(7);
        EXPECT_EQ(anzahl(), 0) << aus;
    }
    einstellung("DBMessageLog", QStringLiteral("TRUE"));
    // Memo 907 belongs to contract 7. The loop above has already copied the contract, so this
    // change gives the logged run something to update.
    exec(QStringLiteral("UPDATE MEMOFELDER SET TEXT = 'O''Brien' WHERE ID = 907"));
    const auto a = lauf(7);
    // Each line of the protocol has one row in the table, including the opening and closing lines.
    EXPECT_EQ(anzahl(), a->Protokoll().size());
    EXPECT_EQ(scalar(QStringLiteral("SELECT FIRST 1 VERTRAG FROM GIS_SYNCHRONISIERUNG")).toString(), "7/2024");
    EXPECT_EQ(scalar(QStringLiteral("SELECT FIRST 1 BENUTZER FROM GIS_SYNCHRONISIERUNG")).toString(), "Meier");
    EXPECT_EQ(scalar(QStringLiteral("SELECT FIRST 1 ZEIT_DATUM FROM GIS_SYNCHRONISIERUNG")).toString(),
              "15.12.2026 - 09:30:05");
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM GIS_SYNCHRONISIERUNG WHERE NACHRICHT = "
                                    "'memo wird aktualisiert'"))
                  .toInt(),
              1);
    // after the deletion the contract row is gone: no registration number
    exec(QStringLiteral("DELETE FROM VERTRAGSDATEN WHERE ID = 7"));
    // The contract row is deleted first, so the run has only the ID to go by and must still write
    // its lines.
    lauf(7, true);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM GIS_SYNCHRONISIERUNG WHERE NACHRICHT LIKE "
                                    "'Vertragsdaten (Vertrags ID: 7)%' AND VERTRAG IS NULL"))
                  .toInt(),
              1);
}

TEST_F(PostGISTest, WrongConnectionDataFailTheRunWithTheServersReason)
{
    einstellung("PGKpsDatenbank", "gibt_es_nicht");
    tabellen->flurstueck(1234, 3, 10, 0, 0, 0);
    vertrag(7, 180000, {{10}});
    const auto a = lauf(7);
    EXPECT_TRUE(a->Warnung());
    EXPECT_TRUE(enthaelt(a->Protokoll(), QStringLiteral("EXCEPTION: Die Verbindung zur PostGIS-Datenbank "
                                                        "\"gibt_es_nicht\"")));
    // The database name is put right before the table name is spoiled, so that the second failure
    // can only come from the table name.
    einstellung("PGKpsDatenbank", "kps");
    einstellung("PGHistorieTab", "x; DROP TABLE y");
    const auto b = lauf(7);
    EXPECT_TRUE(enthaelt(b->Protokoll(), QStringLiteral("Der Tabellenname \"x; DROP TABLE y\"")));
}

// --- the window and the clean-up's hooks --------------------------------------------------------

TEST_F(PostGISTest, TheWindowClosesTwoSecondsAfterARunWithoutWarningsAndStaysOpenWithWarnings)
{
    // The windows are built without lauf(), so the settings have to be read here.
    einstellungen = std::make_unique<TSCGISEinstellungen>(dm->IBDatabase_Quendra);
    // what the window shows while it is open (its run happens inside exec)
    struct Beobachtung {
        bool schliesstGleich = false;
        bool okSichtbar = false;
        QString protokoll;
        int fortschritt = 0;
    };
    // The window blocks the test while it is open, so a timer inside its event loop looks at it
    // every 10 ms. Both arguments are held by reference and have to exist as long as the window
    // runs.
    auto beobachten = [](TPostGISSync &fenster, Beobachtung &b, bool okDruecken) {
        auto *pruefer = new QTimer(&fenster);
        pruefer->setInterval(10);
        QObject::connect(pruefer, &QTimer::timeout, &fenster, [&fenster, &b, okDruecken] {
            // Nothing is recorded until the run has reached one of its two ends: the closing timer
            // is running or the OK button is shown.
            if (fenster.TimerCloseHistorie.isActive() || fenster.Button_OK->isVisible()) {
                b.schliesstGleich = fenster.TimerCloseHistorie.isActive();
                b.okSichtbar = fenster.Button_OK->isVisible();
                b.protokoll = fenster.meProtokoll->toPlainText();
                b.fortschritt = fenster.ProgressBarSyncStatus->value();
                // Pressed only after the values are stored, because the click closes the window.
                if (okDruecken && b.okSichtbar)
                    fenster.Button_OK->click();
            }
        });
        pruefer->start();
        // a window that never ends its run is closed after a while
        QTimer::singleShot(60000, &fenster, &QDialog::reject);
    };
    {
        TPostGISSync fenster(nullptr, dm->Dienste().Datenbank, dm->Dienste().Anmeldung, 8, *einstellungen);
        EXPECT_EQ(fenster.windowTitle(), QStringLiteral("PostGIS Historie"));
        // The delay is read from the timer; the test does not measure the time that passes.
        EXPECT_EQ(fenster.TimerCloseHistorie.interval(), 2000);
        Beobachtung b;
        beobachten(fenster, b, false);
        // a contract that was never mirrored: information only, and the
        // window closes by itself
        fenster.Loesche_Vertrag();
        EXPECT_EQ(fenster.result(), QDialog::Accepted);
        EXPECT_TRUE(b.schliesstGleich);
        EXPECT_FALSE(b.okSichtbar);
        EXPECT_TRUE(b.protokoll.endsWith(QStringLiteral("Vertrag (Vertrags ID: 8) konnten nicht gefunden werden")));
        EXPECT_EQ(b.fortschritt, 40);
    }
    vertrag(7, 180000, {{99}}); // no geometry: a warning
    TPostGISSync fenster(nullptr, dm->Dienste().Datenbank, dm->Dienste().Anmeldung, 7, *einstellungen);
    Beobachtung b;
    // OK has to be pressed here: with a warning the window does not close by itself and would wait
    // for the 60 seconds.
    beobachten(fenster, b, true);
    fenster.Synchronisiere_Vertrag();
    EXPECT_TRUE(b.okSichtbar);
    EXPECT_FALSE(b.schliesstGleich);
    EXPECT_EQ(fenster.result(), QDialog::Accepted);
    EXPECT_TRUE(b.protokoll.contains(QStringLiteral("WARNUNG: ")));
}

TEST_F(PostGISTest, TheCleanUpMirrorsASavedContractAndRemovesADeletedOneWhileTheLinkIsOn)
{
    tabellen->flurstueck(1234, 3, 10, 0, 0, 0);
    vertrag(7, 180000, {{10}});
    // The link asks this variable through a reference each time, so the test can switch it on
    // after everything is connected.
    bool aktiv = false;
    qz::mainf::TMainF_Anbindung anbindung;
    qz::lookup::Anbinden(anbindung);
    qz::gis::Anbinden(anbindung, {.SCGIS_Aktiv = [&aktiv] { return aktiv; }});
    // The module is created by its registered name, so it gets the hooks that the two Anbinden
    // calls above have put in place. Both have to come first.
    std::unique_ptr<QObject> modul = anbindung.Datenmodule.at(QStringLiteral("TDM_Aufraeumen"))(dm.get());
    auto *aufraeumen = qobject_cast<TDM_Aufraeumen *>(modul.get());
    ASSERT_NE(aufraeumen, nullptr);

    // the windows close by themselves after a run without warnings
    aufraeumen->Nach_Commit(7);
    // With the link off the saved contract is not copied, although its parcel has a geometry.
    EXPECT_TRUE(historie(QStringLiteral("hid")).isEmpty());
    aktiv = true;
    aufraeumen->Nach_Commit(7);
    EXPECT_EQ(historie(QStringLiteral("zaehler")), (QList<QStringList> {{"10"}}));
    dm->Recht_Vertrag_Loeschen = true;
    // Nothing here calls the clean-up directly: deleting the contract has to lead to the delete
    // run of the mirror by itself.
    dm->Delete_Vertrag(7);
    EXPECT_TRUE(historie(QStringLiteral("hid")).isEmpty());
    EXPECT_TRUE(grafik(QStringLiteral("gid")).isEmpty());
}

// --- the selection of the SC GIS -------------------------------------------------------------

TEST_F(PostGISTest, TheAnswerFileGivesEachKnownContractOnce)
{
    // Each contract gets two history rows, so a plain lookup would return it twice. Contract 20 is
    // known but appears in no answer, so it must not be returned.
    for (int id : {12, 15, 20}) {
        tabellen->ausfuehren(
            tabellen->kps,
            QStringLiteral("INSERT INTO %1 (id_vertragsdaten, zaehler) VALUES (?, 1), (?, 2)").arg(tabellen->historie),
            {id, id});
    }
    QTemporaryDir ordner;
    const QString datei = ordner.filePath(QStringLiteral("antwort.xml"));
    einstellung("SCXmlOutput", datei);
    // Replaces the answer file completely; it is closed when the lambda ends and can then be read.
    auto antwort = [&](const QByteArray &inhalt) {
        QFile f(datei);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(inhalt);
    };
    // Reads the settings and builds the module anew for each answer, so no selection is carried
    // over. The IDs are sorted because the tests do not depend on their order.
    auto auswahl = [&] {
        TSCGISEinstellungen e(dm->IBDatabase_Quendra);
        TDM_SCGIS scgis(e);
        QStringList ids = scgis.Lese_Selektierte_Vertraege();
        ids.sort();
        return ids;
    };

    antwort("<?xml version=\"1.0\"?><response><show><ID>12</ID><ID>15</ID><ID>12</ID></show></response>");
    EXPECT_EQ(auswahl(), (QStringList {"12", "15"}));
    EXPECT_TRUE(dialogs.messages.isEmpty());

    // unknown IDs: a warning and no contracts
    antwort("<response><show><ID>77</ID><ID>x' OR '1'='1</ID></show></response>");
    EXPECT_TRUE(auswahl().isEmpty());
    // Two unknown IDs give one message. The second contains quotes and has to be treated as a
    // value that matches no contract, not as part of the SQL.
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages.last().text,
              QStringLiteral("Den im GIS selektierten Flurstücken konnten keine Verträge zugeordnet werden."));

    // an empty "show": no message
    antwort("<response><show/></response>");
    EXPECT_TRUE(auswahl().isEmpty());
    // Still the one message from the step before: an empty selection is a valid answer and stays
    // silent.
    EXPECT_EQ(dialogs.messages.size(), 1);

    // The ID is known, but the outer element is not "response", so the file is rejected as a
    // whole.
    antwort("<antwort><show><ID>12</ID></show></antwort>");
    EXPECT_TRUE(auswahl().isEmpty());
    EXPECT_TRUE(dialogs.messages.last().text.startsWith(QStringLiteral("Importieren der Austauschdatei "
                                                                       "fehlgeschlagen.Exception: ")));
    // answers far beyond any real one: refused naming the file
    const QString name = qz::test::Dateiname_In_Meldung(datei);
    antwort(qz::test::Tief_Verschachtelt());
    EXPECT_TRUE(auswahl().isEmpty());
    EXPECT_EQ(dialogs.messages.last().text, QStringLiteral("Importieren der Austauschdatei fehlgeschlagen.Exception: ")
                                                + qz::test::Meldung_Zu_Tief(name));
    // The ASSERT matters because the file still holds the previous answer if writing fails, and
    // the message would then be the one about nesting.
    ASSERT_TRUE(qz::test::Schreibe_Riesige_Datei(datei, "<response>"));
    EXPECT_TRUE(auswahl().isEmpty());
    EXPECT_EQ(dialogs.messages.last().text, QStringLiteral("Importieren der Austauschdatei fehlgeschlagen.Exception: ")
                                                + qz::test::Meldung_Zu_Gross(name));
    // A missing file has a message of its own, different from that for a file that is there but
    // cannot be read.
    QFile::remove(datei);
    EXPECT_TRUE(auswahl().isEmpty());
    EXPECT_EQ(dialogs.messages.last().text,
              QStringLiteral("Austauschdatei \" %1 \" konnte nicht geladen werden.").arg(datei));

    // the SC server's port must be a number
    einstellung("SCPort", "abc");
    TSCGISEinstellungen e(dm->IBDatabase_Quendra);
    // The port is converted in the constructor, so the error comes before any command is sent. The
    // braces are needed: with round brackets the statement would declare a new variable e.
    EXPECT_THROW(TDM_SCGIS {e}, qz::EConvertError);
}

TEST_F(PostGISTest, SelectionCommandOfTheGisEntryShowsTheContracts)
{
    tabellen->ausfuehren(tabellen->kps,
                         QStringLiteral("INSERT INTO %1 (id_vertragsdaten) VALUES (12)").arg(tabellen->historie));
    QTemporaryDir ordner;
    const QString datei = ordner.filePath(QStringLiteral("antwort.xml"));
    einstellung("SCXmlOutput", datei);
    QFile f(datei);
    f.open(QIODevice::WriteOnly);
    f.write("<response><show><ID>12</ID></show></response>");
    // Closed explicitly, because f lives until the end of the test and the text could otherwise
    // still be in its buffer when the hook reads the file.
    f.close();
    qz::mainf::TMainF_Anbindung anbindung;
    qz::lookup::Anbinden(anbindung);
    qz::gis::Anbinden(anbindung, {.SCGIS_Aktiv = [] { return true; }});
    std::unique_ptr<QObject> modul = anbindung.Datenmodule.at(QStringLiteral("TDM_Aufraeumen"))(dm.get());
    qz::GisEingangHooks h;
    anbindung.GIS_Hooks(h);
    // Calling a hook that was not set would raise an exception, so the test stops here with a
    // clear failure instead.
    ASSERT_TRUE(h.Lese_SCGIS_Selektion);
    // Follows the whole path in one call, from the command through the answer file and the history
    // table to the list of contract IDs.
    EXPECT_EQ(h.Lese_SCGIS_Selektion({QStringLiteral("STARTGIS")}), QStringList {"12"});
}

} // namespace
