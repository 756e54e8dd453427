// The characteristics of the diagrams, the contracts collected for a series
// or the statistics, the axis bounds and shifts, the statistics of the
// calculation tree and the stored chart file.

#include "diagrams/diagrammdatei.h"
#include "diagrams/diagrammgruppen.h"
#include "diagrams/diagrammkennwerte.h"
#include "diagrams/diagrammmerkmal.h"
#include "diagrams/diagrammreihe.h"
#include "platform/data/field.h"
#include "platform/data/memorydataset.h"
#include "tests/support/recordingdialogs.h"

#include <QDate>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace qz;
using namespace qz::diagrams;

namespace {

// Checks the chart logic by calling its free functions with small hand-made inputs and comparing
// the results with fixed codes, texts and numbers. Two helpers supply the records: one builds an
// open in-memory dataset whose contracts are numbered from 1 and share one object kind, the other
// reads a single value out of a name-to-value map. The collection tests also hold a recorder for
// dialogs, because a refusal shows up both in the return value and in a message. Bounds and
// statistics work on rows built directly in the test, and the chart file is written to a temporary
// directory and read back.
std::unique_ptr<qz::data::MemoryDataSet> vertraege(int anzahl, int art = 1)
{
    auto d = std::make_unique<qz::data::MemoryDataSet>();
    d->addFieldDef(QStringLiteral("ID"), qz::data::FieldType::Integer);
    d->addFieldDef(QStringLiteral("ART"), qz::data::FieldType::Integer);
    d->addFieldDef(QStringLiteral("REG_NR_STR"), qz::data::FieldType::String, 20);
    d->addFieldDef(QStringLiteral("REG_JAHR"), qz::data::FieldType::Integer);
    d->open();
    for (int i = 1; i <= anzahl; ++i) {
        d->append();
        d->fieldByName(QStringLiteral("ID")).setAsInteger(i);
        d->fieldByName(QStringLiteral("ART")).setAsInteger(art);
        d->fieldByName(QStringLiteral("REG_NR_STR")).setAsString(QString::number(i));
        d->fieldByName(QStringLiteral("REG_JAHR")).setAsInteger(2024);
        d->post();
    }
    return d;
}

// Stands in for a record: the callback looks up each requested field name in the map. A name that
// is not in the map yields an invalid QVariant, so leaving a field out of the test row has the
// effect of an empty field.
Merkmalswert lies(const QVariantMap &zeile, int code)
{
    return Lese_Merkmalswert([&zeile](const QString &n) { return zeile.value(n); }, code);
}

} // namespace

TEST(DiagrammMerkmalTest, ListsHoldTheirItemsSeparatorsAndCodes)
{
    const QStringList x = X_Liste(), y = Y_Liste();
    // The 38 X entries are 32 codes plus 6 separators, the 33 Y entries 28 codes plus 5
    // separators. A code is the position plus 1 minus the separators before it: X position 24 has
    // four before it, so 24 + 1 - 4 = 21. Inserting an entry or separator therefore shifts every
    // later position.
    ASSERT_EQ(x.size(), 38);
    ASSERT_EQ(y.size(), 33);
    for (int p : {3, 9, 14, 22, 28, 32}) {
        EXPECT_TRUE(x[p].isEmpty()) << p;
        EXPECT_EQ(Merkmal_aus_Listenindex(p), 0) << p;
    }
    for (int p : {5, 10, 18, 24, 28}) {
        EXPECT_TRUE(y[p].isEmpty()) << p;
        EXPECT_EQ(Merkmal_aus_Y_Listenindex(p), 0) << p;
    }
    // Positions outside the list give 0, the same answer as a separator; 33 is one past the last Y
    // entry.
    EXPECT_EQ(Merkmal_aus_Listenindex(-1), 0);
    EXPECT_EQ(Merkmal_aus_Y_Listenindex(33), 0);
    const struct {
        int xPos, code;
        const char *text;
    } faelle[] = {
        {0, 1, "Vertragsdatum"},    {4, 4, "Kaufpreis (gem. Vertrag) [€]"}, {24, 21, "GFZ (tatsächlich möglich)"},
        {31, 27, "angesetzte RND"}, {36, 31, "vorläufiger Sachwert [€]"},   {37, 32, "RND"}};
    for (const auto &f : faelle) {
        EXPECT_EQ(Merkmal_aus_Listenindex(f.xPos), f.code);
        EXPECT_EQ(x[f.xPos], QString::fromUtf8(f.text));
        EXPECT_EQ(Get_Merkmal_Bezeichnung(f.code), QString::fromUtf8(f.text));
    }
    // a Y position p is the X position p + 4: no dates, "RND" for the assumed remaining life
    EXPECT_EQ(Merkmal_aus_Y_Listenindex(0), 4);
    EXPECT_EQ(Merkmal_aus_Y_Listenindex(27), 27);
    // The caption does not identify a code: "RND" is code 27 in the Y list but code 32 in the X
    // list. Work with codes, not with texts.
    EXPECT_EQ(y[27], QStringLiteral("RND"));
    EXPECT_EQ(Merkmal_aus_Y_Listenindex(32), 31);
    // Valid codes run from 1 to 32, so 0 and 33 test both edges.
    EXPECT_TRUE(Get_Merkmal_Bezeichnung(0).isEmpty());
    EXPECT_TRUE(Get_Merkmal_Bezeichnung(33).isEmpty());
    EXPECT_EQ(Achsenformat(2), QStringLiteral("mm/yy"));
    // A year of construction is printed without digit grouping.
    EXPECT_EQ(Kennwert_Format(25), QStringLiteral("###0"));
    EXPECT_TRUE(Kennwert_Format(3).isEmpty());
}

