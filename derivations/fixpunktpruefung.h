#pragma once

// The checks of the function selection before an estimation: each fix
// point value empty or a number, the two fix point dates at least one day
// apart. The message of the first failed check, empty when all pass.

#include "derivations/indexschaetzung.h"

#include <QDate>
#include <QString>

namespace qz::derivations {

QString Fixpunkte_Pruefen(const QString &Wert1, const QString &Wert2, const QDate &Datum1, const QDate &Datum2);
// A fix point of the dialog: the date as a day number (0 without), the
// value empty when its text is empty.
Fixpunkt Fixpunkt_Aus_Eingabe(const QDate &Datum, const QString &Wert);

} // namespace qz::derivations
