/*
 * Computes a value from a formula that is typed in or taken from a stored regression or
 * significance analysis. Each of the three pages has its branch in Berechnen, which gathers the
 * values typed into the page's table, has them evaluated and hands the outcome to Berechnet, where
 * it goes into Ergebnis and onto the label. An analysis first has to be taken over with its
 * button, which loads it into m_regression or m_signifikanz. With IRW_Modus only the formula page
 * remains and the button for computing is hidden. The mode is applied at the first showing and so
 * has to be set before.
 */
#include "statistics/ui/tform_statistikmodulformelassistent.h"

#include "core/dialogs.h"
#include "statistics/ui/tform_statistikmodulformelassistentopen.h"
#include "statistics/ui/tformeltastatur.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace qz::statistics;

namespace {

// The on-screen keyboard is built with these names in both modes; Modus_Anwenden then hides their
// keys unless IRW_Modus is set.
const QStringList kNamenIRW = {QStringLiteral("MV"), QStringLiteral("MB")};

void info(const QString &t)
{
    qz::MessageDlg(t, qz::MessageType::Information, qz::DialogButton::Ok);
}

QTableWidget *tabelle(QWidget *eltern, const char *name, const QStringList &koepfe)
{
    auto *t = new QTableWidget(0, int(koepfe.size()), eltern);
    t->setObjectName(QLatin1String(name));
    t->setHorizontalHeaderLabels(koepfe);
    t->horizontalHeader()->setStretchLastSection(true);
    t->verticalHeader()->hide();
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    // An editor opens as soon as a cell is entered. The cells that must stay as they are get
    // protected one by one through the flag in zelle.
    t->setEditTriggers(QAbstractItemView::AllEditTriggers);
    return t;
}

// A cell; only the cells of values are edited.
QTableWidgetItem *zelle(const QString &text, bool bearbeitbar = false)
{
    auto *z = new QTableWidgetItem(text);
    // A new QTableWidgetItem is editable by default, so the flag has to be taken away.
    if (!bearbeitbar)
        z->setFlags(z->flags() & ~Qt::ItemIsEditable);
    return z;
}

QString zahl(const std::optional<double> &w)
{
    // A missing value becomes an empty cell, which keeps it apart from a value of 0.
    return w ? Zahl_Text(*w) : QString();
}

// The rows of a table, one text list per row.
void fuellen(QTableWidget *t, const std::vector<QStringList> &zeilen, int bearbeitbareSpalte = -1)
{
    // Signals are blocked during the filling. Otherwise setting the cells of GridQualitativ would
    // reach its itemChanged handler as if the user had ticked a box. The default column -1 matches
    // no cell and leaves the whole table read-only.
    const QSignalBlocker sperre(t);
    t->setRowCount(int(zeilen.size()));
    for (size_t z = 0; z < zeilen.size(); ++z)
        for (int s = 0; s < zeilen[z].size(); ++s)
            t->setItem(int(z), s, zelle(zeilen[z][s], s == bearbeitbareSpalte));
}

QString text(const QTableWidget *t, int z, int s)
{
    const QTableWidgetItem *i = t->item(z, s);
    // A cell that was not filled has no item, which counts as empty text.
    return i ? i->text() : QString();
}

} // namespace

