/*
 * Edits the value of the current building as a differentiated chain, a lump sum, incidental costs
 * or age depreciation, on one shared row of the buildings data module. Bound edits write into that
 * row, and DM_Gebaeude recomputes the dependent fields. The base form sets a savepoint and starts
 * editing when shown; its done() keeps or discards the changes by Bestaetigt, so an OK_Klick that
 * accepts must set that flag before closing. The differentiated form opens further dialogs on the
 * same row, posting its own edits first and resuming editing afterwards. On a read-only contract
 * the forms still open, but skip their writes.
 */
#include "buildings/ui/tform_gebaeudewert.h"
#include "buildings/ui/tform_awm_hinweis.h"

#include "buildings/gebaeudefelder.h"
#include "buildings/gebaeudewert.h"
#include "buildings/tdm_gebaeude.h"
#include "buildings/ui/gebaeude_ui.h"
#include "buildings/ui/sicherungspunkt.h"
#include "buildings/ui/tform_bauteileinrichtung.h"
#include "buildings/ui/tform_gnd.h"
#include "core/calcrout.h"
#include "core/db_utils.h"
#include "core/dialogs.h"
#include "core/dienste.h"
#include "platform/data/datasource.h"
#include "platform/data/query.h"
#include "platform/text/ausnahmeprotokoll.h"
#include "widgets/controls/ui/hinweisfeld.h"
#include "widgets/controls/ui/tqz_dbedit.h"
#include "widgets/controls/ui/tqzibcomboedit.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace qz;
using qz::buildings::F;
using qz::buildings::Zahl;

namespace {

// The age-depreciation factor of the building as a plain number text.
QString gebwert_Faktortext()
{
    // QString::number writes a dot whatever the locale and keeps six significant digits, so a
    // factor of 0.75 reads "0,75" and 0.8333333 reads "0,833333".
    return QString::number(DM_Gebaeude->Alterswertminderungsfaktor()).replace(QLatin1Char('.'), QLatin1Char(','));
}

} // namespace

// --- base ------------------------------------------------------------------------------------------

TForm_Gebaeudedialog::TForm_Gebaeudedialog(qz::Dienste &Dienste, QWidget *owner)
    : TForm_StdDlg(owner)
    , m_dienste(Dienste)
{
    // Without a modal result the button cannot close the form by itself; the virtual OK_Klick
    // decides whether and with which result it closes.
    Button_OK->SetModalResult(ModalResult::None);
    // The lambda calls OK_Klick at click time, so the override of the derived form runs although
    // the connection is made in the base constructor.
    connect(Button_OK, &QPushButton::clicked, this, [this] { OK_Klick(); });
}

// Defined here because the header only forward-declares Sicherungspunkt, and unique_ptr needs the
// complete type to delete it.
TForm_Gebaeudedialog::~TForm_Gebaeudedialog() = default;

// Dereferences the data module unchecked, so code that may run after the module is gone has to
// test DM_Gebaeude first, as done() does.
data::DataSet &TForm_Gebaeudedialog::Gebaeude() const
{
    return DM_Gebaeude->Gebaeude();
}

// Yields null instead of failing when the module does not exist.
data::DataSource *TForm_Gebaeudedialog::Quelle() const
{
    return DM_Gebaeude ? DM_Gebaeude->DS_Gebaeude : nullptr;
}

// Prepares the row for changes: savepoint first, then editing, so that everything written from
// here on lies behind the savepoint. An inactive or empty data set gets neither.
void TForm_Gebaeudedialog::showEvent(QShowEvent *e)
{
    TForm_StdDlg::showEvent(e);
    if (!buildings::Nur_Lesen() && Gebaeude().isActive() && !Gebaeude().isEmpty()) {
        // Qt can deliver more than one show event; the savepoint of the first one is kept,
        // otherwise a later one would move the point to which closing returns.
        if (!m_sicherung)
            m_sicherung = Sicherungspunkt::Setzen(m_dienste);
        Edit_DataSet(Gebaeude());
    }
}

