/*
 * Maps characteristics and computation kinds between list position, stored code and caption, and
 * rounds a proposed value. Both enums are positions; the lookups that start from one pass a range
 * check that raises qz::Exception before a table is indexed, and those that start from a code
 * raise for an unknown code. A characteristic's code has to be searched in the table, while that
 * of a computation kind is simply shifted by one.
 */
#include "landvalues/ableitung/brwmerkmal.h"

#include "core/calcrout.h"
#include "core/qzexception.h"

#include <cmath>

namespace qz::brw {

namespace {

// Row i describes the enumerator with the value i, so the rows must stay in the order of
// TBRWMerkmal. The code does not follow from the position: position 14 has code 15, position 15
// has 31 and position 17 has 16.
struct MerkmalEintrag {
    int code;
    const char *bezeichnung;
};

// by position: the stored code and the caption
constexpr MerkmalEintrag kMerkmale[kBRWMerkmalAnzahl] = {
    {1, "allg. Wertverhältnisse"},
    {2, "Lage in der BRW-Zone"},
    {3, "Grundstücksfläche [m²]"},
    {4, "Tiefe [m]"},
    {5, "Breite [m]"},
    {6, "Zuschnitt"},
    {7, "GFZ"},
    {8, "GRZ"},
    {9, "BMZ"},
    {10, "Art d. baul. Nutzung"},
    {11, "(Bauweise) Typ"},
    {12, "Bauweise"},
    {13, "Vollgeschosse"},
    {14, "Himmelsrichtung"},
    {15, "(Erschließung) Beitrag"},
    {31, "(Erschließung) Beitrag Kaufpreis"},
    {32, "(Erschließung) Beitrag BRW"},
    {16, "Überw. Nutzungsart"},
    {17, "Erwerbszweck"},
    {18, "Höhenlage in der Gemeinde"},
    {19, "Enfernung zum nächsten Ort [m]"},
    {20, "Entf. zum Grdst. des Erwerbers [m]"},
    {21, "Wegeerschließung"},
    {22, "Waldrand"},
    {23, "Hängigkeit"},
    {24, "Güteklasse"},
    {25, "Ackerzahl"},
    {26, "Grünlandzahl"},
    {27, "Wartezeit"},
    {28, "FNP-Darstellung"},
    {29, "im Erschließungssystem"},
    {30, "Sonstige"},
    {33, "Bonität"},
};

constexpr const char *kBerechnungsarten[kBerechnungsartAnzahl] = {"örtlich",
                                                                  "linear",
                                                                  "Prozent/Jahr",
                                                                  "individuell",
                                                                  "WertR",
                                                                  "Baureifes Land (BRD)",
                                                                  "GFZ bereinigt",
                                                                  "nicht GFZ bereinigt",
                                                                  "Bundesdurchschnitt"};

const QString kMerkmalUnbekannt = QStringLiteral("Unbekannte Kennung für BRW Mittel/Anpassung Auswahl.");

// The enum has int as its fixed underlying type, so any int may be cast to it and can arrive here;
// this check keeps the table access in bounds.
int pruefeMerkmal(TBRWMerkmal Merkmal)
{
    const int i = static_cast<int>(Merkmal);
    if (i < 0 || i >= kBRWMerkmalAnzahl)
        throw qz::Exception(kMerkmalUnbekannt);
    return i;
}

int pruefeArt(TBRWBerechnungsart Art)
{
    const int i = static_cast<int>(Art);
    if (i < 0 || i >= kBerechnungsartAnzahl)
        throw qz::Exception(QStringLiteral("Unbekannte Kennung für BRW Anpassung Berechnung."));
    return i;
}

// v to the nearest whole number, halves to the even neighbour
double gerade(double v)
{
    // nearbyint follows the current rounding mode; in the default one 18.5 gives 18 and 19.5 gives
    // 20.
    return std::nearbyint(v);
}

} // namespace

int Get_BRWMerkmalscode(TBRWMerkmal Merkmal)
{
    return kMerkmale[pruefeMerkmal(Merkmal)].code;
}

TBRWMerkmal Get_BRWMerkmal(int Code)
{
    // The codes are unique, so the first hit is the only one: code 31 is found at position 15.
    for (int i = 0; i < kBRWMerkmalAnzahl; ++i)
        if (kMerkmale[i].code == Code)
            return static_cast<TBRWMerkmal>(i);
    throw qz::Exception(QStringLiteral("Ungültige ID Auswahl für BRW Mittel/Anpassung Auswahl."));
}

QString Get_BRWMerkmal_Bezeichnung(TBRWMerkmal Merkmal)
{
    return QString::fromUtf8(kMerkmale[pruefeMerkmal(Merkmal)].bezeichnung);
}

TBRWMerkmal BRWMerkmal_an_Position(int Position)
{
    // The cast comes before the check because the check takes the enum; -1 or 33 therefore raises
    // and never leaves as a characteristic.
    return static_cast<TBRWMerkmal>(pruefeMerkmal(static_cast<TBRWMerkmal>(Position)));
}

int Get_Berechnungsartcode(TBRWBerechnungsart Art)
{
    return pruefeArt(Art) + 1;
}

TBRWBerechnungsart Get_Berechnungsart(int Code)
{
    if (Code < 1 || Code > kBerechnungsartAnzahl)
        throw qz::Exception(QStringLiteral("Ungültige ID Auswahl für BRW Anpassung Berechnung."));
    return static_cast<TBRWBerechnungsart>(Code - 1);
}

QString Get_Berechnungsart_Bezeichnung(TBRWBerechnungsart Art)
{
    return QString::fromUtf8(kBerechnungsarten[pruefeArt(Art)]);
}

BRWMerkmalEditor Merkmal_Editor(TBRWMerkmal Merkmal)
{
    using M = TBRWMerkmal;
    using E = BRWMerkmalEditor;
    // A characteristic not named here falls to the plain field, so a newly added one would get
    // that too. The position is not checked: a value outside the list also yields a field and no
    // exception.
    switch (Merkmal) {
    case M::Art_Baul_Nutzung: return {E::Liste, "N_ART_BAUL_NUTZ", true, true};
    case M::Bauweise_Typ: return {E::Liste, "N_TYP_BAUL_NUTZ", true, true};
    case M::Bauweise: return {E::Liste, "N_Bauweise", false, true};
    case M::Erschliessung_Beitrag: return {E::Liste, "N_ERSCHL_BEITRAG", true, true};
    // The one list that accepts free text as well as its entries.
    case M::Ueberw_Nutzungsart: return {E::Liste, "N_UEBERW_NUTZUNGSART", true, false};
    case M::Erwerbszweck: return {E::Liste, "N_NUTZUNG_A", false, true};
    case M::Wertverhaeltnisse:
    case M::Lage:
    case M::Zuschnitt:
    case M::Erschliessung_Beitrag_KP:
    case M::Erschliessung_Beitrag_BRW:
    case M::FNP_Darstellung:
    case M::Erschliessungssystem:
    case M::Sonstige: return {};
    default: return {E::Feld};
    }
}

double Runde_Bodenrichtwert(double x)
{
    // upper bound of a class and the step of the values in it (0: the
    // value stays, a negative step: one decimal place)
    struct Stufe {
        double bis;
        double schritt;
    };
    static constexpr Stufe kStufen[] = {{1, 0}, {5, -1}, {10, 0.5}, {25, 1}, {50, 2}, {250, 5}, {500, 10}};
    // The classes are tried in ascending order and a bound belongs to its own class, so the first
    // one with x <= bis decides. 37 falls in the class up to 50 with step 2: 37 / 2 = 18.5 becomes
    // 18 and the result is 36, while 39 gives 40.
    for (const Stufe &s : kStufen) {
        if (x > s.bis)
            continue;
        // Has to come before the division by the step below. Values up to 1, negative ones
        // included, leave here unrounded.
        if (s.schritt == 0)
            return x;
        if (s.schritt < 0)
            return static_cast<double>(Runden(1, x));
        return gerade(x / s.schritt) * s.schritt;
    }
    // Above 500: 612 / 25 = 24.48 becomes 24, which gives 600.
    return gerade(x / 25) * 25;
}

} // namespace qz::brw
