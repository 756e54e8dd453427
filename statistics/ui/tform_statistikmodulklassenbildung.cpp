/*
 * Edits a division into classes on m_kopie, which FormShow() takes from the matrix and done()
 * writes back only when the dialog is accepted. The form switches between two states: choosing a
 * column (Zuruecksetzen) and working on its classes (Auswaehlen), with Panel2 visible only in the
 * second. Adding, removing and automatic forming change m_kopie and then rebuild the tree, so tree
 * row i always stands for class i of the copy. An edited bound refreshes just the texts, and
 * Faerben() gives the rows the colours of m_verlauf.
 */
#include "statistics/ui/tform_statistikmodulklassenbildung.h"

#include "core/dialogs.h"
#include "core/teingabefeld.h"
#include "core/ui/settingsappearance.h"
#include "statistics/klassenbildung.h"
#include "statistics/klassenfarben.h"
#include "statistics/tstatistikmodulberechnungspalten.h"
#include "statistics/tstatistikmodulklassenliste.h"
#include "statistics/ui/tformstatistikmodulfarbeinstellungen.h"
#include "statistics/ui/tklassengrenzendelegate.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

// The matrix is held by reference and must outlive the dialog. m_kopie starts as an empty list, so
// Arbeitskopie() has an object to return before FormShow() puts the real copy in its place.
TForm_StatistikmodulKlassenbildung::TForm_StatistikmodulKlassenbildung(QWidget *owner,
                                                                       TStatistikmodulBerechnungspalten &matrix)
    : TForm_StdDlg(owner)
    , m_matrix(matrix)
    , m_kopie(std::make_unique<TStatistikmodulKlassenliste>())
    , m_verlauf(qz::statistics::Klassenfarben_Lesen().Start, qz::statistics::Klassenfarben_Lesen().Ende)
{
    setObjectName(QStringLiteral("Form_StatistikmodulKlassenbildung"));
    setWindowTitle(QStringLiteral("Klassenbildung"));
    setSizeGripEnabled(true);
    setMinimumSize(400, 380);
    setProperty("HelpContext", 10471);
    auto *flaeche = new QWidget(this);
    auto *layout = new QVBoxLayout(flaeche);
    auto *hinweis =
        new QLabel(QStringLiteral("Wählen Sie die Spalte aus, nach der der Inhalt gruppiert werden soll."), flaeche);
    hinweis->setObjectName(QStringLiteral("PanelHinweis"));
    hinweis->setWordWrap(true);
    hinweis->setMargin(6);
    hinweis->setStyleSheet(QStringLiteral("QLabel { background: #ffffe1; border: 1px solid #c0c0a0; }"));
    hinweis->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    layout->addWidget(hinweis);

    auto *zeile = new QHBoxLayout;
    zeile->addWidget(new QLabel(QStringLiteral("Spalten"), flaeche));
    cbFeldauswahl = new QComboBox(flaeche);
    cbFeldauswahl->setObjectName(QStringLiteral("cbFeldauswahl"));
    cbFeldauswahl->setMinimumWidth(180);
    zeile->addWidget(cbFeldauswahl, 1);
    Button1 = new QPushButton(QStringLiteral("auswählen"), flaeche);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button2 = new QPushButton(QStringLiteral("zurücksetzen"), flaeche);
    Button2->setObjectName(QStringLiteral("Button2"));
    // Button1 and Button2 take turns: one is shown while a column is being chosen, the other while
    // its classes are edited.
    Button2->hide();
    zeile->addWidget(Button1);
    zeile->addWidget(Button2);
    layout->addLayout(zeile);

    Panel2 = new QFrame(flaeche);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    auto *p2 = new QVBoxLayout(Panel2);
    p2->setContentsMargins(0, 0, 0, 0);
    auto *auto_ = new QHBoxLayout;
    ButtonKlassenbildung = new QPushButton(QStringLiteral("automatische Klassenbildung"), Panel2);
    ButtonKlassenbildung->setObjectName(QStringLiteral("ButtonKlassenbildung"));
    JvSpinEdit1 = new QSpinBox(Panel2);
    JvSpinEdit1->setObjectName(QStringLiteral("JvSpinEdit1"));
    JvSpinEdit1->setRange(0, 999);
    JvSpinEdit1->setValue(10);
    auto_->addWidget(ButtonKlassenbildung);
    auto_->addWidget(JvSpinEdit1);
    auto_->addWidget(new QLabel(QStringLiteral("Klassen"), Panel2));
    auto_->addStretch(1);
    p2->addLayout(auto_);
    auto *leiste = new QToolBar(Panel2);
    leiste->setObjectName(QStringLiteral("ToolBar1"));
    leiste->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    ActionAdd = leiste->addAction(QIcon::fromTheme(QStringLiteral("list-add")), QStringLiteral("Klasse &hinzufügen"));
    ActionAdd->setObjectName(QStringLiteral("ActionAdd"));
    ActionAdd->setToolTip(QStringLiteral("Eine neue Klasse anlegen"));
    ActionDelete =
        leiste->addAction(QIcon::fromTheme(QStringLiteral("list-remove")), QStringLiteral("Klasse &entfernen"));
    ActionDelete->setObjectName(QStringLiteral("ActionDelete"));
    ActionDelete->setToolTip(QStringLiteral("Aktuelle Klasse entfernen."));
    p2->addWidget(leiste);
    vtKlassenbildung = new QTreeWidget(Panel2);
    vtKlassenbildung->setObjectName(QStringLiteral("vtKlassenbildung"));
    // The headings state the rule for the bounds: the lower one is excluded, the upper one
    // included. With classes 0 to 10 and 10 to 20, a value of exactly 10 belongs to the first.
    vtKlassenbildung->setHeaderLabels(
        {QString(), QStringLiteral("Nr."), QStringLiteral("Von (>)"), QStringLiteral("Bis (<=)")});
    vtKlassenbildung->setRootIsDecorated(false);
    // Several rows can be selected, but adding and removing go by the current row, see
    // Fokussierte_Klasse().
    vtKlassenbildung->setSelectionMode(QAbstractItemView::ExtendedSelection);
    vtKlassenbildung->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    vtKlassenbildung->header()->setStretchLastSection(false);
    vtKlassenbildung->header()->setSectionResizeMode(0, QHeaderView::Fixed);
    vtKlassenbildung->header()->resizeSection(0, 16);
    vtKlassenbildung->header()->resizeSection(1, 50);
    vtKlassenbildung->header()->setSectionResizeMode(2, QHeaderView::Stretch);
    vtKlassenbildung->header()->setSectionResizeMode(3, QHeaderView::Stretch);
    // The delegate gets a function instead of a pointer because FormShow() replaces the object in
    // m_kopie; a pointer taken here would dangle after the first show.
    auto *grenzen = new TKlassengrenzenDelegate(vtKlassenbildung, [this] { return m_kopie.get(); });
    // Does not call Baum_Aufbauen(): that would delete the row just edited and send the user back
    // to the first class.
    grenzen->Geaendert = [this](int) {
        Texte_Aktualisieren();
        vtKlassenbildung->setFocus();
    };
    vtKlassenbildung->setItemDelegate(grenzen);
    p2->addWidget(vtKlassenbildung, 1);
    layout->addWidget(Panel2, 1);
    // while no column is chosen the rows stay at the top
    layout->addStretch(0);
    Panel2->hide();
    Hauptlayout->insertWidget(0, flaeche, 1);

    BitBtn4 = new QPushButton(QStringLiteral("Einstell&ungen"), Panel_X);
    BitBtn4->setObjectName(QStringLiteral("BitBtn4"));
    Knopfleiste->insertWidget(Knopfleiste->indexOf(Button_FHelp) + 1, BitBtn4);

    connect(Button1, &QPushButton::clicked, this, &TForm_StatistikmodulKlassenbildung::Auswaehlen);
    connect(Button2, &QPushButton::clicked, this, &TForm_StatistikmodulKlassenbildung::Zuruecksetzen);
    connect(ButtonKlassenbildung, &QPushButton::clicked, this, &TForm_StatistikmodulKlassenbildung::Automatisch_Bilden);
    connect(ActionAdd, &QAction::triggered, this, &TForm_StatistikmodulKlassenbildung::Klasse_Hinzufuegen);
    connect(ActionDelete, &QAction::triggered, this, &TForm_StatistikmodulKlassenbildung::Klasse_Entfernen);
    connect(BitBtn4, &QPushButton::clicked, this, &TForm_StatistikmodulKlassenbildung::Einstellungen);
    // The arrow in the marker column is plain item text set by Faerben(), so a change of the
    // current row has to run it again.
    connect(vtKlassenbildung, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *i) {
        // the focus stays out of the marker column
        if (i && vtKlassenbildung->currentColumn() == 0)
            vtKlassenbildung->setCurrentItem(i, 1);
        Faerben();
    });
    resize(520, 460);
}

