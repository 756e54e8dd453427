/*
 * Ties a profile's data matrix, its list of analyses and the chart together in one window.
 * m_analysen holds the analyses and m_aktuell the chosen row; choosing one refreshes actions and
 * form at once, while the outlier marks follow by timer, m_geladen telling whose marks the matrix
 * holds. Setze_Profil has to come before Starte, which loads the compilation, the list and then
 * the marks. Changes pass through Analyse_Speichern to the store and back into the grid. While
 * m_berechnungAktiv is set, analyses can be neither chosen, created nor deleted.
 */
#include "statistics/ui/tform_statistikgmm.h"

#include "core/dialogs.h"
#include "core/qzexception.h"
#include "core/tdm_datenbanken.h"
#include "statistics/analyse_anlegen.h"
#include "statistics/berechnungsbaum.h"
#include "statistics/statistik_gmm_speicher.h"
#include "statistics/tstatistikmodulberechnungbaumklasse.h"
#include "statistics/tstatistikmodulberechnungspalten.h"
#include "statistics/ui/analysenwidgets.h"
#include "statistics/ui/statistikdiagramme.h"
#include "statistics/ui/tanalysenkopf.h"
#include "statistics/ui/tform_statistikgmmneu.h"
#include "statistics/ui/tform_statistikmoduldatenzusammenstellung.h"
#include "statistics/ui/tform_statistikmodulformel.h"
#include "statistics/ui/tform_statistikmodulkovarianz.h"
#include "statistics/ui/tklapptafel.h"

#include <QAction>
#include <QCloseEvent>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSplitter>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

using namespace qz::statistics;
using namespace qz::statistics::ui;

// Set by the constructor and cleared by the destructor; being a QPointer it also falls to null
// when the window is destroyed.
QPointer<TForm_StatistikGMM> TForm_StatistikGMM::Instanz;

namespace {

// Column numbers of the list; their order must match the titles handed to Analysentabelle in the
// constructor.
enum Gitterspalte { S_Diagramm, S_Punktwolke, S_Variable, S_Formel, S_Korrelation, S_QSumme };

// the actions of the tool panel: caption, hint, icon
struct Aktionsdef {
    // A pointer to member lets one loop in the constructor create the actions and store each in
    // its own field. Those fields have no initial value, so an action field added to the class
    // needs its entry in this table too.
    QAction *TForm_StatistikGMM::*aktion;
    const char *name, *text, *hinweis, *ikone;
};
const Aktionsdef kAktionen[] = {
    {&TForm_StatistikGMM::ActionAdd, "ActionAdd", "Neue Berechnung anlegen", "Neue Berechnung anlegen", "list-add"},
    {&TForm_StatistikGMM::ActionAddParameterschaetzung, "ActionAddParameterschaetzung",
     "Neue Regressionsanalyse anlegen", "Neue Regressionsanalyse anlegen", "list-add"},
    {&TForm_StatistikGMM::ActionAddKovarianz, "ActionAddKovarianz", "Neue Signifikanzanalyse anlegen",
     "Neue Signifikanzanalyse anlegen", "list-add"},
    {&TForm_StatistikGMM::ActionDelete, "ActionDelete", "Berechnung löschen", "Berechnung löschen", "list-remove"},
    {&TForm_StatistikGMM::ActionCalc, "ActionCalc", "Berechnung starten", "Berechnung starten", "media-playback-start"},
    {&TForm_StatistikGMM::ActionAbortCalc, "ActionAbortCalc", "Aktuelle Berechnung abbrechen",
     "Aktuelle Berechnung abbrechen", "process-stop"},
    {&TForm_StatistikGMM::ActionDiagramm, "ActionDiagramm", "Diagramm erstellen",
     "Diagramm aus selektierten Parameterschätzungen erstellen", "office-chart-line"},
    {&TForm_StatistikGMM::ActionExcel, "ActionExcel", "Excel Ausgabe",
     "Überträgt das Ergebnis der Berechnungen nach Excel", "x-office-spreadsheet"},
};

// Switches the buttons of a bar between caption and icon by its width.
class statgmmLeistenfilter : public QObject
{
public:
    // The bar is the filter's parent, so the filter lives exactly as long as the bar whose buttons
    // it holds.
    statgmmLeistenfilter(QToolBar *leiste, const QList<QToolButton *> &knoepfe)
        : QObject(leiste)
        , m_knoepfe(knoepfe)
    {
        leiste->installEventFilter(this);
    }

