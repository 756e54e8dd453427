/*
 * Shows the hits of a search in a window and steers the window from the start of a search to its
 * close. A search request goes from Suche_Starten to the evaluation object; the resulting request
 * comes back as a return value or through a callback, and Anfrage_Setzen ties its hit list to the
 * data grid, the counter and the data module. Two grids share one stacked place: the selection
 * grid, filled by Baum_Aktualisieren, and the plain data grid for the case without chosen field
 * columns. Contract IDs link the grids to the hit list, so Gewaehlter_Vertrag must settle which
 * contract is meant before one is opened.
 */
#include "search/ui/tform_suchergebnis.h"

#include "core/dialogs.h"
#include "core/dienste.h"
#include "core/mainwindowlink.h"
#include "core/qzexception.h"
#include "core/tdm_datenbanken.h"
#include "core/tmodulspezifische_einstellungen.h"
#include "core/ui/tqzregistrygrid.h"
#include "platform/data/clientdataset.h"
#include "platform/data/datasource.h"
#include "platform/data/field.h"
#include "platform/data/memorydataset.h"
#include "platform/data/ui/dbtableview.h"
#include "platform/text/ausnahmeprotokoll.h"
#include "search/engine/trefferliste.h"
#include "search/engine/tsucheauswertung.h"
#include "search/results/ergebnisausgabe.h"
#include "search/results/trefferoeffnung.h"
#include "search/ui/selektionsanbindung.h"
#include "search/ui/selektionsraster.h"
#include "search/ui/suchergebnis_ausgaben.h"
#include "search/ui/tform_suchergebnis_sortierung.h"
#include "search/ui/tformexceltexterzeugung.h"
#include "statistics/tgridline.h"
#include "statistics/tstatistikmodulberechnungbaumklasse.h"
#include "widgets/controls/ui/tqzbitbtn.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QStackedLayout>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

using namespace qz;
using Knopf = qz::search::Seitensteuerung::Knopf;
using qz::search::Im_Bereich;
using qz::search::Ist_Freie_Selektion;
using qz::search::Ist_Gezielte_Auswahl;
using qz::search::Ist_Kaufpreisauskunft;
using qz::search::Ist_Uebergabe;
using qz::search::Sucharten;

// Set by the constructor. The destructor clears it only while it still points to the dying window,
// so a window created later keeps its entry.
QPointer<TForm_Suchergebnis> TForm_Suchergebnis::Instanz;

namespace {

// The entry window as the opening of a hit needs it.
class SuchergebnisTrefferziel : public search::Trefferziel
{
public:
    // besitzer: the list while it runs modally (null: it does not)
    SuchergebnisTrefferziel(const TForm_Suchergebnis::Dienste &d, QWidget *besitzer)
        : m_d(d)
        , m_besitzer(besitzer)
    { }
    // Passes false to the service where Vertrag_Laden passes true. A service that is not set and a
    // null window both count as "no contract shown".
    bool Zeigt_Vertrag() const override
    {
        mainf::Erfassungsfenster *e = m_d.Erfassung ? m_d.Erfassung(false) : nullptr;
        return e && e->Sichtbar();
    }
    // Remembers the window it loaded into, because Nach_Vorne has no other way to know it. If no
    // service supplies a window, m_fenster stays null and both methods do nothing.
    void Vertrag_Laden(int id, bool nurLesen, bool zuruecksetzen) override
    {
        // With an owner, the entry form is requested as belonging to the list. A modal list blocks
        // input to unrelated windows, so the shared entry window could not be used then.
        if (m_besitzer && m_d.Erfassung_Formular)
            m_fenster = m_d.Erfassung_Formular(m_besitzer);
        else
            m_fenster = m_d.Erfassung ? m_d.Erfassung(true) : nullptr;
        if (m_fenster)
            m_fenster->Vertrag_Oeffnen(id, nurLesen, zuruecksetzen);
    }
    void Nach_Vorne() override
    {
        // The entry window is known here by its interface, not as a widget, hence the dynamic
        // cast. A null pointer or a window that is no QWidget gives null and is skipped.
        if (auto *w = dynamic_cast<QWidget *>(m_fenster)) {
            w->show();
            w->raise();
            w->activateWindow();
        }
    }

private:
    // Held by reference: the services must outlive this object. They do, since Dienste_ returns a
    // static object.
    const TForm_Suchergebnis::Dienste &m_d;
    QWidget *m_besitzer;
    // Not owned: nothing here deletes the window.
    mainf::Erfassungsfenster *m_fenster = nullptr;
};

// Callers test the result for null and then use their own defaults: a page size of 100, paging off
// and a fixed registry path.
TModulspezifische_Einstellungen *suchergebnisEinstellungen()
{
    return MainWindowLink::current().Modulspezifische_Einstellungen();
}

// The hit grid's columns as the window gives them (the layout "Standard").
const struct {
    // The data set's field name. It is plain ASCII and is read with fromLatin1.
    const char *feld;
    // Read with fromUtf8, unlike the field name, because titles such as "Straße" hold characters
    // outside ASCII.
    const char *titel;
    int breite;
} kSuchergebnisSpalten[] = {
    {"REG_NR_STR", "Reg.-Nr.", 60},
    {"REG_JAHR", "Reg.-Jahr", 60},
    {"LU_GUTACHTERAUSSCHUSSKENNUNG", "GAA-Kennung", 90},
    {"STR_TEILMARKT", "Teilmarkt", 140},
    {"STR_OBJEKTART", "Objektart", 160},
    {"AUFTEILUNGSPLAN_NR", "Aufteilungsplan-Nr.", 100},
    {"VERTRAGSDATUM", "Vertragsdatum", 90},
    {"KAUFPREIS", "Kaufpreis", 100},
    {"GR_STRASSE", "Straße", 140},
    {"GR_HAUSNUMMER", "Hausnr.", 60},
    {"GR_POSTLEITZAHL", "PLZ", 50},
    {"GR_ORTSNAME", "Ort", 120},
    {"GR_GESAMTFLAECHE", "Fläche", 70},
    {"NOTAR_AMTSGERICHT", "Notar/Amtsgericht", 140},
    {"URKUNDENNR", "Urkunden-Nr.", 80},
};

void suchergebnisKeinVertrag()
{
    MessageDlg(TForm_Suchergebnis::Kein_Vertrag_Gewaehlt(), MessageType::Information, DialogButton::Ok);
}

TQZBitBtn *suchergebnisKnopf(const char *name, const QString &text, QWidget *eltern, QLayout *layout)
{
    auto *b = new TQZBitBtn(text, eltern);
    b->setObjectName(QString::fromLatin1(name));
    // In a QDialog a push button is auto-default unless told otherwise, and the Enter key could
    // then trigger it.
    b->setAutoDefault(false);
    layout->addWidget(b);
    return b;
}

} // namespace

// Without a field selection (no standard profile, no columns) the hit
// list shows in the grid with the window's own columns.
static void suchergebnisRasterWaehlen(Selektionsraster *raster, QWidget *liste)
{
    // The stack is reached through the grid's parent, so the grid must already sit in a parent
    // widget that has a layout. With a layout of another kind the choice is skipped.
    auto *stapel = qobject_cast<QStackedLayout *>(raster->parentWidget()->layout());
    // A model with one column holds just the marks and counts as "no fields", so the plain data
    // grid shows. From two columns on the selection grid shows. A missing model is treated like
    // the first case.
    const bool felder = raster->Modell() && raster->Modell()->columnCount() > 1; // the first is the marks
    if (stapel)
        stapel->setCurrentWidget(felder ? static_cast<QWidget *>(raster) : liste);
}

