/*
 * Maps stored codes and flags to the labels and display settings of the result pages, without
 * reading any data itself.
 */
#include "contract/ergebnisuebersicht.h"

namespace qz::contract {

BRIBGFuR_Beschriftung BRIBGFuR_Beschriftung_von(int Einheit)
{
    switch (Einheit) {
    case 0: return {QStringLiteral("uR"), QStringLiteral("€/m³")};
    case 1: return {QStringLiteral("WF+NF"), QStringLiteral("€/m²")};
    case 2: return {QStringLiteral("BGF"), QStringLiteral("€/m²")};
    // Takes 3 as well as any unknown code.
    default: return {QStringLiteral("BRI"), QStringLiteral("€/m³")};
    }
}

QString Caption_Ergebnis_Teileigentum(int Art)
{
    // The same three types as in Seitencaption, so tab and page name the same kind of ownership.
    switch (Art) {
    case 6:
    case 12:
    case 14: return QStringLiteral("Ergebnisübersicht Teileigentum ");
    default: return QStringLiteral(" Ergebnisübersicht Wohnungseigentum");
    }
}

Anzeige_Ergebnis_UBBL Anzeige_Ergebnis_UBBL_von(int BasisBrwFlag, int ZuschlaegeFlag, bool GFZ_Einstellung)
{
    Anzeige_Ergebnis_UBBL a;
    // Any value other than 0 counts as set, for both flags.
    a.Basis_BRW = BasisBrwFlag != 0;
    a.Beitragsfeld = ZuschlaegeFlag != 0 ? QStringLiteral("KAUFPREIS_BABEITRAEGE") : QStringLiteral("ERSCHL_BEITRAG");
    a.Normiert_Sichtbar = GFZ_Einstellung;
    return a;
}

} // namespace qz::contract
