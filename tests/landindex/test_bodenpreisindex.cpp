// The conversion of a sale price to the base standard land value on a land
// row held in memory (no database: the kind-of-use and construction
// factors are cleared there, the twin at floor-space index 1.0 is on).

#include "core/db_utils.h"
#include "landindex/tdm_bodenpreisindex.h"
#include "platform/data/memorydataset.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using qz::data::FieldType;
using qz::data::MemoryDataSet;

// Marks a column that is expected to be empty. NaN does not even equal itself, so it has to be
// recognised with std::isnan and never by comparison.
constexpr double kLeer = std::numeric_limits<double>::quiet_NaN();

// The row is built from this list and the next one, so a case can only use columns named in them.
// Flags are kept as Float too, which lets the final check for finite values run over the whole
// list.
const char *const kZahlFelder[] = {"BP_ANPASSUNG_FLAG",
                                   "BP_ANP_LAGE_FLAG",
                                   "BP_ANP_GFZ_FLAG",
                                   "BP_ANP_GRZ_FLAG",
                                   "BP_ANP_FLAECHE_FLAG",
                                   "BP_ANP_BAULNUTZ_FLAG",
                                   "BP_ANP_BAUWEISE_FLAG",
                                   "BP_ANP_GRDSTFORM_FLAG",
                                   "BP_ANP_BASIS_BRW_FLAG",
                                   "BRW_NICHTENTHBEITR_FLAG",
                                   "BP_ANP_ZUSCHLAEGE_FLAG",
                                   "BODENPREISAENDERUNG_FLAG",
                                   "BP_ANP_GFZ_ART2",
                                   "BP_ANP_GRZ_ART2",
                                   "BP_ANP_FLAECHE_ART2",
                                   "MASS_TATS_1",
                                   "MASS_TATS_2",
                                   "MASS_TATS_3",
                                   "BRW_MASS_FAKT",
                                   "BRW_MASS_FAKT_2",
                                   "BP_ANP_BASIS_BRW_MASS_FAKT",
                                   "BP_ANP_BASIS_BRW_MASS_FAKT_2",
                                   "GRUNDSTUECKSFLAECHE_BEREINIGT",
                                   "BRW_FLAECHE",
                                   "BP_ANP_BASIS_BRW_FLAECHE",
                                   "BAUW_ART_NUTZUNG",
                                   "BRW_ART",
                                   "BP_ANP_BASIS_BRW_ART",
                                   "BAUWEISE",
                                   "BRW_BAUWEISE",
                                   "BP_ANP_BASIS_BRW_BAUWEISE",
                                   "LAGE_RELATIV_FAKT",
                                   "LAGE_HIMMEL_FAKT",
                                   "LAGE_ERSCHLIESS_FAKT",
                                   "LAGE_SONSTIGE_FAKT",
                                   "GRDST_ZUSCHNITT_FAKT",
                                   "BRW_WERT",
                                   "BRW_NICHTENTHBEITR",
                                   "BP_ANP_BASIS_BRW",
                                   "BP_ANP_BASIS_BRW_BEITRAEGE",
                                   "KAUFPREIS_BEREINIGT_QM",
                                   "ANP_ZUSCHLAEGE",
                                   "BP_ANP_BRW_BAFREI",
                                   "BP_ANP_KAUFPREIS_BAFREI",
                                   "BP_ANP_LAGE_FAKT",
                                   "BP_ANP_GRDSTFORM_FAKT",
                                   "BP_ANP_BAULNUTZ_FAKT",
                                   "BP_ANP_BAUWEISE_FAKT",
                                   "BP_ANP_GFZ_BWO",
                                   "BP_ANP_GRZ_BWO",
                                   "BP_ANP_FLAECHE_BWO",
                                   "BP_ANP_GFZ_VGO",
                                   "BP_ANP_GRZ_VGO",
                                   "BP_ANP_FLAECHE_VGO",
                                   "BP_ANP_GFZ_FAKT",
                                   "BP_ANP_GRZ_FAKT",
                                   "BP_ANP_FLAECHE_FAKT",
                                   "BP_ANP_GFZ10_NORM",
                                   "BP_ANP_GFZ10_FAKT",
                                   "BP_ANP_PRODUKT",
                                   "BP_ANP_PRODUKT_10",
                                   "KAUFPREIS_ANGEPASST",
                                   "KAUFPREIS_ANGEPASST_10",
                                   "BODENPREIS_AENDERUNG"};