TForm_Suchergebnis::Dienste &TForm_Suchergebnis::Dienste_()
{
    // Created at the first call and shared by all windows of this class. The functions in it may
    // be unset, so each use tests them before calling.
    static Dienste d;
    return d;
}

// Builds the controls in code, connects them and leaves the rest to FormCreate. The data module
// may be null: the column layout is then not set, and methods that need the database return early.
TForm_Suchergebnis::TForm_Suchergebnis(TDM_Datenbanken *dm, QWidget *owner)
    : TForm_StdMDIFormular(owner)
    , m_dm(dm)
{
    setObjectName(QStringLiteral("Form_Suchergebnis"));
    setWindowTitle(QStringLiteral("Suchergebnis"));
    setProperty("HelpContext", 201200);
    Instanz = this;

    auto *oben = new QWidget(this);
    auto *ol = new QVBoxLayout(oben);
    GroupBox1 = new QGroupBox(QStringLiteral(" Ergebnis Ihrer Suchanfrage "), oben);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    ol->addWidget(GroupBox1, 1);
    auto *gl = new QVBoxLayout(GroupBox1);

    auto *nav = new QHBoxLayout;
    const char *navTexte[] = {"|<", "<", ">", ">|"};
    for (int i = 0; i < 4; ++i) {
        DBNavigator1[i] = new QToolButton(GroupBox1);
        DBNavigator1[i]->setText(QString::fromLatin1(navTexte[i]));
        nav->addWidget(DBNavigator1[i]);
        // The arrows move within the rows the selection grid holds at the moment; changing the
        // page is the task of the buttons in pnlPage.
        connect(DBNavigator1[i], &QToolButton::clicked, this, [this, i] {
            const int n = VirtualStringTree1->Modell() ? VirtualStringTree1->Modell()->rowCount() : 0;
            // Without rows the last target, n - 1, would be -1.
            if (n == 0)
                return;
            const int jetzt = VirtualStringTree1->currentIndex().row();
            // The index of the button picks the target: first, previous, next, last. With 5 rows
            // and the cursor on row 4 the targets are 0, 3, 4, 4, so "next" stays on the last row.
            // With no current row (-1), previous and next both give 0.
            const int ziel[] = {0, std::max(0, jetzt - 1), std::min(n - 1, jetzt + 1), n - 1};
            VirtualStringTree1->Gehe_Zu(ziel[i]);
            VirtualStringTree1->setFocus();
        });
    }
    nav->addStretch(1);
    gl->addLayout(nav);

    auto *stapel = new QWidget(GroupBox1);
    auto *sl = new QStackedLayout(stapel);
    // only the selection grid shows; the data grid behind it holds the columns
    DBGrid1 = new data::DBTableView(stapel);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    VirtualStringTree1 = new Selektionsraster(stapel);
    sl->addWidget(DBGrid1);
    sl->addWidget(VirtualStringTree1);
    sl->setCurrentWidget(VirtualStringTree1);
    gl->addWidget(stapel, 1);
    // Keeps the hit list on the record of the row chosen in the grid.
    connect(VirtualStringTree1, &Selektionsraster::Zeile_Gewechselt, this, [this] { Baum_Zeile_Gewechselt(); });
    // a field selection changed in its dialog shows at once
    connect(VirtualStringTree1, &Selektionsraster::Neu_Gefuellt, this, [this] {
        suchergebnisRasterWaehlen(VirtualStringTree1, DBGrid1);
        Zeile_Hervorheben();
    });
    connect(VirtualStringTree1, &QAbstractItemView::doubleClicked, this, [this] {
        // Moves the hit list to the double-clicked contract first, so that opening starts from the
        // same record.
        Baum_Zeile_Gewechselt();
        Bb_BearbeitenClick();
    });
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this, [this] { Bb_BearbeitenClick(); });
    DBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(DBGrid1, &QWidget::customContextMenuRequested, this, [this](const QPoint &p) {
        QMenu menue(this);
        menue.addAction(QStringLiteral("Sortierung &ändern"), this, [this] { Sortierung_Aendern(); });
        menue.addSeparator();
        menue.addAction(QStringLiteral("Standardeinstellungen"), this,
                        [this] { QZRegistryGrid1->Standardlayout_Laden(); });
        // The position arrives in viewport coordinates, so it is mapped from the viewport and not
        // from the grid. exec blocks until the menu closes, which is why the menu can live on the
        // stack.
        menue.exec(DBGrid1->viewport()->mapToGlobal(p));
    });

    pnlPage = new QWidget(GroupBox1);
    pnlPage->setObjectName(QStringLiteral("pnlPage"));
    auto *pl = new QHBoxLayout(pnlPage);
    pl->addStretch(1);
    // Makes a page button and ties it to its Knopf value. The click handler copies k, because it
    // runs long after the constructor's locals are gone.
    auto seitenknopf = [&](const char *name, const char *text, const char *hinweis, Knopf k) {
        auto *b = new QToolButton(pnlPage);
        b->setObjectName(QString::fromLatin1(name));
        b->setText(QString::fromLatin1(text));
        b->setToolTip(QString::fromUtf8(hinweis));
        connect(b, &QToolButton::clicked, this, [this, k] { Seitenknopf(k); });
        pl->addWidget(b);
        return b;
    };
    btnFirstPage = seitenknopf("btnFirstPage", "|<", "Erste Seite", Knopf::Erste);
    btnPriorPage = seitenknopf("btnPriorPage", "<", "Vorherige Seite", Knopf::Vorherige);
    edtPage = new QLineEdit(QStringLiteral("1"), pnlPage);
    edtPage->setObjectName(QStringLiteral("edtPage"));
    edtPage->setMaximumWidth(60);
    // Key presses, key releases and the loss of focus in the page field pass through eventFilter,
    // where the paging reacts to them.
    edtPage->installEventFilter(this);
    // Connected after the field received its first text. Otherwise Seitenknoepfe_Setzen would run
    // now and reach for btnNextPage and btnLastPage, which are created further down.
    connect(edtPage, &QLineEdit::textChanged, this, [this] { Seitenknoepfe_Setzen(); });
    pl->addWidget(edtPage);
    lblPage = new QLabel(QStringLiteral("/ "), pnlPage);
    lblPage->setObjectName(QStringLiteral("lblPage"));
    pl->addWidget(lblPage);
    btnNextPage = seitenknopf("btnNextPage", ">", "Nächste Seite", Knopf::Naechste);
    btnLastPage = seitenknopf("btnLastPage", ">|", "Letzte Seite", Knopf::Letzte);
    pl->addStretch(1);
    gl->addWidget(pnlPage);

    auto *zeile = new QHBoxLayout;
    Label69 = new QLabel(QStringLiteral("Datensätze: "), GroupBox1);
    Label_Count = new QLabel(QStringLiteral("0"), GroupBox1);
    Label_Count->setObjectName(QStringLiteral("Label_Count"));
    zeile->addWidget(Label69);
    zeile->addWidget(Label_Count);
    cbDruckauswahldialog = new QCheckBox(QStringLiteral("Druckauswahldialog aufrufen"), GroupBox1);
    cbDruckauswahldialog->setChecked(true);
    zeile->addWidget(cbDruckauswahldialog);
    zeile->addStretch(1);
    btnFeldauswahlSpeichern =
        suchergebnisKnopf("btnFeldauswahlSpeichern", QStringLiteral("Feldauswahl speichern"), GroupBox1, zeile);
    BitBtn1 = suchergebnisKnopf("BitBtn1", QStringLiteral("Feldauswahl"), GroupBox1, zeile);
    btnNeuBerechnen = suchergebnisKnopf("btnNeuBerechnen", QStringLiteral("Neuberechnung"), GroupBox1, zeile);
    btnNeuBerechnen->setToolTip(QStringLiteral("Selektierte Verträge neu berechnen"));
    btnAuswertung = suchergebnisKnopf("btnAuswertung", QStringLiteral("Aus&wertung"), GroupBox1, zeile);
    btnAusgabe = suchergebnisKnopf("btnAusgabe", QStringLiteral("Aus&gabe"), GroupBox1, zeile);
    gl->addLayout(zeile);

    GroupBox2 = new QGroupBox(QStringLiteral(" Trefferliste "), oben);
    GroupBox2->setObjectName(QStringLiteral("GroupBox2"));
    auto *g2 = new QVBoxLayout(GroupBox2);
    // The three columns match the limit in Button_DetailsClick, which fills at most three cells
    // per row.
    StringGrid1 = new QTableWidget(0, 3, GroupBox2);
    StringGrid1->setObjectName(QStringLiteral("StringGrid1"));
    StringGrid1->horizontalHeader()->hide();
    StringGrid1->verticalHeader()->hide();
    StringGrid1->setColumnWidth(0, 142);
    StringGrid1->setColumnWidth(1, 340);
    StringGrid1->setColumnWidth(2, 73);
    g2->addWidget(StringGrid1);
    auto *g2k = new QHBoxLayout;
    g2k->addStretch(1);
    btnExceldokument = suchergebnisKnopf("btnExceldokument", QStringLiteral("&Trefferliste ausgeben"), GroupBox2, g2k);
    connect(btnExceldokument, &QPushButton::clicked, this, [this] {
        // The dialog lives for this one call. Its mode and this window are set before exec, and
        // without a data module it gets a null database.
        TFormExcelTexterzeugung dialog(this, m_dm ? &m_dm->Dienste().Datenbank : nullptr);
        dialog.Modus = 1;
        dialog.Suchergebnis = this;
        dialog.exec();
    });
    g2->addLayout(g2k);
    // Stays hidden until Button_DetailsClick has lines to show.
    GroupBox2->hide();
    ol->addWidget(GroupBox2);
    // Position 0 puts the block ahead of what the base form already has in its layout, and the
    // stretch lets it take the free height.
    Hauptlayout->insertWidget(0, oben, 1);

    // the bottom panel: the window's buttons before help and close
    auto *unten = static_cast<QHBoxLayout *>(Panel_X->layout());
    // Grows with each button, so they stand in the order of the calls and before the base form's
    // own: Bb_Zuruecksetzen gets 0, Bb_Bearbeiten 1 and so on up to BitBtnSaveProfile with 5.
    int pos = 0;
    auto bottom = [&](const char *name, const QString &text) {
        auto *b = new TQZBitBtn(text, Panel_X);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        unten->insertWidget(pos++, b);
        return b;
    };
    Bb_Zuruecksetzen = bottom("Bb_Zuruecksetzen", QStringLiteral("erne&ute Suchanfrage"));
    Bb_Bearbeiten = bottom("Bb_Bearbeiten", QStringLiteral("Bea&rbeiten"));
    Bb_Betrachten = bottom("Bb_Betrachten", QStringLiteral("Betrachte&n"));
    Button_Details = bottom("Button_Details", QStringLiteral("Deta&ils >>"));
    BitBtn_Loeschen = bottom("BitBtn_Loeschen", QStringLiteral("&Löschen"));
    BitBtnSaveProfile = bottom("BitBtnSaveProfile", QStringLiteral("Suchprofil &speichern"));
    BitBtn2->setText(QStringLiteral("S&chließen"));
    connect(Bb_Zuruecksetzen, &QPushButton::clicked, this, [this] { Bb_ZuruecksetzenClick(); });
    connect(Bb_Bearbeiten, &QPushButton::clicked, this, [this] { Bb_BearbeitenClick(); });
    connect(Bb_Betrachten, &QPushButton::clicked, this, [this] { Bb_BetrachtenClick(); });
    connect(Button_Details, &QPushButton::clicked, this, [this] { Button_DetailsClick(); });

    // Started by Suche_Starten after a cancelled form. The delay of 300 ms lets that method return
    // to the event loop before the window closes.
    Timer_Close = new QTimer(this);
    Timer_Close->setObjectName(QStringLiteral("Timer_Close"));
    Timer_Close->setInterval(300);
    Timer_Close->setSingleShot(true);
    connect(Timer_Close, &QTimer::timeout, this, [this] {
        BitBtn2->setFocus();
        close();
        // Set after the close, so that Rejected replaces whatever result the close itself left
        // behind.
        setResult(QDialog::Rejected);
    });
    QZRegistryGrid1 = new TQZRegistryGrid(this);

    // Just the field layout is defined here, no rows. The window owns the data set; the selection
    // and callers of Tabellenliste get a plain pointer that is valid as long as the window lives.
    mdTabellenliste = std::make_unique<data::MemoryDataSet>();
    mdTabellenliste->setObjectName(QStringLiteral("mdTabellenliste"));
    using T = data::FieldType;
    for (const char *n : {"ID", "ID_N_FELDAUSWAHL_TABELLEN"})
        mdTabellenliste->addFieldDef(QString::fromLatin1(n), T::Integer);
    for (const char *n : {"JOIN_ANWEISUNG", "ORDER_ANWEISUNG", "WHERE_ANWEISUNG"})
        mdTabellenliste->addFieldDef(QString::fromLatin1(n), T::String, 255);
    mdTabellenliste->addFieldDef(QStringLiteral("TABELLE"), T::String, 50);
    mdTabellenliste->addFieldDef(QStringLiteral("TABELLE_AS"), T::String, 50);
    mdTabellenliste->addFieldDef(QStringLiteral("TABLE_PREFIX"), T::String, 20);
    for (const char *n : {"AUSWAHL", "PFLICHTTABELLE", "EIGENE_ID", "RELATION", "AUSWAHL_RELATION"})
        mdTabellenliste->addFieldDef(QString::fromLatin1(n), T::Boolean);

    // Has the window as its QObject parent, yet the destructor deletes it by hand to control the
    // moment.
    Auswertung = new TSucheAuswertung(this);
    if (m_dm) {
        QList<data::GridColumn> spalten;
        for (const auto &s : kSuchergebnisSpalten)
            spalten << data::GridColumn {QString::fromLatin1(s.feld), s.breite, QString::fromUtf8(s.titel), true};
        DBGrid1->setColumnLayout(spalten);
    }
    Ausgaben = new Suchergebnis_Ausgaben(*this, m_dm);
    // Must come after the controls and Auswertung exist, since it uses Button_Details, pnlPage and
    // Auswertung.
    FormCreate();
}

