#pragma once

// The statistics of a diagram: the count of the rows, then per chosen
// characteristic the count of its values, sum, minimum, maximum, median,
// mean and standard deviation of the mean, formatted as the calculation
// tree shows them and the text document prints them.

#include "diagrams/diagrammreihe.h"

#include <QList>
#include <QString>

namespace qz::diagrams {

struct Kennwert {
    QString Merkmal;
    QString Ergebnis;
};

struct Kennwertgruppe {
    QString Wert; // the caption of the root
    QList<Kennwert> Kinder;
};

// "Gesamt" with "Anzahl", then a root for X (when X is not 0) and for Y
// (when Y is not 0), captioned with the list texts.
QList<Kennwertgruppe> Berechne_Kennwerte(const QList<Diagrammzeile> &Zeilen, const QString &X_Text, int X,
                                         const QString &Y_Text, int Y);

} // namespace qz::diagrams