TForm_StatistikmodulKlassenbildung::~TForm_StatistikmodulKlassenbildung() = default;

void TForm_StatistikmodulKlassenbildung::FormShow()
{
    TForm_StdDlg::FormShow();
    // Each show starts from the matrix's list, so changes from an earlier, cancelled session are
    // gone.
    m_kopie = m_matrix.Klassenliste().Kopie();
    cbFeldauswahl->clear();
    m_spalten.clear();
    for (int j = 0; j < m_matrix.Spaltenanzahl(); ++j) {
        const TStatistikmodulBerechnungspalte *s = m_matrix.GetSpalte(j);
        // Calculated columns are always offered. Any other needs an input field whose Werttyp is
        // below 3.
        if (!s->Berechnet() && (!s->Eingabefeld() || s->Eingabefeld()->Werttyp() >= 3))
            continue;
        cbFeldauswahl->addItem(QLatin1Char('[') + s->Kuerzel() + QStringLiteral("] ") + s->Get_Bezeichnung());
        // Keeps m_spalten parallel to the combo box. If matrix column 1 is skipped out of 0 to 3,
        // the list is 0, 2, 3 and entry 1 means matrix column 2.
        m_spalten << j;
    }
    const int gebunden = m_matrix.Spaltenindex(m_kopie->Spalte());
    // An existing division is taken up only if its column is still among those offered; otherwise
    // the form starts with the column choice.
    if (m_kopie->Spalte() && m_spalten.contains(gebunden)) {
        JvSpinEdit1->setValue(m_kopie->Anzahl());
        // Must precede Auswaehlen(), which takes the column from the current entry.
        cbFeldauswahl->setCurrentIndex(int(m_spalten.indexOf(gebunden)));
        Auswaehlen();
    } else {
        JvSpinEdit1->setValue(10);
        cbFeldauswahl->setCurrentIndex(m_spalten.isEmpty() ? -1 : 0);
        // This also empties the copy, so classes of a column that is no longer offered are dropped
        // from it.
        Zuruecksetzen();
    }
}