// Takes things apart in order: first the selections that work on this window's grid and table
// list, then the link to the hit list, then the evaluation. The child widgets are still alive
// during this body.
TForm_Suchergebnis::~TForm_Suchergebnis()
{
    if (Dienste_().Selektion_Freigeben)
        Dienste_().Selektion_Freigeben();
    // The own selection was given the grid and mdTabellenliste as pointers, so it goes before
    // either of them.
    m_eigeneSelektion.reset();
    // Takes the button away from the evaluation before the window's controls are destroyed.
    if (Auswertung)
        Auswertung->Details_Button = nullptr;
    Treffer_Loesen();
    // Left to the QObject parent, it would be deleted after this class's members are gone, while
    // its callback still refers to this window.
    delete Auswertung;
    Auswertung = nullptr;
    if (Instanz == this)
        Instanz = nullptr;
}

// Gives the evaluation its two ways back into the window: the details button and the callback for
// results.
void TForm_Suchergebnis::FormCreate()
{
    Auswertung->Details_Button = Button_Details;
    // A finished search reports here. Ergebnis_Uebernehmen then sets the title, resets the paging
    // and fills the grid.
    Auswertung->Ergebnis_Anzeigen = [this](const search::Suchanfrage &a) { Ergebnis_Uebernehmen(a); };
    pnlPage->setVisible(Paging());
}

