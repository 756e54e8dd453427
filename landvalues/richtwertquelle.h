#pragma once

// The outside sources of the imports of standard land values and reference
// values: a connection text and a stored statement. A connection text whose
// "Data Source" names a workbook (.xls, .xlsx) loads every sheet of it into
// an in-memory SQLite table named like the sheet followed by "$" (the first
// row names the columns), where the statement runs as it stands; any other
// connection text goes to the ODBC driver manager.

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace qz::richtwert {

struct Richtwertquelle {
    QStringList Spalten;
    QList<QVariantList> Zeilen; // null: an invalid QVariant
    // The position of a column by its name (case-insensitive), -1 when the
    // result has none.
    int Spalte(const QString &Name) const;
};

// The stored connection text with the first "@Benutzer@" and then the first
// "@Passwort@" replaced by the user and the password, each enclosed in
// braces (a "}" inside doubled), so that neither can add attributes.
QString Verbindungstext(const QString &Muster, const QString &Benutzer, const QString &Passwort);

// The workbook a connection text names, empty for any other source.
QString Arbeitsmappe_der_Verbindung(const QString &Verbindung);

// Reads the whole result of the statement; raises qz::lookup::Quellfehler
// with the driver's or the reader's text.
Richtwertquelle Lese_Richtwertquelle(const QString &Verbindung, const QString &Sql);

} // namespace qz::richtwert
