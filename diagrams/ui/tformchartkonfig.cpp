/*
 * Builds a tabbed dialog that edits the look of a live chart, with no working copy of its own. A
 * control's signal runs a small step through Aendern, which reads the chart's settings, lets the
 * step change them and applies the whole set again. The other way, Seite_Laden, Reihe_Laden and
 * Titel_Laden fill the controls from the chart while m_geladen is false, so the signals this
 * causes write nothing back. Writing starts with the first show, after a snapshot is taken as XML;
 * leaving the dialog other than by OK applies that snapshot. Zooming and shifting bypass this path
 * and go to m_steuerung.
 */
#include "diagrams/ui/tformchartkonfig.h"

#include "core/dialogs.h"

#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QEvent>
#include <QFontDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineSeries>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace qz::diagrams;

// f is both the colour the dialog opens with and the result. A cancelled QColorDialog returns an
// invalid colour, and f then keeps its value.
std::function<bool(QWidget *, QColor &)> TFormChartKonfig::Farbwahl = [](QWidget *w, QColor &f) {
    const QColor c = QColorDialog::getColor(f, w);
    if (!c.isValid())
        return false;
    f = c;
    return true;
};

// QFontDialog knows no colour, so the third parameter is left as it came and callers store the old
// text colour again. A replacement put here may change it, which is why callers pass it and write
// it back.
std::function<bool(QWidget *, QFont &, QColor &)> TFormChartKonfig::Schriftwahl = [](QWidget *w, QFont &f, QColor &) {
    bool ok = false;
    const QFont n = QFontDialog::getFont(&ok, f, w);
    if (ok)
        f = n;
    return ok;
};

// text is the preset of the input line and, after OK, the answer. An empty answer confirmed with
// OK counts as a choice and returns true.
std::function<bool(QWidget *, const QString &, const QString &, QString &)> TFormChartKonfig::Textwahl =
    [](QWidget *w, const QString &titel, const QString &frage, QString &text) {
        bool ok = false;
        const QString n = QInputDialog::getText(w, titel, frage, QLineEdit::Normal, text, &ok);
        if (ok)
            text = n;
        return ok;
    };

