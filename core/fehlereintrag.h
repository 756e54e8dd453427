#pragma once

// The entries the data modules of the contract pages and of its land lists
// add to the central error list: the head ("function " with class and
// routine), the class of the exception and its message, each on its own line.

#include <QString>

#include <exception>

class TDM_Datenbanken;

namespace qz {

void Fehler_Eintragen(TDM_Datenbanken &dm, const QString &kopf, const std::exception &fehler);

} // namespace qz