void TForm_StatistikmodulKlassenbildung::Auswaehlen()
{
    const int e = cbFeldauswahl->currentIndex();
    // An empty combo box has the index -1; nothing is bound then and the panel stays hidden.
    if (e < 0 || e >= m_spalten.size())
        return;
    m_kopie->Setze_Spalte(m_matrix.GetSpalte(m_spalten[e]));
    Panel2->setVisible(true);
    Panel2->setEnabled(true);
    // The classes belong to the bound column, so another one can be picked only after
    // Zuruecksetzen() has emptied the copy.
    cbFeldauswahl->setEnabled(false);
    Button1->hide();
    Button2->show();
    Baum_Aufbauen();
    ButtonKlassenbildung->setFocus();
}

void TForm_StatistikmodulKlassenbildung::Zuruecksetzen()
{
    // Enabled before it gets the focus, because a disabled widget cannot take it.
    cbFeldauswahl->setEnabled(true);
    cbFeldauswahl->setFocus();
    Button1->show();
    Button2->hide();
    Panel2->hide();
    vtKlassenbildung->clear();
    // From here on the copy has no classes; OK in this state writes an empty class list to the
    // matrix.
    m_kopie->Leeren();
}

void TForm_StatistikmodulKlassenbildung::Automatisch_Bilden()
{
    // The column is looked up by the object the copy is bound to, not by the combo box; a negative
    // index means the matrix does not have it.
    const int spalte = m_matrix.Spaltenindex(m_kopie->Spalte());
    if (spalte < 0)
        return;
    // The rows go first, so none of them stands for a class that is being replaced.
    vtKlassenbildung->clear();
    const int n = JvSpinEdit1->value();
    m_kopie->Automatisch_Bilden(m_matrix, spalte, n);
    Baum_Aufbauen();
}

