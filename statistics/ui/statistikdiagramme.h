#pragma once

// The charts of the statistics windows (Qt Charts): the chart pane of the
// analyses window and the "Diagramm" dialog of the calculation window. The
// main program loads them with its other charts when one is first needed
// (apps/quendra/diagrammteil.h); the windows make them only through these
// functions.

#include "widgets/forms/ui/tform_std.h"

class TStatistikmodulBerechnungspalten;

namespace qz::statistics {
struct Analysendiagramm;
}

// The chart pane of the analyses window.
class TStatistikDiagrammflaeche : public TForm_Std
{
public:
    using TForm_Std::TForm_Std;

    // Frees all series.
    virtual void Leeren() = 0;
    virtual void Zeichnen(const qz::statistics::Analysendiagramm &diagramm) = 0;
    virtual int Anzahl_Reihen() const = 0;
};

namespace qz::statistics {

// A new chart pane, owned by `owner`.
TStatistikDiagrammflaeche *GMM_Diagramm_Erzeugen(QWidget *owner);
// Shows the "Diagramm" dialog of the value matrix modally.
void Modul_Diagramm_Zeigen(QWidget *owner, const TStatistikmodulBerechnungspalten &matrix);

} // namespace qz::statistics
