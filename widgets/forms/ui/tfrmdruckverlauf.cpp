#include "widgets/forms/ui/tfrmdruckverlauf.h"

#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

QPointer<TfrmDruckverlauf> frmDruckverlauf;

TfrmDruckverlauf::TfrmDruckverlauf(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , pbDruck(new QProgressBar(this))
    , btnCancel(new QPushButton(QStringLiteral("Abbrechen"), this))
{
    setObjectName(QStringLiteral("frmDruckverlauf"));
    setModal(false);
    pbDruck->setObjectName(QStringLiteral("pbDruck"));
    pbDruck->setTextVisible(false);
    pbDruck->setMinimumWidth(540);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnCancel->setAutoDefault(false);
    auto *l = new QVBoxLayout(this);
    l->addStretch(1);
    l->addWidget(pbDruck);
    l->addStretch(1);
    l->addWidget(btnCancel, 0, Qt::AlignHCenter);
    connect(btnCancel, &QPushButton::clicked, this, &TfrmDruckverlauf::btnCancelClick);
}

void TfrmDruckverlauf::Anzeigen(QPrinter *printer)
{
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
    btnCancelClick();
}