int TForm_StatistikmodulKlassenbildung::Fokussierte_Klasse() const
{
    const QTreeWidgetItem *i = vtKlassenbildung->currentItem();
    // The row number serves as the class number because Baum_Aufbauen() creates one top-level item
    // per class; -1 means no row is current. The cast only satisfies the parameter type of
    // indexOfTopLevelItem().
    return i ? vtKlassenbildung->indexOfTopLevelItem(const_cast<QTreeWidgetItem *>(i)) : -1;
}

void TForm_StatistikmodulKlassenbildung::Klasse_Hinzufuegen()
{
    // The qualified name is required: inside the class the plain name would mean this method.
    // Without a current row the position passed is -1.
    qz::statistics::Klasse_Hinzufuegen(*m_kopie, m_matrix, Fokussierte_Klasse());
    Baum_Aufbauen();
}

void TForm_StatistikmodulKlassenbildung::Klasse_Entfernen()
{
    const int k = Fokussierte_Klasse();
    // Tested before the question is asked, so the user is never asked about a class that cannot be
    // removed. k may be -1 here.
    if (!qz::statistics::Klasse_Entfernbar(*m_kopie, k))
        return;
    if (qz::MessageDlg(QStringLiteral("Ausgewählte Klasse löschen?"), qz::MessageType::Confirmation,
                       qz::DialogButton::Yes | qz::DialogButton::No)
        != qz::ModalResult::Yes)
        return;
    qz::statistics::Klasse_Entfernen(*m_kopie, k);
    // The rebuild numbers the remaining rows from 1 again and makes the first one current.
    Baum_Aufbauen();
}

void TForm_StatistikmodulKlassenbildung::Einstellungen()
{
    TFormStatistikmodulFarbeinstellungen dialog(this);
    dialog.Erstellung_Abschliessen();
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The new colours come from the stored settings, not from the dialog object. Only the gradient
    // changes, so a repaint is enough and the rows stay as they are.
    const qz::statistics::Klassenfarben f = qz::statistics::Klassenfarben_Lesen();
    m_verlauf.SetStartfarbe(f.Start);
    m_verlauf.SetEndfarbe(f.Ende);
    Faerben();
}

void TForm_StatistikmodulKlassenbildung::Baum_Aufbauen()
{
    vtKlassenbildung->clear();
    for (int i = 0; i < m_kopie->Anzahl(); ++i) {
        auto *z = new QTreeWidgetItem(vtKlassenbildung);
        // The flag applies to the whole row, since a tree item has no flags per column.
        z->setFlags(z->flags() | Qt::ItemIsEditable);
    }
    Texte_Aktualisieren();
    if (vtKlassenbildung->topLevelItemCount() > 0) {
        // Clearing the tree lost the current row. Column 1 is named so that the focus does not
        // land in the marker column.
        vtKlassenbildung->setCurrentItem(vtKlassenbildung->topLevelItem(0), 1);
        vtKlassenbildung->topLevelItem(0)->setSelected(true);
    }
    // Also covers the empty tree, where no item becomes current and the signal handler does not
    // colour anything.
    Faerben();
}