TEST(DiagrammMerkmalTest, ObjectTypesOfLandAndBuildingCodes)
{
    EXPECT_TRUE(Objektart_Gueltig(19, 4, 13)); // neither group
    EXPECT_TRUE(Objektart_Gueltig(14, 7, 4));
    // Kind 19 passes with codes 4 and 13 but fails once code 7 is involved, so the chosen
    // characteristics decide which kinds are allowed.
    EXPECT_FALSE(Objektart_Gueltig(19, 7, 4));
    EXPECT_FALSE(Objektart_Gueltig(0, 4, 20));
    for (int art : {2, 5, 6, 8, 10, 13, 14})
        EXPECT_TRUE(Objektart_Gueltig(art, 15, 4)) << art;
    // Here the restricting code stands in the last argument, in the loop above in the middle one;
    // either axis can rule out a kind.
    for (int art : {1, 3, 4, 7, 9, 11, 12, 19})
        EXPECT_FALSE(Objektart_Gueltig(art, 4, 27)) << art;
}

TEST(DiagrammMerkmalTest, ValuesAreReadByTheirRules)
{
    EXPECT_EQ(lies({{QStringLiteral("KAUFPREIS"), 1500.5}}, 4).Wert, 1500.5);
    // An empty field is reported as missing instead of being read as a price of 0.
    EXPECT_TRUE(lies({{QStringLiteral("KAUFPREIS"), QVariant()}}, 4).Fehlt);
    const Merkmalswert d = lies({{QStringLiteral("VERTRAGSDATUM"), QDate(2000, 1, 1)}}, 1);
    EXPECT_FALSE(d.Fehlt);
    // Dates become day counts from 30.12.1899, which makes 1 January 2000 day 36526.
    EXPECT_EQ(d.Wert, 36526);
    // the floor-space index of the measure that is a GFZ
    EXPECT_EQ(lies({{QStringLiteral("MASS_1"), 2},
                    {QStringLiteral("MASS_TATS_1"), 0.4},
                    {QStringLiteral("MASS_2"), 1},
                    {QStringLiteral("MASS_TATS_2"), 0.8}},
                   21)
                  .Wert,
              0.8);
    // The same first pair as above, now without a second one: a measure of kind 2 is not taken as
    // a substitute, although a number is there.
    EXPECT_TRUE(lies({{QStringLiteral("MASS_1"), 2}, {QStringLiteral("MASS_TATS_1"), 0.4}}, 21).Fehlt);
    // the fictitious year of construction wins
    EXPECT_EQ(lies({{QStringLiteral("FIKT_BAUJAHR"), 1975}, {QStringLiteral("BAUJAHR"), 1960}}, 25).Wert, 1975);
    EXPECT_EQ(lies({{QStringLiteral("BAUJAHR"), 1960}}, 25).Wert, 1960);
    // the net yield: rent without operating costs is the rent; missing only when both are
    EXPECT_EQ(lies({{QStringLiteral("MIETE_ORT_JAHR"), 12000.0}}, 30).Wert, 12000.0);
    // Operating costs are subtracted: 12000 - 2000 = 10000.
    EXPECT_EQ(lies({{QStringLiteral("MIETE_ORT_JAHR"), 12000.0}, {QStringLiteral("BWK_WERT"), 2000.0}}, 30).Wert,
              10000.0);
    EXPECT_TRUE(lies({}, 30).Fehlt);
    // A code outside 1 to 32 counts as missing even when the row holds data.
    EXPECT_TRUE(lies({{QStringLiteral("KAUFPREIS"), 1.0}}, 0).Fehlt);
    EXPECT_TRUE(lies({}, 33).Fehlt);
}

