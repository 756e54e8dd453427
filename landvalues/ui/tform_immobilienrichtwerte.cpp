/*
 * Runs the window in which real-estate reference values and their kinds are listed, edited,
 * copied, sorted, imported and exported. Three datasets of the lookup-list module carry the state:
 * Alle() feeds the overview grid, Liste() the single view and Arten() the definitions page. A row
 * of Alle() and its counterpart in Liste() are matched through IDIRW and ID, and Liste() names its
 * kind through IRW_ART. FormShow reads the field catalogue, hooks the calculated names and opens
 * the lists; Schliessen undoes this. Key date and kind are shown in unbound controls, so code that
 * moves the row has to refresh them.
 */
#include "landvalues/ui/tform_immobilienrichtwerte.h"

#include "core/db_utils.h"
#include "core/dialogs.h"
#include "core/dienste.h"
#include "core/qz_allgemein.h"
#include "core/tdm_datenbanken.h"
#include "landvalues/irw_liste.h"
#include "landvalues/tirwfelder.h"
#include "landvalues/ui/tform_immobilienrichtwert_kopieren.h"
#include "landvalues/ui/tform_irw_faktor.h"
#include "platform/data/clientdataset.h"
#include "platform/data/datasource.h"
#include "platform/data/query.h"
#include "platform/data/ui/dbnavigator.h"
#include "platform/data/ui/dbtableview.h"
#include "platform/text/dateformat.h"
#include "search/ui/tform_feldauswahl.h"
#include "search/ui/tform_suchergebnis_sortierung.h"
#include "widgets/controls/ui/tqz_dbedit.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollArea>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

// The hooks are static, so one assignment serves every instance of the window. An empty one is
// tested before use and leads to the message that the function is not available.
std::function<void(QWidget *)> TForm_Immobilienrichtwerte::Import_Zeigen;
std::function<void(QWidget *, qz::data::DataSet &)> TForm_Immobilienrichtwerte::Export_Zeigen;
std::function<std::unique_ptr<TForm_IRW_Feldauswahl>(QWidget *, qz::data::DataSet &)>
    TForm_Immobilienrichtwerte::Feldauswahl_Erzeugen;

namespace {

// The literals contain umlauts, so they are decoded as UTF-8; reading them as Latin-1 would turn
// each umlaut into two wrong characters.
QString Irw_Text(const char *t)
{
    return QString::fromUtf8(t);
}

// The fixed explanations of the definitions page, line by line.
const char *const kArtenHinweis[] = {
    "Geben Sie in der Tabelle rechts die Bezeichnungen der \"Immobilienarten\" ein, für die",
    "Immobilienrichtwerte vorliegen bzw. für die neue abgeleitet werden sollen. Sie können hier",
    "beliebige Bezeichnungen, wie z.B. \"Wohnungseigentum\", \"EFH freistehend\", ",
    "\"Reihenend-/Doppelhäuser\" eingeben.",
    "Mit der Bearbeitungsleiste oben können Tabellenzeilen eingefügt oder gelöscht werden.",
    "Beachten Sie bitte auch die Hilfe in den Bedienhinweisen.",
};
const char *const kVergleichsgroesseHinweis[] = {
    "Wählen Sie über den Assistenten rechts die \"Vergleichsgröße\" aus, auf die sich der",
    "Immobilienrichtwert bezieht. I. d. R. ist dies der bereinigte Kaufpreis pro Quadratmeter.",
};
// Neighbouring literals without a comma between them form one entry, so this table has three
// lines, not five. A comma added inside such a pair would add a line break to the label.
const char *const kMerkmalHinweis[] = {
    "Wählen Sie im Bereich unten über die Assistenten (maximal 12) Merkmale aus, die für die oben aktive "
    "\"Immobilienart\" definiert sind. Dies können z.B. die Wohnfläche, das",
    "Baujahr, das Vertragsdatum (Stichtag) usw. sein.",
    "Über den weiteren Assistenten können Sie die gewünschte Anpassungsvorschrift (Tabellenwerte oder Funktionen) "
    "auswählen.",
};

// N is deduced from the table, so lines can be added or removed without keeping a count. The
// entries keep their own line breaks, and word wrap additionally folds lines that are wider than
// the label. The label belongs to eltern.
template <size_t N>
QLabel *Irw_Hinweis(const char *const (&zeilen)[N], QWidget *eltern)
{
    QStringList l;
    for (const char *z : zeilen)
        l << Irw_Text(z);
    auto *label = new QLabel(l.join(QLatin1Char('\n')), eltern);
    label->setWordWrap(true);
    return label;
}

// Index 0 is the comparison quantity and 1 to 12 are the characteristics, the numbering used
// throughout this window: 0 gives VERGLEICHSGROESSE, 3 gives M3. With the prefix LU_ the same name
// denotes the calculated column that holds the catalogue text.
QString Irw_Spalte_M(int n)
{
    return n == 0 ? QStringLiteral("VERGLEICHSGROESSE") : QStringLiteral("M%1").arg(n);
}

} // namespace

