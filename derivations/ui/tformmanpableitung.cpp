/*
 * Builds the three-page window that derives the Sachwertfaktor function and carries its results
 * from step to step. Page 1 estimates the groups from their ticked sales through m_abl; page 2
 * turns the groups into a table over a range of values, kept in m_tabelle2; page 3 builds
 * m_tabelle3 from that table, so the steps have to be run in this order. The table widgets are
 * mere displays: charts and document read the two member tables. One redraw method serves all the
 * pages and goes by the current tab, whose index also selects the chart bar and the help context.
 */
#include "derivations/ui/tformmanpableitung.h"

#include "core/dialogs.h"
#include "derivations/ui/ableitungschart.h"
#include "derivations/ui/ableitungsfenster.h"
#include "platform/data/query.h"
#include "search/profiles/tdm_suchprofile.h"
#include "widgets/controls/ui/tcheckdbgrid.h"

#include <QChart>
#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace qz;
using namespace qz::derivations;

namespace {

const Ableitungsspalte kMaGruppen[] = {
    {"DIAGRAMM_DARSTELLUNG", "Aktiv", 50},
    {"BEZEICHNUNG", "Bezeichnung", 140},
    {"BRW_NIVEAU", "BRW-Niveau [€/m²]", 120},
    {"ANZAHL_DATENSAETZE", "Anzahl", 60},
};

const Ableitungsspalte kMaErgebnis[] = {
    {"AUSWAHL", "Darstellung", 80},
    {"REG_NR_STR", "Reg.-Nr.", 70},
    {"REG_JAHR", "Reg.-Jahr", 70},
    {"VORLSW", "vorl. SW [Mio. €]", 110},
    {"MARKTANPASSUNGSFAKTOR", "Sachwertfak.", 90},
    {"BRW_WERT", "BRW [€/m²]", 80},
};

// the help contexts of the three pages
const int kMaHilfe[] = {1100050, 1100060, 1100070};

// Name and start value are read as Latin-1, so neither may hold characters outside that set. The
// start value is plain text; it is interpreted only when a step is run.
QLineEdit *maEingabe(QWidget *eltern, const char *name, const char *wert)
{
    auto *e = new QLineEdit(QString::fromLatin1(wert), eltern);
    e->setObjectName(QString::fromLatin1(name));
    e->setMaximumWidth(80);
    return e;
}

} // namespace

// Unlike the window of the rate function, copied rows are not chosen for the conversion here (last
// value false). The question before copying also comes up for the action with details.
TFormManpAbleitung::TFormManpAbleitung(int Suchart, std::function<void(bool, int)> Rueckruf, QObject *Ergebnisliste,
                                       QObject *Suchformular, Dienste Dienste, QWidget *owner)
    : TFormGruppierungsAbleitung({search::Gruppierungsart::Marktanpassung, 1,
                                  QStringLiteral("Sachwertfaktor-Funktion Ableitung speichern"),
                                  QStringLiteral("Sachwertfaktor Gruppe"), true, Kopierfrage_Funktion(), true, false},
                                 Suchart, std::move(Rueckruf), Ergebnisliste, Suchformular, std::move(Dienste), owner)
{
    // m_abl takes a reference to the object behind this pointer, so the window cannot be built
    // without it.
    if (!DM_Suchprofile)
        throw qz::Exception(Funktion_Nicht_Verfuegbar_Text());
    Anzeigeformate(Funktionsformate(true));
    m_abl = std::make_unique<Sachwertfaktor_Ableitung>(&m_dienste.Programm.Datenbank.Hauptdatenbank(), *DM_Suchprofile);
    setObjectName(QStringLiteral("FormManpAbleitung"));
    setWindowTitle(QStringLiteral("Ableitung Sachwertfaktor-Funktion"));
    PageControl = new QTabWidget(this);
    PageControl->setObjectName(QStringLiteral("PageControl1"));
    // The order of the tabs is fixed by their users: index 0 to 2 selects the entry of m_leiste
    // and of kMaHilfe, and Diagramm_Aktualisieren() treats 1 and 2 as the table pages.
    PageControl->addTab(Seite1(), QStringLiteral("Schritt 1"));
    PageControl->addTab(Seite2(), QStringLiteral("Schritt 2"));
    PageControl->addTab(Seite3(), QStringLiteral("Schritt 3"));
    Hauptlayout->insertWidget(0, PageControl, 1);
    // Set by hand for the first page, because the tab widget made it current while the tabs were
    // added, before the signal was connected.
    BitBtn_Std_Help->setProperty("HelpContext", kMaHilfe[0]);
    // QTabWidget reports -1 when no page is left; the clamp turns that into 0 and keeps the index
    // inside the array.
    connect(PageControl, &QTabWidget::currentChanged, this,
            [this](int seite) { BitBtn_Std_Help->setProperty("HelpContext", kMaHilfe[std::clamp(seite, 0, 2)]); });
}