// The MASS columns hold the kind of measure as text, and the number belonging to it is in the
// matching column of the list above. In the cases "1" marks a floor-space index and "2" a site
// coverage; a "4" in MASS_1 is not recognised as a floor-space index.
const char *const kTextFelder[] = {"MASS_1",
                                   "MASS_2",
                                   "MASS_3",
                                   "BRW_MASS_TEXT",
                                   "BRW_MASS_TEXT_2",
                                   "BP_ANP_BASIS_BRW_MASS_TEXT",
                                   "BP_ANP_BASIS_BRW_MASS_TEXT_2",
                                   "BP_ANP_GFZ_QUELLE",
                                   "BP_ANP_GFZ_GRUPPE",
                                   "BP_ANP_GRZ_QUELLE",
                                   "BP_ANP_GRZ_GRUPPE",
                                   "BP_ANP_FLAECHE_QUELLE",
                                   "BP_ANP_FLAECHE_GRUPPE",
                                   "BP_ANP_BAULNUTZ_QUELLE",
                                   "BP_ANP_BAULNUTZ_GRUPPE",
                                   "BP_ANP_BAUWEISE_QUELLE",
                                   "BP_ANP_BAUWEISE_GRUPPE"};

// A start value for one column. The QVariant lets flags, numbers and texts stand side by side in
// one list.
struct Wert {
    const char *feld;
    QVariant wert;
};

// One case: the row's values before the conversion and the values expected
// after it (NaN: empty), with the protocol lines expected.
struct Fall {
    const char *name;
    // Columns not named here stay empty, which is not the same as 0: an empty
    // BODENPREISAENDERUNG_FLAG leaves the conversion on, a 0 switches it off.
    std::vector<Wert> vorher;
    // Only the columns named here are compared. A result that matters to a case has to be listed,
    // or a change in it goes unnoticed.
    std::vector<std::pair<const char *, double>> nachher;
    // Compared as a whole, so an empty list demands that the conversion has nothing to report.
    QStringList protokoll;
    // When set, a change flag of 0 no longer stops the conversion. The same row then gives 200 *
    // 1.25 = 250 instead of the unchanged 200.
    bool dialog = false; // the per-contract conversion dialog is open
};

// A sale at 200 €/m² against a standard land value of 250 €/m², conversion on.
const std::vector<Wert> kGrund = {{"BP_ANPASSUNG_FLAG", 1}, {"KAUFPREIS_BEREINIGT_QM", 200.0}, {"BRW_WERT", 250.0}};

// The additions come after the basic values and the row is filled in that order, so an addition
// for the same column wins. A case that needs the conversion off or the land value missing lists
// its values itself.
std::vector<Wert> mit(std::vector<Wert> weitere)
{
    std::vector<Wert> w = kGrund;
    w.insert(w.end(), weitere.begin(), weitere.end());
    return w;
}