namespace {

// The parent owns the button, so nobody deletes it. The object name is what findChild and style
// sheets can address it by.
QPushButton *ckKnopf(QWidget *eltern, const char *name, const QString &text)
{
    auto *b = new QPushButton(text, eltern);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

QCheckBox *ckHaken(QWidget *eltern, const char *name, const QString &text)
{
    auto *b = new QCheckBox(text, eltern);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

// The range has to be set before the value, because a scroll bar clamps to its current range. With
// the default range 0 to 99, a value of 360 would first become 99 and then be raised to 270 by
// setRange(270, 360), the wrong end of the bar.
QScrollBar *ckLeiste(QWidget *eltern, const char *name, int von, int bis, int wert)
{
    auto *s = new QScrollBar(Qt::Horizontal, eltern);
    s->setObjectName(QString::fromLatin1(name));
    s->setRange(von, bis);
    s->setValue(wert);
    s->setMinimumWidth(180);
    return s;
}

// Paints the label as a colour sample. The style sheet takes the colour as "#rrggbb", which
// QColor::name delivers.
void ckMuster(QLabel *l, quint32 farbe)
{
    l->setStyleSheet(QStringLiteral("background-color: %1; border: 1px solid gray;").arg(Farbe_aus_Wert(farbe).name()));
}

} // namespace

// A Steuerung counts as given when its Zoomen is set; otherwise the standard one for this chart
// view is used. The constructor reads nothing from the chart settings: the pages stay unfilled
// until showEvent.
TFormChartKonfig::TFormChartKonfig(QWidget *owner, QChartView *Chart, Chartsteuerung Steuerung)
    : TForm_StdDlg(owner)
    , m_chart(Chart)
    , m_steuerung(Steuerung.Zoomen ? std::move(Steuerung) : Standardsteuerung(Chart))
{
    setObjectName(QStringLiteral("FormChartKonfig"));
    setWindowTitle(QStringLiteral("Diagramm-Einstellungen"));
    BitBtn_Std_Help->setProperty("HelpContext", 1000600);
    // The order of the four addTab calls fixes the page numbers 0 to 3 that Seite_Laden switches
    // on, and Reihe_Verschieben asks for page 2 by number. Moving a page means changing those
    // places too.
    PageControl = new QTabWidget(this);
    PageControl->setObjectName(QStringLiteral("PageControl1"));
    PageControl->addTab(Seite_Ansicht(), QStringLiteral("Ansicht"));
    PageControl->addTab(Seite_Hintergrund(), QStringLiteral("Hintergrund"));
    PageControl->addTab(Seite_Datenreihen(), QStringLiteral("Datenreihen"));
    PageControl->addTab(Seite_Titel(), QStringLiteral("Titel"));
    Hauptlayout->insertWidget(0, PageControl, 1);
    // Connected only after all pages exist. The first addTab already emits currentChanged, and
    // loading page 0 also sets CheckBoxLegende, a pointer that Seite_Datenreihen fills in later.
    connect(PageControl, &QTabWidget::currentChanged, this, [this](int s) { Seite_Laden(s); });
    // zooming the chart enables the standard view, undoing it disables it
    if (Chart && Chart->metaObject()->indexOfSignal("Ansicht_Geaendert(bool)") >= 0)
        connect(Chart, SIGNAL(Ansicht_Geaendert(bool)), BtnStandard, SLOT(setEnabled(bool)));
}

TFormChartKonfig::~TFormChartKonfig() = default;

// Builds the view page. The zoom and arrow buttons call m_steuerung directly, while the 3D
// controls go through Aendern and so take part in the settings and their snapshot.
QWidget *TFormChartKonfig::Seite_Ansicht()
{
    auto *w = new QWidget;
    w->setObjectName(QStringLiteral("TabSheetAnsicht"));
    auto *l = new QVBoxLayout(w);
    auto *z = new QHBoxLayout;
    BtnVergroessern = ckKnopf(w, "BtnVergroessern", QStringLiteral("Ver&größern"));
    BtnVerkleinern = ckKnopf(w, "BtnVerkleinern", QStringLiteral("Ver&kleinern"));
    BtnStandard = ckKnopf(w, "BtnStandardansicht", QStringLiteral("Standard&ansicht"));
    // Nothing has been zoomed or shifted through this dialog yet. Each zoom or arrow button
    // enables the button, and a click on it disables it again.
    BtnStandard->setEnabled(false);
    z->addWidget(BtnVergroessern);
    z->addWidget(BtnVerkleinern);
    z->addWidget(BtnStandard);
    connect(BtnVergroessern, &QPushButton::clicked, this, [this] {
        // A factor above 1 enlarges and one below 1 shrinks. The two are not reciprocal (1.2 * 0.8
        // = 0.96), so pressing the opposite button does not count as being back at the standard
        // view and BtnStandard stays enabled.
        m_steuerung.Zoomen(1.2);
        BtnStandard->setEnabled(true);
    });
    connect(BtnVerkleinern, &QPushButton::clicked, this, [this] {
        m_steuerung.Zoomen(0.8);
        BtnStandard->setEnabled(true);
    });
    connect(BtnStandard, &QPushButton::clicked, this, [this] {
        m_steuerung.Standardansicht();
        BtnStandard->setEnabled(false);
    });
    // Opposite arrows differ only in the sign of prozent. The flag named horizontal is true for
    // the up and down arrows and false for left and right, so it must not be read as the direction
    // of the arrow.
    const struct {
        const char *name, *text;
        bool horizontal;
        double prozent;
    } pfeile[] = {{"SpeedButton1", "↑", true, 10},
                  {"SpeedButton4", "↓", true, -10},
                  {"SpeedButton3", "←", false, 10},
                  {"SpeedButton2", "→", false, -10}};
    for (const auto &p : pfeile) {
        QPushButton *b = ckKnopf(w, p.name, QString::fromUtf8(p.text));
        b->setMaximumWidth(36);
        // p is captured by value, since the table and the loop variable are gone by the time a
        // button is clicked.
        connect(b, &QPushButton::clicked, this, [this, p] {
            m_steuerung.Verschieben(p.horizontal, p.prozent);
            BtnStandard->setEnabled(true);
        });
        z->addWidget(b);
    }
    z->addStretch(1);
    l->addLayout(z);

    auto *g = new QGroupBox(QStringLiteral(" 3D "), w);
    g->setObjectName(QStringLiteral("GroupBox3D"));
    auto *f = new QFormLayout(g);
    CheckBox3D = ckHaken(g, "CheckBox3D", QStringLiteral("3&D:"));
    f->addRow(CheckBox3D);
    // The bars' limits are also the limits of what the user can store: depth 1 to 100, rotation
    // 270 to 360, elevation 270 to 450. For both angles 360 is the neutral position that
    // BtnZuruecksetzen returns to; for rotation it is the right end, for elevation the middle.
    ScrollTiefe = ckLeiste(g, "ScrollBarTiefe", 1, 100, 1);
    ScrollRotation = ckLeiste(g, "ScrollBarRotation", 270, 360, 360);
    ScrollElevation = ckLeiste(g, "ScrollBarElevation", 270, 450, 360);
    auto *tiefe = new QHBoxLayout;
    tiefe->addWidget(new QLabel(QStringLiteral("2D"), g));
    tiefe->addWidget(ScrollTiefe, 1);
    tiefe->addWidget(new QLabel(QStringLiteral("3D"), g));
    f->addRow(tiefe);
    f->addRow(QStringLiteral("Rotation (&vertikal)"), ScrollRotation);
    f->addRow(QStringLiteral("Rotation (&horizontal)"), ScrollElevation);
    BtnZuruecksetzen = ckKnopf(g, "BtnZuruecksetzen", QStringLiteral("&Zurücksetzen"));
    f->addRow(BtnZuruecksetzen);
    l->addWidget(g);
    l->addStretch(1);

    auto leisten = [this](bool an) {
        for (QScrollBar *s : {ScrollTiefe, ScrollRotation, ScrollElevation})
            s->setEnabled(an);
    };
    leisten(false);
    // Enabling the bars is done outside Aendern, so it also happens while a page is being loaded,
    // when Aendern itself returns without writing.
    connect(CheckBox3D, &QCheckBox::toggled, this, [this, leisten](bool an) {
        leisten(an);
        Aendern([an](Charteinstellungen &e) { e.Dreid = an; });
    });
    connect(ScrollTiefe, &QScrollBar::valueChanged, this,
            [this](int v) { Aendern([v](Charteinstellungen &e) { e.Tiefe = v; }); });
    // Turning the chart also switches the orthogonal view off, in the same step, so the chart is
    // applied once with both values. Moving the bar to 330 stores Rotation 330 and Orthogonal
    // false.
    connect(ScrollRotation, &QScrollBar::valueChanged, this, [this](int v) {
        Aendern([v](Charteinstellungen &e) {
            e.Orthogonal = false;
            e.Rotation = v;
        });
    });
    connect(ScrollElevation, &QScrollBar::valueChanged, this, [this](int v) {
        Aendern([v](Charteinstellungen &e) {
            e.Orthogonal = false;
            e.Elevation = v;
        });
    });
    // Nothing is written here directly: each bar that really moves emits valueChanged and its
    // handler stores the value. A bar already at its target emits nothing.
    connect(BtnZuruecksetzen, &QPushButton::clicked, this, [this] {
        ScrollTiefe->setValue(ScrollTiefe->minimum());
        ScrollRotation->setValue(360);
        ScrollElevation->setValue(360);
    });
    return w;
}

// Builds the background page. Colours are changed by Farbe_Aendern, ticks and the direction by
// Aendern.
QWidget *TFormChartKonfig::Seite_Hintergrund()
{
    auto *w = new QWidget;
    w->setObjectName(QStringLiteral("TabSheetHintergrund"));
    auto *l = new QGridLayout(w);
    BtnBereichsfarbe = ckKnopf(w, "BtnBereichsfarbe", QStringLiteral("Bereichs&farbe..."));
    CheckBoxRand = ckHaken(w, "CheckBoxRand", QStringLiteral("&Rand"));
    auto *g = new QGroupBox(QStringLiteral(" Farbverlauf "), w);
    g->setObjectName(QStringLiteral("GroupBoxVerlauf"));
    auto *gl = new QGridLayout(g);
    CheckBoxVerlauf = ckHaken(g, "CheckBoxVerlauf", QStringLiteral("&Sichtbar"));
    BtnStartfarbe = ckKnopf(g, "BtnStartfarbe", QStringLiteral("Star&tfarbe..."));
    BtnEndfarbe = ckKnopf(g, "BtnEndfarbe", QStringLiteral("En&dfarbe..."));
    MusterStart = new QLabel(g);
    MusterEnde = new QLabel(g);
    for (QLabel *m : {MusterStart, MusterEnde})
        m->setFixedSize(40, 20);
    ComboRichtung = new QComboBox(g);
    ComboRichtung->setObjectName(QStringLiteral("ComboBoxRichtung"));
    // The position in this list is what is stored as Richtung, so the order of the entries carries
    // meaning.
    ComboRichtung->addItems(Verlaufsrichtungen());
    gl->addWidget(CheckBoxVerlauf, 0, 0, 1, 2);
    gl->addWidget(BtnStartfarbe, 1, 0);
    gl->addWidget(MusterStart, 1, 1);
    gl->addWidget(BtnEndfarbe, 2, 0);
    gl->addWidget(MusterEnde, 2, 1);
    gl->addWidget(new QLabel(QStringLiteral("Richtung:"), g), 3, 0);
    gl->addWidget(ComboRichtung, 3, 1);
    l->addWidget(BtnBereichsfarbe, 0, 0);
    l->addWidget(CheckBoxRand, 1, 0);
    l->addWidget(g, 2, 0, 1, 2);
    l->setRowStretch(3, 1);
    l->setColumnStretch(1, 1);

    // The lambda names a field instead of changing it; Farbe_Aendern uses it for reading and for
    // writing. The explicit return type is needed, because a lambda without it would return a copy
    // and not a reference to the field.
    connect(BtnBereichsfarbe, &QPushButton::clicked, this,
            [this] { Farbe_Aendern([](Charteinstellungen &e) -> quint32 & { return e.Bereichsfarbe; }); });
    connect(BtnStartfarbe, &QPushButton::clicked, this,
            [this] { Farbe_Aendern([](Charteinstellungen &e) -> quint32 & { return e.Startfarbe; }); });
    connect(BtnEndfarbe, &QPushButton::clicked, this,
            [this] { Farbe_Aendern([](Charteinstellungen &e) -> quint32 & { return e.Endfarbe; }); });
    connect(CheckBoxRand, &QCheckBox::toggled, this,
            [this](bool an) { Aendern([an](Charteinstellungen &e) { e.Rand = an; }); });
    connect(CheckBoxVerlauf, &QCheckBox::toggled, this, [this](bool an) {
        for (QWidget *x : std::initializer_list<QWidget *> {BtnStartfarbe, BtnEndfarbe, ComboRichtung})
            x->setEnabled(an);
        Aendern([an](Charteinstellungen &e) { e.Verlauf = an; });
    });
    // A combo box reports -1 when no entry is selected; that is not a direction and is not stored.
    connect(ComboRichtung, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (i >= 0)
            Aendern([i](Charteinstellungen &e) { e.Richtung = i; });
    });
    return w;
}

// Builds the series page: on the left the list with its tick marks and the legend switch for the
// whole chart, on the right the controls for one series. Those on the right act on whatever
// Aktuelle_Reihe answers at the moment of the change, so the handlers keep no index of their own.
QWidget *TFormChartKonfig::Seite_Datenreihen()
{
    auto *w = new QWidget;
    w->setObjectName(QStringLiteral("TabSheetDatenreihen"));
    auto *l = new QHBoxLayout(w);
    auto *links = new QVBoxLayout;
    links->addWidget(new QLabel(QStringLiteral("Liste der Datenreihen:"), w));
    ListeReihen = new QListWidget(w);
    ListeReihen->setObjectName(QStringLiteral("CheckListBoxReihen"));
    links->addWidget(ListeReihen, 1);
    auto *kl = new QHBoxLayout;
    BtnTitel = ckKnopf(w, "BtnTitel", QStringLiteral("&Titel..."));
    BtnHoch = ckKnopf(w, "BtnHoch", QStringLiteral("↑"));
    BtnRunter = ckKnopf(w, "BtnRunter", QStringLiteral("↓"));
    BtnHoch->setMaximumWidth(36);
    BtnRunter->setMaximumWidth(36);
    kl->addWidget(BtnTitel);
    kl->addWidget(BtnHoch);
    kl->addWidget(BtnRunter);
    kl->addStretch(1);
    links->addLayout(kl);
    CheckBoxLegende = ckHaken(w, "CheckBoxLegende", QStringLiteral("&Legende"));
    links->addWidget(CheckBoxLegende);
    l->addLayout(links, 1);

    auto *rechts = new QVBoxLayout;
    auto *f = new QFormLayout;
    BtnKurvenfarbe = ckKnopf(w, "BtnKurvenfarbe", QStringLiteral("&Kurvenfarbe..."));
    CheckBoxInLegende = ckHaken(w, "CheckBoxInLegende", QStringLiteral("Sichtbar in Legende"));
    ComboStil = new QComboBox(w);
    ComboStil->setObjectName(QStringLiteral("ComboBoxStil"));
    ComboStil->addItems(Punktstile());
    ComboMuster = new QComboBox(w);
    ComboMuster->setObjectName(QStringLiteral("ComboBoxMuster"));
    ComboMuster->addItems(Muster());
    CheckBoxDimension = ckHaken(w, "CheckBoxDimension", QStringLiteral("&3D"));
    SpinBreite = new QSpinBox(w);
    SpinBreite->setObjectName(QStringLiteral("SpinEditBreite"));
    SpinHoehe = new QSpinBox(w);
    SpinHoehe->setObjectName(QStringLiteral("SpinEditHoehe"));
    // A spin box clamps what it is given. A series with width 0 would be shown as 1, but as
    // loading runs with m_geladen false, the 1 is not written to the chart until the user changes
    // the box.
    for (QSpinBox *s : {SpinBreite, SpinHoehe})
        s->setRange(1, 999);
    f->addRow(BtnKurvenfarbe);
    f->addRow(CheckBoxInLegende);
    f->addRow(QStringLiteral("Stil:"), ComboStil);
    f->addRow(QStringLiteral("Muster:"), ComboMuster);
    f->addRow(CheckBoxDimension);
    f->addRow(QStringLiteral("Breite:"), SpinBreite);
    f->addRow(QStringLiteral("Höhe:"), SpinHoehe);
    rechts->addLayout(f);
    GroupMarken = new QGroupBox(QStringLiteral(" Makierungen "), w);
    GroupMarken->setObjectName(QStringLiteral("GroupBoxMarken"));
    auto *gm = new QGridLayout(GroupMarken);
    BtnMarkenHg = ckKnopf(GroupMarken, "BtnMarkenHg", QStringLiteral("Hgf&arbe..."));
    BtnMarkenSchrift = ckKnopf(GroupMarken, "BtnMarkenSchrift", QStringLiteral("S&chrift"));
    BtnPfeilfarbe = ckKnopf(GroupMarken, "BtnPfeilfarbe", QStringLiteral("P&feilfarbe"));
    CheckBoxTransparent = ckHaken(GroupMarken, "CheckBoxTransparent", QStringLiteral("&Transparent"));
    CheckBoxPfeile = ckHaken(GroupMarken, "CheckBoxPfeile", QStringLiteral("&Pfeile sichtbar"));
    SpinLaenge = new QSpinBox(GroupMarken);
    SpinLaenge->setObjectName(QStringLiteral("SpinEditLaenge"));
    SpinLaenge->setRange(0, 999);
    gm->addWidget(BtnMarkenHg, 0, 0);
    gm->addWidget(BtnMarkenSchrift, 0, 1);
    gm->addWidget(BtnPfeilfarbe, 0, 2);
    gm->addWidget(CheckBoxTransparent, 1, 0);
    gm->addWidget(CheckBoxPfeile, 1, 1);
    gm->addWidget(new QLabel(QStringLiteral("Länge:"), GroupMarken), 2, 0);
    gm->addWidget(SpinLaenge, 2, 1);
    rechts->addWidget(GroupMarken);
    rechts->addStretch(1);
    l->addLayout(rechts, 1);

    connect(ListeReihen, &QListWidget::currentRowChanged, this, [this] { Reihe_Laden(); });
    // itemChanged reports changes of text as well as of the tick. Code that changes items itself
    // therefore blocks the list's signals, and what arrives here is the user's tick. The row is
    // checked against the freshly read settings before it is used as an index.
    connect(ListeReihen, &QListWidget::itemChanged, this, [this](QListWidgetItem *i) {
        const int n = ListeReihen->row(i);
        const bool an = i->checkState() == Qt::Checked;
        Aendern([n, an](Charteinstellungen &e) {
            if (n >= 0 && n < e.Reihen.size())
                e.Reihen[n].Aktiv = an;
        });
    });
    connect(BtnTitel, &QPushButton::clicked, this, [this] {
        const int n = Aktuelle_Reihe();
        Charteinstellungen e = Chart_Lesen(m_chart->chart());
        if (n < 0)
            return;
        QString titel = e.Reihen[n].Titel;
        if (!Textwahl(this, QStringLiteral("Reihentitel ändern"), QStringLiteral("Neuer Reihentitel:"), titel))
            return;
        // Capturing titel by reference is sound because Reihe_Aendern runs the step before it
        // returns; a step must not be stored for later.
        Reihe_Aendern([&titel](Reiheneinstellung &r) { r.Titel = titel; });
        if (QListWidgetItem *i = ListeReihen->item(n)) {
            // The chart already has the new title. Without the blocker, setText would emit
            // itemChanged and the tick handler would apply all settings a second time.
            const QSignalBlocker b(ListeReihen);
            i->setText(titel);
        }
    });
    connect(BtnHoch, &QPushButton::clicked, this, [this] { Reihe_Verschieben(-1); });
    connect(BtnRunter, &QPushButton::clicked, this, [this] { Reihe_Verschieben(1); });
    connect(BtnKurvenfarbe, &QPushButton::clicked, this, [this] {
        const int n = Aktuelle_Reihe();
        if (n >= 0)
            Farbe_Aendern([n](Charteinstellungen &e) -> quint32 & { return e.Reihen[n].Kurvenfarbe; });
    });
    connect(CheckBoxInLegende, &QCheckBox::toggled, this,
            [this](bool an) { Reihe_Aendern([an](Reiheneinstellung &r) { r.In_Legende = an; }); });
    // The legend switch belongs to the chart and not to the selected series, hence Aendern and not
    // Reihe_Aendern.
    connect(CheckBoxLegende, &QCheckBox::toggled, this,
            [this](bool an) { Aendern([an](Charteinstellungen &e) { e.Legende = an; }); });
    connect(ComboStil, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (i >= 0)
            Reihe_Aendern([i](Reiheneinstellung &r) { r.Stil = i; });
    });
    connect(ComboMuster, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (i >= 0)
            Reihe_Aendern([i](Reiheneinstellung &r) { r.Muster = i; });
    });
    connect(CheckBoxDimension, &QCheckBox::toggled, this,
            [this](bool an) { Reihe_Aendern([an](Reiheneinstellung &r) { r.Dimension = an; }); });
    connect(SpinBreite, &QSpinBox::valueChanged, this,
            [this](int v) { Reihe_Aendern([v](Reiheneinstellung &r) { r.Breite = v; }); });
    connect(SpinHoehe, &QSpinBox::valueChanged, this,
            [this](int v) { Reihe_Aendern([v](Reiheneinstellung &r) { r.Hoehe = v; }); });
    connect(CheckBoxTransparent, &QCheckBox::toggled, this,
            [this](bool an) { Reihe_Aendern([an](Reiheneinstellung &r) { r.Marken_Transparent = an; }); });
    connect(CheckBoxPfeile, &QCheckBox::toggled, this,
            [this](bool an) { Reihe_Aendern([an](Reiheneinstellung &r) { r.Pfeile = an; }); });
    connect(SpinLaenge, &QSpinBox::valueChanged, this,
            [this](int v) { Reihe_Aendern([v](Reiheneinstellung &r) { r.Pfeillaenge = v; }); });
    connect(BtnMarkenHg, &QPushButton::clicked, this, [this] {
        const int n = Aktuelle_Reihe();
        if (n >= 0)
            Farbe_Aendern([n](Charteinstellungen &e) -> quint32 & { return e.Reihen[n].Marken_Hgfarbe; });
    });
    connect(BtnPfeilfarbe, &QPushButton::clicked, this, [this] {
        const int n = Aktuelle_Reihe();
        if (n >= 0)
            Farbe_Aendern([n](Charteinstellungen &e) -> quint32 & { return e.Reihen[n].Pfeilfarbe; });
    });
    connect(BtnMarkenSchrift, &QPushButton::clicked, this, [this] {
        const int n = Aktuelle_Reihe();
        if (n < 0)
            return;
        // A QFont holds no colour, so font and colour are taken apart here for the choice and
        // joined again by Schrift_aus before they are stored.
        Chartschrift s = Chart_Lesen(m_chart->chart()).Reihen[n].Markenschrift;
        QFont f = Qt_Schrift(s);
        QColor farbe = Farbe_aus_Wert(s.Farbe);
        if (!Schriftwahl(this, f, farbe))
            return;
        Reihe_Aendern([&](Reiheneinstellung &r) { r.Markenschrift = Schrift_aus(f, farbe); });
    });
    return w;
}

