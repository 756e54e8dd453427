#pragma once

// The start of the GIS links' outside programs (connectors, components):
// an argument list, no shell; what must not stand in a process's arguments
// (service passwords) goes on standard input.

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace qz::gis {

// Starts the program with the arguments, writes `eingabe` to its standard
// input and closes it; the program then runs on its own (its output goes
// to this program's). True when it started.
bool Starte_Mit_Eingabe(const QString &programm, const QStringList &argumente, const QByteArray &eingabe);

} // namespace qz::gis