TForm_Immobilienrichtwerte::TForm_Immobilienrichtwerte(qz::Dienste &Dienste, TDM_Nachschlagelisten_ubbl &Listen,
                                                       QWidget *owner)
    : TForm_Richtwertliste(Dienste, Listen, owner)
    , m_felder(Listen.Erzeuge_IRW_Felder())
    , m_zuordnung(Listen.Erzeuge_IRW_DB_Zuordnung())
{
    setObjectName(QStringLiteral("Form_Immobilienrichtwerte"));
    setWindowTitle(QStringLiteral("Immobilienrichtwertliste"));
    PageControl1 = Seiten_Anlegen(QStringLiteral("PageControl1"),
                                  {{TS_Uebersicht, "TS_Uebersicht", QStringLiteral("Immobilienrichtwertliste")},
                                   {TS_Einzelansicht, "TS_Einzelansicht", QStringLiteral("Einzelansicht")},
                                   {TS_Definitionen, "TS_Definitionen", QStringLiteral("Definitionen")}});
    Liste_Aufbauen(TS_Uebersicht);
    Einzelansicht_Aufbauen(TS_Einzelansicht);
    Definitionen_Aufbauen(TS_Definitionen);
    // Connected after the pages have been added, so building them does not reach the slot. Page
    // changes before FormShow are ignored there too, because m_offen is still false.
    connect(PageControl1, &QTabWidget::currentChanged, this, &TForm_Immobilienrichtwerte::Seite_Gewechselt);

    btnBRWImport = Knopf("btnBRWImport", QStringLiteral("Immobilienrichtwerte importieren"), [this] { Importieren(); });
    BitBtn28 = Knopf("BitBtn28", QStringLiteral("Immobilienrichtwert &kopieren"), [this] { Kopieren(); });
    btnBRWExport =
        Knopf("btnBRWExport", QStringLiteral("Immobilienrichtwerte &exportieren"), [this] { Exportieren(); });
    Hauptlayout->insertWidget(0, PageControl1, 1);
    resize(1040, 690);
}

TForm_Immobilienrichtwerte::~TForm_Immobilienrichtwerte()
{
    // This has to happen in this destructor: once the base destructor runs, the members are gone
    // and virtual calls no longer reach the overrides of this class, such as Liste() and
    // Schliessen().
    Schliessen_Beim_Abbau("Immobilienrichtwertliste: Schließen");
}

// The plain list is the one the base class gets to work on, and the one that is edited. It knows
// the kind only as an ID.
qz::data::ClientDataSet &TForm_Immobilienrichtwerte::Liste() const
{
    return *m_listen.cdsIRWListe;
}

// The joined list carries the kind's name in BEZ and the reference value's ID in IDIRW. It must be
// positioned separately, since moving in one list does not by itself say where the other one
// stands.
qz::data::ClientDataSet &TForm_Immobilienrichtwerte::Alle() const
{
    return *m_listen.cdsIRWListe_Alle;
}

qz::data::ClientDataSet &TForm_Immobilienrichtwerte::Arten() const
{
    return *m_listen.cdsIRWArt;
}

// --- building the pages ---------------------------------------------------------------------------

void TForm_Immobilienrichtwerte::Liste_Aufbauen(QWidget *Seite)
{
    auto *l = new QVBoxLayout(Seite);
    auto *oben = new QHBoxLayout;
    Liste_Anlegen(Seite, QStringLiteral("DBNavigator1"), QStringLiteral("DBGrid1"), m_listen.DS_IRW_Liste_Alle, Alle(),
                  DBNavigator1, DBGrid1);
    // Rows are not edited on this page, so there is nothing to post or cancel here.
    for (auto b : {qz::data::DBNavigator::Post, qz::data::DBNavigator::Cancel})
        DBNavigator1->button(b)->hide();
    ActionSortierung = new QAction(QStringLiteral("Sortierung &ändern"), this);
    ActionSortierung->setObjectName(QStringLiteral("ActionSortierung"));
    ActionSortierung->setToolTip(QStringLiteral("Sortierung ändern"));
    connect(ActionSortierung, &QAction::triggered, this, [this] { Fehler_Anzeigen([this] { Sortierung_Aendern(); }); });
    // With this policy Qt builds the grid's context menu from the actions added to it. The button
    // further down triggers the same action, so both ways run the same command with the same error
    // handling.
    DBGrid1->setContextMenuPolicy(Qt::ActionsContextMenu);
    DBGrid1->addAction(ActionSortierung);
    auto *sortieren = new TQZBitBtn(QStringLiteral("Sortierung &ändern"), Seite);
    sortieren->setObjectName(QStringLiteral("BitBtn_Sortierung"));
    sortieren->setToolTip(QStringLiteral("Sortierung ändern"));
    connect(sortieren, &QPushButton::clicked, ActionSortierung, &QAction::trigger);
    oben->addWidget(DBNavigator1);
    oben->addStretch(1);
    oben->addWidget(sortieren);
    l->addLayout(oben);
    l->addWidget(DBGrid1, 1);
}

