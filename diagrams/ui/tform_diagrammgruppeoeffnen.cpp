/*
 * Lists stored diagram groups for one search kind and hands back the ID of the group whose name
 * stands in the name field. The radio buttons and the two combo boxes determine m_suchart, from
 * which Gruppenart derives the kind of rows to fetch. A change runs down a chain: the sub-market
 * reloads the object kinds, the object kind gives the type, and a new type rebuilds the list
 * through Aktualisieren. m_zeilen holds the rows behind the grid, index for index. The profile
 * list opened on the way is closed again in done.
 */
#include "diagrams/ui/tform_diagrammgruppeoeffnen.h"

#include "core/dialogs.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace qz;
using namespace qz::diagrams;

TForm_DiagrammgruppeOeffnen::TForm_DiagrammgruppeOeffnen(QWidget *owner)
    : TForm_StdDlg(owner)
{
    setObjectName(QStringLiteral("Form_DiagrammgruppeOeffnen"));
    setWindowTitle(QStringLiteral("Diagrammgruppe öffnen"));
    BitBtn_Std_Help->setProperty("HelpContext", 1100040);
    auto *flaeche = new QWidget(this);
    auto *l = new QGridLayout(flaeche);
    RadioFreieSelektion = new QRadioButton(QStringLiteral("&freie Selektion"), flaeche);
    RadioFreieSelektion->setObjectName(QStringLiteral("RadioButtonFreieSelektion"));
    RadioFreieSelektion->setChecked(true);
    RadioKaufpreisauskunft = new QRadioButton(QStringLiteral("&Kaufpreisauskunft"), flaeche);
    RadioKaufpreisauskunft->setObjectName(QStringLiteral("RadioButtonKaufpreisauskunft"));
    LabelTeilmarkt = new QLabel(QStringLiteral("Teilmarkt"), flaeche);
    LabelObjektart = new QLabel(QStringLiteral("Objektart"), flaeche);
    ComboTeilmarkt = new QComboBox(flaeche);
    ComboTeilmarkt->setObjectName(QStringLiteral("ComboBoxTeilmarkt"));
    ComboObjektart = new QComboBox(flaeche);
    ComboObjektart->setObjectName(QStringLiteral("ComboBoxObjektart"));
    for (QWidget *w : std::initializer_list<QWidget *> {ComboTeilmarkt, ComboObjektart})
        w->setMinimumWidth(220);
    DBGrid1 = new QTableWidget(0, 1, flaeche);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setHorizontalHeaderLabels({QStringLiteral("Bezeichnung")});
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    DBGrid1->verticalHeader()->setVisible(false);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    auto *navigator = new QHBoxLayout;
    const struct {
        const char *name, *text;
        int was; // 0 first, 1 prior, 2 next, 3 last
    } knoepfe[] = {{"BtnErster", "|<", 0}, {"BtnVoriger", "<", 1}, {"BtnNaechster", ">", 2}, {"BtnLetzter", ">|", 3}};
    for (const auto &k : knoepfe) {
        auto *b = new QPushButton(QString::fromLatin1(k.text), flaeche);
        b->setObjectName(QString::fromLatin1(k.name));
        b->setMaximumWidth(36);
        // Without this a focused navigation button would become the default button, and Enter
        // would move the row instead of confirming the dialog.
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, [this, was = k.was] {
            const int n = DBGrid1->rowCount();
            // The clamp below needs an upper bound of at least 0, which an empty grid cannot give.
            if (n == 0)
                return;
            const int r = DBGrid1->currentRow();
            // Prior and next stop at the ends: with 5 rows, next on row 4 gives clamp(5, 0, 4) =
            // 4. With no current row (-1) both lead to row 0.
            const int ziel = was == 0 ? 0 : was == 3 ? n - 1 : std::clamp(r + (was == 1 ? -1 : 1), 0, n - 1);
            DBGrid1->setCurrentCell(ziel, 0);
        });
        navigator->addWidget(b);
    }
    navigator->addStretch(1);
    EditName = new QLineEdit(flaeche);
    EditName->setObjectName(QStringLiteral("EditName"));
    MemoBeschreibung = new QPlainTextEdit(flaeche);
    MemoBeschreibung->setObjectName(QStringLiteral("MemoBeschreibung"));
    MemoBeschreibung->setReadOnly(true);
    MemoBeschreibung->setMaximumHeight(80);
    l->addWidget(RadioFreieSelektion, 0, 0);
    l->addWidget(RadioKaufpreisauskunft, 0, 1);
    l->addWidget(LabelTeilmarkt, 1, 0);
    l->addWidget(ComboTeilmarkt, 1, 1);
    l->addWidget(LabelObjektart, 2, 0);
    l->addWidget(ComboObjektart, 2, 1);
    l->addWidget(new QLabel(QStringLiteral("vorhandene Diagrammgruppen"), flaeche), 3, 0, 1, 2);
    l->addWidget(DBGrid1, 4, 0, 1, 2);
    l->addLayout(navigator, 5, 0, 1, 2);
    l->addWidget(new QLabel(QStringLiteral("Name"), flaeche), 6, 0);
    l->addWidget(EditName, 6, 1);
    l->addWidget(new QLabel(QStringLiteral("Beschreibung"), flaeche), 7, 0, 1, 2);
    l->addWidget(MemoBeschreibung, 8, 0, 1, 2);
    l->setRowStretch(4, 1);
    Hauptlayout->insertWidget(0, flaeche, 1);

    // clicked reports only the user's choice, so checking a button from code does not rebuild the
    // list.
    for (QRadioButton *r : {RadioFreieSelektion, RadioKaufpreisauskunft})
        connect(r, &QRadioButton::clicked, this, [this] { Fehler_Anzeigen([this] { Aktualisieren(); }); });
    connect(ComboTeilmarkt, &QComboBox::currentIndexChanged, this,
            [this] { Fehler_Anzeigen([this] { Teilmarkt_Anwenden(); }); });
    connect(ComboObjektart, &QComboBox::currentIndexChanged, this,
            [this] { Fehler_Anzeigen([this] { Objektart_Anwenden(); }); });
    // Moving through the rows by keyboard or navigation buttons changes only the description. The
    // name field, which decides what OK takes, follows a mouse click or typing.
    connect(DBGrid1, &QTableWidget::currentCellChanged, this, [this] { Zeile_Gewaehlt(); });
    connect(DBGrid1, &QTableWidget::cellClicked, this, [this](int r) {
        if (QTableWidgetItem *i = DBGrid1->item(r, 0))
            EditName->setText(i->text());
    });
    connect(DBGrid1, &QTableWidget::cellDoubleClicked, this, [this](int r) {
        if (QTableWidgetItem *i = DBGrid1->item(r, 0))
            EditName->setText(i->text());
        accept();
    });
    // The disabled state is also a marker: Aktualisieren recognises by it that the price
    // information has just been chosen.
    for (QWidget *w : std::initializer_list<QWidget *> {ComboTeilmarkt, ComboObjektart, LabelTeilmarkt, LabelObjektart})
        w->setEnabled(false);
    resize(460, 520);
}

