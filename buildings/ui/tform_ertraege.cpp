/*
 * Builds and runs the dialog in which a building's rents, operating costs and remaining useful
 * life are entered, and registers it for the rest of the program. The form keeps no copy of the
 * data: its controls are bound to the building and rental-unit queries of DM_Gebaeude, and leaving
 * a field or the units grid triggers the recalculation or the posting there. Fetching a comparison
 * rent runs from the button through a service function into a plug-in library, whose answer comes
 * back by callback and is written into the building's row. Closing by button first passes a check
 * across the buildings, and done() then posts what is still pending. The registration at the end
 * must have run before the dialog or the rent service can be reached through the shared function
 * slots.
 */
#include "buildings/ui/tform_ertraege.h"

#include "buildings/gebaeudefelder.h"
#include "buildings/gebaeudewert.h"
#include "buildings/tdm_gebaeude.h"
#include "buildings/ui/gebaeude_ui.h"
#include "buildings/ui/tform_awm_hinweis.h"
#include "buildings/ui/tform_bwk.h"
#include "buildings/ui/tform_gnd.h"
#include "buildings/ui/tform_mieteinheit.h"
#include "buildings/ui/tform_objektart_gebaeude.h"
#include "buildings/vergleichsmiete.h"
#include "buildings/vergleichsmiete_abi.h"
#include "contract/tdm_wohnungsteileigentum.h"
#include "core/calcrout.h"
#include "core/db_utils.h"
#include "core/dialogs.h"
#include "core/dienste.h"
#include "core/mainf_anbindung.h"
#include "core/mainwindowlink.h"
#include "core/tmodulspezifische_einstellungen.h"
#include "platform/data/datasource.h"
#include "platform/data/query.h"
#include "platform/data/rowkeeper.h"
#include "platform/data/ui/dbnavigator.h"
#include "platform/data/ui/dbtableview.h"
#include "platform/text/numberformat.h"
#include "shell/plugins.h"
#include "widgets/controls/ui/tqz_dbedit.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLibrary>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QToolTip>
#include <QVBoxLayout>

#include <utility>

using namespace qz;
using qz::buildings::F;
using qz::buildings::Zahl;
namespace ertrag = qz::buildings::ertrag;

namespace {

// Both query accessors dereference DM_Gebaeude unchecked, so callers test the pointer first,
// directly or through ertraege_Hat_Gebaeude().
data::Query &ertraege_G()
{
    return DM_Gebaeude->Gebaeude();
}

data::Query &ertraege_M()
{
    return DM_Gebaeude->IBQuery_Mieteinheiten();
}

// The short-circuit order matters: the module pointer is tested before the query is touched, and
// the query must be open before it is asked for rows. True means there is a current building whose
// fields can be read.
bool ertraege_Hat_Gebaeude()
{
    return DM_Gebaeude && ertraege_G().isActive() && !ertraege_G().isEmpty();
}

// The grid columns of the rental units, their titles and pick lists.
struct ErtraegeSpalte {
    // Liste names the table that fills the column's pick list; nullptr marks a plain column.
    // Rechte_ID is read just for columns with a Liste.
    const char *Feld, *Titel, *Liste;
    int Rechte_ID; // 0: no field right
};
// The order here is the column order of the grid and also fixes the slots in m_spalten. Those
// count only rows with a Liste: NUTZUNG is 0, ETAGE 1, LAGE 2, AUSSTATTUNG 3 and MIETE_AV 4. A
// further row with a Liste needs a further element in m_spalten.
constexpr ErtraegeSpalte kErtraegeSpalten[] = {
    {"LFD_NR", "lfd. Nr.", nullptr, 0},
    {"NUTZUNG", "Nutzung", "N_MIETEINHEIT_NUTZUNGSART", 287},
    {"ETAGE", "Geschoss", "N_MIETEINHEIT_GESCHOSS", 288},
    {"LAGE", "Lage", "N_MIETEINHEIT_LAGE", 289},
    {"AUSSTATTUNG", "Ausstattung", "N_MEH_AUSSTATTUNG", 290},
    {"GEWERBPRIVAT", "G/P", nullptr, 0},
    {"FLAECHE", "Fläche [m²]", nullptr, 0},
    {"MIETE_ORT_QM", "marktüb.NKM/m² [€]", nullptr, 0},
    {"MIETE_ORT_GES", "marktüb.NKM/Monat [€]", nullptr, 0},
    {"MIETE_TAT_QM", "tats.NKM/m² [€]", nullptr, 0},
    {"MIETE_TAT_GES", "tats.NKM/Monat [€]", nullptr, 0},
    {"MIETAENDERUNG", "letzte Mietänderung", nullptr, 0},
    {"MIETLAUFZEIT", "Laufzeit Mietvertrag bis Datum", nullptr, 0},
    {"MIETE_AV", "Anpassungsvereinbarung", "N_MIET_AV", 0}, // 0: no field right
};

// Binds an edit to one field of the data source q; with editierbar false the field is shown but
// not open for input, as for the area totals.
TQZ_DBEdit *ertraege_Edit(QWidget *eltern, const char *name, data::DataSource *q, const char *feld, bool editierbar)
{
    return buildings::Feldedit(eltern, q, QString::fromLatin1(feld), editierbar, QString::fromLatin1(name));
}

// The object name is set from the same identifier as the member, so the button can be found by
// name; an empty hinweis leaves the tool tip unset.
QPushButton *ertraege_Knopf(QWidget *eltern, const char *name, const QString &text, const QString &hinweis = QString())
{
    auto *b = new QPushButton(text, eltern);
    b->setObjectName(QString::fromLatin1(name));
    if (!hinweis.isEmpty())
        b->setToolTip(hinweis);
    return b;
}

// Gives 0 while no contract data are open. 0 is none of the kinds that showEvent() singles out, so
// the buttons for new and deleted buildings then stay available.
int ertraege_Vertragsart(qz::Vertragssitzung &Vertrag)
{
    if (!Vertrag.Vertragsdaten().isActive())
        return 0;
    return F(Vertrag.Vertragsdaten(), "ART").asInteger();
}

} // namespace

