#pragma once

// The charts of the market report document drawn with Qt Charts into PNG
// pictures: columns (three-dimensional ones drawn flat) with their values,
// a pie with category and share, lines with markers; with the data table
// the values stand in a table below the chart.

#include "marketreport/output/gmb_diagramm.h"

#include <QFont>
#include <QList>
#include <QPolygonF>
#include <QRectF>
#include <QStringList>

#include <memory>

class GMB_Chartzeichner final : public qz::gmb::Diagrammzeichner
{
public:
    // Size of the picture without its data table, in pixels.
    int Breite = 900;
    int Hoehe = 560;

    bool Zeichnen(const qz::gmb::Diagramm &D, const QString &Datei) override;

    // The whole percents of a pie's values (above zero) that together make
    // 100: each share rounded down, the rest to the largest remainders.
    static QList<int> Prozente(const QList<double> &Werte);
    // The labels of a pie ("name; share %"), one for each value above zero
    // (Index its place in the values): each in a column beside the pie, at
    // the height of its slice's middle as far as the labels above it allow,
    // within the area, its line from the slice's edge out and across to it.
    // On each side the labels keep the order of their slices, so that no
    // line crosses another line or a label.
    struct Tortenbeschriftung {
        qsizetype Index = 0;
        QString Text;
        QRectF Feld;
        QPolygonF Linie;
    };
    static QList<Tortenbeschriftung> Tortenbeschriftungen(const QList<double> &Werte, const QStringList &Namen,
                                                          const QPointF &Mitte, double Radius, const QRectF &Flaeche,
                                                          const QFont &Schrift);
};

namespace qz::gmb {

// The drawer of the market report window. The main program loads Qt Charts
// only when it draws its first chart (apps/quendra/diagrammteil.h).
std::unique_ptr<Diagrammzeichner> Chartzeichner_Erzeugen();

} // namespace qz::gmb