void TForm_Immobilienrichtwerte::Einzelansicht_Aufbauen(QWidget *Seite)
{
    const Einzelrahmen rahmen =
        Einzelansicht_Beginnen(Seite, QStringLiteral("DBNavigator2"), m_listen.DS_IRW_Liste, DBNavigator2);
    // A newly inserted row has no kind yet, so the characteristic names of the row shown before
    // must not stay beside its value fields.
    connect(DBNavigator2->button(qz::data::DBNavigator::Insert), &QToolButton::clicked, this,
            [this] { Leere_Merkmale(); });
    QWidget *inhalt = rahmen.Inhalt;
    QGridLayout *raster = rahmen.Raster;
    // Places a caption in column links and its bound editor in the column to the right. The object
    // name is derived from the database column, for example F_ZONE or F_W1, so renaming a column
    // also renames the control.
    auto feld = [&](const QString &spalte, int zeile, int links, const QString &titel) {
        auto *e = new TQZ_DBEdit(inhalt);
        e->SetDataSource(m_listen.DS_IRW_Liste);
        e->SetDataField(spalte);
        e->setObjectName(QStringLiteral("F_") + spalte);
        e->setMinimumWidth(160);
        auto *label = new QLabel(titel, inhalt);
        label->setBuddy(e);
        raster->addWidget(label, zeile, links);
        raster->addWidget(e, zeile, links + 1);
    };
    feld(QStringLiteral("ZONE"), 0, 0, QStringLiteral("IRW-Nr:"));
    feld(QStringLiteral("WERT"), 0, 3, QStringLiteral("IRW:"));
    ComboBox1 = Stichtagsfeld(inhalt);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox23 = new QComboBox(inhalt);
    ComboBox23->setObjectName(QStringLiteral("ComboBox23"));
    // Qt emits activated only for a choice made by the user. Setting the kind from code while rows
    // change therefore never puts the record into edit mode.
    connect(ComboBox23, &QComboBox::activated, this,
            [this] { Fehler_Anzeigen([this] { Immobilienart_Geaendert(); }); });
    raster->addWidget(new QLabel(QStringLiteral("Stichtag:"), inhalt), 1, 0);
    raster->addWidget(ComboBox1, 1, 1);
    raster->addWidget(new QLabel(QStringLiteral("Immobilienart:"), inhalt), 1, 3);
    raster->addWidget(ComboBox23, 1, 4);
    for (int n = 1; n <= 12; ++n) {
        // Two blocks of six rows, below the two rows used by the fields above. n = 6 gives row 7
        // and column 0, n = 7 gives row 2 and column 3, n = 12 gives row 7 and column 3. Each
        // block takes three columns: caption, value and characteristic name.
        const int zeile = 2 + (n - 1) % 6;
        const int links = (n - 1) / 6 * 3;
        feld(QStringLiteral("W%1").arg(n), zeile, links, QStringLiteral("Wert %1").arg(n));
        auto *merkmal = new QLabel(inhalt);
        merkmal->setObjectName(QStringLiteral("Label_Merkmal%1").arg(n));
        merkmal->setToolTip(QStringLiteral("Merkmal %1").arg(n));
        Label_Merkmal[static_cast<size_t>(n - 1)] = merkmal;
        raster->addWidget(merkmal, zeile, links + 2);
    }
    // Row 8 is the first one below the fields and takes the spare height, which keeps the rows
    // above together.
    raster->setRowStretch(8, 1);
    BitBtn1 = Einzelansicht_Abschliessen(Seite, rahmen, QStringLiteral("BitBtn1"));
}

