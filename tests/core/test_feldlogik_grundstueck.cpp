// Land register and parcels, attached objects, dependent choice lists,
// location features, salutation, questionnaire stamp and market-data notice
// of the open contract.

#include "core/db_utils.h"
#include "core/dienste.h"
#include "core/feldlogikdienste_grundstueck.h"
#include "core/tstandardeinstellungen.h"
#include "lookup/tdm_nachschlagelisten.h"
#include "platform/data/datasource.h"
#include "tests/core/vertragsfixture.h"
#include "tests/support/printers.h"

#include <QDate>
#include <QElapsedTimer>

using namespace qz;
using qz::data::Query;

namespace {

using Werte = std::vector<std::pair<const char *, QVariant>>;

// Adds two helpers for building up the open contract. They work on the module's own datasets, so
// the rules that run on append, on a field change and on post take part in the test as they do
// during data entry.
class FeldlogikB : public test::VertragsFixture
{
protected:
    // Appends a parcel to the current land-register entry and posts it.
    static void flurstueck(TDM_Datenbanken &dm, const Werte &werte)
    {
        Query &fs = *dm.IBQuery_Flurstueck;
        // append() already runs the rules for a new parcel: key, flags and, if the contract has
        // none, a land-register entry. The values are set afterwards in the order given, so they
        // override what append filled in.
        fs.append();
        for (const auto &[name, wert] : werte)
            F(fs, name).setValue(wert);
        fs.post();
    }
    // Appends a land-register entry, which becomes the current one.
    static void grundbuch(TDM_Datenbanken &dm, const QString &bezirk = QString())
    {
        Query &g = *dm.IBQuery_Grundbuch;
        g.append();
        // Without a district the column is left alone, so the entry holds just what the module
        // itself fills in.
        if (!bezirk.isEmpty())
            F(g, "GRUNDBUCHBEZIRK").setAsString(bezirk);
        g.post();
    }
};

// --- land register and parcels ---------------------------------------------------

TEST_F(FeldlogikB, AreasOfAllParcelsOfTheContract)
{
    struct Fall {
        const char *name;
        std::vector<std::pair<QVariant, QVariant>> parzellen; // area, partial area
        QVariant teilflaeche;
        double gesamt;
    };
    // An invalid QVariant stands for a null column, which the rules treat differently from 0.
    const QVariant leer;
    // A parcel counts with its partial area if that is above 0, otherwise with its full area: 500
    // + 300 = 800 in the first case. The partial sum is null if no parcel has a partial area, but
    // a stored 0 makes it 0, as the third case shows.
    const Fall faelle[] = {
        {"partial area replaces the area", {{500.0, leer}, {700.0, 300.0}}, 300.0, 800.0},
        {"one parcel", {{500.0, leer}}, leer, 500.0},
        {"partial area 0 counts as none", {{500.0, 0.0}}, 0.0, 500.0},
        {"parcel without area", {{leer, leer}, {250.5, leer}}, leer, 250.5},
    };
    for (const Fall &f : faelle) {
        auto dm = neuerVertrag();
        for (const auto &[flaeche, teil] : f.parzellen)
            flurstueck(*dm, {{"FLAECHE", flaeche}, {"TEILFLAECHE", teil}});
        Query &v = *dm->IBQuery_Vertragsdaten;
        EXPECT_EQ(F(v, "GR_GESAMTTEILFLAECHE").value(), f.teilflaeche) << f.name;
        EXPECT_DOUBLE_EQ(F(v, "GR_GESAMTFLAECHE").asFloat(), f.gesamt) << f.name;
        dm->Close_Vertragsdaten();
    }

    // parcels of every land-register entry count; a deleted one no longer
    auto dm = neuerVertrag();
    flurstueck(*dm, {{"FLAECHE", 500.0}});
    // The first parcel caused an entry to be created for it, so this is the contract's second
    // entry, and the next parcel belongs to it.
    grundbuch(*dm);
    flurstueck(*dm, {{"FLAECHE", 700.0}, {"TEILFLAECHE", 300.0}});
    Query &v = *dm->IBQuery_Vertragsdaten;
    EXPECT_DOUBLE_EQ(F(v, "GR_GESAMTFLAECHE").asFloat(), 800.0);
    // The current parcel is the one with 700 and 300. After it is gone 500 remains, and since no
    // partial area is left the partial sum returns to null.
    dm->IBQuery_Flurstueck->deleteRecord();
    EXPECT_DOUBLE_EQ(F(v, "GR_GESAMTFLAECHE").asFloat(), 500.0);
    EXPECT_TRUE(F(v, "GR_GESAMTTEILFLAECHE").isNull());
    // deleting the land-register entry of the other parcel leaves nothing
    dm->IBQuery_Grundbuch->first();
    dm->IBQuery_Grundbuch->deleteRecord();
    EXPECT_DOUBLE_EQ(F(v, "GR_GESAMTFLAECHE").asFloat(), 0.0);
}

TEST_F(FeldlogikB, AreasFollowTheParcelBeingTyped)
{
    auto dm = neuerVertrag();
    flurstueck(*dm, {{"FLAECHE", 500.0}});
    Query &v = *dm->IBQuery_Vertragsdaten;
    Query &fs = *dm->IBQuery_Flurstueck;
    // a new parcel counts with its typed area before it is posted
    fs.append();
    F(fs, "FLAECHE").setValue(650.0);
    // Setting a field is enough to renew the totals: 500 + 650 = 1150. Once the partial area of
    // 100 is typed it takes the place of the 650, so the total falls to 500 + 100 = 600.
    EXPECT_DOUBLE_EQ(F(v, "GR_GESAMTFLAECHE").asFloat(), 1150.0);
    F(fs, "TEILFLAECHE").setValue(100.0);
    EXPECT_DOUBLE_EQ(F(v, "GR_GESAMTFLAECHE").asFloat(), 600.0);
    EXPECT_DOUBLE_EQ(F(v, "GR_GESAMTTEILFLAECHE").asFloat(), 100.0);
    fs.post();
    EXPECT_DOUBLE_EQ(F(v, "GR_GESAMTFLAECHE").asFloat(), 600.0);
    // a stored parcel being changed counts once, with its new area
    fs.first();
    fs.edit();
    F(fs, "FLAECHE").setValue(400.0);
    // The typed 400 replaces the stored 500 of the same row: 400 + 100 = 500. If the stored row
    // were counted too, the total would be 1000.
    EXPECT_DOUBLE_EQ(F(v, "GR_GESAMTFLAECHE").asFloat(), 500.0);
    fs.cancel();
}

TEST_F(FeldlogikB, ParcelIdentifierForTheGisLinks)
{
    struct Fall {
        bool mitLand;
        const char *land, *folge;
        QVariant schluessel, gemarkung, flur, zaehler, nenner;
        bool ohneFlur; // ErfassungFlur of the graphics link
        QVariant erwartet;
    };
    const QVariant leer;
    // The first text reads FS, 05, 1234, 005, 00067, 008, 00: state, district key, Flur,
    // numerator, denominator and suffix, each padded with zeros or cut at the right to its width.
    // Without the state the key takes six places, and without a key the district name does, as in
    // 00Bonn. A missing denominator becomes 000. A missing district or numerator gives no text at
    // all, and so does a missing Flur, unless the graphics link works without it; then it becomes
    // 000.
    const Fall faelle[] = {
        {true, "05", "", "1234", "Bonn", "5", "67", "8", false, QStringLiteral("FS0512340050006700800")},
        {false, "05", "", "1234", "Bonn", "5", "67", "8", false, QStringLiteral("FS0012340050006700800")},
        {true, "05", "", "1234567", "Bonn", "5", "67", "8", false, QStringLiteral("FS0512340050006700800")},
        {false, "05", "", "1234567", "Bonn", "5", "67", "8", false, QStringLiteral("FS1234560050006700800")},
        {false, "05", "3", leer, "Bonn", "5", "67", leer, false, QStringLiteral("FS00Bonn0050006700003")},
        {true, "5", "12", "1234", "Bonn", "12345", "1234567", "8", false, QStringLiteral("FS0512341231234500812")},
        {true, "05", "", "1234", "Bonn", leer, "67", "8", false, leer},
        {true, "05", "", "1234", "Bonn", leer, "67", "8", true, QStringLiteral("FS0512340000006700800")},
        {true, "05", "", "1234", "Bonn", "5", leer, "8", false, leer},
        {true, "05", "", "1234", leer, "5", "67", "8", false, leer},
    };
    for (const Fall &f : faelle) {
        // Set anew for each case, because the window settings outlive the single contract and a
        // true would carry over into the following cases.
        window.settings.SetVexaLink_ErfassungFlur(f.ohneFlur);
        auto dm = neuerVertrag();
        dm->GIS_Use_Land = f.mitLand;
        dm->GIS_Land = QString::fromLatin1(f.land);
        dm->GIS_Folge = QString::fromLatin1(f.folge);
        flurstueck(*dm, {{"GEMARKUNGSSCHLUESSEL", f.schluessel},
                         {"GEMARKUNG", f.gemarkung},
                         {"FLUR", f.flur},
                         {"FLURSTUCK_1", f.zaehler},
                         {"FLURSTUCK_2", f.nenner}});
        const QVariant text = F(*dm->IBQuery_Flurstueck, "GIS_INFOTEXT").value();
        EXPECT_EQ(text, f.erwartet) << f.erwartet.toString().toStdString();
        dm->Close_Vertragsdaten();
    }
}

// The shortest input still fills every place: 2 for FS, 2 for the state, 4 for the key, 3 for the
// Flur, 5 for the numerator, 3 for the absent denominator and 2 for the empty suffix make 21.
TEST_F(FeldlogikB, IdentifierHasAlways21Characters)
{
    auto dm = neuerVertrag();
    dm->GIS_Use_Land = true;
    dm->GIS_Land = QStringLiteral("05");
    dm->GIS_Folge = QString();
    flurstueck(*dm, {{"GEMARKUNGSSCHLUESSEL", "1"}, {"GEMARKUNG", "Bonn"}, {"FLUR", "1"}, {"FLURSTUCK_1", "1"}});
    EXPECT_EQ(F(*dm->IBQuery_Flurstueck, "GIS_INFOTEXT").asString().size(), 21);
}

TEST_F(FeldlogikB, ExactlyOneMainParcelInTheWholeContract)
{
    struct Fall {
        int einstellung;
        const char *haupt; // parcel number of the main parcel
    };
    // Setting 0 picks A, the first parcel, and 1 picks C, which has the largest area of 900.
    // Setting 2 picks D, which is both the last parcel and the smallest one in this data.
    const Fall faelle[] = {{0, "A"}, {1, "C"}, {2, "D"}};
    for (const Fall &f : faelle) {
        auto dm = neuerVertrag();
        dm->Hauptflurstueck_Setzen = true;
        dm->Hauptflurstueck_Einstellung = f.einstellung;
        flurstueck(*dm, {{"FLURSTUCK_1", "A"}, {"FLAECHE", 500.0}});
        // B and D are marked by hand, in addition to the mark the contract's first parcel gets on
        // append. The rule therefore has to clear marks as well as set one, and it has to do so in
        // both land-register entries.
        flurstueck(*dm, {{"FLURSTUCK_1", "B"}, {"FLAECHE", 700.0}, {"HAUPTFLURSTUECK", 1}});
        grundbuch(*dm);
        flurstueck(*dm, {{"FLURSTUCK_1", "C"}, {"FLAECHE", 900.0}});
        flurstueck(*dm, {{"FLURSTUCK_1", "D"}, {"FLAECHE", 300.0}, {"HAUPTFLURSTUECK", 1}});
        dm->Set_Hauptflurstueck();
        const int id = dm->Offene_Vertrags_ID();
        const QString alle = QStringLiteral("FROM FLURSTUECKE F, GRUNDBUCH G WHERE F.ID_GRUNDBUCH = G.ID "
                                            "AND G.ID_VERTRAGSDATEN = %1")
                                 .arg(id);
        // The join over the land register covers all entries of the contract. Looking at the
        // parcel dataset alone would show just the parcels of the current entry.
        EXPECT_EQ(
            wert(*dm, QStringLiteral("SELECT COUNT(*) ") + alle + QStringLiteral(" AND F.HAUPTFLURSTUECK = 1")).toInt(),
            1)
            << f.einstellung;
        EXPECT_EQ(
            wert(*dm, QStringLiteral("SELECT F.FLURSTUCK_1 ") + alle + QStringLiteral(" AND F.HAUPTFLURSTUECK = 1"))
                .toString(),
            QString::fromLatin1(f.haupt))
            << f.einstellung;
        // the parcel list shows the marks and stays on its parcel
        Query &fs = *dm->IBQuery_Flurstueck;
        // D was entered last and is therefore current. Setting the marks must not move the cursor,
        // although the rows behind it have changed.
        EXPECT_EQ(F(fs, "FLURSTUCK_1").asString(), QStringLiteral("D"));
        EXPECT_EQ(F(fs, "CALC_HAUPTFLURSTUECK").asString(),
                  QString::fromLatin1(f.haupt) == QLatin1String("D") ? QStringLiteral("Ja") : QStringLiteral("Nein"));
        dm->Close_Vertragsdaten();
    }
}

// With equal areas the order of the rows is left to the database, because the statement sorts by
// area alone. The test therefore fixes no parcel, but runs the statement itself and expects the
// mark on its first row.
TEST_F(FeldlogikB, EqualAreasMarkTheParcelTheDatabaseReturnsFirst)
{
    auto dm = neuerVertrag();
    dm->Hauptflurstueck_Setzen = true;
    dm->Hauptflurstueck_Einstellung = 1;
    flurstueck(*dm, {{"FLURSTUCK_1", "1"}, {"FLAECHE", 500.0}});
    flurstueck(*dm, {{"FLURSTUCK_1", "2"}, {"FLAECHE", 500.0}});
    dm->Set_Hauptflurstueck();
    // the first row of the rule's own statement
    std::unique_ptr<fb::Statement> s = dm->Create_IBSQL();
    // This text has to stay the same as the statement of the rule. With another grouping or
    // sorting the database could return the two equal rows in a different order, and the
    // comparison would mean nothing.
    s->setSql(
        QStringLiteral("SELECT MAX(F.FLAECHE) as flaeche, F.ID as id FROM FLURSTUECKE F , GRUNDBUCH G "
                       "WHERE G.ID_VERTRAGSDATEN = :IDV AND F.ID_GRUNDBUCH = G.ID GROUP BY id ORDER BY flaeche DESC "));
    s->param(QStringLiteral("IDV")).setValue(dm->Offene_Vertrags_ID());
    s->execute();
    // Columns are counted from 0, so 1 is the parcel's ID and 0 would be the area.
    const int zuerst = static_cast<int>(s->asInteger(1));
    s->close();
    // The count runs over the whole table, not just this contract, so it depends on no other
    // contract having a marked parcel.
    EXPECT_EQ(wert(*dm, QStringLiteral("SELECT COUNT(*) FROM FLURSTUECKE WHERE HAUPTFLURSTUECK = 1")).toInt(), 1);
    EXPECT_EQ(wert(*dm, QStringLiteral("SELECT ID FROM FLURSTUECKE WHERE HAUPTFLURSTUECK = 1")).toInt(), zuerst);
}

TEST_F(FeldlogikB, MainParcelOnlyWhenSetUp)
{
    struct Fall {
        bool setzen;
        int einstellung;
    };
    // The rule is off in the first case; in the others it is on, but the setting lies outside 0 to
    // 2. Each time the call has to leave the marks as they were. Setting 1, for example, would
    // move the mark to the parcel with 900.
    for (const Fall f : {Fall {false, 0}, Fall {true, -1}, Fall {true, 3}}) {
        auto dm = neuerVertrag();
        dm->Hauptflurstueck_Setzen = f.setzen;
        dm->Hauptflurstueck_Einstellung = f.einstellung;
        // the first parcel is the main parcel; without the rule a larger one stays beside it
        flurstueck(*dm, {{"FLURSTUCK_1", "1"}, {"FLAECHE", 500.0}});
        flurstueck(*dm, {{"FLURSTUCK_1", "2"}, {"FLAECHE", 900.0}});
        dm->Set_Hauptflurstueck();
        EXPECT_EQ(F(*dm->IBQuery_Flurstueck, "HAUPTFLURSTUECK").asInteger(), 0);
        EXPECT_EQ(F(*dm->IBQuery_Flurstueck, "CALC_HAUPTFLURSTUECK").asString(), QStringLiteral("Nein"));
        EXPECT_EQ(wert(*dm, QStringLiteral("SELECT FLURSTUCK_1 FROM FLURSTUECKE WHERE HAUPTFLURSTUECK = 1 AND "
                                           "ID_GRUNDBUCH IN (SELECT ID FROM GRUNDBUCH WHERE ID_VERTRAGSDATEN = %1)")
                                .arg(dm->Offene_Vertrags_ID()))
                      .toString(),
                  QStringLiteral("1"));
        dm->Close_Vertragsdaten();
    }
}

TEST_F(FeldlogikB, NewParcelGetsItsEntryKeyFlagsAndALandRegisterEntry)
{
    auto dm = neuerVertrag();
    EXPECT_TRUE(dm->IBQuery_Grundbuch->isEmpty());
    Query &fs = *dm->IBQuery_Flurstueck;
    fs.append(); // a contract without land register gets an empty entry first
    EXPECT_EQ(dm->IBQuery_Grundbuch->recordCount(), 1);
    // The parcel already carries the key of the new entry while it is still unposted, so the entry
    // has to exist before the parcel's defaults are filled in.
    EXPECT_EQ(F(fs, "ID_GRUNDBUCH").value(), F(*dm->IBQuery_Grundbuch, "ID").value());
    EXPECT_FALSE(F(fs, "ID").isNull());
    for (const char *flag : {"GIS_ISSET", "BRUCHTEILSEIGENTUM"})
        EXPECT_EQ(F(fs, flag).value(), QVariant(0)) << flag;
    // the contract's first parcel is its main parcel, the next one is not
    EXPECT_EQ(F(fs, "HAUPTFLURSTUECK").value(), QVariant(1));
    EXPECT_EQ(F(fs, "CALC_HAUPTFLURSTUECK").asString(), QStringLiteral("Ja"));
    const QVariant id = F(fs, "ID").value();
    fs.post();
    // the key drawn on append is the one stored: the generator was asked once
    EXPECT_EQ(wert(*dm, QStringLiteral("SELECT COUNT(*) FROM FLURSTUECKE WHERE ID = %1").arg(id.toInt())).toInt(), 1);
    // GEN_ID with a step of 0 reads the generator without advancing it. If a second key had been
    // drawn on posting, the value would be higher than the ID shown on append.
    EXPECT_EQ(wert(*dm, QStringLiteral("SELECT GEN_ID(G_FLURSTUECKE, 0) FROM RDB$DATABASE")).toInt(), id.toInt());
    EXPECT_EQ(F(*dm->IBQuery_Grundbuch, "ID_VERTRAGSDATEN").asInteger(), dm->Offene_Vertrags_ID());
    fs.append();
    EXPECT_EQ(F(fs, "HAUPTFLURSTUECK").value(), QVariant(0));
    fs.cancel();
}

TEST_F(FeldlogikB, ProposalOfTheLastParcelForTheSecondParcelOfAnEntry)
{
    auto dm = neuerVertrag();
    dm->Flur_Auto_Fuellen = true;
    // A remembered district is present from the start, so the null check on the first parcel shows
    // that the position within the entry decides, not just whether something is remembered.
    dm->Letzte_Gemarkung = QStringLiteral("Alt");
    Query &fs = *dm->IBQuery_Flurstueck;
    fs.append();
    EXPECT_TRUE(F(fs, "GEMARKUNG").isNull()); // the first parcel of an entry: no proposal
    F(fs, "GEMARKUNG").setAsString(QStringLiteral("Poppelsdorf"));
    F(fs, "GEMARKUNGSSCHLUESSEL").setAsString(QStringLiteral("5301"));
    F(fs, "FLUR").setAsString(QStringLiteral("7"));
    F(fs, "FLURSTUCK_1").setAsString(QStringLiteral("11"));
    fs.post();
    // Posting is what renews the remembered values. The next append takes district, key and Flur
    // from them, but not the parcel number, which has to be typed for each parcel.
    EXPECT_EQ(dm->Letzte_Gemarkung, QStringLiteral("Poppelsdorf"));
    fs.append();
    EXPECT_EQ(F(fs, "GEMARKUNG").asString(), QStringLiteral("Poppelsdorf"));
    EXPECT_EQ(F(fs, "GEMARKUNGSSCHLUESSEL").asString(), QStringLiteral("5301"));
    EXPECT_EQ(F(fs, "FLUR").asString(), QStringLiteral("7"));
    EXPECT_TRUE(F(fs, "FLURSTUCK_1").isNull());
    // Discards the proposed parcel, so that the entry again has one posted parcel and the append
    // below meets the same situation with the setting switched off.
    fs.cancel();
    // without the setting there is no proposal
    dm->Flur_Auto_Fuellen = false;
    fs.append();
    EXPECT_TRUE(F(fs, "GEMARKUNG").isNull());
    fs.cancel();
}

TEST_F(FeldlogikB, FindOrCreateLandRegisterEntries)
{
    auto dm = neuerVertrag();
    int id = 0;
    // The arguments are pairs of value and flag for district, volume, sheet and running number. A
    // false flag leaves that column out of the search, so with four of them the first entry of the
    // contract matches.
    dm->Find_Grundbuch(id, QString(), false, QString(), false, QString(), false, QString(), false);
    EXPECT_EQ(id, -1); // none yet: a new empty entry
    Query &g = *dm->IBQuery_Grundbuch;
    ASSERT_EQ(g.recordCount(), 1);
    const int erster = F(g, "ID").asInteger();
    // The same call now finds the entry created by the first one. The -1 before says that nothing
    // was found, even though an entry was added at that moment; its key has to be read from the
    // dataset.
    dm->Find_Grundbuch(id, QString(), false, QString(), false, QString(), false, QString(), false);
    EXPECT_EQ(id, erster);

    // Unlike the search, this call gives back no key. The entry it leaves current is how the
    // caller gets at the result.
    dm->Ensure_Grundbuch(QStringLiteral("Bonn"), true, QStringLiteral("3"), true, QStringLiteral("12"), true,
                         QStringLiteral("1"), false);
    EXPECT_EQ(g.recordCount(), 2);
    EXPECT_EQ(F(g, "GRUNDBUCHBEZIRK").asString(), QStringLiteral("Bonn")); // the new entry is current
    EXPECT_EQ(F(g, "GRUNDBUCHBAND").asString(), QStringLiteral("3"));
    EXPECT_EQ(F(g, "GRUNDBUCHBLATT").asString(), QStringLiteral("12"));
    EXPECT_TRUE(F(g, "GRUNDBUCH_LFD_NR").isNull()); // not taking part
    const int bonn = F(g, "ID").asInteger();

    struct Fall {
        const char *bezirk;
        bool mitBezirk;
        const char *blatt;
        bool mitBlatt;
        int erwartet; // 0: the first entry, 1: Bonn, -1: none
    };
    // A column takes part through its flag, not through its text: the empty sheet in the second
    // row does not exclude Bonn, which has sheet 12. With no column taking part the first entry is
    // returned again.
    const Fall faelle[] = {{"Bonn", true, "12", true, 1},
                           {"Bonn", true, "", false, 1},
                           {"", false, "12", true, 1},
                           {"", false, "", false, 0},
                           {"Köln", true, "", false, -1}};
    for (const Fall &f : faelle) {
        dm->Find_Grundbuch(id, QString::fromUtf8(f.bezirk), f.mitBezirk, QString(), false, QString::fromLatin1(f.blatt),
                           f.mitBlatt, QString(), false);
        // The keys are drawn at run time, so the table holds markers, which are translated here: 0
        // to the first entry, 1 to the Bonn entry and -1 to itself.
        EXPECT_EQ(id, f.erwartet == 0 ? erster : f.erwartet == 1 ? bonn : -1) << f.bezirk << " " << f.blatt;
    }
    // First entry, Bonn and Köln make three. The four searches that found something added nothing.
    EXPECT_EQ(g.recordCount(), 3); // Köln was created
}

TEST_F(FeldlogikB, ParcelPresentInTheContract)
{
    auto dm = neuerVertrag();
    flurstueck(*dm, {{"GEMARKUNG", "Bonn"}, {"FLUR", "5"}, {"FLURSTUCK_1", "67"}, {"FLURSTUCK_2", "8"}});
    struct Fall {
        const char *gemarkung, *flur, *zaehler, *nenner;
        bool vorhanden;
    };
    // Blanks around the numbers are ignored. An empty or blank denominator matches any
    // denominator, so 67 alone finds the stored 67/8, whereas a 9 given in its place does not.
    // District and Flur have to agree as well.
    const Fall faelle[] = {
        {"Bonn", "5", "67", "8", true},   {"Bonn", "5", " 67 ", " 8 ", true}, {"Bonn", "5", "67", "", true},
        {"Bonn", "5", "67", "  ", true},  {"Bonn", "5", "67", "9", false},    {"Bonn", "6", "67", "8", false},
        {"Beuel", "5", "67", "8", false},
    };
    for (const Fall &f : faelle)
        EXPECT_EQ(dm->Flurstueck_Vorhanden(QString::fromLatin1(f.gemarkung), QString::fromLatin1(f.flur),
                                           QString::fromLatin1(f.zaehler), QString::fromLatin1(f.nenner)),
                  f.vorhanden)
            << f.zaehler << "/" << f.nenner;
}

// Uses the lookup lists in three directions: district from key, key from district on posting, and
// area with coordinates from the parcel list. The rows inserted first are chosen so that each
// direction meets unique and ambiguous matches.
TEST_F(FeldlogikB, DistrictKeyAreaAndCoordinatesFromTheLookupLists)
{
    exec(
        QStringLiteral("INSERT INTO N_GEMARKUNGSSCHLUESSEL (GEMARKUNG, GEMARKUNGSSCHLUESSEL) VALUES ('Bonn', '5301')"));
    exec(QStringLiteral(
        "INSERT INTO N_GEMARKUNGSSCHLUESSEL (GEMARKUNG, GEMARKUNGSSCHLUESSEL) VALUES ('Beuel', '5302')"));
    exec(QStringLiteral(
        "INSERT INTO N_GEMARKUNGSSCHLUESSEL (GEMARKUNG, GEMARKUNGSSCHLUESSEL) VALUES ('Beuel-Ost', '5302')"));
    exec(QStringLiteral(
        "INSERT INTO N_GEMARKUNGSSCHLUESSEL (GEMARKUNG, GEMARKUNGSSCHLUESSEL) VALUES ('Duisdorf', '5303')"));
    exec(QStringLiteral(
        "INSERT INTO N_GEMARKUNGSSCHLUESSEL (GEMARKUNG, GEMARKUNGSSCHLUESSEL) VALUES ('Duisdorf', '5304')"));
    exec(QStringLiteral("INSERT INTO N_ORTGEMARKUNGSSCHLUESSEL (GEMARKUNG, GEMARKUNGSSCHLUESSEL, GEMEINDE) "
                        "VALUES ('Duisdorf', '5309', 'Hardtberg')"));
    exec(QStringLiteral("INSERT INTO N_RWHWFLAECHE (ID, GEMARKUNG, FLUR, FLURSTUECK_1, FLURSTUECK_2, FLAECHE, RW, HW) "
                        "VALUES (1, 'Bonn', 5, '67', '8', 612.5, 2577000.25, 5620000.75)"));
    exec(QStringLiteral("INSERT INTO N_RWHWFLAECHE (ID, GEMARKUNG, FLUR, FLURSTUECK_1, FLURSTUECK_2, FLAECHE, RW, HW) "
                        "VALUES (2, 'Bonn', 5, '68', NULL, 100, 1, 2)"));
    exec(QStringLiteral("INSERT INTO N_RWHWFLAECHE (ID, GEMARKUNG, FLUR, FLURSTUECK_1, FLURSTUECK_2, FLAECHE, RW, HW) "
                        "VALUES (3, 'Bonn', 6, '70', NULL, 100, 1, 2)"));
    exec(QStringLiteral("INSERT INTO N_RWHWFLAECHE (ID, GEMARKUNG, FLUR, FLURSTUECK_1, FLURSTUECK_2, FLAECHE, RW, HW) "
                        "VALUES (4, 'Bonn', 6, '70', NULL, 200, 3, 4)"));

    auto dm = neuerVertrag();
    // The lists are tied to the module by this constructor; the test never passes them to it
    // again. Declared after dm, they are also destroyed before it.
    TDM_Nachschlagelisten listen(dm.get());
    int auswahlen = 0;
    bool ok = true;
    // Takes the clerk's place in the picker. The choice is made by moving the cursor of the list,
    // here to the last row, and the return value says whether it was confirmed. The captured
    // variables let each case set the answer and count the calls. A list with a single row must
    // never get here.
    listen.Gemarkungsliste_Anzeigen = [&](data::DataSet &liste, const TDM_Nachschlagelisten::Gemarkungsauswahl &a) {
        ++auswahlen;
        EXPECT_GT(liste.recordCount(), 1);
        EXPECT_FALSE(a.Hinweis.isEmpty());
        liste.last();
        return ok;
    };
    Query &fs = *dm->IBQuery_Flurstueck;

    // district from its key: one row, several rows with the picker, cancelled
    struct Fall {
        const char *schluessel;
        bool ok;
        QVariant gemarkung;
        int auswahlen;
    };
    // Key 5301 has one district and is taken without asking. Key 5302, found despite the blanks,
    // has two, so the picker opens and its last row, Beuel-Ost, wins. After a cancel, or with an
    // unknown key, the district stays null.
    const Fall faelle[] = {{"5301", true, QStringLiteral("Bonn"), 0},
                           {" 5302 ", true, QStringLiteral("Beuel-Ost"), 1},
                           {"5302", false, QVariant(), 1},
                           {"9999", true, QVariant(), 0}};
    for (const Fall &f : faelle) {
        auswahlen = 0;
        ok = f.ok;
        fs.append();
        F(fs, "GEMARKUNGSSCHLUESSEL").setAsString(QString::fromLatin1(f.schluessel));
        dm->Set_Gemarkung_aus_Schluessel();
        EXPECT_EQ(F(fs, "GEMARKUNG").value(), f.gemarkung) << f.schluessel;
        EXPECT_EQ(auswahlen, f.auswahlen) << f.schluessel;
        fs.cancel();
    }

    // key from the district on posting: the municipality's key first
    ok = true;
    Query &v = *dm->IBQuery_Vertragsdaten;
    // The municipality is set in the contract without posting it, so the lookup has to use the
    // value now in the dataset. For Duisdorf in Hardtberg the municipality list gives 5309, which
    // takes precedence over 5303 and 5304.
    Edit_DataSet(v);
    F(v, "GR_ORTSNAME").setAsString(QStringLiteral("Hardtberg"));
    flurstueck(*dm, {{"GEMARKUNG", "Duisdorf"}, {"FLURSTUCK_1", "1"}});
    EXPECT_EQ(F(fs, "GEMARKUNGSSCHLUESSEL").asString(), QStringLiteral("5309"));
    Edit_DataSet(v);
    F(v, "GR_ORTSNAME").setAsString(QStringLiteral("Bonn"));
    // For Duisdorf in Bonn the municipality list has no row. The general list then offers 5303 and
    // 5304, so exactly one picker call is expected, counted from 0 here.
    auswahlen = 0;
    flurstueck(*dm, {{"GEMARKUNG", "Duisdorf"}, {"FLURSTUCK_1", "2"}});
    EXPECT_EQ(F(fs, "GEMARKUNGSSCHLUESSEL").asString(), QStringLiteral("5304")); // chosen among two
    EXPECT_EQ(auswahlen, 1);
    flurstueck(*dm, {{"GEMARKUNG", "Bonn"}, {"GEMARKUNGSSCHLUESSEL", "0000"}, {"FLURSTUCK_1", "3"}});
    EXPECT_EQ(F(fs, "GEMARKUNGSSCHLUESSEL").asString(), QStringLiteral("0000")); // a key given stays

    // area and centre point of exactly one parcel of the list
    struct Lage {
        const char *flur, *zaehler, *nenner;
        bool gefunden;
    };
    // Data is taken over just for a single match. An empty denominator looks for rows without one,
    // so it finds 68 but not 67/8. Parcel 70 exists twice and is left alone, since neither row can
    // be preferred.
    const Lage lagen[] = {{"5", "67", "8", true}, // found
                          {"5", "68", "", true}, // no denominator: only rows without one
                          {"5", "67", "", false}, // the row has a denominator
                          {"6", "70", "", false}, // two rows
                          {"", "68", "", true}}; // no Flur: any Flur
    for (const Lage &l : lagen) {
        // The flag is reset by hand, because the module sets it but does not clear it between
        // parcels. Otherwise the first hit would make all later cases look like hits.
        dm->Koordinaten_Geaendert = false;
        fs.append();
        F(fs, "GEMARKUNG").setAsString(QStringLiteral("Bonn"));
        F(fs, "FLUR").setAsString(QString::fromLatin1(l.flur));
        F(fs, "FLURSTUCK_1").setAsString(QString::fromLatin1(l.zaehler));
        F(fs, "FLURSTUCK_2").setAsString(QString::fromLatin1(l.nenner));
        // A known area of 1.0 shows whether the lookup wrote anything: a hit on 67/8 turns it into
        // 612.5, while a miss has to leave it standing.
        F(fs, "FLAECHE").setAsFloat(1.0);
        dm->Set_Flurstueck_Daten();
        EXPECT_EQ(dm->Koordinaten_Geaendert, l.gefunden) << l.flur << " " << l.zaehler;
        // Exact values are checked for 67/8 alone. RW goes to GK_R and HW to GK_H; swapping the
        // two would go unnoticed in the flag.
        if (QLatin1String(l.zaehler) == QLatin1String("67") && l.gefunden) {
            EXPECT_DOUBLE_EQ(F(fs, "FLAECHE").asFloat(), 612.5);
            EXPECT_DOUBLE_EQ(F(fs, "GK_R").asFloat(), 2577000.25);
            EXPECT_DOUBLE_EQ(F(fs, "GK_H").asFloat(), 5620000.75);
        } else if (!l.gefunden) {
            EXPECT_DOUBLE_EQ(F(fs, "FLAECHE").asFloat(), 1.0);
            EXPECT_TRUE(F(fs, "GK_R").isNull());
        }
        fs.cancel();
    }
}

TEST_F(FeldlogikB, CoordinatesTypedInMarkTheChange)
{
    auto dm = neuerVertrag();
    EXPECT_FALSE(dm->Koordinaten_Geaendert);
    flurstueck(*dm, {{"FLURSTUCK_1", "1"}});
    EXPECT_FALSE(dm->Koordinaten_Geaendert);
    Query &fs = *dm->IBQuery_Flurstueck;
    fs.edit();
    // The flag is raised by the field change itself, before the parcel is posted. Posting a parcel
    // without coordinates, as above, does not raise it.
    F(fs, "GK_H").setAsFloat(5620000.0);
    EXPECT_TRUE(dm->Koordinaten_Geaendert);
    fs.post();
    dm->Close_Vertragsdaten();
    EXPECT_TRUE(dm->Koordinaten_Geaendert); // never reset during the run
}

TEST_F(FeldlogikB, ButtonsOfTheEntryWindowFollowTheirDatasets)
{
    auto dm = arbeitsplatz();
    QList<bool> grundbuch, kataster;
    // The callbacks are set before the contract is opened, because the first button states are
    // reported while it opens. That is why this test starts without an open contract.
    dm->Grundbuch_Button_Anzeigen = [&](bool b) { grundbuch << b; };
    dm->Kataster_Button_Anzeigen = [&](bool b) { kataster << b; };
    ASSERT_TRUE(dm->Open_Vertragsdaten(-1, false));
    ASSERT_FALSE(grundbuch.isEmpty());
    EXPECT_FALSE(grundbuch.last());
    EXPECT_FALSE(kataster.last());
    // One parcel switches both buttons on, since appending it to an empty contract also creates
    // the land-register entry. Just the last reported state is compared; how often the module
    // reports is left open.
    flurstueck(*dm, {{"FLURSTUCK_1", "1"}});
    EXPECT_TRUE(grundbuch.last());
    EXPECT_TRUE(kataster.last());
    // With the parcel deleted its entry remains, so the buttons go off one after the other, not
    // together.
    dm->IBQuery_Flurstueck->deleteRecord();
    EXPECT_FALSE(kataster.last());
    dm->IBQuery_Grundbuch->deleteRecord();
    EXPECT_FALSE(grundbuch.last());
}

TEST_F(FeldlogikB, ParcelListFollowsTheCurrentLandRegisterEntry)
{
    auto dm = neuerVertrag();
    flurstueck(*dm, {{"FLURSTUCK_1", "1"}});
    flurstueck(*dm, {{"FLURSTUCK_1", "2"}});
    grundbuch(*dm);
    // Moving to the new entry reloads the parcel list, which is empty until a parcel is added
    // there. Parcels 1 and 2 belong to the entry created along with the first of them.
    EXPECT_TRUE(dm->IBQuery_Flurstueck->isEmpty());
    flurstueck(*dm, {{"FLURSTUCK_1", "3"}});
    dm->IBQuery_Grundbuch->first();
    EXPECT_EQ(dm->IBQuery_Flurstueck->recordCount(), 2);
    // typing into the entry keeps a parcel that is being edited
    Query &fs = *dm->IBQuery_Flurstueck;
    fs.edit();
    F(fs, "LAGE").setAsString(QStringLiteral("Am Hang"));
    dm->IBQuery_Grundbuch->edit();
    F(*dm->IBQuery_Grundbuch, "GRUNDBUCHBLATT").setAsString(QStringLiteral("7"));
    // Changing a field of the entry must not reload its parcels, or the text just typed into LAGE
    // would be lost. Just a move to another entry changes the list.
    EXPECT_TRUE(fs.isEditing());
    EXPECT_EQ(F(fs, "LAGE").asString(), QStringLiteral("Am Hang"));
    fs.post();
    dm->IBQuery_Grundbuch->post();
}

// --- attached objects ------------------------------------------------------------------

class Objektfenster : public TDM_Datenbanken::Externe_Objekte_Dienst
{
public:
    // Stands in for the window that shows attachments. It displays nothing and records each call,
    // so a test can read the latest state and count how often the module reported one.
    void Set_Speichern_Aktiv(bool a) override { speichern << a; }
    // The module asks this before it requests a preview; the test switches the answer through the
    // field below.
    bool Vorschau_Aktiv() const override { return vorschau; }
    void BildVorschau() override { ++vorschauen; }
    void Zeige_Objekt_Info(const QString &symbol, const QString &text) override
    {
        symbole << symbol;
        texte << text;
    }
    QList<bool> speichern;
    bool vorschau = false;
    int vorschauen = 0;
    QStringList symbole, texte;
};

TEST_F(FeldlogikB, NewAttachmentIsAnOutsideFile)
{
    auto dm = neuerVertrag();
    ASSERT_TRUE(dm->Open_Ext_Objekte());
    Query &z = *dm->IBQuery_ZUS_OBJEKTE;
    z.append();
    EXPECT_EQ(F(z, "EXTERN").asInteger(), 1);
    EXPECT_EQ(F(z, "C_EXTERN").asString(), QStringLiteral("externer Datei"));
    EXPECT_EQ(F(z, "ID_VERTRAGSDATEN").asInteger(), dm->Offene_Vertrags_ID());
    EXPECT_FALSE(F(z, "ID").isNull());
    // The description is derived from EXTERN and follows the change at once, before posting. The 1
    // set on append is therefore a default that can be overwritten.
    F(z, "EXTERN").setAsInteger(0);
    EXPECT_EQ(F(z, "C_EXTERN").asString(), QStringLiteral("Datenbank"));
    z.post();
    // an edit leaves a stored kind as it is
    z.edit();
    EXPECT_EQ(F(z, "EXTERN").asInteger(), 0);
    z.cancel();
}

TEST_F(FeldlogikB, PhotoWindowFollowsTheCurrentAttachment)
{
    auto dm = neuerVertrag();
    Objektfenster fenster_;
    // The service is set before the attachments are opened, so the window is told about the
    // current object from the beginning.
    dm->Set_Externe_Objekte_Dienst(&fenster_);
    ASSERT_TRUE(dm->Open_Ext_Objekte());
    Query &z = *dm->IBQuery_ZUS_OBJEKTE;
    struct Objekt {
        int extern_;
        const char *pfad;
        int url;
        bool speichern;
        const char *info; // the start of the information text
    };
    // Saving is offered for objects held in the database, those with EXTERN 0, and not for outside
    // files. The text depends on URL and path: URL 1 is announced as HTML and the ending qzx as a
    // QZX file, even though that object is an outside file.
    const Objekt objekte[] = {
        {1, "/daten/foto.jpg", 0, false, "Information: "},
        {0, "/daten/plan", 0, true, "Information: Datei"},
        {0, "https://example.org/karte", 1, true, "Information: HTML"},
        {1, "/daten/notiz.qzx", 0, false, "Information: QZX-Datei"},
    };
    for (const Objekt &o : objekte) {
        z.append();
        F(z, "EXTERN").setAsInteger(o.extern_);
        F(z, "PFAD").setAsString(QString::fromLatin1(o.pfad));
        F(z, "URL").setAsInteger(o.url);
        z.post();
        EXPECT_TRUE(fenster_.texte.last().startsWith(QString::fromLatin1(o.info)))
            << fenster_.texte.last().toStdString();
    }
    // Drops what was recorded while the rows were added, so the following checks see just the
    // states reported while moving through them. The loop expects the rows in the order in which
    // they were appended.
    fenster_.speichern.clear();
    fenster_.vorschau = true;
    z.first();
    for (const Objekt &o : objekte) {
        EXPECT_EQ(fenster_.speichern.last(), o.speichern) << o.pfad;
        EXPECT_TRUE(fenster_.texte.last().startsWith(QString::fromLatin1(o.info))) << o.pfad;
        z.next();
    }
    // At least one preview for each of the four objects. More are allowed, because the module may
    // refresh the same object several times.
    EXPECT_GE(fenster_.vorschauen, 4);
    // the window is gone: nothing is shown any more
    dm->Set_Externe_Objekte_Dienst(nullptr);
    // Counted after the window was taken away. The move to the first row would otherwise add
    // another text, as it did above. Clearing the pointer also matters because the window object
    // is destroyed before dm.
    const int gezeigt = fenster_.texte.size();
    z.first();
    EXPECT_EQ(fenster_.texte.size(), gezeigt);
}

// --- dependent choice lists -----------------------------------------------------------------

class Filterlisten : public TDM_Datenbanken::UBBL_Filter_Dienst
{
public:
    // All four methods write to one log with their own prefix. A call that reaches the wrong list,
    // or a second list by mistake, shows up there.
    void Filter_ZN_Art_Baul_Nutz(int id) override { log << QStringLiteral("ZN %1").arg(id); }
    void Filter_Nutzungsart_Unten(int id) override { log << QStringLiteral("Nutzungsart %1").arg(id); }
    void Filter_Quartiercharakter2(int id) override { log << QStringLiteral("Quartier %1").arg(id); }
    void Filter_Siedlungscharakter2(int id) override { log << QStringLiteral("Siedlung %1").arg(id); }
    QStringList log;
};

TEST_F(FeldlogikB, UpperChoicesFilterTheirLowerLists)
{
    auto dm = neuerVertrag();
    Filterlisten listen;
    dm->Set_UBBL_Filter_Dienst(&listen);
    Query &land = *dm->IBQuery_UnbebautesBaureifesLand;
    land.edit();
    const std::pair<const char *, const char *> faelle[] = {{"BRW_ART", "ZN 4"},
                                                            {"NUTZUNGSART_OBEN", "Nutzungsart 4"},
                                                            {"QUARTIERCHARAKTER1", "Quartier 4"},
                                                            {"SIEDLUNGSCHARAKTER1", "Siedlung 4"}};
    for (const auto &[spalte, erwartet] : faelle) {
        listen.log.clear();
        F(land, spalte).setAsInteger(4);
        // Comparing the whole list demands exactly one call per change, with the new value 4 as
        // its argument. The call comes as soon as the field is set, before the row is posted.
        EXPECT_EQ(listen.log, QStringList {QString::fromLatin1(erwartet)}) << spalte;
    }
    dm->Set_UBBL_Filter_Dienst(nullptr);
    F(land, "BRW_ART").setAsInteger(5); // no land lists: nothing to filter
    land.post();
}

// --- location features -------------------------------------------------------------------------

TEST_F(FeldlogikB, LocationFeaturesTakenOverWithTheClerksConsent)
{
    // The answers are given in the order of the questions, and a question is put just for a column
    // that differs. The number of questions is therefore checked together with the result.
    struct Fall {
        const char *name;
        QStringList gegeben; // quality, index area, classification, procedure area
        QList<ModalResult> antworten;
        QStringList erwartet; // the four columns afterwards
        int fragen;
    };
    const QStringList alt {QStringLiteral("gut"), QStringLiteral("I"), QStringLiteral("Nord"), QStringLiteral("V1")};
    // No keeps the old value and goes on to the next difference; closing the dialog counts the
    // same. The variants for all also settle the remaining columns: in the fourth case quality is
    // taken, the index area is refused, and the procedure area stays V1 without a third question.
    const Fall faelle[] = {
        {"one difference, No",
         {QStringLiteral("sehr gut"), QString(), QString(), QString()},
         {ModalResult::No},
         alt,
         1},
        {"one difference, Yes",
         {QStringLiteral("sehr gut"), QStringLiteral("I"), QString(), QString()},
         {ModalResult::Yes},
         {QStringLiteral("sehr gut"), QStringLiteral("I"), QStringLiteral("Nord"), QStringLiteral("V1")},
         1},
        {"Yes to all at the first",
         {QStringLiteral("mittel"), QStringLiteral("II"), QString(), QStringLiteral("V2")},
         {ModalResult::YesToAll},
         {QStringLiteral("mittel"), QStringLiteral("II"), QStringLiteral("Nord"), QStringLiteral("V2")},
         1},
        {"No to all at the second",
         {QStringLiteral("mittel"), QStringLiteral("II"), QString(), QStringLiteral("V2")},
         {ModalResult::Yes, ModalResult::NoToAll},
         {QStringLiteral("mittel"), QStringLiteral("I"), QStringLiteral("Nord"), QStringLiteral("V1")},
         2},
        {"No, then closed without a button, then Yes",
         {QStringLiteral("mittel"), QStringLiteral("II"), QStringLiteral("Süd"), QString()},
         {ModalResult::No, ModalResult::None, ModalResult::Yes},
         {QStringLiteral("gut"), QStringLiteral("I"), QStringLiteral("Süd"), QStringLiteral("V1")},
         3},
        {"empty and equal values never differ", {QString(), QStringLiteral("I"), QString(), QString()}, {}, alt, 0},
        {"case counts",
         {QStringLiteral("Gut"), QString(), QString(), QString()},
         {ModalResult::Yes},
         {QStringLiteral("Gut"), QStringLiteral("I"), QStringLiteral("Nord"), QStringLiteral("V1")},
         1},
    };
    const char *spalten[] = {"LAGEQUALITAET", "BODENPREISINDEX_GEBIET", "GEBIETSGLIEDERUNG", "VERFAHRENSGEBIET"};
    auto dm = neuerVertrag();
    Query &land = *dm->IBQuery_UnbebautesBaureifesLand;
    for (const Fall &f : faelle) {
        // The same contract serves all cases, so the four columns are put back to the old values
        // and posted first. Changes from the previous case would otherwise turn up as differences.
        Edit_DataSet(land);
        for (int i = 0; i < 4; ++i)
            F(land, spalten[i]).setAsString(alt[i]);
        land.post();
        // The recorded messages add up over the cases and are cleared, so that their number is the
        // number of questions of this case alone.
        dialogs.messages.clear();
        dialogs.answers = f.antworten;
        dm->Set_Lagemerkmale(f.gegeben[0], f.gegeben[1], f.gegeben[2], f.gegeben[3]);
        EXPECT_EQ(dialogs.messages.size(), f.fragen) << f.name;
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(F(land, spalten[i]).asString(), f.erwartet[i]) << f.name << " " << spalten[i];
        // The call can leave the row in edit state with the accepted values. It is posted here
        // before the next case starts again from the old ones.
        Post_DataSet(land);
    }
}

TEST_F(FeldlogikB, LocationFeatureQuestionTexts)
{
    auto dm = neuerVertrag();
    Query &land = *dm->IBQuery_UnbebautesBaureifesLand;
    // The columns of the new contract are still empty, so a single given value already counts as a
    // difference. With one difference the answers for all make no sense and the dialog has just
    // Yes and No.
    dialogs.answers = {ModalResult::No};
    dm->Set_Lagemerkmale(QStringLiteral("gut"), QString(), QString(), QString());
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages[0].text, QStringLiteral("Soll der Wert für Lagequalität überschrieben werden?"));
    EXPECT_EQ(dialogs.messages[0].buttons, DialogButton::Yes | DialogButton::No);
    EXPECT_TRUE(land.isEditing()); // put into edit state, not posted
    land.cancel();