// Builds the dialog for the full range of functions; what IRW_Modus takes away is hidden later by
// Modus_Anwenden, because the mode is not known here yet.
TForm_StatistikmodulFormelassistent::TForm_StatistikmodulFormelassistent(QWidget *owner, TDM_Datenbanken &dm)
    : TForm_StdDlg(owner)
    , m_dm(dm)
    , m_store(std::make_unique<TDM_FormelAssistent>(dm))
{
    setObjectName(QStringLiteral("Form_StatistikmodulFormelassistent"));
    setWindowTitle(QStringLiteral("Formelassistent"));
    resize(760, 560);
    Seiten = new QTabWidget(this);
    Seiten->setObjectName(QStringLiteral("Seiten"));
    // The order of the tabs is relied on: Berechnen and Modus_Anwenden address them as 0 for the
    // free formula, 1 for the regression and 2 for the significance analysis.
    Seiten->addTab(Seite_Formel(), QStringLiteral("&freie Formeleingabe"));
    Seiten->addTab(Seite_Analysen(true), QStringLiteral("Formel aus &Regressionsanalyse"));
    Seiten->addTab(Seite_Analysen(false), QStringLiteral("Formel aus &Signifikanzanalyse"));
    Hauptlayout->insertWidget(0, Seiten, 1);

    // the result with its rounding, and the computation
    auto *unten = new QHBoxLayout;
    GroupErgebnis = new QGroupBox(QStringLiteral(" Ergebnis "), this);
    GroupErgebnis->setObjectName(QStringLiteral("GroupErgebnis"));
    auto *ge = new QHBoxLayout(GroupErgebnis);
    LabelErgebnis = new QLabel(GroupErgebnis);
    LabelErgebnis->setObjectName(QStringLiteral("LabelErgebnis"));
    LabelErgebnis->setTextInteractionFlags(Qt::TextSelectableByMouse);
    QFont f = LabelErgebnis->font();
    f.setBold(true);
    LabelErgebnis->setFont(f);
    ge->addWidget(LabelErgebnis, 1);
    unten->addWidget(GroupErgebnis, 1);
    PanelRunden = new QWidget(this);
    PanelRunden->setObjectName(QStringLiteral("PanelRunden"));
    auto *pr = new QHBoxLayout(PanelRunden);
    cxCheckBox1 = new QCheckBox(QStringLiteral("runden auf"), PanelRunden);
    cxCheckBox1->setObjectName(QStringLiteral("cxCheckBox1"));
    cxSpinEdit1 = new QSpinBox(PanelRunden);
    cxSpinEdit1->setObjectName(QStringLiteral("cxSpinEdit1"));
    cxSpinEdit1->setRange(0, 10);
    cxSpinEdit1->setValue(2);
    pr->addWidget(cxCheckBox1);
    pr->addWidget(cxSpinEdit1);
    pr->addWidget(new QLabel(QStringLiteral("Nachkommastellen"), PanelRunden));
    pr->addStretch();
    unten->addWidget(PanelRunden);
    btnBerechnen = new QPushButton(QStringLiteral("&Berechnen"), this);
    btnBerechnen->setObjectName(QStringLiteral("btnBerechnen"));
    btnBerechnen->setAutoDefault(false);
    unten->addWidget(btnBerechnen);
    Hauptlayout->insertLayout(1, unten);

    // A change of the rounding only writes the label anew; nothing is computed again, and Ergebnis
    // keeps its value.
    connect(cxCheckBox1, &QCheckBox::toggled, this, [this] { Ergebnis_Zeigen(); });
    connect(cxSpinEdit1, &QSpinBox::valueChanged, this, [this] { Ergebnis_Zeigen(); });
    connect(btnBerechnen, &QPushButton::clicked, this, [this] { Fehler_Anzeigen([this] { Berechnen(); }); });
    // OK must not close the dialog by itself, so its own result is taken away. Closing goes
    // through Bestaetigen and accept instead.
    Button_OK->SetModalResult(qz::ModalResult::None);
    connect(Button_OK, &QPushButton::clicked, this, [this] {
        if (Bestaetigen())
            accept();
    });
}

TForm_StatistikmodulFormelassistent::~TForm_StatistikmodulFormelassistent() = default;