void TForm_Immobilienrichtwerte::Definitionen_Aufbauen(QWidget *Aussenseite)
{
    // the page scrolls where the window is lower than its content
    auto *rahmen = new QVBoxLayout(Aussenseite);
    rahmen->setContentsMargins(0, 0, 0, 0);
    auto *rollen = new QScrollArea(Aussenseite);
    rollen->setWidgetResizable(true);
    rollen->setFrameShape(QFrame::NoFrame);
    auto *Seite = new QWidget(rollen);
    rollen->setWidget(Seite);
    rahmen->addWidget(rollen);
    auto *aussen = new QVBoxLayout(Seite);
    auto *oben = new QHBoxLayout;
    oben->addWidget(Irw_Hinweis(kArtenHinweis, Seite), 1);
    auto *arten = new QVBoxLayout;
    DBNavigator3 = new qz::data::DBNavigator(Seite);
    DBNavigator3->setObjectName(QStringLiteral("DBNavigator3"));
    DBNavigator3->setDataSource(m_listen.DS_IRW_Art);
    DBGrid_Arten = new qz::data::DBTableView(Seite);
    DBGrid_Arten->setObjectName(QStringLiteral("DBGrid_Arten"));
    DBGrid_Arten->setDataSource(m_listen.DS_IRW_Art);
    DBNavigator3->setGrid(DBGrid_Arten);
    arten->addWidget(DBNavigator3);
    arten->addWidget(DBGrid_Arten, 1);
    oben->addLayout(arten, 1);
    aussen->addLayout(oben, 1);
    auto *raster = new QGridLayout;
    // Builds one definition line for index n in grid row r. The edit only displays the catalogue
    // name, so it is read-only and skipped by the keyboard focus; changes go through the buttons.
    auto zeile = [&](int n, int r) {
        auto *e = new QLineEdit(Seite);
        e->setObjectName(QStringLiteral("Edit_Definition%1").arg(n));
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
        Edit_Definition[static_cast<size_t>(n)] = e;
        raster->addWidget(
            new QLabel(n == 0 ? QStringLiteral("Vergleichsgröße") : QStringLiteral("Merkmal %1").arg(n), Seite), r, 0);
        raster->addWidget(e, r, 1);
        auto *waehlen = new QToolButton(Seite);
        waehlen->setObjectName(QStringLiteral("BitBtn2_%1").arg(n));
        waehlen->setText(QStringLiteral("..."));
        waehlen->setToolTip(QStringLiteral("Erfassungsfeld auswählen"));
        // n is captured by value because the click comes long after this helper has returned. The
        // helper's own reference captures would be invalid by then.
        connect(waehlen, &QToolButton::clicked, this,
                [this, n] { Fehler_Anzeigen([this, n] { Oeffne_Feldauswahl(n); }); });
        raster->addWidget(waehlen, r, 2);
        // Conversion exists for characteristics only, so the comparison quantity gets no such
        // button and Oeffne_Faktor is reached from here with 1 to 12.
        if (n > 0) {
            auto *faktor = new QToolButton(Seite);
            faktor->setObjectName(QStringLiteral("WFBitBtn13_%1").arg(n));
            faktor->setText(QStringLiteral("f(x)"));
            faktor->setToolTip(QStringLiteral("Umrechnungs-Assistent"));
            connect(faktor, &QToolButton::clicked, this,
                    [this, n] { Fehler_Anzeigen([this, n] { Oeffne_Faktor(n); }); });
            raster->addWidget(faktor, r, 3);
        }
    };
    raster->addWidget(Irw_Hinweis(kVergleichsgroesseHinweis, Seite), 0, 0, 1, 4);
    zeile(0, 1);
    raster->addWidget(Irw_Hinweis(kMerkmalHinweis, Seite), 2, 0, 1, 4);
    // Rows 0 to 2 hold the two explanations and the comparison quantity, so characteristic 1 lands
    // in row 3 and characteristic 12 in row 14.
    for (int n = 1; n <= 12; ++n)
        zeile(n, 2 + n);
    raster->setColumnStretch(1, 1);
    aussen->addLayout(raster);
    // The edits are not bound to the dataset. Refreshing them on data events of the kinds' source
    // keeps them in step when another kind becomes current or its fields change.
    connect(m_listen.DS_IRW_Art, &qz::data::DataSource::dataEvent, this,
            [this](qz::data::DataEvent, qz::data::Field *) { Zeige_Definition(); });
}

// Call this before the window is shown: FormShow asks Definitionen_Sichtbar(), which depends on
// m_auswahl, to decide whether the kinds are filled in. The insert button is looked up by its
// object name and may be absent, hence the test.
void TForm_Immobilienrichtwerte::Setze_Auswahlmodus()
{
    m_auswahl = true;
    PageControl1->setTabVisible(PageControl1->indexOf(TS_Einzelansicht), false);
    PageControl1->setTabVisible(PageControl1->indexOf(TS_Definitionen), false);
    for (TQZBitBtn *b : {btnBRWImport, BitBtn28, btnBRWExport})
        b->setEnabled(false);
    DBNavigator1->button(qz::data::DBNavigator::Delete)->hide();
    if (auto *e = DBNavigator1->findChild<QToolButton *>(QStringLiteral("Einfuegen")))
        e->hide();
}

// --- showing and closing ------------------------------------------------------------------------

void TForm_Immobilienrichtwerte::Lese_Katalog()
{
    // Emptied first, because FormShow reads the catalogue anew on each showing and entries deleted
    // in the meantime would otherwise survive.
    m_katalog.clear();
    std::unique_ptr<qz::data::Query> q = m_dienste.Datenbank.Create_SQLQuery();
    q->sql().setText(QStringLiteral("SELECT ID, BEZEICHNUNG FROM N_FELDAUSWAHL_FELD"));
    q->open();
    for (; !q->eof(); q->next())
        m_katalog.insert(q->fieldAt(0).asInteger(), q->fieldAt(1).asString());
    q->close();
}

