#pragma once

// The text document of a diagram: the template "Berechnungsprotokoll.rtf"
// filled with the statistics of the calculation tree, the criteria of the
// current search, date, user, letterhead and page number, written under
// the clerk's name; the word processor puts the chart picture in place of
// "@DIAGRAMM@" and saves it, and the finished file is shown to the clerk.
//
// Every value taken from the data (captions, results, criteria, names) is
// written as RTF-escaped text: backslash, braces and characters beyond
// code page 1252 cannot break the document.

#include "diagrams/diagrammkennwerte.h"
#include "documents/tauschobjekt.h"
#include "documents/texteinstellungen.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace qz::documents {
class TUtilsWord;
}

namespace qz::diagrams {

inline const QString kProtokollvorlage = QStringLiteral("Berechnungsprotokoll.rtf");

// The statistics text of the calculation tree (empty without a tree).
QString Statistiktext(const QList<Kennwertgruppe> &Baum);
// The stated criteria of a search ("\b caption\b0  text", joined by "; ").
QString Kriterientext(const QStringList &Beschriftungen, const QStringList &Texte);
// The operators line below the criteria.
QString Operatorenzeile();
// The target: ".rtf" appended unless the name ends exactly with it.
QString Zieldatei(const QString &Eingabe);
// The proposed target: the evaluation folder, the user, a blank and the template name.
QString Vorgabe_Zieldatei(const qz::documents::Texteinstellungen &Einstellungen);

// The placeholders and their values in the order they are applied.
qz::documents::Tauschliste Platzhalter(const qz::documents::Texteinstellungen &Einstellungen, const QString &Statistik,
                                       const QString &Kriterien, const QDate &Heute);

// Copies the shipped template into the template folder when it is missing there.
void Vorlage_Bereitstellen(const QString &Ordner);
// The template of the folder; an empty text after the message of a
// missing template.
QString Vorlage_Pruefen(const QString &Ordner);

// Copies the template over the target and writes the filled lines into it
// (placeholders in list order, then the view rewrites of each line). Input
// and output errors are reported to the clerk; false then.
bool Dokument_Schreiben(const QString &Vorlage, const QString &Ziel, const qz::documents::Tauschliste &Paare);

// The folder of the chart picture: the temporary folder of the settings,
// else "Temp" in the program folder; created, ends with "/".
QString Bildordner(const qz::documents::Texteinstellungen &Einstellungen, const QString &Programmordner);

// Opens the document in the word processor, puts the picture in place of
// "@DIAGRAMM@", saves and closes it and lets the word processor quit.
// False when the document could not be opened.
bool Bild_Einfuegen(qz::documents::TUtilsWord &Word, const QString &Ziel, const QString &Bild);

} // namespace qz::diagrams
