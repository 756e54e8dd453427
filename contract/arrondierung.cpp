/*
 * Holds the fixed catalogue of rounding-off kinds and converts between number, key, radio-button
 * letter and description. The conversions search the same table, so a kind added there is known to
 * all of them at once. Arrondierung_Werte builds on the key lookup to turn the dialog's state into
 * the values to be stored.
 */
#include "contract/arrondierung.h"

#include "core/qzexception.h"

namespace qz::contract {

namespace {

// Ends with ";" because the second half is appended directly, and the semicolon is what marks the
// line break between the two.
const char kArrondierungBaurecht[] =
    "baurechtlich notwendige Flächen bzw. Flächen zur baulichen Erweiterung und Flächen zur Bereinigung eines "
    "baurechtswidrigen Zustandes (z.B. Überbau);";
const char kArrondierungBebaubarkeit[] =
    "Flächen, die die Bebaubarkeit eines Grundstücks ermöglichen bzw. wesentlich verbessern;";

// Numbers and keys must stay unique, since the lookups return the first match, and keys must be
// upper case because input is upper-cased before comparing. A null description means the text is
// put together from kArrondierungZusammengesetzt, as for 1, 2, 8 and 9.
const Arrondierungsart kArrondierungsarten[] = {
    {1, "1A", 1, 1, nullptr},
    {2, "1B", 1, 1, nullptr},
    {3, "1C", 1, 1,
     "seitlich gelegene Flächen bzw. andere als Stellplatz geeignete Flächen;Arrondierungsfläche aus einer "
     "eigenständig nutzbaren Baulandfläche"},
    {4, "1D", 1, 1,
     "unmaßgebliche Teilflächen bzw. andere nicht als Stellplatz geeignete Flächen;Arrondierungsfläche ist eine nicht "
     "eigenständig nutzbare Teilfläche"},
    {5, "1E", 1, 2,
     "Garten- und Hinterland in Innenbereichslagen bei keinem oder nur unwesentlich vorhandenem Garten- oder "
     "Hinterland"},
    {6, "1F", 1, 2, "Garten- und Hinterland in Innenbereichslagen bei ausreichend vorhandenem Garten- und Hinterland"},
    {7, "1G", 1, 2, "Garten- und Hinterland aus land- und forstwirtschaftlichen Flächen"},
    {8, "2A", 2, 1, nullptr},
    {9, "2B", 2, 1, nullptr},
    {10, "2C", 2, 1,
     "seitlich gelegene Flächen bzw. andere als zukünftigen Stellplatz nutzbare Flächen bei ausreichender Vorfläche "
     "(Arrondierungsfläche fällt nicht ins Baufenster bzw. in die benötigte Abstandsfläche);Arrondierungsfläche ist "
     "eine eigenständig nutzbare Teilfläche"},
    {11, "2D", 2, 1,
     "unmaßgebliche Teilflächen bzw. andere nicht als Stellplatz geeignete Flächen bei ausreichender Vorfläche (z.B. "
     "zur Erreichung eines besseren Zuschnitts);Arrondierungsfläche ist eine nicht eigenständig nutzbare Teilfläche"},
    {12, "2E", 2, 2,
     "Garten- und Hinterland im Innenbereich bei keinem oder nur unwesentlich vorhandenem Garten- oder Hinterland"},
    {13, "2F", 2, 2, "Garten- und Hinterland in Innenbereichslagen bei ausreichend vorhandenem Garten- und Hinterland"},
    {14, "2G", 2, 2, "Garten- und Hinterland aus land- und forstwirtschaftlichen Flächen"},
    {15, "3A", 3, 0, "Flächen, die zur Verbreiterung einer bestehenden Straße benötigt werden (geringer Eingriff)"},
    {16, "3B", 3, 0, "nachträglicher Erwerb einer bereits als Straße genutzten Fläche"},
    {17, "4A", 4, 0, "unmaßgebliche Teilflächen bei bereits ausreichendem Vorgarten"},
    {18, "4B", 4, 0, "größere Teilflächen als Vorgarten oder Stellplatzfläche bei bisher minimalem Vorgarten"},
    {19, "4C", 4, 0, "Teilflächen bei noch unbebauten Grundstücken (Vergrößerung des Baulandes)"},
    {20, "5A", 5, 0,
     "Flächen, durch die eine Erschließung (bzw. bessere Erschließung wie z.B. durch die Aufhebung eines "
     "Notwegerechts) geschaffen wird"},
    {21, "6A", 6, 0,
     "katasterliche Wegeflächen, die örtlich langjährig nicht mehr vorhanden sind und Bauland oder Freiflächen "
     "zugeschlagen werden sollen"},
};

// The four descriptions that share their first half are put together once.
struct ArrondierungZusammengesetzt {
    // The number of a kind whose own description is null; for a kind with a text of its own an
    // entry here would never be reached.
    int nummer;
    const char *anfang;
    const char *ende;
};
const char kArrondierungEigenstaendig[] = "Arrondierungsfläche aus einer eigenständig nutzbaren Baulandfläche";
const char kArrondierungTeilflaeche[] = "Arrondierungsfläche ist eine nicht eigenständig nutzbare Teilfläche";
const ArrondierungZusammengesetzt kArrondierungZusammengesetzt[] = {
    {1, kArrondierungBaurecht, kArrondierungEigenstaendig},
    {2, kArrondierungBaurecht, kArrondierungTeilflaeche},
    {8, kArrondierungBebaubarkeit, kArrondierungEigenstaendig},
    {9, kArrondierungBebaubarkeit, kArrondierungTeilflaeche},
};

// In the order of the group numbers, so group 3 is found at index 2. The "&" marks the shortcut
// key of the tab.
const Arrondierungsgruppe kArrondierungsgruppen[] = {
    {"&1. bebaute Grundstücke", "Arrondierungen zu bebauten Grundstücken"},
    {"&2. unbebaute Grundstücke", "Arrondierungen zu unbebauten Grundstücken"},
    {"&3. Erwerb Verkehrsflächen", "Freihändiger Erwerb von Verkehrsflächen (Ankauf durch den Straßenbaulastträger)"},
    {"&4. Rückübertragung Verkehrsflächen",
     "Rückübertragungen von Verkehrsflächen (Verkauf durch den Straßenbaulastträger)"},
    {"&5. private Erschließungsflächen", "Private Erschließungsflächen"},
    {"&6. katasterliche Wegflächen", "Sonderfall des Wegfalls alter katasterlicher Wegflächen"},
};

} // namespace

// The span refers to a static array, so it stays valid for the whole run and may be kept by the
// caller.
std::span<const Arrondierungsart> Arrondierungsarten()
{
    return kArrondierungsarten;
}

std::span<const Arrondierungsgruppe> Arrondierungsgruppen()
{
    return kArrondierungsgruppen;
}

// A text in the table wins; otherwise the two halves are joined, so kind 8 gives the buildability
// text followed by the one for independently usable land. A kind found in neither place gives an
// empty string. The literals hold umlauts, hence the UTF-8 conversion.
QString Arrondierungsbeschreibung(const Arrondierungsart &Art)
{
    if (Art.beschreibung)
        return QString::fromUtf8(Art.beschreibung);
    for (const ArrondierungZusammengesetzt &z : kArrondierungZusammengesetzt)
        if (z.nummer == Art.nummer)
            return QString::fromUtf8(z.anfang) + QString::fromUtf8(z.ende);
    return QString();
}

// Reverse of Arrondierungstyp: 10 gives "2C" and 0 gives an empty string, while 22 or -1 raises
// the exception.
QString Arrondierungskey(int Art)
{
    if (Art == 0)
        return QString();
    for (const Arrondierungsart &a : kArrondierungsarten)
        if (a.nummer == Art)
            return QString::fromLatin1(a.key);
    throw Exception(QStringLiteral("Ungültiger Arrondierungstyp"));
}

// Accepts stray blanks and lower case: " 2c " becomes "2C" and gives 10. A key of blanks alone
// counts as empty and gives 0 instead of an exception.
int Arrondierungstyp(const QString &Key)
{
    const QString k = Key.trimmed().toUpper();
    if (k.isEmpty())
        return 0;
    for (const Arrondierungsart &a : kArrondierungsarten)
        if (k == QLatin1String(a.key))
            return a.nummer;
    throw Exception(QStringLiteral("Ungültiger Arrondierungskey"));
}

// Reads the second character, so every key needs at least two: "1F" gives "f)".
QString Arrondierungsbuchstabe(const Arrondierungsart &Art)
{
    return QString(QChar::fromLatin1(Art.key[1])).toLower() + QLatin1Char(')');
}

// With the box unchecked the key is not even looked at, so art stays unset and a bad key raises
// nothing. Checked with "3B" gives flag 1 and art 16; checked without a choice gives flag 1 and
// art 0, which counts as set. An unknown key with the box checked raises the exception of
// Arrondierungstyp.
Arrondierungswerte Arrondierung_Werte(bool Flaeche, const QString &Gewaehlter_Key)
{
    Arrondierungswerte w;
    w.flag = Flaeche ? 1 : 0;
    if (Flaeche) {
        w.art_gesetzt = true;
        w.art = Gewaehlter_Key.isEmpty() ? 0 : Arrondierungstyp(Gewaehlter_Key);
    }
    return w;
}

} // namespace qz::contract
