#pragma once

// The central settings of the main program that the administration tool
// edits: one table of every row (group, key, how it is read, its default and
// the control that shows it), read when the main database is opened and
// written back, all rows at once, when it is closed. Values travel as the
// stored texts (switches "1"/"0", numbers decimal).

#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>

#include <vector>

namespace qz::fb {
class Database;
}

namespace qz::dbwart {

// How a row is read through the settings store.
enum class Leseart {
    Schalter, // true only for a stored "1"
    Schalter_Leer_An, // also true for an empty value
    Text,
    Zahl,
};

// The kind of control that shows a row.
enum class Steuerelement {
    Haken, // check box: "1"/"0"
    Feld, // text field
    Auswahl, // box: the item index
    Auswahl_Text, // box: the item text
    Flaeche, // box of the area unit: stored 3..0 mirrored onto the items
    Zahlfeld, // whole number with bounds
    Datum, // date field: the day number; an empty field leaves the row alone
    Dezimal, // decimal number, two places, as shown
};

struct Zentrale_Einstellung {
    QString gruppe;
    QString kuerzel;
    Leseart art;
    QString vorgabe; // the stored text used when the row is missing
    QString seite; // page of the settings
    QString rahmen; // group box on the page (empty: none)
    Steuerelement element;
    QString beschriftung; // caption (empty: none)
    QStringList eintraege = {}; // items of a box
    int minimum = 0;
    int maximum = 0;
};

// Every row, in the order of reading.
const std::vector<Zentrale_Einstellung> &Zentrale_Einstellungen();
// "GRUPPE/KUERZEL", the row's name in a value map.
QString Einstellungsname(const Zentrale_Einstellung &e);

using Einstellungswerte = QHash<QString, QString>;

// Every row through the settings store on the connection (missing rows give
// their defaults).
Einstellungswerte Lese_Zentrale_Einstellungen(fb::Database &db);
// Every row of the map through the settings store, creating the missing ones,
// committed in the connection's default transaction; a row missing from the
// map (an emptied date) keeps its stored value. Nothing without a connection.
void Schreibe_Zentrale_Einstellungen(fb::Database &db, const Einstellungswerte &werte);

// The whole number of days since 30 December 1899, and back.
int Tageszahl(const QDate &datum);
QDate Datum_aus_Tageszahl(int tage);
// The stored key date of the standard land values that means "no date".
inline constexpr int kKeinStichtag = -99;

// The group of the first "/GIS:" switch (any case), in upper case; empty
// without one.
QString GIS_Gruppe(const QStringList &argumente);

} // namespace qz::dbwart
