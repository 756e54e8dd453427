#pragma once

// The look-back window of the searches of the derivations: the contracts of
// the last Jahre years up to the reference date, by contract date or by
// registration year. A predicate only; it states no criterion.

#include <QDate>
#include <QString>

// By contract date: from the day after the same date Jahre years earlier
// up to the reference date (a 29 February in a year without one counts as
// 28 February, so the window then starts on 1 March). By registration year:
// the Jahre years that end with the reference year, or with the year before
// when the reference date is 1 January.
QString Rueckschau_Bedingung(const QDate &Stichtag, int Jahre, bool Nach_Registerjahr);