TFormManpAbleitung::~TFormManpAbleitung() = default;

QWidget *TFormManpAbleitung::Seite1()
{
    ChartSchritt1 = new Ableitungschart(nullptr, false);
    ChartSchritt1->setObjectName(QStringLiteral("ChartSchritt1"));
    m_leiste[0] = Diagrammleiste(ChartSchritt1, "Button1", [this] { Diagramm_Aktualisieren(); });
    CheckBox9 = new QCheckBox(QStringLiteral("+/- 30% für Kurve (erfordert Diagrammaktualisierung)"));
    CheckBox9->setObjectName(QStringLiteral("CheckBox9"));
    // Goes in at position 1 of the bar's row, before the stretch is added, so that it stays next
    // to the buttons on the left.
    m_leiste[0].Zeile->insertWidget(1, CheckBox9);
    m_leiste[0].Zeile->addStretch(1);
    Grid_Gruppierung = Gruppengitter(nullptr, Mit_Funktionsspalten(kMaGruppen));
    Grid_Ergebnis = Ergebnisgitter(nullptr, kMaErgebnis);
    QHBoxLayout *knoepfe = Knopfzeile(
        {Knopf(nullptr, "BitBtnSuchergebnis", "Sucherg&ebnis", [this] { Suchergebnis(false); }),
         Knopf(nullptr, "BitBtnGMM", "Schätzung &k=a*vSW^b", [this] { Schaetzung(); }),
         Knopf(
             nullptr, "SpeedButton6", "Protokoll", [this] { Protokoll_Zeigen(); }, "Berechnungsprotokoll anzeigen"),
         Knopf(nullptr, "Bb_extern_Textdokument", "Te&xt erzeugen", [this] { Text_Erzeugen(); })});
    return Ableitung_Seite(QStringLiteral("TabSheetSchritt1"), QStringLiteral(" Ergebnis "), Grid_Gruppierung,
                           Gruppenknoepfe(nullptr), Grid_Ergebnis, knoepfe, ChartSchritt1, {m_leiste[0].Leiste});
}

// Common frame of pages 2 and 3. Tabelle, Chart and L are references to the caller's members and
// are set here, so nothing may use those members before the page is built. Kopf arrives without a
// parent and is taken over by the left side.
QWidget *TFormManpAbleitung::Tabellenseite(QWidget *Kopf, QTableWidget *&Tabelle, const char *Name,
                                           Ableitungschart *&Chart, const char *Chartname, Leiste &L, int Schritt)
{
    auto *seite = new QWidget;
    seite->setObjectName(QStringLiteral("TabSheetSchritt%1").arg(Schritt));
    auto *teiler = new QSplitter(Qt::Horizontal, seite);
    auto *links = new QWidget(teiler);
    auto *ll = new QVBoxLayout(links);
    ll->setContentsMargins(0, 0, 0, 0);
    Kopf->setParent(links);
    ll->addWidget(Kopf);
    Tabelle = new QTableWidget(links);
    Tabelle->setObjectName(QString::fromLatin1(Name));
    Tabelle->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Tabelle->horizontalHeader()->setVisible(false);
    Tabelle->verticalHeader()->setVisible(false);
    // Hidden until Tabelle_Zeigen() has filled it. Diagramm_Aktualisieren() relies on this and
    // takes an invisible table as a step not yet run.
    Tabelle->setVisible(false);
    ll->addWidget(Tabelle, 1);
    ll->addStretch(0);
    auto *rechts = new QWidget(teiler);
    auto *rl = new QVBoxLayout(rechts);
    rl->setContentsMargins(0, 0, 0, 0);
    Chart = new Ableitungschart(rechts, false);
    Chart->setObjectName(QString::fromLatin1(Chartname));
    rl->addWidget(Chart, 1);
    // The redraw buttons of the three pages share the object name Button1 and the same action, so
    // a search by name alone does not identify one of them.
    L = Diagrammleiste(Chart, "Button1", [this] { Diagramm_Aktualisieren(); });
    L.Zeile->addStretch(1);
    rl->addWidget(L.Leiste);
    teiler->addWidget(links);
    teiler->addWidget(rechts);
    auto *l = new QVBoxLayout(seite);
    l->addWidget(teiler);
    return seite;
}

