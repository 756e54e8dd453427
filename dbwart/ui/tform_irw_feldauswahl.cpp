/*
 * Lets the user pick one capture field from two linked trees. The selection in the upper tree of
 * sub-markets and object types filters the field tree below through a callback. Both trees are
 * built by controller objects that exist only between FormShow() and FormClose(), while the tree
 * models belong to the form and live as long as it does. OK closes the dialog only once a field ID
 * is held in m_feld, and leaving it in any other way sets the ID back to 0.
 */
#include "dbwart/ui/tform_irw_feldauswahl.h"

#include "core/dialogs.h"
#include "dbwart/irw_feldauswahlbaumklasse.h"
#include "dbwart/tdm_dbwart.h"
#include "dbwart/tknotenbaum.h"

#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLayout>
#include <QPushButton>
#include <QSplitter>
#include <QToolBar>
#include <QTreeView>
#include <QVBoxLayout>

namespace qz::dbwart {

using namespace IRW_FeldauswahlBaumklasse;

TForm_IRW_Feldauswahl::TForm_IRW_Feldauswahl(TDM_DBWart &dm, QWidget *owner)
    : TForm_StdDlg(owner)
    , VST_Teilmarkt(new QTreeView)
    , VST_Feldauswahl(new QTreeView)
    , CB_Joins(new QCheckBox(QStringLiteral("Joins nur anzeigen")))
    , m_dm(dm)
    , m_teilmaerkte(new TKnotenbaum(this))
    , m_felder(new TKnotenbaum(this))
{
    setObjectName(QStringLiteral("Form_IRW_Feldauswahl"));
    setWindowTitle(QStringLiteral("Erfassungsfeld auswählen"));
    m_teilmaerkte->Spaltentitel = QStringLiteral("Teilmarkt / Objektart");
    m_felder->Spaltentitel = QStringLiteral("Dialogfeld / Erfassungsfeld");
    VST_Teilmarkt->setObjectName(QStringLiteral("VST_Teilmarkt"));
    VST_Teilmarkt->setModel(m_teilmaerkte);
    VST_Feldauswahl->setObjectName(QStringLiteral("VST_Feldauswahl"));
    // The model has to be set before selectionModel() is connected further down, because
    // setModel() gives the view a new selection model.
    VST_Feldauswahl->setModel(m_felder);
    CB_Joins->setObjectName(QStringLiteral("CB_Joins"));
    CB_Joins->setChecked(true);
    // The cast is unchecked and relies on Panel_X having a QHBoxLayout.
    static_cast<QHBoxLayout *>(Panel_X->layout())->insertWidget(1, CB_Joins);

    // Builds one titled panel and hands its tool bar back through the reference, so that the
    // actions can be added later.
    auto tafel = [](const QString &titel, QTreeView *baum, QToolBar *&leiste) {
        auto *box = new QGroupBox(titel);
        auto *l = new QVBoxLayout(box);
        leiste = new QToolBar;
        l->addWidget(leiste);
        l->addWidget(baum);
        return box;
    };
    QToolBar *tmLeiste = nullptr, *fLeiste = nullptr;
    QGroupBox *oben = tafel(QStringLiteral("Teilmarkt / Objektart"), VST_Teilmarkt, tmLeiste);
    QGroupBox *unten = tafel(QStringLiteral("Erfassungsfelder"), VST_Feldauswahl, fLeiste);
    oben->setMinimumHeight(90);
    auto *teiler = new QSplitter(Qt::Vertical);
    teiler->addWidget(oben);
    teiler->addWidget(unten);
    teiler->setStretchFactor(1, 2);
    Inhalt->addWidget(teiler, 1);
    Hauptlayout->setStretch(0, 1);
    Hauptlayout->setStretch(1, 0);

    struct Aktion {
        QToolBar *leiste;
        const char *text, *hinweis;
        std::function<void()> tun;
    };
    // The actions test m_tmKlasse when they are triggered, not here: the controller does not exist
    // until FormShow() and is gone after FormClose(). An entry without a function is shown
    // disabled.
    const Aktion aktionen[] = {
        {tmLeiste, "Aufklappen", "Liste komplett aufklappen", [this] { VST_Teilmarkt->expandAll(); }},
        {tmLeiste, "Einklappen", "Komplette Liste zusammenfalten", [this] { VST_Teilmarkt->collapseAll(); }},
        {tmLeiste, "alle aus&wählen", "Alle Einträge auswählen",
         [this] {
             if (m_tmKlasse)
                 m_tmKlasse->Alle_Auswaehlen();
         }},
        {tmLeiste, "alle a&bwählen", "",
         [this] {
             if (m_tmKlasse)
                 m_tmKlasse->Alle_Abwaehlen();
         }},
        {fLeiste, "Aufklappen", "Feldliste komplett aufklappen", [this] { VST_Feldauswahl->expandAll(); }},
        {fLeiste, "Einklappen", "Kompletten Inhaltsverzeichnisbaum zusammenfalten",
         [this] { VST_Feldauswahl->collapseAll(); }},
        {fLeiste, "Feld hinzufügen", "", nullptr},
    };
    for (const Aktion &a : aktionen) {
        QAction *act = a.leiste->addAction(QString::fromUtf8(a.text));
        act->setToolTip(QString::fromUtf8(a.hinweis));
        if (a.tun)
            connect(act, &QAction::triggered, this, a.tun);
        else
            act->setEnabled(false); // no function in the picker
        // The tool bar tells which tree an action belongs to. The same QAction serves the bar and
        // the tree's context menu, so its enabled state holds for both.
        QTreeView *baum = a.leiste == tmLeiste ? VST_Teilmarkt : VST_Feldauswahl;
        baum->setContextMenuPolicy(Qt::ActionsContextMenu);
        baum->addAction(act);
    }

    // the view's current row is the controller's focus
    connect(VST_Feldauswahl->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &i) { m_felder->Setze_Fokus(m_felder->Knoten_Von(i)); });
    // The way back, from controller focus to view. Comparing the indexes first stops the two
    // connections from answering each other without end.
    connect(m_felder, &TKnotenbaum::FokusGeaendert, this, [this] {
        const QModelIndex i = m_felder->Index_Von(m_felder->Fokus());
        if (VST_Feldauswahl->currentIndex() != i)
            VST_Feldauswahl->setCurrentIndex(i);
    });
    // The direct link from OK to accept() has to go, or the dialog would close without a field.
    // The new handler first lets Button_OKClick() look for one.
    disconnect(Button_OK, &QPushButton::clicked, this, &QDialog::accept);
    connect(Button_OK, &QPushButton::clicked, this, [this] {
        Button_OKClick();
        if (m_feld != 0)
            accept();
    });
    resize(620, 640);
}