QWidget *TForm_StatistikmodulFormelassistent::Seite_Formel()
{
    auto *seite = new QWidget(this);
    seite->setObjectName(QStringLiteral("SeiteFormel"));
    auto *g = new QGridLayout(seite);
    auto *l = new QLabel(QStringLiteral("Formel:"), seite);
    EditFormel = new QLineEdit(seite);
    EditFormel->setObjectName(QStringLiteral("EditFormel"));
    EditFormel->setMaxLength(4000);
    // Sends the keys typed into this field through eventFilter first.
    EditFormel->installEventFilter(this);
    l->setBuddy(EditFormel);
    auto *zeile = new QHBoxLayout;
    zeile->addWidget(l);
    zeile->addWidget(EditFormel, 1);
    g->addLayout(zeile, 0, 0, 1, 2);
    Tastatur = new TFormeltastatur(
        seite, [this](const QString &t) { TFormeltastatur::Taste_In(EditFormel, t, kNamenIRW); }, kNamenIRW);
    Tastatur->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Maximum);
    g->addWidget(Tastatur, 1, 0, Qt::AlignTop);
    GridParameter = tabelle(seite, "GridParameter", {QStringLiteral("Parameter"), QStringLiteral("Wert")});
    GridParameter->setColumnWidth(0, 120);
    g->addWidget(GridParameter, 1, 1);
    auto *knoepfe = new QHBoxLayout;
    btnFormelLaden = new QPushButton(QStringLiteral("Formel &laden"), seite);
    btnFormelLaden->setObjectName(QStringLiteral("btnFormelLaden"));
    btnFormelSpeichern = new QPushButton(QStringLiteral("Formel &speichern"), seite);
    btnFormelSpeichern->setObjectName(QStringLiteral("btnFormelSpeichern"));
    for (QPushButton *b : {btnFormelLaden, btnFormelSpeichern}) {
        b->setAutoDefault(false);
        knoepfe->addWidget(b);
    }
    knoepfe->addStretch();
    g->addLayout(knoepfe, 2, 0, 1, 2);
    g->setColumnStretch(1, 1);
    g->setRowStretch(1, 1);
    // The signal comes on Enter and when the focus leaves the field, so the parameter table
    // follows the formula before values are typed into it. setText does not raise it, which is why
    // Formel_Laden and showEvent call Parameter_Ermitteln themselves.
    connect(EditFormel, &QLineEdit::editingFinished, this, [this] { Parameter_Ermitteln(); });
    connect(btnFormelLaden, &QPushButton::clicked, this, [this] { Fehler_Anzeigen([this] { Formel_Laden(); }); });
    connect(btnFormelSpeichern, &QPushButton::clicked, this,
            [this] { Fehler_Anzeigen([this] { Formel_Speichern(); }); });
    return seite;
}

// Builds either analysis page. The list, the description and the button are made alike and then
// stored in the members of the chosen kind; the regression page returns early, and the rest
// belongs to the significance page.
QWidget *TForm_StatistikmodulFormelassistent::Seite_Analysen(bool regression)
{
    auto *seite = new QWidget(this);
    seite->setObjectName(regression ? QStringLiteral("SeiteRegression") : QStringLiteral("SeiteSignifikanz"));
    auto *v = new QVBoxLayout(seite);
    auto *oben = new QHBoxLayout;
    QTableWidget *liste = tabelle(seite, regression ? "ListeRegression" : "ListeSignifikanz",
                                  {QStringLiteral("Bezeichnung"), QStringLiteral("Formel")});
    // The list is for choosing only, so the edit triggers set by tabelle are taken back.
    liste->setEditTriggers(QAbstractItemView::NoEditTriggers);
    liste->setColumnWidth(0, 180);
    auto *memo = new QPlainTextEdit(seite);
    memo->setObjectName(regression ? QStringLiteral("MemoRegression") : QStringLiteral("MemoSignifikanz"));
    memo->setReadOnly(true);
    oben->addWidget(liste, 2);
    oben->addWidget(memo, 1);
    v->addLayout(oben, 1);
    auto *verwenden = new QPushButton(regression ? QStringLiteral("Regressionsanalyse verwenden")
                                                 : QStringLiteral("Signifikanzanalyse verwenden"),
                                      seite);
    verwenden->setObjectName(regression ? QStringLiteral("btnRegressionVerwenden")
                                        : QStringLiteral("btnSignifikanzVerwenden"));
    verwenden->setAutoDefault(false);
    v->addWidget(verwenden, 0, Qt::AlignLeft);
    auto *gruppe = new QGroupBox(seite);
    auto *gg = new QGridLayout(gruppe);
    v->addWidget(gruppe, 2);
    // Both choices are members, so this names the member list itself and no copy. The handler
    // thereby sees what Listen_Oeffnen fills in later, and the reference stays valid after this
    // method ends because the list belongs to the dialog.
    const auto &analysen = regression ? m_regressionen : m_signifikanzen;
    connect(liste, &QTableWidget::currentCellChanged, this, [memo, &analysen](int z) {
        // The row is -1 when no cell is current, and the list may be shorter than the table; both
        // give an empty description.
        memo->setPlainText(z >= 0 && z < int(analysen.size()) ? analysen[size_t(z)].Beschreibung : QString());
    });
    if (regression) {
        ListeRegression = liste;
        MemoRegression = memo;
        btnRegressionVerwenden = verwenden;
        GroupRegression = gruppe;
        gruppe->setObjectName(QStringLiteral("GroupRegression"));
        gruppe->setTitle(QStringLiteral("Parameter und Koeffizienten"));
        GridKoeffizienten =
            tabelle(gruppe, "GridKoeffizienten", {QStringLiteral("Koeffizient"), QStringLiteral("Schätzwert")});
        // "Wert" has to stay column 2: Regression_Verwenden makes that column editable, and
        // Berechnen reads it back.
        GridRegressionParameter = tabelle(gruppe, "GridRegressionParameter",
                                          {QStringLiteral("Parameter"), QStringLiteral("Eingabefeld"),
                                           QStringLiteral("Wert"), QStringLiteral("Eingabemaske")});
        gg->addWidget(GridKoeffizienten, 0, 0);
        gg->addWidget(GridRegressionParameter, 0, 1);
        gg->setColumnStretch(0, 1);
        gg->setColumnStretch(1, 2);
        connect(verwenden, &QPushButton::clicked, this,
                [this] { Fehler_Anzeigen([this] { Regression_Verwenden(); }); });
        return seite;
    }
    ListeSignifikanz = liste;
    MemoSignifikanz = memo;
    btnSignifikanzVerwenden = verwenden;
    GroupSignifikanz = gruppe;
    gruppe->setObjectName(QStringLiteral("GroupSignifikanz"));
    gruppe->setTitle(QStringLiteral("Werte"));
    LabelMittelwert = new QLabel(QStringLiteral("Mittelwert: "), gruppe);
    LabelMittelwert->setObjectName(QStringLiteral("LabelMittelwert"));
    GridQualitativ = tabelle(gruppe, "GridQualitativ",
                             {QStringLiteral("Auswahl"), QStringLiteral("Eingabefeld"), QStringLiteral("Parameter"),
                              QStringLiteral("Koeffizient"), QStringLiteral("Merkmal"), QStringLiteral("Schätzwert"),
                              QStringLiteral("Eingabemaske")});
    // Here the values typed in are in column 4, used by Signifikanz_Verwenden and Berechnen.
    GridQuantitativ =
        tabelle(gruppe, "GridQuantitativ",
                {QStringLiteral("Eingabefeld"), QStringLiteral("Parameter"), QStringLiteral("Koeffizient"),
                 QStringLiteral("Schätzwert"), QStringLiteral("Wert (Parameter)"), QStringLiteral("Eingabemaske")});
    gg->addWidget(LabelMittelwert, 0, 0);
    gg->addWidget(GridQualitativ, 1, 0);
    gg->addWidget(GridQuantitativ, 2, 0);
    // A click on a box is passed on as a choice of its row. Kategorie_Waehlen updates the list of
    // factors, and Haken_Setzen then sets all boxes from that list, so the list decides what is
    // ticked and not the click. Before an analysis is taken over there is nothing to choose.
    connect(GridQualitativ, &QTableWidget::itemChanged, this, [this](QTableWidgetItem *i) {
        if (!m_signifikanz || i->column() != 0)
            return;
        Kategorie_Waehlen(m_signifikanz->Qualitativ, i->row());
        Haken_Setzen();
    });
    connect(verwenden, &QPushButton::clicked, this, [this] { Fehler_Anzeigen([this] { Signifikanz_Verwenden(); }); });
    return seite;
}

