#pragma once

#include <QString>

#include <memory>

class TStatistikmodulBerechnungspalte;
class TStatistikmodulBerechnungspalten;
class TStatistikmodulKlasseBasis;
class TStatistikmodulKlassenliste;

// The hand work on a class list of the class-building window and the class
// assignment of the calculation tree's rows. The list is bound to its
// column of the matrix.
namespace qz::statistics {

// The class type a column gets: 0 whole numbers (calculation columns
// without decimals, whole-number fields), 1 decimals, 2 dates, -1 none
// (text fields); with the display pattern of its classes.
int Klassentyp(const TStatistikmodulBerechnungspalte &spalte, QString &maske);
// A class of that type; whole-number bounds rounded, the others as given.
std::unique_ptr<TStatistikmodulKlasseBasis> Neue_Klasse(int typ, quint8 art, double untergrenze, double obergrenze,
                                                        const QString &maske);

// Splits the class at the index (an index outside: the last class) at its
// middle; an empty list gets two classes that split the column's range at
// its middle (none for a text column).
void Klasse_Hinzufuegen(TStatistikmodulKlassenliste &liste, const TStatistikmodulBerechnungspalten &matrix, int index);
// Whether the class at the index may go: not while exactly two are left.
bool Klasse_Entfernbar(const TStatistikmodulKlassenliste &liste, int index);
// Removes the class; its neighbours close the gap (the first and the last
// class hand their outer bound on, an inner class its middle).
void Klasse_Entfernen(TStatistikmodulKlassenliste &liste, int index);

// Whether the class's lower ("Von (>)", untergrenze true) or upper bound
// may be edited at all.
bool Grenze_Bearbeitbar(const TStatistikmodulKlassenliste &liste, int index, bool untergrenze);
// The reason a new bound is refused ("Ungültige Eingabe:", a line break,
// the rule); empty when it is taken. A date before day 1 is refused with
// the single blank as reason (no message).
QString Grenze_Pruefen(const TStatistikmodulKlassenliste &liste, int index, bool untergrenze, double wert);
// Sets the bound and the neighbour's bound on the same edge.
void Grenze_Setzen(TStatistikmodulKlassenliste &liste, int index, bool untergrenze, double wert);
// The bound as a number (whole numbers and day numbers as doubles).
double Grenze(const TStatistikmodulKlassenliste &liste, int index, bool untergrenze);

// Gives every grid line the class of its value in the classified column
// (-1 without value or class); nothing when the list has no column.
// Returns the number of rows without a value in that column.
int Klassen_Zuordnen(TStatistikmodulBerechnungspalten &matrix);

} // namespace qz::statistics