QWidget *TFormManpAbleitung::Seite2()
{
    auto *kopf = new QWidget;
    auto *k = new QHBoxLayout(kopf);
    k->setContentsMargins(0, 0, 0, 0);
    auto *t = new QLabel(QStringLiteral("Anzahl der Schritte (vorl. Sachwert)"), kopf);
    EditSchritt2Anzahl = maEingabe(kopf, "EditSchritt2Anzahl", "20");
    t->setBuddy(EditSchritt2Anzahl);
    k->addWidget(t);
    k->addWidget(EditSchritt2Anzahl);
    // In a button text a single ampersand marks the shortcut letter, while the double one shows up
    // as one ampersand.
    k->addWidget(Knopf(kopf, "BitBtnGMM2", "&Tabelle füllen && Schätzung durchführen", [this] { Schritt2(); }));
    k->addStretch(1);
    return Tabellenseite(kopf, StringGridSchritt2, "StringGridSchritt2", ChartSchritt2, "ChartSchritt2", m_leiste[1],
                         2);
}

QWidget *TFormManpAbleitung::Seite3()
{
    auto *kopf = new QGroupBox(QStringLiteral("BW-Niveau"));
    auto *k = new QHBoxLayout(kopf);
    EditBWNiveauStart = maEingabe(kopf, "EditBWNiveauStart", "20");
    EditBWNiveauAnzahl = maEingabe(kopf, "EditBWNiveauAnzahl", "5");
    auto *s = new QLabel(QStringLiteral("Startwert"), kopf);
    s->setBuddy(EditBWNiveauStart);
    auto *a = new QLabel(QStringLiteral("Anzahl"), kopf);
    a->setBuddy(EditBWNiveauAnzahl);
    k->addWidget(s);
    k->addWidget(EditBWNiveauStart);
    k->addWidget(new QLabel(QStringLiteral("€/m²"), kopf));
    k->addSpacing(12);
    k->addWidget(a);
    k->addWidget(EditBWNiveauAnzahl);
    BitBtnGMM3 = Knopf(kopf, "BitBtnGMM3", "&Tabelle füllen && Schätzung durchführen", [this] { Schritt3(); });
    // Stays hidden until Schritt2() is started, because step 3 works on the table made there.
    BitBtnGMM3->setVisible(false);
    k->addWidget(BitBtnGMM3);
    k->addStretch(1);
    return Tabellenseite(kopf, StringGridSchritt3, "StringGridSchritt3", ChartSchritt3, "ChartSchritt3", m_leiste[2],
                         3);
}

void TFormManpAbleitung::Schaetzung()
{
    m_abl->Schaetzung();
    Grid_Gruppierung->viewport()->update();
    Grid_Ergebnis->viewport()->update();
}

// Rebuilds the widget from scratch, hidden meanwhile so that no half-filled state is seen. The
// column count comes from row 0, which must therefore be as wide as the other rows; an empty table
// gives 0 columns. For 4 rows of 3 cells, the 6 cells of the first row and column become bold
// headings and the other 6 are right-aligned numbers.
void TFormManpAbleitung::Tabelle_Zeigen(QTableWidget *Ziel, const Stufentabelle &Tabelle)
{
    Ziel->setVisible(false);
    Ziel->clear();
    Ziel->setRowCount(int(Tabelle.size()));
    Ziel->setColumnCount(Tabelle.isEmpty() ? 0 : int(Tabelle[0].size()));
    for (int r = 0; r < Tabelle.size(); ++r)
        for (int c = 0; c < Tabelle[r].size(); ++c) {
            auto *zelle = new QTableWidgetItem(Tabelle[r][c]);
            // the header row and the first column as the fixed cells of the table
            if (r == 0 || c == 0) {
                zelle->setBackground(palette().button());
                QFont f = zelle->font();
                f.setBold(true);
                zelle->setFont(f);
            } else {
                zelle->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            }
            // The widget takes ownership of the item; the clear() of the next call deletes it.
            Ziel->setItem(r, c, zelle);
        }
    Ziel->resizeColumnsToContents();
    Ziel->setVisible(true);
}