// Builds the page for title and footer. One set of controls serves both; ComboText decides which
// of the two they show and change, and switching it reloads them by Titel_Laden.
QWidget *TFormChartKonfig::Seite_Titel()
{
    auto *w = new QWidget;
    w->setObjectName(QStringLiteral("TabSheetTitel"));
    auto *l = new QGridLayout(w);
    ComboText = new QComboBox(w);
    ComboText->setObjectName(QStringLiteral("ComboBoxText"));
    ComboText->addItems({QStringLiteral("Titel"), QStringLiteral("Fußbereich")});
    MemoTitel = new QPlainTextEdit(w);
    MemoTitel->setObjectName(QStringLiteral("MemoTitel"));
    // Lets eventFilter see when the text field gains or loses the focus, which decides whether
    // typed text is taken over.
    MemoTitel->installEventFilter(this);
    BtnTitelSchrift = ckKnopf(w, "BtnTitelSchrift", QStringLiteral("S&chrift..."));
    BtnTitelHg = ckKnopf(w, "BtnTitelHg", QStringLiteral("H&gfarbe..."));
    CheckBoxTitelSichtbar = ckHaken(w, "CheckBoxTitelSichtbar", QStringLiteral("&Sichtbar"));
    Vorschau = new QLabel(QStringLiteral("Häufigkeitsverteilung"), w);
    Vorschau->setObjectName(QStringLiteral("LabelVorschau"));
    Vorschau->setAlignment(Qt::AlignCenter);
    // Without this a label does not fill its background, and the Window colour that Titel_Laden
    // puts into the palette would not show.
    Vorschau->setAutoFillBackground(true);
    Vorschau->setMinimumHeight(40);
    l->addWidget(new QLabel(QStringLiteral("Text:"), w), 0, 0);
    l->addWidget(ComboText, 0, 1);
    l->addWidget(CheckBoxTitelSichtbar, 0, 2);
    l->addWidget(MemoTitel, 1, 0, 1, 3);
    l->addWidget(BtnTitelSchrift, 2, 0);
    l->addWidget(BtnTitelHg, 2, 1);
    l->addWidget(Vorschau, 3, 0, 1, 3);
    l->setColumnStretch(2, 1);

    connect(ComboText, &QComboBox::currentIndexChanged, this, [this] { Titel_Laden(); });
    connect(MemoTitel, &QPlainTextEdit::textChanged, this, [this] {
        // Text counts as input only while the field has the focus; see eventFilter. Aendern adds
        // its own check for loading.
        if (m_blockiert)
            return;
        const QString text = MemoTitel->toPlainText();
        // Splitting an empty string would give a list with one empty line, so empty text is stored
        // as an empty list instead. "A\nB" becomes the two lines A and B, and Titel_Laden joins
        // them again with the same character.
        Aendern([this, &text](Charteinstellungen &e) {
            Bereich(e).Zeilen = text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
        });
    });
    connect(CheckBoxTitelSichtbar, &QCheckBox::toggled, this,
            [this](bool an) { Aendern([this, an](Charteinstellungen &e) { Bereich(e).Sichtbar = an; }); });
    connect(BtnTitelSchrift, &QPushButton::clicked, this, [this] {
        Charteinstellungen e = Chart_Lesen(m_chart->chart());
        QFont f = Qt_Schrift(Bereich(e).Schrift);
        QColor farbe = Farbe_aus_Wert(Bereich(e).Schrift.Farbe);
        if (!Schriftwahl(this, f, farbe))
            return;
        Aendern([&](Charteinstellungen &x) { Bereich(x).Schrift = Schrift_aus(f, farbe); });
        // Aendern changes only the chart; the preview label gets the new font from this reload.
        Titel_Laden();
    });
    connect(BtnTitelHg, &QPushButton::clicked, this, [this] {
        Farbe_Aendern([this](Charteinstellungen &e) -> quint32 & { return Bereich(e).Hgfarbe; });
        Titel_Laden();
    });
    return w;
}