    dialogs.messages.clear();
    // Two answers are needed, because No settles one column and not the rest.
    dialogs.answers = {ModalResult::No, ModalResult::No};
    dm->Set_Lagemerkmale(QString(), QStringLiteral("II"), QString(), QStringLiteral("V2"));
    ASSERT_EQ(dialogs.messages.size(), 2);
    // The second question still lists both differences, although the first has been answered. Just
    // the last sentence names the column now in question. The extra buttons appear because more
    // than one column differs.
    EXPECT_EQ(dialogs.messages[1].text,
              QStringLiteral("Die Werte für Bodenpreisindex-Gebiet, Verfahrensgebiet haben sich geändert.\r\n"
                             "Soll der Wert für Verfahrensgebiet überschrieben werden?"));
    EXPECT_EQ(dialogs.messages[1].buttons,
              DialogButton::Yes | DialogButton::No | DialogButton::NoToAll | DialogButton::YesToAll);
}

// --- salutation --------------------------------------------------------------------------------

TEST_F(FeldlogikB, OwnSalutationsAreNamed)
{
    auto dm = arbeitsplatz();
    // The comparison is exact: a small first letter or a trailing blank turns a supplied
    // salutation into one of the user's own. An empty salutation is not reported.
    const std::pair<const char *, bool> faelle[] = {
        {"Herr", false},   {"Frau", false},    {"Eheleute", false}, {"Erbengemeinschaft", false},
        {"Pastor", false}, {"Pfarrer", false}, {"Bischof", false},  {"", false},
        {"herr", true},    {"Dr.", true},      {"Herr ", true},
    };
    for (const auto &[anrede, meldung] : faelle) {
        dialogs.messages.clear();
        dm->Check_Anrede(QString::fromLatin1(anrede));
        EXPECT_EQ(dialogs.messages.size(), meldung ? 1 : 0) << anrede;
    }
    dm->Check_Anrede(QStringLiteral("Familie"));
    EXPECT_EQ(dialogs.messages.last().text,
              QStringLiteral("Sie haben eine eigene erstellte Anrede ausgewählt! \r\n\r\nBitte beachten Sie, dass nur "
                             "bei den ausgelieferten Vorgabewerten\r\neine automatisierte Anredeformel bei den "
                             "Anschreiben möglich ist."));
}

