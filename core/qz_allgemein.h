#pragma once

// General routines of all three programs: hexadecimal and digit texts,
// number texts with thousands separators, file-name-safe texts, the
// password cipher and the settings scrambler, paths and folders, copying
// files, starting programs, processes, year-end dates and quarter limits.

#include <QByteArray>
#include <QChar>
#include <QDate>
#include <QString>
#include <QStringList>

// --- texts --------------------------------------------------------------------

// Every character as two upper-case hexadecimal digits of its WIN1252 byte.
// A character that WIN1252 cannot hold raises qz::EConvertError.
QString String_zu_Hex(const QString &text);
// Every pair of hexadecimal digits back to one character (WIN1252); a last
// single digit is ignored; a pair that is no hexadecimal number raises
// qz::EConvertError.
QString Hex_zu_String(const QString &text);
// The leading / trailing run of the digits 0..9.
QString Fuehrende_Ziffern(const QString &text);
QString Abschliessende_Ziffern(const QString &text);
// Puts the thousands separator (".") into the integer part of a German
// number text ("-98765,5" -> "-98.765,5"); without separators (mitTrennzeichen
// false) the text comes back as it was.
QString Tausendertrennzeichen_Einfuegen(const QString &zahlText, bool mitTrennzeichen);
bool Zeichen_in_String(QChar zeichen, const QString &text);
// Apostrophe, double quote, colon, question mark, asterisk, backslash,
// slash and blank each replaced by the replacement character.
QString Ersetze_Ungueltige_Dateinamenzeichen(const QString &text, QChar ersatz);
// True when the whole text is a 32-bit integer (blanks before it allowed,
// "$" for hexadecimal).
bool Ist_Ganzzahl(const QString &text);

// --- password cipher and settings scrambler -----------------------------------
// Parameters in core/cipherconstants.h. Both work on the WIN1252 bytes of
// the characters; a character that WIN1252 cannot hold passes unchanged.

// Character cipher under a key text given by the caller; an empty key
// returns the text unchanged. Texts of alphabet characters (every printable
// WIN1252 character) come back from Text_Entschluesseln as they were.
QString Text_Verschluesseln(const QString &text, const QString &schluessel);
QString Text_Entschluesseln(const QString &text, const QString &schluessel);
// Moves the character (anzahl mod cycle) times to the next (previous) member
// of the alphabet, wrapping from 255 to 0; a negative count moves the
// other way.
QChar Zeichen_Vorwaerts_Verschieben(QChar zeichen, int anzahl);
QChar Zeichen_Rueckwaerts_Verschieben(QChar zeichen, int anzahl);
// Seeded scramble of a setting value, or with entwuerfeln set its inverse.
// Characters 33..122 are moved by a drawn number within 32..122; a blank is
// kept as a byte of its own so that it comes back; everything else passes
// unchanged. Each call seeds a generator of its own.
QString Text_Verwuerfeln(const QString &text, qint32 seed, bool entwuerfeln);

// --- paths, folders and files ----------------------------------------------------
// Paths may use "\" or "/" as separators; results use "/".

// Appends the native separator unless the path is empty or already ends
// with "\" or "/".
void Ergaenze_Backslash(QString &pfad);
// Appends "/" unless the path is empty or ends with "/" (paths on servers).
void Ergaenze_Slash(QString &pfad);
// Creates every missing folder level; true when the folder exists at the
// end. A level that cannot be created for any reason other than missing
// rights gives false at once.
bool Erzeuge_Verzeichnisse(const QString &pfad);
bool Verzeichnis_Existiert(const QString &pfad);
// Makes the file writable for its owner; false when that fails.
bool Setze_Dateiattribute_Normal(const QString &dateiname);
// The absolute path with every existing component in the spelling stored
// on disk (a component matching only regardless of case takes the stored
// case); from the first component not found on, the rest is kept as given.
QString Langer_Pfadname(const QString &pfad);
// Copies the file and gives the target the present time. A source that
// cannot be opened raises qz::Exception; failures at the target are shown
// as error messages ("Fehler beim Erzeugen der Zieldatei", "Fehler beim
// Kopieren der Zieldatei") and give false. Copying a file onto itself
// changes nothing and gives true.
bool Kopiere_Datei(const QString &quelle, const QString &ziel);
// The version of one of this system's program files (Quendra, Indexnachtrag,
// DBWart, or the running program) from the build's version numbers; false
// for any other file, as files on this system carry no version resource.
bool Lese_Dateiversion(const QString &dateiname, quint16 &major, quint16 &minor, quint16 &release, quint16 &build);

// --- programs and processes ---------------------------------------------------------

// Starts the program with its arguments (no shell is involved). Not waiting,
// the program runs on its own; with warten set the call blocks until it
// ends. True when the program was started. The hidden flag has no effect
// on a program that opens windows of its own.
bool Starte_Programm(const QString &programm, const QStringList &argumente, bool versteckt, bool warten);
// True when a running process has exactly this executable name (any case;
// a trailing ".exe" of the name is not required).
bool Prozess_Laeuft(const QString &exeName);
// Main version of a running or installed Excel: -1, as there is none on
// this system.
int Excel_Version();

// --- dates ------------------------------------------------------------------------------

int Jahr_aus_Datum(const QDate &datum);
// Fuelle_Jahresstichtage_Bereich with 0 future and 6 past years.
void Fuelle_Jahresstichtage(QStringList &liste, const QDate &heute = QDate::currentDate());
// Clears the list, adds an empty entry and then, for the year of tomorrow
// plus zukunft down to that year minus zukunft minus vergangenheit, the
// texts "31.12.<year>" and "01.01.<year>".
void Fuelle_Jahresstichtage_Bereich(QStringList &liste, int zukunft, int vergangenheit,
                                    const QDate &heute = QDate::currentDate());
// First and last day of a quarter (1..4) of the year; any other quarter
// raises qz::Exception "Ungültige Angabe für Quartal.", a year outside
// 1..9999 qz::EConvertError.
void Quartalsgrenzen(int jahr, int quartal, QDate &ersterTag, QDate &letzterTag);

namespace qz {

// WIN1252 byte of a character, -1 when the code page cannot hold it; the
// five bytes the code page leaves undefined map to U+0081 etc. both ways.
int win1252Byte(QChar c);
QChar win1252Char(int byte);
// The text in code page 1252; a character the code page cannot hold
// becomes "?".
QByteArray win1252Text(const QString &text);
// The text of bytes in code page 1252.
QString vonWin1252(QByteArrayView bytes);

// "\" turned into "/".
QString nativeSeparators(const QString &pfad);

// Version of the main program, the one number its title, about box, update
// check, debug log and version file report (the database's schema version
// is counted apart).
inline constexpr quint16 kProgramVersionMajor = 17;
inline constexpr quint16 kProgramVersionMinor = 3;
inline constexpr quint16 kProgramVersionRelease = 1;
inline constexpr quint16 kProgramVersionBuild = 0;
// The same as text: "17.3.1.0".
QString Programmversion();

} // namespace qz
