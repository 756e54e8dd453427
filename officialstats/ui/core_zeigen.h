#pragma once

// Opens the dialog "eSTATISTIK.core" on a delivery row (-1: none), with the
// CORE user and password of the module settings, the program's folder of
// the connector and the statistics folder.

#include <QString>

class QWidget;

namespace qz {
struct Dienste;
}

namespace qz::officialstats {

void Core_Zeigen(QWidget *besitzer, Dienste &dienste, int id, const QString &benutzer, const QString &passwort);
// The user and the unscrambled password from the module settings.
void Core_Zeigen(QWidget *besitzer, Dienste &dienste, int id);

} // namespace qz::officialstats