// Without DM_Gebaeude both data sources are null and the form is still built, just unbound; every
// handler therefore checks the module or the current building again before it works on data.
TForm_Ertraege::TForm_Ertraege(qz::Dienste &Dienste, QWidget *owner)
    : TForm_StdDlg(owner)
    , m_dienste(Dienste)
{
    setObjectName(QStringLiteral("Form_Ertraege"));
    setWindowTitle(QStringLiteral("Erträge"));
    setProperty("HelpContext", 102810);
    Button_OK->setText(QStringLiteral("&Schließen"));
    // With no modal result of its own the button does not end the dialog. Its click goes to
    // Schliessen_Klick(), which may refuse to close.
    Button_OK->SetModalResult(ModalResult::None);
    Button_Cancel->hide();
    Button_Cancel->setEnabled(false);
    data::DataSource *g = DM_Gebaeude ? DM_Gebaeude->DS_Gebaeude : nullptr;
    data::DataSource *m = DM_Gebaeude ? DM_Gebaeude->DS_Mieteinheiten : nullptr;
    auto *flaeche = new QWidget(this);
    auto *v = new QVBoxLayout(flaeche);

    // 1. buildings
    auto *geb = new QGroupBox(QStringLiteral("Gebäudeliste"), flaeche);
    auto *gl = new QGridLayout(geb);
    auto *hinweis = new QLabel(QStringLiteral("Wählen Sie in der nachfolgenden Liste das Gebäude aus, für das die "
                                              "Erträge, Bewirtschaftungskosten und Restnutzungsdauer erfasst werden "
                                              "sollen."),
                               geb);
    hinweis->setWordWrap(true);
    hinweis->setStyleSheet(QStringLiteral("background: #ffffe1;"));
    gl->addWidget(hinweis, 0, 0, 1, 2);
    auto *nav1 = new data::DBNavigator(geb);
    nav1->setObjectName(QStringLiteral("DBNavigator1"));
    nav1->setDataSource(g);
    // The building list serves to choose the current row. Adding and deleting go through the
    // buttons beside it, where the read-only mode, the confirmation and the contract kind are
    // taken into account.
    nav1->browseOnly();
    gl->addWidget(nav1, 1, 0);
    DBGrid1 = new data::DBTableView(geb);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setDataSource(g);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setColumnLayout({{QStringLiteral("BEZEICHNUNG"), -1, QStringLiteral("Bezeichnung"), true},
                              {QStringLiteral("BAUJAHR"), -1, QStringLiteral("Baujahr"), true},
                              {QStringLiteral("CALC_STR_BERART"), -1, QStringLiteral("Berechnungsart"), true},
                              {QStringLiteral("GEBAEUDEWERT"), -1, QStringLiteral("Gebäudesachwert [€]"), true},
                              {QStringLiteral("LU_OBJEKTZUSTAND"), -1, QStringLiteral("Objektzustand"), true}});
    gl->addWidget(DBGrid1, 2, 0);
    auto *gk = new QVBoxLayout;
    Button5 = ertraege_Knopf(geb, "Button5", QStringLiteral("&neues Gebäude erfassen"));
    Button2 = ertraege_Knopf(geb, "Button2", QStringLiteral("Gebäude &löschen"));
    Button6 = ertraege_Knopf(geb, "Button6", QStringLiteral("Ge&bäudebezeichnung/Baujahr ändern"));
    for (QPushButton *b : {Button5, Button2, Button6})
        gk->addWidget(b);
    gk->addStretch();
    gl->addLayout(gk, 2, 1);
    v->addWidget(geb, 1);

    // 2. rental units
    auto *meh = new QGroupBox(QStringLiteral("Mieteinheiten"), flaeche);
    auto *ml = new QVBoxLayout(meh);
    auto *nav2 = new data::DBNavigator(meh);
    nav2->setObjectName(QStringLiteral("DBNavigator2"));
    nav2->setDataSource(m);
    ml->addWidget(nav2);
    DBGrid2 = new data::DBTableView(meh);
    DBGrid2->setObjectName(QStringLiteral("DBGrid2"));
    DBGrid2->setDataSource(m);
    QList<data::GridColumn> spalten;
    // Titles are converted as UTF-8 because they hold umlauts, the euro sign and the superscript
    // two; field names are plain ASCII, for which Latin-1 is enough.
    for (const ErtraegeSpalte &s : kErtraegeSpalten)
        spalten.append({QString::fromLatin1(s.Feld), -1, QString::fromUtf8(s.Titel), true});
    DBGrid2->setColumnLayout(spalten);
    // the sums below follow every edit of a unit
    DBGrid2->setPostAfterEdit(true);
    ml->addWidget(DBGrid2, 1);
    auto *summen = new QGridLayout;
    summen->addWidget(new QLabel(QStringLiteral("insgesamt:"), meh), 0, 0);
    // The totals are fields of the building's row, hence the source g and not m although they
    // stand below the units. Areas are display only, while the monthly rents and the commercial
    // share can be overtyped.
    summen->addWidget(ertraege_Edit(meh, "DBEdit_FLAECHE_MEH_P", g, "FLAECHE_MEH_P", false), 0, 1);
    summen->addWidget(new QLabel(QStringLiteral("m² Wohnfläche"), meh), 0, 2);
    summen->addWidget(ertraege_Edit(meh, "DBEdit_FLAECHE_MEH_G", g, "FLAECHE_MEH_G", false), 0, 3);
    summen->addWidget(new QLabel(QStringLiteral("m² Nutzfläche"), meh), 0, 4);
    summen->addWidget(new QLabel(QStringLiteral("marktüb.NKM/Monat"), meh), 1, 0);
    summen->addWidget(ertraege_Edit(meh, "DBEdit_MIETE_ORT_MONAT", g, "MIETE_ORT_MONAT", true), 1, 1);
    summen->addWidget(new QLabel(QStringLiteral("€"), meh), 1, 2);
    summen->addWidget(new QLabel(QStringLiteral("tats.NKM/Monat"), meh), 1, 3);
    summen->addWidget(ertraege_Edit(meh, "DBEdit_MIETE_TAT_MONAT", g, "MIETE_TAT_MONAT", true), 1, 4);
    summen->addWidget(new QLabel(QStringLiteral("€"), meh), 1, 5);
    summen->addWidget(new QLabel(QStringLiteral("gew. Ant. RE"), meh), 2, 0);
    summen->addWidget(ertraege_Edit(meh, "DBEdit_GEW_ANTEIL_RE", g, "GEW_ANTEIL_RE", true), 2, 1);
    summen->addWidget(new QLabel(QStringLiteral("%"), meh), 2, 2);
    ml->addLayout(summen);
    auto *mk = new QHBoxLayout;
    Button3 =
        ertraege_Knopf(meh, "Button3", QStringLiteral("&Tabellenassistent"), QStringLiteral(" Eingabeunterstützung "));
    Button7 = ertraege_Knopf(meh, "Button7", QStringLiteral("Mieteinheit &kopieren"));
    Button24 = ertraege_Knopf(meh, "Button24", QStringLiteral("Zuordnung &Mieteinheiten/Gebäude ändern"));
    BitBtnDatenkiosk = ertraege_Knopf(meh, "BitBtnDatenkiosk", QStringLiteral("Vergleichsmiete abrufen"),
                                      QStringLiteral("Kostenloser Abruf der Vergleichsmiete im Datenkiosk"));
    // Not editable: on this form the comparison rent is written by Vergleichsmiete_Abrufen().
    QZ_DBEdit13 = ertraege_Edit(meh, "QZ_DBEdit13", g, "DKS_VERGLEICHSMIETE", false);
    // the style's information sign: the character "ⓘ" is missing from
    // many fonts and showed as an empty box
    ImageDatenkiosk = new QLabel(meh);
    ImageDatenkiosk->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(16, 16));
    ImageDatenkiosk->setObjectName(QStringLiteral("ImageDatenkiosk"));
    // Without mouse tracking a widget gets move events only while a button is held, and
    // eventFilter() would not see plain hovering.
    ImageDatenkiosk->setMouseTracking(true);
    ImageDatenkiosk->installEventFilter(this);
    for (QWidget *w : {static_cast<QWidget *>(Button3), static_cast<QWidget *>(Button7),
                       static_cast<QWidget *>(Button24), static_cast<QWidget *>(BitBtnDatenkiosk)})
        mk->addWidget(w);
    mk->addWidget(QZ_DBEdit13);
    mk->addWidget(new QLabel(QStringLiteral("€/m²"), meh));
    mk->addWidget(ImageDatenkiosk);
    ml->addLayout(mk);
    v->addWidget(meh, 2);

    // 3. operating costs
    auto *bwk = new QGroupBox(QStringLiteral("Bewirtschaftungskosten"), flaeche);
    auto *bl = new QHBoxLayout(bwk);
    QZ_DBEdit1 = ertraege_Edit(bwk, "QZ_DBEdit1", g, "BWK_PROZ", true);
    SpeedButton11 = ertraege_Knopf(bwk, "SpeedButton11", QStringLiteral("..."), QStringLiteral("Nachschlagetabellen"));
    QZ_DBEdit2 = ertraege_Edit(bwk, "QZ_DBEdit2", g, "MIETE_ORT_JAHR", true);
    QZ_DBEdit3 = ertraege_Edit(bwk, "QZ_DBEdit3", g, "BWK_WERT", true);
    Button4 =
        ertraege_Knopf(bwk, "Button4", QStringLiteral("B&WK"), QStringLiteral("Ermittlung der Bewirtschaftungskosten"));
    bl->addWidget(new QLabel(QStringLiteral("BWK insg."), bwk));
    bl->addWidget(QZ_DBEdit1);
    bl->addWidget(new QLabel(QStringLiteral("%"), bwk));
    bl->addWidget(SpeedButton11);
    bl->addWidget(new QLabel(QStringLiteral("von Rohertrag pro Jahr"), bwk));
    bl->addWidget(QZ_DBEdit2);
    bl->addWidget(new QLabel(QStringLiteral("€  = BWK insg. pro Jahr"), bwk));
    bl->addWidget(QZ_DBEdit3);
    bl->addWidget(new QLabel(QStringLiteral("€"), bwk));
    bl->addWidget(Button4);
    v->addWidget(bwk);

    // 4. useful life
    auto *rnd = new QGroupBox(QStringLiteral("Restnutzungsdauer"), flaeche);
    auto *rl = new QHBoxLayout(rnd);
    Button1 = ertraege_Knopf(rnd, "Button1", QStringLiteral("&Gesamtnutzungsdauer"));
    DBEdit2 = ertraege_Edit(rnd, "DBEdit2", g, "GND", true);
    DBEdit3 = ertraege_Edit(rnd, "DBEdit3", g, "GEB_ALTER", true);
    DBEdit4 = ertraege_Edit(rnd, "DBEdit4", g, "RND_OLD", true);
    DBEdit9 = ertraege_Edit(rnd, "DBEdit9", g, "RND", true);
    QZSpeedButton1 = ertraege_Knopf(rnd, "QZSpeedButton1", QStringLiteral("..."),
                                    QStringLiteral("Bestimmung der Restnutzungsdauer"));
    rl->addWidget(Button1);
    rl->addWidget(DBEdit2);
    rl->addWidget(new QLabel(QStringLiteral("Jahre  -  (Gebäude) Alter"), rnd));
    rl->addWidget(DBEdit3);
    rl->addWidget(new QLabel(QStringLiteral("Jahre  =  RND"), rnd));
    rl->addWidget(DBEdit4);
    rl->addWidget(new QLabel(QStringLiteral("Jahre"), rnd));
    rl->addWidget(QZSpeedButton1);
    rl->addWidget(new QLabel(QStringLiteral("angesetzte RND"), rnd));
    rl->addWidget(DBEdit9);
    v->addWidget(rnd);
    // Index 0 puts the whole area ahead of what the base dialog already holds in its layout, and
    // the stretch of 1 lets it take the spare height.
    Hauptlayout->insertWidget(0, flaeche, 1);

    connect(Button_OK, &QPushButton::clicked, this, [this] { Schliessen_Klick(); });
    connect(Button5, &QPushButton::clicked, this, [this] { Neues_Gebaeude(); });
    connect(Button2, &QPushButton::clicked, this, [this] { Gebaeude_Loeschen(); });
    connect(Button6, &QPushButton::clicked, this, [this] { Gebaeude_Aendern(); });
    connect(Button3, &QPushButton::clicked, this, [this] {
        // The cast yields null for any other kind of module, so the warning about unlet units is
        // limited to contracts with a TDM_WohnungsTeileigentum. It comes before the assistant
        // opens.
        if (auto *wte = dynamic_cast<TDM_WohnungsTeileigentum *>(m_dienste.Vertrag.Teileigentum_Modul()))
            wte->Warnung_WTE_Unvermietet(ertraege_M());
        TForm_Mieteinheit d(m_dienste, this);
        d.exec();
    });
    connect(Button7, &QPushButton::clicked, this, [] {
        if (DM_Gebaeude && !buildings::Nur_Lesen())
            DM_Gebaeude->Kopiere_Mieteinheit();
    });
    connect(Button24, &QPushButton::clicked, this, [this] {
        if (!DM_Gebaeude || buildings::Nur_Lesen())
            return;
        // Pending edits of the units and then of the building are posted before the assignment
        // dialog works on the same records. Afterwards both queries are refreshed, since units may
        // now belong to another building.
        if (ertraege_M().isActive())
            Post_DataSet(ertraege_M());
        Post_DataSet(ertraege_G());
        TForm_Mieteinheit_Gebaeude d(m_dienste, this);
        d.exec();
        ertraege_G().refresh();
        if (ertraege_M().isActive())
            ertraege_M().refresh();
    });
    connect(BitBtnDatenkiosk, &QPushButton::clicked, this, [this] { Vergleichsmiete_Abrufen(); });
    connect(Button4, &QPushButton::clicked, this, [this] { BWK_Oeffnen(); });
    connect(SpeedButton11, &QPushButton::clicked, this, [this] {
        auto &f = buildings::Fenster();
        if (!f.Tabellenwert || !ertraege_Hat_Gebaeude())
            return;
        const QString alt = QZ_DBEdit1->text();
        // The picker gets the present text and returns a text. An unchanged text counts as no
        // choice, so opening and cancelling does not put the building into edit mode.
        const QString neu = f.Tabellenwert(this, QStringLiteral("Bewirtschaftungskosten"), alt);
        if (buildings::Nur_Lesen() || neu == alt)
            return;
        double w = 0;
        // A text that does not parse as a number is dropped and the old percentage stays.
        if (!qz::text::strToFloatGrouped(neu, w))
            return;
        Edit_DataSet(ertraege_G());
        F(ertraege_G(), "BWK_PROZ").setAsFloat(w);
        // Setting the field from code does not pass through the leave handler of QZ_DBEdit1, so
        // the cost amount is recalculated here explicitly.
        DM_Gebaeude->Berechne_BWK_Wert();
    });
    // Shared by the percentage and the yearly gross rent, the two inputs from which the yearly
    // cost amount follows. The amount field QZ_DBEdit3 has no such handler, so a figure typed
    // there is not recalculated on leaving it.
    auto bwkWert = [] {
        if (DM_Gebaeude)
            DM_Gebaeude->Berechne_BWK_Wert();
    };
    buildings::Beim_Verlassen(QZ_DBEdit1, bwkWert);
    buildings::Beim_Verlassen(QZ_DBEdit2, bwkWert);
    for (TQZ_DBEdit *e : {DBEdit2, DBEdit3}) {
        // The flag tells the recalculation whether the age itself was left (DBEdit3, true) or the
        // total useful life (DBEdit2, false).
        buildings::Beim_Verlassen(e, [this, e] { Alter_Verlassen(e == DBEdit3); });
        e->installEventFilter(this);
    }
    buildings::Beim_Verlassen(DBEdit4, [this] { RND_Verlassen(); });
    buildings::Beim_Verlassen(DBEdit9, [this] { RND_Verlassen(); });
    connect(Button1, &QPushButton::clicked, this, [this] { GND_Assistent(); });
    connect(QZSpeedButton1, &QPushButton::clicked, this, [this] { RND_Assistent(); });
    // The data source belongs to the data module and can outlive the form. Passing this as context
    // makes Qt drop the connection when the form is destroyed.
    if (g)
        connect(g, &data::DataSource::dataEvent, this, [this](data::DataEvent e, data::Field *f) {
            // Reloads the notice when the comparison rent changes. While a request runs the button
            // is disabled, so the event is ignored and the notice delivered with the answer is not
            // overwritten.
            if (e == data::DataEvent::FieldChange && f && f->fieldName() == QLatin1String("DKS_VERGLEICHSMIETE")
                && BitBtnDatenkiosk->isEnabled() && ertraege_Hat_Gebaeude())
                Datenkiosk_Hinweis = m_dienste.Vertrag.Datenkiosk_Hinweis(m_dienste.Vertrag.Offene_Vertrags_ID(),
                                                                          F(ertraege_G(), "ID").asInteger());
        });
    DBGrid2->installEventFilter(this);
    resize(980, 760);
}

