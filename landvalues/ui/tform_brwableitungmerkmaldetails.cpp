/*
 * Lists the single values behind one characteristic in a modal, read-only window. Zeige_Details is
 * the usual way in: it sets the node and the zone ID and calls Zeigen, which refuses a missing
 * node and otherwise opens the window. Showing it runs Einrichten, which loads the rows from the
 * database and takes mean and sigma as finished texts from the node. Node and ID must be set
 * before showing, and the node, which the dialog does not own, has to outlive it.
 */
#include "landvalues/ui/tform_brwableitungmerkmaldetails.h"

#include "core/qzexception.h"
#include "landvalues/ableitung/brwknotendaten.h"
#include "landvalues/ableitung/brwmerkmaldetails.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace qz::brw;

TForm_BRWAbleitungMerkmalDetails::TForm_BRWAbleitungMerkmalDetails(TDM_Datenbanken &Datenbanken, QWidget *owner)
    : TForm_StdDlg(owner)
    , m_dm(Datenbanken)
{
    setObjectName(QStringLiteral("Form_BRWAbleitungMerkmalDetails"));
    setWindowTitle(QStringLiteral("Form_BRWAbleitungMerkmalDetails"));
    setSizeGripEnabled(true);
    auto *flaeche = new QWidget(this);
    auto *raster = new QGridLayout(flaeche);
    // Labels start hidden; Zeige_Mittelwert and Zeige_Sigma reveal a pair once there is a text for
    // it.
    auto label = [&](const QString &text, const QString &name) {
        auto *l = new QLabel(text, flaeche);
        l->setObjectName(name);
        l->hide();
        return l;
    };
    LabelMittelwert1 = label(QStringLiteral("Mittelwert:"), QStringLiteral("LabelMittelwert1"));
    LabelMittelwert2 = label(QString(), QStringLiteral("LabelMittelwert2"));
    LabelSigma1 = label(QStringLiteral("Sigma:"), QStringLiteral("LabelSigma1"));
    LabelSigma2 = label(QString(), QStringLiteral("LabelSigma2"));
    raster->addWidget(LabelMittelwert1, 0, 0);
    raster->addWidget(LabelMittelwert2, 0, 1);
    raster->addWidget(LabelSigma1, 1, 0);
    raster->addWidget(LabelSigma2, 1, 1);
    raster->setColumnStretch(1, 1);
    VirtualStringTreeSchritt1 = new QTreeWidget(flaeche);
    VirtualStringTreeSchritt1->setObjectName(QStringLiteral("VirtualStringTreeSchritt1"));
    VirtualStringTreeSchritt1->setRootIsDecorated(false);
    VirtualStringTreeSchritt1->setHeaderLabels({QStringLiteral("Vertrag"), QStringLiteral("Wert")});
    VirtualStringTreeSchritt1->setColumnWidth(0, 130);
    VirtualStringTreeSchritt1->setColumnWidth(1, 200);
    VirtualStringTreeSchritt1->setMinimumSize(360, 260);
    raster->addWidget(VirtualStringTreeSchritt1, 2, 0, 1, 2);
    raster->setRowStretch(2, 1);
    Hauptlayout->insertWidget(0, flaeche, 1);
    // Nothing can be changed here, so OK serves as the close button and Cancel is not needed.
    Button_OK->setText(QStringLiteral("&Schließen"));
    Button_Cancel->hide();
    BitBtn_Std_Help->hide();
    resize(420, 420);
}

// Passing nullptr takes the characteristic away again; Get_Merkmal then throws.
void TForm_BRWAbleitungMerkmalDetails::Setze_Merkmal(TMittelwertNodeData *Merkmal)
{
    m_merkmal = Merkmal;
    Merkmal_gesetzt = Merkmal != nullptr;
}

TMittelwertNodeData &TForm_BRWAbleitungMerkmalDetails::Get_Merkmal() const
{
    // Merkmal_gesetzt is public and can be changed apart from the pointer, so both are checked
    // before the dereference.
    if (!Merkmal_gesetzt || !m_merkmal)
        throw qz::Exception(
            QStringLiteral("Es wurde noch kein Merkmal eingetragen, für das Details angezeigt werden sollen."));
    return *m_merkmal;
}

int TForm_BRWAbleitungMerkmalDetails::Zeigen()
{
    // Called only for its exception, so that a missing characteristic is reported before a window
    // appears.
    Get_Merkmal();
    return exec();
}

void TForm_BRWAbleitungMerkmalDetails::Zeige_Details(QWidget *owner, TDM_Datenbanken &Datenbanken,
                                                     TMittelwertNodeData &Merkmal, int ID_BRWAbleitung)
{
    // A local object is enough because Zeigen returns only after the window has closed; until then
    // the reference to Merkmal stays valid too.
    TForm_BRWAbleitungMerkmalDetails d(Datenbanken, owner);
    d.Setze_Merkmal(&Merkmal);
    // Lade_Details reads this ID while the window is being shown, so it must be set before Zeigen.
    d.ID_BRWAbleitung = ID_BRWAbleitung;
    d.Zeigen();
}

void TForm_BRWAbleitungMerkmalDetails::FormShow()
{
    TForm_StdDlg::FormShow();
    // Zeigen refuses a missing characteristic before the window opens
    if (Merkmal_gesetzt)
        Einrichten();
}

void TForm_BRWAbleitungMerkmalDetails::Einrichten()
{
    const TMittelwertNodeData &m = Get_Merkmal();
    Lade_Details();
    setWindowTitle(QStringLiteral("Details für Merkmal: ") + Get_BRWMerkmal_Bezeichnung(m.Merkmal));
    // An empty text means there is no value to show, and the pair of labels stays hidden.
    if (!m.Mittelwert.isEmpty())
        Zeige_Mittelwert(m.Mittelwert);
    if (!m.Sigma.isEmpty())
        Zeige_Sigma(m.Sigma);
}

void TForm_BRWAbleitungMerkmalDetails::Lade_Details()
{
    const TMittelwertNodeData &m = Get_Merkmal();
    // Clearing first lets the list be loaded again without doubling its rows.
    VirtualStringTreeSchritt1->clear();
    const QIcon normal = style()->standardIcon(QStyle::SP_FileIcon);
    const QIcon ausreisser = style()->standardIcon(QStyle::SP_MessageBoxWarning);
    for (const TMerkmalNodeData &d : Lade_Merkmal_Details(m_dm, ID_BRWAbleitung, m.Merkmal)) {
        // Constructing the item with the tree as parent appends it and hands over ownership, so it
        // is not deleted here.
        auto *e = new QTreeWidgetItem(VirtualStringTreeSchritt1, {d.Get_Bezeichnung(), d.Wert});
        e->setIcon(0, d.Ausreisser ? ausreisser : normal);
        // Keeps the outlier mark readable as data, since an icon cannot be queried for its
        // meaning.
        e->setData(0, Qt::UserRole, d.Ausreisser ? 1 : 0);
    }
}

void TForm_BRWAbleitungMerkmalDetails::Zeige_Mittelwert(const QString &Text)
{
    LabelMittelwert1->show();
    LabelMittelwert2->show();
    LabelMittelwert2->setText(Text);
}

void TForm_BRWAbleitungMerkmalDetails::Zeige_Sigma(const QString &Text)
{
    LabelSigma1->show();
    LabelSigma2->show();
    LabelSigma2->setText(Text);
}