// Order matters: the window's own columns are adjusted first, then the layout stored in the
// registry is laid over them.
void TForm_Suchergebnis::FormShow()
{
    TForm_StdMDIFormular::FormShow();
    // The column is found by its field name, not by position, and shows only if the data module
    // has the GAA identifier switched on.
    for (int i = 0; i < DBGrid1->gridColumnCount(); ++i)
        if (DBGrid1->fieldNameAt(i) == QLatin1String("LU_GUTACHTERAUSSCHUSSKENNUNG"))
            DBGrid1->setVisibleAt(i, m_dm && m_dm->GAA_Kennung_Aktiv);
    // Grid, root key, section and value name have to be set before the layout is loaded.
    // closeEvent saves through the same object and relies on these settings too.
    QZRegistryGrid1->SetDBGrid(DBGrid1);
    QZRegistryGrid1->RootKey = RegistryRoot::CurrentUser;
    TModulspezifische_Einstellungen *e = suchergebnisEinstellungen();
    QZRegistryGrid1->Section =
        (e ? e->QZ_ModulRegKey : QStringLiteral("Software\\QZSoftware\\Quendra\\")) + QStringLiteral("Suchergebnis");
    QZRegistryGrid1->Ident = QStringLiteral("Spalten");
    try {
        QZRegistryGrid1->Spaltenlayout_Laden();
    } catch (const std::exception &) {
        // a damaged layout: the window's own stays
    }
    for (QToolButton *b : DBNavigator1)
        b->setEnabled(true);
    // toInt gives 0 for an empty or non-numeric text. 0 is treated like page 1, so "first" and
    // "previous" are off in both cases; with "3" they are on.
    const int seite = edtPage->text().toInt();
    btnPriorPage->setEnabled(seite != 1 && seite != 0);
    btnFirstPage->setEnabled(seite != 1 && seite != 0);
    Ausgaben->Anzeigen();
}

// Besides a normal activation, Suche_Starten calls this directly for some search kinds.
void TForm_Suchergebnis::FormActivate()
{
    TForm_StdMDIFormular::FormActivate();
    Ausgaben->Aktivierung();
}

// Work that needs the window intact comes before the base class handles the close: saving the
// columns, the questionnaire action and the return to the GMB entry.
void TForm_Suchergebnis::closeEvent(QCloseEvent *e)
{
    try {
        // A failed save is only logged, so that it cannot stop the window from closing.
        QZRegistryGrid1->Spaltenlayout_Speichern();
    } catch (const std::exception &) {
        qz::Ausnahme_Protokollieren("Suchergebnis: Speichern des Spaltenlayouts");
    }
    if (Suchergebnis_Ausgaben::Fragebogenaktionen())
        Suchergebnis_Ausgaben::Fragebogenaktionen()(false);
    if (m_suchart == Sucharten::GMB_Anweisung && GMB_Eintrag) {
        // The pointer is copied and cleared before the calculation starts. If the close event
        // arrives again meanwhile or later, the entry is not calculated a second time.
        GMB_Eintragsformular *eintrag = GMB_Eintrag;
        GMB_Eintrag = nullptr;
        eintrag->Ergebnis_Berechnen(true);
        eintrag->Ergebnis_Anzeigen();
    }
    TForm_StdMDIFormular::closeEvent(e);
}

bool TForm_Suchergebnis::Druckauswahldialog() const
{
    return cbDruckauswahldialog->isChecked();
}

// Never below 1: a setting of 0 or less yields 1. Without settings the size is 100.
int TForm_Suchergebnis::Seitengroesse() const
{
    TModulspezifische_Einstellungen *e = suchergebnisEinstellungen();
    return std::max(1, e ? e->GetSelektion_PagingVertragAnzahl() : 100);
}

// Missing settings mean that paging is off.
bool TForm_Suchergebnis::Paging() const
{
    TModulspezifische_Einstellungen *e = suchergebnisEinstellungen();
    return e && e->GetSelektion_PagingAktiviert();
}

// The window keeps ownership; callers must not delete the result or hold it longer than the
// window.
QObject *TForm_Suchergebnis::Tabellenliste()
{
    return mdTabellenliste.get();
}

// --- searches --------------------------------------------------------------------------

void TForm_Suchergebnis::Knoepfe_Je_Suchart()
{
    // The same window can run searches of different kinds, so these six buttons are first reset to
    // visible and enabled. The branches below then take away what the current kind does not offer.
    for (QWidget *w : std::initializer_list<QWidget *> {Bb_Zuruecksetzen, Bb_Bearbeiten, BitBtn_Loeschen, Bb_Betrachten,
                                                        Button_Details, BitBtnSaveProfile}) {
        w->setVisible(true);
        w->setEnabled(true);
    }
    // Off until a result makes it useful. Suche_Starten and Bb_ZuruecksetzenClick turn it on again
    // when a cancelled form leaves the earlier result in place.
    Button_Details->setEnabled(false);
    BitBtn2->setText(QStringLiteral("S&chließen"));
    const int k = m_suchart;
    if (k == Sucharten::Geschaeftsbuch) {
        for (QWidget *w : std::initializer_list<QWidget *> {Bb_Zuruecksetzen, Bb_Bearbeiten, BitBtn_Loeschen,
                                                            Bb_Betrachten, Button_Details, BitBtnSaveProfile})
            w->setVisible(false);
    } else if (k == Sucharten::GMB_Anweisung) {
        // Here the buttons are disabled but remain visible, unlike in the other branches, which
        // hide them.
        for (QWidget *w :
             std::initializer_list<QWidget *> {Bb_Zuruecksetzen, btnNeuBerechnen, btnAuswertung, btnAusgabe,
                                               Button_Details, BitBtnSaveProfile, BitBtn_Loeschen})
            w->setEnabled(false);
        // The caption fits what closing does for this kind: closeEvent recalculates the GMB entry
        // and shows it.
        BitBtn2->setText(QStringLiteral("Zurück zum GMB"));
    } else if (Im_Bereich(k, Sucharten::Flurstueck, Sucharten::Registernummern) || k == Sucharten::SQL_Profil) {
        Bb_Zuruecksetzen->setVisible(false);
        BitBtnSaveProfile->setVisible(false);
    } else if (k == Sucharten::Vertrags_IDs_Eingrenzen) {
        BitBtnSaveProfile->setVisible(false);
    }
    // The derivations lie in two separate ranges of search kinds, both of which decide the help
    // topic.
    const bool ableitung = Im_Bereich(k, Sucharten::SW_Sichtung, Sucharten::LZ_Mittel)
                           || Im_Bereich(k, Sucharten::Freie_Selektion, Sucharten::FS_LZ_Mittel);
    setProperty("HelpContext", ableitung ? 201200 : 202200);
    Ausgaben->Suchstart_Anpassen(k);
}

