/*
 * Selection dialog for deletions, built around the shared contract grid. It only collects the
 * user's decision: the ticks are made in the grid, OK may ask for confirmation, and the caller
 * acts on the dialog's result.
 */
#include "recalc/ui/tform_vertraege_auswaehlen_loeschen.h"

#include "recalc/ui/vertragsauswahlraster.h"

#include <QVBoxLayout>

TForm_Vertraege_Auswaehlen_Loeschen::TForm_Vertraege_Auswaehlen_Loeschen(TDM_Datenbanken &dm, QWidget *owner)
    : TForm_StdDlg(owner)
{
    setObjectName(QStringLiteral("Form_Vertraege_Auswaehlen_Loeschen"));
    setWindowTitle(QStringLiteral("Verträge Auswählen"));
    Raster = new Vertragsauswahlraster(dm, 59, this);
    CBFotoExport = Raster->CBFotoExport;
    Hauptlayout->insertWidget(0, Raster, 1);
    // OK decides itself whether the dialog closes
    Button_OK->SetModalResult(qz::ModalResult::None);
    connect(Button_OK, &QPushButton::clicked, this, &TForm_Vertraege_Auswaehlen_Loeschen::Button_OKClick);
    resize(900, 480);
}

void TForm_Vertraege_Auswaehlen_Loeschen::FormShow()
{
    TForm_StdDlg::FormShow();
    Raster->GAA_Spalte_Einrichten();
}

// With Bestaetigen false the dialog accepts without a question. Answering No rejects the whole
// dialog and does not return to the list.
void TForm_Vertraege_Auswaehlen_Loeschen::Button_OKClick()
{
    if (!Bestaetigen
        || Vertragsauswahlraster::Bestaetigt(QStringLiteral(
            "Mit diesem Vorgang löschen Sie die markierten Verträge vollständig und unwiderruflich aus der Datenbank! "
            "Sollen die ausgewählten Verträge wirklich gelöscht werden?")))
        accept();
    else
        reject();
}
