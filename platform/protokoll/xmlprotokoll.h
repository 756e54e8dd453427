#pragma once

// The program's XML log through the logging package (log4cxx), which lives
// in a module of its own (modul/) that the program loads when the log is
// first used: the package and what it needs (apr, expat) are not loaded at
// every start. Texts are UTF-8; no function raises an exception into the
// module's caller except the stand-ins' Bibliothek::Fehler when the module
// or the package is missing.

#include <cstddef>

extern "C" {

// Adds to the root logger, at level INFO, an appender named `name` that
// writes the package's XML layout into the file `datei`; its handle, or
// null with the error in `fehler` (at most `n` bytes with the closing 0).
void *qz_xmlprotokoll_starten(const char *datei, const char *name, char *fehler, std::size_t n);
// Removes the appender and closes its file.
void qz_xmlprotokoll_entfernen(void *appender);
// One event of the root logger (`stufe` 0 INFO, 1 ERROR); with
// `nurMitAusgabe` only while the root logger has an appender.
void qz_xmlprotokoll_ereignis(int stufe, const char *text, int nurMitAusgabe);
// Ends the package (at the end of the program).
void qz_xmlprotokoll_beenden();
}

namespace qz::xmlprotokoll {

// Whether the module has been loaded in this run (before that no event can
// reach a file).
bool Geladen();

// An event of the root logger (`stufe` 0 INFO, 1 ERROR, text UTF-8), and the
// end of the package: nothing while the module was not loaded, so neither
// loads it.
void Ereignis(int stufe, const char *text, bool nurMitAusgabe);
void Beenden();

} // namespace qz::xmlprotokoll
