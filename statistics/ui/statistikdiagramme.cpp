/*
 * Puts the concrete chart classes behind two plain functions, so that callers compile without
 * including them.
 */
#include "statistics/ui/statistikdiagramme.h"

#include "statistics/ui/tform_statistikgmmdiagramm.h"
#include "statistics/ui/tform_statistikmoduldiagramm.h"

namespace qz::statistics {

TStatistikDiagrammflaeche *GMM_Diagramm_Erzeugen(QWidget *owner)
{
    return new TForm_StatistikGMMDiagramm(owner);
}

void Modul_Diagramm_Zeigen(QWidget *owner, const TStatistikmodulBerechnungspalten &matrix)
{
    TForm_StatistikmodulDiagramm dialog(owner, matrix);
    // Has to come before exec, which does not return until the dialog is closed.
    dialog.Erstellung_Abschliessen();
    dialog.exec();
}

} // namespace qz::statistics