// Gatekeeper for Suche_Starten: a kind that belongs to none of these groups closes the window
// instead of starting a search.
static bool suchergebnisBekannteSuchart(int k)
{
    return Ist_Kaufpreisauskunft(k) || k == Sucharten::Geschaeftsbuch || Ist_Gezielte_Auswahl(k)
           || k == Sucharten::GMB_Anweisung || Ist_Freie_Selektion(k) || Ist_Uebergabe(k) || k == Sucharten::SQL_Profil;
}

// Reuses the request last taken over, converted by Wiederholung to the given kind.
void TForm_Suchergebnis::Suche_Starten(bool Still, int Suchart, int Modus)
{
    Suche_Starten(Still, m_anfrage.Wiederholung(Suchart), Modus);
}

// Runs one search from the form to the result. Afterwards Auswertung->Ergebnis equal to 1, or
// Modus equal to 1, ends the method normally. Anything else counts as cancelled: an earlier result
// comes back, or the window closes if there was none.
void TForm_Suchergebnis::Suche_Starten(bool Still, const search::Suchanfrage &Anfrage, int Modus)
{
    const int Suchart = Anfrage.Suchart();
    // a list that shows a result stays with it when the new form is cancelled
    const bool ergebnisOffen = Ergebnis_Offen();
    // Kept for the way back: a cancelled form restores this kind together with its buttons.
    const int vorherigeSuchart = m_suchart;
    m_suchart = Suchart;
    // With a result on show the window survives a cancelled form. Bb_ZuruecksetzenClick clears the
    // flag as well.
    Schliessen_bei_Abbruch = !ergebnisOffen;
    if (!suchergebnisBekannteSuchart(Suchart)) {
        close();
        return;
    }
    // Reads m_suchart, so it has to follow the assignment above.
    Knoepfe_Je_Suchart();
    if (Dienste_().MDI_Groesse) {
        // the window fills the area: inside an MDI area that is its frame,
        // the form keeps its place in it below the title bar
        auto *rahmen = qobject_cast<QMdiSubWindow *>(parentWidget());
        QWidget *fenster = rahmen ? static_cast<QWidget *>(rahmen) : this;
        fenster->move(0, 0);
        fenster->resize(Dienste_().MDI_Groesse());
    }
    try {
        // The hit list may already be connected through the callback by now. Anfrage_Setzen
        // recognises the same list and then just refreshes the counter.
        Anfrage_Setzen(Auswertung->Suchformular_Erzeugen(Still, Anfrage, Modus));
        if (Auswertung->Ergebnis == 1 || Modus == 1)
            Titel_Freie_Selektion();
    } catch (...) {
        // Unless the search is silent, the window appears even when the search fails. The
        // exception still goes on to the caller.
        if (!Still)
            showNormal();
        throw;
    }
    if (!Still) {
        showNormal();
        // For these five kinds the activation work is run explicitly once the window is shown.
        if (Suchart == Sucharten::Flurstueck || Suchart == Sucharten::GIS_Infotexte
            || Suchart == Sucharten::Vertrags_IDs || Suchart == Sucharten::Vertrags_IDs_Eingrenzen
            || Suchart == Sucharten::SQL_Profil)
            FormActivate();
    }
    if (Auswertung->Ergebnis == 1 || Modus == 1)
        return;
    // Tested before and after the form: the old state returns only if the earlier result is still
    // connected and open.
    if (ergebnisOffen && Ergebnis_Offen()) {
        m_suchart = vorherigeSuchart;
        Knoepfe_Je_Suchart();
        // Has to follow Knoepfe_Je_Suchart, which switches this button off.
        Button_Details->setEnabled(true);
        return;
    }
    // A window that had a result at the start does not get here with the flag set, so it stays
    // open even if that result is gone now.
    if (Schliessen_bei_Abbruch)
        Timer_Close->start();
}

// Three conditions: a list is connected, it is the one of the current request, and it is open. The
// comparison matters because m_anfrage can already hold a newer request.
bool TForm_Suchergebnis::Ergebnis_Offen() const
{
    return m_verbunden && m_verbunden == m_anfrage.Treffer.get() && m_verbunden->Offen();
}

// Free selections add their own text to the title. For other kinds the title is left as it is.
void TForm_Suchergebnis::Titel_Freie_Selektion()
{
    if (!Ist_Freie_Selektion(m_anfrage.Suchart()))
        return;
    setWindowTitle(QStringLiteral("Suchergebnis") + m_anfrage.Beschriftung_Zusatz());
}

// Callback target of the evaluation. The request is stored first, because both the title and the
// paging read m_anfrage.
void TForm_Suchergebnis::Ergebnis_Uebernehmen(const search::Suchanfrage &Anfrage)
{
    Anfrage_Setzen(Anfrage);
    Titel_Freie_Selektion();
    Seiten_Initialisieren();
}

// The single place where a hit list is connected to the window; Treffer_Loesen is its counterpart.
// A change to one needs the matching change in the other.
void TForm_Suchergebnis::Anfrage_Setzen(const search::Suchanfrage &Anfrage)
{
    m_anfrage = Anfrage;
    search::Trefferliste *t = m_anfrage.Treffer.get();
    // A new request may carry the list that is already connected. Its links are then left alone.
    if (t != m_verbunden) {
        Treffer_Loesen();
        if (t) {
            DBGrid1->setDataSource(t->Quelle());
            // The function captures this window, so Treffer_Loesen has to clear it before the
            // window goes away.
            t->Anzahl_Anzeigen = [this](int n) { Label_Count->setText(QString::number(n)); };
            if (m_dm) {
                m_dm->DS_Ausgabe->setDataSet(&t->Liste());
                m_dm->Dienste().Suchliste.Treffer_Anmelden(t);
            }
        }
        // May be null: a request without a hit list leaves the window unconnected.
        m_verbunden = t;
    }
    // An open list shows its count at once instead of waiting for its next Anzahl_Anzeigen call.
    if (t && t->Offen())
        Label_Count->setText(QString::number(t->Anzahl()));
}

void TForm_Suchergebnis::Treffer_Loesen()
{
    search::Trefferliste *t = m_verbunden;
    // Cleared before the links are undone, so Ergebnis_Offen already answers false during the
    // rest, and a second call returns at once.
    m_verbunden = nullptr;
    if (!t)
        return;
    DBGrid1->setDataSource(nullptr);
    t->Anzahl_Anzeigen = nullptr;
    if (m_dm) {
        // The data module's source is shared. It is emptied only if it still shows this list, so
        // that a list set there by someone else is not cut off.
        if (m_dm->DS_Ausgabe->dataSet() == &t->Liste())
            m_dm->DS_Ausgabe->setDataSet(nullptr);
        m_dm->Dienste().Suchliste.Treffer_Abmelden(t);
    }
}

// Null unless the hit list exists and is open. The row methods use this as their test for a usable
// result.
data::ClientDataSet *TForm_Suchergebnis::Treffer_Daten() const
{
    search::Trefferliste *t = Treffer();
    return t && t->Offen() ? &t->Liste() : nullptr;
}

int TForm_Suchergebnis::Trefferzahl() const
{
    search::Trefferliste *t = Treffer();
    return t ? t->Anzahl() : 0;
}

void TForm_Suchergebnis::Suche_mit_IDListe(int modus, int suchart, const QStringList &zeilen)
{
    IDListe_Text = zeilen.join(QLatin1Char(','));
    Suche_Starten(modus != 0, search::Suchanfrage::Mit_IDListe(suchart, zeilen), 0);
}

void TForm_Suchergebnis::Suche_mit_SQL(bool Still, int Suchart, const QStringList &Anweisung)
{
    Suche_Starten(Still, search::Suchanfrage::Mit_SQL(Suchart, Anweisung), 0);
}