TForm_DiagrammgruppeOeffnen::~TForm_DiagrammgruppeOeffnen() = default;

// After true, Gruppe() holds the chosen ID; after a cancel it is -1, because showEvent resets it
// and only a successful accept sets it.
bool TForm_DiagrammgruppeOeffnen::Ausfuehren()
{
    return exec() == QDialog::Accepted;
}

void TForm_DiagrammgruppeOeffnen::showEvent(QShowEvent *e)
{
    TForm_StdDlg::showEvent(e);
    m_gruppe = -1;
    Fehler_Anzeigen([this] {
        // The sub-markets are loaded once per dialog object, while the group list below is fetched
        // again at each showing.
        if (ComboTeilmarkt->count() == 0) {
            m_teilmaerkte = Teilmaerkte(DM_Suchprofile ? DM_Suchprofile->Datenbank() : nullptr);
            {
                // Filling the box would fire currentIndexChanged with a half-built list. The
                // signal is held back and Teilmarkt_Anwenden is called once afterwards.
                const QSignalBlocker b(ComboTeilmarkt);
                for (const Listeneintrag &t : m_teilmaerkte)
                    ComboTeilmarkt->addItem(t.BEZ);
                ComboTeilmarkt->setCurrentIndex(ComboTeilmarkt->count() > 0 ? 0 : -1);
            }
            Teilmarkt_Anwenden();
        }
        Aktualisieren();
    });
}