// Passed on closing with either result. Unposted input is dropped by cancel(), rows already posted
// are dealt with by the savepoint, and only then does the base form close.
void TForm_Gebaeudedialog::done(int r)
{
    if (DM_Gebaeude && !buildings::Nur_Lesen() && !Bestaetigt && Gebaeude().isActive()) {
        try {
            // Cancel comes before the savepoint is finished, so that no half-entered row is still
            // pending when the posted changes are kept or taken back.
            Gebaeude().cancel();
        } catch (...) {
            // A failing cancel is logged and swallowed; if it left this method, the savepoint
            // would stay open and the dialog would not close.
            qz::Ausnahme_Protokollieren("Gebäudedialog: Verwerfen der Eingabe");
        }
    }
    if (m_sicherung) {
        // Bestaetigt decides here about the rows posted while the dialog was open, including those
        // posted before a subdialog was started.
        m_sicherung->Abschliessen(Bestaetigt);
        // Emptied so that a second done() does not finish the same savepoint twice and a new
        // showing sets a fresh one.
        m_sicherung.reset();
    }
    TForm_StdDlg::done(r);
}

// --- differentiated value ----------------------------------------------------------------------------

TForm_Gebaeudewert::TForm_Gebaeudewert(qz::Dienste &Dienste, double Vorheriger_Wert, int Vorherige_Art, QWidget *owner)
    : TForm_Gebaeudedialog(Dienste, owner)
    , m_wert(Vorheriger_Wert)
    , m_art(Vorherige_Art)
{
    // The grid lists the value chain from top to bottom; the signs in the captions show how a line
    // enters the next result. Calculated lines are read-only, their input comes from the dialogs
    // behind the buttons in column 3.
    setObjectName(QStringLiteral("Form_Gebaeudewert"));
    setWindowTitle(QStringLiteral("Gebäudesachwert"));
    // Cancel is not offered here. A close that bypasses OK_Klick still finds Bestaetigt false, and
    // done() takes the changes back.
    Button_Cancel->hide();
    Button_Cancel->setEnabled(false);
    auto *flaeche = new QWidget(this);
    auto *r = new QGridLayout(flaeche);
    data::DataSource *q = Quelle();
    auto knopf = [&](const char *name, const QString &text) {
        auto *b = new QPushButton(text, flaeche);
        b->setObjectName(QString::fromLatin1(name));
        return b;
    };
    // Running grid row, shared by reference with the lambda below. Rows inserted without the
    // lambda must advance it themselves, or the next line lands on top of them.
    int z = 0;
    auto zeile = [&](const QString &caption, const char *feld, bool editierbar, QPushButton *b = nullptr) {
        buildings::Feldzeile(r, z, caption, q, QString::fromLatin1(feld), QStringLiteral("€"), editierbar);
        // The button is placed before z moves on, so it stands in the same row as its field.
        if (b)
            r->addWidget(b, z, 3);
        ++z;
    };
    Button_Normgebaeude = knopf("Button_Normgebaeude", QStringLiteral("Normgeb&äude"));
    Button_BBW = knopf("Button_BBW", QStringLiteral("besondere &Bauteile"));
    Button_BEW = knopf("Button_BEW", QStringLiteral("besond. &Einrichtungen"));
    Button_BNK = knopf("Button_BNK", QStringLiteral("Bauneben&kosten"));
    Button_AWM = knopf("Button_AWM", QStringLiteral("Alterswert&minderung"));
    Button_BBZ = knopf("Button_BBZ", QStringLiteral("besondere Bau&teile"));
    Button_BEZ = knopf("Button_BEZ", QStringLiteral("be&sond. Einrichtungen"));
    zeile(QStringLiteral("Herstellungskosten (Normgebäude)"), "HERSTELLUNGSWERT", true, Button_Normgebaeude);
    zeile(QStringLiteral("+ Herstellungskosten bes. Bauteile"), "BBW_WERT", false, Button_BBW);
    zeile(QStringLiteral("+ Herstellungskosten bes. Einrichtungen"), "BEW_WERT", false, Button_BEW);
    // Both incidental-cost lines sit in a container of their own, so Layout_Setzen can hide them,
    // with their button, in a single call.
    Zeile_BNK = new QWidget(flaeche);
    auto *bnk = new QGridLayout(Zeile_BNK);
    bnk->setContentsMargins(0, 0, 0, 0);
    buildings::Feldzeile(bnk, 0, QStringLiteral("= Gebäudeherstellungskosten (o. BNK)"), q,
                         QStringLiteral("HERSTELLUNGSWERT_OBNK"), QStringLiteral("€"), false);
    buildings::Feldzeile(bnk, 1, QStringLiteral("+ Baunebenkosten"), q, QStringLiteral("BNK_WERT"), QStringLiteral("€"),
                         false);
    bnk->addWidget(Button_BNK, 1, 3);
    r->addWidget(Zeile_BNK, z++, 0, 1, 4);
    zeile(QStringLiteral("= Gebäudeherstellungskosten (inkl. BNK)"), "HERSTELLUNGSWERT_IBNK", false);
    TQZ_DBEdit *bkfr = buildings::Feldzeile(r, z++, QStringLiteral("x Baukosten-Regionalfaktor"), q,
                                            QStringLiteral("BKFR"), QString(), true);
    // A plain label, not bound to a field: it shows a new factor only after Faktor_Anzeigen has
    // run.
    Label_Faktor = new QLabel(flaeche);
    Label_Faktor->setObjectName(QStringLiteral("Label_Faktor"));
    r->addWidget(new QLabel(QStringLiteral("x Alterswertminderungsfaktor"), flaeche), z, 0);
    r->addWidget(Label_Faktor, z, 1);
    r->addWidget(Button_AWM, z++, 3);
    buildings::Feldzeile(r, z++, QStringLiteral("Jahre GND"), q, QStringLiteral("GND"), QString(), false);
    buildings::Feldzeile(r, z++, QStringLiteral("Jahre RND"), q, QStringLiteral("RND"), QString(), false);
    zeile(QStringLiteral("= (Gebäude) Zeitwert [inkl. BNK]"), "ZEITWERT", false);
    zeile(QStringLiteral("+ (Zeit)Wert bes. Bauteile"), "BBZ_WERT", false, Button_BBZ);
    zeile(QStringLiteral("+ (Zeit)Wert bes. Einrichtungen"), "BEZ_WERT", false, Button_BEZ);
    zeile(QStringLiteral("= Gebäudesachwert"), "GEBAEUDEWERT", false);
    Hauptlayout->insertWidget(0, flaeche, 1);

    // The numbers are the component kinds handed to Bauteile, whose switch relies on the same
    // assignment: 1 and 2 for components, 3 and 4 for fittings, the odd one for production cost
    // and the even one for current value.
    for (auto [b, art] : std::initializer_list<std::pair<QPushButton *, int>> {
             {Button_BBW, 1}, {Button_BBZ, 2}, {Button_BEW, 3}, {Button_BEZ, 4}})
        connect(b, &QPushButton::clicked, this, [this, art = art] { Bauteile(art); });
    connect(Button_Normgebaeude, &QPushButton::clicked, this, [this] {
        // The window hook may be unset, and then the click does nothing. After result 1 the layout
        // is evaluated again before recalculating, because it depends on the cost basis of the
        // building.
        if (buildings::Fenster().Herstellungswert2000 && buildings::Fenster().Herstellungswert2000(this) == 1) {
            Layout_Setzen();
            Neu_Berechnen();
        }
    });
    connect(Button_BNK, &QPushButton::clicked, this, [this] {
        // The subdialog works on the same row and cancels it when it is not confirmed. Posting
        // first keeps the input made here from being dropped by that cancel.
        if (!buildings::Nur_Lesen())
            Post_DataSet(Gebaeude());
        TForm_Baunebenkosten d(m_dienste, this);
        if (d.exec() == 1)
            Neu_Berechnen();
        // The subdialog leaves the row posted or cancelled, so this form has to put it back into
        // editing.
        if (!buildings::Nur_Lesen())
            Edit_DataSet(Gebaeude());
    });
    connect(Button_AWM, &QPushButton::clicked, this, [this] {
        // Same sequence as for the incidental costs: post, run the subdialog on the shared row,
        // resume editing.
        if (!buildings::Nur_Lesen())
            Post_DataSet(Gebaeude());
        TForm_Alterswertminderung d(m_dienste, this);
        if (d.exec() == 1) {
            Neu_Berechnen();
            // The factor may have changed with the depreciation, and the label does not follow the
            // row by itself.
            Faktor_Anzeigen();
        }
        if (!buildings::Nur_Lesen())
            Edit_DataSet(Gebaeude());
    });
    buildings::Beim_Verlassen(bkfr, [this] { Neu_Berechnen(); });
    // zeile() does not return its edit, so it is looked up by object name. The name has to match
    // the one Feldzeile gives, otherwise findChild yields null.
    buildings::Beim_Verlassen(findChild<TQZ_DBEdit *>(QStringLiteral("DBEdit_HERSTELLUNGSWERT")),
                              [this] { Neu_Berechnen(); });
    resize(620, 560);
}