// Picks the part of e that the title page is editing: index 1 is the footer, everything else,
// including no selection, the title. The reference points into e and is valid only as long as e
// is, so each step has to call this on the settings it was handed.
Textbereich &TFormChartKonfig::Bereich(Charteinstellungen &e) const
{
    return ComboText->currentIndex() == 1 ? e.Fuss : e.Titel;
}

// Opens the text field for changes when it gains the focus and closes it when it loses it. The
// event is only watched, not consumed: the base class still decides, so the field gets its normal
// focus handling.
bool TFormChartKonfig::eventFilter(QObject *o, QEvent *e)
{
    if (o == MemoTitel) {
        if (e->type() == QEvent::FocusIn)
            m_blockiert = false;
        else if (e->type() == QEvent::FocusOut)
            m_blockiert = true;
    }
    return TForm_StdDlg::eventFilter(o, e);
}

// The way by which the controls change the chart. Since the settings are read anew each time, a
// step sets just its own field and the rest goes back as the chart had it. Nothing happens before
// the first show, while controls are being filled, or once the chart view is destroyed, as the
// QPointer is then null. Schritt runs before the method returns, so callers may capture locals by
// reference.
void TFormChartKonfig::Aendern(const std::function<void(Charteinstellungen &)> &Schritt)
{
    if (!m_chart || !m_geladen)
        return;
    Charteinstellungen e = Chart_Lesen(m_chart->chart());
    Schritt(e);
    Chart_Anwenden(m_chart->chart(), e);
}