// Meant to run once per dialog: with IRW_Modus it moves widgets into a new layout, and a second
// run would insert yet another.
void TForm_StatistikmodulFormelassistent::Modus_Anwenden()
{
    // the reference-value mode: the formula with MV and MB and the rounding
    Seiten->setTabVisible(1, !IRW_Modus);
    Seiten->setTabVisible(2, !IRW_Modus);
    GroupErgebnis->setVisible(!IRW_Modus);
    btnBerechnen->setVisible(!IRW_Modus);
    // In this mode the table only lists the names of the parameters, without a column for values.
    GridParameter->setColumnHidden(1, IRW_Modus);
    for (const QString &n : kNamenIRW)
        Tastatur->Knopf(n)->setVisible(IRW_Modus);
    if (IRW_Modus) {
        // the loading and saving buttons below the rounding panel
        auto *unter = new QVBoxLayout;
        Hauptlayout->removeWidget(PanelRunden);
        unter->addWidget(PanelRunden);
        auto *knoepfe = new QHBoxLayout;
        knoepfe->addWidget(btnFormelLaden);
        knoepfe->addWidget(btnFormelSpeichern);
        knoepfe->addStretch();
        unter->addLayout(knoepfe);
        // Position 1 lies directly below the tabs at position 0 and pushes the row built in the
        // constructor further down.
        Hauptlayout->insertLayout(1, unter);
        Seiten->setCurrentIndex(0);
        resize(width(), 290);
    }
}