    bool eventFilter(QObject *o, QEvent *e) override
    {
        // A resize brings a new width; a layout request arrives when a button changes its content,
        // for example when its default action is swapped. Both can change which style fits.
        if (e->type() != QEvent::Resize && e->type() != QEvent::LayoutRequest)
            return false;
        auto *leiste = static_cast<QToolBar *>(o);
        // the widths with captions and with icons only (a button without
        // an icon shows its caption either way)
        int text = 0, ikonen = 0;
        const QFontMetrics m(leiste->font());
        for (QToolButton *k : std::as_const(m_knoepfe)) {
            // Example with an icon width of 24 and a caption of 100: beschriftung is 116 and ikone
            // 36, so the button adds 36 + 116 + 6 = 158 to text and 36 + 6 = 42 to ikonen. Without
            // an icon ikone is 116 as well, and both sums grow by 122.
            const int beschriftung = m.horizontalAdvance(k->text()) + 16;
            const int ikone = k->icon().isNull() ? beschriftung : leiste->iconSize().width() + 12;
            text += ikone + (k->icon().isNull() ? 0 : beschriftung) + 6;
            ikonen += ikone + 6;
        }
        // never narrower than its buttons: none is folded away
        leiste->setMinimumWidth(ikonen + 12);
        // Both sums come from captions and icons, not from the style shown at the moment, so the
        // choice does not flip back and forth at one width.
        const Qt::ToolButtonStyle art =
            leiste->width() >= text + 12 ? Qt::ToolButtonTextBesideIcon : Qt::ToolButtonIconOnly;
        // A changed style asks for a new layout and so leads back into this filter; the next pass
        // finds the style already set and changes nothing.
        for (QToolButton *k : std::as_const(m_knoepfe))
            if (k->toolButtonStyle() != art)
                k->setToolButtonStyle(art);
        // The event is only observed; the bar still has to handle it itself.
        return false;
    }

private:
    QList<QToolButton *> m_knoepfe;
};

// the navigator of the list
struct Navigatordef {
    const char *name, *hinweis, *ikone, *zeichen;
};
// The names select the branch in the constructor's click handler, whose last else takes whatever
// is not tested for as discarding. A further button therefore needs its own branch there. The
// character is shown only where the icon theme has no icon.
const Navigatordef kNavigator[] = {
    {"NavErste", "Erste Parameterschätzung auswählen", "go-first", "|◀"},
    {"NavVorherige", "Vorherige Parameterschätzung auswählen", "go-previous", "◀"},
    {"NavNaechste", "Nächste Parameterschätzung auswählen", "go-next", "▶"},
    {"NavLetzte", "Letzte Parameterschätzung auswählen", "go-last", "▶|"},
    {"NavSpeichern", "Änderungen speichern", "document-save", "✔"},
    {"NavVerwerfen", "Änderungen verwerfen", "edit-undo", "✘"},
};

} // namespace