// Runs a step on the selected series. The index comes from the chart's series and is used on
// Reihen, so the settings must hold one entry per series in the same order.
void TFormChartKonfig::Reihe_Aendern(const std::function<void(Reiheneinstellung &)> &Schritt)
{
    const int n = Aktuelle_Reihe();
    if (n < 0)
        return;
    Aendern([n, &Schritt](Charteinstellungen &e) { Schritt(e.Reihen[n]); });
}

// Lets the user choose a colour for the field that Ziel points to. Ziel is called twice: on a
// first reading for the colour to start with, and after the choice on the settings that Aendern
// reads anew, so the first copy is never written back. A cancelled choice leaves chart and page
// alone.
void TFormChartKonfig::Farbe_Aendern(const std::function<quint32 &(Charteinstellungen &)> &Ziel)
{
    if (!m_chart)
        return;
    Charteinstellungen e = Chart_Lesen(m_chart->chart());
    QColor farbe = Farbe_aus_Wert(Ziel(e));
    if (!Farbwahl(this, farbe))
        return;
    Aendern([&](Charteinstellungen &x) { Ziel(x) = Wert_aus_Farbe(farbe); });
    // Colour samples and the title preview are not connected to the chart; reloading the visible
    // page brings the new colour into them.
    Seite_Laden(PageControl->currentIndex());
}

