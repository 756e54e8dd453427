#pragma once

// The criteria hit list as a workbook (.xlsx): the sheet "Trefferliste"
// (first tab) with the header "Suchfeld", "Wert", "# Treffer" and one row per
// stated criterion with its caption, its text and the rows it alone selects;
// the sheet "Selektionskriterien" with caption and text per criterion and
// the legend of the logical operators two rows below the last one.

#include <QList>
#include <QString>
#include <QStringList>

namespace qz::search {

// The legend line below the criteria.
extern const char *const kTrefferliste_Legende;

// The file name proposed in a folder ("Trefferliste.xlsx").
QString Trefferliste_Vorschlag(const QString &Ordner);
// A name the clerk typed with the workbook's extension (".xls" and names
// without ".xlsx" get it).
QString Trefferliste_Dateiname(const QString &Name);

// Writes the workbook under Datei from the rows of the per-criterion hit
// list (header row first, as Einzeltreffer_Zeilen gives them; empty when no
// criterion was stated). The file is replaced only when the whole workbook
// was written; false with the reason in Fehler otherwise.
bool Trefferliste_Mappe_Schreiben(const QString &Datei, const QList<QStringList> &Zeilen, QString &Fehler);

} // namespace qz::search
