#pragma once

// Outside sources of the lookup lists: a connection string and an SQL
// statement give a result whose columns are addressed by their names.
// A connection string whose "Data Source" names an Excel workbook (.xls,
// .xlsx) or a CSV file is answered by reading the file itself: the
// statement then selects columns of one sheet,
//   SELECT [Blatt$].SPALTE AS alias, ... FROM [Blatt$]
// (the first row of the sheet names the columns). Any other connection
// string goes to the ODBC driver manager (an Access file through mdbtools'
// driver, any configured data source) with the statement as it stands.

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <stdexcept>

namespace qz::lookup {

// An error of the source, its text as the driver or the reader gives it.
class Quellfehler : public std::runtime_error
{
public:
    explicit Quellfehler(const QString &text)
        : std::runtime_error(text.toStdString())
        , m_text(text)
    { }
    const QString &text() const { return m_text; }

private:
    QString m_text;
};

struct Quellergebnis {
    QStringList Spalten;
    QList<QVariantList> Zeilen; // null: an invalid QVariant
    // The texts of the source write numbers in the German form (CSV files)
    // rather than in the program form (drivers, workbook cells).
    bool Deutsche_Zahlen = false;
    // The line of each row in its file, the heading counted as line 1;
    // empty for a driver's result, whose rows are counted from 1.
    QList<int> Zeilennummern;
    int Zeilennummer(qsizetype Zeile) const
    {
        return Zeile < Zeilennummern.size() ? Zeilennummern[Zeile] : int(Zeile) + 1;
    }
    // The position of a column by its name (case-insensitive), -1 when the
    // result has none.
    int Spalte(const QString &Name) const;
};

// The attributes of a connection string (names upper-cased, values without
// their double quotes or braces).
QMap<QString, QString> Verbindungsattribute(const QString &Verbindung);

// Reads the whole result; raises Quellfehler.
Quellergebnis Lese_Quelle(const QString &Verbindung, const QString &Sql);

// Reads the result row by row: Kopf gets the columns (Zeilen empty) before
// the first row, Zeile each row with its line (as Zeilennummer counts it;
// false stops the reading). A file is read a line at a time and keeps
// nothing of a row after its call. Raises Quellfehler, before Kopf when the
// file or the statement is refused.
using Quellkopffolge = std::function<void(const Quellergebnis &Kopf)>;
using Quellzeilenfolge = std::function<bool(const QVariantList &Zeile, int Nummer)>;
void Lese_Quelle(const QString &Verbindung, const QString &Sql, const Quellkopffolge &Kopf,
                 const Quellzeilenfolge &Zeile);

// A sheet of a workbook (.xls or .xlsx) or a CSV file (split at ";") as rows
// of cells; rows without any value are left out. Raises Quellfehler.
QList<QVariantList> Lese_Tabellenblatt(const QString &Datei, const QString &Blatt);

// One line of a CSV file split at the separator; a value may be enclosed
// in double quotes (a doubled quote inside stands for one). *Offen tells
// whether a quote is still open at the end of the line (a line cut short:
// its last value would run over the separators after the quote).
QStringList Teile_CSV_Zeile(const QString &Zeile, QChar Trenner = QLatin1Char(';'), bool *Offen = nullptr);

// A number of a source text: the German form ("1.234,5") or, when the
// source writes program numbers, the program form ("1234.5").
double Zahl_aus_Wert(const QVariant &Wert, bool Deutsch, bool &ok);

} // namespace qz::lookup