// --- questionnaire stamp -------------------------------------------------------------------------

TEST_F(FeldlogikB, QuestionnaireStampAndReminder)
{
    // Short names and full names are parallel lists: MEI at position 1 belongs to Erika Meier.
    // They are written to the settings before the module is created, so that it can find them.
    TStandardeinstellungen standard;
    standard.SetRootKey(RegistryRoot::CurrentUser);
    standard.Mitarbeiter_Kuerzel = {QStringLiteral("SCH"), QStringLiteral("MEI")};
    standard.Mitarbeiter_Namen = {QStringLiteral("Schulz"), QStringLiteral("Erika Meier")};
    standard.Schreibe_Registry();

    // The login is given in small letters but the staff list holds MEI, so the search for the full
    // name ignores case.
    auto dm = neuerVertrag(QStringLiteral("mei"));
    const int id = dm->Offene_Vertrags_ID();
    Query &v = *dm->IBQuery_Vertragsdaten;
    QElapsedTimer uhr;
    uhr.start();
    // The second argument is the date of a questionnaire already sent. Empty, it means the first
    // dispatch, and FRAGEBOGEN_DURCH and FRAGEBOGEN_DATUM are filled.
    EXPECT_TRUE(dm->Setze_Fragebogen_Stempel(id, QString()));
    EXPECT_LT(uhr.elapsed(), 3000); // the contract's own lock never blocks it
    EXPECT_EQ(F(v, "FRAGEBOGEN_DURCH").asString(), QStringLiteral("Erika Meier"));
    // The stamp stores the day alone, so the expected time is midnight.
    EXPECT_EQ(F(v, "FRAGEBOGEN_DATUM").asDateTime(), QDateTime(QDate::currentDate(), QTime(0, 0)));
    EXPECT_TRUE(F(v, "FRAGEBOGEN_ER_DURCH").isNull());

    // a questionnaire sent before: the reminder columns
    dm->Benutzer_Name = QStringLiteral("Lehmann"); // no staff entry: the login name
    // With a date given, the stamp goes into the reminder columns and leaves the first one as it
    // was. The change of user makes this visible: Erika Meier stays beside Lehmann.
    EXPECT_TRUE(dm->Setze_Fragebogen_Stempel(id, F(v, "FRAGEBOGEN_DATUM").asString()));
    EXPECT_EQ(F(v, "FRAGEBOGEN_DURCH").asString(), QStringLiteral("Erika Meier"));
    EXPECT_EQ(F(v, "FRAGEBOGEN_ER_DURCH").asString(), QStringLiteral("Lehmann"));
    EXPECT_FALSE(F(v, "FRAGEBOGEN_ER_DATUM").isNull());
    // kept with the contract
    dm->Commit_Vertrag();
    EXPECT_EQ(scalar(QStringLiteral("SELECT FRAGEBOGEN_ER_DURCH FROM VERTRAGSDATEN WHERE ID=%1").arg(id)).toString(),
              QStringLiteral("Lehmann"));
    dm->Close_Vertragsdaten();

    // a read-only contract gets no stamp
    ASSERT_TRUE(dm->Open_Vertragsdaten(id, true));
    // An empty date would ask for the first stamp again, this time for Lehmann. That Erika Meier
    // is still there shows that nothing was written.
    EXPECT_FALSE(dm->Setze_Fragebogen_Stempel(id, QString()));
    EXPECT_EQ(F(*dm->IBQuery_Vertragsdaten, "FRAGEBOGEN_DURCH").asString(), QStringLiteral("Erika Meier"));
    dm->Close_Vertragsdaten();
}

