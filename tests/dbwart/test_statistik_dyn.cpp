/*
 * Puts the column tables of the dynamic statistics through one sequence of storing, refusing and
 * rereading rows, on a main database opened through TDM_DBWart. Each kind's TStatistikDynSpalten
 * supplies the query that takes the rows, and a refused post shows itself as data::Abort together
 * with a recorded message.
 */
#include "dbwart/allgemein.h"
#include "dbwart/statistik_dyn.h"
#include "dbwart/tdm_dbwart.h"
#include "platform/data/field.h"
#include "platform/data/query.h"
#include "platform/data/types.h"
#include "tests/dbwart/hauptdatenbank.h"
#include "tests/support/recordingdialogs.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QSet>

using namespace qz;
using namespace qz::dbwart;

namespace {

void setze(data::Query &q, const char *feld, const QVariant &wert)
{
    q.fieldByName(QLatin1String(feld)).setValue(wert);
}

} // namespace

// Each of the three column tables: a row with a statement but no default is
// kept, one with neither is refused with the information and nothing is
// stored; the keys come from the shared generator and the rows come back in
// descending column order.
TEST(DBWartStatistikDyn, ZeileBrauchtVorgabewertOderStatement)
{
    test::Hauptdatenbank h;
    test::RecordingDialogs dialoge;
    TDM_DBWart dm;
    ASSERT_TRUE(dm.Open_Quendra(false, QString(), QStringLiteral("egal"),
                                Ordner_Mit_Trenner(QDir(h.db.folder()).path(), false, false)));
    // Declared outside the loop, so that an ID used again in another table would make the set
    // smaller.
    QSet<int> ids;
    for (StatistikDynArt art : {StatistikDynArt::Allgemein, StatistikDynArt::Laender, StatistikDynArt::Marktsegmente}) {
        SCOPED_TRACE(TStatistikDynSpalten::Tabelle(art).toStdString());
        TStatistikDynSpalten &s = dm.Statistik_Dyn(art);
        s.Oeffnen();
        data::Query &q = s.Spalten();
        q.append();
        setze(q, "SPALTENNR", 1);
        setze(q, "BEZ", QStringLiteral("Anzahl"));
        setze(q, "SQL", QStringLiteral("SELECT COUNT(*) FROM VERTRAGSDATEN"));
        q.post();
        q.append();
        setze(q, "SPALTENNR", 2);
        // The reverse of the first row: a default without a statement is enough, and BEZ may stay
        // unset.
        setze(q, "VORGABEWERT", QStringLiteral("746"));
        q.post();
        const int vorher = dialoge.messages.size();
        q.append();
        setze(q, "SPALTENNR", 3);
        setze(q, "BEZ", QStringLiteral("leer"));
        // Blanks alone do not count as a default.
        setze(q, "VORGABEWERT", QStringLiteral("  "));
        EXPECT_THROW(q.post(), data::Abort);
        ASSERT_EQ(dialoge.messages.size(), vorher + 1);
        EXPECT_EQ(dialoge.messages.last().text, kStatistikDynLeer);
        // The refused row is still being edited, so it has to be cancelled before the close.
        EXPECT_TRUE(q.isEditing());
        q.cancel();
        // Reopening fetches the rows anew instead of trusting what the query still holds.
        s.Schliessen();
        s.Oeffnen();
        QList<int> spalten;
        for (q.first(); !q.eof(); q.next()) {
            spalten << q.fieldByName(QStringLiteral("SPALTENNR")).asInteger();
            ids << q.fieldByName(QStringLiteral("ID")).asInteger();
        }
        EXPECT_EQ(spalten, (QList<int> {2, 1}));
        s.Schliessen();
    }
    // Two stored rows in each of three tables: 3 * 2 = 6 different IDs.
    EXPECT_EQ(ids.size(), 6);
    dm.Close_Quendra();
}
