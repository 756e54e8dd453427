#pragma once

// The file a clerk names in the file name field of a dialog that writes a
// document or a workbook: a relative name ("bericht.rtf", "../bericht.rtf")
// is taken in the folder of the name the dialog proposed, never in the
// program's working folder, and an existing file is replaced only when the
// clerk agrees (or when it is the proposal the dialog announced it would
// replace).

#include <QString>

namespace qz {

// The absolute file for the name typed; `Endung` (without the point) is
// appended to a name without any; both kinds of separators are taken.
QString Zieldatei_Im_Ordner(const QString &Eingabe, const QString &Vorschlag, const QString &Endung = {});
// Whether the file may be written: true when there is none yet, when it is
// the proposal (Vorschlag, whose replacing the dialog announces), or when
// the clerk answers Yes to "Die Datei ... existiert bereits.", "Soll diese
// überschrieben werden?".
bool Ersetzen_Erlaubt(const QString &Datei, const QString &Vorschlag = {});

} // namespace qz
