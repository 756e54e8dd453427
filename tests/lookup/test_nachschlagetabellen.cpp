/*
 * Checks the reading of lookup tables against small table files whose results can be worked out by
 * hand. Helpers turn a date, a number or a keyword into a lookup parameter, and the fixture writes
 * the table files into a folder before each test and wraps the long reader calls with fixed
 * sources and columns. Most checks run over lists of cases that give either an expected number or
 * the exact message of the exception. Some tests add further files first, so the expected lists
 * and sources depend on both the shared files and those written in the test itself.
 */
#include "core/ematherror.h"
#include "lookup/nachschlagetabellen.h"
#include "tests/lookup/tabellenordner.h"

#include <optional>

namespace {

// The time of day is a fraction of a day added to the day number, so 0.5 means 12:00:00. With the
// default 0 the parameter is shown as a bare date.
TLookupParm stichtag(int j, int m, int t, double uhrzeit = 0)
{
    TLookupParm p;
    Setze_LookupParm(TLookupType::ltStichtag, p, Stichtag_aus_Datum(j, m, t) + uhrzeit);
    return p;
}

TLookupParm wert(double x)
{
    TLookupParm p;
    Setze_LookupParm(TLookupType::ltWert, p, x);
    return p;
}

// The setter gets 0 as its number here, and the text is put into the field afterwards. The keyword
// is passed on as given, including case and trailing blanks, which the coefficient cases rely on.
TLookupParm stichwort(const QString &s)
{
    TLookupParm p;
    Setze_LookupParm(TLookupType::ltStichwort, p, 0);
    p.aStichwort = s;
    return p;
}

// Turns a failure into a string that can be compared. Only qz::Exception and types derived from it
// are caught; another exception leaves the helper and fails the test. If nothing is thrown, the
// marker text comes back, so a missing exception shows up as a readable mismatch.
QString meldung(const std::function<void()> &f)
{
    try {
        f();
    } catch (const qz::Exception &e) {
        return e.message();
    }
    return QStringLiteral("<keine Ausnahme>");
}

class Leser : public Tabellenordner
{
protected:
    // Cells follow the first bar of a row, so "||2018|100" has an empty first cell. The expected
    // values show where rows stand in time: a row without a quarter on 1 July of its year, quarter
    // 1 on 15 February, and a named month on its 15th. Changing a row here shifts the worked
    // numbers in the tests below.
    void SetUp() override
    {
        // an index series of yearly rows, and one closed by two quarters
        schreibe(QStringLiteral("Bodenpreis-Indizes_1"), R"(
            [Tabelle]
            Tabellenart=Bodenpreis-Indizes
            Quelle=Gutachterausschuss
            Update=0
            [Gruppe_Jahre]
            Titelzeile=Bauland
            DimSpalten=3
            DimZeilen=4
            DimFixedSpalten=0
            DimFixedZeilen=1
            0=|Quartal|Jahr|Index
            1=||2018|100
            2=||2019|104
            3=||2020|110
            Erläuterungen=|
            [Gruppe_Quartale]
            DimSpalten=3
            DimZeilen=6
            DimFixedZeilen=1
            0=|Quartal|Jahr|Index
            1=||2018|100
            2=||2019|104
            3=||2020|110
            4=|1|2021|112
            5=|Mai|2021|113
            [Gruppe_Vergleich]
            DimSpalten=2
            DimZeilen=3
            DimFixedZeilen=1
            0=|Jahr|Wert
            1=|2019|50
            2=|2020|60
            [Gruppe_Februar]
            DimSpalten=3
            DimZeilen=5
            0=|Quartal|Jahr|Index
            1=||2018|100
            2=||2019|100
            3=||2020|100
            4=|Februar|2021|190
        )");
        // The key steps are equal but the slopes differ: 0.5, 0.375 and 0.25 per unit of GFZ. A
        // result outside the keys therefore reveals which pair of rows the line was drawn through.
        // The group Lage has text keys and serves the keyword search.
        schreibe(QStringLiteral("GFZ-Umrechnungskoeffizienten_1"), R"(
            [Tabelle]
            Tabellenart=GFZ-Umrechnungskoeffizienten
            Quelle=WertR
            Update=1
            [Gruppe_Wohnen]
            DimSpalten=2
            DimZeilen=5
            DimFixedZeilen=1
            0=|GFZ|Koeffizient
            1=|0,8|1,0
            2=|1,2|1,2
            3=|1,6|1,35
            4=|2,0|1,45
            [Gruppe_Lage]
            DimSpalten=2
            DimZeilen=3
            DimFixedZeilen=1
            0=|Lage|Faktor
            1=|gut|1,1
            2=|mittel|1
        )");
        // Both kinds get the same grid because they differ in their texts for a missing row or
        // column. Two cells are left blank on purpose, Innenstadt/GE and Rand/MI; the first is
        // used to provoke the error for an empty entry.
        for (const char *art : {"Art der baul Nutzung Umrechnung", "Bauweise Umrechnung"})
            schreibe(QString::fromUtf8(art) + QStringLiteral("_1"),
                     {"[Tabelle]", QStringLiteral("Tabellenart=") + QString::fromUtf8(art), "Quelle=Stadt",
                      "[Gruppe_A]", "DimSpalten=4", "DimZeilen=3", "DimFixedSpalten=1", "DimFixedZeilen=1",
                      "0=||W|MI|GE", "1=|Innenstadt|1,0|0,9|", "2=|Rand|0,8||0,7"});
        // The second data row has an empty key cell and the value 0,95, so that a search for an
        // empty key has a row to find.
        schreibe(QStringLiteral("Vergleichswerte alphanummerisch_1"),
                 {"[Tabelle]", "Quelle=Q", "[Gruppe_G]", "DimSpalten=2", "DimZeilen=3", "DimFixedSpalten=1",
                  "DimFixedZeilen=1", "0=|Merkmal|Umrechnungskoeffizient", "1=|gut|1,2", "2=||0,95"});
    }