// In a destructor the call resolves to this class's own version. It has to happen here, while
// DBGrid2 still exists; child widgets are deleted later by the QWidget destructor.
TForm_Ertraege::~TForm_Ertraege()
{
    Erweiterte_Rechte_Freigeben();
}

void TForm_Ertraege::Erweiterte_Rechte_Initialisieren()
{
    TForm_StdDlg::Erweiterte_Rechte_Initialisieren();
    // Counts the pick-list columns, not the rows of the table. Mieteinheiten_Betreten() counts the
    // same way, and both must agree or a column would receive the list of another.
    int i = 0;
    for (const ErtraegeSpalte &s : kErtraegeSpalten) {
        if (!s.Liste)
            continue;
        m_spalten[i].Grid = DBGrid2;
        m_spalten[i].FieldName = QString::fromLatin1(s.Feld);
        // Spaltenliste receives the address of the element, so m_spalten has to stay in place as
        // long as the list uses it.
        Spaltenliste->Spalte_Hinzufuegen(&m_spalten[i], s.Rechte_ID, false);
        ++i;
    }
    Grid_Einhaengen(DBGrid2);
}

void TForm_Ertraege::Erweiterte_Rechte_Freigeben()
{
    // The reverse order of the set-up: the grid is unhooked before the base class releases its
    // part.
    Grid_Aushaengen(DBGrid2);
    TForm_StdDlg::Erweiterte_Rechte_Freigeben();
}

