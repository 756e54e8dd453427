// The object-type classes and the selection output of the data analysis:
// the matrix of the field selection written as a workbook, read back by
// the program's own workbook reader.

#include "core/teingabefeld.h"
#include "dataanalysis/objektartklassen.h"
#include "dataanalysis/tdatenanalyseselektion.h"
#include "lookup/arbeitsmappe.h"
#include "statistics/tstatistikmodulberechnungspalte.h"
#include "statistics/tstatistikmodulberechnungspalten.h"
#include "statistics/tstatistikmodulberechnungswert.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace qz::dataanalysis;

TEST(ObjektartklassenTest, ClassesByTypeAndByMarket)
{
    // For kind 1 a third value of 3 moves the object to class 10, while 2 leaves it in class 1.
    // Kinds 0 and 19 fall into class 10 as well.
    const struct {
        int art, gemeinbedarf, klasse;
    } arten[] = {{1, 0, 1}, {1, 3, 10}, {1, 2, 1}, {3, 0, 2}, {2, 0, 4}, {7, 0, 5}, {10, 0, 6}, {14, 0, 7},
                 {5, 0, 8},  {6, 0, 9},  {0, 0, 10}, {19, 0, 10}};
    for (const auto &a : arten)
        EXPECT_EQ(Klasse_Von_Art(a.art, a.gemeinbedarf), a.klasse) << a.art << "/" << a.gemeinbedarf;
    // Here the class depends on the pair of market and kind: kind 6 gives class 4 in market 2 but
    // class 10 in market 1.
    const struct {
        int teilmarkt, objektart, gemeinbedarf, klasse;
    } maerkte[] = {{1, 2, 0, 1}, {1, 2, 3, 10}, {1, 4, 0, 3}, {2, 6, 0, 4}, {3, 11, 0, 6}, {3, 17, 0, 7},
                   {4, 14, 0, 9}, {4, 19, 0, 10}, {2, 19, 0, 10}, {1, 6, 0, 10}};
    for (const auto &m : maerkte)
        EXPECT_EQ(Klasse_Von_Teilmarkt(m.teilmarkt, m.objektart, m.gemeinbedarf), m.klasse)
            << m.teilmarkt << "/" << m.objektart;
    EXPECT_EQ(Klassenblatt(10), QStringLiteral("Sonstige"));
    EXPECT_EQ(Klasseninfix(1), QStringLiteral("UnbBaurLand"));
}

namespace {

// With mitArten the field is valid for object kind 13 only; without it the field has no kinds and
// must not appear in the output.
std::unique_ptr<TEingabefeld> feld(int id, quint8 art, const QString &name, const QString &maske, bool mitArten = true)
{
    TEingabefeld::Daten d;
    d.id = id;
    d.art = art;
    d.bezeichnung = name;
    d.maske = maske;
    auto f = std::make_unique<TEingabefeld>(d, 55);
    if (mitArten)
        f->Objektarten().Hinzufuegen(13);
    return f;
}

// Columns "Kaufpreis" (decimal), "Baujahr" (whole), "Ort" (text) and one
// without object types; rows: contract 1 (kind 13) twice, contract 2 of
// kind 19, contract 3 (kind 13, not marked), contract 4 (kind 13) whose
// only value repeats.
struct Matrix {
    TStatistikmodulBerechnungspalten m;
    // The order of appending fixes the column indexes 0 to 3 that the values are stored under
    // below.
    Matrix()
    {
        m.Feld_Anhaengen(feld(1, 1, QStringLiteral("Kaufpreis"), QStringLiteral("#,##0.00")));
        m.Feld_Anhaengen(feld(2, 0, QStringLiteral("Baujahr"), QString()));
        m.Feld_Anhaengen(feld(3, 4, QStringLiteral("Ort"), QString()));
        m.Feld_Anhaengen(feld(4, 4, QStringLiteral("ohne Objektart"), QString(), false));
        const struct {
            int id, art;
            double preis;
            int jahr;
            const char *ort;
            bool wiederholt;
        } zeilen[] = {{1, 13, 1234.5, 1990, "Kröpelin", false}, {1, 13, 1234.5, 1990, "Rerik", false},
                      {2, 19, 5, 2000, "x", false},             {3, 13, 7, 2001, "y", false},
                      {4, 13, 8, 2002, "z", true}};
        for (int i = 0; i < 5; ++i) {
            const auto &z = zeilen[i];
            // The row is appended before its values, which are then stored under the same row
            // index i.
            m.Zeile_Anhaengen(z.id, QString::number(z.id), z.id, 2024, z.art);
            auto *p = TStatistikmodulBerechnungsWertFloat::Create_Mit_Anzeigetext(z.id, QStringLiteral("#,##0.00"), z.preis);
            auto *j = TStatistikmodulBerechnungsWertInt::Create_Mit_Anzeigetext(z.id, QString(), z.jahr);
            auto *o = new TStatistikmodulBerechnungsWertString(z.id, QString::fromUtf8(z.ort));
            // The casts give the three pointers one common type, which a braced list in a range
            // loop needs. The flag is set on all three values, so a repeated row has nothing of
            // its own.
            for (TStatistikmodulBerechnungsWert *w : {static_cast<TStatistikmodulBerechnungsWert *>(p),
                                                      static_cast<TStatistikmodulBerechnungsWert *>(j),
                                                      static_cast<TStatistikmodulBerechnungsWert *>(o)})
                w->Wiederholung = z.wiederholt;
            m.GetSpalte(0)->Setze_Wert(i, p);
            m.GetSpalte(1)->Setze_Wert(i, j);
            m.GetSpalte(2)->Setze_Wert(i, o);
            // This text belongs to the column without object kinds and must never reach a sheet.
            m.GetSpalte(3)->Setze_Wert(i, new TStatistikmodulBerechnungsWertString(z.id, QStringLiteral("nie")));
        }
    }
};

} // namespace