    // The default columns fit the groups laid out as Quartal, Jahr, Index. The group Vergleich has
    // no quarter column, so its callers pass 0, 0, 1 to make the year column serve as the period
    // too.
    double index(const QString &gruppe, const TLookupParm &p, int quartal = 0, int jahr = 1, int wertspalte = 2)
    {
        return Ermittle_Index(ordner(), QStringLiteral("Bodenpreis-Indizes"), QStringLiteral("Gutachterausschuss"),
                              gruppe, p, quartal, jahr, wertspalte, 0);
    }
    double koeffizient(const QString &gruppe, const TLookupParm &p)
    {
        return Ermittle_Umrechnungskoeffizient(ordner(), QStringLiteral("GFZ-Umrechnungskoeffizienten"),
                                               QStringLiteral("WertR"), gruppe, p, 0, 1);
    }
    // The group is fixed to A, the one in the two grids written by the loop in SetUp. By default a
    // blank cell is an error, not a zero.
    double tabellenwert(const QString &art, const QString &zeile, const QString &spalte, bool leerErlaubt = false)
    {
        return Ermittle_Tabellenwert(ordner(), art,
                                     art == QLatin1String("Vergleichswerte alphanummerisch") ? "Q" : "Stadt",
                                     QStringLiteral("A"), 0, zeile, 0, spalte, leerErlaubt);
    }
};

// Results are compared almost bit for bit, so the reader itself must round to one decimal. Past
// the last row the slope is a weighted mean of several pairs of rows, and the case of 262.0 pins
// its day count: 2 * (90 / 225) / 4 is 0.2 per day, and 360 days on from 190 add 72. With the 224
// days used between rows it would come to 262.3.
TEST_F(Leser, IndexValuesInsideBetweenQuartersAndPastTheEnd)
{
    struct Fall {
        const char *gruppe;
        int j, m, t;
        double erwartet;
    } const faelle[] = {
        {"Jahre", 2019, 7, 1, 104.0}, // on a row date
        {"Jahre", 2020, 1, 1, 107.0}, // 104 + 180 * 6 / 360
        {"Jahre", 2019, 10, 16, 105.8}, // 104 + 105 * 6 / 360 = 105.75: rounded to 1 decimal
        {"Jahre", 2021, 7, 1, 115.0}, // 110 + 360 * ((6 + 4) / 360) / 2
        {"Jahre", 2021, 1, 1, 112.5},
        // between the yearly row of 2020 (1 July) and the February row:
        // 110 + (120 days) * 2 / (224 days)
        {"Quartale", 2020, 11, 1, 111.1},
        {"Quartale", 2021, 5, 15, 113.0},
        {"Quartale", 2021, 3, 15, 112.3}, // 112 + 30 * 1 / 90
        // past the May row: slope (2*(1/90) + 2*(2/225) + 6/360 + 4/360) / 6
        // per day, 360 days on from 113
        {"Quartale", 2022, 5, 15, 117.1},
        {"Quartale", 2021, 6, 14, 113.3}, // 29 days on: 113.3276
        // only the pair (February, year before) rises: from 1 July to 15
        // February count 225 days, so the slope is 2 * (90 / 225) / 4 per day
        {"Februar", 2022, 2, 15, 262.0},
        {"Februar", 2021, 2, 1, 184.4}, // 190 - 14 * 90 / 224 on the 360-day count
    };
    for (const Fall &f : faelle)
        EXPECT_DOUBLE_EQ(index(QString::fromLatin1(f.gruppe), stichtag(f.j, f.m, f.t)), f.erwartet)
            << f.gruppe << " " << f.j << "-" << f.m << "-" << f.t;
}

// Most cases compare whole messages, so rewording one in the reader breaks this test. A number or
// a keyword is refused as a key here because an index series is read by date.
TEST_F(Leser, IndexFailuresNameTheirCause)
{
    EXPECT_EQ(meldung([&] { index(QStringLiteral("Jahre"), wert(12.5)); }),
              QStringLiteral("Aufruf von Ermittle_Index mit ungültigem aLookupParm = (lt = ltWert, aWert = 12,50)"));
    EXPECT_EQ(
        meldung([&] { index(QStringLiteral("Jahre"), stichwort(QStringLiteral("x"))); }),
        QStringLiteral("Aufruf von Ermittle_Index mit ungültigem aLookupParm = (lt = ltStichwort, aStichwort = 'x')"));
    // An empty source counts as an incomplete call and is reported as such, not as a source that
    // was not found.
    EXPECT_EQ(meldung([&] {
                  Ermittle_Index(ordner(), QStringLiteral("Bodenpreis-Indizes"), QString(), QStringLiteral("Jahre"),
                                 stichtag(2020, 1, 1), 0, 1, 2, 0);
              }),
              QStringLiteral("Aufruf mit unvollständigen Parametern."));
    // The source differs from the one in the file only in its first letter, so sources are
    // compared with regard to case, unlike the row and column keys of the table values.
    EXPECT_EQ(meldung([&] {
                  Ermittle_Index(ordner(), QStringLiteral("Bodenpreis-Indizes"), QStringLiteral("gutachterausschuss"),
                                 QStringLiteral("Jahre"), stichtag(2020, 1, 1), 0, 1, 2, 0);
              }),
              QStringLiteral("Die Tabelle zur Quelle(gutachterausschuss) lässt sich nicht ermitteln existiert nicht"));
    // A full path as table kind bypasses the search by source, so the message names the file and
    // not the source "x".
    const QString fehlt = pfad(QStringLiteral("fehlt_9"));
    EXPECT_EQ(meldung([&] {
                  Ermittle_Index(ordner(), fehlt, QStringLiteral("x"), QStringLiteral("Jahre"), stichtag(2020, 1, 1), 0,
                                 1, 2, 0);
              }),
              QStringLiteral("Die Tabelle '%1' existiert nicht").arg(fehlt));
    // a full path as table kind is opened directly
    EXPECT_DOUBLE_EQ(Ermittle_Index(ordner(), pfad(QStringLiteral("Bodenpreis-Indizes_1")), QStringLiteral("egal"),
                                    QStringLiteral("Jahre"), stichtag(2019, 7, 1), 0, 1, 2, 0),
                     104.0);
    // before the first row the walk reaches the label row: no value
    EXPECT_THROW(index(QStringLiteral("Jahre"), stichtag(2010, 1, 1)), qz::Exception);
    // a series read with its year as period has no yearly row to extrapolate from
    EXPECT_DOUBLE_EQ(index(QStringLiteral("Vergleich"), stichtag(2020, 1, 1), 0, 0, 1), 55.0);
    EXPECT_THROW(index(QStringLiteral("Vergleich"), stichtag(2021, 1, 1), 0, 0, 1), qz::Exception);
    // a time of day is shown with the date
    EXPECT_EQ(LookupParm_Text(stichtag(2020, 7, 1, 0.5)),
              QStringLiteral("(lt = ltStichtag, aStichtag = 01.07.2020 12:00:00)"));
}

// The date lies past the last row, 1 July 2020, so the value has to be extrapolated, but every
// index in the group is 0. The source "Null" leads the reader to this file instead of the one from
// SetUp. The exception type matters: a plain infinity or NaN would pass unnoticed into later sums.
TEST_F(Leser, ExtrapolationWithoutPositiveNeighboursRaisesInsteadOfDividingByZero)
{
    schreibe(QStringLiteral("Bodenpreis-Indizes_2"), {"[Tabelle]", "Quelle=Null", "[Gruppe_G]", "DimSpalten=3",
                                                      "DimZeilen=3", "0=||2018|0", "1=||2019|0", "2=||2020|0"});
    EXPECT_THROW(Ermittle_Index(ordner(), QStringLiteral("Bodenpreis-Indizes"), QStringLiteral("Null"),
                                QStringLiteral("G"), stichtag(2022, 1, 1), 0, 1, 2, 0),
                 qz::EMathError);
}

// Numbers are interpolated without rounding: 1.4 lies halfway between 1.2 and 1.6 and gives 1.2 +
// 0.15 / 2 = 1.275. Outside the keys the line is continued, so 0.4 gives 1.0 - 0.4 * 0.5 = 0.8.
// Keywords must match exactly; a capital letter or a trailing blank is enough to miss.
TEST_F(Leser, CoefficientsByKeywordAndByInterpolation)
{
    struct Fall {
        const char *gruppe;
        TLookupParm p;
        std::optional<double> erwartet; // none: the message
        // Set only where no number is expected; it is read in that branch alone, so nullptr is
        // harmless in the other rows.
        const char *meldung;
    } const faelle[] = {
        {"Wohnen", wert(0.8), 1.0, nullptr},
        {"Wohnen", wert(1.0), 1.1, nullptr},
        {"Wohnen", wert(1.4), 1.275, nullptr},
        {"Wohnen", wert(0.4), 0.8, nullptr}, // below: line through the first two rows
        {"Wohnen", wert(2.0), 1.45, nullptr}, // equal to the last key
        {"Wohnen", wert(2.4), 1.55, nullptr}, // above: line through the last two rows
        {"Lage", stichwort(QStringLiteral("gut")), 1.1, nullptr},
        {"Lage", stichwort(QStringLiteral("Gut")), std::nullopt, "Stichwort 'Gut' nicht gefunden"},
        {"Lage", stichwort(QStringLiteral("gut ")), std::nullopt, "Stichwort 'gut ' nicht gefunden"},
        {"Fehlt", stichwort(QStringLiteral("gut")), std::nullopt, "Stichwort 'gut' nicht gefunden"},
        {"Wohnen", stichtag(2020, 7, 1), std::nullopt,
         "Aufruf von Ermittle_Index mit ungültigem aLookupParm = (lt = ltStichtag, aStichtag = 01.07.2020)"},
    };
    for (const Fall &f : faelle) {
        const QString g = QString::fromLatin1(f.gruppe);
        if (f.erwartet) {
            EXPECT_NEAR(koeffizient(g, f.p), *f.erwartet, 1e-12) << LookupParm_Text(f.p).toStdString();
        } else {
            EXPECT_EQ(meldung([&] { koeffizient(g, f.p); }), QString::fromUtf8(f.meldung));
        }
    }
    // With a number as key a missing group raises this type, whereas a keyword in the same missing
    // group is reported as not found.
    EXPECT_THROW(koeffizient(QStringLiteral("Fehlt"), wert(1)), EIndexErmittlung);
}

// Row and column keys are found regardless of case and of blanks around them, as " innenstadt "
// with "mi" shows. The two kinds share a grid but not their texts: one gives a long hint that
// names the table, the other a short line.
TEST_F(Leser, TableValuesAndTheirNotFoundTexts)
{
    const QString nutzung = QStringLiteral("Art der baul Nutzung Umrechnung");
    const QString bauweise = QStringLiteral("Bauweise Umrechnung");
    EXPECT_DOUBLE_EQ(tabellenwert(nutzung, QStringLiteral(" innenstadt "), QStringLiteral("mi")), 0.9);
    EXPECT_DOUBLE_EQ(tabellenwert(bauweise, QStringLiteral("Rand"), QStringLiteral("GE")), 0.7);
    // The placeholder stays open here, and each case fills it with the key expected to be reported
    // first.
    const QString hinweis =
        QStringLiteral("Es wurden noch keine Werte für \"%1\" in Ihrer Nachschlagetabelle hinterlegt.\r\nBitte "
                       "überprüfen Sie die Nachschlagetabelle \"Art der baul Nutzung Umrechnung\" und ergänzen Sie "
                       "gegebenenfalls die fehlenden Werte.");
    struct Fall {
        QString art, zeile, spalte, text;
    } const faelle[] = {
        {nutzung, "Innenstadt", "SO", hinweis.arg("SO")},
        {nutzung, "Dorf", "W", hinweis.arg("Dorf")},
        {nutzung, "Dorf", "SO", hinweis.arg("SO")}, // the column is searched first
        {bauweise, "Innenstadt", "SO", "Spalte \"SO\" nicht gefunden."},
        {bauweise, "Dorf", "W", "Spalte \"Dorf\" nicht gefunden."},
        {bauweise, "Innenstadt", "GE", "Leerer Eintrag in Nachschlageliste bei \"Innenstadt,GE\"."},
        {bauweise, "", "GE", "Aufruf mit unvollständigen Parametern."},
    };
    for (const Fall &f : faelle)
        EXPECT_EQ(meldung([&] { tabellenwert(f.art, f.zeile, f.spalte); }), f.text) << f.text.toStdString();
    // The text was compared above, but that helper catches the base class, so the exact type needs
    // a check of its own.
    EXPECT_THROW(tabellenwert(bauweise, QStringLiteral("Innenstadt"), QStringLiteral("GE")), ENachschlaglisteLeer);
    // an empty row key selects the row whose key cell is empty
    const QString vergleich = QStringLiteral("Vergleichswerte alphanummerisch");
    EXPECT_DOUBLE_EQ(Ermittle_Tabellenwert(ordner(), vergleich, "Q", "G", 0, "", 0, "Umrechnungskoeffizient", true),
                     0.95);
}

// Each broken row does contain the wanted pair Rand/W with 0,8, so the refusal comes from the
// shape of the row and not from a missing key.
TEST_F(Leser, RowsThatDoNotFitTheGridAreRefused)
{
    // The row has text before its first bar, where the other rows have nothing.
    schreibe(QStringLiteral("Bauweise Umrechnung_2"),
             {"[Tabelle]", "Quelle=Kaputt", "[Gruppe_A]", "DimSpalten=2", "DimZeilen=2", "DimFixedSpalten=1",
              "DimFixedZeilen=1", "0=||W", "1=x|Rand|0,8"});
    EXPECT_THROW(Ermittle_Tabellenwert(ordner(), "Bauweise Umrechnung", "Kaputt", "A", 0, "Rand", 0, "W", false),
                 EIndexErmittlung);
    // Overwrites the same file, this time with three cells in a grid of two columns.
    schreibe(QStringLiteral("Bauweise Umrechnung_2"),
             {"[Tabelle]", "Quelle=Kaputt", "[Gruppe_A]", "DimSpalten=2", "DimZeilen=2", "DimFixedSpalten=1",
              "DimFixedZeilen=1", "0=||W", "1=|Rand|0,8|1"});
    EXPECT_THROW(Ermittle_Tabellenwert(ordner(), "Bauweise Umrechnung", "Kaputt", "A", 0, "Rand", 0, "W", false),
                 EIndexErmittlung);
    // a key column beyond the grid
    EXPECT_THROW(
        Ermittle_Umrechnungskoeffizient(ordner(), "GFZ-Umrechnungskoeffizienten", "WertR", "Wohnen", wert(1), 5, 1),
        EIndexErmittlung);
}

// The list starts with an old entry to show that it is replaced, not extended. A file without a
// source is left out, as is the one whose name starts with "Merker_", while a source named by two
// files appears twice. Taking the files in plain text order would put _10 before _2 and "Zehn" in
// the middle.
TEST_F(Leser, SourcesAndGroupsAreListedFromTheFiles)
{
    schreibe(QStringLiteral("Bodenpreis-Indizes_10"), {"[Tabelle]", "Quelle=Zehn"});
    schreibe(QStringLiteral("Bodenpreis-Indizes_2"), {"[Tabelle]", "Quelle=Gutachterausschuss", "[Gruppe_Zweit]"});
    schreibe(QStringLiteral("Bodenpreis-Indizes_3"), {"[Tabelle]", "Tabellenart=ohne Quelle"});
    schreibe(QStringLiteral("Merker_Bodenpreis-Indizes"), {"[Zuletzt_geöffnet]", "Quelle=Zehn"});
    QStringList liste {QStringLiteral("alt")};
    Lese_Quellen_der_Nachschlagetabelle(ordner(), QStringLiteral("Bodenpreis-Indizes"), liste);
    EXPECT_EQ(liste, (QStringList {"Gutachterausschuss", "Gutachterausschuss", "Zehn"}));
    // of two files with the same source the first counts
    QString datei;
    Lese_Datei_zur_Quelle(ordner(), QStringLiteral("Bodenpreis-Indizes"), QStringLiteral("Gutachterausschuss"), datei);
    EXPECT_EQ(datei, QStringLiteral("Bodenpreis-Indizes_1"));
    // The lower-case name matches no source. The variable still holds the file found before, so
    // this also checks that a failed search empties it.
    Lese_Datei_zur_Quelle(ordner(), QStringLiteral("Bodenpreis-Indizes"), QStringLiteral("zehn"), datei);
    EXPECT_EQ(datei, QString());
    // The groups come from the first file with this source alone, so "Zweit" from the second is
    // absent, and they keep the order of the file.
    Lese_Gruppen_der_Nachschlagetabelle(ordner(), QStringLiteral("Bodenpreis-Indizes"),
                                        QStringLiteral("Gutachterausschuss"), liste);
    EXPECT_EQ(liste, (QStringList {"Jahre", "Quartale", "Vergleich", "Februar"}));
    // An unknown source clears the list without raising an exception.
    Lese_Gruppen_der_Nachschlagetabelle(ordner(), QStringLiteral("Bodenpreis-Indizes"), QStringLiteral("keine"), liste);
    EXPECT_TRUE(liste.isEmpty());
}

// A flag counts only when it equals 1, not whenever it is non-zero: with the flags 1, 0, 1, 2 the
// sum is 30 + 10 = 40, and the share of 40 flagged 2 stays out.
TEST(Anteile, OnlySharesFlaggedOneAreSummed)
{
    EXPECT_EQ(Summe_Markierte_Anteile(30, 20, 10, 40, 1, 0, 1, 2), 40);
    EXPECT_EQ(Summe_Markierte_Anteile(30, 20, 10, 40, 1, 1, 1, 1), 100);
}

} // namespace
