#pragma once

// Small text routines every module uses: splitting, counting, replacing
// and trimming characters, filling up to a length and the comparison form
// of a text. Positions count from 1; inputs are never changed unless a
// routine takes its text by reference.

#include <QChar>
#include <QString>
#include <QStringList>

// Splits at the first occurrence of the character: left gets the part
// before it, right the part after it, and the result is true. Without the
// character left gets the whole text, right is empty, the result false.
bool Teile_String_an_Zeichen(const QString &text, QChar zeichen, QString &links, QString &rechts);

// Replaces the first occurrence of the search text in the text by the
// replacement; when it does not occur the replacement is put in front.
void Ersetze_Ersten_Teilstring(const QString &suchtext, const QString &ersatz, QString &text);

// 1-based position of the last occurrence of the search text, 0 when there
// is none; overlapping occurrences count ("aa" in "aaa" gives 2).
int Position_Letztes_Vorkommen(const QString &suchtext, const QString &text);

// The form in which texts are compared: a..z in upper case, leading and
// trailing blanks and control characters removed. Other letters (umlauts)
// stay as they are.
QString Vergleichsform(const QString &text);
bool Texte_Gleich(const QString &text1, const QString &text2);

// Adds the fill character at the right (rechts) or at the left until the
// text has at least the length; a longer text comes back unchanged.
QString Fuelle_String_Auf(const QString &text, QChar fuellzeichen, int laenge, bool rechts);

// Replaces the first occurrence again and again while one is left, so
// occurrences that a replacement forms anew are replaced as well. A
// replacement that itself contains the search text is put in once for each
// occurrence of the original text (a second round would never end); an
// empty search text changes nothing.
QString Ersetze_Alle_Teilstrings(const QString &text, const QString &suchtext, const QString &ersatz);

QString Entferne_Zeichen_Ueberall(const QString &text, QChar zeichen);

// Index of the first entry equal to the text regardless of case, -1 when
// absent.
int Index_in_Stringliste(const QString &text, const QStringList &liste);

// Mode letter (any case): 'A' the text without any occurrence of the
// character, 'B' without leading and trailing blanks and control characters
// (the character is not used), 'L' without its leading run of the
// character, 'R' without its trailing run; any other letter gives an empty
// text.
QString Trimme_Zeichen(QChar modus, QChar zeichen, const QString &text);

int Anzahl_Zeichen(const QString &text, QChar zeichen);

// The n-th field of a delimited text; n <= 1 gives the first field, a
// number beyond the last field gives the last field.
QString Teilstring_Nr(const QString &text, int n, QChar trenner);