void TForm_StatistikmodulKlassenbildung::Texte_Aktualisieren()
{
    // Stops at the shorter of the two, so neither a missing row nor a missing class is accessed if
    // tree and copy differ in length.
    for (int i = 0; i < m_kopie->Anzahl() && i < vtKlassenbildung->topLevelItemCount(); ++i) {
        const TStatistikmodulKlasseBasis *k = m_kopie->Get_Klasse(i);
        QTreeWidgetItem *z = vtKlassenbildung->topLevelItem(i);
        // Classes count from 0 inside and from 1 on screen: class 0 is shown as 1.
        z->setText(1, QString::number(i + 1));
        z->setText(2, k->Untergrenze_Text());
        z->setText(3, k->Obergrenze_Text());
    }
}

void TForm_StatistikmodulKlassenbildung::Faerben()
{
    // One colour step per class: with 10 classes, rows 0 to 9 ask for colours 0 to 9. An empty
    // copy still sets one step, never zero.
    m_verlauf.SetStufen(quint16(std::max(1, m_kopie->Anzahl())));
    const QTreeWidgetItem *fokus = vtKlassenbildung->currentItem();
    for (int i = 0; i < vtKlassenbildung->topLevelItemCount(); ++i) {
        QTreeWidgetItem *z = vtKlassenbildung->topLevelItem(i);
        const QColor farbe = qz::toQColor(m_verlauf.GetFarbe(i));
        // The marker column looks like a button edge and keeps out of the gradient, which covers
        // columns 1 to 3.
        z->setBackground(0, palette().button());
        z->setText(0, z == fokus ? QStringLiteral("▶") : QString());
        for (int c = 1; c < 4; ++c)
            z->setBackground(c, farbe);
    }
}

bool TForm_StatistikmodulKlassenbildung::eventFilter(QObject *watched, QEvent *e)
{
    // the form's own key preview: Tab or Enter on the tree starts editing
    // the focused bound, Enter in an editor ends the edit, both ahead of
    // the form's Enter handling (which would move the focus on or press OK)
    if (e->type() == QEvent::KeyPress && watched == QApplication::focusWidget()) {
        auto *k = static_cast<QKeyEvent *>(e);
        const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
        // Enter on the number pad carries the keypad modifier, which is masked out so that it
        // works like Return. Combinations with Shift, Ctrl or Alt are not handled here.
        if ((k->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier && (enter || k->key() == Qt::Key_Tab)) {
            if (watched == vtKlassenbildung) {
                if (vtKlassenbildung->currentIndex().isValid())
                    vtKlassenbildung->edit(vtKlassenbildung->currentIndex());
                // The key is used up even when there is no cell to edit, so Enter on an empty tree
                // does not press OK.
                return true;
            }
            auto *editor = qobject_cast<QWidget *>(watched);
            // The editors are children of the tree, which tells them from the form's other input
            // fields. Tab inside an editor is passed on to the base class.
            if (enter && editor && vtKlassenbildung->isAncestorOf(editor)) {
                QAbstractItemDelegate *d = vtKlassenbildung->itemDelegate();
                // Commit comes before close, because closing discards the editor together with its
                // text.
                emit d->commitData(editor);
                emit d->closeEditor(editor, QAbstractItemDelegate::NoHint);
                vtKlassenbildung->setFocus();
                return true;
            }
        }
    }
    return TForm_StdDlg::eventFilter(watched, e);
}

void TForm_StatistikmodulKlassenbildung::done(int r)
{
    // With any other result the matrix keeps its old list, since all changes were made on the
    // copy.
    if (r == QDialog::Accepted) {
        TStatistikmodulKlassenliste &liste = m_matrix.Klassenliste();
        liste.Leeren();
        liste.Setze_Spalte(m_kopie->Spalte());
        // Adds copies, so the classes in m_kopie remain its own and can be counted against the
        // list afterwards.
        for (int i = 0; i < m_kopie->Anzahl(); ++i)
            liste.Hinzufuegen(m_kopie->Get_Klasse(i)->Kopie());
        // an exception would end the program from here: the message instead
        if (liste.Anzahl() != m_kopie->Anzahl())
            qz::MessageDlg(QStringLiteral("Die neue Klassenliste konnte nicht vollständig geschrieben werden."),
                           qz::MessageType::Error, qz::DialogButton::Ok);
    }
    TForm_StdDlg::done(r);
}