// kGrund has to be defined above this table, since mit copies it while the table is initialised
// and objects in one source file are initialised from top to bottom. The change is the adjusted
// price divided by the land value including contributions: 200 / 250 = 0.8. With contributions of
// 50 and a surcharge of 10 it is 210 / 300 = 0.7, and with a base value of 400 it is 200 / 400 =
// 0.5. If the land value or the adjusted price is zero, the change is left empty.
const Fall kFaelle[] = {
    {"KeinFaktor",
     mit({}),
     {{"BP_ANP_PRODUKT", kLeer},
      {"KAUFPREIS_ANGEPASST", 200.0},
      {"BODENPREIS_AENDERUNG", 0.8},
      {"BP_ANP_BRW_BAFREI", 250.0}},
     {}},
    {"AusgeschaltetUngerundet",
     {{"BP_ANPASSUNG_FLAG", 0}, {"KAUFPREIS_BEREINIGT_QM", 200.456}, {"BRW_WERT", 250.0}, {"BP_ANP_PRODUKT", 3.0}},
     {{"KAUFPREIS_ANGEPASST", 200.456}, {"BP_ANP_PRODUKT", 3.0}, {"BODENPREIS_AENDERUNG", 0.802}},
     {}},
    {"AenderungsflagNullSchaltetAus",
     mit({{"BODENPREISAENDERUNG_FLAG", 0}, {"BP_ANP_GRDSTFORM_FLAG", 1}, {"GRDST_ZUSCHNITT_FAKT", 0.8}}),
     {{"KAUFPREIS_ANGEPASST", 200.0}, {"BP_ANP_GRDSTFORM_FAKT", kLeer}},
     {}},
    {"AenderungsflagNullImDialogUmgerechnet",
     mit({{"BODENPREISAENDERUNG_FLAG", 0}, {"BP_ANP_GRDSTFORM_FLAG", 1}, {"GRDST_ZUSCHNITT_FAKT", 0.8}}),
     {{"KAUFPREIS_ANGEPASST", 250.0}, {"BP_ANP_GRDSTFORM_FAKT", 1.25}, {"BODENPREIS_AENDERUNG", 1.0}},
     {},
     true},
    {"BeitraegeUndZuschlaege",
     mit({{"BRW_NICHTENTHBEITR_FLAG", 1},
          {"BRW_NICHTENTHBEITR", 50.0},
          {"BP_ANP_ZUSCHLAEGE_FLAG", 1},
          {"ANP_ZUSCHLAEGE", 10.0}}),
     {{"BP_ANP_BRW_BAFREI", 300.0}, {"BP_ANP_KAUFPREIS_BAFREI", 210.0}, {"BODENPREIS_AENDERUNG", 0.7}},
     {}},
    {"BasisBrw",
     mit({{"BP_ANP_BASIS_BRW_FLAG", 1}, {"BP_ANP_BASIS_BRW", 400.0}}),
     {{"BP_ANP_BRW_BAFREI", 400.0}, {"BODENPREIS_AENDERUNG", 0.5}},
     {}},
    {"BrwNullLeertAenderung",
     {{"BP_ANPASSUNG_FLAG", 1}, {"KAUFPREIS_BEREINIGT_QM", 200.0}},
     {{"BODENPREIS_AENDERUNG", kLeer}},
     {}},
    {"LageMitNullGibtPreisNull",
     mit({{"BP_ANP_LAGE_FLAG", 1}, {"LAGE_RELATIV_FAKT", 1.1}, {"LAGE_HIMMEL_FAKT", 0.0}}),
     {{"BP_ANP_LAGE_FAKT", 0.0},
      {"BP_ANP_PRODUKT", 0.0},
      {"KAUFPREIS_ANGEPASST", 0.0},
      {"BODENPREIS_AENDERUNG", kLeer}},
     {}},
    {"LageKehrwert",
     mit({{"BP_ANP_LAGE_FLAG", 1}, {"LAGE_RELATIV_FAKT", 0.8}}),
     {{"BP_ANP_LAGE_FAKT", 1.25},
      {"BP_ANP_PRODUKT", 1.25},
      {"KAUFPREIS_ANGEPASST", 250.0},
      {"BODENPREIS_AENDERUNG", 1.0}},
     {}},
    {"GrundstuecksformKehrwert",
     mit({{"BP_ANP_GRDSTFORM_FLAG", 1}, {"GRDST_ZUSCHNITT_FAKT", 0.9}}),
     {{"BP_ANP_GRDSTFORM_FAKT", 1.11}, {"KAUFPREIS_ANGEPASST", 222.0}},
     {}},
    {"GfzBundesdurchschnitt",
     mit({{"BP_ANP_GFZ_FLAG", 1},
          {"BP_ANP_GFZ_ART2", 1},
          {"MASS_1", "1"},
          {"MASS_TATS_1", 0.8},
          {"BRW_MASS_TEXT", "1"},
          {"BRW_MASS_FAKT", 1.2}}),
     {{"BP_ANP_GFZ_BWO", 0.89},
      {"BP_ANP_GFZ_VGO", 1.12},
      {"BP_ANP_GFZ_FAKT", 1.26},
      {"BP_ANP_GFZ10_NORM", 1.0},
      {"BP_ANP_GFZ10_FAKT", 1.0 / 0.89},
      {"BP_ANP_PRODUKT", 1.26},
      {"BP_ANP_PRODUKT_10", 1.12},
      {"KAUFPREIS_ANGEPASST", 252.0},
      {"KAUFPREIS_ANGEPASST_10", 224.0}},
     {}},
    {"GfzWertR",
     mit({{"BP_ANP_GFZ_FLAG", 1},
          {"BP_ANP_GFZ_ART2", 2},
          {"MASS_1", "1"},
          {"MASS_TATS_1", 0.8},
          {"BRW_MASS_TEXT", "1"},
          {"BRW_MASS_FAKT", 1.0}}),
     {{"BP_ANP_GFZ_BWO", 0.90}, {"BP_ANP_GFZ_VGO", 1.0}, {"BP_ANP_GFZ_FAKT", 1.11}},
     {}},
    {"GfzArtVierNichtErkannt",
     mit({{"BP_ANP_GFZ_FLAG", 1},
          {"BP_ANP_GFZ_ART2", 1},
          {"MASS_1", "4"},
          {"MASS_TATS_1", 0.8},
          {"BRW_MASS_TEXT", "1"},
          {"BRW_MASS_FAKT", 1.2}}),
     {{"BP_ANP_GFZ_FAKT", kLeer}, {"KAUFPREIS_ANGEPASST", 200.0}},
     {"GFZ Verkaufsobjekt nicht vorhanden, GFZ Koeff. BRW nicht vorhanden, GFZ Koeff. Verkaufsobjekt nicht "
      "vorhanden, GFZ Koeff. GFZ=1.0 nicht vorhanden"}},
    {"GfzNiedrigsteNummerGewinnt",
     mit({{"BP_ANP_GFZ_FLAG", 1},
          {"BP_ANP_GFZ_ART2", 5},
          {"MASS_1", "1"},
          {"MASS_TATS_1", 0.5},
          {"MASS_3", "1"},
          {"MASS_TATS_3", 2.0},
          {"BRW_MASS_TEXT", "1"},
          {"BRW_MASS_FAKT", 1.0}}),
     {{"BP_ANP_GFZ_FAKT", 2.0}, {"BP_ANP_GFZ10_FAKT", 2.0}, {"BP_ANP_GFZ_BWO", kLeer}},
     {}},
    // no factor divides by zero: it is cleared instead
    {"GfzLinearVerkaufNullGeleert",
     mit({{"BP_ANP_GFZ_FLAG", 1},
          {"BP_ANP_GFZ_ART2", 5},
          {"MASS_1", "1"},
          {"MASS_TATS_1", 0.0},
          {"BRW_MASS_TEXT", "1"},
          {"BRW_MASS_FAKT", 1.0},
          {"BP_ANP_GFZ_FAKT", 1.5},
          {"BP_ANP_GFZ10_FAKT", 1.5}}),
     {{"BP_ANP_GFZ_FAKT", kLeer}, {"BP_ANP_GFZ10_FAKT", kLeer}, {"KAUFPREIS_ANGEPASST", 200.0}},
     {}},
    {"GrzLinearVerkaufNullGeleert",
     mit({{"BP_ANP_GRZ_FLAG", 1},
          {"BP_ANP_GRZ_ART2", 5},
          {"MASS_2", "2"},
          {"MASS_TATS_2", 0.0},
          {"BRW_MASS_TEXT", "2"},
          {"BRW_MASS_FAKT", 0.3},
          {"BP_ANP_GRZ_FAKT", 1.5}}),
     {{"BP_ANP_GRZ_FAKT", kLeer}, {"KAUFPREIS_ANGEPASST", 200.0}},
     {}},
    {"GrundstuecksformNullGeleert",
     mit({{"BP_ANP_GRDSTFORM_FLAG", 1}, {"GRDST_ZUSCHNITT_FAKT", 0.0}, {"BP_ANP_GRDSTFORM_FAKT", 1.5}}),
     {{"BP_ANP_GRDSTFORM_FAKT", kLeer}, {"KAUFPREIS_ANGEPASST", 200.0}},
     {}},
    {"LageAlleNullGeleert",
     mit({{"BP_ANP_LAGE_FLAG", 1}, {"LAGE_RELATIV_FAKT", 0.0}, {"BP_ANP_LAGE_FAKT", 1.5}}),
     {{"BP_ANP_LAGE_FAKT", kLeer}, {"KAUFPREIS_ANGEPASST", 200.0}},
     {}},
    {"LageFaktorenMultipliziert",
     mit({{"BP_ANP_LAGE_FLAG", 1},
          {"LAGE_RELATIV_FAKT", 1.1},
          {"LAGE_HIMMEL_FAKT", 0.9},
          {"LAGE_ERSCHLIESS_FAKT", 1.2},
          {"LAGE_SONSTIGE_FAKT", 0.8}}),
     {{"BP_ANP_LAGE_FAKT", 1.05}, {"KAUFPREIS_ANGEPASST", 210.0}},
     {}},
    {"GfzOrtlichOhneQuelle",
     mit({{"BP_ANP_GFZ_FLAG", 1},
          {"BP_ANP_GFZ_ART2", 3},
          {"MASS_1", "1"},
          {"MASS_TATS_1", 0.8},
          {"BRW_MASS_TEXT", "1"},
          {"BRW_MASS_FAKT", 1.2},
          {"BP_ANP_GFZ_FAKT", 1.5}}),
     {{"BP_ANP_GFZ_FAKT", kLeer}, {"BP_ANP_GFZ10_FAKT", kLeer}},
     {"GFZ keine Quellenangabe, GFZ keine Angaben zur Gruppe"}},
    {"GfzIndividuellBehaeltFaktor",
     mit({{"BP_ANP_GFZ_FLAG", 1},
          {"BP_ANP_GFZ_ART2", 4},
          {"MASS_1", "1"},
          {"MASS_TATS_1", 0.8},
          {"BRW_MASS_TEXT", "1"},
          {"BRW_MASS_FAKT", 1.2},
          {"BP_ANP_GFZ_FAKT", 1.5}}),
     {{"BP_ANP_GFZ_FAKT", 1.5}, {"KAUFPREIS_ANGEPASST", 300.0}},
     {"GFZ Koeff. BRW nicht vorhanden, GFZ Koeff. Verkaufsobjekt nicht vorhanden, GFZ Koeff. GFZ=1.0 nicht "
      "vorhanden"}},
    {"GrzLinearZweitesPaarGewinnt",
     mit({{"BP_ANP_GRZ_FLAG", 1},
          {"BP_ANP_GRZ_ART2", 5},
          {"MASS_2", "2"},
          {"MASS_TATS_2", 0.4},
          {"BRW_MASS_TEXT", "2"},
          {"BRW_MASS_FAKT", 0.2},
          {"BRW_MASS_TEXT_2", "2"},
          {"BRW_MASS_FAKT_2", 0.3}}),
     {{"BP_ANP_GRZ_FAKT", 0.75}, {"KAUFPREIS_ANGEPASST", 150.0}},
     {}},
    {"FlaecheKurveGfzBereinigt",
     mit({{"BP_ANP_FLAECHE_FLAG", 1},
          {"BP_ANP_FLAECHE_ART2", 6},
          {"GRUNDSTUECKSFLAECHE_BEREINIGT", 500.0},
          {"BRW_FLAECHE", 2000.0}}),
     {{"BP_ANP_FLAECHE_BWO", 1.07}, {"BP_ANP_FLAECHE_VGO", 0.82}, {"BP_ANP_FLAECHE_FAKT", 0.77}},
     {}},
    {"FlaecheKurveNichtBereinigt",
     mit({{"BP_ANP_FLAECHE_FLAG", 1},
          {"BP_ANP_FLAECHE_ART2", 7},
          {"GRUNDSTUECKSFLAECHE_BEREINIGT", 500.0},
          {"BRW_FLAECHE", 700.0}}),
     {{"BP_ANP_FLAECHE_BWO", 1.11}, {"BP_ANP_FLAECHE_VGO", 1.0}, {"BP_ANP_FLAECHE_FAKT", 0.9}},
     {}},
    // 1.2954 is cut to 1.295, which rounds to 1.29 (rounded at once it
    // would be 1.30); 1.1259 is cut to 1.125, a half, which goes to 1.12
    {"FlaecheAbgeschnittenVorDemRunden",
     mit({{"BP_ANP_FLAECHE_FLAG", 1},
          {"BP_ANP_FLAECHE_ART2", 7},
          {"GRUNDSTUECKSFLAECHE_BEREINIGT", 302.0},
          {"BRW_FLAECHE", 700.0}}),
     {{"BP_ANP_FLAECHE_BWO", 1.29}, {"BP_ANP_FLAECHE_VGO", 1.0}, {"BP_ANP_FLAECHE_FAKT", 0.78}},
     {}},
    {"FlaecheAbgeschnittenHalbeZurGeraden",
     mit({{"BP_ANP_FLAECHE_FLAG", 1},
          {"BP_ANP_FLAECHE_ART2", 6},
          {"GRUNDSTUECKSFLAECHE_BEREINIGT", 377.0},
          {"BRW_FLAECHE", 700.0}}),
     {{"BP_ANP_FLAECHE_BWO", 1.12}, {"BP_ANP_FLAECHE_VGO", 1.0}, {"BP_ANP_FLAECHE_FAKT", 0.89}},
     {}},
    {"FlaecheNull",
     mit({{"BP_ANP_FLAECHE_FLAG", 1},
          {"BP_ANP_FLAECHE_ART2", 6},
          {"BRW_FLAECHE", 700.0},
          {"BP_ANP_FLAECHE_FAKT", 1.3}}),
     {{"BP_ANP_FLAECHE_BWO", kLeer}, {"BP_ANP_FLAECHE_FAKT", kLeer}},
     {"Fläche Koeff. Verkaufsobjekt nicht vorhanden"}},
    {"ArtDerNutzungOhneQuelleBehaelt",
     mit({{"BP_ANP_BAULNUTZ_FLAG", 1}, {"BP_ANP_BAULNUTZ_FAKT", 1.1}}),
     {{"BP_ANP_BAULNUTZ_FAKT", 1.1}, {"KAUFPREIS_ANGEPASST", 220.0}},
     {"Art.d.baul.Nutzung: Fehlende Angabe Quelle/Gruppe"}},
    {"BauweiseOhneArt",
     mit({{"BP_ANP_BAUWEISE_FLAG", 1},
          {"BP_ANP_BAUWEISE_QUELLE", "Q"},
          {"BP_ANP_BAUWEISE_GRUPPE", "G"},
          {"BP_ANP_BAUWEISE_FAKT", 0.9}}),
     {{"BP_ANP_BAUWEISE_FAKT", 0.9}},
     {"Bauweise: Fehlende Angabe Bauweise bei BRW bzw. Vergleichobjekt"}},
    {"ArtDerNutzungOhneHauptdatenbankGeleert",
     mit({{"BP_ANP_BAULNUTZ_FLAG", 1},
          {"BP_ANP_BAULNUTZ_QUELLE", "Q"},
          {"BP_ANP_BAULNUTZ_GRUPPE", "G"},
          {"BAUW_ART_NUTZUNG", 1},
          {"BRW_ART", 2},
          {"BP_ANP_BAULNUTZ_FAKT", 0.9}}),
     {{"BP_ANP_BAULNUTZ_FAKT", kLeer}, {"BP_ANP_PRODUKT", kLeer}, {"KAUFPREIS_ANGEPASST", 200.0}},
     {}},
};

