/*
 * Builds a small notice saying that the database is out of date, which the main window shows when
 * a run returns Veraltet; its one button closes it.
 */
#include "indexupdater/ui/tfrm_dlgmessage.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace qz::indexupdater {

Tfrm_Dlgmessage::Tfrm_Dlgmessage(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frm_Dlgmessage"));
    setWindowTitle(QStringLiteral("Information"));
    // Replaces all window flags at once, so those wanted must be listed together. The fixed-size
    // hint takes effect on Windows only.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);
    auto *lb_Info = new QLabel(QStringLiteral(
        "Die Datenbank ist nicht auf dem aktuellsten Stand.\nDas DAV Ezirez kann deswegen nicht abgeschlossen "
        "werden.\nBitte stellen Sie sicher, dass Sie die aktuellste Software verwenden. \nWeitere Informationen "
        "finden Sie unter: "));
    lb_Info->setObjectName(QStringLiteral("lb_Info"));
    lb_Info->setWordWrap(true);
    lb_Info->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // the address of the update page is given by the distribution; until
    // then the label names it without a link
    auto *LinkLabel1 = new QLabel(QStringLiteral("Softwareupdate"));
    LinkLabel1->setObjectName(QStringLiteral("LinkLabel1"));
    auto *Button_OK = new QPushButton(QStringLiteral("&OK"));
    Button_OK->setObjectName(QStringLiteral("Button_OK"));
    // Lets the Enter key close the notice.
    Button_OK->setDefault(true);
    connect(Button_OK, &QPushButton::clicked, this, &QDialog::accept);
    auto *unten = new QHBoxLayout;
    unten->addStretch();
    unten->addWidget(Button_OK);
    // The dialog becomes parent of the labels and the button through this layout and deletes them
    // with itself.
    auto *l = new QVBoxLayout(this);
    l->addWidget(lb_Info);
    l->addWidget(LinkLabel1);
    l->addLayout(unten);
}

} // namespace qz::indexupdater
