/*
 * Holds the fixed choices and the arithmetic for valuing special components, furnishings and
 * inventory as a flat sum, a percentage or an itemised list. One table ties each kind to its
 * columns, captions and rights number and is searched by the pair of ownership form and kind. The
 * conversions between amount and percentage guard against a zero base or a result that is not
 * finite, which they report through an empty optional or a default result instead of an exception.
 */
#include "buildings/bewertungsansatz.h"

#include "core/calcrout.h"

#include <cmath>

namespace qz::buildings {

namespace {

// The position is the number of the choice: 0 "pauschal", 1 "prozentual", 2 "Einzelaufstellung".
// Reordering would change the meaning of existing numbers, and a fourth entry also needs the bound
// 3 raised in both functions that read the array.
constexpr const char *kBewAnsatzEintraege[] = {"pauschal", "prozentual", "Einzelaufstellung"};

constexpr const char *kBewNHK_BT = "NHK für besondere Bauteile";
constexpr const char *kBewNHK_BE = "NHK für besondere Einrichtungen";
constexpr const char *kBewHK = "(Herstellungskosten des Normgebäudes)";
constexpr const char *kBewZW = "((Gebäude) Zeitwert [incl. BNK])";

// clang-format off
constexpr Bauteilart_Info kBewBauteilarten[] = {
    {false, 1, "BBW_ART", "BBW_WERT", "BBW_PROZ", "HERSTELLUNGSWERT", "besondere Bauteile", "Herstellungskosten [€]", kBewHK, "N_BESONDERE_BAUTEILE", kBewNHK_BT, 104630, 246},
    {false, 2, "BBZ_ART", "BBZ_WERT", "BBZ_PROZ", "ZEITWERT", "besondere Bauteile", "Zeitwert [€]", kBewZW, "N_BESONDERE_BAUTEILE", kBewNHK_BT, 104630, 258},
    {false, 3, "BEW_ART", "BEW_WERT", "BEW_PROZ", "HERSTELLUNGSWERT", "besondere Einrichtungen", "Herstellungskosten [€]", kBewHK, "N_BESONDERE_EINRICHTUNG", kBewNHK_BE, 104640, 250},
    {false, 4, "BEZ_ART", "BEZ_WERT", "BEZ_PROZ", "ZEITWERT", "besondere Einrichtungen", "Zeitwert [€]", kBewZW, "N_BESONDERE_EINRICHTUNG", kBewNHK_BE, 104640, 261},
    {true, 1, "BESBAUT_ART", "BESBAUT_WERT", "BESBAUT_PROZ", nullptr, "besondere Bauteile", "Herstellungskosten [€]", "", "N_BESONDERE_BAUTEILE", kBewNHK_BT, 0, 498},
    {true, 3, "BESEINR_ART", "BESEINR_WERT", "BESEINR_PROZ", nullptr, "besondere Einrichtungen", "Herstellungskosten [€]", "", "N_BESONDERE_EINRICHTUNG", kBewNHK_BE, 0, 495},
    {true, 5, "INVENTAR_ART", "INVENTAR_WERT", "INVENTAR_PROZ", nullptr, "Inventar", "Inventar [€]", "", "N_INVENTAR", "", 0, 494},
};
// clang-format on

std::optional<double> BewAnsatz_Endlich(long double w)
{
    // Tested after narrowing, because a long double can be finite and still too large for a
    // double.
    return std::isfinite(static_cast<double>(w)) ? std::optional<double>(static_cast<double>(w)) : std::nullopt;
}

} // namespace

std::optional<int> Art_aus_Eintrag(const QString &Eintrag)
{
    // The comparison is exact, so "Pauschal" or a trailing blank finds nothing.
    for (int i = 0; i < 3; ++i)
        if (Eintrag == QLatin1String(kBewAnsatzEintraege[i]))
            return i;
    return std::nullopt;
}

QString Eintrag_aus_Art(int Art)
{
    // A number outside 0 to 2 gives an empty text, which Art_aus_Eintrag in turn rejects.
    return Art >= 0 && Art < 3 ? QString::fromLatin1(kBewAnsatzEintraege[Art]) : QString();
}

QString Meldung_Ungueltige_Art(const QString &Art)
{
    return QLatin1Char('"') + Art + QStringLiteral("\" Ungültiger Menüeintrag in der Datenbank!");
}

QString Meldung_Ungueltiger_Eintrag(const QString &Eintrag)
{
    return QLatin1Char('"') + Eintrag + QStringLiteral("\" ist kein gültiger Menüeintrag!");
}

Prozentanteil Calc_Proz(double Wert, double Bezug)
{
    Prozentanteil p;
    // No share can be formed from a base of 0; the result stays as default-constructed.
    if (Bezug == 0)
        return p;
    const double q = Wert * 100 / Bezug;
    // Even finite inputs can overflow in Wert * 100. The percentage is then 0 and the display text
    // is left unset.
    if (!std::isfinite(q)) {
        p.Prozent = 0.0;
        return p;
    }
    // Wert 50 of Bezug 400 gives q = 12.5 and the text "12,50". The number is rounded separately
    // from q, not read back from the text.
    p.Anzeige = QString::asprintf("%.2f", q).replace(QLatin1Char('.'), QLatin1Char(','));
    p.Prozent = static_cast<double>(Runden(2, q));
    return p;
}

std::optional<double> Wert_aus_Prozent(double Bezug, double Prozent)
{
    return BewAnsatz_Endlich(static_cast<long double>(Bezug) * Prozent / 100);
}

std::optional<double> Wert_aus_Prozent_Gerundet(double Bezug, double Prozent)
{
    // The percentage is rounded before it is applied, so the amount fits a percentage with two
    // decimals: 33.3333 % of 100000 gives 33330, where Wert_aus_Prozent gives about 33333.30.
    const long double w = static_cast<long double>(Bezug) * Runden(2, Prozent) / 100;
    if (!std::isfinite(static_cast<double>(w)))
        return std::nullopt;
    return static_cast<double>(Runden(2, w));
}

const Bauteilart_Info *Bauteilart_Suchen(bool Teileigentum, int Art)
{
    // Art alone is not unique: 1 and 3 occur for both ownership forms with different columns.
    // Kinds 2 and 4 exist only without Teileigentum and 5 only with it; other pairs return null,
    // which callers must check.
    for (const Bauteilart_Info &b : kBewBauteilarten)
        if (b.Teileigentum == Teileigentum && b.Art == Art)
            return &b;
    return nullptr;
}

int Bauteil_Rechte_ID(bool Teileigentum, int Art)
{
    const Bauteilart_Info *b = Bauteilart_Suchen(Teileigentum, Art);
    // An unknown pair falls back to 246, the number of kind 1 without Teileigentum.
    return b ? b->Rechte_ID : 246;
}

Bauteil_Assistent_Info Bauteil_Assistent(int Art)
{
    switch (Art) {
    case 1: return {"besonderes Bauteil", "Herstellungskosten", "N_BESONDERE_BAUTEILE"};
    case 2: return {"besonderes Bauteil", "Zeitwert [incl. BNK]", "N_BESONDERE_BAUTEILE"};
    case 3: return {"besondere Einrichtung", "Herstellungskosten", "N_BESONDERE_EINRICHTUNG"};
    case 4: return {"besondere Einrichtung", "Zeitwert [incl. BNK]", "N_BESONDERE_EINRICHTUNG"};
    case 5: return {"Inventar", "Herstellungskosten", "N_INVENTAR"};
    // Empty strings rather than null pointers, so the texts can be used unchecked.
    default: return {"", "", ""};
    }
}

} // namespace qz::buildings
