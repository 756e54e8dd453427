// The computations of the conversion assistants on a land row held in
// memory: the methods of floor-space index, site coverage and plot area in
// both modes, the surcharge texts and the date adjustment.

#include "core/db_utils.h"
#include "landindex/umrechnungsfaktoren.h"
#include "platform/data/memorydataset.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <QLocale>

#include <cmath>
#include <limits>

namespace {

using qz::data::FieldType;
using qz::data::MemoryDataSet;
using namespace qz::landindex;

// Marks a field that is expected to be empty. NaN is unequal even to itself, so erwarte tests for
// it with std::isnan.
constexpr double kLeer = std::numeric_limits<double>::quiet_NaN();

// One field name with the value that zeile writes into it.
struct Wert {
    const char *feld;
    QVariant wert;
};

// The fields zeile creates as strings of 20 characters. The codes in them, such as "1" or "2", say
// which measure the number in the matching MASS_TATS or FAKT field stands for, so they are
// compared as text and not calculated with.
const char *const kTexte[] = {"MASS_1",
                              "MASS_2",
                              "MASS_3",
                              "BRW_MASS_TEXT",
                              "BRW_MASS_TEXT_2",
                              "BP_ANP_BASIS_BRW_MASS_TEXT",
                              "BP_ANP_BASIS_BRW_MASS_TEXT_2"};

// Builds a dataset with a single row that has the fields used by the tests here. Fields not named
// in werte stay null, which the computations must tell apart from 0. A test that needs a further
// field has to get its definition added here, before open().
std::unique_ptr<MemoryDataSet> zeile(const std::vector<Wert> &werte)
{
    auto ds = std::make_unique<MemoryDataSet>();
    for (const char *t : kTexte)
        ds->addFieldDef(QString::fromLatin1(t), FieldType::String, 20);
    // Both prefixes get the same set of fields. In the cases below mode 0 works on the BW_ fields
    // and mode 1 on the BP_ fields, giving names such as BP_ANP_GFZ_BWO.
    for (const char *p : {"BW_", "BP_"}) {
        const QString pr = QString::fromLatin1(p);
        for (const char *m : {"GFZ", "GRZ", "FLAECHE"}) {
            const QString b = pr + QStringLiteral("ANP_") + QString::fromLatin1(m) + QLatin1Char('_');
            for (const char *s : {"BWO", "VGO", "FAKT"})
                ds->addFieldDef(b + QString::fromLatin1(s), FieldType::Float);
            ds->addFieldDef(b + QStringLiteral("ART2"), FieldType::Integer);
            ds->addFieldDef(b + QStringLiteral("QUELLE"), FieldType::String, 100);
            ds->addFieldDef(b + QStringLiteral("GRUPPE"), FieldType::String, 100);
        }
        ds->addFieldDef(pr + QStringLiteral("ANP_GFZ10_NORM"), FieldType::Float);
        ds->addFieldDef(pr + QStringLiteral("ANP_GFZ10_FAKT"), FieldType::Float);
    }
    for (const char *z :
         {"MASS_TATS_1", "MASS_TATS_2", "MASS_TATS_3", "BRW_MASS_FAKT", "BRW_MASS_FAKT_2", "BP_ANP_BASIS_BRW_MASS_FAKT",
          "BP_ANP_BASIS_BRW_MASS_FAKT_2", "GRUNDSTUECKSFLAECHE_BEREINIGT", "BRW_FLAECHE", "BP_ANP_BASIS_BRW_FLAECHE",
          "BW_ANP_ZEIT_WERT", "BW_ANP_ZEIT_BRW", "BW_ANP_ZEIT_FAKT"})
        ds->addFieldDef(QString::fromLatin1(z), FieldType::Float);
    ds->addFieldDef(QStringLiteral("BP_ANP_BASIS_BRW_FLAG"), FieldType::Integer);
    ds->addFieldDef(QStringLiteral("BW_ANP_ZEIT_QUELLE"), FieldType::String, 100);
    ds->addFieldDef(QStringLiteral("BW_ANP_ZEIT_GRUPPE"), FieldType::String, 100);
    ds->open();
    // The row is appended but not posted, so it stays in insert state and the computations can
    // write to its fields directly.
    ds->append();
    // Values are set in list order, so a later entry for the same field replaces an earlier one.
    for (const Wert &w : werte)
        ds->fieldByName(QString::fromLatin1(w.feld)).setValue(w.wert);
    return ds;
}

// Checks one field: kLeer demands null, another number demands a filled field within 1e-9. The
// tolerance is far below the second decimal, so a result that was not rounded fails. ASSERT_FALSE
// leaves just this helper, and the caller goes on with its next field.
void erwarte(const MemoryDataSet &ds, const char *feld, double wert)
{
    const qz::data::Field &f = ds.fieldByName(QString::fromLatin1(feld));
    if (std::isnan(wert)) {
        EXPECT_TRUE(f.isNull()) << feld << " = " << f.asFloat();
    } else {
        ASSERT_FALSE(f.isNull()) << feld;
        EXPECT_NEAR(f.asFloat(), wert, 1e-9) << feld;
    }
}

// One row of the table below: the fields set beforehand, the method run for a measure and a mode,
// and the fields expected afterwards. A field missing from nachher is not checked.
struct Fall {
    const char *name;
    Umrechnungsmerkmal merkmal;
    int modus;
    std::vector<Wert> vorher;
    std::vector<std::pair<const char *, double>> nachher;
    // Expected Hinweis_GFZ. It is compared in every case, so the default also proves that no hint
    // appears. In the area cases a GFZ factor of 1.26 raises it, while 1.0005 still counts as one.
    bool hinweis = false;
};

// The object has GFZ 0.8 and the base land value 1.2. Code "1" in the text field makes the number
// beside it a GFZ.
const std::vector<Wert> kGfz08zu12 = {
    {"MASS_1", "1"}, {"MASS_TATS_1", 0.8}, {"BRW_MASS_TEXT", "1"}, {"BRW_MASS_FAKT", 1.2}};

// Takes a by value, so the shared base list stays unchanged. Entries of b come last and win over
// those of a when zeile writes them.
std::vector<Wert> mit(std::vector<Wert> a, const std::vector<Wert> &b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Mode 1 divides VGO by BWO, mode 0 the other way round, and the factor is rounded to two
// decimals: 1.12 / 0.89 gives 1.26, 0.89 / 1.12 gives 0.79. The GFZ10 factor relates BWO to NORM
// in the same manner, 1.0 / 0.89 = 1.12. ART2 5 uses the measures themselves, 1.2 / 0.8 = 1.5.
// Several cases preset fields, because a result that cannot be computed must clear the old factor;
// with ART2 4 a zero coefficient keeps it instead.
const Fall kFaelle[] = {
    {"BundesdurchschnittVerkauf",
     Umrechnungsmerkmal::GFZ,
     1,
     mit(kGfz08zu12, {{"BP_ANP_GFZ_ART2", 1}}),
     {{"BP_ANP_GFZ_BWO", 0.89},
      {"BP_ANP_GFZ_VGO", 1.12},
      {"BP_ANP_GFZ_FAKT", 1.26},
      {"BP_ANP_GFZ10_NORM", 1.0},
      {"BP_ANP_GFZ10_FAKT", 1.12}}},
    {"BundesdurchschnittBodenwert",
     Umrechnungsmerkmal::GFZ,
     0,
     mit(kGfz08zu12, {{"BW_ANP_GFZ_ART2", 1}}),
     {{"BW_ANP_GFZ_FAKT", 0.79}, {"BW_ANP_GFZ10_FAKT", 0.89}}},
    {"WertRBeiEins",
     Umrechnungsmerkmal::GFZ,
     1,
     {{"MASS_1", "1"}, {"MASS_TATS_1", 1.0}, {"BRW_MASS_TEXT", "1"}, {"BRW_MASS_FAKT", 1.0}, {"BP_ANP_GFZ_ART2", 2}},
     {{"BP_ANP_GFZ_BWO", 1.0}, {"BP_ANP_GFZ10_NORM", 1.0}, {"BP_ANP_GFZ_FAKT", 1.0}}},
    {"KleinsteMassnummerGewinnt",
     Umrechnungsmerkmal::GFZ,
     1,
     {{"MASS_1", "4"},
      {"MASS_TATS_1", 0.8},
      {"MASS_2", "1"},
      {"MASS_TATS_2", 2.0},
      {"BRW_MASS_TEXT", "1"},
      {"BRW_MASS_FAKT", 1.2},
      {"BP_ANP_GFZ_ART2", 1}},
     {{"BP_ANP_GFZ_BWO", 0.89}}},
    {"OhneGfzDesObjektsKeineFaktorenKoeffizientenBleiben",
     Umrechnungsmerkmal::GFZ,
     1,
     {{"MASS_1", "2"},
      {"MASS_TATS_1", 0.4},
      {"BRW_MASS_TEXT", "1"},
      {"BRW_MASS_FAKT", 1.2},
      {"BP_ANP_GFZ_ART2", 1},
      {"BP_ANP_GFZ_BWO", 0.5},
      {"BP_ANP_GFZ_FAKT", 3.0},
      {"BP_ANP_GFZ10_FAKT", 3.0}},
     {{"BP_ANP_GFZ_BWO", 0.5}, {"BP_ANP_GFZ_FAKT", kLeer}, {"BP_ANP_GFZ10_FAKT", kLeer}}},
    {"BasisBodenrichtwertImVerkaufsmodus",
     Umrechnungsmerkmal::GFZ,
     1,
     {{"MASS_1", "1"},
      {"MASS_TATS_1", 0.8},
      {"BRW_MASS_TEXT", "1"},
      {"BRW_MASS_FAKT", 3.0},
      {"BP_ANP_BASIS_BRW_FLAG", 1},
      {"BP_ANP_BASIS_BRW_MASS_TEXT", "1"},
      {"BP_ANP_BASIS_BRW_MASS_FAKT", 1.2},
      {"BP_ANP_GFZ_ART2", 1}},
     {{"BP_ANP_GFZ_VGO", 1.12}}},
    {"OertlichOhneGruppeLeert",
     Umrechnungsmerkmal::GFZ,
     1,
     mit(kGfz08zu12, {{"BP_ANP_GFZ_ART2", 3},
                      {"BP_ANP_GFZ_QUELLE", "A"},
                      {"BP_ANP_GFZ_BWO", 1.0},
                      {"BP_ANP_GFZ_VGO", 1.0},
                      {"BP_ANP_GFZ_FAKT", 1.0},
                      {"BP_ANP_GFZ10_NORM", 1.0},
                      {"BP_ANP_GFZ10_FAKT", 1.0}}),
     {{"BP_ANP_GFZ_BWO", kLeer},
      {"BP_ANP_GFZ_VGO", kLeer},
      {"BP_ANP_GFZ_FAKT", kLeer},
      {"BP_ANP_GFZ10_NORM", kLeer},
      {"BP_ANP_GFZ10_FAKT", kLeer}}},
    {"LinearVerkauf",
     Umrechnungsmerkmal::GFZ,
     1,
     mit(kGfz08zu12, {{"BP_ANP_GFZ_ART2", 5}, {"BP_ANP_GFZ_BWO", 1.0}}),
     {{"BP_ANP_GFZ_BWO", kLeer}, {"BP_ANP_GFZ_FAKT", 1.5}, {"BP_ANP_GFZ10_FAKT", 1.25}}},
    {"LinearBodenwert",
     Umrechnungsmerkmal::GFZ,
     0,
     mit(kGfz08zu12, {{"BW_ANP_GFZ_ART2", 5}}),
     {{"BW_ANP_GFZ_FAKT", 0.67}, {"BW_ANP_GFZ10_FAKT", 0.8}}},
    {"LinearGrzNullLeertStattTeilen",
     Umrechnungsmerkmal::GRZ,
     1,
     {{"MASS_1", "2"},
      {"MASS_TATS_1", 0.0},
      {"BRW_MASS_TEXT", "2"},
      {"BRW_MASS_FAKT", 0.4},
      {"BP_ANP_GRZ_ART2", 5},
      {"BP_ANP_GRZ_FAKT", 2.0}},
     {{"BP_ANP_GRZ_FAKT", kLeer}}},
    {"IndividuellRechnetAusKoeffizienten",
     Umrechnungsmerkmal::GRZ,
     1,
     {{"BP_ANP_GRZ_ART2", 4}, {"BP_ANP_GRZ_BWO", 0.8}, {"BP_ANP_GRZ_VGO", 1.0}},
     {{"BP_ANP_GRZ_FAKT", 1.25}}},
    {"IndividuellMitNullBehaeltFaktor",
     Umrechnungsmerkmal::GRZ,
     1,
     {{"BP_ANP_GRZ_ART2", 4}, {"BP_ANP_GRZ_BWO", 0.0}, {"BP_ANP_GRZ_VGO", 1.0}, {"BP_ANP_GRZ_FAKT", 1.7}},
     {{"BP_ANP_GRZ_FAKT", 1.7}}},
    {"FlaecheNichtBereinigt",
     Umrechnungsmerkmal::Flaeche,
     0,
     {{"BW_ANP_FLAECHE_ART2", 7}, {"GRUNDSTUECKSFLAECHE_BEREINIGT", 350.0}, {"BRW_FLAECHE", 700.0}},
     {{"BW_ANP_FLAECHE_BWO", 1.24}, {"BW_ANP_FLAECHE_VGO", 1.0}, {"BW_ANP_FLAECHE_FAKT", 1.24}}},
    {"FlaecheBereinigtVerkauf",
     Umrechnungsmerkmal::Flaeche,
     1,
     {{"BP_ANP_FLAECHE_ART2", 6}, {"GRUNDSTUECKSFLAECHE_BEREINIGT", 350.0}, {"BRW_FLAECHE", 700.0}},
     {{"BP_ANP_FLAECHE_BWO", 1.14}, {"BP_ANP_FLAECHE_VGO", 1.0}, {"BP_ANP_FLAECHE_FAKT", 0.88}}},
    {"FlaecheNullLeertKoeffizientUndFaktor",
     Umrechnungsmerkmal::Flaeche,
     1,
     {{"BP_ANP_FLAECHE_ART2", 6},
      {"GRUNDSTUECKSFLAECHE_BEREINIGT", 0.0},
      {"BRW_FLAECHE", 700.0},
      {"BP_ANP_FLAECHE_BWO", 3.0},
      {"BP_ANP_FLAECHE_FAKT", 3.0}},
     {{"BP_ANP_FLAECHE_BWO", kLeer}, {"BP_ANP_FLAECHE_FAKT", kLeer}}},
    {"FlaecheHinweisNachGfzAnpassung",
     Umrechnungsmerkmal::Flaeche,
     1,
     {{"BP_ANP_FLAECHE_ART2", 7},
      {"BP_ANP_GFZ_FAKT", 1.26},
      {"GRUNDSTUECKSFLAECHE_BEREINIGT", 700.0},
      {"BRW_FLAECHE", 700.0}},
     {{"BP_ANP_FLAECHE_FAKT", 1.0}},
     true},
    {"FlaecheKeinHinweisBeiFaktorEins",
     Umrechnungsmerkmal::Flaeche,
     1,
     {{"BP_ANP_FLAECHE_ART2", 7},
      {"BP_ANP_GFZ_FAKT", 1.0005},
      {"GRUNDSTUECKSFLAECHE_BEREINIGT", 700.0},
      {"BRW_FLAECHE", 700.0}},
     {{"BP_ANP_FLAECHE_FAKT", 1.0}},
     false},
    {"AndererModusLeertFaktor",
     Umrechnungsmerkmal::Flaeche,
     1,
     {{"BP_ANP_FLAECHE_ART2", 6}, {"GRUNDSTUECKSFLAECHE_BEREINIGT", 350.0}, {"BP_ANP_FLAECHE_FAKT", 2.0}},
     {{"BP_ANP_FLAECHE_VGO", kLeer}, {"BP_ANP_FLAECHE_FAKT", kLeer}}},
};

// Holds no state of its own; each case builds its own row, so the order of the cases does not
// matter.
class Umrechnungsfaelle : public ::testing::TestWithParam<Fall>
{ };

TEST_P(Umrechnungsfaelle, Methode)
{
    const Fall &f = GetParam();
    auto ds = zeile(f.vorher);
    // The computation writes into the row it is given, so the results are read from ds, while the
    // hint is read from the object.
    Umrechnung u(*ds, f.merkmal, f.modus, QString());
    u.Anwenden();
    for (const auto &[feld, wert] : f.nachher)
        erwarte(*ds, feld, wert);
    EXPECT_EQ(u.Hinweis_GFZ, f.hinweis);
}

// The case name becomes part of the test name, so googletest needs it to be unique and made of
// ASCII letters and digits.
INSTANTIATE_TEST_SUITE_P(Faelle, Umrechnungsfaelle, ::testing::ValuesIn(kFaelle),
                         [](const auto &i) { return std::string(i.param.name); });

TEST(Umrechnungsfaktoren, OertlichLiestTabelleUndNormiert)
{
    // a local table: coefficient 1.0 at GFZ 1.0, 0.8 at 0.5, 1.2 at 1.5
    QTemporaryDir dir;
    // The row selects the table by source and group: "Stadt" matches Quelle and "Wohnen" the
    // section Gruppe_Wohnen.
    QFile datei(dir.filePath(QStringLiteral("GFZ-Umrechnungskoeffizienten_1.ini")));
    ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
    // Numbers in the table use a decimal comma. DimZeilen counts the heading, row 0, together with
    // the three value rows, and DimFixedZeilen says that one of them is heading.
    datei.write("[Tabelle]\r\nTabellenart=GFZ-Umrechnungskoeffizienten\r\nQuelle=Stadt\r\n[Gruppe_Wohnen]\r\n"
                "DimSpalten=2\r\nDimZeilen=4\r\nDimFixedZeilen=1\r\n0=|GFZ|Koeffizient\r\n1=|0,5|0,8\r\n"
                "2=|1|1\r\n3=|1,5|1,2\r\n");
    // Closing flushes the buffered text; until then a reader opening the path could find the table
    // incomplete.
    datei.close();
    auto ds = zeile(
        mit(kGfz08zu12, {{"BP_ANP_GFZ_ART2", 3}, {"BP_ANP_GFZ_QUELLE", "Stadt"}, {"BP_ANP_GFZ_GRUPPE", "Wohnen"}}));
    // The directory is removed when dir goes out of scope, so it has to live until Anwenden has
    // read the table.
    Umrechnung u(*ds, Umrechnungsmerkmal::GFZ, 1, dir.path());
    u.Anwenden();
    // GFZ 0.8 lies between two table rows and is interpolated: 0.8 + (0.3 / 0.5) * 0.2 = 0.92. For
    // 1.2 it is 1.0 + (0.2 / 0.5) * 0.2 = 1.08.
    erwarte(*ds, "BP_ANP_GFZ_BWO", 0.92);
    erwarte(*ds, "BP_ANP_GFZ_VGO", 1.08);
    // 1.08 / 0.92 = 1.174, rounded to 1.17. The factor to GFZ 1.0 below is 1.0 / 0.92 = 1.087,
    // rounded to 1.09.
    erwarte(*ds, "BP_ANP_GFZ_FAKT", 1.17);
    erwarte(*ds, "BP_ANP_GFZ10_NORM", 1.0);
    erwarte(*ds, "BP_ANP_GFZ10_FAKT", 1.09);
}

TEST(Umrechnungsfaktoren, Zuschlag)
{
    auto ds = zeile({{"BP_ANP_GFZ_FAKT", 1.26}});
    // The surcharge is the factor's distance from one in percent, (1.26 - 1) * 100 = 26, without
    // decimals unless a number of them is passed. The text uses a decimal comma.
    EXPECT_EQ(Umrechnung::Zuschlag(ds->fieldByName(QStringLiteral("BP_ANP_GFZ_FAKT"))), QStringLiteral("26"));
    EXPECT_EQ(Umrechnung::Zuschlag(ds->fieldByName(QStringLiteral("BP_ANP_GFZ_FAKT")), 2), QStringLiteral("26,00"));
    // zeile left this factor null, and an empty factor gives an empty text instead of a surcharge
    // of -100.
    EXPECT_EQ(Umrechnung::Zuschlag(ds->fieldByName(QStringLiteral("BP_ANP_GRZ_FAKT"))), QString());
}

TEST(Umrechnungsfaktoren, Bundesindex)
{
    const int t2000 = 36526; // 01.01.2000
    // The points are given newest first, so the function must not rely on ascending dates. 2000 is
    // a leap year, hence 366 days between them.
    const QVector<Indexpunkt> reihe = {{t2000 + 366, 110.0}, {t2000, 100.0}};
    // Between two points the index runs in a straight line by days: 100 + 10 * 182 / 366 = 104.97,
    // rounded to two decimals.
    EXPECT_DOUBLE_EQ(*Bundesindex(reihe, t2000 + 182), 104.97);
    EXPECT_DOUBLE_EQ(*Bundesindex(reihe, t2000), 100.0);
    // Past the newest point there is still a value. It is not the straight line carried on, which
    // would reach 110 + 10 * 365 / 366 = 119.97.
    EXPECT_DOUBLE_EQ(*Bundesindex(reihe, t2000 + 366 + 365), 117.28);
    // There is no value before the oldest point, nor for an empty series, so callers must test the
    // result before using it.
    EXPECT_FALSE(Bundesindex(reihe, t2000 - 1).has_value());
    EXPECT_FALSE(Bundesindex({}, t2000).has_value());
}

TEST(Umrechnungsfaktoren, ProzentProJahr)
{
    // the shown texts are German and read back as German whatever the
    // user's locale is
    const QLocale vorher;
    // English and C write a decimal point, so a text formatted with the default locale would fail
    // here.
    for (const QLocale::Language sprache : {QLocale::German, QLocale::English, QLocale::C}) {
        QLocale::setDefault(QLocale(sprache));
        // A year counts 360 days: 1080 / 360 = 3.00 years, times 1.5 percent gives 4.50 percent
        // and the factor 1.045.
        const Prozentanpassung p = Prozent_Anpassung(1000 + 1080, 1000, 1.5);
        EXPECT_EQ(p.Jahre, QStringLiteral("3,00")) << sprache;
        EXPECT_EQ(p.Prozent, QStringLiteral("4,50")) << sprache;
        EXPECT_DOUBLE_EQ(p.Faktor, 1.045) << sprache;
    }
    QLocale::setDefault(vorher);
}

TEST(Umrechnungsfaktoren, ZeitfaktorOhneDivisionDurchNull)
{
    auto ds = zeile({{"BW_ANP_ZEIT_WERT", 104.97}, {"BW_ANP_ZEIT_BRW", 100.0}});
    Zeitfaktor_Berechnen(*ds);
    // 104.97 / 100 = 1.0497, stored rounded to two decimals.
    erwarte(*ds, "BW_ANP_ZEIT_FAKT", 1.05);
    // The same row still holds 1.05 from the first run, so the second run must clear the factor
    // and not merely skip the division.
    ds->fieldByName(QStringLiteral("BW_ANP_ZEIT_BRW")).setAsFloat(0.0);
    Zeitfaktor_Berechnen(*ds);
    erwarte(*ds, "BW_ANP_ZEIT_FAKT", kLeer);
}

TEST(Umrechnungsfaktoren, ZeitOertlichOhneGruppeLeert)
{
    // The three values are preset to 1.0 to make the clearing visible. A source is named but no
    // group, so no table can be chosen and old values must not remain.
    auto ds = zeile(
        {{"BW_ANP_ZEIT_WERT", 1.0}, {"BW_ANP_ZEIT_BRW", 1.0}, {"BW_ANP_ZEIT_FAKT", 1.0}, {"BW_ANP_ZEIT_QUELLE", "A"}});
    Zeit_Oertlich(*ds, QString(), 40000, 39000);
    for (const char *f : {"BW_ANP_ZEIT_WERT", "BW_ANP_ZEIT_BRW", "BW_ANP_ZEIT_FAKT"})
        erwarte(*ds, f, kLeer);
}

} // namespace