// Builds actions, panels, forms and connections in this order, since each step uses what the
// earlier ones made. Aktualisiere_Aktionen comes last because it touches the list, both forms, the
// chart panel and the data compilation.
TForm_StatistikGMM::TForm_StatistikGMM(QWidget *owner, TDM_Datenbanken &dm)
    : TForm_StdMDIChild(owner)
    , m_dm(dm)
    , m_speicher(std::make_unique<TDMStatistikmodulGMM>(dm))
{
    Instanz = this;
    setObjectName(QStringLiteral("Form_StatistikGMM"));
    setWindowTitle(QStringLiteral("Statistikmodul"));
    setProperty("HelpContext", 10463);
    for (const Aktionsdef &a : kAktionen) {
        auto *act = new QAction(QIcon::fromTheme(QLatin1String(a.ikone)), QString::fromUtf8(a.text), this);
        act->setObjectName(QLatin1String(a.name));
        act->setToolTip(QString::fromUtf8(a.hinweis));
        this->*(a.aktion) = act;
    }
    auto *haupt = new QVBoxLayout(this);
    m_teiler = new QSplitter(Qt::Horizontal, this);
    m_teiler->setObjectName(QStringLiteral("Splitter"));
    m_teiler->setChildrenCollapsible(false);
    haupt->addWidget(m_teiler, 1);

    // left: the data compilation in the outlier mode
    m_links = new TKlapptafel(QStringLiteral("Datenzusammenstellung"), m_teiler);
    m_zusammenstellung = new TForm_StatistikmodulDatenzusammenstellung(m_links, dm);
    // Drops the window flags, so that the form sits inside the panel as a plain child instead of
    // opening as a window of its own.
    m_zusammenstellung->setWindowFlags(Qt::Widget);
    m_zusammenstellung->Setze_Ausreissermodus(true);
    m_links->Setze_Inhalt(m_zusammenstellung);
    m_teiler->addWidget(m_links);

    // middle: the list and the forms of the analyses
    m_mitte = new TKlapptafel(QStringLiteral("Parameterschätzung"), m_teiler);
    auto *mitte = new QWidget(m_mitte);
    auto *mv = new QVBoxLayout(mitte);
    mv->setContentsMargins(0, 0, 0, 0);
    auto *leiste = new QToolBar(mitte);
    leiste->setObjectName(QStringLiteral("ToolBarParameterschaetzung"));
    leiste->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // The default action supplies caption, icon, tip and enabled state, so later changes to the
    // action show on the button without further work.
    auto knopf = [leiste](QAction *a) {
        auto *k = new QToolButton(leiste);
        k->setDefaultAction(a);
        k->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        leiste->addWidget(k);
        return k;
    };
    QList<QToolButton *> knoepfe {knopf(ActionAdd), knopf(ActionDelete)};
    // These two are kept as members because their default action is swapped later: start against
    // abort in Setze_Berechnung_aktiv, chart against Excel in Aktualisiere_Aktionen.
    m_knopf3 = knopf(ActionCalc);
    m_knopf4 = knopf(ActionDiagramm);
    knoepfe << m_knopf3 << m_knopf4;
    mv->addWidget(leiste);
    // a bar outside a main window cannot fold its buttons away: where the
    // panel is too narrow for their captions they show their icons only
    // (the caption in the tip)
    new statgmmLeistenfilter(leiste, knoepfe);
    auto *nav = new QHBoxLayout;
    for (const Navigatordef &n : kNavigator) {
        auto *k = new QToolButton(mitte);
        k->setObjectName(QLatin1String(n.name));
        k->setIcon(QIcon::fromTheme(QLatin1String(n.ikone)));
        if (k->icon().isNull())
            k->setText(QString::fromUtf8(n.zeichen));
        k->setToolTip(QString::fromUtf8(n.hinweis));
        nav->addWidget(k);
        const QString name = QLatin1String(n.name);
        connect(k, &QToolButton::clicked, this, [this, name] {
            // This n counts the analyses and hides the table entry of the loop. With three
            // analyses and row 2 current, next gives min(2, 3) = 2 and stays on the last row;
            // previous at row 0 gives max(0, -1) = 0. Discarding reads the list from the store
            // again and keeps the row.
            const int n = int(m_analysen.size());
            if (name == QLatin1String("NavErste"))
                Waehle_Analyse(0);
            else if (name == QLatin1String("NavVorherige"))
                Waehle_Analyse(std::max(0, m_aktuell - 1));
            else if (name == QLatin1String("NavNaechste"))
                Waehle_Analyse(std::min(n - 1, m_aktuell + 1));
            else if (name == QLatin1String("NavLetzte"))
                Waehle_Analyse(n - 1);
            else if (name == QLatin1String("NavSpeichern"))
                Analyse_Speichern();
            else
                Liste_Lesen(m_aktuell);
        });
    }
    nav->addStretch(1);
    mv->addLayout(nav);
    CheckDBGridGruppierung = Analysentabelle(
        mitte,
        {QStringLiteral("Diagramm"), QStringLiteral("Punktwolke"), QStringLiteral("Variable"), QStringLiteral("Formel"),
         QStringLiteral("Korrelationskoeff."), QStringLiteral("Quadratsumme der Residuen")},
        "CheckDBGridGruppierung");
    // Stops typing into the cells only; a toggled check mark still arrives through itemChanged.
    CheckDBGridGruppierung->setEditTriggers(QAbstractItemView::NoEditTriggers);
    CheckDBGridGruppierung->setMaximumHeight(100);
    // every column as wide as its title and values, the formula as set; a
    // narrow panel scrolls
    CheckDBGridGruppierung->horizontalHeader()->setStretchLastSection(false);
    CheckDBGridGruppierung->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // A column sized to its contents would not keep the width that Aktualisiere_Aktionen sets for
    // the formula.
    CheckDBGridGruppierung->horizontalHeader()->setSectionResizeMode(S_Formel, QHeaderView::Interactive);
    mv->addWidget(CheckDBGridGruppierung);
    // Takes the place of the list and the forms while there is no analysis. ActionAdd is disabled
    // then, so these two buttons are the way to the first one.
    m_leer = new QWidget(mitte);
    auto *lv = new QVBoxLayout(m_leer);
    for (QAction *a : {ActionAddParameterschaetzung, ActionAddKovarianz}) {
        auto *k = new QPushButton(a->icon(), a->text(), m_leer);
        k->setObjectName(QStringLiteral("Btn") + a->objectName());
        k->setMinimumHeight(40);
        connect(k, &QPushButton::clicked, a, &QAction::trigger);
        lv->addWidget(k);
    }
    lv->addStretch(1);
    mv->addWidget(m_leer);
    m_formen = new QStackedWidget(mitte);
    Formel = new TForm_StatistikmodulFormel(this);
    Kovarianz = new TForm_StatistikmodulKovarianz(this);
    // The stack becomes the parent of both forms here; Aktualisiere_Aktionen chooses the visible
    // one by the kind of analysis.
    m_formen->addWidget(Formel);
    m_formen->addWidget(Kovarianz);
    mv->addWidget(m_formen, 1);
    m_mitte->Setze_Inhalt(mitte);
    m_teiler->addWidget(m_mitte);

    // right: the chart, folded at the start
    m_rechts = new TKlapptafel(QStringLiteral("Diagramm"), m_teiler);
    Diagramm = GMM_Diagramm_Erzeugen(m_rechts);
    Diagramm->setMinimumWidth(350);
    m_rechts->Setze_Inhalt(Diagramm);
    m_teiler->addWidget(m_rechts);
    // Only the middle and the chart take up extra width; the data panel has no stretch of its own.
    m_teiler->setStretchFactor(1, 1);
    m_teiler->setStretchFactor(2, 1);
    for (TKlapptafel *t : {m_links, m_mitte, m_rechts})
        connect(t, &TKlapptafel::Umgeschaltet, this, [this, t](bool offen) {
            const int i = m_teiler->indexOf(t);
            QList<int> g = m_teiler->sizes();
            // An opened panel gets its remembered width, but at least two fifths of the window: at
            // a width of 1200 and a remembered 300 it becomes max(300, 480) = 480. A folded one is
            // given its maximum width, and the splitter shares out the rest.
            g[i] = offen ? std::max(t->Gemerkte_Breite(), width() * 2 / 5) : t->maximumWidth();
            m_teiler->setSizes(g);
        });

    // bottom: close and help
    auto *unten = new QHBoxLayout;
    auto *schliessen = new QPushButton(QStringLiteral("&Schließen"), this);
    schliessen->setObjectName(QStringLiteral("Button_Close"));
    auto *hilfe = new QPushButton(QStringLiteral("&Hilfe"), this);
    hilfe->setObjectName(QStringLiteral("Button_Help"));
    unten->addStretch(1);
    unten->addWidget(schliessen);
    unten->addWidget(hilfe);
    haupt->addLayout(unten);
    connect(schliessen, &QPushButton::clicked, this, &QWidget::close);
    connect(hilfe, &QPushButton::clicked, this, [this, hilfe] { Starte_Hilfe(hilfe); });

    // Both forms receive a pointer to the compilation's own matrix, so they work on the values and
    // outlier marks loaded there. The compilation has to outlive their use of it.
    TStatistikmodulBerechnungspalten *matrix = &m_zusammenstellung->Wertematrix();
    Formel->Setze_Spalten(matrix);
    Kovarianz->Setze_Spalten(matrix);

    connect(ActionAdd, &QAction::triggered, this, [this] {
        // The general action repeats the kind of the current analysis; without a current one it
        // creates a regression.
        Neue_Analyse(Aktuelle_Analyse() && Aktuelle_Analyse()->Analyse.Art == Analyseart::Signifikanz
                         ? Analyseart::Signifikanz
                         : Analyseart::Regression);
    });
    connect(ActionAddParameterschaetzung, &QAction::triggered, this, [this] { Neue_Analyse(Analyseart::Regression); });
    connect(ActionAddKovarianz, &QAction::triggered, this, [this] { Neue_Analyse(Analyseart::Signifikanz); });
    connect(ActionDelete, &QAction::triggered, this, &TForm_StatistikGMM::Analyse_Loeschen);
    connect(ActionCalc, &QAction::triggered, this, &TForm_StatistikGMM::Berechnung_Starten);
    // Only notes the wish; the computation learns of it when it asks Abbruch_bestaetigt.
    connect(ActionAbortCalc, &QAction::triggered, this, [this] { Setze_Abbruchwunsch(true); });
    connect(ActionDiagramm, &QAction::triggered, this, &TForm_StatistikGMM::Zeige_Funktionsdiagramm);
    connect(ActionExcel, &QAction::triggered, this, [this] {
        // The export belongs to the significance form, so the action does nothing while the
        // regression form is shown.
        if (Kovarianz->isVisible())
            Kovarianz->Exportiere_nach_Excel();
    });
    connect(CheckDBGridGruppierung, &QTableWidget::currentCellChanged, this, [this](int zeile) {
        // Filling the list and choosing a row by program move the current cell too; m_fuellt keeps
        // those moves from being taken for a click. Row -1 is reported when the table loses its
        // current cell.
        if (!m_fuellt && zeile >= 0 && zeile != m_aktuell)
            Waehle_Analyse(zeile);
    });
    connect(CheckDBGridGruppierung, &QTableWidget::itemChanged, this, [this](QTableWidgetItem *i) {
        // This signal also fires for each cell written by Liste_Zeigen, which would otherwise
        // store the analyses while they are merely being shown.
        if (m_fuellt || i->row() >= int(m_analysen.size()))
            return;
        if (i->column() != S_Diagramm && i->column() != S_Punktwolke)
            return;
        // Analyse_Speichern writes the current analysis, not the row of the changed item, so the
        // row is chosen first.
        Waehle_Analyse(i->row());
        Analyse_Satz &a = m_analysen[size_t(i->row())].Analyse;
        (i->column() == S_Diagramm ? a.Diagramm : a.Punktwolke) = i->checkState() == Qt::Checked;
        Analyse_Speichern(false);
    });
    m_scrollTimer = new QTimer(this);
    // Each new start begins the 50 ms again, so rows passed faster than that load no marks.
    m_scrollTimer->setSingleShot(true);
    m_scrollTimer->setInterval(50);
    connect(m_scrollTimer, &QTimer::timeout, this, &TForm_StatistikGMM::Ausreisser_Nachladen);
    resize(1200, 640);
    Aktualisiere_Aktionen();
}