// Recomputes the chain in the row. On a read-only contract nothing is computed, and the stored
// values stay on show.
void TForm_Gebaeudewert::Neu_Berechnen()
{
    if (!buildings::Nur_Lesen())
        DM_Gebaeude->Berechne_Gebaeudewert();
}

// Hides the two incidental-cost lines for an NHK 2010 building; the line including these costs
// remains visible in both cases.
void TForm_Gebaeudewert::Layout_Setzen()
{
    Zeile_BNK->setVisible(!buildings::Ist_NHK2010(Gebaeude()));
}

void TForm_Gebaeudewert::Faktor_Anzeigen()
{
    Label_Faktor->setText(gebwert_Faktortext());
}

// Marks the building as valued by the differentiated method as soon as the dialog appears. If it
// is not confirmed, done() takes this back along with the other changes.
void TForm_Gebaeudewert::showEvent(QShowEvent *e)
{
    TForm_Gebaeudedialog::showEvent(e);
    // Needs the base call above, which puts the row into editing.
    if (!buildings::Nur_Lesen())
        F(Gebaeude(), "BERECHNUNGSART").setAsInteger(2);
    Layout_Setzen();
    Neu_Berechnen();
    // Comes after the recalculation, because the label takes a snapshot of the factor.
    Faktor_Anzeigen();
    Bestaetigt = false;
}

