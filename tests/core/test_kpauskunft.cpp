// The log of purchase-price information documents.

#include "core/mainwindowlink.h"
#include "core/tdm_datenbanken.h"
#include "core/tmodulspezifische_einstellungen.h"
#include "platform/data/query.h"
#include "platform/firebird/database.h"
#include "platform/firebird/statement.h"
#include "platform/firebird/transaction.h"
#include "tests/support/programmfenster.h"
#include "tests/support/recordingdialogs.h"
#include "tests/support/testdatabase.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QFile>

using namespace qz;

namespace {

// Gives both tests a database of their own and a second connection, admin, that reads or plants
// rows in KAUFPREISAUSKUNFT behind the back of TDM_Datenbanken. One test writes through the module
// and reads back through admin; the other inserts through admin and reads through the module's
// search query. An error in the module's writing therefore cannot be hidden by the same error in
// its reading.
class KpAuskunftTest : public ::testing::Test
{
protected:
    KpAuskunftTest()
        : window(db.folder())
    {
        // The rename has to come before admin.open(), which connects to the file under its new
        // name.
        QFile::rename(db.path(), db.folder() + QStringLiteral("/quendra.gdb"));
        admin.setDatabaseName(db.folder() + QStringLiteral("/quendra.gdb"));
        admin.open();
    }

    // Stays ahead of window, since members are initialised in the order of declaration and window
    // is built from db.folder(). It is also destroyed after admin, which has the file open.
    test::TestDatabase db;
    test::ProgrammFenster window;
    test::RecordingDialogs dialogs;
    fb::Database admin;
};

} // namespace

TEST_F(KpAuskunftTest, LogsAnIssuedInformationWithTheDateOnly)
{
    TDM_Datenbanken dm;
    ASSERT_TRUE(dm.Check_Connection());
    dm.Benutzer_Name = QStringLiteral("Verwalter");
    // The day is taken before and after the calls, so a run across midnight still passes: the
    // stored date may match either one.
    const QDate vorher = QDate::currentDate();
    dm.Protokolliere_Kaufpreisauskunft(5, 12, 2);
    dm.Protokolliere_Kaufpreisauskunft(201, 3, 1);
    const QDate nachher = QDate::currentDate();
    EXPECT_FALSE(dm.IBTransaction_KP_Auskunft->isActive());
    EXPECT_FALSE(dm.IBQuery_KP_Auskunft->isActive());

    // Started after both log calls on another connection, so it sees their rows only if the module
    // has committed them.
    fb::Transaction t(&admin);
    t.start();
    fb::Statement s(&admin, &t);
    s.setSql(QStringLiteral("SELECT ID, ERSTELLT_VON, ERSTELLT_AM, TEILMARKT, ANZAHL_VERTRAEGE, ART FROM "
                            "KAUFPREISAUSKUNFT ORDER BY ID"));
    s.execute();
    ASSERT_FALSE(s.eof());
    EXPECT_GT(s.asInteger(0), 0);
    EXPECT_EQ(s.asString(1), QStringLiteral("Verwalter"));
    const QDateTime am = s.value(2).toDateTime();
    EXPECT_EQ(am.time(), QTime(0, 0)); // no time of day
    EXPECT_TRUE(am.date() == vorher || am.date() == nachher);
    EXPECT_EQ(s.asInteger(3), 5);
    EXPECT_EQ(s.asInteger(4), 12);
    EXPECT_EQ(s.asInteger(5), 2);
    const qint64 erste = s.asInteger(0);
    ASSERT_TRUE(s.next());
    // With ORDER BY ID, the larger key also shows that the second call's row (201) comes after the
    // first (5).
    EXPECT_GT(s.asInteger(0), erste); // keys from the generator
    EXPECT_EQ(s.asInteger(3), 201);
    s.close();
    t.commit();
}

TEST_F(KpAuskunftTest, ListsThePeriodWithSearchKindAndDocumentTexts)
{
    struct Eintrag {
        int teilmarkt;
        int art;
        const char *teilmarktText;
        const char *dokument;
    };
    // Codes 0 and 120 have no submarket text, yet 120 with kind 1 still gives "intern": the two
    // calculated texts do not depend on each other. Kinds 0 and 3 give an empty document text.
    const Eintrag eintraege[] = {
        {1, 1, "unbebautes baureifes Land", "intern"},
        {2, 2, "bebaute Grundstücke", "extern"},
        {3, 3, "werdendes Bauland", ""},
        {4, 1, "land- und forstw. Flächen", "intern"},
        {5, 1, "Wohnungseigentum", "intern"},
        {6, 1, "Teileigentum", "intern"},
        {7, 1, "Erbbaurecht", "intern"},
        {8, 1, "Erbbaurecht", "intern"},
        {9, 1, "Erbbaugrundstück", "intern"},
        {10, 1, "Erbbaugrundstück", "intern"},
        {11, 1, "Erbbaurecht", "intern"},
        {14, 1, "Erbbaurecht", "intern"},
        {19, 1, "sonstige Flächen", "intern"},
        {201, 2, "freie Selektion", "extern"},
        {0, 0, "", ""},
        {120, 1, "", "intern"},
    };
    int id = 0;
    for (const Eintrag &e : eintraege)
        admin.executeImmediate(
            QStringLiteral("INSERT INTO KAUFPREISAUSKUNFT (ID, ERSTELLT_VON, ERSTELLT_AM, TEILMARKT, "
                           "ANZAHL_VERTRAEGE, ART) VALUES (%1, 'A', '2024-03-15', %2, 1, %3)")
                .arg(++id)
                .arg(e.teilmarkt)
                .arg(e.art));
    // outside the period
    admin.executeImmediate(QStringLiteral("INSERT INTO KAUFPREISAUSKUNFT (ID, ERSTELLT_AM, TEILMARKT) VALUES (99, "
                                          "'2024-04-01', 1)"));

    TDM_Datenbanken dm;
    ASSERT_TRUE(dm.Check_Connection());
    QList<int> anzahl;
    // Set before open(), which reports the count. The list must equal one entry of 16, so a second
    // report or the April row being counted would fail.
    dm.KP_Auskunft_Anzahl_Anzeigen = [&](int n) { anzahl << n; };
    data::Query &q = *dm.IBQuery_KP_Auskunft_Suche;
    q.paramByName(QStringLiteral("Von")).setValue(QDateTime(QDate(2024, 3, 1), QTime(0, 0)));
    q.paramByName(QStringLiteral("Bis")).setValue(QDateTime(QDate(2024, 3, 31), QTime(0, 0)));
    q.open();
    EXPECT_EQ(anzahl, QList<int> {static_cast<int>(std::size(eintraege))});
    // Counting must leave the cursor on the first row.
    EXPECT_EQ(q.recNo(), 1);
    EXPECT_FALSE(q.canModify());
    for (int i = 0; i < static_cast<int>(std::size(eintraege)); ++i) {
        const Eintrag &e = eintraege[i];
        SCOPED_TRACE(e.teilmarkt);
        // Rows got the IDs 1 to 16 in table order, so entry i has ID i + 1, whatever order the
        // query sorts in. A miss ends the test, as the fields would belong to another row.
        ASSERT_TRUE(q.locate(QStringLiteral("ID"), i + 1));
        EXPECT_EQ(q.fieldByName(QStringLiteral("CALC_TEILMARKT")).asString(), QString::fromUtf8(e.teilmarktText));
        EXPECT_EQ(q.fieldByName(QStringLiteral("CALC_TEXTDOKUMENT")).asString(), QString::fromUtf8(e.dokument));
    }
    q.close();
}
