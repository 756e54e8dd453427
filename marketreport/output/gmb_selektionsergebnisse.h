#pragma once

// The workbook of the selection results of a market report: the result
// tables of the active entries of types 1 to 4, each on a sheet of its own
// named by a prefix and the entry's heading ("1_", "2_", ... one per table,
// "SK_" and "SK_D_" for the stated criteria of the search and the detail
// profile), the newest sheet first, so that the figures can be checked.

#include "platform/excel/arbeitsmappe.h"

#include <QPair>
#include <QStringList>
#include <QVariant>

namespace qz::gmb {
class Profilselektion;
}

class GMB_Selektionsergebnisse
{
public:
    explicit GMB_Selektionsergebnisse(qz::gmb::Profilselektion &Selektion);

    qz::excel::Arbeitsmappe Mappe;
    // The sheet names written in this run.
    QStringList Blattnamen;
    int Blattzaehler = 0;

    // A table text (cells followed by ";", rows by "#") on a new sheet named
    // as Blattname says.
    void Schreibe_Tabellenblatt(const QString &Tabellentext, const QString &Name);
    // The stated criteria of a profile ("SK_" or, for the detail profile,
    // "SK_D_" + heading) with the note on the operators.
    void Schreibe_Selektionskriterien(int Profil_ID, const QString &Ueberschrift, bool Detail);
    // Saves the workbook; an existing file only after the question (No
    // writes nothing). True when it was written.
    bool Speichern(const QString &Datei);

    // A cell of a table text: column 1 as its text; from column 2 without
    // thousands points and leading blanks, a number with a comma as a
    // floating-point value, another number as a whole number, the rest as text.
    static QVariant Zellwert(const QString &Text, bool Erste_Spalte);
    static QString Operatoren_Hinweis();
    // The name of a new sheet: cut to 31 characters; where that is taken
    // (without case, as the spreadsheet compares), cut shorter and numbered
    // " (2)", " (3)" ..., so that the names stay distinct and readable.
    static QString Blattname(const QString &Name, const QStringList &Vergeben);
    // The first row of the criteria sheet of a profile without criteria.
    static const QString kOhneKriterien;

private:
    qz::excel::Arbeitsblatt &Neues_Blatt(QString Name);

    qz::gmb::Profilselektion &m_selektion;
};