// One test is generated for each row of kFaelle, so a failing case does not keep the others from
// running.
class Bodenpreisindex : public ::testing::TestWithParam<Fall>
{ };

TEST_P(Bodenpreisindex, Umrechnung)
{
    const Fall &fall = GetParam();
    MemoryDataSet ds;
    // Every case gets the full set of columns, whichever of them it fills, so the conversion finds
    // the same kind of row each time.
    for (const char *f : kZahlFelder)
        ds.addFieldDef(QString::fromLatin1(f), FieldType::Float);
    for (const char *f : kTextFelder)
        ds.addFieldDef(QString::fromLatin1(f), FieldType::String, 40);
    ds.open();
    ds.append();
    // Some cases fill a result column such as BP_ANP_GFZ_FAKT beforehand. That shows whether an
    // old factor is cleared, as with a divisor of zero, or kept, as with the individual factor
    // 1.5, which gives 200 * 1.5 = 300.
    for (const Wert &w : fall.vorher)
        ds.fieldByName(QString::fromLatin1(w.feld)).setValue(w.wert);
    // The row is posted before the conversion, which therefore has to put it into edit mode
    // itself.
    ds.post();

    // Without services there is no main database to look up factors in. A kind-of-use factor of
    // 0.9 with complete details is therefore emptied, while one with no source or group is kept
    // and noted in the protocol.
    TDM_Bodenpreisindex modul(nullptr);
    modul.Anpassungsdialog_Aktiv = fall.dialog;
    // The old line must be gone afterwards, even when the conversion is switched off and has
    // nothing to say.
    QStringList protokoll {QStringLiteral("alt")};
    // An example is GfzBundesdurchschnitt. The index 0.8 of the sold plot gives 0.89 and the index
    // 1.2 of the land value gives 1.12. The factor is 1.12 / 0.89 = 1.258, rounded to 1.26, and
    // the price becomes 200 * 1.26 = 252. The twin uses the norm 1.0 instead: 1.0 / 0.89 is stored
    // unrounded, its product is rounded to 1.12, and the price is 224.
    modul.Calc_AnpAnBRW(ds, protokoll);
    EXPECT_EQ(protokoll, fall.protokoll);
    // Location factors are multiplied first and inverted afterwards: 1.1 * 0.9 * 1.2 * 0.8 =
    // 0.9504, whose reciprocal is rounded to 1.05. A zero beside another factor makes location
    // factor, product and price 0, whereas a zero on its own empties the factor and leaves the
    // price at 200.
    for (const auto &[feld, soll] : fall.nachher) {
        // Where several measures fit, the choice is fixed. For the sold plot the lowest number
        // wins, so 1.0 / 0.5 = 2.0 is expected and not 1.0 / 2.0. For the land value the second
        // pair wins, so the site coverage gives 0.3 / 0.4 = 0.75 and not 0.2 / 0.4.
        const qz::data::Field &f = ds.fieldByName(QString::fromLatin1(feld));
        // Empty and zero are different results: an empty factor drops out of the product, a zero
        // factor would bring the price to 0.
        if (std::isnan(soll)) {
            EXPECT_TRUE(f.isNull()) << feld << " = " << f.asFloat();
        } else {
            // Stops the case here, because the number read from an empty column would only produce
            // a second, misleading failure.
            ASSERT_FALSE(f.isNull()) << feld;
            // The tolerance absorbs binary rounding but still tells 1.0 / 0.89 = 1.1236 from a
            // value rounded to 1.12.
            EXPECT_NEAR(f.asFloat(), soll, 1e-9) << feld;
        }
    }
    // nothing stored is an infinity or NaN
    for (const char *n : kZahlFelder) {
        const qz::data::Field &f = ds.fieldByName(QString::fromLatin1(n));
        if (!f.isNull()) {
            EXPECT_TRUE(std::isfinite(f.asFloat())) << n;
        }
    }
}