void TForm_Suchergebnis::GMB_Eintrag_Suchen(GMB_Eintragsformular *Eintrag, bool Still, const QStringList &Anweisung,
                                            int Suchart)
{
    // Set before the search starts, because closeEvent needs it. The form is not owned and has to
    // stay alive until this window closes.
    GMB_Eintrag = Eintrag;
    Suche_mit_SQL(Still, Suchart, Anweisung);
}

void TForm_Suchergebnis::Suche_mit_Profil(int modus, int suchart, int profil)
{
    // The profile number is not part of the Suche_Starten call, so the evaluation must know it
    // beforehand.
    Auswertung->SQLProfil_Setzen(profil);
    Suche_Starten(modus != 0, suchart, 0);
}

// schritt decides the path: 1 prepares a diagram group, 2 to 6 and 11 run a derivation. On both
// paths the window closes at the end.
void TForm_Suchergebnis::Auswertung_Starten(int modus, int suchart, int schritt, int profil)
{
    const bool still = modus != 0;
    // Handed to the diagram or the derivation, which can use it to have this window run a search
    // of kind k, silent or not.
    auto rueckruf = [this](bool s, int k) { Suche_Ausfuehren(s, k); };
    if (schritt == 1) {
        // a diagram group: the criteria form is prepared, not run
        Suche_Starten(still, suchart, 1);
        // Both the connection and its Diagramm function may be unset. The user then gets the "not
        // available" message, and the window closes all the same.
        const mainf::TMainF_Anbindung *a = Suchergebnis_Ausgaben::Anbindung();
        if (a && a->Diagramm) {
            mainf::Diagrammstart d;
            d.Gruppe = profil;
            d.Suchart = suchart;
            d.Rueckruf = rueckruf;
            d.Ergebnisfenster = this;
            d.Suchformular = Auswertung->Suchformular_Ermitteln();
            d.Textdokument = [this] { Ausgaben->Textdokument(1); };
            a->Diagramm(this, d);
        } else {
            qz::Funktion_Nicht_Verfuegbar();
        }
        close();
        return;
    }
    // Other values, such as 0, 7 or 12, end here with the window unchanged and still open.
    if ((schritt < 2 || schritt > 6) && schritt != 11)
        return;
    // the derivations: the window waits minimised (a type 11 in its state)
    if (schritt != 11)
        showMinimized();
    // A guard whose destructor restores and closes the window when the method ends, also when
    // Ableitung_Starten throws. Without it a failed derivation would leave the window minimised.
    struct Schliessen {
        TForm_Suchergebnis *f;
        ~Schliessen()
        {
            f->showNormal();
            f->BitBtn2->setFocus();
            f->close();
        }
    } schliessen {this};
    Auswertung->Ableitung_Starten(still, suchart, rueckruf, this, schritt, profil);
}

bool TForm_Suchergebnis::Auswahlliste_Erstellen(int modus, bool &auswahl, const QString &caption)
{
    // auswahl is handed on by reference, so the callee can report through it to the caller.
    return Ausgaben->Auswahlliste_Erstellen(mainf::Vertragswahl::Ausgabe, modus != 0, auswahl, caption);
}

void TForm_Suchergebnis::Bb_ZuruecksetzenClick()
{
    // If the new form is cancelled, the window is to stay with the result it has.
    Schliessen_bei_Abbruch = false;
    // The open details belong to the criteria of the previous search, so they are folded up first.
    if (m_detailsZustand == 1)
        Button_DetailsClick();
    Button_Details->setEnabled(false);
    search::Suchanfrage anfrage = m_anfrage.Wiederholung(m_suchart);
    // The restricted ID search gets back its starting list from Suche_mit_IDListe. Empty parts are
    // dropped, so an empty text gives an empty list.
    if (m_suchart == Sucharten::Vertrags_IDs_Eingrenzen)
        anfrage.ID_Liste = IDListe_Text.split(QLatin1Char(','), Qt::SkipEmptyParts);
    // the free selection runs again with the criteria last entered
    if (Ist_Freie_Selektion(m_suchart) || m_suchart == Sucharten::Vertrags_IDs_Eingrenzen) {
        Anfrage_Setzen(Auswertung->Suche_Starten_FreieSelektion(false, anfrage));
        if (Auswertung->Ergebnis == 1)
            Titel_Freie_Selektion();
        return;
    }
    // Opens the criteria form again for these groups. For a kind outside them no search runs here.
    if (Ist_Kaufpreisauskunft(m_suchart) || m_suchart == Sucharten::Geschaeftsbuch || Ist_Gezielte_Auswahl(m_suchart))
        Anfrage_Setzen(Auswertung->Suchformular_Erzeugen(false, anfrage, 0));
    // a cancelled form kept the result that was shown
    if (Auswertung->Ergebnis != 1 && Ergebnis_Offen())
        Button_Details->setEnabled(true);
}

// --- paging ------------------------------------------------------------------------------

void TForm_Suchergebnis::Seiten_Initialisieren()
{
    // The grid is told of the new search before page 1 is requested from it.
    VirtualStringTree1->Neue_Suche();
    edtPage->setText(QStringLiteral("1"));
    Baum_Aktualisieren(1);
    if (Treffer_Daten()) {
        // Only an open hit list supplies a count; without one the previous page data and the label
        // stay.
        m_seiten.Setze_Treffer(Trefferzahl(), Seitengroesse());
        lblPage->setText(m_seiten.Seitentext());
    }
    // Needed although a changed text triggers it too: that happened above, before m_seiten had the
    // new hit count, and not at all if the field already held "1".
    Seitenknoepfe_Setzen();
}

// Writes the target page into the field and then takes the same path as leaving the field by hand,
// so both follow the same checks.
void TForm_Suchergebnis::Seitenknopf(Knopf k)
{
    edtPage->setText(QString::number(m_seiten.Knopf_Seite(k, edtPage->text())));
    Seitenfeld_Verlassen();
}

// The text is written back in each case, but the grid is refilled only if the result names a page.
void TForm_Suchergebnis::Seitenfeld_Verlassen()
{
    const search::Seitensteuerung::Ergebnis e = m_seiten.Verlassen(edtPage->text());
    edtPage->setText(e.text);
    if (e.seite)
        Baum_Aktualisieren(*e.seite);
}

void TForm_Suchergebnis::Seitenfeld_Taste_Losgelassen()
{
    // An empty field names no page, so all four buttons go off. Seitenknoepfe_Setzen returns on an
    // empty text and would leave them as they were.
    if (edtPage->text().isEmpty()) {
        for (QToolButton *b : {btnFirstPage, btnPriorPage, btnNextPage, btnLastPage})
            b->setEnabled(false);
        return;
    }
    const search::Seitensteuerung::Ergebnis e = m_seiten.Taste_Losgelassen(edtPage->text());
    // Written only when it differs, because setText moves the cursor to the end and would disturb
    // typing in the middle of a number.
    if (e.text != edtPage->text())
        edtPage->setText(e.text);
    if (e.seite)
        Baum_Aktualisieren(*e.seite);
}

void TForm_Suchergebnis::Seitenknoepfe_Setzen()
{
    if (edtPage->text().isEmpty())
        return;
    const search::Seitensteuerung::Knoepfe k = m_seiten.Knopfzustand(edtPage->text());
    btnFirstPage->setEnabled(k.erste);
    btnPriorPage->setEnabled(k.vorherige);
    btnNextPage->setEnabled(k.naechste);
    btnLastPage->setEnabled(k.letzte);
}