// Opens the component dialog for kind 1 to 4 on the posted row, recalculates after result 1 and
// then moves the focus on, so the buttons can be worked through in the order of the chain.
void TForm_Gebaeudewert::Bauteile(int Art)
{
    if (!buildings::Nur_Lesen())
        Post_DataSet(Gebaeude());
    TForm_BauteilEinrichtung d(m_dienste, this);
    d.Bauteil_Art = Art;
    // The dialog runs inside a savepoint of its own, nested in the one this form set when shown.
    if (Sicherungspunkt::Ausfuehren(m_dienste, [&d] { return d.exec(); }) == 1)
        Neu_Berechnen();
    if (!buildings::Nur_Lesen())
        Edit_DataSet(Gebaeude());
    // OK is the target after kind 4, which falls into the default branch.
    QWidget *naechstes = Button_OK;
    switch (Art) {
    case 1: naechstes = Button_BEW; break;
    case 2: naechstes = Button_BEZ; break;
    // For NHK 2010 the incidental-cost button is hidden and cannot take the focus, so kind 3 leads
    // straight to the age depreciation.
    case 3: naechstes = buildings::Ist_NHK2010(Gebaeude()) ? Button_AWM : Button_BNK; break;
    default: break;
    }
    naechstes->setFocus();
}

// Accepts the value unless the user declines the warning about changing from the previous value
// and kind to kind 2. An empty warning text means there is nothing to ask.
void TForm_Gebaeudewert::OK_Klick()
{
    if (!buildings::Nur_Lesen()) {
        Bestaetigt = true;
        const QString frage = buildings::Wechsel_Warnung(m_wert, m_art, 2);
        // Anything but Yes counts as a refusal.
        if (!frage.isEmpty()
            && MessageDlg(frage, MessageType::Warning, DialogButton::Yes | DialogButton::No) != ModalResult::Yes)
            Bestaetigt = false;
        if (Bestaetigt) {
            // The row may have been posted in the meantime, so editing is ensured before the kind
            // is written.
            Edit_DataSet(Gebaeude());
            F(Gebaeude(), "BERECHNUNGSART").setAsInteger(2);
            Post_DataSet(Gebaeude());
        }
    }
    // Closes with 1 after a refusal too; whether the row is kept depends on Bestaetigt alone.
    done(1);
}

// --- lump sum ----------------------------------------------------------------------------------------

TForm_Gebaeude_Pauschal::TForm_Gebaeude_Pauschal(qz::Dienste &Dienste, double Vorheriger_Wert, int Vorherige_Art,
                                                 QWidget *owner)
    : TForm_Gebaeudedialog(Dienste, owner)
    , m_wert(Vorheriger_Wert)
    , m_art(Vorherige_Art)
{
    setObjectName(QStringLiteral("Form_Gebaeude_Pauschal"));
    setWindowTitle(QStringLiteral("pauschale Gebäudesachwertermittlung"));
    auto *flaeche = new QWidget(this);
    auto *r = new QGridLayout(flaeche);
    Bezeichnung = new TQZIBComboEdit(flaeche);
    Bezeichnung->setObjectName(QStringLiteral("QZIBComboEdit1"));
    // The right has to match this selection field; it is independent of the read-only state set
    // below.
    Bezeichnung->QZIDErweiterteRechte = 215;
    Bezeichnung->SetIB_Database(&m_dienste.Datenbank.Hauptdatenbank());
    Bezeichnung->SetIB_TableName(QStringLiteral("N_NUTZUNG_BEBAUT"));
    buildings::Auswahlspalten(Bezeichnung);
    // The list is read from N_NUTZUNG_BEBAUT in the main database, while the chosen text goes into
    // BEZEICHNUNG of the building row.
    Bezeichnung->SetDataSource(Quelle());
    Bezeichnung->SetDataField(QStringLiteral("BEZEICHNUNG"));
    Bezeichnung->SetReadOnly(buildings::Nur_Lesen());
    r->addWidget(new QLabel(QStringLiteral("Bezeichnung"), flaeche), 0, 0);
    r->addWidget(Bezeichnung, 0, 1, 1, 2);
    Edit_Wert = buildings::Feldzeile(r, 1, QStringLiteral("pauschaler Gebäudesachwert [incl. BNK]"), Quelle(),
                                     QStringLiteral("GEBAEUDEWERT"), QStringLiteral("€"), true);
    Hauptlayout->insertWidget(0, flaeche, 1);
    resize(520, 160);
}

