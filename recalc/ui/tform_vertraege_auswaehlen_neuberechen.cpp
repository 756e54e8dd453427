/*
 * Selection dialog for recalculating several contracts. It derives from QDialog directly and
 * therefore builds its own button row and calls FormShow from showEvent. The ticks are made in the
 * shared grid, and OK may ask for confirmation before the dialog is accepted.
 */
#include "recalc/ui/tform_vertraege_auswaehlen_neuberechen.h"

#include "recalc/ui/vertragsauswahlraster.h"
#include "widgets/controls/ui/buttonglyphs.h"
#include "widgets/controls/ui/tqzbitbtn.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

TForm_Vertraege_Auswaehlen_Neuberechen::TForm_Vertraege_Auswaehlen_Neuberechen(TDM_Datenbanken &dm, QWidget *owner)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("Form_Vertraege_Auswaehlen_Neuberechen"));
    setWindowTitle(QStringLiteral("Verträge auswählen"));
    auto *l = new QVBoxLayout(this);
    Raster = new Vertragsauswahlraster(dm, 86, this);
    l->addWidget(Raster, 1);
    Panel2 = new QFrame(this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    auto *knoepfe = new QHBoxLayout(Panel2);
    knoepfe->setContentsMargins(0, 0, 0, 0);
    Button_OK = new TQZBitBtn(QStringLiteral("&OK"), Panel2);
    Button_OK->setObjectName(QStringLiteral("Button_OK"));
    Button_OK->SetGlyph(QLatin1String(qz::glyphInfo(bkOK).name), 2);
    Button_OK->setDefault(true);
    Button_Cancel = new TQZBitBtn(Panel2);
    Button_Cancel->setObjectName(QStringLiteral("Button_Cancel"));
    Button_Cancel->SetKind(bkCancel);
    Button_Cancel->setText(QStringLiteral("&Abbrechen"));
    knoepfe->addStretch(1);
    knoepfe->addWidget(Button_OK);
    knoepfe->addWidget(Button_Cancel);
    l->addWidget(Panel2);
    // The click leads to Button_OKClick and not straight to accept, so that the question can come
    // in between.
    connect(Button_OK, &QPushButton::clicked, this, &TForm_Vertraege_Auswaehlen_Neuberechen::Button_OKClick);
    connect(Button_Cancel, &QPushButton::clicked, this, &QDialog::reject);
    resize(900, 480);
}

// The column setup runs at each showing, before the dialog is placed.
void TForm_Vertraege_Auswaehlen_Neuberechen::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    FormShow();
    // centred on its owner
    if (QWidget *o = parentWidget())
        move(o->window()->geometry().center() - rect().center());
}

void TForm_Vertraege_Auswaehlen_Neuberechen::FormShow()
{
    Raster->GAA_Spalte_Einrichten();
}

// Bestaetigen must be set before OK is clicked. A No closes the dialog as rejected, like the
// cancel button.
void TForm_Vertraege_Auswaehlen_Neuberechen::Button_OKClick()
{
    if (!Bestaetigen
        || Vertragsauswahlraster::Bestaetigt(
            QStringLiteral("Bitte beachten Sie, dass die erfassten Werte durch die Neuberechnung überschrieben "
                           "werden.\r\n\r\nSollen die Verträge neuberechnet werden?")))
        accept();
    else
        reject();
}