// Uses two modules at once: one holds a contract locked, the other, with a contract of its own
// open, tries to stamp it. The failure has to be reported by a return value and a warning, not by
// waiting for the lock.
TEST_F(FeldlogikB, QuestionnaireStampThatFailsIsReported)
{
    // another workstation holds the contract the stamp is for (saved once,
    // so that others see it)
    auto andere = neuerVertrag(QStringLiteral("Schulz"));
    // Without this the new row would be unknown to the second module, and the stamp would fail for
    // want of a row instead of because of the lock.
    andere->Save_Vertrag();
    const int gesperrt = andere->Offene_Vertrags_ID();
    auto dm = neuerVertrag();
    QElapsedTimer uhr;
    uhr.start();
    EXPECT_FALSE(dm->Setze_Fragebogen_Stempel(gesperrt, QString()));
    EXPECT_LT(uhr.elapsed(), 3000);
    ASSERT_FALSE(dialogs.messages.isEmpty());
    EXPECT_EQ(dialogs.messages.last().type, MessageType::Warning);
    EXPECT_TRUE(dialogs.messages.last().text.startsWith(
        QStringLiteral("Der Versand des Fragebogens konnte nicht im Vertrag vermerkt werden.")));
    // once free, a contract that is not the open one is stamped directly
    andere->Commit_Vertrag();
    andere->Close_Vertragsdaten();
    // Committing and closing have released the lock, so the same call now succeeds. It commits
    // nothing in dm's own contract; the stamped row is read back by its key.
    EXPECT_TRUE(dm->Setze_Fragebogen_Stempel(gesperrt, QString()));
    EXPECT_EQ(scalar(QStringLiteral("SELECT FRAGEBOGEN_DURCH FROM VERTRAGSDATEN WHERE ID=%1").arg(gesperrt)).toString(),
              QStringLiteral("Meier"));
}

