#pragma once

// The documents of the reports and the period of their figures. The names
// the clerk gives them seldom carry the period ("Verwalter Mitteilung
// GEWOS.rtf"), so a report notes the period it wrote in the folder's list
// of deliveries (Lieferzeitraeume), as the deliveries do: a run that would
// replace the document of another period says so and asks first.

#include <QString>
#include <QStringList>

#include <functional>

struct Statistikzeitraum;

namespace qz::officialstats {

// The period as the note and the question name it: "Registrierjahre 2023
// bis 2024" or "01.01.2024 bis 31.12.2024".
QString Berichtszeitraum(const Statistikzeitraum &z);

// Writes the documents of a report through `schreiben` (it gives the paths
// written) when `pfad`, its first document, may be replaced by the figures
// of `zeitraum` (e.g. "Mitteilung GEWOS, Registrierjahre 2024 bis 2024"),
// and notes that period for every path written. Nothing is written when
// the clerk keeps the document; a note that cannot be written is shown,
// the documents stay.
QStringList Bericht_Schreiben(const QString &pfad, const QString &zeitraum,
                              const std::function<QStringList()> &schreiben);

} // namespace qz::officialstats