// Runs at each showing and brings the parts that depend on contract, building and plug-in up to
// date.
void TForm_Ertraege::showEvent(QShowEvent *e)
{
    TForm_StdDlg::showEvent(e);
    if (!DM_Gebaeude)
        return;
    // a condominium has exactly the buildings its page keeps
    const int art = ertraege_Vertragsart(m_dienste.Vertrag);
    const bool wte = art == 5 || art == 6 || art == 13 || art == 14;
    for (QPushButton *b : {Button5, Button2}) {
        b->setVisible(!wte);
        b->setEnabled(!wte);
    }
    // Only a missing share is calculated. A value that is already stored, even 0, is left alone
    // because it may have been typed in by hand.
    if (ertraege_Hat_Gebaeude() && F(ertraege_G(), "GEW_ANTEIL_RE").isNull())
        DM_Gebaeude->Berechne_Gewerbeanteil();
    Abruf_Laeuft = false;
    TModulspezifische_Einstellungen *modul = qz::MainWindowLink::current().Modulspezifische_Einstellungen();
    const bool agb = modul && modul->GetDatenkiosk_AGB();
    // The last test has two pairs of brackets: the first call fetches the registered function, the
    // second runs it. Testing the function for emptiness beforehand is needed, as calling an empty
    // std::function throws.
    if (!buildings::Vergleichsmiete_Dienst() || !buildings::Vergleichsmiete_Verfuegbar()
        || !buildings::Vergleichsmiete_Verfuegbar()()) {
        Datenkiosk_Hinweis = buildings::Kein_Modul_Hinweis();
        BitBtnDatenkiosk->setEnabled(false);
    } else if (agb && ertraege_Hat_Gebaeude()) {
        Datenkiosk_Hinweis = m_dienste.Vertrag.Datenkiosk_Hinweis(m_dienste.Vertrag.Offene_Vertrags_ID(),
                                                                  F(ertraege_G(), "ID").asInteger());
    } else {
        Datenkiosk_Hinweis = QStringLiteral("Datenkiosk deaktiviert...");
        BitBtnDatenkiosk->setEnabled(false);
    }
    ImageDatenkiosk->setToolTip(Datenkiosk_Hinweis);
}