TForm_StatistikGMM::~TForm_StatistikGMM()
{
    // A later window may have entered itself meanwhile; its entry has to stay.
    if (Instanz == this)
        Instanz = nullptr;
}

void TForm_StatistikGMM::Nach_Vorne()
{
    // Within an MDI area the surrounding subwindow is what must be shown and raised; otherwise the
    // form is its own window.
    QWidget *w = parentWidget() && qobject_cast<QMdiSubWindow *>(parentWidget()) ? parentWidget() : this;
    w->show();
    w->raise();
    activateWindow();
}

// Switches the window and its three sub-forms to another profile without reading any analyses; the
// list stays empty until Starte or Analysen_Zeigen fills it.
void TForm_StatistikGMM::Setze_Profil(int profil)
{
    // Has to come first: the marks still belong to the old profile's analysis, and resetting
    // m_geladen below forgets which one that was.
    Ausreisser_Sichern();
    m_geladen = -1;
    m_analysen.clear();
    m_aktuell = -1;
    m_profil = profil;
    // A separate flag, because m_profil starts at 0 and so cannot tell a missing profile from a
    // given one.
    m_hatProfil = true;
    m_zusammenstellung->Setze_Profil(profil);
    Formel->Setze_Profil(profil);
    Kovarianz->Setze_Profil(profil);
}