// Answers -1 only when there is no chart view or no series. If a series exists, an unusable row
// falls back to the first one: with three series, row 2 gives 2, while no selection (-1) or a row
// of 3 gives 0. Callers therefore test only for a negative value.
int TFormChartKonfig::Aktuelle_Reihe() const
{
    if (!m_chart || m_chart->chart()->series().isEmpty())
        return -1;
    const int n = ListeReihen->currentRow();
    return n >= 0 && n < m_chart->chart()->series().size() ? n : 0;
}

// Moves the selected series one place up (-1) or down (1). It uses the list's own row and not
// Aktuelle_Reihe, so without a selection nothing moves instead of the first series. At either end
// the target falls outside the list and the call does nothing: row 0 moved up gives -1.
void TFormChartKonfig::Reihe_Verschieben(int Richtung)
{
    const int n = ListeReihen->currentRow();
    QChart *c = m_chart ? m_chart->chart() : nullptr;
    if (!c || n < 0)
        return;
    QList<QAbstractSeries *> reihen = c->series();
    const int ziel = n + Richtung;
    if (ziel < 0 || ziel >= reihen.size())
        return;
    // Settings and axes are collected before the series are taken out, as removing a series also
    // detaches it from its axes.
    const Charteinstellungen e = Chart_Lesen(c);
    const QList<QAbstractAxis *> achsen = c->axes();
    // QChart cannot reorder its series, so all are removed and added again in the new order.
    // removeSeries hands ownership to the caller and addSeries gives it back to the chart; a
    // return between the two loops would leave the series without an owner.
    for (QAbstractSeries *s : reihen)
        c->removeSeries(s);
    reihen.swapItemsAt(n, ziel);
    for (QAbstractSeries *s : reihen) {
        c->addSeries(s);
        for (QAbstractAxis *a : achsen)
            if (a->isVisible())
                s->attachAxis(a);
    }
    // The entries are swapped just like the series, so each series keeps its look at its new
    // place. With A, B, C and row 2 moved up, both lists become A, C, B; without the swap here B
    // and C would exchange their settings.
    Charteinstellungen neu = e;
    neu.Reihen.swapItemsAt(n, ziel);
    Chart_Anwenden(c, neu);
    // The reload keeps the old row number, which now shows the neighbour. Selecting the target row
    // afterwards follows the moved series, so another click moves it further, and the row change
    // loads its values through Reihe_Laden.
    Seite_Laden(2);
    ListeReihen->setCurrentRow(ziel);
    c->update();
}