// Watches the info sign, the units grid and the two age fields. For the grid, m_imRaster remembers
// whether the focus is inside: the first FocusIn finds false, sets true and calls
// Mieteinheiten_Betreten(). When a cell editor closes, the next FocusIn finds true and nothing is
// reloaded. Events are not swallowed here; the base class decides on that.
bool TForm_Ertraege::eventFilter(QObject *o, QEvent *e)
{
    if (o == ImageDatenkiosk && (e->type() == QEvent::MouseMove || e->type() == QEvent::Enter)) {
        // Mouse moves arrive in quick succession; without this test each would show the tip afresh
        // and restart its time.
        if (!QToolTip::isVisible())
            Zeige_Hinweis();
    } else if (o == DBGrid2 && e->type() == QEvent::FocusIn) {
        // a cell editor handing the focus back is no entering
        if (!std::exchange(m_imRaster, true))
            Mieteinheiten_Betreten();
    } else if (o == DBGrid2 && e->type() == QEvent::FocusOut) {
        // the focus going into a cell editor is no leaving: posting then
        // would take the row from under the value being typed
        if (!DBGrid2->isAncestorOf(QApplication::focusWidget())) {
            m_imRaster = false;
            Mieteinheiten_Verlassen();
        }
    } else if ((o == DBEdit2 || o == DBEdit3) && e->type() == QEvent::FocusIn) {
        // Brings the age up to date before the user sees or edits it, but not in read-only mode,
        // where the row must not change.
        if (!buildings::Nur_Lesen() && ertraege_Hat_Gebaeude())
            DM_Gebaeude->Berechne_Gebaeudealter();
    }
    return TForm_StdDlg::eventFilter(o, e);
}

void TForm_Ertraege::Zeige_Hinweis()
{
    ImageDatenkiosk->setToolTip(Datenkiosk_Hinweis);
    // The notice is escaped first and its line ends are turned into HTML breaks afterwards. The
    // other way round the breaks would be escaped too and appear as text. The tip stays for 5000
    // ms.
    QToolTip::showText(ImageDatenkiosk->mapToGlobal(QPoint(0, ImageDatenkiosk->height())),
                       QStringLiteral("<b>Datenkiosk-Information</b><br>")
                           + Datenkiosk_Hinweis.toHtmlEscaped().replace(QStringLiteral("\r\n"), QStringLiteral("<br>")),
                       ImageDatenkiosk, QRect(), 5000);
}