TForm_IRW_Feldauswahl::~TForm_IRW_Feldauswahl()
{
    FormClose();
}

bool TForm_IRW_Feldauswahl::Joins_Nur_Anzeigen() const
{
    return CB_Joins->isChecked();
}

// The order matters: the object type tree comes first because its Hoechste_Objektart() is needed
// to create the field controller, and the callback is set only when the field controller it uses
// exists.
void TForm_IRW_Feldauswahl::FormShow()
{
    std::unique_ptr<WaitWindow> warten =
        Dialogs::current().showWait(QStringLiteral("Erfassungsfelder werden geladen."));
    // a tree that cannot be built completely is shown as far as it came
    try {
        fb::Database &db = m_dm.Quendra();
        fb::Transaction &tr = m_dm.Transaktion_Quendra();
        m_tmKlasse = std::make_unique<IRW_FeldauswahlBaumklasse::TObjektartenBaumklasse>(*m_teilmaerkte, db, tr);
        m_tmKlasse->Baum_Aufbauen();
        m_feldKlasse =
            std::make_unique<TIRW_FeldauswahlBaumklasse>(*m_felder, db, tr, m_tmKlasse->Hoechste_Objektart());
        m_tmKlasse->OnObjektartenGeaendert = [this](const FeldauswahlHilfsklassen::TObjektarten &auswahl) {
            m_feldKlasse->Objektarten_Filtern(auswahl);
        };
        m_feldKlasse->Baum_Aufbauen();
        m_tmKlasse->Timer_Neustarten();
        VST_Teilmarkt->expandAll();
    } catch (...) { }
    // Set even after a failed build, so that showEvent() does not try again each time the window
    // appears.
    m_aufgebaut = true;
}

// Removes the callback first, so that emptying the trees cannot call into a field controller that
// is being taken down. The null checks let it run after a partly failed FormShow() and again from
// the destructor.
void TForm_IRW_Feldauswahl::FormClose()
{
    if (m_tmKlasse)
        m_tmKlasse->OnObjektartenGeaendert = nullptr;
    if (m_feldKlasse)
        m_feldKlasse->Baum_Leeren();
    if (m_tmKlasse)
        m_tmKlasse->Baum_Leeren();
    m_feldKlasse.reset();
    m_tmKlasse.reset();
    m_aufgebaut = false;
}

// Leaves m_feld alone when no field is chosen.
void TForm_IRW_Feldauswahl::Button_OKClick()
{
    // a mask is no field: OK waits for one
    if (m_feldKlasse)
        if (const auto *feld = m_feldKlasse->GetGewaehltesFeld())
            m_feld = feld->ID();
}

// Builds the trees at the first showing only; hiding and showing again keeps them until
// FormClose() clears the flag.
void TForm_IRW_Feldauswahl::showEvent(QShowEvent *e)
{
    TForm_StdDlg::showEvent(e);
    if (!m_aufgebaut)
        FormShow();
}

// QDialog sends accept() and reject() through here, so Cancel and Escape are covered too. With
// field 42 chosen, Accepted keeps 42 and any other result makes Gewaehltes_Feld() return 0.
void TForm_IRW_Feldauswahl::done(int r)
{
    if (r != QDialog::Accepted)
        m_feld = 0;
    TForm_StdDlg::done(r);
}

} // namespace qz::dbwart