// The name of the case becomes part of the test name, so it must be unique and may contain only
// letters and digits.
INSTANTIATE_TEST_SUITE_P(Faelle, Bodenpreisindex, ::testing::ValuesIn(kFaelle),
                         [](const auto &info) { return std::string(info.param.name); });

// One point of a curve: which curve, where it is read and the value expected there. The numbers
// for art are those used in the ART2 columns.
struct Kurvenpunkt {
    int art;
    double x;
    double soll;
};

// Checks the curves directly, without a row, so a wrong coefficient can be told from a mistake in
// the conversion around it.
TEST(BodenpreisindexKurven, WerteDerKurven)
{
    const Kurvenpunkt gfz[] = {{1, 0.8, 0.89}, {1, 1.2, 1.12}, {2, 0.8, 0.90}, {2, 1.0, 1.00}};
    // This comparison allows a difference of only a few units in the last place, so the curve
    // itself has to return the value rounded to two places.
    for (const auto &p : gfz)
        EXPECT_DOUBLE_EQ(TDM_Bodenpreisindex::GFZ_Kurve(p.art, p.x), p.soll) << p.art << " " << p.x;
    // cut to three places before rounding: 1.2954 -> 1.29, 1.1259 -> 1.12
    const Kurvenpunkt flaeche[] = {{6, 500, 1.07}, {6, 2000, 0.82}, {7, 500, 1.11}, {7, 2000, 0.72},
                                   {7, 700, 1.00}, {7, 350, 1.24},  {6, 350, 1.14}, {6, 700, 1.00},
                                   {7, 302, 1.29}, {7, 310, 1.28},  {6, 377, 1.12}, {6, 378, 1.12}};
    // Both area curves are 1.00 at 700, their reference size; smaller plots lie above and larger
    // ones below. Curve 7 is the steeper one, with 1.11 at 500 and 0.72 at 2000 against 1.07 and
    // 0.82 for curve 6. The factor divides the value for the land value's area by that of the sold
    // plot: with curve 6, areas of 2000 and 500 give 0.82 / 1.07 = 0.77.
    for (const auto &p : flaeche)
        EXPECT_DOUBLE_EQ(TDM_Bodenpreisindex::Flaeche_Kurve(p.art, p.x), p.soll) << p.art << " " << p.x;
    // The norm is the coefficient at a floor-space index of 1.0 and the numerator of the twin's
    // factor, so it has to agree with the curve at that point.
    EXPECT_DOUBLE_EQ(TDM_Bodenpreisindex::GFZ_Kurve_Norm(1), 1.0);
    EXPECT_DOUBLE_EQ(TDM_Bodenpreisindex::GFZ_Kurve_Norm(2), 1.0);
}

} // namespace
