#pragma once

// The characteristics a diagram plots (codes 1 to 32, 0 = none): their
// captions, their places in the two lists of the diagram window, the record
// they need, their axis and statistics formats, and how a value is read
// from a row of the diagram data.

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

namespace qz::diagrams {

using TDiagrammMerkmal = quint8;

enum class Merkmalsgruppe { Keine, Boden, Gebaeude };

// The caption with unit of a code 1 to 32; empty for every other code.
QString Get_Merkmal_Bezeichnung(int code);

// The items of the X list (38, empty separators included) and of the Y list (33).
QStringList X_Liste();
QStringList Y_Liste();
// The code of a position of the X list; 0 for a separator or no position.
TDiagrammMerkmal Merkmal_aus_Listenindex(int position);
// The code of a position of the Y list (read as X position + 4).
TDiagrammMerkmal Merkmal_aus_Y_Listenindex(int position);

Merkmalsgruppe Gruppe(int code);
bool Ist_Datum(int code);
// The axis format ("mm/yy" for dates, a number pattern else; empty for 0).
QString Achsenformat(int code);
// The statistics format; empty for 0 to 3.
QString Kennwert_Format(int code);

// Whether a contract of the object type may be plotted with these codes.
bool Objektart_Gueltig(int art, int x, int y);

// A value of a row of the diagram data: dates as day numbers counted from
// 30 December 1899; Fehlt when the column is null (code 0 and codes above
// 32 are always missing).
struct Merkmalswert {
    double Wert = 0;
    bool Fehlt = true;
};
// Spalte gives a column's value by name (invalid or null QVariant: null).
Merkmalswert Lese_Merkmalswert(const std::function<QVariant(const QString &)> &Spalte, int code);

// A day number of a date and the date of a day number.
double Tageszahl(const QDate &datum);
QDate Datum_aus_Tageszahl(double tage);

} // namespace qz::diagrams