// Return true swallows an event, and false passes it on to the page field. Key release and loss of
// focus start the paging and then still go through the base class, so the field handles them
// normally.
bool TForm_Suchergebnis::eventFilter(QObject *objekt, QEvent *ereignis)
{
    if (objekt == edtPage) {
        if (ereignis->type() == QEvent::KeyPress) {
            auto *t = static_cast<QKeyEvent *>(ereignis);
            // The Enter press is swallowed so that the dialog does not react to it. The page
            // itself is loaded on the following key release.
            if (t->key() == Qt::Key_Return || t->key() == Qt::Key_Enter) {
                if (edtPage->text().isEmpty())
                    edtPage->setText(QStringLiteral("1"));
                return true;
            }
            const bool zurueck = t->key() == Qt::Key_Backspace;
            const bool steuer = t->key() == Qt::Key_Left || t->key() == Qt::Key_Right || t->key() == Qt::Key_Tab
                                || t->key() == Qt::Key_Delete;
            // A character that is not allowed is swallowed. Backspace always gets through, even
            // where the character test refuses it, because the return value is then false.
            if (!steuer && (t->text().isEmpty() || !search::Seitensteuerung::Zeichen_Erlaubt(t->text().at(0), zurueck)))
                return !zurueck;
        } else if (ereignis->type() == QEvent::KeyRelease) {
            Seitenfeld_Taste_Losgelassen();
        } else if (ereignis->type() == QEvent::FocusOut) {
            Seitenfeld_Verlassen();
        }
    }
    return TForm_StdMDIFormular::eventFilter(objekt, ereignis);
}

void TForm_Suchergebnis::Baum_Aktualisieren(int Seite)
{
    // The page has to be set before the grid is built below.
    VirtualStringTree1->Setze_Seite(Seite);
    // Used as a scope guard, not for ownership: this merely serves as a non-null pointer so that
    // the deleter runs, and nothing is freed. It picks the grid to show on each way out, including
    // the early returns and handled errors.
    const std::unique_ptr<void, std::function<void(void *)>> raster(
        this, [this](void *) { suchergebnisRasterWaehlen(VirtualStringTree1, DBGrid1); });
    try {
        // A service set from outside replaces the window's own selection completely.
        if (Dienste_().Selektion_Aktualisieren) {
            Dienste_().Selektion_Aktualisieren(VirtualStringTree1, mdTabellenliste.get(), m_anfrage.Anweisung);
            return;
        }
        if (!m_dm)
            return;
        // Created at the first fill and then kept for later pages.
        if (!m_eigeneSelektion)
            m_eigeneSelektion =
                std::make_unique<Selektionsanbindung>(*m_dm, VirtualStringTree1, suchergebnisEinstellungen());
        if (!m_eigeneProfilGeladen) {
            // If no standard profile could be loaded, profile -1 is loaded instead. The flag is
            // set after that, so a load that throws is tried again at the next fill.
            if (!m_eigeneSelektion->Lade_Standardprofil())
                m_eigeneSelektion->Lade_Profil(-1);
            m_eigeneProfilGeladen = true;
        }
        if (m_anfrage.Hat_Anweisung()) {
            // Statement and table list must both be in place before the tree is built from them.
            m_eigeneSelektion->Setze_Suche_SQL(m_anfrage.Anweisung);
            m_eigeneSelektion->Setze_Tabellenliste(mdTabellenliste.get());
            m_eigeneSelektion->Baum_Aufbauen();
        }
    } catch (const qz::Exception &e) {
        // Errors end here as a message. Callers such as Seiten_Initialisieren therefore carry on
        // after a failed fill and get no sign of it.
        MessageDlg(e.message(), MessageType::Error, DialogButton::Ok);
    } catch (const std::exception &e) {
        MessageDlg(QString::fromUtf8(e.what()), MessageType::Error, DialogButton::Ok);
    }
}

void TForm_Suchergebnis::Baum_Zeile_Gewechselt()
{
    data::ClientDataSet *liste = Treffer_Daten();
    if (!liste)
        return;
    const TGridLine *l = VirtualStringTree1->Aktuelle_Zeile();
    if (!l)
        return;
    // Searched by contract ID, because a row number in the grid, which may hold one page, says
    // nothing about the record number in the hit list.
    liste->locate(QStringLiteral("ID"), QString::number(l->VertragsID), data::LocateOptions {true, false});
}

void TForm_Suchergebnis::Zeile_Hervorheben()
{
    TStatistikmodulBerechnungBaumklasse *m = VirtualStringTree1->Modell();
    // An existing current row is left alone, so a refill does not override a choice already made.
    if (!m || m->rowCount() == 0 || VirtualStringTree1->currentIndex().isValid())
        return;
    int zeile = 0;
    // Starts from the contract the hit list stands on. If it is not among the grid's rows the
    // negative result becomes 0, and the first row is chosen.
    if (data::ClientDataSet *liste = Treffer_Daten(); liste && !liste->isEmpty())
        zeile = std::max(0, m->Zeile_von_Vertrag(liste->fieldByName(QStringLiteral("ID")).asInteger()));
    VirtualStringTree1->Gehe_Zu(zeile);
}

// Returns the contract ID for the grid that is on show, or -1 if there is none. As a side effect
// the hit list moves to that contract, so callers can read its fields afterwards.
int TForm_Suchergebnis::Gewaehlter_Vertrag()
{
    data::ClientDataSet *liste = Treffer_Daten();
    if (!liste || liste->isEmpty())
        return -1;
    auto *stapel = qobject_cast<QStackedLayout *>(VirtualStringTree1->parentWidget()->layout());
    if (stapel && stapel->currentWidget() == DBGrid1) {
        // the data grid and the hit list follow each other row for row
        const QModelIndex i = DBGrid1->currentIndex();
        if (!i.isValid())
            return -1;
        // Grid rows count from 0 and records from 1, so row 4 belongs to record 5.
        if (liste->recNo() != i.row() + 1)
            liste->setRecNo(i.row() + 1);
        // Checks that the move really succeeded before the ID is read; otherwise the ID of another
        // contract could be returned.
        return liste->recNo() == i.row() + 1 ? liste->fieldByName(QStringLiteral("ID")).asInteger() : -1;
    }
    const TGridLine *l = VirtualStringTree1->Aktuelle_Zeile();
    // A contract that stands in the grid but can no longer be found in the hit list counts as not
    // selected.
    if (!l || !liste->locate(QStringLiteral("ID"), l->VertragsID))
        return -1;
    return l->VertragsID;
}

// Notes both the contract and the row. Hervorheben prefers the contract and falls back on the row
// if the contract has gone from the list.
TForm_Suchergebnis::Hervorhebung TForm_Suchergebnis::Hervorgehoben()
{
    Hervorhebung h;
    h.Vertrag = Gewaehlter_Vertrag();
    auto *stapel = qobject_cast<QStackedLayout *>(VirtualStringTree1->parentWidget()->layout());
    const QAbstractItemView *raster = stapel && stapel->currentWidget() == DBGrid1
                                          ? static_cast<QAbstractItemView *>(DBGrid1)
                                          : static_cast<QAbstractItemView *>(VirtualStringTree1);
    h.Zeile = raster->currentIndex().isValid() ? raster->currentIndex().row() : -1;
    return h;
}