// The flag limits the preparation to the first showing. Modus_Anwenden comes first, since the
// later steps depend on the mode: the lists are loaded only where their pages are visible. A
// formula set beforehand gets its parameters here.
void TForm_StatistikmodulFormelassistent::showEvent(QShowEvent *e)
{
    if (!m_modusAngewendet) {
        m_modusAngewendet = true;
        Modus_Anwenden();
        if (!IRW_Modus)
            Fehler_Anzeigen([this] { Listen_Oeffnen(); });
        if (!EditFormel->text().trimmed().isEmpty())
            Parameter_Ermitteln();
    }
    TForm_StdDlg::showEvent(e);
    Ergebnis_Zeigen();
}

// Drops the loaded lists while the dialog is hidden. The tables keep their rows, so code that
// takes a row as an index has to check it against the list.
void TForm_StatistikmodulFormelassistent::hideEvent(QHideEvent *e)
{
    m_regressionen.clear();
    m_signifikanzen.clear();
    TForm_StdDlg::hideEvent(e);
}

// Loads the analyses of both kinds and shows each list in its table, row for entry. The rows have
// to keep that order, since the row number is later used as the index.
void TForm_StatistikmodulFormelassistent::Listen_Oeffnen()
{
    m_regressionen = m_store->Angebotene_Analysen(Analyseart::Regression);
    m_signifikanzen = m_store->Angebotene_Analysen(Analyseart::Signifikanz);
    auto zeigen = [](QTableWidget *t, const std::vector<TDM_FormelAssistent::Angebotene_Analyse> &a) {
        std::vector<QStringList> z;
        for (const auto &x : a)
            z.push_back({x.Bezeichnung, x.Calc_Formel()});
        fuellen(t, z);
        // Row -1 leaves an empty table without a current cell; otherwise the first analysis is
        // preselected.
        t->setCurrentCell(a.empty() ? -1 : 0, 0);
    };
    zeigen(ListeRegression, m_regressionen);
    zeigen(ListeSignifikanz, m_signifikanzen);
    // The description is also set here, because currentCellChanged comes only when the current
    // cell really changes.
    if (!m_regressionen.empty())
        MemoRegression->setPlainText(m_regressionen.front().Beschreibung);
    if (!m_signifikanzen.empty())
        MemoSignifikanz->setPlainText(m_signifikanzen.front().Beschreibung);
}

bool TForm_StatistikmodulFormelassistent::eventFilter(QObject *o, QEvent *e)
{
    if (o == EditFormel && e->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(e);
        const int taste = k->key();
        // Keys that confirm, leave the field or jump to its ends are passed on without a test of
        // the character.
        if (taste == Qt::Key_Return || taste == Qt::Key_Enter || taste == Qt::Key_Tab || taste == Qt::Key_Backtab
            || taste == Qt::Key_Escape || taste == Qt::Key_Home || taste == Qt::Key_End)
            return TForm_StdDlg::eventFilter(o, e);
        // Returning true marks the key as handled, so a refused character does not reach the
        // field.
        if (!TFormeltastatur::Zeichen_Erlaubt(k))
            return true;
    }
    return TForm_StdDlg::eventFilter(o, e);
}

// --- free formula ----------------------------------------------------------------------------------------

std::vector<Formelparameter> TForm_StatistikmodulFormelassistent::Parameter_Lesen() const
{
    // Reads names and values as they stand in the table. The other two fields of a parameter have
    // no column here and stay empty.
    std::vector<Formelparameter> p;
    for (int z = 0; z < GridParameter->rowCount(); ++z)
        p.push_back({text(GridParameter, z, 0), text(GridParameter, z, 1), QString(), QString()});
    return p;
}

void TForm_StatistikmodulFormelassistent::Parameter_Zeigen(const std::vector<Formelparameter> &p)
{
    std::vector<QStringList> z;
    for (const Formelparameter &x : p)
        z.push_back({x.Parameter, x.Wert});
    // Column 1 holds the values and is the only one open for editing.
    fuellen(GridParameter, z, 1);
}