// Lays a grid of values between the smallest and largest value of the groups, fills the table for
// it and then estimates. If the number of steps or the groups yield nothing, it returns early and
// leaves the previous table in place. m_tabelle3 is not touched, so step 3 has to be run again to
// follow a new table.
void TFormManpAbleitung::Schritt2()
{
    BitBtnGMM3->setVisible(true);
    const std::optional<int> n = Sachwertfaktorstufen::Schrittzahl(EditSchritt2Anzahl->text());
    if (!n)
        return;
    const std::optional<Schritt2_Gruppen> g = m_abl->Schritt2_Lesen();
    if (!g)
        return;
    m_tabelle2 =
        Sachwertfaktorstufen::Schritt2_Tabelle(Sachwertfaktorstufen::Rasterwerte(g->MinSW, g->MaxSW, *n), g->Gruppen);
    // The destructor shows the table on leaving the method, even when the estimate throws. The
    // rows computed so far are then visible, while the exception travels on to the error display
    // of the button. The guard must be declared after the table is filled and before the estimate.
    struct Zeigen {
        TFormManpAbleitung *f;
        ~Zeigen() { f->Tabelle_Zeigen(f->StringGridSchritt2, f->m_tabelle2); }
    } zeigen {this};
    Sachwertfaktorstufen::Schritt2_Schaetzen(m_tabelle2);
}

void TFormManpAbleitung::Schritt3()
{
    // Built in a local first: when no table comes back, m_tabelle3 and its display keep their last
    // state. Both inputs are passed as raw text and judged by Schritt3_Tabelle().
    std::optional<Stufentabelle> t =
        Sachwertfaktorstufen::Schritt3_Tabelle(m_tabelle2, EditBWNiveauStart->text(), EditBWNiveauAnzahl->text());
    if (!t)
        return;
    m_tabelle3 = std::move(*t);
    // Same guard as in Schritt2(), here for the table of step 3.
    struct Zeigen {
        TFormManpAbleitung *f;
        ~Zeigen() { f->Tabelle_Zeigen(f->StringGridSchritt3, f->m_tabelle3); }
    } zeigen {this};
    Sachwertfaktorstufen::Schritt3_Schaetzen(m_tabelle3);
}

void TFormManpAbleitung::Diagramm_Aktualisieren()
{
    const int seite = PageControl->currentIndex();
    if (seite == 1 || seite == 2) {
        const bool zwei = seite == 1;
        QTableWidget *tabelle = zwei ? StringGridSchritt2 : StringGridSchritt3;
        // The table lies on the current page, so being invisible means it has not been filled. The
        // chart is then left as it is.
        if (!tabelle->isVisible())
            return;
        Ableitungschart *c = zwei ? ChartSchritt2 : ChartSchritt3;
        c->Achsen_Beschriften(zwei ? QStringLiteral("Bodenwert [€]") : QStringLiteral("vorläufiger Sachwert [€]"),
                              QStringLiteral("Sachwertfaktor"));
        const Stufentabelle &t = zwei ? m_tabelle2 : m_tabelle3;
        const QList<Diagrammreihe> reihen =
            zwei ? Sachwertfaktorstufen::Schritt2_Reihen(t) : Sachwertfaktorstufen::Schritt3_Reihen(t);
        // The series are complete before drawing starts and count in pairs: 10 series give 5
        // steps, and the loop over 0, 2, 4, 6, 8 reports exactly 5. Changing the number of series
        // per curve means changing both the division and the stride.
        Zeichnen(m_leiste[seite], c, int(reihen.size() / 2), [&reihen](const std::function<void()> &schritt) {
            for (int i = 0; i < reihen.size(); i += 2)
                schritt();
            return reihen;
        });
        return;
    }
    ChartSchritt1->Achsen_Beschriften(QStringLiteral("vorläufiger Sachwert [€]"), QStringLiteral("Sachwertfaktor"));
    // The checkbox is read at this moment, which is why switching it has no effect until the next
    // redraw.
    Zeichnen(m_leiste[0], ChartSchritt1, Zeilenzahl(), [this](const std::function<void()> &schritt) {
        return m_abl->Diagramm_Reihen(CheckBox9->isChecked(), schritt);
    });
}

void TFormManpAbleitung::Text_Erzeugen()
{
    qz::documents::Ableitungsdokumente::Quellen q;
    q.Ableitungsdaten = &Gruppierung().Gruppen();
    // The tables are passed as they stand, so a step that was not run contributes an empty one.
    // The three charts are handed over in either case, and each needs its own file name.
    q.Gitter_Schritt2 = m_tabelle2;
    q.Gitter_Schritt3 = m_tabelle3;
    Ableitung_Text_Erzeugen(this, 121,
                            {{ChartSchritt1, QStringLiteral("SachwertMarktanpassungSchritt1.png")},
                             {ChartSchritt2, QStringLiteral("SachwertMarktanpassungSchritt2.png")},
                             {ChartSchritt3, QStringLiteral("SachwertMarktanpassungSchritt3.png")}},
                            q);
}