// Asks to save the contract, sends the request and stores the result. The service runs
// synchronously, so the form waits in this method until the answer is there.
void TForm_Ertraege::Vergleichsmiete_Abrufen()
{
    // whatever happens: the button comes back and the request counts as over
    struct Wache {
        TForm_Ertraege *f;
        // The order is deliberate. The button is enabled and waiting events are delivered while
        // Abruf_Laeuft is still true, so a click queued during the request ends in the early
        // return at the top instead of starting a second request. Only then is the flag cleared.
        ~Wache()
        {
            f->BitBtnDatenkiosk->setEnabled(true);
            QCoreApplication::processEvents();
            f->Abruf_Laeuft = false;
        }
    };
    if (Abruf_Laeuft) {
        BitBtnDatenkiosk->setEnabled(true);
        return;
    }
    // Created after the re-entry check, so a nested call that returns early does not clear the
    // flag of the request still running. From here on every return and every exception passes
    // through its destructor.
    Wache wache {this};
    try {
        const bool nurLesen = buildings::Nur_Lesen();
        if (nurLesen)
            Datenkiosk_Hinweis = QStringLiteral("Ein Vergleichsmietenabruf ist im Betrachten-Modus nicht möglich.");
        if (MessageDlg(QStringLiteral("Damit die Vergleichsmiete abgerufen werden kann, muss der Vertrag gespeichert "
                                      "werden.\r\nSoll der Vertrag nun gespeichert werden?"),
                       MessageType::Information, DialogButton::Yes | DialogButton::No)
            != ModalResult::Yes)
            return;
        if (!ertraege_Hat_Gebaeude())
            return;
        // Saved before the request is put together, so that the request is built from the stored
        // state.
        if (!nurLesen)
            m_dienste.Vertrag.Save_Vertrag();
        Abruf_Laeuft = true;
        BitBtnDatenkiosk->setEnabled(false);
        buildings::Vergleichsmietenanfrage anfrage =
            buildings::Anfrage(m_dienste.Vertrag.Vertragsdaten(), &m_dienste.Vertrag.Land(), ertraege_G());
        anfrage.Flag1 = false;
        anfrage.Flag2 = true;
        buildings::Vergleichsmietenantwort antwort;
        const buildings::Vergleichsmietendienst &dienst = buildings::Vergleichsmiete_Dienst();
        // An unregistered service is treated like a missing library: both give Kein_Modul and the
        // same notice.
        const buildings::Abrufstatus status = dienst ? dienst(anfrage, antwort) : buildings::Abrufstatus::Kein_Modul;
        if (status == buildings::Abrufstatus::Kein_Modul)
            antwort.Hinweis = buildings::Kein_Modul_Hinweis();
        activateWindow();
        raise();
        // An empty notice in the answer keeps the previous one, so the tip below always has the
        // latest known text.
        if (!antwort.Hinweis.isEmpty())
            Datenkiosk_Hinweis = antwort.Hinweis;
        Zeige_Hinweis();
        // The notice has been shown by now in every case; only a successful request outside
        // read-only mode goes on to change data.
        if (nurLesen || status != buildings::Abrufstatus::Erfolg)
            return;
        // Uses the IDs held in the request, so the assumptions are filed under the building that
        // was asked for.
        buildings::Speichere_Annahmen(m_dienste.Datenbank, anfrage.Vertrag_ID, anfrage.Gebaeude_ID, antwort);
        // The rent arrives as text. Without a usable number the field keeps its old value, though
        // the assumptions are already stored. A new value is set in edit mode and not posted here.
        if (const auto miete = ertrag::Vergleichsmiete(antwort.Miete)) {
            Edit_DataSet(ertraege_G());
            F(ertraege_G(), "DKS_VERGLEICHSMIETE").setAsFloat(*miete);
        }
    } catch (...) {
        // the shop's errors are its own; the button comes back
    }
}

void TForm_Ertraege::Neues_Gebaeude()
{
    Neues_Gebaeude_Erfassen(m_dienste, this);
}

// An empty list is answered with a message, read-only mode silently; deletion itself needs an
// explicit Yes, with the building's name in the question.
void TForm_Ertraege::Gebaeude_Loeschen()
{
    if (!ertraege_Hat_Gebaeude()) {
        MessageDlg(QStringLiteral("Es sind keine Gebäude zum löschen vorhanden."), MessageType::Information,
                   DialogButton::Ok);
        return;
    }
    if (buildings::Nur_Lesen())
        return;
    if (MessageDlg(QStringLiteral("Soll das Gebäude bzw. die Gebäudesachwertermittlung für das Gebäude \"")
                       + F(ertraege_G(), "BEZEICHNUNG").asString() + QStringLiteral("\" wirklich gelöscht werden?"),
                   MessageType::Confirmation, DialogButton::Yes | DialogButton::No)
        == ModalResult::Yes)
        ertraege_G().deleteRecord();
}

// Without a building there is nothing to change, so the button leads to entering a new one.
void TForm_Ertraege::Gebaeude_Aendern()
{
    if (!ertraege_Hat_Gebaeude()) {
        Neues_Gebaeude();
        return;
    }
    TForm_Gebaeude_aendern d(m_dienste, this);
    d.exec();
}

void TForm_Ertraege::BWK_Oeffnen()
{
    // Operating costs are a percentage of the yearly gross rent, so the dialog does not open while
    // that rent is zero.
    if (!ertraege_Hat_Gebaeude() || Ist_Null(Zahl(ertraege_G(), "MIETE_ORT_JAHR"))) {
        MessageDlg(QStringLiteral("Es wurde bislang noch kein Rohertrag eingegeben."), MessageType::Information,
                   DialogButton::Ok);
        return;
    }
    TForm_BWK d(m_dienste, this);
    d.exec();
}

void TForm_Ertraege::GND_Assistent()
{
    if (!ertraege_Hat_Gebaeude())
        return;
    // The assistant reads the building's row, so the age is refreshed first. If it reports
    // success, Alter_Verlassen() carries the new total life on to the remaining life and the
    // depreciation.
    if (!buildings::Nur_Lesen())
        DM_Gebaeude->Berechne_Gebaeudealter();
    if (GND_Assistent_Oeffnen(this, m_dienste.Datenbank, ertraege_G()))
        Alter_Verlassen();
}