// Sets kind 1 on showing, where the differentiated form sets 2. No recalculation follows, since
// the user enters the building value directly.
void TForm_Gebaeude_Pauschal::showEvent(QShowEvent *e)
{
    TForm_Gebaeudedialog::showEvent(e);
    if (!buildings::Nur_Lesen())
        F(Gebaeude(), "BERECHNUNGSART").setAsInteger(1);
    Bestaetigt = false;
    Bezeichnung->setFocus();
}

// Same question as in the differentiated form, but asked for a change to kind 1.
void TForm_Gebaeude_Pauschal::OK_Klick()
{
    if (!buildings::Nur_Lesen()) {
        Bestaetigt = true;
        const QString frage = buildings::Wechsel_Warnung(m_wert, m_art, 1);
        if (!frage.isEmpty()
            && MessageDlg(frage, MessageType::Warning, DialogButton::Yes | DialogButton::No) != ModalResult::Yes)
            Bestaetigt = false;
        if (Bestaetigt) {
            Edit_DataSet(Gebaeude());
            F(Gebaeude(), "BERECHNUNGSART").setAsInteger(1);
            Post_DataSet(Gebaeude());
        }
    }
    // Here the caller learns of a refusal: a declined warning gives 2, a confirmed value or a
    // read-only contract gives 1.
    done(Bestaetigt || buildings::Nur_Lesen() ? 1 : 2);
}

// --- incidental costs ----------------------------------------------------------------------------

TForm_Baunebenkosten::TForm_Baunebenkosten(qz::Dienste &Dienste, QWidget *owner)
    : TForm_Gebaeudedialog(Dienste, owner)
{
    setObjectName(QStringLiteral("Form_Baunebenkosten"));
    setWindowTitle(QStringLiteral("Baunebenkosten"));
    auto *flaeche = new QWidget(this);
    auto *r = new QGridLayout(flaeche);
    Edit_Proz = buildings::Feldzeile(r, 0, QStringLiteral("Baunebenkosten"), Quelle(), QStringLiteral("BNK_PROZ"),
                                     QStringLiteral("%"), true);
    Button_Tabelle = new QPushButton(QStringLiteral("..."), flaeche);
    Button_Tabelle->setObjectName(QStringLiteral("Button_Tabelle"));
    Button_Tabelle->setToolTip(QStringLiteral("Nachschlagetabellen"));
    r->addWidget(Button_Tabelle, 0, 3);
    buildings::Feldzeile(r, 1, QStringLiteral("Baunebenkosten insg."), Quelle(), QStringLiteral("BNK_WERT"),
                         QStringLiteral("€"), false);
    buildings::Feldzeile(r, 2, QStringLiteral("Gebäudeherstellungskosten"), Quelle(),
                         QStringLiteral("HERSTELLUNGSWERT_OBNK"), QStringLiteral("€"), false);
    Hauptlayout->insertWidget(0, flaeche, 1);
    // Typing alone does not change the amount; it is recalculated when the percentage field is
    // left.
    buildings::Beim_Verlassen(Edit_Proz, [this] { Berechne(); });
    connect(Button_Tabelle, &QPushButton::clicked, this, [this] {
        if (!buildings::Fenster().Tabellenwert)
            return;
        // The lookup gets the current percentage as its starting text, and "0,0" stands in for an
        // empty field.
        const QString text = Edit_Proz->text().isEmpty() ? QStringLiteral("0,0") : Edit_Proz->text();
        const QString wert = buildings::Fenster().Tabellenwert(this, QStringLiteral("Baunebenkosten"), text);
        // Checked only after the lookup, so the tables can still be consulted on a read-only
        // contract; the value picked is then ignored.
        if (buildings::Nur_Lesen())
            return;
        bool ok = false;
        // Thousands dots must go before the comma turns into a dot, or the decimal point would be
        // removed as well: "1.234,5" becomes "1234.5". Empty or other non-numeric text leaves ok
        // false and the percentage unchanged.
        const double zahl =
            QString(wert).remove(QLatin1Char('.')).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
        if (ok) {
            Edit_DataSet(Gebaeude());
            // Only the percentage is written here; BNK_WERT follows through Berechne, at the
            // latest on OK.
            F(Gebaeude(), "BNK_PROZ").setAsFloat(zahl);
        }
    });
    resize(480, 170);
}