// Reads the table before matching it with the formula, so that Parameter_Abgleichen gets the
// values typed in so far. It works on the list in place, and the changed list is then shown. Its
// result is a row to go to, or negative for none.
void TForm_StatistikmodulFormelassistent::Parameter_Ermitteln()
{
    std::vector<Formelparameter> p = Parameter_Lesen();
    const int erste = Parameter_Abgleichen(EditFormel->text(), p);
    Parameter_Zeigen(p);
    if (erste >= 0) {
        // With IRW_Modus the value column is hidden, so the cell with the name becomes current
        // instead.
        GridParameter->setCurrentCell(erste, IRW_Modus ? 0 : 1);
        if (isVisible() && !IRW_Modus)
            GridParameter->setFocus();
    }
}

void TForm_StatistikmodulFormelassistent::Formel_Laden()
{
    TForm_StatistikmodulFormelassistentOpen d(this, m_dm);
    d.Setze_Art(Formelart);
    d.Setze_Modus(TForm_StatistikmodulFormelassistentOpen::Oeffnen);
    if (!d.Ausfuehren())
        return;
    // Emptied before matching; otherwise values typed for the old formula would be offered to the
    // parameters of the loaded one. A cancelled dialog has already returned above and leaves
    // formula and values alone.
    GridParameter->setRowCount(0);
    EditFormel->setText(d.Formel());
    Parameter_Ermitteln();
}

void TForm_StatistikmodulFormelassistent::Formel_Speichern()
{
    // A formula made up only of spaces counts as empty and is refused before the dialog opens.
    const QString formel = EditFormel->text().trimmed();
    if (formel.isEmpty()) {
        info(QStringLiteral("Bitte geben Sie eine Formel ein."));
        return;
    }
    TForm_StatistikmodulFormelassistentOpen d(this, m_dm);
    d.Setze_Art(Formelart);
    d.Setze_Modus(TForm_StatistikmodulFormelassistentOpen::Speichern);
    d.Setze_Formel(formel);
    d.Ausfuehren();
}

// --- analyses --------------------------------------------------------------------------------------------

void TForm_StatistikmodulFormelassistent::Regression_Verwenden()
{
    // Without a valid row nothing happens, and an analysis taken over earlier stays in use.
    const int z = ListeRegression->currentRow();
    if (z < 0 || z >= int(m_regressionen.size()))
        return;
    const auto &a = m_regressionen[size_t(z)];
    // From here on the page works with this loaded set. Choosing another row in the list changes
    // only the description; Berechnen stays with the analysis taken over last, which is why the
    // title of the group names it.
    m_regression =
        Regression_Laden(a.Analyse, m_store->Koeffizienten(a.Analyse), m_store->Profilspalten(a.Analyse.Profil));
    std::vector<QStringList> k;
    for (const Koeffizient_Satz &x : m_regression->Koeffizienten)
        k.push_back({x.Variablenname, zahl(x.Schaetzwert)});
    fuellen(GridKoeffizienten, k);
    std::vector<QStringList> p;
    for (const Formelparameter &x : m_regression->Parameter)
        p.push_back({x.Parameter, x.Eingabefeld, x.Wert, x.Eingabemaske});
    fuellen(GridRegressionParameter, p, 2);
    GroupRegression->setTitle(
        QStringLiteral("Parameter und Koeffizienten (für Regressionanalyse \"%1\")").arg(a.Bezeichnung));
}

void TForm_StatistikmodulFormelassistent::Signifikanz_Verwenden()
{
    const int z = ListeSignifikanz->currentRow();
    if (z < 0 || z >= int(m_signifikanzen.size()))
        return;
    const auto &a = m_signifikanzen[size_t(z)];
    // Has to be set before Qualitativ_Zeigen, which reads it without a test. Loading replaces the
    // earlier set together with the values typed into it.
    m_signifikanz = Signifikanz_Laden(m_store->Koeffizienten(a.Analyse), m_store->Profilspalten(a.Analyse.Profil));
    // Without a constant the label shows no number, so that a missing mean value does not look
    // like 0.
    LabelMittelwert->setText(QStringLiteral("Mittelwert: ")
                             + (m_signifikanz->Hat_Konstante ? zahl(m_signifikanz->Konstante) : QString()));
    Qualitativ_Zeigen();
    std::vector<QStringList> q;
    for (const Quantitativer_Faktor &x : m_signifikanz->Quantitativ)
        q.push_back({x.Eingabefeld, x.Parameter, x.Koeffizient, zahl(x.Schaetzwert), x.Wert, x.Eingabemaske});
    fuellen(GridQuantitativ, q, 4);
    GroupSignifikanz->setTitle(QStringLiteral("Werte (für Signifikanzanalyse \"%1\")").arg(a.Bezeichnung));
}