void TForm_StatistikGMM::Starte()
{
    if (!m_hatProfil)
        throw qz::Exception(QStringLiteral("Es wurde kein Profil zu weiteren Bearbeitung übergeben."));
    if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()); sub && sub->mdiArea()) {
        sub->showNormal();
        // Fills the visible part of the MDI area; on a screen narrower than 1024 pixels the
        // subwindow is maximized instead.
        sub->setGeometry(QRect(QPoint(0, 0), sub->mdiArea()->viewport()->size()));
        if (const QScreen *s = screen(); s && s->geometry().width() < 1024)
            sub->showMaximized();
    }
    m_rechts->Schliessen();
    m_links->Setze_Faltbar(false);
    // The steps build on each other, so a failure skips those after it. It is reported and the
    // list of analyses is read all the same.
    try {
        m_zusammenstellung->Laden(m_profil);
        m_zusammenstellung->Daten_Abrufen();
        m_zusammenstellung->Alle_Spalten_Berechnen();
        m_zusammenstellung->Aktualisieren();
    } catch (const std::exception &e) {
        qz::MessageDlg(qz::Meldung_Von(e), qz::MessageType::Error, qz::DialogButton::Ok);
    }
    Liste_Lesen(0);
    // Loads the marks right away instead of waiting for the timer that choosing the row has
    // started.
    Ausreisser_Nachladen();
}

// Replaces the list by what the store holds, so unsaved changes in memory are lost; this is what
// the discard button relies on. waehlen is the row wanted afterwards.
void TForm_StatistikGMM::Liste_Lesen(int waehlen)
{
    // No index may point into the list while it is rebuilt. It also makes Waehle_Analyse see a
    // change when the same row is chosen again, so that the marks are checked anew.
    m_aktuell = -1;
    m_analysen.clear();
    // a store that cannot be read leaves the list empty
    try {
        for (Analyse_Satz &a : m_speicher->Analysen(m_profil)) {
            Diagrammanalyse d;
            d.Koeffizienten = m_speicher->Koeffizienten(a.ID);
            d.Hypothesen = m_speicher->Hypothesen(a.ID);
            // Moved last, since the two reads above still need a.ID.
            d.Analyse = std::move(a);
            m_analysen.push_back(std::move(d));
        }
    } catch (const std::exception &) {
        m_analysen.clear();
    }
    Liste_Zeigen();
    Waehle_Analyse(std::clamp(waehlen, 0, int(m_analysen.size()) - 1));
}

void TForm_StatistikGMM::Analysen_Zeigen(std::vector<Diagrammanalyse> analysen)
{
    m_aktuell = -1;
    m_analysen = std::move(analysen);
    Liste_Zeigen();
    // For an empty list the index stays -1, so Waehle_Analyse merely refreshes the actions and the
    // empty page appears.
    Waehle_Analyse(m_analysen.empty() ? -1 : 0);
    Ausreisser_Nachladen();
}

// Writes the whole grid from m_analysen and keeps the current row. m_fuellt is raised meanwhile,
// because the cell and selection signals would otherwise be handled as user input.
void TForm_StatistikGMM::Liste_Zeigen()
{
    m_fuellt = true;
    QTableWidget *t = CheckDBGridGruppierung;
    t->setRowCount(int(m_analysen.size()));
    for (int r = 0; r < int(m_analysen.size()); ++r) {
        const Analyse_Satz &a = m_analysen[size_t(r)].Analyse;
        Hakenzelle(t, r, S_Diagramm, a.Diagramm, true);
        Hakenzelle(t, r, S_Punktwolke, a.Punktwolke, true);
        Zelle(t, r, S_Variable, a.Variablenname);
        Zelle(t, r, S_Formel, a.Formel);
        Zelle(t, r, S_Korrelation, Zahltext(a.Korrelationskoeff, 8));
        Zelle(t, r, S_QSumme, Zahltext(a.QSumme, 6));
    }
    // S_Variable is one of the columns Aktualisiere_Aktionen does not hide, so the current cell
    // stays visible for both kinds of analysis.
    if (m_aktuell >= 0)
        t->setCurrentCell(m_aktuell, S_Variable);
    m_fuellt = false;
}

