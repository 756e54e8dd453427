#pragma once

// The charts of the market report document drawn with Qt Charts into PNG
// pictures: columns (three-dimensional ones drawn flat) with their values,
// a pie with category and share, lines with markers; with the data table
// the values stand in a table below the chart.

#include "marketreport/output/gmb_diagramm.h"

#include <QList>

#include <memory>

class GMB_Chartzeichner final : public qz::gmb::Diagrammzeichner
{
public:
    // Size of the picture without its data table, in pixels.
    int Breite = 900;
    int Hoehe = 560;

    bool Zeichnen(const qz::gmb::Diagramm &D, const QString &Datei) override;

    // The length of each pie slice's label arm (share of the radius) for the
    // slices' values: a label after a narrow slice's stands further out, so
    // that the two do not overlie.
    static QList<double> Armlaengen(const QList<double> &Werte);
};

namespace qz::gmb {

// The drawer of the market report window. The main program loads Qt Charts
// only when it draws its first chart (apps/quendra/diagrammteil.h).
std::unique_ptr<Diagrammzeichner> Chartzeichner_Erzeugen();

} // namespace qz::gmb