TEST(DiagrammReiheTest, TenThousandContractsAreCollectedOneMoreIsRefused)
{
    // The recorder is not handed to the collection, so it has to exist before the first call that
    // may raise a message.
    test::RecordingDialogs dialogs;
    QList<int> ids;
    auto zehntausend = vertraege(kMaximaleVertraege);
    // The limit is inclusive: exactly 10000 contracts still pass, without a message.
    EXPECT_EQ(Vertraege_Sammeln(*zehntausend, 4, 13, false, ids), Sammlung::Ok);
    EXPECT_EQ(ids.size(), 10000);
    EXPECT_TRUE(dialogs.texts().isEmpty());
    auto mehr = vertraege(kMaximaleVertraege + 1);
    EXPECT_EQ(Vertraege_Sammeln(*mehr, 4, 13, false, ids), Sammlung::Zu_Viele);
    // The list still held 10000 IDs from the first call. A refusal empties it, so no earlier or
    // partial selection remains.
    EXPECT_TRUE(ids.isEmpty());
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages[0].text,
              QStringLiteral("Die Selektionsmenge übersteigt 10.000 Datensätze.\n\rEine Darstellung im Diagramm ist "
                             "daher nicht möglich.\n\rBitte verringern Sie die Anzahl der Verträge."));
    EXPECT_EQ(dialogs.messages[0].type, MessageType::Error);
    // The fourth argument changes the wording from chart to calculation; the limit is the same.
    // The recorder keeps earlier messages, so this one has index 1.
    EXPECT_EQ(Vertraege_Sammeln(*mehr, 4, 13, true, ids), Sammlung::Zu_Viele);
    EXPECT_TRUE(dialogs.messages[1].text.contains(QStringLiteral("Eine korrekte Berechnung ist daher nicht möglich.")));
}

TEST(DiagrammReiheTest, AContractOfAnotherObjectTypeStopsTheCollection)
{
    test::RecordingDialogs dialogs;
    auto d = vertraege(3, 19);
    QList<int> ids;
    // The dataset stands on its last appended row here, yet contract 1 is the one reported, so the
    // collection goes to the first record itself.
    EXPECT_EQ(Vertraege_Sammeln(*d, 7, 4, false, ids), Sammlung::Ungueltige_Objektart);
    EXPECT_TRUE(ids.isEmpty());
    // All three contracts have the wrong kind, but one message appears: the collection ends at the
    // first mismatch. The contract is named by register number and year.
    EXPECT_EQ(dialogs.texts(),
              QStringList {QStringLiteral("Vertrag 1/2024 hat eine ungültige Objektart für diese Auswahl.")});
    // The same dataset passes with codes that do not restrict the kind, and the IDs come back
    // complete and in record order after the aborted run.
    EXPECT_EQ(Vertraege_Sammeln(*d, 4, 13, false, ids), Sammlung::Ok);
    EXPECT_EQ(ids, (QList<int> {1, 2, 3}));
}