// Derives the amount from the production cost without incidental costs and the percentage. If no
// amount results, BNK_WERT keeps its old value.
void TForm_Baunebenkosten::Berechne()
{
    if (buildings::Nur_Lesen())
        return;
    data::DataSet &g = Gebaeude();
    Edit_DataSet(g);
    if (const auto w = buildings::Baunebenkosten(Zahl(g, "HERSTELLUNGSWERT_OBNK"), Zahl(g, "BNK_PROZ")))
        F(g, "BNK_WERT").setAsFloat(*w);
}

void TForm_Baunebenkosten::OK_Klick()
{
    if (!buildings::Nur_Lesen()) {
        // Calculated once more before posting, because a percentage taken from the lookup table
        // does not pass through leaving the edit.
        Berechne();
        Post_DataSet(Gebaeude());
        Bestaetigt = true;
    }
    done(1);
}

// --- age depreciation ------------------------------------------------------------------------------

TForm_Alterswertminderung::TForm_Alterswertminderung(qz::Dienste &Dienste, QWidget *owner)
    : TForm_Gebaeudedialog(Dienste, owner)
{
    setObjectName(QStringLiteral("Form_Alterswertminderung"));
    setWindowTitle(QStringLiteral("Alterswertminderung"));
    auto *flaeche = new QWidget(this);
    auto *r = new QGridLayout(flaeche);
    data::DataSource *q = Quelle();
    Button_GND = new QPushButton(QStringLiteral("&Gesamtnutzungsdauer"), flaeche);
    Button_GND->setObjectName(QStringLiteral("Button_GND"));
    Button_GND->setToolTip(QStringLiteral("Ermittlung der gewichtet gemittelten Gesamtnutzungsdauer"));
    // The caption stays empty because Button_GND takes its place in column 0.
    Edit_GND = buildings::Feldzeile(r, 0, QString(), q, QStringLiteral("GND"), QStringLiteral("Jahre"), true);
    r->addWidget(Button_GND, 0, 0);
    Edit_Alter = buildings::Feldzeile(r, 1, QStringLiteral("(fiktives) Alter"), q, QStringLiteral("GEB_ALTER"),
                                      QStringLiteral("Jahre"), true);
    // RND_OLD is only displayed, while RND in the next row is the remaining life the user may set.
    Edit_RND_Alt = buildings::Feldzeile(r, 2, QStringLiteral("Restnutzungsdauer"), q, QStringLiteral("RND_OLD"),
                                        QStringLiteral("Jahre"), false);
    Button_RND = new QPushButton(QStringLiteral("..."), flaeche);
    Button_RND->setObjectName(QStringLiteral("Button_RND"));
    r->addWidget(Button_RND, 2, 3);
    Edit_RND = buildings::Feldzeile(r, 3, QStringLiteral("angesetzte Restnutzungsdauer"), q, QStringLiteral("RND"),
                                    QStringLiteral("Jahre"), true);
    Label_Faktor = new QLabel(flaeche);
    Label_Faktor->setObjectName(QStringLiteral("Label_Faktor"));
    r->addWidget(new QLabel(QStringLiteral("Alterswertminderungsfaktor"), flaeche), 4, 0);
    r->addWidget(Label_Faktor, 4, 1);
    auto *gruppe = new QGroupBox(QStringLiteral(" Modell (Alterswertminderung) "), flaeche);
    auto *gl = new QGridLayout(gruppe);
    Modell = new QComboBox(gruppe);
    Modell->setObjectName(QStringLiteral("ComboBox_Modell"));
    // The position in this list is stored as AWM_ART, from 0 for the own estimate to 4 for the
    // last entry. Reordering the entries would change the meaning of stored buildings.
    Modell->addItems({QStringLiteral("eigene Schätzung"), QStringLiteral("linear"), QStringLiteral("nach Ross"),
                      QStringLiteral("nach Vogels"), QStringLiteral("parabelförmig")});
    gl->addWidget(Modell, 0, 0);
    r->addWidget(gruppe, 5, 0, 1, 4);
    auto *hinweis = new QLabel(QStringLiteral("Die Gesamtnutzungsdauer wird aus dem Gebäudestandard vorgeschlagen, "
                                              "bei mehreren Ausstattungsstandards gewichtet nach deren Anteilen."),
                               flaeche);
    hinweis->setWordWrap(true);
    qz::Als_Hinweis(hinweis);
    r->addWidget(hinweis, 0, 4, 3, 1);
    auto *wr = new QGridLayout;
    Edit_Proz = buildings::Feldzeile(wr, 0, QStringLiteral("Wertminderung"), q, QStringLiteral("AWM_PROZ"),
                                     QStringLiteral("%"), false);
    r->addLayout(wr, 3, 4, 2, 1);
    Hauptlayout->insertWidget(0, flaeche, 1);
    Hinweis_Zeigen = [this] {
        TForm_AWM_Hinweis h(this);
        h.exec();
    };
    // activated fires only on a choice by the user, so the setCurrentIndex calls in this form do
    // not trigger Modell_Gewaehlt again.
    connect(Modell, qOverload<int>(&QComboBox::activated), this, [this](int i) { Modell_Gewaehlt(i); });
    // The flag tells the data module whether the age was the value entered (true) or the total
    // life (false).
    buildings::Beim_Verlassen(Edit_GND, [this] { GND_Alter_Verlassen(false); });
    buildings::Beim_Verlassen(Edit_Alter, [this] { GND_Alter_Verlassen(true); });
    buildings::Beim_Verlassen(Edit_RND, [this] { RND_Verlassen(); });
    connect(Button_GND, &QPushButton::clicked, this, [this] { GND_Assistent(); });
    connect(Button_RND, &QPushButton::clicked, this, [this] {
        if (buildings::Nur_Lesen())
            return;
        // Remembered before the assistant runs, so the depreciation is recalculated only if the
        // remaining life really differs.
        const QVariant vorher = F(Gebaeude(), "RND").value();
        RND_Assistent_Oeffnen(this, Gebaeude());
        // The assistant posts the building row, so editing must be resumed before anything else is
        // written.
        Edit_DataSet(Gebaeude());
        if (F(Gebaeude(), "RND").value() != vorher)
            DM_Gebaeude->Berechne_Alterswertminderung();
        Faktor_Anzeigen();
    });
    // the factor shown is the building's current one, whichever form or
    // computation changed the depreciation
    connect(q, &data::DataSource::dataEvent, Label_Faktor, [this] {
        if (DM_Gebaeude && Gebaeude().isActive())
            Faktor_Anzeigen();
    });
    resize(640, 300);
}

