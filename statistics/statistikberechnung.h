#pragma once

#include <QtGlobal>

class TStatistikmodulBerechnungspalten;
class TStatistikmodulStatistikBaumklasse;

// The descriptive statistics of a value matrix into the statistics result
// tree: the group "Gesamt" over all rows and one group per class, each
// with its row count and the statistics of every column.
namespace qz::statistics {

// Empties the tree and fills it anew; the class groups take their colours
// from the gradient between the two class colours.
void Statistiken_Berechnen(TStatistikmodulStatistikBaumklasse &baum, const TStatistikmodulBerechnungspalten &matrix,
                           qint32 startfarbe, qint32 endfarbe);

// One group's entries (the group row is the tree's current one): the rows
// of the class (-1: all rows).
void Gruppe_Berechnen(TStatistikmodulStatistikBaumklasse &baum, const TStatistikmodulBerechnungspalten &matrix,
                      int klasse);

} // namespace qz::statistics
