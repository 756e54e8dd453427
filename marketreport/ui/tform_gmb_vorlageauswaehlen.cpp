/*
 * Lets the user pick one entry of an existing outline and hands it back in Vorlage. The caller
 * sets Vorlage to the entry to be preselected and passes the tree to Vorlagen_Fuellen before
 * showing the dialog; FormShow throws without a tree. The view works on a proxy without check
 * boxes, so indexes are mapped between proxy and outline in both directions.
 */
#include "marketreport/ui/tform_gmb_vorlageauswaehlen.h"

#include "core/dialogs.h"
#include "core/qzexception.h"
#include "marketreport/outline/tinhaltsverzeichnis.h"
#include "marketreport/store/teintragnodedata.h"
#include "widgets/controls/ui/tqzbitbtn.h"

#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

// The outline without its check boxes: the dialog only picks.
class Ohne_Haken : public QIdentityProxyModel
{
public:
    using QIdentityProxyModel::QIdentityProxyModel;
    // An invalid value for the check state makes the view draw no box; clearing the flag below
    // also keeps the user from toggling it. The outline's own check marks stay as they are.
    QVariant data(const QModelIndex &index, int role) const override
    {
        return role == Qt::CheckStateRole ? QVariant() : QIdentityProxyModel::data(index, role);
    }
    Qt::ItemFlags flags(const QModelIndex &index) const override
    {
        return QIdentityProxyModel::flags(index) & ~Qt::ItemIsUserCheckable;
    }
};

} // namespace

TForm_GMB_VorlageAuswaehlen::TForm_GMB_VorlageAuswaehlen(QWidget *owner)
    : TForm_StdDlg(owner)
{
    setObjectName(QStringLiteral("Form_GMB_VorlageAuswaehlen"));
    setWindowTitle(QStringLiteral("Gliederungspunkt als Vorlage auswählen"));
    setProperty("HelpContext", 301400);
    VTInhaltsverzeichnis = new QTreeView(this);
    VTInhaltsverzeichnis->setObjectName(QStringLiteral("VTInhaltsverzeichnis"));
    Hauptlayout->insertWidget(0, VTInhaltsverzeichnis, 1);
    TimerClose = new QTimer(this);
    // The delay lets FormShow return before the dialog is cancelled, instead of closing it while
    // it is still being shown.
    TimerClose->setInterval(250);
    TimerClose->setSingleShot(true);
    connect(TimerClose, &QTimer::timeout, this, [this] { done(static_cast<int>(qz::ModalResult::Cancel)); });
    connect(Button_OK, &QPushButton::clicked, this, [this] { Button_OKClick(); });
    resize(520, 480);
}

void TForm_GMB_VorlageAuswaehlen::Vorlagen_Fuellen(TInhaltsverzeichnis &Quellbaum)
{
    m_quelle = &Quellbaum;
    auto *sicht = new Ohne_Haken(this);
    sicht->setSourceModel(&Quellbaum);
    VTInhaltsverzeichnis->setModel(sicht);
    VTInhaltsverzeichnis->expandAll();
    if (Vorlage)
        Quellbaum.Fuer_Alle([&](TInhaltsverzeichnis::Knoten &k) {
            // Entries are compared by address, so Vorlage must point into this very tree. The
            // index found belongs to the outline and has to be mapped to the proxy, since the view
            // accepts only indexes of its own model.
            if (k.Eintrag.get() == Vorlage)
                VTInhaltsverzeichnis->setCurrentIndex(sicht->mapFromSource(Quellbaum.Index_von(&k)));
        });
}

void TForm_GMB_VorlageAuswaehlen::FormShow()
{
    TForm_StdDlg::FormShow();
    if (!m_quelle)
        throw qz::Exception(QStringLiteral("Der Baum für die Vorlage wurde nicht zugewiesen."));
    if (m_quelle->rowCount() == 0) {
        qz::MessageDlg(QStringLiteral("Es wurden noch keine Gliederungspunkte erfasst, die als Vorlage verwendet "
                                      "werden können."),
                       qz::MessageType::Information, qz::DialogButton::Ok);
        TimerClose->start();
        return;
    }
    // Without a preset, or if it was not found in the tree, the first entry is made current so
    // that OK has something to take.
    if (!VTInhaltsverzeichnis->currentIndex().isValid())
        VTInhaltsverzeichnis->setCurrentIndex(VTInhaltsverzeichnis->model()->index(0, 0));
    VTInhaltsverzeichnis->setFocus();
}

void TForm_GMB_VorlageAuswaehlen::Button_OKClick()
{
    // The cast holds because Vorlagen_Fuellen sets the proxy and m_quelle together. Before that
    // the model is null, but the test of m_quelle keeps it from being used.
    auto *sicht = static_cast<QIdentityProxyModel *>(VTInhaltsverzeichnis->model());
    const TInhaltsverzeichnis::Knoten *k =
        m_quelle ? m_quelle->Knoten_von(sicht->mapToSource(VTInhaltsverzeichnis->currentIndex())) : nullptr;
    // The outline keeps ownership, so the pointer is good only while the entry exists there.
    // Without a current entry it becomes null.
    Vorlage = k ? k->Eintrag.get() : nullptr;
}
