#pragma once

// The run of the free selection (search kinds 201 to 209 and 224): the one
// window, shared by every engine until an engine is destroyed, created and
// filled on first use, reset unless the call is direct, shown, and its
// criteria collected into the engine's lists; kinds 208 and 209 are also
// collected without showing for the derivation and the market report.

#include <QString>
#include <QStringList>

class TForm_Suchen_FreieSelektion;

namespace qz::search {

// Registers the run with the search engine (once per program).
void FreieSelektion_Registrieren();

// The window; created (on the services of the engine's central data
// module) and filled when missing and Erzeugen is set, else null while it
// does not exist or the engine has no central data module.
TForm_Suchen_FreieSelektion *FreieSelektion_Fenster(bool Erzeugen);

// Releases the window (the next search creates it anew).
void FreieSelektion_Freigeben();

// The handed-over contract keys of kind 224 as the list of an IN clause:
// whole numbers only, empty lines skipped; a line that is none raises
// qz::Exception naming it.
QString FS_ID_Text(const QStringList &Zeilen);

} // namespace qz::search
