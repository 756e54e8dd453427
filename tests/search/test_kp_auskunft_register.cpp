// The register of issued purchase-price information: the period with both
// days included, the texts of sub-market and document kind, the count, and
// the window closing after a cancelled period.

#include "core/tdm_datenbanken.h"
#include "platform/data/query.h"
#include "platform/firebird/database.h"
#include "platform/firebird/statement.h"
#include "platform/firebird/transaction.h"
#include "search/ui/tform_kp_auskunft.h"
#include "tests/support/programmfenster.h"
#include "tests/support/recordingdialogs.h"
#include "tests/support/testdatabase.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>

using namespace qz;

namespace {

// Each test gets its own temporary database with four rows in KAUFPREISAUSKUNFT, filled through a
// separate admin connection before the test body opens its TDM_Datenbanken on the same data.
class KpRegisterTest : public ::testing::Test
{
protected:
    KpRegisterTest()
        : window(db.folder())
    {
        // The file must carry its new name before the admin connection opens it, because that
        // connection addresses it by the new path.
        QFile::rename(db.path(), db.folder() + QStringLiteral("/quendra.gdb"));
        fb::Database admin;
        admin.setDatabaseName(db.folder() + QStringLiteral("/quendra.gdb"));
        admin.open();
        fb::Transaction t(&admin);
        t.start();
        // Rows 1 and 2 lie on the edges of the period 2026-01-01 to 2026-03-15, rows 3 and 4 one
        // day outside it. Changing a date here changes the counts expected below.
        const char *zeilen[] = {
            "(1, 'Meier', '2026-01-01', 6, 4, 1)",
            "(2, 'Meier', '2026-03-15', 201, 9, 3)",
            "(3, 'Schulz', '2025-12-31', 1, 2, 2)",
            "(4, 'Schulz', '2026-03-16', 2, 1, 2)",
        };
        for (const char *z : zeilen) {
            fb::Statement s(&admin, &t);
            s.setSql(QStringLiteral("INSERT INTO KAUFPREISAUSKUNFT (ID, ERSTELLT_VON, ERSTELLT_AM, TEILMARKT, "
                                    "ANZAHL_VERTRAEGE, ART) VALUES ")
                     + QString::fromLatin1(z));
            s.execute();
        }
        // Without the commit the rows would stay invisible to the other connection that the tests
        // read through.
        t.commit();
    }

    // Declared first because window is built from db.folder(); members are destroyed in reverse
    // order, so db also outlives the window.
    test::TestDatabase db;
    test::ProgrammFenster window;
    test::RecordingDialogs dialogs;
};

} // namespace

TEST_F(KpRegisterTest, PeriodIncludesBothDaysAndShowsTheTextsAndCount)
{
    TDM_Datenbanken dm;
    ASSERT_TRUE(dm.Check_Connection());
    TForm_Suchergebnis_KP_Auskunft fenster(&dm);
    fenster.Geschaeftsbuch_Suchen(QDate(2026, 1, 1), QDate(2026, 3, 15));
    data::Query &q = *dm.IBQuery_KP_Auskunft_Suche;
    EXPECT_EQ(fenster.Label_Anzahl->text(), QStringLiteral("Datensätze: 2"));
    EXPECT_TRUE(fenster.Bb_Textdokument->isEnabled());
    QStringList teilmaerkte;
    QStringList dokumente;
    for (q.first(); !q.eof(); q.next()) {
        teilmaerkte << q.fieldByName(QStringLiteral("CALC_TEILMARKT")).asString();
        dokumente << q.fieldByName(QStringLiteral("CALC_TEXTDOKUMENT")).asString();
    }
    // The test does not depend on the row order of the query. The sort is case-sensitive, so the
    // capital T comes before the small f.
    teilmaerkte.sort();
    EXPECT_EQ(teilmaerkte, (QStringList {"Teileigentum", "freie Selektion"}));
    EXPECT_TRUE(dokumente.contains(QString()));
    EXPECT_TRUE(dokumente.contains(QStringLiteral("intern")));

    fenster.Geschaeftsbuch_Suchen(QDate(2024, 1, 1), QDate(2024, 12, 31));
    EXPECT_EQ(fenster.Label_Anzahl->text(), QStringLiteral("Datensätze: 0"));
    EXPECT_FALSE(fenster.Bb_Textdokument->isEnabled());

    // the register document belongs to the document generator
    fenster.Geschaeftsbuch_Suchen(QDate(2026, 3, 16), QDate(2026, 3, 16));
    // A click on a disabled button does nothing, so the search before it must find something: row
    // 4 alone lies on 2026-03-16.
    fenster.Bb_Textdokument->click();
    EXPECT_EQ(dialogs.texts().last(),
              QStringLiteral("Diese Funktion steht in dieser Installation nicht zur Verfügung."));
}

TEST_F(KpRegisterTest, ACancelledPeriodClosesTheWindowAndAnAnsweredOneListsIt)
{
    TDM_Datenbanken dm;
    ASSERT_TRUE(dm.Check_Connection());
    // Created on the heap because the window frees itself after a cancelled period; the QPointer
    // turns null when that happens.
    QPointer<TForm_Suchergebnis_KP_Auskunft> fenster = new TForm_Suchergebnis_KP_Auskunft(&dm);
    fenster->show();
    fenster->Zeitraum_Erfragen = [](QDate &von, QDate &bis) {
        von = QDate(2025, 12, 31);
        bis = QDate(2026, 1, 1);
        return true;
    };
    fenster->Geschaeftsbuch_Starten();
    // The period 2025-12-31 to 2026-01-01 takes in rows 3 and 1.
    EXPECT_EQ(fenster->Label_Anzahl->text(), QStringLiteral("Datensätze: 2"));
    fenster->Zeitraum_Erfragen = [](QDate &, QDate &) { return false; };
    fenster->Geschaeftsbuch_Starten();
    EXPECT_FALSE(dm.IBQuery_KP_Auskunft_Suche->isActive());
    // closed 300 ms later and freed with its close (waited for at most 5 s, as a
    // loaded machine may run the timer late)
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return fenster.isNull();
        },
        5000));
    // Does nothing once the window has freed itself. If the wait ran out, it removes the window
    // while dm, which it was given, still exists.
    delete fenster.data();
}