// The order matters: the catalogue must be loaded and the calculation hooked before the lists
// open, since opening them already computes rows. The window also registers with the data module
// and sets m_offen beforehand, so Schliessen cleans up even if opening fails halfway.
void TForm_Immobilienrichtwerte::FormShow()
{
    TForm_StdDlg::FormShow();
    Stichtage_Anbieten(true);
    Fehler_Anzeigen([this] {
        Lese_Katalog();
        // the names of the catalogue fields of a joined row
        m_berechnung = Alle().onCalcFields;
        // Wraps the data module's own handler instead of replacing it: that one runs first, then
        // the LU_ columns are filled. The lambda captures this window, so Schliessen must put the
        // old handler back before the window goes away.
        Alle().onCalcFields = [this](qz::data::DataSet &ds) {
            if (m_berechnung)
                m_berechnung(ds);
            for (int n = 0; n <= 12; ++n) {
                // An empty characteristic gives an empty name, and so does an ID that the
                // catalogue does not contain, because QHash returns a default value for a missing
                // key.
                const qz::data::Field &m = ds.fieldByName(Irw_Spalte_M(n));
                ds.fieldByName(QStringLiteral("LU_") + Irw_Spalte_M(n))
                    .setAsString(m.isNull() ? QString() : m_katalog.value(m.asInteger()));
            }
        };
        m_listen.IRW_Bearbeitung = this;
        m_offen = true;
        m_listen.Open_IRWListe();
        m_listen.Open_IRWArt();
        QList<qz::data::GridColumn> spalten = {
            {QStringLiteral("ZONE"), -1, QStringLiteral("IRW-Nr."), true},
            {QStringLiteral("CALC_STICHTAG"), -1, QStringLiteral("Stichtag"), true},
            {QStringLiteral("BEZ"), -1, QStringLiteral("Immobilienart"), true},
            {QStringLiteral("WERT"), -1, QStringLiteral("IRW"), true},
            {QStringLiteral("LU_VERGLEICHSGROESSE"), -1, QStringLiteral("Vergleichsgröße"), true}};
        for (int n = 1; n <= 12; ++n) {
            spalten.append({QStringLiteral("LU_M%1").arg(n), -1, QStringLiteral("Merkmal %1").arg(n), true});
            spalten.append({QStringLiteral("W%1").arg(n), -1, QStringLiteral("Wert %1").arg(n), true});
        }
        DBGrid1->setColumnLayout(spalten);
        DBGrid_Arten->setColumnLayout({{QStringLiteral("BEZ"), 300, QStringLiteral("Immobilienart"), true}});
        Sortierspalten_Zuruecksetzen();
        if (Definitionen_Sichtbar()) {
            Fuelle_Arten_Aus_Liste();
            Zeige_Merkmale(Alle().isEmpty() ? QString() : Alle().fieldByName(QStringLiteral("BEZ")).asString());
        }
        // A partial preset is ignored. The plain list stores the kind as an ID while the preset is
        // a name, so the search is given a function that translates one into the other.
        if (!Vorgabe_Zone.isEmpty() && !Vorgabe_Immobilienart.isEmpty() && Vorgabe_Stichtag > 0) {
            IRW_Positionieren(Liste(), Vorgabe_Zone, Vorgabe_Immobilienart, Vorgabe_Stichtag, [this](int id) {
                QString bez;
                m_listen.Get_IRWArt_Bezeichnung(id, bez);
                return bez;
            });
            // The search moved only the plain list. The joined one has to follow, because it is
            // what the overview shows and what OK reads the result from.
            if (!Liste().isEmpty())
                Alle().locate(QStringLiteral("IDIRW"), Liste().fieldByName(QStringLiteral("ID")).value());
        }
        Zeige_Art_Der_Zeile();
        Zeige_Definition();
        Speichern_Aktiv(Liste().isEditing());
    });
}

// Brings the unbound key date, kind and characteristic names in line with the current row of the
// plain list. The kind's ID in IRW_ART is translated into its name through the kinds; without a
// row or a kind, the selection and the names are cleared.
void TForm_Immobilienrichtwerte::Zeige_Art_Der_Zeile()
{
    Zeige_Stichtag(qz::brw::Stichtag_Text(Liste()));
    if (!Liste().isEmpty() && !Liste().fieldByName(QStringLiteral("IRW_ART")).isNull()) {
        const QString bez = Arten()
                                .lookup(QStringLiteral("ID"), {Liste().fieldByName(QStringLiteral("IRW_ART")).value()},
                                        QStringLiteral("BEZ"))
                                .toString();
        Setze_Immobilienart(bez);
        Zeige_Merkmale(bez);
    } else {
        Setze_Immobilienart(QString());
        Leere_Merkmale();
    }
}

