#pragma once

#include "statistics/statistik_gmm_saetze.h"

#include <QString>

#include <vector>

// The workbook of a significance analysis: first the sheet "Hypothesentest"
// (column, test value, critical value, "X" when significant, and the
// level), then "Ergebnis der Signifikanzanalyse" (one row per coefficient).
namespace qz::statistics {

bool Signifikanz_Mappe_Schreiben(const QString &datei, const Analyse_Satz &analyse,
                                 const std::vector<Koeffizient_Satz> &koeffizienten,
                                 const std::vector<Hypothese_Satz> &hypothesen, QString &fehler);

} // namespace qz::statistics
