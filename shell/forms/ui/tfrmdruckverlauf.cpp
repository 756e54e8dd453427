/*
 * Shows the progress of a print job without blocking it, and records a wish to cancel in Abbruch
 * for the printing code to look at.
 */
#include "shell/forms/ui/tfrmdruckverlauf.h"

#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>

QPointer<TfrmDruckverlauf> frmDruckverlauf;

TfrmDruckverlauf::TfrmDruckverlauf(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , pbDruck(new QProgressBar(this))
    , btnCancel(new QPushButton(QStringLiteral("Abbrechen"), this))
{
    setObjectName(QStringLiteral("frmDruckverlauf"));
    setModal(false);
    resize(555, 99);
    pbDruck->setObjectName(QStringLiteral("pbDruck"));
    pbDruck->setGeometry(4, 20, 540, 24);
    pbDruck->setTextVisible(false);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnCancel->setGeometry(222, 64, 100, 31);
    btnCancel->setAutoDefault(false);
    connect(btnCancel, &QPushButton::clicked, this, &TfrmDruckverlauf::btnCancelClick);
}

void TfrmDruckverlauf::Anzeigen(QPrinter *printer)
{
    // The printer is read at once for the title, so it must not be null.
    m_printer = printer;
    setWindowTitle(printer->printerName() + QStringLiteral(" : ") + printer->docName());
    show();
}

void TfrmDruckverlauf::btnCancelClick()
{
    Abbruch = true;
}

void TfrmDruckverlauf::reject()
{
    // Escape ends up here too; without the base call the dialog stays open and just the flag is
    // set.
    btnCancelClick();
}