// The visible page decides which row counts as the result: on the overview the current joined row,
// otherwise the row of the plain list. On the overview its ID is noted before anything is posted,
// so that it can be found again if posting moves the row.
void TForm_Immobilienrichtwerte::Uebernehmen()
{
    const bool liste = PageControl1->currentWidget() == TS_Uebersicht;
    QVariant idirw;
    if (liste && !Alle().isEmpty())
        idirw = Alle().fieldByName(QStringLiteral("IDIRW")).value();
    // the update counter counts real changes: a pick edits nothing
    if (!Liste().isEmpty() && (Liste().isEditing() || Liste().changeCount() > 0)) {
        // A changed row may already be posted and no longer in edit mode, so it is reopened before
        // the counter is written. An empty counter becomes 1, a counter of 4 becomes 5.
        Edit_DataSet(Liste());
        qz::data::Field &zaehler = Liste().fieldByName(QStringLiteral("AKTUALISIEREN"));
        zaehler.setAsInteger(zaehler.isNull() ? 1 : zaehler.asInteger() + 1);
    }
    // Kinds go before reference values, both here and when saving below, because a reference value
    // refers to its kind through IRW_ART.
    Post_DataSet(Arten());
    Post_DataSet(Liste());
    // Read only after posting, so the ID belongs to the row as it was finally stored in the list.
    if (!liste && !Liste().isEmpty())
        idirw = Liste().fieldByName(QStringLiteral("ID")).value();
    if (!idirw.isNull())
        Alle().locate(QStringLiteral("IDIRW"), idirw);
    m_listen.Speichern_IRWArt();
    m_listen.Speichern_IRWListe();
    // Has to come last: it copies the current joined row into the record that IrwFelder() hands to
    // the caller, so the row must have been located by now.
    Datensatz_Lesen(Alle(), *m_zuordnung, *m_felder);
}

// May be called repeatedly: after the first run m_offen is false and only the registration is
// checked. That is withdrawn only if it still points to this window, so another window's
// registration is left alone.
void TForm_Immobilienrichtwerte::Schliessen()
{
    if (m_listen.IRW_Bearbeitung == this)
        m_listen.IRW_Bearbeitung = nullptr;
    if (!m_offen)
        return;
    m_offen = false;
    // An unfinished edit is cancelled explicitly before each list is closed, so half-entered
    // values are dropped.
    if (Arten().isEditing())
        Arten().cancel();
    m_listen.Close_IRWArt();
    if (Liste().isEditing())
        Liste().cancel();
    m_listen.Close_IRWListe();
    // Hands the original handler back and empties m_berechnung in one step. After this the joined
    // list no longer refers to this window.
    Alle().onCalcFields = std::exchange(m_berechnung, {});
}

// --- the data module's editor interface ---------------------------------------------------------

void TForm_Immobilienrichtwerte::Speichern_Aktiv(bool Aktiv)
{
    BitBtn1->setEnabled(Aktiv);
}

void TForm_Immobilienrichtwerte::Zeige_Stichtag(const QString &Text)
{
    ComboBox1->setEditText(Text);
}

QString TForm_Immobilienrichtwerte::Immobilienart() const
{
    return ComboBox23->currentText();
}

void TForm_Immobilienrichtwerte::Setze_Immobilienart(const QString &Bezeichnung)
{
    // Signals are blocked because this only displays the record's kind. A name that is not in the
    // list gives index -1 from findText and so leaves nothing selected, just as an empty name
    // does.
    QSignalBlocker sperre(ComboBox23);
    ComboBox23->setCurrentIndex(Bezeichnung.isEmpty() ? -1 : ComboBox23->findText(Bezeichnung));
}

QStringList TForm_Immobilienrichtwerte::Merkmale() const
{
    // The list always has twelve entries in order, with empty texts for unused characteristics, so
    // entry n - 1 belongs to M n.
    QStringList l;
    for (QLabel *m : Label_Merkmal)
        l << m->text();
    return l;
}

// Clearing first means that an unknown name leaves the labels empty. The kinds are read by row
// index, without moving their current row, which the definitions page displays. The first kind
// with the name wins.
void TForm_Immobilienrichtwerte::Zeige_Merkmale(const QString &Bezeichnung)
{
    Leere_Merkmale();
    if (!Arten().isActive())
        return;
    const qz::data::Field &bez = Arten().fieldByName(QStringLiteral("BEZ"));
    for (int i = 0; i < Arten().recordCount(); ++i) {
        if (Arten().valueAt(i, bez).toString() != Bezeichnung)
            continue;
        for (int n = 1; n <= 12; ++n) {
            const QVariant id = Arten().valueAt(i, Arten().fieldByName(Irw_Spalte_M(n)));
            Label_Merkmal[static_cast<size_t>(n - 1)]->setText(id.isNull() ? QString() : m_katalog.value(id.toInt()));
        }
        return;
    }
}

void TForm_Immobilienrichtwerte::Leere_Merkmale()
{
    for (QLabel *m : Label_Merkmal)
        m->clear();
}

// The selected name is noted before the box is emptied, because clearing loses it. If the current
// record has a kind, the name in the joined row takes precedence, and the noted one serves only
// when the joined list is empty; without a kind the noted name is restored.
void TForm_Immobilienrichtwerte::Fuelle_Immobilienarten(const QStringList &Namen)
{
    const QString jetzt = Immobilienart();
    {
        QSignalBlocker sperre(ComboBox23);
        ComboBox23->clear();
        ComboBox23->addItems(Namen);
    }
    if (Liste().isActive() && !Liste().isEmpty() && !Liste().fieldByName(QStringLiteral("IRW_ART")).isNull())
        Setze_Immobilienart(Alle().isEmpty() ? jetzt : Alle().fieldByName(QStringLiteral("BEZ")).asString());
    else
        Setze_Immobilienart(jetzt);
    Zeige_Definition();
}

