#pragma once

// The file a clerk names in the file name field of a dialog that writes a
// document or a workbook: a relative name ("bericht.rtf", "../bericht.rtf")
// is taken in the folder of the name the dialog proposed, never in the
// program's working folder, and an existing file is replaced only when the
// clerk agrees (or when it is the proposal the dialog announced it would
// replace).

#include <QString>
#include <QStringList>

namespace qz {

// The name with `Endung` (without the point) appended when it has no ending
// of its own ("liste" to "liste.csv"; "liste.CSV" and "liste.txt" stay).
QString Mit_Endung(const QString &Name, const QString &Endung);
// The absolute file for the name typed; `Endung` (without the point) is
// appended to a name without any; both kinds of separators are taken.
QString Zieldatei_Im_Ordner(const QString &Eingabe, const QString &Vorschlag, const QString &Endung = {});
// The files a save writes for the file: the file itself, or, when it writes
// several beside each other, the file with each of `Zusaetze` before its
// ending ("auskunft.rtf" with "_hoch": "auskunft_hoch.rtf").
QStringList Speicherdateien(const QString &Datei, const QStringList &Zusaetze = {});
// Why a name typed or pasted cannot name a file: it holds a line break or
// another control character, or it ends in a separator. Empty when it can.
QString Dateiname_Grund(const QString &Eingabe);
// The one place of the name a save writes: every save, from a file dialog
// or from a file name field, asks here with what the clerk typed, the name
// it proposed and the ending of what it writes, and writes the file (or the
// files of Speicherdateien) of the name it is given. The ending is added and
// a relative name placed (Zieldatei_Im_Ordner) before anything is checked,
// so that the file asked about is the file written; a name that cannot name
// a file is refused with a message, a folder too, and each file that exists
// is replaced only when the clerk agrees (Ersetzen_Erlaubt; without asking
// only the proposal of a window that announces that it replaces it,
// `Vorschlag_Angekuendigt`). Empty when refused.
QString Speicherziel(const QString &Eingabe, const QString &Vorschlag, const QString &Endung,
                     const QStringList &Zusaetze = {}, bool Vorschlag_Angekuendigt = false);
// Whether the file may be written: true when there is none yet, when it is
// the proposal (Vorschlag, whose replacing the dialog announces), or when
// the clerk answers Yes to "Die Datei ... existiert bereits.", "Soll diese
// überschrieben werden?".
bool Ersetzen_Erlaubt(const QString &Datei, const QString &Vorschlag = {});
// Whether the folder of the file exists, after making it when it is the
// folder of the name the dialog proposed (a folder of the settings that a
// new installation has not made yet). A folder the clerk typed is never
// made: false, and the save names the missing folder.
bool Vorschlagsordner_Anlegen(const QString &Datei, const QString &Vorschlag);
// Why a save that writes beside the file first (QSaveFile, Zwischendatei)
// could not write it, for the clerk: a full disk (the system's error number
// ENOSPC or EDQUOT, or no byte left free in the file's folder) names the
// folder and says that a file of that name stays as it was; else the file
// and the system's reason (Grund).
QString Schreibfehler_Text(const QString &Datei, const QString &Grund, int Fehlernummer);

} // namespace qz