// The pointer leads into m_analysen and becomes invalid once the list is read anew, replaced,
// extended or shortened; fetch it again after such a step.
Diagrammanalyse *TForm_StatistikGMM::Aktuelle_Analyse()
{
    return m_aktuell >= 0 && m_aktuell < int(m_analysen.size()) ? &m_analysen[size_t(m_aktuell)] : nullptr;
}

void TForm_StatistikGMM::Ausreisser_Sichern()
{
    // the marks in the matrix belong to the analysis loaded last
    if (m_geladen < 0)
        return;
    // A failed save is reported here and not passed on, so changing the analysis or closing the
    // window goes ahead.
    try {
        m_zusammenstellung->Speichere_Ausreisser(m_geladen);
    } catch (const std::exception &e) {
        qz::MessageDlg(qz::Meldung_Von(e), qz::MessageType::Error, qz::DialogButton::Ok);
    }
}

void TForm_StatistikGMM::Ausreisser_Nachladen()
{
    // A direct call makes a pending timer pass needless.
    m_scrollTimer->stop();
    const Diagrammanalyse *a = Aktuelle_Analyse();
    const int id = a ? a->Analyse.ID : -1;
    // Without a current analysis and without loaded marks both are -1, so nothing is done either.
    if (id == m_geladen)
        return;
    // Loading overwrites the marks in the matrix, so those of the previous analysis are stored
    // first, still under the old m_geladen.
    Ausreisser_Sichern();
    try {
        if (a)
            m_zusammenstellung->Lade_Ausreisser(id);
        else
            m_zusammenstellung->Baum().Ausreisser_Zuruecksetzen();
        // Set only after loading has succeeded. After a failure the catch sets -1, so that marks
        // of unclear origin are not stored for an analysis later.
        m_geladen = id;
    } catch (const std::exception &e) {
        m_geladen = -1;
        qz::MessageDlg(qz::Meldung_Von(e), qz::MessageType::Error, qz::DialogButton::Ok);
    }
}

// Makes a row current, with -1 for none. Choosing the row that is already current leaves marks and
// grid alone and only refreshes the actions and the form. During a computation the call has no
// effect, so the analysis being computed stays the current one.
void TForm_StatistikGMM::Waehle_Analyse(int index)
{
    if (m_berechnungAktiv)
        return;
    if (index != m_aktuell) {
        m_aktuell = index;
        // Keeps currentCellChanged from calling back into this method while the grid follows the
        // new index.
        m_fuellt = true;
        if (index >= 0)
            CheckDBGridGruppierung->setCurrentCell(index, S_Variable);
        m_fuellt = false;
        // quick scrolling loads the marks once, for the analysis reached last
        m_scrollTimer->start();
    }
    Aktualisiere_Aktionen();
}

void TForm_StatistikGMM::Analyse_Speichern(bool sofort)
{
    Diagrammanalyse *a = Aktuelle_Analyse();
    if (!a)
        return;
    try {
        // ID 0 marks a row not stored yet. One such row is enough to have all rows of the analysis
        // replaced: with coefficients of ID 7, 8 and 0 neu becomes true and all three go to
        // Zeilen_Ersetzen. If every row has an ID, they are saved in place.
        bool neu = false;
        for (const Koeffizient_Satz &k : a->Koeffizienten)
            neu = neu || k.ID == 0;
        for (const Hypothese_Satz &h : a->Hypothesen)
            neu = neu || h.ID == 0;
        if (neu)
            m_speicher->Zeilen_Ersetzen(a->Analyse.ID, a->Koeffizienten, a->Hypothesen);
        else {
            m_speicher->Koeffizienten_Speichern(a->Koeffizienten);
            m_speicher->Hypothesen_Speichern(a->Hypothesen);
        }
        // one point cloud per profile
        for (int id : m_speicher->Speichern(a->Analyse))
            for (Diagrammanalyse &d : m_analysen)
                if (d.Analyse.ID == id)
                    d.Analyse.Punktwolke = false;
    } catch (const std::exception &e) {
        qz::MessageDlg(qz::Meldung_Von(e), qz::MessageType::Error, qz::DialogButton::Ok);
    }
    // Also reached after a failed save; the grid then shows the values held in memory.
    if (sofort) {
        Liste_Zeigen();
        Aktualisiere_Aktionen();
    } else
        QTimer::singleShot(0, this, [this] {
            Liste_Zeigen();
            Aktualisiere_Aktionen();
        });
}

