#pragma once

// The four models of the remaining useful life (RND) of a building from its
// usual total useful life (GND), its age and its modernisation points, as
// pure functions. The assistant reads the inputs from the building's rows,
// asks the questions and writes the result through Uebernehme_Ergebnis.

#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <optional>

namespace qz::buildings::rnd {

// In the order of the model choice; the stored names are Modellname().
enum class Modell { AGVGA = 0, SWRL = 1, TL_HM = 2, ImmoWertV21 = 3 };

const QStringList &Modellnamen();
QString Modellname(Modell m);
// Any other index runs "AGVGA-NRW/Tarnholt".
Modell Modell_aus_Index(int index);
// Exact, case-sensitive comparison; any other text runs "AGVGA-NRW/Tarnholt".
Modell Modell_aus_Name(const QString &name);

// Rounding half to even to a whole number.
int Runde(double wert);

struct Eingabe {
    int GND = 0;
    int Alter = 0; // the age the assistant shows (actual or new fictitious)
    double Punkte = 0; // RND_NACH_MODERNISIERUNG
    bool Punktraster = false; // CHECK_PUNKTRASTER = 1
    bool Nicht_Wesentlich = false; // CHECK_WESENTLICH = 1
    bool Modernisierung_Erforderlich = false; // CHECK_MODERN_ERFORFERLICH = 1
};

// The message toggles of "AGVGA-NRW/Tarnholt": the "too young" message is
// shown at every second such evaluation of its band.
struct Hinweise {
    bool GND30 = false;
    bool GND40 = false;
    bool GND100 = false;
};

enum class Speicherung {
    Posten, // store and post the building row
    Ohne_Posten, // store, the building row stays in edit state
    Leeren_Posten, // clear the result (no GND), post
};

struct Ergebnis {
    double R = 0; // the remaining useful life before rounding
    int Vorlaeufig = 0; // the provisional value V = max(GND - A, 0), shown
    Speicherung Art = Speicherung::Posten;
    QStringList Meldungen; // information messages, in the order shown
};

// One row of N_RND_TL_HM: PKT_1, PKT_4, PKT_8, PKT_13, PKT_18 (percent of
// GND); all 0 when the table has no row for the relative age.
using TL_HM_Zeile = std::array<double, 5>;

// The cases that need no model: the linear value G - A without the points
// method or when the modernisation is not essential and none is required.
bool Ohne_Punkte(const Eingabe &e);
// "AGVGA-NRW/Tarnholt": a building too young for its points to lengthen
// its remaining useful life (G 30 under 10 years, 31-40 under 15, 41-100
// under 20).
bool Zu_Jung(int GND, int Alter);

// --- pieces of the models ------------------------------------------------------
// A multiplied n times (0 for n <= 0).
double Potenz(int A, int n);
double Berechne_Polynom(int A, double c0, double c1, double c2, double c3, double c4);
// The curve value T_G(P, A) of the regional table of G = 30, 40, ..., 100;
// 0 for another G.
double RND_Tabelle(int G, int P, int A);
double RND_Zeile_SWRL(int GND, int A, double d, double e, double f, double P);
double RND_Zeile_ImmoWertV21(int GND, int A, double c, double b, double a, double Q);

// The published coefficients a, b, c and the relative age from which they
// apply, per whole number of points 0-20.
struct Koeffizienten {
    double a = 0, b = 0, c = 0;
    int Relatives_Alter_Ab = 0;
};
const Koeffizienten &ImmoWertV21_Zeile(int Punkte);

// --- the models (after the common questions of the assistant) -----------------
Ergebnis Berechne_AGVGA(const Eingabe &e, Hinweise &h);
Ergebnis Berechne_SWRL(const Eingabe &e);
Ergebnis Berechne_ImmoWertV21(const Eingabe &e);
// The relative age that selects the row of N_RND_TL_HM (cut to 100); no
// value for GND 0.
std::optional<int> RGA_TL_HM(const Eingabe &e);
Ergebnis Berechne_TL_HM(const Eingabe &e, const TL_HM_Zeile &zeile);

// The chosen model; Zeile reads the row of N_RND_TL_HM of a relative age.
Ergebnis Berechne(Modell m, const Eingabe &e, Hinweise &h, const std::function<TL_HM_Zeile(int RGA)> &Zeile);

// The building's remaining useful lives.
struct RND_Werte {
    std::optional<int> RND;
    std::optional<int> RND_OLD;
};
// Stores a result: RND follows only while it equals RND_OLD (a value the
// user typed stays), RND_OLD always takes the result.
void Uebernehme_Ergebnis(const Ergebnis &r, RND_Werte &w);

// The modernisation grade of a number of points by the published table
// (ImmoWertV 2021); empty outside 0-20.
QString Modernisierungsgrad(double Punkte);

} // namespace qz::buildings::rnd