void TForm_Immobilienrichtwerte::Fuelle_Arten_Aus_Liste()
{
    if (!Arten().isActive())
        return;
    QStringList arten;
    const qz::data::Field &bez = Arten().fieldByName(QStringLiteral("BEZ"));
    for (int i = 0; i < Arten().recordCount(); ++i)
        arten << Arten().valueAt(i, bez).toString();
    Fuelle_Immobilienarten(arten);
}

// Without an open list or a current kind all thirteen edits are blanked, so no names of a deleted
// kind remain. This also makes the call valid before the lists are opened.
void TForm_Immobilienrichtwerte::Zeige_Definition()
{
    const bool da = Arten().isActive() && !Arten().isEmpty();
    for (int n = 0; n <= 12; ++n) {
        QString name;
        if (da) {
            const qz::data::Field &m = Arten().fieldByName(Irw_Spalte_M(n));
            if (!m.isNull())
                name = m_katalog.value(m.asInteger());
        }
        Edit_Definition[static_cast<size_t>(n)]->setText(name);
    }
}

// --- pages and the single view -------------------------------------------------------------------

void TForm_Immobilienrichtwerte::Seite_Gewechselt(int Index)
{
    // Outside the time between FormShow and Schliessen the lists are not open, so page changes
    // must not touch them.
    if (!m_offen)
        return;
    QWidget *seite = PageControl1->widget(Index);
    if (seite == TS_Uebersicht) {
        Buchen_Oder_Einzelansicht();
        // A row without an ID has no counterpart to look for in the joined list, which then keeps
        // its position.
        if (!Liste().isEmpty() && !Liste().fieldByName(QStringLiteral("ID")).isNull())
            Alle().locate(QStringLiteral("IDIRW"), Liste().fieldByName(QStringLiteral("ID")).value());
    } else if (seite == TS_Einzelansicht) {
        // Normally the single view follows the row chosen in the overview. During an edit it stays
        // where it is, because locating another row would leave the unfinished one.
        if (!Alle().isEmpty() && !Liste().isEditing())
            Liste().locate(QStringLiteral("ID"), Alle().fieldByName(QStringLiteral("IDIRW")).value());
        Zeige_Art_Der_Zeile();
    }
}

void TForm_Immobilienrichtwerte::Neue_Zeile()
{
    Leere_Merkmale();
    Setze_Immobilienart(QString());
}

// Carries the choice of the unbound box into the record. The name is translated into the kind's ID
// first, and a name without a kind returns before the record is put into edit mode, so it stays
// unchanged.
void TForm_Immobilienrichtwerte::Immobilienart_Geaendert()
{
    if (!Liste().isActive() || !Arten().isActive())
        return;
    const QString bez = ComboBox23->currentText();
    const QVariant id = Arten().lookup(QStringLiteral("BEZ"), {bez}, QStringLiteral("ID"));
    if (id.isNull())
        return;
    Edit_DataSet(Liste());
    Liste().fieldByName(QStringLiteral("IRW_ART")).setValue(id);
    Zeige_Merkmale(bez);
}

void TForm_Immobilienrichtwerte::Speichern()
{
    // Null, an empty text and blanks alone all count as missing, so a zone of three spaces is
    // rejected as well.
    auto leer = [this](const char *s) {
        const qz::data::Field &f = Liste().fieldByName(QString::fromLatin1(s));
        return f.isNull() || f.asString().trimmed().isEmpty();
    };
    if (leer("ZONE") || leer("STICHTAG") || leer("IRW_ART")) {
        Information(QStringLiteral("Die Felder \"Zone\", \"Stichtag\" und \"Immobilienart\" dürfen nicht leer sein."));
        return;
    }
    // This completes the row in the local list only; the table is written later by Uebernehmen, a
    // copy or an import. A rejected row returns earlier and stays in edit mode with its input.
    Post_DataSet(Liste());
}

// --- copy, sort, import, export ------------------------------------------------------------------