// Works in a fixed order: correct the age, recalculate, check the remaining life, then the
// depreciation, which relies on the values before it. An age of -3, for example, brings the
// warning and becomes 0 before anything is calculated from it.
void TForm_Ertraege::Alter_Verlassen(bool Alter_Eingegeben)
{
    if (buildings::Nur_Lesen() || !ertraege_Hat_Gebaeude())
        return;
    data::DataSet &g = ertraege_G();
    if (Zahl(g, "GEB_ALTER") < 0) {
        MessageDlg(QStringLiteral("(Gebäude)Alter muss > 0 Jahre sein."), MessageType::Warning, DialogButton::Ok);
        Edit_DataSet(g);
        F(g, "GEB_ALTER").setAsFloat(0);
    }
    // Tabbing through an unchanged row must not recalculate it, or a remaining life set by hand
    // could be replaced.
    if (g.isModified())
        DM_Gebaeude->Aktualisiere_Alter_und_RND(Alter_Eingegeben);
    // Checked after the recalculation, because that may be what pushed the value below zero. With
    // -15 in RND the notice appears, the focus moves to DBEdit4 and 0 is stored.
    if (Zahl(g, "RND") < 0) {
        TForm_AWM_Hinweis h(this);
        h.exec();
        DBEdit4->setFocus();
        Edit_DataSet(g);
        F(g, "RND").setAsFloat(0);
    }
    DM_Gebaeude->Berechne_Alterswertminderung();
}

// Serves both remaining-life fields. A negative RND is set to 0 without a message, and the
// depreciation is recalculated even if nothing changed.
void TForm_Ertraege::RND_Verlassen()
{
    if (buildings::Nur_Lesen() || !ertraege_Hat_Gebaeude())
        return;
    data::DataSet &g = ertraege_G();
    if (Zahl(g, "RND") < 0) {
        Edit_DataSet(g);
        F(g, "RND").setAsFloat(0);
    }
    DM_Gebaeude->Berechne_Alterswertminderung();
}

void TForm_Ertraege::RND_Assistent()
{
    if (buildings::Nur_Lesen() || !ertraege_Hat_Gebaeude())
        return;
    RND_Assistent_Oeffnen(this, ertraege_G());
}

void TForm_Ertraege::Mieteinheiten_Betreten()
{
    if (!DM_Gebaeude)
        return;
    // The building is posted before work on its units starts, so they are edited against a stored
    // building row.
    if (!buildings::Nur_Lesen() && ertraege_G().isActive())
        Post_DataSet(ertraege_G());
    int i = 0;
    for (const ErtraegeSpalte &s : kErtraegeSpalten) {
        if (!s.Liste)
            continue;
        TColumn &c = m_spalten[i++];
        c.Grid = DBGrid2;
        c.FieldName = QString::fromLatin1(s.Feld);
        // The lists are rebuilt at each entry, so entries added to the tables meanwhile appear.
        // Clearing first keeps the old entries from standing beside the new ones.
        c.PickList.clear();
        Fill_Liste_aus_Tabelle(m_dienste.Datenbank.Hauptdatenbank(), QString::fromLatin1(s.Liste), c.PickList);
    }
}

void TForm_Ertraege::Mieteinheiten_Verlassen()
{
    if (!DM_Gebaeude)
        return;
    // The pick-list check comes before the post, while the entered values can still be dealt with.
    // It runs in read-only mode as well; the post does not.
    Pruefe_Grid_Auswahllisten(DBGrid2);
    if (!buildings::Nur_Lesen() && ertraege_M().isActive())
        Post_DataSet(ertraege_M());
}

// Compares the operating costs of the current building with those of the others and closes only if
// Pruefung agrees. With no building there is nothing to compare and the dialog closes at once.
void TForm_Ertraege::Schliessen_Klick()
{
    if (!ertraege_Hat_Gebaeude()) {
        done(QDialog::Accepted);
        return;
    }
    data::Query &g = ertraege_G();
    // Reads the row the cursor stands on at the moment of the call, so the same lambda serves the
    // current building and, during the walk, each other one. A null field becomes nullopt and
    // stays distinct from 0.
    const auto bwk = [&g]() -> std::optional<double> {
        const data::Field &f = F(g, "BWK_WERT");
        return f.isNull() ? std::nullopt : std::optional<double>(f.asFloat());
    };
    const QVariant merk = F(g, "ID").value();
    const std::optional<double> aktuell = bwk();
    QList<std::optional<double>> andere;
    // The walk is spared once a warning was given, or if the current building has no costs;
    // Pruefe() then gets an empty list.
    if (!Pruefung.Bereits_Gewarnt && aktuell && !Ist_Null(*aktuell)) {
        // Posted before the cursor moves, so the walk does not leave a row with pending edits.
        if (!buildings::Nur_Lesen())
            Post_DataSet(g);
        // Visits all buildings with the bound controls switched off, so the form does not flicker
        // through the rows. The ID comparison leaves out the current one: with IDs 1, 2, 3 and 2
        // current, andere holds the costs of 1 and 3.
        for (data::Walk walk(g, data::RowKeeper::Controls::Disable); !g.eof(); g.next())
            if (F(g, "ID").value() != merk)
                andere.append(bwk());
    }
    const ertrag::Schliesspruefung::Ergebnis e = Pruefung.Pruefe(aktuell, andere);
    if (e != ertrag::Schliesspruefung::Ergebnis::Schliessen) {
        MessageDlg(ertrag::Schliesspruefung::Meldung(e), MessageType::Information, DialogButton::Ok);
        return;
    }
    done(QDialog::Accepted);
}

