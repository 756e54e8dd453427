#pragma once

// The steps of a diagram series and of the statistics that need no window:
// the contracts of the output data set collected with the object-type check
// and the limit of 10,000, the points read from the diagram data, the axis
// bounds of a series and the shift of an axis.

#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace qz::data {
class DataSet;
}

namespace qz::diagrams {

constexpr int kMaximaleVertraege = 10000;

enum class Sammlung { Ok, Ungueltige_Objektart, Zu_Viele };

// Walks the data set (ID, ART, REG_NR_STR, REG_JAHR) from its first row
// with its controls switched off and collects the contract IDs. A contract
// whose object type does not fit the codes stops the walk with the message
// "Vertrag %s/%s hat eine ungültige Objektart für diese Auswahl."; more than
// 10,000 IDs give the message of the series (Statistik false) or of the
// statistics (true). Schritt is called once per row walked.
Sammlung Vertraege_Sammeln(qz::data::DataSet &Ausgabe, int X, int Y, bool Statistik, QList<int> &IDs,
                           const std::function<void(int anzahl)> &Start = {});

// One row of the diagram data: the two values and the label "Nr/Jahr".
struct Diagrammzeile {
    double X = 0, Y = 0;
    bool X_Fehlt = true, Y_Fehlt = true;
    QString Beschriftung;
};

// Every row of the open diagram data (Schritt after each row).
QList<Diagrammzeile> Zeilen_Lesen(qz::data::DataSet &Daten, int X, int Y, const std::function<void()> &Schritt = {});

// The bounds of an axis after a series: 0.98 times the smallest and 1.02
// times the largest value (missing values read as 0); none without values.
// Dates (days since 30.12.1899) would so span decades: their axis reaches a
// fiftieth of the values' span, at least a day, beyond either end.
struct Achsengrenzen {
    double Min = 0, Max = 0;
};
std::optional<Achsengrenzen> Grenzen(const QList<Diagrammzeile> &Zeilen, bool X, bool Datum = false);

// Both bounds moved by span * percent / 100.
Achsengrenzen Verschoben(Achsengrenzen g, double Prozent);

} // namespace qz::diagrams
