/*
 * Checks the stored rows of BENUTZERVERWALTUNG and N_GUTACHTERAUSSCHUSSKENNUNG through the
 * datasets of the data module: defaults for new users, defaults for empty rights on editing,
 * refused deletions and the sort order of new codes. Each test builds its own Offen, so it starts
 * with a database of its own. Rows a test needs beforehand are inserted by SQL before the dataset
 * opens. Closing and reopening the dataset makes the later checks read what was stored rather than
 * what the dataset still holds.
 */
#include "dbwart/allgemein.h"
#include "dbwart/programmbenutzer.h"
#include "dbwart/tdm_dbwart.h"
#include "platform/data/field.h"
#include "platform/data/query.h"
#include "platform/firebird/database.h"
#include "tests/dbwart/hauptdatenbank.h"
#include "tests/support/recordingdialogs.h"

#include <gtest/gtest.h>

#include <QDir>

using namespace qz;
using namespace qz::dbwart;

namespace {

struct Offen {
    // A failed opening is recorded but does not stop the test: the ASSERT_ macros return on
    // failure in a way that a constructor does not allow.
    Offen()
    {
        EXPECT_TRUE(dm.Open_Quendra(false, QString(), QStringLiteral("egal"),
                                    Ordner_Mit_Trenner(QDir(h.db.folder()).path(), false, false)));
    }
    // Members are built in this order and destroyed in reverse, so the database exists before dm
    // opens it and outlives dm.
    test::Hauptdatenbank h;
    test::RecordingDialogs dialoge;
    TDM_DBWart dm;
};

QVariant wert(data::DataSet &ds, const char *feld)
{
    return ds.fieldByName(QLatin1String(feld)).value();
}

} // namespace

TEST(DBWartProgrammbenutzer, NeuerBenutzerTraegtDieVorgabenUndLeereRechteBekommenSieBeimBearbeiten)
{
    Offen o;
    o.dm.Open_Programmzugang();
    data::Query &q = o.dm.Programmzugang();
    q.append();
    q.fieldByName(QStringLiteral("NAME")).setValue(QStringLiteral("Meier"));
    q.post();
    o.dm.Close_Programmzugang();
    o.dm.Open_Programmzugang();
    ASSERT_TRUE(q.locate(QStringLiteral("NAME"), QStringLiteral("Meier")));
    const QPair<const char *, QVariant> erwartet[] = {
        {"AKTUALISIEREN", 1},         {"EXPORTIEREN", 1},     {"ZUGANG_WTE", 1},
        {"VERTRAGLOESCHEN", 1},       {"KOORDINATEN", 0},     {"RECHTEVERWALTUNG", 0},
        {"PROGRAMMEINSTELLUNGEN", 1}, {"SUCHPROFILE_SQL", 0},
    };
    for (const auto &[feld, soll] : erwartet)
        EXPECT_EQ(wert(q, feld).toInt(), soll.toInt()) << feld;
    // These three columns have no default, so a new user must come back with them null.
    for (const char *leer : {"VERTRAEGE_LOESCHEN", "VERTRAEGE_NEUBERECHNEN", "VN_GESPERRT"})
        EXPECT_TRUE(q.fieldByName(QLatin1String(leer)).isNull()) << leer;
    // an old user whose right is empty gets its default on entering edit mode; set rights stay
    q.edit();
    // Defaults are filled in on entering edit mode and not on posting, so the cleared right is
    // stored empty until the next edit().
    q.fieldByName(QStringLiteral("KOORDINATEN")).clear();
    // The default here is 1, so a 0 that survives the next edit() shows that a set right is not
    // overwritten.
    q.fieldByName(QStringLiteral("EXPORTIEREN")).setValue(0);
    q.post();
    q.edit();
    EXPECT_EQ(wert(q, "KOORDINATEN").toInt(), 0);
    // toInt() gives 0 for null as well; only this check shows that the default was really written.
    EXPECT_FALSE(q.fieldByName(QStringLiteral("KOORDINATEN")).isNull());
    EXPECT_EQ(wert(q, "EXPORTIEREN").toInt(), 0);
    q.cancel();
}