void TForm_DiagrammgruppeOeffnen::Aktualisieren()
{
    const bool kp = RadioKaufpreisauskunft->isChecked();
    // While the free selection was active, m_suchart held its kind, so the type has to be worked
    // out again from the boxes. Enabling the box first matters: Objektart_Anwenden can call
    // Aktualisieren again, and that inner call must skip this block.
    if (kp && !ComboTeilmarkt->isEnabled()) {
        // just switched to the price information: its kind counts
        ComboTeilmarkt->setEnabled(true);
        // No looked-up ID is expected to be -1, so this defeats the early return in
        // Teilmarkt_Anwenden and forces the object kinds to be reloaded even for an unchanged
        // sub-market.
        m_teilmarkt = -1;
        Teilmarkt_Anwenden();
        Objektart_Anwenden();
    }
    for (QWidget *w : std::initializer_list<QWidget *> {ComboTeilmarkt, ComboObjektart, LabelTeilmarkt, LabelObjektart})
        w->setEnabled(kp);
    if (!kp)
        m_suchart = kSuchart_Freie_Selektion;
    if (!DM_Suchprofile)
        return;
    DM_Suchprofile->Profilliste_Oeffnen(Gruppenart());
    // Tells done that there is a profile list to close.
    m_offen = true;
    m_zeilen.clear();
    // Folders are dropped before the grid is filled, which keeps grid row i equal to m_zeilen[i];
    // Zeile_Gewaehlt relies on that.
    for (const qz::search::Suchprofil_Zeile &z : DM_Suchprofile->Profilliste())
        if (!z.Ist_Ordner())
            m_zeilen << z;
    // Row changes during the refill are not reported. The explicit Zeile_Gewaehlt at the end is
    // needed anyway, since row 0 can stay current while its contents change.
    const QSignalBlocker b(DBGrid1);
    DBGrid1->setRowCount(int(m_zeilen.size()));
    // The first row is preselected, or none (-1) in an empty list. A name still in the field moves
    // the selection: with rows A, B, C and the name B, ziel becomes 1.
    int ziel = m_zeilen.isEmpty() ? -1 : 0;
    for (int i = 0; i < m_zeilen.size(); ++i) {
        DBGrid1->setItem(i, 0, new QTableWidgetItem(m_zeilen[i].BEZEICHNUNG));
        if (!EditName->text().isEmpty() && m_zeilen[i].BEZEICHNUNG == EditName->text() && ziel == 0)
            ziel = i;
    }
    DBGrid1->setCurrentCell(ziel, 0);
    Zeile_Gewaehlt();
}

// Translates the chosen caption back into an ID; with no matching entry the ID is 0. An unchanged
// ID ends here, so the object kinds are not read again for nothing.
void TForm_DiagrammgruppeOeffnen::Teilmarkt_Anwenden()
{
    int id = 0;
    for (const Listeneintrag &t : m_teilmaerkte)
        if (t.BEZ == ComboTeilmarkt->currentText()) {
            id = t.ID;
            break;
        }
    if (id == m_teilmarkt)
        return;
    m_teilmarkt = id;
    m_objektarten = Objektarten(DM_Suchprofile ? DM_Suchprofile->Datenbank() : nullptr, id);
    {
        // clear and addItem would each report an index change and could rebuild the group list
        // several times; the single call below replaces them.
        const QSignalBlocker b(ComboObjektart);
        ComboObjektart->clear();
        for (const Listeneintrag &o : m_objektarten)
            ComboObjektart->addItem(o.BEZ);
        ComboObjektart->setCurrentIndex(ComboObjektart->count() > 0 ? 0 : -1);
    }
    Objektart_Anwenden();
}

void TForm_DiagrammgruppeOeffnen::Objektart_Anwenden()
{
    // In the free selection the search kind is fixed, and a change in the boxes must not replace
    // it.
    if (!RadioKaufpreisauskunft->isChecked())
        return;
    int id = 0;
    for (const Listeneintrag &o : m_objektarten)
        if (o.BEZ == ComboObjektart->currentText()) {
            id = o.ID;
            break;
        }
    const int typ = Objekttyp_aus_Objektart(id);
    // Object kinds that lead to the same type share one group list, so it is rebuilt only when the
    // type differs. m_suchart is stored first because Aktualisieren queries by it.
    if (typ != m_suchart) {
        m_suchart = typ;
        Aktualisieren();
    }
}

void TForm_DiagrammgruppeOeffnen::Zeile_Gewaehlt()
{
    const int r = DBGrid1->currentRow();
    // The range check covers -1 for no current row; the description is then emptied.
    MemoBeschreibung->setPlainText(r >= 0 && r < m_zeilen.size() ? m_zeilen[r].BESCHREIBUNG : QString());
}

void TForm_DiagrammgruppeOeffnen::accept()
{
    const QString name = EditName->text();
    // The text in the name field decides, not the marked grid row. If two groups carry the same
    // name, the first in list order is taken.
    for (const qz::search::Suchprofil_Zeile &z : m_zeilen)
        if (z.BEZEICHNUNG == name) {
            m_gruppe = z.ID;
            TForm_StdDlg::accept();
            return;
        }
    if (!m_namenspruefung) {
        TForm_StdDlg::accept();
        return;
    }
    // The dialog stays open here and m_gruppe keeps its -1, so the user can correct the name.
    MessageDlg(
        QStringLiteral("Der eingegebene Profilname existiert nicht. Bitte wählen Sie einen Eintrag aus der Liste."),
        MessageType::Information, DialogButton::Ok);
}

void TForm_DiagrammgruppeOeffnen::done(int r)
{
    if (m_offen && DM_Suchprofile) {
        // Clearing the flag first limits the closing to once per opening. m_gruppe and the copied
        // rows remain readable afterwards.
        m_offen = false;
        DM_Suchprofile->Profilliste_Schliessen();
    }
    TForm_StdDlg::done(r);
}
