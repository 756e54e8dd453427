#pragma once

// The criteria language of the search windows: a criteria text typed for
// one column becomes a bracketed predicate of that column in SQL dialect 1,
// where texts and dates stand between double quotes.
//
//   "|"   separates alternatives           "Meier|Schulze"
//   "\"   starts an exclusion; it applies   "Mei%\Meier", "a\b|c" (a or c,
//         to the whole criterion            never b; NULL rows stay in)
//   ":"   a range inside an element         "2018:2020"
//   "<", "<=", ">", ">=" a comparison at    "<=50000"
//         the start of an element
//   "(LEERER EINTRAG)" the empty field, in any case
//   "%", "_" wildcards of a text criterion (passed to LIKE)
//
// A value never changes what a predicate does: texts and dates go into a
// double-quoted literal whose quote characters are doubled (SQL_Text_Literal),
// dates are read as dates first, numbers and keys are read as numbers and
// written by the program. The predicates therefore stay SQL text that the
// criteria lists keep, print and count with.
//
// The routines keep no state. Invalid texts raise EUngueltigeBereichssuche
// (an operator inside an element) or qz::EConvertError (no number, no date,
// no key); nothing is caught here.

#include <QString>
#include <QStringList>

// True when the text holds any of "|", ":", "<", ">" or "\".
bool Enthaelt_Suchoperator(const QString &Suchtext);

// Splits a criteria text into parallel lists: Flags gets "NOT" for an
// exclusion and "" for an alternative, Werte the element texts. Exclusions
// written behind any alternative go to the end of the lists.
void Suchtext_Zerlegen(const QString &Suchtext, QStringList &Flags, QStringList &Werte);

// Joins element predicates: the alternatives with OR, the exclusions with
// AND, "(exclusions) AND (alternatives)". An entry of Zusatz (the column's
// "is NULL" of an exclusion) is ORed to its term, so that rows without a
// value are not lost by an exclusion; an exclusion with nothing behind its
// "\" in a text criterion excludes exactly those rows. Empty without entries.
QString Suchbedingung_Zusammensetzen(const QStringList &Flags, const QStringList &Bedingungen,
                                     const QStringList &Zusatz);

// One routine per kind of column. Spalte is "TABLE.COLUMN" from the program,
// inserted unchanged; Suchtext is never empty.
QString Suchtext_zu_SQL_String(const QString &Spalte, const QString &Suchtext);
QString Suchtext_zu_SQL_Float(const QString &Spalte, const QString &Suchtext);
QString Suchtext_zu_SQL_Integer(const QString &Spalte, const QString &Suchtext);
QString Suchtext_zu_SQL_Datum(const QString &Spalte, const QString &Suchtext);
// A lookup column: every element is turned into its key through the lists of
// a pick list (texts and the parallel keys); an unknown text gives the key -1,
// which matches no row.
QString Suchtext_zu_SQL_Schluessel(const QString &Spalte, const QString &Suchtext, const QStringList &Texte,
                                   const QStringList &Schluessel);
// The first element of a text criterion that no value of a text column of
// `Laenge` characters can match, being longer (its wildcards "%" not
// counted); empty when every element fits or the length is not known (0).
QString Zu_Langes_Suchelement(const QString &Suchtext, int Laenge);

// The key of a text of a pick list (exact comparison), -1 when the list does
// not hold the text.
int Text_zu_Schluessel(const QString &Text, const QStringList &Texte, const QStringList &Schluessel);

// Register numbers from number/year to number/year (texts read as whole
// numbers; 0 or less for an open end); the two ends may come in either order.
QString Suchtext_zu_SQL_RegNr_Bereich(const QString &Nr_Spalte, const QString &Jahr_Spalte, const QString &Nr_Von,
                                      const QString &Jahr_Von, const QString &Nr_Bis, const QString &Jahr_Bis);

// The predicate of a text criterion for a server of major version 2: every
// LIKE compares in the collation PXW_INTL, one line (ended by CR LF) per
// comparison; the pattern stays the plain literal the criteria language
// wrote in upper case, so that the index on the upper-case column serves
// it. A predicate with "IS NULL" (the empty field) or without LIKE comes
// back unchanged.
QString SQL_Like_Collate_Einfuegen(const QString &Bedingung);

// The message for a criteria text the database cannot take, empty when it
// can: a NUL or a character outside code page 1252 ("Das Suchkriterium
// enthält ...").
QString Zeichensatz_Meldung(const QString &Suchtext);

// The double-quoted SQL literal of a text: every double quote inside doubled.
// A text Zeichensatz_Meldung refuses raises qz::EConvertError with that
// message.
QString SQL_Text_Literal(const QString &Text);

// The text upper-cased as code page 1252 does it (umlauts included, "ß" and
// "µ" stay); characters outside the code page by their simple mapping.
QString Ansi_Grossbuchstaben(const QString &Text);

// True when the criteria text is a valid whole-number criterion (so that a
// text such as the house number "12a" can be searched as text instead).
bool Ist_Ganzzahl_Suchtext(const QString &Suchtext);