void TForm_Suchergebnis::Hervorheben(const Hervorhebung &h)
{
    data::ClientDataSet *liste = Treffer_Daten();
    // A negative row means that nothing was highlighted when the state was noted.
    if (!liste || liste->isEmpty() || h.Zeile < 0)
        return;
    auto *stapel = qobject_cast<QStackedLayout *>(VirtualStringTree1->parentWidget()->layout());
    // If the contract is missing, the old place is used, limited to the last record: row 9 in a
    // list that now has 8 records gives min(10, 8) = 8.
    if (stapel && stapel->currentWidget() == DBGrid1) {
        // the data grid follows the hit list
        if (h.Vertrag < 0 || !liste->locate(QStringLiteral("ID"), h.Vertrag))
            liste->setRecNo(std::min(h.Zeile + 1, liste->recordCount()));
        return;
    }
    TStatistikmodulBerechnungBaumklasse *m = VirtualStringTree1->Modell();
    if (!m || m->rowCount() == 0)
        return;
    const int zeile = h.Vertrag >= 0 ? m->Zeile_von_Vertrag(h.Vertrag) : -1;
    // The same fallback counted from 0: row 9 with 8 rows left gives min(9, 7) = 7.
    VirtualStringTree1->Gehe_Zu(zeile >= 0 ? zeile : std::min(h.Zeile, m->rowCount() - 1));
}

void TForm_Suchergebnis::Vertrag_Gespeichert(int ID)
{
    // A contract that is not in the hit list changes nothing here, so the list is not read again.
    data::ClientDataSet *liste = Treffer_Daten();
    if (!liste || !m_anfrage.Treffer
        || !liste->locate(QStringLiteral("ID"), QString::number(ID), data::LocateOptions {true, false}))
        return;
    // the contract is saved already: a list that cannot be read again stays
    // as it was
    try {
        // The page is noted before the list is reopened, so the user stays on it.
        const int seite = VirtualStringTree1->Seite();
        m_anfrage.Treffer->Oeffnen(m_anfrage.Treffer->Anweisung(), m_anfrage.Art == Sucharten::SQL_Profil);
        Baum_Aktualisieren(seite);
        if (TStatistikmodulBerechnungBaumklasse *m = VirtualStringTree1->Modell()) {
            // The saved contract may now lie on another page. The row then stays as the refill
            // left it.
            const int zeile = m->Zeile_von_Vertrag(ID);
            if (zeile >= 0)
                VirtualStringTree1->Gehe_Zu(zeile);
        }
        // Asked for again, because the list could be closed after reopening; the result is null in
        // that case.
        if (data::ClientDataSet *neu = Treffer_Daten())
            neu->locate(QStringLiteral("ID"), QString::number(ID), data::LocateOptions {true, false});
    } catch (...) {
        qz::Ausnahme_Protokollieren("Suchergebnis: Liste nach dem Speichern lesen");
    }
}

// --- opening hits ------------------------------------------------------------------------

void TForm_Suchergebnis::Bb_BearbeitenClick()
{
    // Locked while the contract opens, so a second click cannot start it again. The guard below
    // unlocks the button on each way out, including exceptions.
    Bb_Bearbeiten->setEnabled(false);
    struct Freigabe {
        QWidget *w;
        ~Freigabe() { w->setEnabled(true); }
    } freigabe {Bb_Bearbeiten};
    if (!m_dm || Trefferzahl() == 0)
        return;
    const int id = Gewaehlter_Vertrag();
    if (id < 0) {
        suchergebnisKeinVertrag();
        return;
    }
    // The list is passed as owner when it runs modally or serves a GMB entry; otherwise the shared
    // entry window is used.
    SuchergebnisTrefferziel ziel(Dienste_(), isModal() || m_suchart == Sucharten::GMB_Anweisung ? this : nullptr);
    search::Treffer_Bearbeiten(*m_dm, ziel, id);
}

// Finds the contract exactly as editing does, but opens it through Treffer_Betrachten.
void TForm_Suchergebnis::Bb_BetrachtenClick()
{
    if (!m_dm || Trefferzahl() == 0)
        return;
    const int id = Gewaehlter_Vertrag();
    if (id < 0) {
        suchergebnisKeinVertrag();
        return;
    }
    SuchergebnisTrefferziel ziel(Dienste_(), isModal() || m_suchart == Sucharten::GMB_Anweisung ? this : nullptr);
    search::Treffer_Betrachten(*m_dm, ziel, id);
}

// --- per-criterion hits ------------------------------------------------------------------

void TForm_Suchergebnis::Button_DetailsClick()
{
    // 0 means folded up, 1 means shown. The button switches between the two, and
    // Bb_ZuruecksetzenClick relies on the 1 to fold up.
    if (m_detailsZustand == 0) {
        const QList<QStringList> zeilen = Auswertung->Einzeltreffer_Ermitteln();
        // A single line does not count as a hit: details appear from two lines on.
        if (zeilen.size() <= 1) {
            MessageDlg(QStringLiteral("Sie haben keine Suchkriterien eingegeben."), MessageType::Information,
                       DialogButton::Ok);
            return;
        }
        StringGrid1->setRowCount(int(zeilen.size()));
        // Lines with fewer than three entries leave the remaining cells empty. The table takes
        // ownership of the items.
        for (int r = 0; r < zeilen.size(); ++r)
            for (int c = 0; c < 3 && c < zeilen[r].size(); ++c)
                StringGrid1->setItem(r, c, new QTableWidgetItem(zeilen[r][c]));
        Button_Details->setText(QStringLiteral("Details <<"));
        GroupBox2->show();
        m_detailsZustand = 1;
    } else {
        Button_Details->setText(QStringLiteral("Details >>"));
        GroupBox2->hide();
        // Removing the rows also deletes their items.
        StringGrid1->setRowCount(0);
        m_detailsZustand = 0;
    }
}

// --- sort order of the hit list ------------------------------------------------------

void TForm_Suchergebnis::Sortierung_Aendern()
{
    if (!m_dm)
        return;
    TForm_Suchergebnis_Sortierung dlg(this);
    QStringList titel, felder;
    // The dialog offers just the visible columns. Titles and field names are collected in step, so
    // the same index in both lists means the same column.
    for (int i = 0; i < DBGrid1->gridColumnCount(); ++i)
        if (DBGrid1->isVisibleAt(i)) {
            titel << DBGrid1->titleAt(i);
            felder << DBGrid1->fieldNameAt(i);
        }
    // Stays false, meaning ascending, unless the hit list has an active index that is marked as
    // descending.
    bool absteigend = false;
    if (const search::Trefferliste *t = Treffer()) {
        const data::ClientDataSet &liste = t->Liste();
        for (const data::ClientDataSet::IndexDef &d : liste.indexDefs())
            if (!liste.indexName().isEmpty() && d.name == liste.indexName())
                absteigend = d.descending;
    }
    dlg.Setze_Spalten(titel, felder, m_sortierfelder, absteigend);
    if (dlg.exec() != QDialog::Accepted)
        return;
    Sortierung_Anwenden(dlg.Gewaehlte_Felder(), dlg.Sortierfelder(), dlg.Aufsteigend());
}

void TForm_Suchergebnis::Sortierung_Anwenden(const QStringList &Felder, const QString &Indexfelder, bool Aufsteigend)
{
    // Remembered even without a hit list, because the next dialog gets these fields as its
    // starting choice.
    m_sortierfelder = Felder;
    if (search::Trefferliste *t = Treffer())
        t->Sortieren(Indexfelder, Aufsteigend);
}

QString TForm_Suchergebnis::Kein_Vertrag_Gewaehlt()
{
    return QStringLiteral("Bitte wählen Sie zuerst einen Vertrag in der Liste aus.");
}