void TForm_Immobilienrichtwerte::Kopieren()
{
    if (!Liste().isActive())
        return;
    // the copy is applied as a whole, not mirrored row by row
    qz::data::DataSet::Handler nachListe = std::exchange(Liste().afterPost, {});
    qz::data::DataSet::Handler nachAlle = std::exchange(Alle().afterPost, {});
    // Puts both handlers back on every way out, including the early returns and exceptions. It
    // holds references to the two saved handlers, so these must be declared before it and thereby
    // outlive it.
    struct Wieder {
        qz::data::DataSet &l, &a;
        qz::data::DataSet::Handler &hl, &ha;
        ~Wieder()
        {
            l.afterPost = hl;
            a.afterPost = ha;
        }
    } wieder {Liste(), Alle(), nachListe, nachAlle};
    // On the overview the user's choice is the joined row, but copying works on the plain list,
    // which therefore has to move there first.
    if (PageControl1->currentWidget() == TS_Uebersicht) {
        if (Alle().isEmpty())
            return;
        Liste().locate(QStringLiteral("ID"), Alle().fieldByName(QStringLiteral("IDIRW")).value());
    }
    // Pending input is posted before the dialog is prefilled, so the copy starts from the
    // completed row.
    Post_DataSet(Liste());
    if (Liste().isEmpty())
        return;
    TForm_Immobilienrichtwert_Kopieren dialog(this);
    qz::brw::Kopie_Vorbelegen(dialog, Liste());
    QVariant neu;
    // The callback makes one copy for the given zone and key date and refreshes the unbound
    // controls, since the current row may have changed. Only a copy that was really created sets
    // neu; after several, the last one is selected.
    qz::brw::Kopien_Anlegen(dialog, qz::brw::Zeigen(dialog, Kopierdialog_Ausfuehren),
                            QStringLiteral("Immobilienrichtwert"), [&](const QString &zone, const QString &stichtag) {
                                const BRW_Kopie k = IRW_Kopieren(Liste(), zone, stichtag);
                                Zeige_Art_Der_Zeile();
                                if (k == BRW_Kopie::Angelegt)
                                    neu = Liste().fieldByName(QStringLiteral("ID")).value();
                                return k;
                            });
    // With the handlers detached the joined list has not seen the new rows. Closing it, saving and
    // opening it again makes it read them from the table, and only then can the copy be located.
    Alle().close();
    m_listen.Speichern_IRWListe();
    Alle().open();
    if (!neu.isNull())
        Alle().locate(QStringLiteral("IDIRW"), neu);
}

// The sort dialog only delivers field names and a direction; the data module does the sorting.
// IRW_Sortierspalte is passed along to translate the chosen columns for it.
void TForm_Immobilienrichtwerte::Sortierung_Aendern()
{
    m_spalten->Sortieren(
        this, Alle(), Sortierdialog_Ausfuehren, IRW_Sortierspalte,
        [this](const QString &felder, bool aufsteigend) { m_listen.Sortiere_IRWListe_Alle(felder, aufsteigend); });
}

void TForm_Immobilienrichtwerte::Importieren()
{
    if (!Darf_Aendern())
        return;
    // Checked before anything is posted, so a missing import leaves the pending changes untouched.
    if (!Import_Zeigen) {
        qz::Funktion_Nicht_Verfuegbar();
        return;
    }
    // the import writes to the table itself: the lists' changes go first,
    // and the lists show the table afterwards
    Post_DataSet(Arten());
    Post_DataSet(Liste());
    m_listen.Speichern_IRWArt();
    m_listen.Speichern_IRWListe();
    Import_Zeigen(this);
    m_listen.Open_IRWListe();
    m_listen.Open_IRWArt();
    // An import can bring new kinds, so the box is refilled before the current row is shown. In
    // the reverse order a new name would not be found and nothing would be selected.
    if (Definitionen_Sichtbar())
        Fuelle_Arten_Aus_Liste();
    Zeige_Art_Der_Zeile();
}

void TForm_Immobilienrichtwerte::Exportieren()
{
    if (!Export_Zeigen) {
        qz::Funktion_Nicht_Verfuegbar();
        return;
    }
    // The joined list is handed over because its rows already contain the kind's name and the
    // catalogue names next to the IDs.
    Export_Zeigen(this, Alle());
}

// Merkmal runs from 0 to 12, with 0 for the comparison quantity. The dialog works on the current
// kind, so without one there is nothing to assign to and the call returns silently.
void TForm_Immobilienrichtwerte::Oeffne_Feldauswahl(int Merkmal)
{
    if (!Arten().isActive() || Arten().isEmpty())
        return;
    if (!Feldauswahl_Erzeugen) {
        qz::Funktion_Nicht_Verfuegbar();
        return;
    }
    std::unique_ptr<TForm_IRW_Feldauswahl> dialog = Feldauswahl_Erzeugen(this, Arten());
    if (!dialog)
        return;
    dialog->Merkmal = Merkmal;
    if (Feldauswahl_Ausfuehren)
        Feldauswahl_Ausfuehren(*dialog);
    else
        dialog->exec();
    // Refreshed whatever the dialog's result was: the names are read from the kind again, so after
    // a cancelled choice the same texts reappear.
    Zeige_Definition();
}

// Takes the current kind like the field choice does, but needs no refresh afterwards, because the
// definition lines show only the names of the chosen fields and nothing of their conversion.
void TForm_Immobilienrichtwerte::Oeffne_Faktor(int Merkmal)
{
    if (!Arten().isActive() || Arten().isEmpty())
        return;
    TForm_IRW_Faktor dialog(Arten(), this);
    dialog.Merkmal = Merkmal;
    if (Faktordialog_Ausfuehren)
        Faktordialog_Ausfuehren(dialog);
    else
        dialog.exec();
}