// Fills the controls of one page from the chart. The former value of m_geladen is put back, not
// simply true, because a call before the first show must leave writing switched off, and because
// calls can be nested.
void TFormChartKonfig::Seite_Laden(int Seite)
{
    if (!m_chart)
        return;
    const bool geladen = m_geladen;
    m_geladen = false;
    const Charteinstellungen e = Chart_Lesen(m_chart->chart());
    switch (Seite) {
    case 0:
        CheckBox3D->setChecked(e.Dreid);
        ScrollTiefe->setValue(e.Tiefe);
        ScrollRotation->setValue(e.Rotation);
        ScrollElevation->setValue(e.Elevation);
        // Set directly, because setChecked emits toggled only when the tick changes; with an
        // unchanged tick the handler would not run and the bars could keep a wrong state.
        for (QScrollBar *s : {ScrollTiefe, ScrollRotation, ScrollElevation})
            s->setEnabled(e.Dreid);
        CheckBoxLegende->setChecked(e.Legende);
        break;
    case 1:
        CheckBoxRand->setChecked(e.Rand);
        CheckBoxVerlauf->setChecked(e.Verlauf);
        for (QWidget *x : std::initializer_list<QWidget *> {BtnStartfarbe, BtnEndfarbe, ComboRichtung})
            x->setEnabled(e.Verlauf);
        ComboRichtung->setCurrentIndex(e.Richtung);
        ckMuster(MusterStart, e.Startfarbe);
        ckMuster(MusterEnde, e.Endfarbe);
        break;
    case 2: {
        // clear() loses the selection, so the row is noted first. It is selected again if it still
        // exists, else the first row is taken.
        const int alt = ListeReihen->currentRow();
        {
            // Rebuilding would otherwise emit itemChanged and currentRowChanged for half-filled
            // contents. As the row change is silenced too, Reihe_Laden has to be called by hand
            // below.
            const QSignalBlocker b(ListeReihen);
            ListeReihen->clear();
            for (const Reiheneinstellung &r : e.Reihen) {
                auto *i = new QListWidgetItem(r.Titel, ListeReihen);
                i->setFlags(i->flags() | Qt::ItemIsUserCheckable);
                i->setCheckState(r.Aktiv ? Qt::Checked : Qt::Unchecked);
            }
            ListeReihen->setCurrentRow(alt >= 0 && alt < e.Reihen.size() ? alt : 0);
        }
        CheckBoxLegende->setChecked(e.Legende);
        // Reihe_Laden lowers and restores the flag itself, so it is given the original value; the
        // same holds for Titel_Laden on page 3.
        m_geladen = geladen;
        Reihe_Laden();
        break;
    }
    case 3:
        m_geladen = geladen;
        Titel_Laden();
        break;
    default: break;
    }
    m_geladen = geladen;
}