// --- market-data notice --------------------------------------------------------------------------

TEST_F(FeldlogikB, MarketDataNotice)
{
    // Order 7 and building 3 have a row with procedure 0, the one the notice is built from. The
    // row for building 4 has procedure 1 and must not be used.
    exec(QStringLiteral(
        "INSERT INTO DATENKIOSK (ID_AUFTRAG, ID_GEBAEUDE, ID_VERFAHREN, AUSSTATTUNG, BAUJAHR, BODENWERT) "
        "VALUES (7, 3, 0, 'Mittel', 1975, '123.45')"));
    exec(QStringLiteral(
        "INSERT INTO DATENKIOSK (ID_AUFTRAG, ID_GEBAEUDE, ID_VERFAHREN, AUSSTATTUNG, BAUJAHR, BODENWERT) "
        "VALUES (7, 4, 1, 'Gut', 1990, '99')"));
    auto dm = arbeitsplatz();
    QString hinweis;
    dm->Get_Datenkiosk_Hinweis(7, 3, hinweis);
    // The values are adapted for the sentence: Mittel is written small, and the land value, stored
    // as text with a point, appears with a decimal comma.
    EXPECT_EQ(hinweis, QStringLiteral("Die Vergleichsmieten aus dem Datenkiosk beziehen sich auf eine\r\n"
                                      "70 m² große Wohnung im 1. OG eines Mehrfamilienhauses mit 10 Wohneinheiten.\r\n"
                                      "(Ausstattung: mittel; Baujahr: 1975; abgabenfreier Bodenwert: 123,45 €/m²)"));
    // the windows ask the same through the services
    EXPECT_EQ(dm->Dienste().Vertrag.Datenkiosk_Hinweis(7, 3), hinweis);
    // Building 4 has a row, but with procedure 1, and order 8 has none. Both give the general
    // text, which also replaces the notice still held in the variable from the call before.
    for (const auto &[auftrag, gebaeude] : {std::pair {7, 4}, std::pair {8, 3}}) {
        dm->Get_Datenkiosk_Hinweis(auftrag, gebaeude, hinweis);
        EXPECT_EQ(hinweis, QStringLiteral("Automatisierter Datenkiosk-Abruf aktiviert..."));
        EXPECT_EQ(dm->Dienste().Vertrag.Datenkiosk_Hinweis(auftrag, gebaeude), hinweis);
    }
}

} // namespace
