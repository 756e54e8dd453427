#pragma once

// Which delivery each file of a delivery folder holds. The names of some
// deliveries carry no year (the finance administration's "f1123421.dat")
// or only the day of the run (the state offices' "ub_<day>.txt"), so every
// run notes the delivery it wrote in the folder's list ".lieferzeitraeume"
// beside the files (name, delivery, time written; one line each). Before a
// run replaces a file of another delivery it says so and asks; a run that
// writes no file names the older file of its name that stays in the
// folder, with its delivery, so that it is not sent by mistake.

#include <QDateTime>
#include <QString>

#include <optional>

namespace qz::officialstats {

struct Lieferzeitraum {
    QString Lieferung; // what the run delivered, e.g. "F1, 1. Quartal 2026"
    QDateTime Geschrieben;
};

class Lieferzeitraeume
{
public:
    // The delivery a file holds as the folder's list notes it; none when the
    // list does not know the file.
    static std::optional<Lieferzeitraum> Lesen(const QString &datei);
    // Notes the delivery of a file just written (replacing what the list
    // held for its name); raises qz::Exception when the list cannot be
    // written.
    static void Eintragen(const QString &datei, const QString &lieferung,
                          const QDateTime &wann = QDateTime::currentDateTime());
    // Whether a run of `lieferung` may replace `datei`: yes when there is
    // no such file or it holds the same delivery (unless `auchGleiche`);
    // otherwise the clerk is told what the file holds and asked.
    static bool Ersetzen_Erlaubt(const QString &datei, const QString &lieferung, bool auchGleiche = false);
    // The line that names the file of that name a run of `lieferung` without
    // a file leaves in the folder, with its delivery; empty when there is
    // none.
    static QString Verbleibt(const QString &datei, const QString &lieferung);
};

} // namespace qz::officialstats
