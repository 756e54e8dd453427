/*
 * Supplies the captions, maxima and column names of the modernisation points grid, and checks and
 * adds up the points entered in it. Raster_fuer turns a method number into a grid with its title
 * and row settings. Pruefe holds the points against that grid and reports the first violation,
 * while Summiere adds the same points without consulting the grid. The column and caption tables
 * are indexed by Element, which ties their row order to that enum. No state is kept between calls.
 */
#include "buildings/modernisierungspunkte.h"

#include "core/calcrout.h"

namespace qz::buildings::modernisierung {

namespace {

constexpr Spalten kModPunkte_Spalten[kElemente] = {
    {"DACHEINDECKUNG_PUNKTE_D", "DACHEINDECKUNG_PUNKTE", "ID_MEMO_DACHEINDECKUNG"},
    {"FENSTER_PUNKTE_D", "FENSTER_PUNKTE", "ID_MEMO_FENSTER"},
    {"LEITUNGSSYSTEME_PUNKTE_D", "LEITUNGSSYSTEME_PUNKTE", "ID_MEMO_LEITUNGSSYSTEME"},
    {"HEIZUNG_PUNKTE_D", "HEIZUNG_PUNKTE", "ID_MEMO_HEIZUNG"},
    {"AUSSENWAENDE_PUNKTE_D", "AUSSENWAENDE_PUNKTE", "ID_MEMO_AUSSENWAENDE"},
    {"MODERN_BAEDER_PUNKTE_D", "MODERN_BAEDER_PUNKTE", "ID_MEMO_MODERN_BAEDER"},
    {"BAEDER_PUNKTE_D", "BAEDER_PUNKTE", "ID_MEMO_BAEDER"},
    {"INNENAUSBAU_PUNKTE_D", "INNENAUSBAU_PUNKTE", "ID_MEMO_INNENAUSBAU"},
    {"GRUNDRISSGESTALTUNG_PUNKTE_D", "GRUNDRISSGESTALTUNG_PUNKTE", "ID_MEMO_GRUNDRISSGESTALTUNG"},
};

// Captions and maxima per grid: 0 design state, 1 AGVGA, 2 Sachwertrichtlinie
// and ImmoWertV21, 3 Tarnholt/Hallmer.
struct ModPunkte_Text {
    const char *text;
    int max;
};
// The second index is the Element, in the same order as kModPunkte_Spalten. A maximum of 0, as for
// the new bathrooms in grid 2, makes Pruefe reject a positive sum that does not round to 0.
const ModPunkte_Text kModPunkte_Raster[4][kElemente] = {
    {{"Dacherneuerung inkl. der Verbesserung der Wärmedämmung im Dach bzw. Dämmung der obersten Geschossdecke", 3},
     {"Einbau isolierverglaster Fenster", 2},
     {"Verbesserung der Leitungssysteme (Strom, Wasser, Abwasser, Gas etc.)", 2},
     {"Einbau einer zeitgemäßen Heizungsanlage", 2},
     {"Wärmedämmung der Außenwände", 2},
     {"Modernisierung von Bädern / WC's etc.", 2},
     {"Einbau von Bädern / WC's etc.", 3},
     {"Modernisierung des Innenausbaus, z.B. Decken, Fußböden und Treppenraum", 3},
     {"wesentliche Änderung und Verbesserung der Grundrissgestaltung", 3}},
    {{"Dacherneuerung inkl. der Verbesserung der Wärmedämmung im Dach bzw. Dämmung der obersten Geschossdecke", 3},
     {"Einbau isolierverglaster Fenster", 2},
     {"Verbesserung der Leitungssysteme (Strom, Wasser, Abwasser, Gas etc.)", 2},
     {"Einbau einer zeitgemäßen Heizungsanlage", 2},
     {"Wärmedämmung der Außenwände", 2},
     {"Modernisierung von Bädern / WCs etc.", 2},
     {"Einbau von Bädern / WCs etc.", 3},
     {"Modernisierung des Innenausbaus, z.B. Decken, Fußböden und Treppenraum", 3},
     {"wesentliche Änderung und Verbesserung der Grundrissgestaltung", 3}},
    {{"Dacherneuerung inkl. Verbesserung der Wärmedämmung", 4},
     {"Modernisierung der Fenster und Außentüren", 2},
     {"Modernisierung der Leitungssysteme (Strom, Gas, Wasser, Abwasser)", 2},
     {"Modernisierung der Heizungsanlage", 2},
     {"Wärmedämmung der Außenwände", 4},
     {"Modernisierung von Bädern", 2},
     {"Einbau von Bädern / WCs etc.", 0},
     {"Modernisierung des Innenausbaus, z.B. Decken, Fußböden, Treppen", 2},
     {"wesentliche Verbesserung der Grundrissgestaltung", 2}},
    {{"Dacherneuerung inkl. der Verbesserung der Wärmedämmung im Dach bzw. Dämmung der obersten Geschossdecke", 4},
     {"Modernisierung der Fenster und Außentüren", 2},
     {"Modernisierung der Leitungssysteme (Strom, Gas, Wasser, Abwasser  etc.)", 2},
     {"Modernisierung der Heizungsanlage", 2},
     {"Wärmedämmung der Außenwände", 4},
     {"Modernisierung von Bädern / WCs etc.", 2},
     {"Einbau von Bädern / WCs etc.", 3},
     {"Modernisierung des Innenausbaus, z.B. Decken, Fußböden und Treppen", 2},
     {"wesentliche Verbesserung der Grundrissgestaltung", 2}},
};

// Indexed by method number minus 1, not by grid: methods 2 and 4 share grid 2 but carry different
// names in the title.
const char *const kModPunkte_Modellnamen[] = {"AGVGA-NRW/Tarnholt", "Sachwertrichtlinie", "Tarnholt/Hallmer",
                                              "ImmoWertV21"};

// An empty cell counts as 0 points in the checks and in the sums.
double ModPunkte_Wert(const std::optional<double> &v)
{
    return v.value_or(0.0);
}

} // namespace

const Spalten &Spalten_von(Element e)
{
    return kModPunkte_Spalten[e];
}

const std::array<Element, kElemente> &Pruefreihenfolge()
{
    // Static, so the returned reference stays valid. The order decides which element is reported
    // when several break the same rule; the roof comes last although it is the first row of the
    // tables.
    static const std::array<Element, kElemente> reihe {Fenster, Leitungen,   Heizung,   Aussenwaende, Modern_Baeder,
                                                       Baeder,  Innenausbau, Grundriss, Dach};
    return reihe;
}

Raster Raster_fuer(int Methode)
{
    // A number outside 1 to 4 falls back to grid 0, so the table index stays in range.
    const int grid = Methode == 1 ? 1 : Methode == 2 || Methode == 4 ? 2 : Methode == 3 ? 3 : 0;
    Raster r;
    r.Titel = QStringLiteral("Assistent zur Ermittlung der Modernisierungspunkte");
    // A grid other than 0 implies a method from 1 to 4, which keeps the name index between 0 and
    // 3.
    if (grid != 0)
        r.Titel += QStringLiteral(" (gem. \"%1\")").arg(QString::fromUtf8(kModPunkte_Modellnamen[Methode - 1]));
    for (int i = 0; i < kElemente; ++i)
        r.Zeilen[i] = {QString::fromUtf8(kModPunkte_Raster[grid][i].text), kModPunkte_Raster[grid][i].max, true, false};
    // Both grids hide the row for new bathrooms, but only grid 2 asks for its points to be zeroed;
    // under method 3 the flag stays false.
    if (grid == 2 || grid == 3) {
        r.Zeilen[Baeder].Sichtbar = false;
        r.Oder_Sichtbar = false;
        r.Zeilen[Baeder].Punkte_Nullen = grid == 2;
    }
    return r;
}

// Runs three checks in turn and returns at the first hit, so there is one message at most. Without
// a violation the result comes back as it was created.
Pruefung Pruefe(const Punkteraster &p, const Raster &r)
{
    Pruefung e;
    auto hat_punkte = [&](Element el) {
        return !Ist_Null(ModPunkte_Wert(p[el].d)) || !Ist_Null(ModPunkte_Wert(p[el].u));
    };
    // The two bathroom rows exclude each other, and both are marked because either could be the
    // one to clear. Visibility is not looked at, so points in a hidden row count too.
    if (hat_punkte(Modern_Baeder) && hat_punkte(Baeder)) {
        e.Meldung = QStringLiteral("Es kann nur zur einer Modernisierung Punkte vergeben werden!");
        e.Fehlerhaft[Modern_Baeder] = e.Fehlerhaft[Baeder] = true;
        return e;
    }
    for (Element el : Pruefreihenfolge()) {
        // Rounding to one decimal keeps binary residue of the addition from exceeding the maximum:
        // with a maximum of 2, a sum of 2.04 becomes 2.0 and passes, while 2.06 becomes 2.1 and
        // fails.
        const double summe = static_cast<double>(Runden(1, ModPunkte_Wert(p[el].d) + ModPunkte_Wert(p[el].u)));
        if (summe > r.Zeilen[el].Maximum) {
            e.Meldung = QStringLiteral("Es können nicht mehr als %1 Punkte vergeben werden!").arg(r.Zeilen[el].Maximum);
            e.Fehlerhaft[el] = true;
            return e;
        }
    }
    // A separate loop, so an excess in a later element is reported before a negative sum in an
    // earlier one. Only the sum is tested: -1 and 3 give 2 and pass.
    for (Element el : Pruefreihenfolge()) {
        if (ModPunkte_Wert(p[el].d) + ModPunkte_Wert(p[el].u) < 0) {
            e.Meldung = QStringLiteral("Es können nicht weniger als 0 Punkte vergeben werden!");
            e.Fehlerhaft[el] = true;
            return e;
        }
    }
    return e;
}

Summen Summiere(const Punkteraster &p)
{
    Summen s;
    // The order has no meaning here; the list simply names each element once. The values are added
    // unrounded and unchecked, so limits are left to Pruefe.
    for (Element el : Pruefreihenfolge()) {
        s.u += ModPunkte_Wert(p[el].u);
        s.d += ModPunkte_Wert(p[el].d);
    }
    s.gesamt = s.u + s.d;
    return s;
}

} // namespace qz::buildings::modernisierung