void TForm_Alterswertminderung::Faktor_Anzeigen()
{
    Label_Faktor->setText(gebwert_Faktortext());
}

// Replaces a negative remaining life by 0 after showing the hint; an RND of -5 becomes 0, while 0
// itself passes silently. The callers have already put the row into editing.
void TForm_Alterswertminderung::Negative_RND()
{
    if (Zahl(Gebaeude(), "RND") >= 0)
        return;
    if (Hinweis_Zeigen)
        Hinweis_Zeigen();
    Edit_RND_Alt->setFocus();
    F(Gebaeude(), "RND").setAsFloat(0);
}

// Fills what is missing in a fixed order: age, total life, check of the remaining life, model,
// depreciation. Values already stored for GND and the depreciation are not replaced by the
// suggestions.
void TForm_Alterswertminderung::showEvent(QShowEvent *e)
{
    TForm_Gebaeudedialog::showEvent(e);
    data::DataSet &g = Gebaeude();
    const bool schreiben = !buildings::Nur_Lesen();
    if (schreiben) {
        DM_Gebaeude->Berechne_Gebaeudealter();
        if (F(g, "GND").isNull()) {
            // The suggestion comes from the tables of the building's cost basis; -1 means that
            // none could be determined.
            const int gnd = buildings::Ist_NHK2010(g) ? Berechne_GND_NHK2010(m_dienste.Datenbank, g)
                                                      : Berechne_GND_Amin2(m_dienste.Datenbank, g);
            if (gnd != -1)
                F(g, "GND").setAsInteger(gnd);
        }
        // Without a suggestion GND becomes an explicit 0, so the steps below do not meet a null.
        if (F(g, "GND").isNull())
            F(g, "GND").setAsInteger(0);
        Negative_RND();
    }
    // A building without a stored model starts with 1, "linear"; on a writable contract
    // Modell_Gewaehlt then stores that choice.
    const int art = F(g, "AWM_ART").isNull() ? 1 : F(g, "AWM_ART").asInteger();
    Modell->setCurrentIndex(art);
    if (schreiben) {
        if (F(g, "AWM_PROZ").isNull())
            DM_Gebaeude->Berechne_Alterswertminderung();
        if (F(g, "AWM_WERT").isNull())
            DM_Gebaeude->Berechne_AWM_Wert();
    }
    // Called directly, since setCurrentIndex does not emit activated. It brings the colour of the
    // percentage field and the factor in line with the model.
    Modell_Gewaehlt(Modell->currentIndex());
    if (F(g, "RND_AUS_ASSISTENT").asInteger() == 1) {
        // A remaining life taken from the assistant locks the age and the previous remaining life,
        // so typing cannot contradict it. The colours are refreshed after the edit types have
        // changed.
        for (TQZ_DBEdit *ed : {Edit_Alter, Edit_RND_Alt}) {
            ed->SetReadOnly(true);
            ed->setQZ_EditType(ttCalc);
        }
        Farben_Aktualisieren();
        Button_OK->setFocus();
    } else
        Edit_Alter->setFocus();
}

