#pragma once

// The message of a key table a delivery cannot load. A missing file names
// the table, who supplies it and the folder it goes into; a file that is
// there but cannot be read keeps the reader's words.

#include <QString>

namespace qz::officialstats {

// `art`: "XML-Datei", "Text-Datei" or "Datei", as the reader calls it.
QString Schluesseltabelle_Meldung(const QString &art, const QString &pfad, const QString &fehler);

} // namespace qz::officialstats
