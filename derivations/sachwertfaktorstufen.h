#pragma once

// Steps 2 and 3 of the Sachwertfaktor derivation: the step-1 functions
// k = a * vSW^b of the active groups tabulated at a grid of preliminary cost
// values, and for every grid value the function k = a * ln(BW) + b of the
// groups' land value levels fitted (step 2); these functions evaluated at
// chosen land value levels and for every level k = a * vSW^b fitted again
// (step 3). The tables hold formatted texts as the window shows them, and
// every later step reads them back, so it works with the rounded values.
// Messages go through qz::Dialogs; nothing is written to the database.

#include "derivations/ableitungsdiagramm.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace qz::derivations {

// Rows of cells, row 0 the header.
using Stufentabelle = QList<QStringList>;

// An active group of step 2: its land value level (the average standard
// land value, EUR/m², the table shows it rounded to whole euros) and its
// step-1 parameters.
struct Stufengruppe {
    double Niveau = 0;
    double a = 0, b = 0;
};

class Sachwertfaktorstufen
{
public:
    // The step count of step 2: an integer from 4 to 65535, else empty
    // (after the information "Ungültiger Wert für Anzahl der Schritte (muss > 3).").
    static std::optional<int> Schrittzahl(const QString &Text);
    // The n + 1 grid values from the smallest and largest preliminary cost
    // value of the active groups: S + r * D, S and D rounded up to multiples
    // of 10 000 (halves to the even neighbour).
    static QList<double> Rasterwerte(double MinSW, double MaxSW, int n);
    // The step-2 table of the grid values and the groups (in grouping order).
    static Stufentabelle Schritt2_Tabelle(const QList<double> &Raster, const QList<Stufengruppe> &Gruppen);
    // Fits every row of the step-2 table (G group columns) and writes a,
    // sigma a, b, sigma b and their correlation into its last five cells.
    static void Schritt2_Schaetzen(Stufentabelle &Tabelle);

    // The land value levels S * 2^(c-1), c = 1 .. m.
    static QList<double> Niveaus(qint64 Start, int Anzahl);
    // The step-3 table from the step-2 table and the texts of the start
    // value and the number of levels (no integers raise EConvertError);
    // empty (after the information) when a step-2 row has no a or b.
    static std::optional<Stufentabelle> Schritt3_Tabelle(const Stufentabelle &Schritt2, const QString &Start,
                                                         const QString &Anzahl);
    static void Schritt3_Schaetzen(Stufentabelle &Tabelle);

    // The chart series: per step-2 row its points over the levels and its
    // curve; per step-3 column its points over the preliminary cost value
    // (in EUR) and its curve. Colours of the colour table in turn, from its
    // second entry.
    static QList<Diagrammreihe> Schritt2_Reihen(const Stufentabelle &Tabelle);
    static QList<Diagrammreihe> Schritt3_Reihen(const Stufentabelle &Tabelle);

    // The number of group columns of a step-2 table, of level columns of a
    // step-3 table.
    static int Gruppenzahl(const Stufentabelle &Schritt2);
    static int Niveauzahl(const Stufentabelle &Schritt3);
};

} // namespace qz::derivations