// Stores the chosen model and recalculates. On a read-only contract the list can still be
// operated, so the selection is set back to the stored model, or to 1 if there is none.
void TForm_Alterswertminderung::Modell_Gewaehlt(int Index)
{
    data::DataSet &g = Gebaeude();
    if (buildings::Nur_Lesen()) {
        Modell->setCurrentIndex(F(g, "AWM_ART").isNull() ? 1 : F(g, "AWM_ART").asInteger());
        Faktor_Anzeigen();
        return;
    }
    Edit_DataSet(g);
    F(g, "AWM_ART").setAsInteger(Index);
    // Only index 0, the own estimate, shows the percentage in the normal field colour; the
    // calculated models use the button colour.
    Edit_Proz->setStyleSheet(Index == 0 ? QString() : QStringLiteral("background: palette(button);"));
    DM_Gebaeude->Berechne_Alterswertminderung();
    Faktor_Anzeigen();
}

// Follow-up of a changed total life or age. The order matters: correct the age, update age and
// remaining life, catch a negative remaining life, and only then calculate the depreciation from
// the corrected values.
void TForm_Alterswertminderung::GND_Alter_Verlassen(bool Alter_Eingegeben)
{
    if (buildings::Nur_Lesen())
        return;
    data::DataSet &g = Gebaeude();
    Edit_DataSet(g);
    if (Zahl(g, "GEB_ALTER") < 0) {
        MessageDlg(QStringLiteral("(Gebäude)Alter muss > 0 Jahre sein."), MessageType::Warning, DialogButton::Ok);
        F(g, "GEB_ALTER").setAsFloat(0);
    }
    DM_Gebaeude->Aktualisiere_Alter_und_RND(Alter_Eingegeben);
    Negative_RND();
    DM_Gebaeude->Berechne_Alterswertminderung();
    Faktor_Anzeigen();
}

// Follow-up of a remaining life entered by hand. A negative entry becomes 0 without a hint, and
// the age stays as it is.
void TForm_Alterswertminderung::RND_Verlassen()
{
    if (buildings::Nur_Lesen())
        return;
    data::DataSet &g = Gebaeude();
    Edit_DataSet(g);
    if (Zahl(g, "RND") < 0)
        F(g, "RND").setAsFloat(0);
    DM_Gebaeude->Berechne_Alterswertminderung();
    Faktor_Anzeigen();
}

// Continues as if GND had been typed and left, but only when the assistant reports success.
void TForm_Alterswertminderung::GND_Assistent()
{
    if (GND_Assistent_Oeffnen(this, m_dienste.Datenbank, Gebaeude())) {
        GND_Alter_Verlassen(false);
        Edit_Alter->setFocus();
    }
}

// Checks the remaining life once more before posting. A negative value is set to 0 and the dialog
// stays open, so the user sees the correction and has to press OK again.
void TForm_Alterswertminderung::OK_Klick()
{
    if (!buildings::Nur_Lesen()) {
        data::DataSet &g = Gebaeude();
        if (Zahl(g, "RND") < 0) {
            MessageDlg(QStringLiteral("Die Restnutzungsdauer muss > 0 Jahre sein."), MessageType::Warning,
                       DialogButton::Ok);
            Edit_DataSet(g);
            F(g, "RND").setAsFloat(0);
            return;
        }
        Post_DataSet(g);
        Bestaetigt = true;
    }
    done(1);
}