// Posts the units before the building, because the totals in the building's row follow the units.
// If posting throws, the dialog is closed all the same and the exception is passed on, so a
// failing post cannot trap the user in the form.
void TForm_Ertraege::done(int r)
{
    if (DM_Gebaeude && !buildings::Nur_Lesen()) {
        try {
            if (ertraege_M().isActive())
                Post_DataSet(ertraege_M());
            if (ertraege_G().isActive())
                Post_DataSet(ertraege_G());
        } catch (...) {
            TForm_StdDlg::done(r);
            throw;
        }
    }
    TForm_StdDlg::done(r);
}

// --- registration --------------------------------------------------------------------------------------

namespace qz::buildings {

namespace {

// Callback through which the library hands over its texts one by one. kontext is the answer object
// given in the request. The text is copied at once, so the library may free its buffer after the
// call.
void ertraege_Setze_Ergebnis(void *kontext, int index, const char *wert)
{
    auto *a = static_cast<Vergleichsmietenantwort *>(kontext);
    if (!a || !wert)
        return;
    // The position in this array is the index the library passes, so the order is part of the
    // interface: 0 is the notice, 1 the rent, 5 the land value. Other indexes are ignored.
    QString *ziel[] = {&a->Hinweis, &a->Miete, &a->Wert2, &a->Ausstattung, &a->Baujahr, &a->Bodenwert};
    if (index >= 0 && index < 6)
        *ziel[index] = QString::fromUtf8(wert);
}

} // namespace

void Ertragsfenster_Registrieren(qz::mainf::TMainF_Anbindung &Anbindung)
{
    // The registered functions keep this pointer, so the binding object must live as long as they
    // can be called.
    qz::mainf::TMainF_Anbindung *tabelle = &Anbindung;
    Fenster().Ertraege = [tabelle](QWidget *besitzer) {
        qz::Dienste *dienste = Dienste_der_Anbindung(*tabelle);
        // Without services no form is built; 0 equals QDialog::Rejected, so callers see it as a
        // cancelled dialog.
        if (!dienste)
            return 0;
        TForm_Ertraege d(*dienste, besitzer);
        return d.exec();
    };
    Fenster().Tabellenwert_Gruppe = [tabelle](QWidget *besitzer, const QString &art, const QString &quelle,
                                              const QString &gruppe, const QString &wert) {
        // Without a picker, or if it returns an empty text, the caller gets its own value back, so
        // a cancelled choice changes nothing.
        if (!tabelle->Wert_aus_Nachschlagetabelle_Waehlen)
            return wert;
        TModulspezifische_Einstellungen *modul = qz::MainWindowLink::current().Modulspezifische_Einstellungen();
        const QString ordner = modul ? modul->Pfad_Nachschlagetabellen : QString();
        const QString gewaehlt = tabelle->Wert_aus_Nachschlagetabelle_Waehlen(besitzer, ordner, art, quelle, gruppe);
        return gewaehlt.isEmpty() ? wert : gewaehlt;
    };
    // Tests by loading the library and looking up the entry point; a file that loads but lacks the
    // function counts as unavailable. It is unloaded again, since the actual call goes through
    // plugins::Rufe_Auf().
    Vergleichsmiete_Verfuegbar() = [] {
        QLibrary lib(QDir(QCoreApplication::applicationDirPath()).filePath(plugins::kDatenkiosk));
        if (!lib.load())
            return false;
        const bool da = lib.resolve("StarteVergleichsmiete") != nullptr;
        lib.unload();
        return da;
    };
    // the shop's library beside the program: it gets the request's values,
    // no database access and no password
    Vergleichsmiete_Dienst() = [](const Vergleichsmietenanfrage &a, Vergleichsmietenantwort &antwort) {
        // Owns the UTF-8 bytes behind the char pointers in the structure. It must live until the
        // library returns; a pointer to a temporary conversion would dangle at once.
        QList<QByteArray> texte;
        auto t = [&texte](const QString &s) {
            texte.append(s.toUtf8());
            return texte.last().constData();
        };
        // Six texts are added below, so with room for eight the list does not reallocate between
        // them.
        texte.reserve(8);
        // The braces zero every member, so a field not set below reaches the library as 0 or null.
        QZ_Vergleichsmiete e {};
        e.Groesse = sizeof e;
        e.Anfrageart = t(a.Anfrageart);
        e.Flag1 = a.Flag1 ? 1 : 0;
        e.Flag2 = a.Flag2 ? 1 : 0;
        e.Vertrag_ID = a.Vertrag_ID;
        e.Gebaeude_ID = a.Gebaeude_ID;
        e.Postleitzahl = t(a.Postleitzahl);
        e.Ort = t(a.Ort);
        e.Strasse = t(a.Strasse);
        e.Hausnummer = t(a.Hausnummer);
        e.Baujahr = a.Baujahr;
        e.Wohnflaeche = a.Wohnflaeche;
        e.Bodenwert_QM = a.Bodenwert_QM;
        TModulspezifische_Einstellungen *modul = qz::MainWindowLink::current().Modulspezifische_Einstellungen();
        e.Tempordner = t(modul ? modul->Pfad_Temp : QString());
        e.Setze_Ergebnis = &ertraege_Setze_Ergebnis;
        // antwort is filled during the call through this pointer. It belongs to the caller, so the
        // library must not use it after returning.
        e.Kontext = &antwort;
        // The loader hands out the entry point as an untyped function pointer. The cast must match
        // the declared interface exactly, because neither compiler nor linker checks it across the
        // library boundary.
        const plugins::Aufruf ergebnis =
            plugins::Rufe_Auf({QCoreApplication::applicationDirPath()}, plugins::kDatenkiosk, "StarteVergleichsmiete",
                              [&e](void (*f)()) { return reinterpret_cast<QZ_StarteVergleichsmiete>(f)(&e); });
        switch (ergebnis) {
        case plugins::Aufruf::Erfolg: return Abrufstatus::Erfolg;
        case plugins::Aufruf::Misserfolg: return Abrufstatus::Misserfolg;
        // Any result other than success or failure counts as a missing module, for which the
        // caller shows the standard notice.
        default: return Abrufstatus::Kein_Modul;
        }
    };
}

} // namespace qz::buildings