// The steps build on each other: create the classes, count their columns, fill them, then write
// the workbook.
TEST(SelektionTest, OneRowPerContractOnlyMarkedAndMatchingKinds)
{
    Matrix m;
    QTemporaryDir dir;
    const QString datei = dir.filePath(QStringLiteral("s.xlsx"));
    // Both passes write to the same path, so the second also shows that an existing workbook is
    // replaced and its row count is not mixed with the first.
    for (bool eineZeile : {true, false}) {
        // The three options are the thousands separator, repeated values, and one row per
        // contract. Contract 3 is missing from the IDs and must not show up.
        TDatenanalyseSelektion s(m.m, datei, {true, false, eineZeile}, {1, 2, 4});
        s.Erzeuge_Objektarten();
        s.Zaehle_Spalten();
        s.Fuelle_Alle();
        // Contract 2 is marked, but no column is valid for its kind 19, so only the class of kind
        // 13 is filled.
        ASSERT_EQ(s.Anzahl_Gefuellt(), 1);
        const TAusgabeObjektart &k = *s.Klassen()[7];
        EXPECT_EQ(k.Name, QStringLiteral("Wohnungseigentum"));
        // Three of the four columns: the one without object kinds is dropped.
        EXPECT_EQ(k.Spaltenanzahl, 3);
        // Rows and columns count from 1 and row 1 holds the headings, so the data starts in row 2.
        EXPECT_EQ(k.Wert(1, 3).toString(), QStringLiteral("Ort"));
        EXPECT_DOUBLE_EQ(k.Wert(2, 1).toDouble(), 1234.5);
        // The format follows the value and not the field's mask: 1234.5 has one decimal, so one is
        // shown although the mask has two. Point and comma stand in the German order.
        EXPECT_EQ(k.Format(2, 1), QStringLiteral("#.##0,0"));
        EXPECT_EQ(k.Wert(2, 2).toInt(), 1990);
        EXPECT_EQ(k.Format(2, 2), QStringLiteral("#"));
        EXPECT_EQ(k.Format(2, 3), QStringLiteral("@"));
        // the second row of contract 1 only without the option; contract 4's
        // repeated values leave no row
        EXPECT_EQ(k.Wert(3, 3).toString(), eineZeile ? QString() : QStringLiteral("Rerik"));
        EXPECT_FALSE(k.Wert(4, 3).isValid());
        s.Schreibe_Excel({{QStringLiteral("Objektart"), QStringLiteral("Wohnungseigentum")}});
        EXPECT_EQ(qz::lookup::Arbeitsmappe_Blaetter(datei),
                  (QStringList{QStringLiteral("Wohnungseigentum"), QStringLiteral("Selekionskriterien")}));
        const QList<QVariantList> z = qz::lookup::Arbeitsmappe_Blatt(datei, QStringLiteral("Wohnungseigentum"));
        // The heading plus one row for contract 1, or plus two when each of its rows is written.
        ASSERT_EQ(z.size(), eineZeile ? 2 : 3);
        EXPECT_EQ(z[1][2].toString(), QStringLiteral("Kröpelin"));
    }
}

TEST(SelektionTest, RepeatedValuesAndEmptyWorkbook)
{
    Matrix m;
    QTemporaryDir dir;
    {
        // Now repeated values are wanted and contract 4 alone is marked, so its row appears
        // directly below the headings.
        TDatenanalyseSelektion s(m.m, dir.filePath(QStringLiteral("d.xlsx")), {false, true, false}, {4});
        s.Erzeuge_Objektarten();
        s.Zaehle_Spalten();
        s.Fuelle_Alle();
        const TAusgabeObjektart &k = *s.Klassen()[7];
        EXPECT_EQ(k.Wert(2, 3).toString(), QStringLiteral("z"));
        EXPECT_EQ(k.Format(2, 1), QString()); // 8 without thousands: general
    }
    const QString datei = dir.filePath(QStringLiteral("leer.xlsx"));
    TDatenanalyseSelektion s(m.m, datei, {}, {2}); // kind 19 only
    s.Erzeuge_Objektarten();
    s.Zaehle_Spalten();
    s.Fuelle_Alle();
    EXPECT_EQ(s.Anzahl_Gefuellt(), 0);
    // Even without a filled class and without criteria the criteria sheet is written, as a
    // workbook needs at least one sheet.
    s.Schreibe_Excel({});
    EXPECT_EQ(qz::lookup::Arbeitsmappe_Blaetter(datei), QStringList{QStringLiteral("Selekionskriterien")});
    // The decimals are taken from the number's text: one digit after the comma gives one decimal
    // place.
    EXPECT_EQ(s.Zahlenformat(QStringLiteral("1234,5")), QStringLiteral("#.##0,0"));
    // The digits after the point in the mask set the rounding: "0.0" turns 2.26 into 2.3.
    EXPECT_EQ(TDatenanalyseSelektion::Runde_Zahl(QStringLiteral("0.0"), 2.26), 2.3);
    // A mask with no digit after its point leaves the value as it is, so 2.25 does not become 2.
    EXPECT_EQ(TDatenanalyseSelektion::Runde_Zahl(QStringLiteral("0."), 2.25), 2.25);
}