void TForm_StatistikmodulFormelassistent::Qualitativ_Zeigen()
{
    // The first column gets an empty text so that each row has an item there; Haken_Setzen needs
    // it to put the check box on.
    std::vector<QStringList> z;
    for (const Qualitativer_Faktor &x : m_signifikanz->Qualitativ)
        z.push_back(
            {QString(), x.Eingabefeld, x.Parameter, x.Koeffizient, x.Merkmal, zahl(x.Schaetzwert), x.Eingabemaske});
    fuellen(GridQualitativ, z);
    Haken_Setzen();
}

// Expects an analysis that has been taken over and a table with one row per factor, in the same
// order. Signals are blocked because setting flags and ticks would raise itemChanged and so call
// this method again.
void TForm_StatistikmodulFormelassistent::Haken_Setzen()
{
    const QSignalBlocker sperre(GridQualitativ);
    for (size_t i = 0; i < m_signifikanz->Qualitativ.size(); ++i) {
        QTableWidgetItem *c = GridQualitativ->item(int(i), 0);
        // The cell can be ticked but not typed into; without the checkable flag the user could not
        // change the box.
        c->setFlags((c->flags() | Qt::ItemIsUserCheckable) & ~Qt::ItemIsEditable);
        c->setCheckState(m_signifikanz->Qualitativ[i].Auswahl ? Qt::Checked : Qt::Unchecked);
    }
}

// --- computation -----------------------------------------------------------------------------------------

void TForm_StatistikmodulFormelassistent::Berechnet(const Formelwert &w)
{
    // The label is updated before the message, so an empty result is already visible when the
    // reason is shown. A result without a value leaves Ergebnis empty.
    Ergebnis = w.Wert;
    Ergebnis_Zeigen();
    if (!w.Wert)
        info(w.Meldung);
}

// The old result is cleared first. If no analysis has been taken over or the evaluation fails,
// neither the label nor Bestaetigen can then present a value from an earlier run.
void TForm_StatistikmodulFormelassistent::Berechnen()
{
    Ergebnis.reset();
    Ergebnis_Zeigen();
    switch (Seiten->currentIndex()) {
    // The free formula takes its parameters straight from the table, while the other two branches
    // first write the typed values into their loaded set.
    case 0: Berechnet(Freie_Formel_Berechnen(EditFormel->text(), Parameter_Lesen())); return;
    case 1:
        if (!m_regression) {
            info(QStringLiteral("Bitte wählen Sie eine Regressionsanalyse aus und übernehmen Sie sie mit "
                                "\"Regressionsanalyse verwenden\"."));
            return;
        }
        // Row i of the table belongs to parameter i, as filled by Regression_Verwenden; column 2
        // holds the value.
        for (size_t i = 0; i < m_regression->Parameter.size(); ++i)
            m_regression->Parameter[i].Wert = text(GridRegressionParameter, int(i), 2);
        Berechnet(Regression_Berechnen(*m_regression));
        return;
    default:
        if (!m_signifikanz) {
            info(QStringLiteral("Bitte wählen Sie eine Signifikanzanalyse aus und übernehmen Sie sie mit "
                                "\"Signifikanzanalyse verwenden\"."));
            return;
        }
        // Only the quantitative factors have typed values to collect. The choice among the
        // qualitative ones is already in m_signifikanz, since each tick is taken over at once.
        for (size_t i = 0; i < m_signifikanz->Quantitativ.size(); ++i)
            m_signifikanz->Quantitativ[i].Wert = text(GridQuantitativ, int(i), 4);
        Berechnet(Signifikanz_Berechnen(*m_signifikanz));
    }
}

void TForm_StatistikmodulFormelassistent::Ergebnis_Zeigen()
{
    // The rounding enters only into the text: with the box ticked and 2 in the field, the label is
    // asked for two decimal places while Ergebnis stays as computed.
    LabelErgebnis->setText(Ergebnis_Text(Ergebnis, cxCheckBox1->isChecked(), cxSpinEdit1->value()));
}

// Missing results cause a notice but do not hold the dialog open, as the method returns true
// either way. With IRW_Modus no value is computed, so its absence is not mentioned.
bool TForm_StatistikmodulFormelassistent::Bestaetigen()
{
    if (!IRW_Modus && !Ergebnis)
        info(QStringLiteral("Es wurde kein Wert berechnet; es wird kein Wert übernommen."));
    return true;
}