TEST(DBWartProgrammbenutzer, VerweigerteLoeschungWirdGemeldet)
{
    Offen o;
    test::TestDatabase::execute(o.h.datei,
                                QStringLiteral("INSERT INTO BENUTZERVERWALTUNG (ID, NAME) VALUES (901, 'Alt')"));
    test::TestDatabase::execute(o.h.datei,
                                QStringLiteral("INSERT INTO BENUTZERVERWALTUNG (ID, NAME) VALUES (902, 'Frei')"));
    // The foreign key has no delete rule, so Firebird refuses to delete user 901 while VERWEIS
    // points to it; 902 has no reference and can go.
    test::TestDatabase::execute(
        o.h.datei, QStringLiteral("CREATE TABLE VERWEIS (ID_B INTEGER REFERENCES BENUTZERVERWALTUNG (ID))"));
    test::TestDatabase::execute(o.h.datei, QStringLiteral("INSERT INTO VERWEIS VALUES (901)"));
    o.dm.Open_Programmzugang();
    data::Query &q = o.dm.Programmzugang();
    ASSERT_TRUE(q.locate(QStringLiteral("ID"), 901));
    const QString meldung = Loesche_Programmbenutzer(q);
    EXPECT_TRUE(meldung.startsWith(QStringLiteral("Der Benutzer \"Alt\" kann nicht gelöscht werden.")))
        << meldung.toStdString();
    EXPECT_TRUE(q.locate(QStringLiteral("ID"), 901));
    ASSERT_TRUE(q.locate(QStringLiteral("ID"), 902));
    // An empty text means the user was deleted; otherwise the text is the message for the
    // operator.
    EXPECT_TRUE(Loesche_Programmbenutzer(q).isEmpty());
    o.dm.Close_Programmzugang();
    o.dm.Open_Programmzugang();
    EXPECT_TRUE(q.locate(QStringLiteral("ID"), 901));
    EXPECT_FALSE(q.locate(QStringLiteral("ID"), 902));
}

TEST(DBWartGutachterausschusskennung, EingebauteBleibtUndSortierungAusDerID)
{
    Offen o;
    test::TestDatabase::execute(o.h.datei,
                                QStringLiteral("INSERT INTO N_GUTACHTERAUSSCHUSSKENNUNG (ID, BEZ, SORT_ORDER) "
                                               "VALUES (0, 'Gutachterausschuss', 0)"));
    TGutachterausschusskennungen k(o.dm.Quendra());
    k.Oeffnen();
    data::Query &q = k.Kennungen();
    ASSERT_TRUE(q.locate(QStringLiteral("ID"), 0));
    EXPECT_NO_THROW({
        try {
            // The refusal arrives as data::Abort, which is expected here. Another exception would
            // leave the inner try and fail the test.
            q.deleteRecord();
        } catch (const data::Abort &) { }
    });
    ASSERT_EQ(o.dialoge.messages.size(), 1);
    EXPECT_EQ(o.dialoge.messages[0].text, kGaaNichtLoeschen);
    q.append();
    q.fieldByName(QStringLiteral("BEZ")).setValue(QStringLiteral("GAA Nord"));
    q.fieldByName(QStringLiteral("BEZ_QUENDRAWEB")).setValue(QStringLiteral("Nord"));
    q.post();
    const QVariant id = wert(q, "ID");
    // The test never sets SORT_ORDER, so the value equal to the new key must come from the
    // dataset's own handling of the new row.
    EXPECT_EQ(wert(q, "SORT_ORDER"), id);
    k.Schliessen();
    k.Oeffnen();
    EXPECT_TRUE(q.locate(QStringLiteral("ID"), 0));
    ASSERT_TRUE(q.locate(QStringLiteral("ID"), id));
    EXPECT_EQ(wert(q, "SORT_ORDER").toInt(), id.toInt());
    q.deleteRecord(); // any other code can go
    k.Schliessen();
    k.Oeffnen();
    EXPECT_FALSE(q.locate(QStringLiteral("ID"), id));
}
