/*
 * Puts the shared contract grid into a standard dialog with OK and cancel; CBFotoExport is only a
 * second pointer to the grid's own box, which stays hidden until a caller shows it.
 */
#include "recalc/ui/tform_vertraege_auswaehlen.h"

#include "recalc/ui/vertragsauswahlraster.h"

#include <QVBoxLayout>

TForm_Vertraege_Auswaehlen::TForm_Vertraege_Auswaehlen(TDM_Datenbanken &dm, QWidget *owner)
    : TForm_StdDlg(owner)
{
    setObjectName(QStringLiteral("Form_Vertraege_Auswaehlen"));
    setWindowTitle(QStringLiteral("Verträge Auswählen"));
    Raster = new Vertragsauswahlraster(dm, 59, this);
    CBFotoExport = Raster->CBFotoExport;
    Hauptlayout->insertWidget(0, Raster, 1);
    resize(900, 480);
}

void TForm_Vertraege_Auswaehlen::FormShow()
{
    TForm_StdDlg::FormShow();
    Raster->GAA_Spalte_Einrichten();
}