// Shows the values of the current series. Without a series, the controls show a default
// Reiheneinstellung, and the pattern box and the marks group are disabled.
void TFormChartKonfig::Reihe_Laden()
{
    const bool geladen = m_geladen;
    m_geladen = false;
    const int n = Aktuelle_Reihe();
    const Charteinstellungen e = m_chart ? Chart_Lesen(m_chart->chart()) : Charteinstellungen {};
    const bool da = n >= 0;
    const Reiheneinstellung r = da ? e.Reihen[n] : Reiheneinstellung {};
    CheckBoxInLegende->setChecked(r.In_Legende);
    ComboStil->setCurrentIndex(r.Stil);
    ComboMuster->setCurrentIndex(r.Muster);
    // A pattern can be chosen only for series of the kind "Line"; for others the box shows the
    // stored value but is locked.
    ComboMuster->setEnabled(da && r.Reihenart == QStringLiteral("Line"));
    CheckBoxDimension->setChecked(r.Dimension);
    SpinBreite->setValue(r.Breite);
    SpinHoehe->setValue(r.Hoehe);
    CheckBoxTransparent->setChecked(r.Marken_Transparent);
    CheckBoxPfeile->setChecked(r.Pfeile);
    SpinLaenge->setValue(r.Pfeillaenge);
    GroupMarken->setEnabled(da && r.Marken);
    m_geladen = geladen;
}

// Fills the title page from the part that Bereich picks. The preview's wording stays fixed; only
// its font and colours follow the settings.
void TFormChartKonfig::Titel_Laden()
{
    if (!m_chart)
        return;
    const bool geladen = m_geladen;
    m_geladen = false;
    Charteinstellungen e = Chart_Lesen(m_chart->chart());
    const Textbereich &t = Bereich(e);
    {
        // setPlainText emits textChanged like typing does. The blocker keeps the loaded text from
        // being handled as input.
        const QSignalBlocker b(MemoTitel);
        MemoTitel->setPlainText(t.Zeilen.join(QLatin1Char('\n')));
    }
    CheckBoxTitelSichtbar->setChecked(t.Sichtbar);
    Vorschau->setFont(Qt_Schrift(t.Schrift));
    QPalette p = Vorschau->palette();
    p.setColor(QPalette::Window, Farbe_aus_Wert(t.Hgfarbe));
    p.setColor(QPalette::WindowText, Farbe_aus_Wert(t.Schrift.Farbe));
    Vorschau->setPalette(p);
    m_geladen = geladen;
}

QString TFormChartKonfig::Einstellungen_als_XML() const
{
    // The namespace must be written out, because the member of the same name hides the free
    // function. Without a chart the snapshot is empty, which done takes as nothing to restore.
    return m_chart ? qz::diagrams::Einstellungen_als_XML(Chart_Lesen(m_chart->chart())) : QString();
}

// Reads the XML over the chart's present settings and applies them only if the reading succeeds;
// the visible page is reloaded either way. The answer is false on every path and so says nothing
// about success.
bool TFormChartKonfig::Einstellungen_aus_XML(const QString &Xml)
{
    // Closes the text field to changes until it next gains the focus, so the restored title is not
    // overwritten from there.
    m_blockiert = true;
    if (!m_chart)
        return false;
    Charteinstellungen e = Chart_Lesen(m_chart->chart());
    if (qz::diagrams::Einstellungen_aus_XML(Xml, e))
        Chart_Anwenden(m_chart->chart(), e);
    Seite_Laden(PageControl->currentIndex());
    return false;
}

// The snapshot is taken before m_geladen allows the first change, so it holds the chart's look
// before this dialog touched it. Later show events, such as after minimising, return early and do
// not replace it. done clears the snapshot but leaves m_geladen set, so one dialog object is meant
// for one run.
void TFormChartKonfig::showEvent(QShowEvent *e)
{
    TForm_StdDlg::showEvent(e);
    if (m_geladen)
        return;
    m_schnappschuss = Einstellungen_als_XML();
    m_geladen = true;
    Seite_Laden(PageControl->currentIndex());
}

// Each way of closing a QDialog ends here: Cancel, Escape and the window's close button arrive
// with a code other than Accepted and put the chart back. This happens before the base class ends
// the dialog. After OK the snapshot is just dropped, as the changes are already in the chart.
void TFormChartKonfig::done(int r)
{
    if (r != QDialog::Accepted && !m_schnappschuss.isEmpty())
        Einstellungen_aus_XML(m_schnappschuss);
    m_schnappschuss.clear();
    TForm_StdDlg::done(r);
}