TEST(DiagrammReiheTest, BoundsSpanTheValuesAndShiftsMoveByATenth)
{
    const QList<Diagrammzeile> z = {{100, 5, false, false, {}}, {250, -3, false, false, {}}, {0, 7, true, false, {}}};
    const auto x = Grenzen(z, true);
    ASSERT_TRUE(x.has_value());
    // The third row carries its first flag but still counts with its X value 0, so the lower bound
    // is 0 and not 100 * 0.98 = 98.
    EXPECT_DOUBLE_EQ(x->Min, 0 * 0.98);
    EXPECT_DOUBLE_EQ(x->Max, 250 * 1.02);
    const auto y = Grenzen(z, false);
    EXPECT_DOUBLE_EQ(y->Min, -3 * 0.98);
    EXPECT_DOUBLE_EQ(y->Max, 7 * 1.02);
    // Without rows there is nothing to span, so callers must test the optional before using it.
    EXPECT_FALSE(Grenzen({}, true).has_value());
    // dates of November and December 2025: the axis spans those months
    const double nov = QDate(1899, 12, 30).daysTo(QDate(2025, 11, 3)),
                 dez = QDate(1899, 12, 30).daysTo(QDate(2025, 12, 22));
    // The third argument selects the date rule, here one day of margin at either end. The factors
    // used for numbers would be far too wide: 2 percent of day 45964 is about 919 days.
    const auto d = Grenzen({{nov, 1, false, false, {}}, {dez, 2, false, false, {}}}, true, true);
    EXPECT_DOUBLE_EQ(d->Min, nov - 1);
    EXPECT_DOUBLE_EQ(d->Max, dez + 1);
    // Both ends move by the same amount, so the width stays 100; a negative shift moves towards
    // smaller values.
    const Achsengrenzen v = Verschoben({100, 200}, 10);
    EXPECT_DOUBLE_EQ(v.Min, 110);
    EXPECT_DOUBLE_EQ(v.Max, 210);
    const Achsengrenzen r = Verschoben({100, 200}, -10);
    EXPECT_DOUBLE_EQ(r.Min, 90);
}

TEST(DiagrammKennwerteTest, DatesNumbersOneValueAndMissingValues)
{
    const double t = Tageszahl(QDate(2024, 1, 1));
    // The second row has a Y value of 300 but is flagged as missing. If the flag were ignored, the
    // sum would be 400 instead of 100.
    const QList<Diagrammzeile> zeilen = {
        {t, 100, false, false, {}}, {t + 10, 300, false, true, {}}, {t + 20, 0, false, true, {}}};
    const QList<Kennwertgruppe> baum =
        Berechne_Kennwerte(zeilen, QStringLiteral("Vertragsdatum"), 1, QStringLiteral("Kaufpreis"), 4);
    // One group for the whole selection, then one for X and one for Y.
    ASSERT_EQ(baum.size(), 3);
    EXPECT_EQ(baum[0].Wert, QStringLiteral("Gesamt"));
    ASSERT_EQ(baum[0].Kinder.size(), 1);
    EXPECT_EQ(baum[0].Kinder[0].Ergebnis, QStringLiteral("3"));
    // Looks a result up by its label. The placeholder text lets a test assert that a line is
    // absent.
    auto kind = [](const Kennwertgruppe &g, const char *n) {
        for (const Kennwert &k : g.Kinder)
            if (k.Merkmal == QLatin1String(n))
                return k.Ergebnis;
        return QStringLiteral("<fehlt>");
    };
    EXPECT_EQ(kind(baum[1], "Minimum"), QStringLiteral("01.01.2024"));
    EXPECT_EQ(kind(baum[1], "Maximum"), QStringLiteral("21.01.2024"));
    EXPECT_EQ(kind(baum[1], "Median"), QStringLiteral("11.01.2024"));
    // The days deviate from their mean by -10, 0 and 10. The squares add up to 200, divided by n -
    // 1 = 2 gives 100, and the root is the 10 used below.
    EXPECT_EQ(kind(baum[1], "Mittelwert"), QStringLiteral("11.01.2024"));
    // the deviation of the mean: 10 / sqrt(3) days
    EXPECT_EQ(kind(baum[1], "Standardabweichung"), QStringLiteral("5,8 Tage"));
    // the missing Y values count in "Gesamt" only; one value: a mean, no deviation
    EXPECT_EQ(kind(baum[2], "Anzahl (nicht leer)"), QStringLiteral("1"));
    EXPECT_EQ(kind(baum[2], "Summe (nicht leer)"), QStringLiteral("100,00"));
    EXPECT_EQ(kind(baum[2], "Mittelwert"), QStringLiteral("100,00"));
    // With a single value n - 1 is 0, so the line is left out instead of showing a number.
    EXPECT_EQ(kind(baum[2], "Standardabweichung"), QStringLiteral("<fehlt>"));
}