// Derives everything from the list, the current analysis and the running state, so it can be
// called again after any change to these. Three cases are told apart: an empty list, a regression
// and a significance analysis; captions treat the empty list like a regression.
void TForm_StatistikGMM::Aktualisiere_Aktionen()
{
    const Diagrammanalyse *a = Aktuelle_Analyse();
    const bool leer = m_analysen.empty();
    const bool regression = a && a->Analyse.Art == Analyseart::Regression;
    for (QAction *act : {ActionAdd, ActionDelete})
        act->setEnabled(!leer);
    ActionCalc->setEnabled(!leer && !m_berechnungAktiv);
    ActionAbortCalc->setEnabled(m_berechnungAktiv);
    ActionDiagramm->setEnabled(!leer && regression);
    m_rechts->setVisible(!leer && regression);
    // The fourth button offers the chart for a regression and the Excel export for a significance
    // analysis, which has no chart panel.
    m_knopf4->setDefaultAction(regression || leer ? ActionDiagramm : ActionExcel);
    struct Texte {
        const char *neu, *loeschen, *starten;
    };
    const Texte t =
        regression || leer
            ? Texte {"Neue Regressionsanalyse anlegen", "Regressionsanalyse löschen", "Regressionsanalyse starten"}
            : Texte {"Neue Signifikanzanalyse anlegen", "Signifikanzanalyse löschen", "Signifikanzanalyse starten"};
    const std::pair<QAction *, const char *> texte[] = {
        {ActionAdd, t.neu}, {ActionDelete, t.loeschen}, {ActionCalc, t.starten}};
    for (const auto &[act, text] : texte) {
        act->setText(QString::fromUtf8(text));
        act->setToolTip(QString::fromUtf8(text));
    }
    QTableWidget *g = CheckDBGridGruppierung;
    for (int s : {S_Diagramm, S_Punktwolke, S_QSumme})
        g->setColumnHidden(s, !regression);
    g->setColumnHidden(S_Korrelation, leer);
    // a significance analysis's formula as wide as the formula field of the forms
    g->setColumnWidth(S_Formel, regression ? 200 : std::max(200, Kovarianz->Kopf->MemoFormel->width()));
    g->setVisible(!leer);
    m_leer->setVisible(leer);
    m_formen->setVisible(!leer);
    if (a) {
        // The cast gives both branches a common type; the two form classes have none that the
        // conditional operator would find by itself.
        m_formen->setCurrentWidget(regression ? static_cast<QWidget *>(Formel) : Kovarianz);
        if (regression)
            Formel->Anzeigen();
        else
            Kovarianz->Anzeigen();
    }
    setProperty("HelpContext", leer ? 10463 : regression ? 10475 : 10496);
    // Marks are stored per analysis, so without one there is nothing an edited mark could belong
    // to.
    m_zusammenstellung->Baum().Setze_Bearbeitbar(!leer);
}

// Brackets a computation: call it with true before and with false after. It sets the affected
// buttons directly instead of using Aktualisiere_Aktionen, which would also show the form's
// contents anew in the middle of a run.
void TForm_StatistikGMM::Setze_Berechnung_aktiv(bool aktiv)
{
    m_berechnungAktiv = aktiv;
    // One button serves both purposes, as only one of them makes sense at a time.
    m_knopf3->setDefaultAction(aktiv ? ActionAbortCalc : ActionCalc);
    ActionAbortCalc->setEnabled(aktiv);
    // Must agree with the condition in Aktualisiere_Aktionen, or the button would change its state
    // with the next refresh.
    ActionCalc->setEnabled(!aktiv && !m_analysen.empty());
    for (QPushButton *b : {Formel->btnAbbruch, Kovarianz->btnAbbruch})
        b->setEnabled(aktiv);
    for (QPushButton *b : {Formel->btnStart, Kovarianz->btnStart})
        b->setEnabled(!aktiv);
}

// A wish counts only while something is computed; raised at rest it would stop the next run.
// Withdrawing it works at any time.
void TForm_StatistikGMM::Setze_Abbruchwunsch(bool wunsch)
{
    if (!wunsch)
        m_abbruchwunsch = false;
    else if (m_berechnungAktiv)
        m_abbruchwunsch = true;
}

// Asked repeatedly by a running computation; true means that it should stop. Without a wish it
// returns at once and shows no question.
bool TForm_StatistikGMM::Abbruch_bestaetigt()
{
    if (!m_abbruchwunsch)
        return false;
    // Cleared before the question, so one wish asks once. After a No the computation goes on, and
    // a new press on abort asks again.
    m_abbruchwunsch = false;
    return qz::MessageDlg(QStringLiteral("Soll die laufende Berechnung unterbrochen werden?"),
                          qz::MessageType::Confirmation, qz::DialogButton::Yes | qz::DialogButton::No)
           == qz::ModalResult::Yes;
}

// Lets the dialog describe the analysis, stores it, and only then appends it to the list and makes
// it current.
void TForm_StatistikGMM::Neue_Analyse(Analyseart art)
{
    if (m_berechnungAktiv)
        return;
    TStatistikmodulBerechnungspalten &matrix = m_zusammenstellung->Wertematrix();
    TForm_StatistikGMMNeu dialog(this);
    dialog.Setze_Profil(m_profil);
    dialog.Setze_Spalten(&matrix);
    dialog.Setze_Art(art);
    if (dialog.exec() != QDialog::Accepted)
        return;
    Diagrammanalyse d;
    d.Analyse = dialog.Analyse;
    try {
        // A significance analysis gets its rows from the columns ticked in the dialog. The formula
        // is built from the coefficients, so the rows have to come first.
        if (art == Analyseart::Signifikanz) {
            Signifikanz_Zeilen(
                matrix, d.Analyse.Variablenname, [&dialog](int spalte) { return dialog.Spalte_ausgewaehlt(spalte); },
                d.Koeffizienten, d.Hypothesen);
            d.Analyse.Formel = Signifikanzformel(d.Koeffizienten);
        }
        // A failure returns before m_analysen is touched, so the list gains no entry that the
        // store lacks.
        m_speicher->Anlegen(d.Analyse);
    } catch (const std::exception &e) {
        qz::MessageDlg(qz::Meldung_Von(e), qz::MessageType::Error, qz::DialogButton::Ok);
        return;
    }
    m_analysen.push_back(std::move(d));
    Liste_Zeigen();
    Waehle_Analyse(int(m_analysen.size()) - 1);
    // Anlegen was given the analysis alone. The rows of a significance analysis reach the store
    // through Analyse_Speichern, whereas a regression first has its derivatives formed by its
    // form. Both work on the analysis made current just above.
    if (art == Analyseart::Regression)
        Formel->Bilde_Ableitungen();
    else
        Analyse_Speichern();
}

void TForm_StatistikGMM::Analyse_Loeschen()
{
    const Diagrammanalyse *a = Aktuelle_Analyse();
    if (!a || m_berechnungAktiv)
        return;
    const QString frage = a->Analyse.Art == Analyseart::Signifikanz
                              ? QStringLiteral("Soll die komplette Signifikanzanalyse gelöscht werden?")
                              : QStringLiteral("Soll die komplette Regressionsanalyse gelöscht werden?");
    if (qz::MessageDlg(frage, qz::MessageType::Confirmation, qz::DialogButton::Yes | qz::DialogButton::No)
        == qz::ModalResult::No)
        return;
    try {
        // The store comes first; if it refuses, the list stays as it was. a points into m_analysen
        // and must not be used after the erase below.
        m_speicher->Loeschen(a->Analyse.ID);
    } catch (const std::exception &e) {
        qz::MessageDlg(qz::Meldung_Von(e), qz::MessageType::Error, qz::DialogButton::Ok);
        return;
    }
    // Otherwise the next change of marks would store those in the matrix for an analysis that no
    // longer exists.
    if (m_geladen == a->Analyse.ID)
        m_geladen = -1;
    const int stelle = m_aktuell;
    m_analysen.erase(m_analysen.begin() + stelle);
    // The following analysis moves up to the same index; without this reset Waehle_Analyse would
    // see no change and not load its marks.
    m_aktuell = -1;
    Liste_Zeigen();
    // Chooses the successor, or the new last row: of three analyses, deleting row 2 gives min(2,
    // 1) = 1. Deleting the only one gives min(0, -1) = -1, no selection.
    Waehle_Analyse(std::min(stelle, int(m_analysen.size()) - 1));
}

// Hands the work to the form of the matching kind and leaves the running state alone, unlike
// Zeige_Funktionsdiagramm, which sets it itself.
void TForm_StatistikGMM::Berechnung_Starten()
{
    const Diagrammanalyse *a = Aktuelle_Analyse();
    if (!a || m_berechnungAktiv)
        return;
    if (a->Analyse.Art == Analyseart::Regression)
        Formel->Berechne();
    else
        Kovarianz->Berechne();
}

void TForm_StatistikGMM::Zeige_Funktionsdiagramm()
{
    const Diagrammanalyse *a = Aktuelle_Analyse();
    if (!a || a->Analyse.Art != Analyseart::Regression || m_berechnungAktiv)
        return;
    // The timer may still be waiting after quick scrolling; the chart must be computed with the
    // marks of the current analysis.
    Ausreisser_Nachladen();
    // A leftover wish is dropped before the run is declared active, since from then on new ones
    // are accepted.
    Setze_Abbruchwunsch(false);
    Setze_Berechnung_aktiv(true);
    // Receives the whole list, not only the current analysis, and the callback through which it
    // asks whether to stop.
    const auto d =
        Funktionsdiagramm(m_zusammenstellung->Wertematrix(), m_analysen, [this] { return Abbruch_bestaetigt(); });
    // Without a result the panel and the chart drawn earlier remain as they are.
    if (d) {
        m_rechts->setVisible(true);
        m_rechts->Oeffnen();
        Diagramm->Zeichnen(*d);
    }
    Setze_Berechnung_aktiv(false);
}

void TForm_StatistikGMM::closeEvent(QCloseEvent *e)
{
    // Raised before anything else, so that Schliesst() already answers true while the marks are
    // being stored and an error message may be open.
    m_schliesst = true;
    Ausreisser_Sichern();
    TForm_StdMDIChild::closeEvent(e);
}