TEST(DiagrammKennwerteTest, AnEmptySelectionAndOnlyX)
{
    const QList<Kennwertgruppe> baum = Berechne_Kennwerte({}, QStringLiteral("Kaufpreis"), 4, QString(), 0);
    // Y code 0 means no second characteristic, and its group is dropped.
    ASSERT_EQ(baum.size(), 2);
    EXPECT_EQ(baum[0].Kinder[0].Ergebnis, QStringLiteral("0"));
    QStringList merkmale;
    for (const Kennwert &k : baum[1].Kinder)
        merkmale << k.Merkmal + QLatin1Char('=') + k.Ergebnis;
    // Minimum, maximum and median fall back to 0 for an empty selection, while mean and deviation
    // are omitted.
    EXPECT_EQ(merkmale, (QStringList {QStringLiteral("Anzahl (nicht leer)=0"),
                                      QStringLiteral("Summe (nicht leer)=0,00"), QStringLiteral("Minimum=0,00"),
                                      QStringLiteral("Maximum=0,00"), QStringLiteral("Median=0,00")}));
    const QList<Kennwertgruppe> datum = Berechne_Kennwerte({}, QStringLiteral("Vertragsdatum"), 1, QString(), 0);
    // The same fallback value 0, formatted as a date, is day 0 of the count.
    EXPECT_EQ(datum[1].Kinder[1].Ergebnis, QStringLiteral("30.12.1899"));
}

TEST(DiagrammdateiTest, AStoredChartIsReadBackAndOtherFilesAreRefused)
{
    QTemporaryDir dir;
    Diagrammdatei d;
    d.X_Titel = QStringLiteral("Vertragsdatum");
    // The ampersand and angle brackets here, and the CR LF in the settings below, are characters a
    // text format could alter; they must come back unchanged.
    d.Y_Titel = QStringLiteral("Kaufpreis & <Wert>");
    d.X_Datum = true;
    d.Einstellungen = QStringLiteral("<diagrammeinstellungen>\r\n</diagrammeinstellungen>");
    // Points and labels are parallel lists. The second label is empty on purpose: it has to keep
    // its place, or later labels would move to the wrong point.
    d.Reihen << Dateireihe {QStringLiteral("Gruppe A"),           false, 0x0000FF, 2, {{45000.5, 12.25}, {45010, -3}},
                            {QStringLiteral("1/2024"), QString()}};
    QString fehler;
    const QString pfad = dir.filePath(QStringLiteral("a.tee"));
    ASSERT_TRUE(Diagrammdatei_Schreiben(pfad, d, fehler)) << fehler.toStdString();
    Diagrammdatei r;
    ASSERT_TRUE(Diagrammdatei_Lesen(pfad, r, fehler)) << fehler.toStdString();
    EXPECT_EQ(r.Y_Titel, d.Y_Titel);
    EXPECT_TRUE(r.X_Datum);
    EXPECT_EQ(r.Einstellungen, d.Einstellungen);
    ASSERT_EQ(r.Reihen.size(), 1);
    // Exact comparison works because these coordinates have exact binary representations.
    EXPECT_EQ(r.Reihen[0].Punkte, d.Reihen[0].Punkte);
    EXPECT_EQ(r.Reihen[0].Beschriftungen, d.Reihen[0].Beschriftungen);
    EXPECT_EQ(r.Reihen[0].Farbe, 0x0000FFu);
    EXPECT_EQ(r.Reihen[0].Symbol, 2);

    QFile fremd(dir.filePath(QStringLiteral("fremd.tee")));
    ASSERT_TRUE(fremd.open(QIODevice::WriteOnly));
    fremd.write("TPF0\x0bTChart");
    // Closing writes out buffered bytes before the reader opens the file by name.
    fremd.close();
    EXPECT_FALSE(Diagrammdatei_Lesen(fremd.fileName(), r, fehler));
    EXPECT_TRUE(fehler.contains(QStringLiteral("ist keine Diagramm-Datei"))) << fehler.toStdString();
    // A file that cannot be opened gives a different message from one that opens but holds
    // something else.
    EXPECT_FALSE(Diagrammdatei_Lesen(dir.filePath(QStringLiteral("fehlt.tee")), r, fehler));
    EXPECT_TRUE(fehler.contains(QStringLiteral("kann nicht gelesen werden")));
    EXPECT_EQ(r.Y_Titel, d.Y_Titel); // unchanged by the failures
}

TEST(DiagrammgruppenTest, ObjectKindsMapToObjectTypes)
{
    // Pairs of object kind and expected type. The mapping is a table, not a formula, and kinds
    // without a type, such as 1, 5 and the unknown 99, give 0.
    const std::pair<int, int> faelle[] = {{2, 1}, {6, 2}, {13, 5}, {18, 14}, {19, 19}, {1, 0}, {5, 0}, {99, 0}};
    for (const auto &[art, typ] : faelle)
        EXPECT_EQ(Objekttyp_aus_Objektart(art), typ) << art;
}
