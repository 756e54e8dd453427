/*
 * Runs the window in which one contract is opened, edited page by page, checked and closed again.
 * Vertrag_Laden opens the datasets of the shared data module, settles whether they are read-only
 * and shows the first page. Each change of page goes through PageControlChange, which closes the
 * docked forms of the other pages and creates those of the new one from a register of factories.
 * The closing buttons end the transaction and note that the question has been answered, then
 * FormCloseQuery closes the datasets and discards a contract marked in Verwerfen_ID. Hooks placed
 * in the data module by the constructor have to be removed by the destructor.
 */
#include "contract/ui/tform_erfunb.h"

#include "contract/ui/tform_erfunb_befehle.h"
#include "contract/ui/tform_nachschlagauswahl.h"
#include "core/auswahllisten.h"
#include "core/db_utils.h"
#include "core/dialogs.h"
#include "core/erequirederror.h"
#include "core/mainwindowlink.h"
#include "core/tdbeinstellungen.h"
#include "core/tdm_datenbanken.h"
#include "core/tmodulspezifische_einstellungen.h"
#include "core/vertragsnavigation.h"
#include "core/vertragsregeln.h"
#include "lookup/tdm_nachschlagelisten.h"
#include "platform/data/datasource.h"
#include "platform/data/fielddatalink.h"
#include "platform/data/query.h"
#include "platform/data/rowkeeper.h"
#include "platform/text/ausnahmeprotokoll.h"
#include "widgets/controls/ui/qzdatenfeld.h"
#include "widgets/controls/ui/tbmdbdateedit.h"
#include "widgets/controls/ui/tcolumnliste.h"
#include "widgets/controls/ui/tqz_dbedit.h"
#include "widgets/controls/ui/tqz_dblookupcombobox.h"
#include "widgets/controls/ui/tqzibcomboedit.h"
#include "widgets/forms/ui/bildschirmanpassung.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDate>
#include <QFocusEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

using namespace qz;
using namespace qz::contract;
using namespace qz::navigation;

// Points to the window built last and becomes null by itself when that window is destroyed.
QPointer<TForm_erfunb> Form_erfunb;

namespace qz::contract {

namespace {

// A list's longest entry does not widen a page beyond the window: the lists
// stretch with their page's columns (a list whose entries are read before
// the page is first shown would otherwise take their width).
void Listen_Nicht_Verbreitern(QWidget &seite)
{
    // Only lists that exist at this moment are reached, so the call is repeated for each form
    // docked later.
    for (QComboBox *liste : seite.findChildren<QComboBox *>())
        liste->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
}

std::map<QString, Seitenfabrik> &Seitenregister()
{
    // Created on first use, so a registration made while other global objects are still being set
    // up finds a usable map.
    static std::map<QString, Seitenfabrik> r;
    return r;
}
} // namespace

void Seite_Registrieren(const QString &Klasse, Seitenfabrik Fabrik)
{
    // A second registration under the same name replaces the first factory.
    Seitenregister()[Klasse] = std::move(Fabrik);
}

void Seite_Abmelden(const QString &Klasse)
{
    // A name that is not registered is ignored. PageControlChange skips a page form whose class
    // has no entry.
    Seitenregister().erase(Klasse);
}

} // namespace qz::contract

namespace {

const QString kM1 = QStringLiteral("Bevor Sie den Vertrag weiter bearbeiten oder schließen können, müssen die farbig "
                                   "hinterlegten Felder (Mussfelder) erfasst werden.");
QString Mussfeld_Meldung(const QString &feld)
{
    return kM1 + QStringLiteral("\n\nEs fehlt: \"") + feld + QStringLiteral("\".");
}
const QString kFlurstueckUnvollstaendig = QStringLiteral(
    "Sie haben zu einem oder mehreren Grundbucheinträgen mindestens ein Flurstück nicht vollständig erfasst.");

// The required columns of a parcel, with the captions of the cadastre grid.
struct Flurstuecksmussfeld {
    const char *feld;
    // Read as UTF-8 because of "ü" and "²", unlike the plain field name.
    const char *caption;
};
constexpr Flurstuecksmussfeld kFlurstuecksmussfelder[] = {
    {"GEMARKUNG", "Gemarkung"}, {"FLURSTUCK_1", "Flurstück"}, {"FLAECHE", "Fläche [m²]"}};

// The parcel as the clerk knows it ("Gemarkung Adorf, Flur 3, Flurstück
// 12/1") and what it lacks ("\"Fläche [m²]\""); nothing when complete.
struct Flurstueckluecke {
    QString Flurstueck;
    QString Fehlt;
};
Flurstueckluecke Luecke(const data::DataSet &fs);

// The message of a parcel that lacks a required field.
QString Flurstueck_Meldung(const QString &text, const Flurstueckluecke &l)
{
    // For the parcel above the text ends: Flurstück "Gemarkung Adorf, Flur 3, Flurstück 12/1": es
    // fehlt "Fläche [m²]".
    return text + QStringLiteral("\n\nFlurstück ") + l.Flurstueck + QStringLiteral(": es fehlt ") + l.Fehlt
           + QLatin1Char('.');
}
const QString kKeineFlurstuecke =
    QStringLiteral("Sie haben zu einem oder mehreren Grundbucheinträgen keine Flurstücke erfasst.\r\n"
                   "Bitte erfassen Sie zu mindestens einem Grundbucheintrag ein Flurstück");
const QString kNeuVerwerfen = QStringLiteral("Soll der neu angelegte Vertrag verworfen werden?");

bool Frage(const QString &text)
{
    return MessageDlg(text, MessageType::Confirmation, DialogButton::Yes | DialogButton::No) == ModalResult::Yes;
}

// A question whose "Ja" loses the input: Enter answers "Nein".
bool Frage_Nein_Vorgabe(const QString &text)
{
    return MessageDlg(text, MessageType::Confirmation, DialogButton::Yes | DialogButton::No, DialogButton::No)
           == ModalResult::Yes;
}

void Info(const QString &text)
{
    MessageDlg(text, MessageType::Information, DialogButton::Ok);
}

bool leer(const data::Field &f)
{
    // A text of nothing but blanks counts as empty, so spaces do not satisfy a mandatory field.
    return f.isNull() || f.asString().trimmed().isEmpty();
}

// Looks at the current row only. Gemarkung, Flurstück and Fläche are required; FLUR and
// FLURSTUCK_2 merely help to name the parcel and may be missing.
Flurstueckluecke Luecke(const data::DataSet &fs)
{
    const auto text = [&fs](const char *feld) {
        const data::Field &f = fs.fieldByName(QString::fromLatin1(feld));
        return f.isNull() ? QString() : f.asString().trimmed();
    };
    QStringList fehlt;
    for (const Flurstuecksmussfeld &m : kFlurstuecksmussfelder)
        if (leer(fs.fieldByName(QString::fromLatin1(m.feld))))
            fehlt << QLatin1Char('"') + QString::fromUtf8(m.caption) + QLatin1Char('"');
    // A complete parcel gives two empty strings; callers test Fehlt to tell the cases apart.
    if (fehlt.isEmpty())
        return {};
    QStringList name;
    if (!text("GEMARKUNG").isEmpty())
        name << QStringLiteral("Gemarkung ") + text("GEMARKUNG");
    if (!text("FLUR").isEmpty())
        name << QStringLiteral("Flur ") + text("FLUR");
    if (!text("FLURSTUCK_1").isEmpty())
        name << QStringLiteral("Flurstück ") + text("FLURSTUCK_1")
                    + (text("FLURSTUCK_2").isEmpty() ? QString() : QLatin1Char('/') + text("FLURSTUCK_2"));
    // A parcel of which only the area was entered has no name parts and is called "ohne Angaben",
    // without quotation marks.
    return {name.isEmpty() ? QStringLiteral("ohne Angaben")
                           : QLatin1Char('"') + name.join(QStringLiteral(", ")) + QLatin1Char('"'),
            fehlt.join(QStringLiteral(", "))};
}

// The evaluation check boxes of "Bearbeitung" by object type: label and
// field of boxes A to D (no label: hidden).
struct Pruefkaestchen {
    // The list refers to its numbers without owning them, which suits a table of static duration
    // such as kPruefkaestchen.
    std::initializer_list<int> arten;
    // Label and field of one box share the same index, so both rows have to be kept in step.
    const char *texte[4];
    const char *felder[4];
};
// clang-format off
const Pruefkaestchen kPruefkaestchen[] = {
    {{1, 3, 4, 19}, {"Bodenpreisindex", "Bodenrichtwertvorschlag", nullptr, nullptr}, {"FLAG_BPI", "FLAG_BRW_VORSCHLAG", nullptr, nullptr}},
    {{2}, {"Liegenschaftszinssatz", "Sachwertfaktor", "Vergleichsfaktor 1 (€/m³ BRI)", "Vergleichsfaktor 2 (€/m² WF-NF)"}, {"FLAG_LIEGZINS", "FLAG_MARKTANP", "FLAG_VERGLEICH", "FLAG_WERTFAKT_2"}},
    {{5, 6}, {"Vergleichsfaktor", "Liegenschaftszinssatz", nullptr, nullptr}, {"FLAG_VERGLEICH", "FLAG_LIEGZINS", nullptr, nullptr}},
    {{7, 8, 9, 10, 11, 12, 13, 14}, {"Wertfaktoren", nullptr, nullptr, nullptr}, {"FLAG_WERTFAKT", nullptr, nullptr, nullptr}},
};
// clang-format on

// The default object kind of a sub-market for a kind outside its list.
int Vorgabe_Objektart(int Teilmarkt)
{
    // Sub-market 2, for example, gives kind 6. The result 0 means that there is no default; a
    // contract without a sub-market gets it too. Oeffne_Objektarten still checks whether the
    // default is in the list.
    switch (Teilmarkt) {
    case 1: return 1;
    case 2: return 6;
    case 3: return 7;
    case 4: return 12;
    default: return 0;
    }
}

} // namespace

// Datenbanken must not be null, since the pages bind to its data sources right here. Listen may be
// null; the fields that depend on it are then built without a list.
TForm_erfunb::TForm_erfunb(qz::Dienste &Dienste, TDM_Datenbanken *Datenbanken, TDM_Nachschlagelisten *Listen,
                           QWidget *owner)
    : TForm_StdMDIChild(owner)
    , m_dienste(Dienste)
    , m_dm(Datenbanken)
    , m_listen(Listen)
{
    setObjectName(QStringLiteral("Form_erfunb"));
    Form_erfunb = this;
    // the searches of the place and district lists pick among several rows
    if (m_listen && !m_listen->Gemarkungsliste_Anzeigen)
        m_listen->Gemarkungsliste_Anzeigen = &TForm_Nachschlagauswahl::Waehlen;
    Dialog_Zeigen = [](QDialog &d) { return d.exec(); };
    Erzeuge_Seiten();
    // These hooks capture this window, so the destructor has to clear them before the data module
    // can call into a window that is gone.
    m_dm->Vertragsfenster_Titel = [this](const QString &titel) { setWindowTitle(titel); };
    m_dm->Vertragsfenster_Eingabe_Abschliessen = [this] { Eingabe_Abschliessen(); };
    m_dm->Speicherprotokoll_Zeigen = [this](const QStringList &zeilen) {
        qz::contract::Speicherprotokoll_Zeigen(m_dm->Speicherprotokoll_Vertrag, zeilen);
    };
    // the land pages lay out their inputs in four columns
    resize(1300, 900);
}

TForm_erfunb::~TForm_erfunb()
{
    // FormDestroy
    Erweiterte_Rechte_Freigeben();
    // The docked forms go first, while the panels and the data module they were created with still
    // exist.
    for (Seite tab : Andocktabs())
        Schliesse_Seite(tab);
    if (m_dm) {
        m_dm->Vertragsfenster_Titel = nullptr;
        m_dm->Vertragsfenster_Eingabe_Abschliessen = nullptr;
        m_dm->Speicherprotokoll_Zeigen = nullptr;
        m_dm->Grundbuch_Button_Anzeigen = nullptr;
        m_dm->Kataster_Button_Anzeigen = nullptr;
        m_dm->Uebernahme_Vertrag = false;
    }
    // A window built later may have taken the global pointer over, and that one must not be
    // cleared.
    if (Form_erfunb == this)
        Form_erfunb = nullptr;
}

// --- building the window -------------------------------------------------------------

void TForm_erfunb::Erzeuge_Seiten()
{
    auto *layout = new QVBoxLayout(this);
    PageControl = new QTabWidget(this);
    PageControl->setObjectName(QStringLiteral("PageControl"));
    layout->addWidget(PageControl);
    for (int i = 0; i < kSeitenanzahl; ++i) {
        const auto s = static_cast<Seite>(i);
        auto *tab = new QWidget;
        tab->setObjectName(Seitenname(s));
        auto *v = new QVBoxLayout(tab);
        // Has to be set before Erzeuge_Knoepfe, which takes the page and its layout from m_tabs.
        m_tabs[i] = tab;
        if (s == Seite::Vertragsdaten)
            Erzeuge_Kaufvertrag(tab);
        else if (s == Seite::Freie_Definition)
            Erzeuge_Freie_Felder(tab);
        else if (s == Seite::Historie)
            Erzeuge_Historie(tab);
        // Only pages that take docked forms get a panel. For the others the entry in m_panels
        // stays null, and PageControlChange uses that to tell them apart.
        if (std::find(Andocktabs().begin(), Andocktabs().end(), s) != Andocktabs().end()) {
            auto *panel = new QWidget(tab);
            panel->setObjectName(s == Seite::Ergebnisuebersicht ? QStringLiteral("Panel_Ergebnisuebersicht")
                                                                : QStringLiteral("Panel_") + Seitenname(s));
            new QVBoxLayout(panel);
            panel->layout()->setContentsMargins(0, 0, 0, 0);
            v->addWidget(panel, 1);
            m_panels[i] = panel;
        }
        // The button row has to come last, because v->count() - 1 below stands for everything
        // above it. A page with nothing but its panel has two items, so one scrolls and the
        // buttons stay put.
        Erzeuge_Knoepfe(s);
        // the page scrolls in a small window, its buttons stay below it
        qz::Rollbar_Machen(tab, v, v->count() - 1);
        // The caption for type 0 holds only until Setze_Seiten knows the type of the loaded
        // contract.
        PageControl->addTab(tab, Seitencaption(s, 0));
    }
    Listen_Nicht_Verbreitern(*this);
    PageControl->setCurrentIndex(0);
    // The signal comes after the tab has already changed, so a refusal has to switch back. If
    // going from page 0 to page 3 is refused, the index is set to 0 again; m_seitenwechsel
    // swallows the signal this causes, and m_letzteSeite is still 0. Changes made by Gehe_Zu set
    // m_knopfwechsel and skip the check, because the buttons make their own.
    connect(PageControl, &QTabWidget::currentChanged, this, [this](int neu) {
        if (m_seitenwechsel)
            return;
        if (!m_knopfwechsel && !PageControlChanging(neu)) {
            m_seitenwechsel = true;
            PageControl->setCurrentIndex(m_letzteSeite);
            m_seitenwechsel = false;
            return;
        }
        // Noted before the page is filled, so that it matches the visible tab even if filling it
        // fails.
        m_letzteSeite = neu;
        Fehler_Anzeigen([this] { PageControlChange(); });
    });
}

void TForm_erfunb::Erzeuge_Kaufvertrag(QWidget *seite)
{
    data::DataSource *vd = m_dm->DS_Vertragsdaten;
    auto *box = new QGroupBox(QStringLiteral("Vertragsdaten"), seite);
    auto *form = new QFormLayout(box);
    // Adds to whatever layout form points to at the time of the call, since form is captured by
    // reference. The swap further down relies on this.
    auto edit = [&](const char *name, const char *feld, const QString &label, TQZ_EditType typ = ttEdit) {
        auto *e = new TQZ_DBEdit(box);
        e->setObjectName(QString::fromLatin1(name));
        e->SetDataSource(vd);
        e->SetDataField(QString::fromLatin1(feld));
        e->setQZ_EditType(typ);
        form->addRow(label, e);
        return e;
    };
    auto liste = [&](const char *name, const char *feld, const QString &label, data::DataSource *quelle) {
        auto *c = new TQZ_DBLookupComboBox(box);
        c->setObjectName(QString::fromLatin1(name));
        c->SetDataSource(vd);
        c->SetDataField(QString::fromLatin1(feld));
        c->SetListSource(quelle);
        // The contract stores the key, while the list shows the designation.
        c->SetKeyField(QStringLiteral("ID"));
        c->SetListField(QStringLiteral("BEZ"));
        form->addRow(label, c);
        return c;
    };
    // Without the lookup module the fields get no list source, but they are still created.
    auto quelle = [this](const char *name) { return m_listen ? m_listen->Quelle(QString::fromLatin1(name)) : nullptr; };
    VD_RegNr = edit("VD_RegNr", "REG_NR_STR", QStringLiteral("Reg.-Nr.:"), ttRequired);
    DBEdit2 = edit("DBEdit2", "REG_JAHR", QStringLiteral("Jahr:"), ttRequired);
    Panel_Letzte_RegNr = new QLabel(QStringLiteral("/"), box);
    Panel_Letzte_RegNr->setObjectName(QStringLiteral("Panel_Letzte_RegNr"));
    form->addRow(QStringLiteral("letzte Reg.-Nr.:"), Panel_Letzte_RegNr);
    edtNotar = new TQZIBComboEdit(box);
    edtNotar->setObjectName(QStringLiteral("edtNotar"));
    edtNotar->SetDataSource(vd);
    edtNotar->SetDataField(QStringLiteral("NOTAR_AMTSGERICHT"));
    edtNotar->SetIB_Database(m_dm->IBDatabase_Quendra);
    edtNotar->SetIB_TableName(QStringLiteral("N_NOTAR"));
    edtNotar->DatafieldListe = QStringLiteral("BEZ");
    edtNotar->QZIDErweiterteRechte = 39;
    form->addRow(QStringLiteral("Notar / Amtsgericht:"), edtNotar);
    VD_Ed_Urkundennr = edit("VD_Ed_Urkundennr", "URKUNDENNR", QStringLiteral("Urkundennr. / Az.:"));
    BmDbDateEditVertragsdatum =
        edit("BmDbDateEditVertragsdatum", "VERTRAGSDATUM", QStringLiteral("Vertragsdatum:"), ttRequired);
    BmDbDateEditEingangsdatum = edit("BmDbDateEditEingangsdatum", "EINGANGSDATUM", QStringLiteral("Eingangsdatum:"));
    DBLookupComboBox2 =
        liste("DBLookupComboBox2", "VERTRAGSTYP", QStringLiteral("Vertragstyp:"), quelle("DS_N_VERTRAGSTYP"));
    DBLookupComboBox2->setQZ_EditType(ttRequired);
    DBLookupComboBox3 =
        liste("DBLookupComboBox3", "VERKAEUFER_TYP", QStringLiteral("Verkäufer:"), quelle("DS_N_KAEUFER_TYP"));
    // Seller and buyer choose from the same list.
    DBLookupComboBox4 =
        liste("DBLookupComboBox4", "KAEUFER_TYP", QStringLiteral("Käufer:"), quelle("DS_N_KAEUFER_TYP"));
    VD_Ed_Gesamtkaufpreis = edit("VD_Ed_Gesamtkaufpreis", "KAUFPREIS", QStringLiteral("Kaufpreis (€):"), ttRequired);
    VD_Ed_PLZ = edit("VD_Ed_PLZ", "POSTLEITZAHL", QStringLiteral("PLZ:"));
    // This row and the next are shown only for some contracts; Setze_Objektart decides that from
    // the sub-market and the type.
    Panel_Rel_Bodenwert = edit("QZ_DBEdit_Rel_KP", "BODENWERT_REL_RD", QStringLiteral("relativ rd.:"), ttCalc);
    Panel_FLuF_Bonitaet = edit("QZ_DBEdit1", "BONITAET", QStringLiteral("Bonität:"), ttCalc);
    auto *auswertung = new QGroupBox(QStringLiteral("Auswertung"), seite);
    auto *form2 = new QFormLayout(auswertung);
    // From here on edit and liste add their rows to the "Auswertung" group. The fields are created
    // as children of box, but adding them to the other form layout moves them to its group.
    std::swap(form, form2);
    // This list has no ready data source in the lookup module, so one is created here and owned by
    // the window.
    DBLC_Teilmarkt =
        liste("DBLC_Teilmarkt", "VIEW_TEILMARKT", QStringLiteral("Teilmarkt:"),
              m_dm->Auswahllisten() ? new data::DataSource(m_dm->Auswahllisten()->Teilmarkt_Liste(), this) : nullptr);
    DBLC_Objektart =
        liste("DBLC_Objektart", "VIEW_OBJEKTART", QStringLiteral("Objektart:"), quelle("DS_N_VERTRAG_OBJEKTART"));
    DBLookupComboBox1 = liste("DBLookupComboBox1", "GEEIGNET", QStringLiteral("Zur Auswertung / Bewertung geeignet:"),
                              quelle("DS_N_GEEIGNET"));
    // The cast relies on Erzeuge_Seiten having given the page a QVBoxLayout before calling this
    // method.
    auto *v = static_cast<QVBoxLayout *>(seite->layout());
    v->addWidget(box);
    Erzeuge_Grundstuecksdaten(seite);
    v->addWidget(auswertung);
    Erzeuge_Dialogknoepfe(seite);
    Erzeuge_GIS_Knoepfe(seite);
    v->addStretch(1);

    // field events of the first page
    connect(DBEdit2, &QLineEdit::textEdited, this, [this](const QString &t) { RegJahr_Geaendert(t); });
    // Number and year identify a contract together, so leaving either field checks the pair.
    Beim_Verlassen(VD_RegNr, [this] { Pruefe_RegNr(1); });
    Beim_Verlassen(DBEdit2, [this] { Pruefe_RegNr(1); });
    Beim_Verlassen(BmDbDateEditVertragsdatum, [this] { Pruefe_Datumsangaben(); });
    Beim_Verlassen(BmDbDateEditEingangsdatum, [this] { Pruefe_Datumsangaben(); });
    // The contract type decides whether a purchase price is mandatory.
    Beim_Verlassen(DBLookupComboBox2, [this] { Setze_Kaufpreis_Pflicht(); });
    Beim_Verlassen(VD_Ed_Gesamtkaufpreis, [this] {
        m_dm->Calc_Bodenwert_Relativ();
        m_dm->Calc_Bodenwert();
        m_dm->Check_RelBodenwert();
    });
    Beim_Verlassen(DBLC_Teilmarkt, [this] { Teilmarkt_Verlassen(); });
    Beim_Verlassen(DBLC_Objektart, [this] { Objektart_Verlassen(); });
    // Run by eventFilter when the field gets the focus. They note the old value, to which
    // Teilmarkt_Verlassen goes back if the right is missing and with which Objektart_Verlassen
    // compares.
    m_betreten[DBLC_Teilmarkt] = [this] { Teilmarkt_Betreten(); };
    m_betreten[DBLC_Objektart] = [this] { Objektart_Betreten(); };
}

TQZIBComboEdit *TForm_erfunb::Auswahlfeld(QWidget *Eltern, const QString &Name, data::DataSource *Quelle,
                                          const QString &Feld, const QString &Tabelle, int Rechte)
{
    // Eltern owns the new field, but the caller still has to place it in a layout. The choices are
    // the BEZ values of the given table.
    auto *c = new TQZIBComboEdit(Eltern);
    c->setObjectName(Name);
    c->SetDataSource(Quelle);
    c->SetDataField(Feld);
    c->SetIB_Database(m_dm->IBDatabase_Quendra);
    c->SetIB_TableName(Tabelle);
    c->DatafieldListe = QStringLiteral("BEZ");
    c->QZIDErweiterteRechte = Rechte;
    return c;
}

void TForm_erfunb::Erzeuge_Freie_Felder(QWidget *seite)
{
    auto *grid = new QGridLayout;
    data::DataSource *fd = m_dm->DS_FREIE_DEFINITION;
    auto edit = [&](const QString &name, const QString &feld) {
        auto *e = new TQZ_DBEdit(seite);
        e->setObjectName(name);
        e->SetDataSource(fd);
        e->SetDataField(feld);
        // typing into a free field ends the defaults of a new capture
        connect(e, &QLineEdit::textEdited, this, [this] {
            // While Neuerfassung is set, Setze_Objektart clears the free fields and fills them
            // with defaults. Ending it at the first keystroke keeps the typed input when the
            // sub-market or kind is changed afterwards.
            if (Aktive_Seite() == Seite::Freie_Definition)
                Neuerfassung = false;
        });
        return e;
    };
    // The columns are numbered from 1, the arrays from 0. For i = 0 the text field is
    // QZIBComboEdit6 on FREI_TEXT_1 with the rights number 325; for i = 7 it is QZIBComboEdit13 on
    // FREI_TEXT_8 with 332.
    for (int i = 0; i < 8; ++i) {
        const int n = i + 1;
        Freie_Text_Labels[i] =
            edit(QStringLiteral("FREI_TEXT_%1_LABEL").arg(n), QStringLiteral("FREI_TEXT_%1_LABEL").arg(n));
        // the text fields choose from a list of their own per object type and number
        auto *text =
            Auswahlfeld(seite, QStringLiteral("QZIBComboEdit%1").arg(n + 5), fd, QStringLiteral("FREI_TEXT_%1").arg(n),
                        QStringLiteral("N_FREIE_DEFINITION_TEXT"), 324 + n);
        connect(text, &QLineEdit::textEdited, this, [this] {
            if (Aktive_Seite() == Seite::Freie_Definition)
                Neuerfassung = false;
        });
        Freie_Texte[i] = text;
        Freie_Zahl_Labels[i] =
            edit(QStringLiteral("FREI_ZAHL_%1_LABEL").arg(n), QStringLiteral("FREI_ZAHL_%1_LABEL").arg(n));
        Freie_Zahlen[i] = edit(QStringLiteral("FREI_ZAHL_%1").arg(n), QStringLiteral("FREI_ZAHL_%1").arg(n));
        Freie_Zahl_Einheiten[i] =
            edit(QStringLiteral("FREI_ZAHL_%1_EINHEIT").arg(n), QStringLiteral("FREI_ZAHL_%1_EINHEIT").arg(n));
        grid->addWidget(Freie_Text_Labels[i], i, 0);
        grid->addWidget(Freie_Texte[i], i, 1);
        grid->addWidget(Freie_Zahl_Labels[i], i, 2);
        grid->addWidget(Freie_Zahlen[i], i, 3);
        grid->addWidget(Freie_Zahl_Einheiten[i], i, 4);
    }
    static_cast<QVBoxLayout *>(seite->layout())->addLayout(grid);
}

void TForm_erfunb::Erzeuge_Knoepfe(Seite s)
{
    auto *zeile = new QHBoxLayout;
    // Buttons a page does not have stay null in this record: the first page has no "Zurück", the
    // last no "Weiter", and only the first has "Vertrag kopieren". Code that goes through all
    // pages may rely on the others.
    Knoepfe &k = m_knoepfe[static_cast<int>(s)];
    auto knopf = [&](const QString &text, const char *name) {
        auto *b = new QPushButton(text, m_tabs[static_cast<int>(s)]);
        b->setObjectName(QString::fromLatin1(name) + QStringLiteral("_") + Seitenname(s));
        zeile->addWidget(b);
        return b;
    };
    if (s != Seite::Vertragsdaten)
        k.Zurueck = knopf(QStringLiteral("&Zurück"), "Zurueck");
    k.Schliessen = knopf(QStringLiteral("&Schließen"), "Schliessen");
    if (s != Seite::Historie)
        k.Weiter = knopf(QStringLiteral("&Weiter"), "Weiter");
    k.Hilfe = knopf(QStringLiteral("&Hilfe"), "Hilfe");
    k.Abbrechen = knopf(QStringLiteral("&Abbrechen"), "Abbrechen");
    k.Naechster = knopf(QStringLiteral("&nächster Vertrag"), "Naechster");
    k.Voriger = knopf(QStringLiteral("&voriger Vertrag"), "Voriger");
    if (s == Seite::Vertragsdaten)
        k.Kopieren = knopf(QStringLiteral("Vertrag kopieren"), "Kopieren");
    static_cast<QVBoxLayout *>(m_tabs[static_cast<int>(s)]->layout())->addLayout(zeile);
    // Wraps each handler so that an exception, such as the ERequiredError of Pruefe_Mussfelder, is
    // shown as a message instead of passing through Qt's event handling.
    auto tun = [this](auto &&f) { return [this, f] { Fehler_Anzeigen(f); }; };
    if (k.Zurueck)
        connect(k.Zurueck, &QPushButton::clicked, this, tun([this, s] { Zurueck(s); }));
    if (k.Weiter)
        connect(k.Weiter, &QPushButton::clicked, this, tun([this, s] { Weiter(s); }));
    connect(k.Schliessen, &QPushButton::clicked, this, tun([this] { Button_CloseClick(); }));
    connect(k.Abbrechen, &QPushButton::clicked, this, tun([this] { Button_Cancel1Click(); }));
    connect(k.Naechster, &QPushButton::clicked, this, tun([this] { BtnNaechsterVertragClick(); }));
    connect(k.Voriger, &QPushButton::clicked, this, tun([this] { BtnVorigerVertragClick(); }));
}

void TForm_erfunb::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
        // Esc acts as a click on "Abbrechen" and so asks the same question. The button is hidden
        // for a read-only contract and disabled on the first page while an action runs; Esc then
        // goes to the base class and cannot start a second cancel.
        QPushButton *abbrechen = Knoepfe_von(Aktive_Seite()).Abbrechen;
        if (abbrechen && abbrechen->isVisibleTo(this) && abbrechen->isEnabled()) {
            e->accept();
            abbrechen->click();
            return;
        }
    }
    TForm_StdMDIChild::keyPressEvent(e);
}

bool TForm_erfunb::eventFilter(QObject *watched, QEvent *e)
{
    // entering (leaving: Beim_Verlassen); a popup or a message taking the
    // focus for a while enters nothing
    auto *w = qobject_cast<QWidget *>(watched);
    if (w && e->type() == QEvent::FocusIn && !qz::Nur_Fensterwechsel(static_cast<QFocusEvent *>(e))) {
        const auto it = m_betreten.find(w);
        if (it != m_betreten.end()) {
            // Copied first, so the function stays alive even if the map changes while it runs.
            const std::function<void()> tun = it->second;
            Fehler_Anzeigen(tun);
        }
    }
    return TForm_StdMDIChild::eventFilter(watched, e);
}

// --- the main window's interface ------------------------------------------------------

bool TForm_erfunb::Sichtbar() const
{
    // In the MDI area the parent is the frame around the window; a visible frame is enough.
    return isVisible() || (parentWidget() && parentWidget()->isVisible());
}

bool TForm_erfunb::Rechnerfeld_Aktiv() const
{
    // Fields of a class derived from TQZ_DBEdit count as well.
    return qobject_cast<TQZ_DBEdit *>(Aktives_Steuerelement()) != nullptr;
}

void TForm_erfunb::Rechner_Ausfuehren()
{
    Action_CalculatorExecute();
}

void TForm_erfunb::Vermerke_Fragebogen()
{
    // Nothing is stamped when no contract is open or the open one is read-only.
    if (m_dm->IBQuery_Vertragsdaten->isActive() && !Nur_Lesen())
        // a questionnaire sent before makes this one the reminder
        m_dm->Setze_Fragebogen_Stempel(
            m_dm->Offene_Vertrags_ID(),
            m_dm->IBQuery_Vertragsdaten->fieldByName(QStringLiteral("FRAGEBOGEN_DATUM")).asString());
}

// --- life cycle ---------------------------------------------------------------------------

bool TForm_erfunb::Nur_Lesen() const
{
    return m_dm->Get_Read_Only();
}

int TForm_erfunb::Wert(const char *Feld) const
{
    // Without an open contract the answer is 0, so callers can ask at any time and take it as
    // "nothing chosen" instead of reading a closed dataset.
    data::Query &v = *m_dm->IBQuery_Vertragsdaten;
    if (!v.isActive())
        return 0;
    return v.fieldByName(QString::fromLatin1(Feld)).asInteger();
}

Seitenlage TForm_erfunb::Lage() const
{
    return {Wert("ART"), Wert("VIEW_TEILMARKT"), Wert("GEMEINBEDARF_FLAG"), Wert("GEMEINBEDARF_FELD_1")};
}

// The number -1 stands for a new contract. The result says whether a new one was begun, not
// whether loading worked: an existing contract that opens well gives false, just like a failure,
// after which the window is closed.
bool TForm_erfunb::Vertrag_Bearbeiten(int id)
{
    if (!Vertrag_Laden(id, false, Sperre_Aufheben)) {
        close();
        return false;
    }
    // Set only after loading, so the defaults for the free fields are filled in when the clerk
    // later chooses a sub-market or kind.
    Neuerfassung = id == -1;
    return id == -1;
}

void TForm_erfunb::Vertrag_Anzeigen(int id, bool nurLesen)
{
    if (!Vertrag_Laden(id, nurLesen, false))
        close();
}

void TForm_erfunb::Vertrag_Oeffnen(int id, bool nurLesen, bool abschlussZuruecksetzen)
{
    // The completed state can be reset only in a contract opened for editing; with nurLesen the
    // wish is dropped.
    if (!Vertrag_Laden(id, nurLesen, abschlussZuruecksetzen && !nurLesen))
        close();
}

bool TForm_erfunb::Vertrag_Laden(int ID, bool Read_Only, bool Sperre_Zuruecksetzen)
{
    // The permission to lift the lock counts for one load. Callers hand it over as a value, so
    // resetting the member here does not touch Sperre_Zuruecksetzen.
    Sperre_Aufheben = false;
    // Emptied first, so the message below lists only the errors of this attempt.
    m_dm->Fehlerliste.clear();
    if (!m_dm->Open_Vertragsdaten(ID, Read_Only)) {
        // nothing is shown over closed datasets: what was opened is closed
        // and the errors are shown
        try {
            // A failure while closing is logged and not passed on, so the clerk still sees why the
            // contract did not open.
            m_dm->Close_Vertragsdaten();
        } catch (const std::exception &) {
            qz::Ausnahme_Protokollieren("Erfassung: Schließen der Vertragsdaten");
        }
        MessageDlg(QStringLiteral("Der Vertrag kann nicht geöffnet werden.\r\n")
                       + m_dm->Fehlerliste.join(QStringLiteral("\r\n")),
                   MessageType::Error, DialogButton::Ok);
        return false;
    }
    // Asked again instead of using Read_Only, because a contract held by another workstation opens
    // for reading even when editing was requested.
    const bool ro = Nur_Lesen();
    Setze_Sichtbarkeiten();
    Setze_Kaufpreis_Pflicht();
    for (const Knoepfe &k : m_knoepfe)
        k.Abbrechen->setVisible(!ro);
    edtNotar->SetReadOnly(ro);
    for (TQZIBComboEdit *text : Freie_Texte)
        text->SetReadOnly(ro);
    for (TQZIBComboEdit *text : Auswahlfelder_Bearbeitung)
        text->SetReadOnly(ro);
    if (!ro) {
        // The row goes into editing at once. Lifting the lock below changes this row only and is
        // stored together with the contract, not separately.
        Edit_DataSet(*m_dm->IBQuery_Vertragsdaten);
        if (Sperre_Zuruecksetzen)
            m_dm->IBQuery_Vertragsdaten->fieldByName(QStringLiteral("VERTRAGABGESCHLOSSEN")).setAsInteger(0);
    }
    Setze_Sperrknopf();
    m_dm->Set_Vertrag_Caption();
    Zeige_Letzte_RegNr();
    // -1 means that no contract is marked for discarding; a mark left by the previous contract
    // must not reach this one.
    Verwerfen_ID = -1;
    // The first page comes first, which also closes the forms docked for the previous contract.
    // Then the tabs are set for the loaded type. Oeffne_Objektarten follows because it may replace
    // an object kind that does not fit, and with it the type, and then sets the tabs again.
    Gehe_Zu(Seite::Vertragsdaten);
    Setze_Seiten();
    Oeffne_Objektarten();
    Setze_Kataster_Spaltenfarben();
    Markiere_Knoepfe();
    Markiere_Grundbuchknoepfe();
    TDBEinstellungen e;
    e.setIBDatabase(m_dm->IBDatabase_Quendra);
    BtnPlausi->setVisible(e.ReadBool_NullTrue(QStringLiteral("DATENANALYSE"), QStringLiteral("PLAUSI"), true));
    VD_RegNr->setFocus();
    Oeffne_Flurstuecke_Grundbuch();
    return true;
}

void TForm_erfunb::Setze_Sichtbarkeiten()
{
    const bool ro = Nur_Lesen();
    pnlGAAKennung->setVisible(m_dm->GAA_Kennung_Aktiv);
    for (QWidget *w : Erfasser_Felder)
        w->setVisible(!m_dm->Datenschutz_Erfasser);
    BitBtnNeuberechnung1->setVisible(!ro);
    // Both the function that delivers the hit list and the list itself may be missing. Without a
    // list there is no previous contract to go to.
    const bool liste = Trefferliste_Holen() && Trefferliste_Holen()();
    m_knoepfe[0].Voriger->setVisible(liste);
}

void TForm_erfunb::Oeffne_Vertrag(int ID)
{
    // Read before the change, so the next contract opens in the same mode as the current one.
    const bool ro = Nur_Lesen();
    // Leaves the docked pages before the commit, so that their forms are closed while the old
    // contract is still open. Gehe_Zu does not check the mandatory fields; Neuer_Vertrag_Ende has
    // done so before it comes here.
    if (Aktive_Seite() != Seite::Vertragsdaten)
        Gehe_Zu(Seite::Vertragsdaten);
    m_dm->Commit_Vertrag();
    if (!Vertrag_Laden(ID, ro, Sperre_Aufheben))
        close();
}

void TForm_erfunb::RegJahr_Geaendert(const QString &Text)
{
    if (!vertragsregeln::RegJahr_Zu_Lang(Text))
        return;
    Info(vertragsregeln::RegJahr_Meldung());
    // setText does not raise textEdited, so shortening the text does not call this method again.
    DBEdit2->setText(Text.left(vertragsregeln::kRegJahrStellen));
    // the year kept is the clerk's input: written, and checked, when the
    // field is left (the message took the focus meanwhile)
    if (DBEdit2->Link().edit())
        DBEdit2->Link().modified();
}

// Returns true when the number can stay. Otherwise the next free number is entered in its place
// and the result is false, so that a caller such as Button_CloseClick stops and the clerk sees the
// new number before closing. With meldung 0 the change happens without a message, and an empty
// number is not let through early.
bool TForm_erfunb::Pruefe_RegNr(int meldung)
{
    if (Nur_Lesen() || !m_dm->IBQuery_Vertragsdaten->isActive())
        return true;
    data::Query &v = *m_dm->IBQuery_Vertragsdaten;
    // -1 means that no office code is in use; the search is then not tied to one.
    const int kennung = m_dm->GAA_Kennung_Aktiv ? m_dm->Get_GAA_Kennung() : -1;
    const int jahr = v.fieldByName(QStringLiteral("REG_JAHR")).asInteger();
    const QString text = v.fieldByName(QStringLiteral("REG_NR_STR")).asString();
    // no number is no number taken: an empty mandatory field is named by the
    // check of the mandatory fields, and leaving it (to cancel) says nothing
    if (meldung && text.trimmed().isEmpty())
        return true;
    // a number that cannot be one says why, before any is looked for
    const QString fehler = vertragsregeln::RegNr_Fehler(text);
    // The search for a duplicate runs only for a number that is valid in itself.
    if (fehler.isEmpty() && !m_dm->Check_RegNr_Doppelt(text, jahr, kennung))
        return true;
    if (meldung)
        Info(fehler.isEmpty() ? QStringLiteral("Die von Ihnen eingetragene Reg.-Nr. existiert bereits. Bitte tragen "
                                               "Sie eine neue Nr. ein.")
                              : fehler + QStringLiteral(" Bitte tragen Sie eine neue Nr. ein."));
    Edit_DataSet(v);
    int nummer = 0;
    int neuesJahr = 0;
    m_dm->Get_Next_RegNr(nummer, neuesJahr, kennung, jahr);
    // If no next number or year was found, the entered values stay, but the result is still false.
    if (nummer != 0 && neuesJahr != 0) {
        v.fieldByName(QStringLiteral("REG_NR_STR")).setAsString(QString::number(nummer));
        v.fieldByName(QStringLiteral("REG_JAHR")).setAsInteger(neuesJahr);
    }
    return false;
}

void TForm_erfunb::Zeige_Letzte_RegNr()
{
    int nummer = 0;
    int jahr = 0;
    const int kennung = m_dm->GAA_Kennung_Aktiv ? m_dm->Get_GAA_Kennung() : -1;
    m_dm->Get_Last_RegNr2(nummer, jahr, kennung, Wert("REG_JAHR"));
    // Number 17 of year 2023 is shown as "17/2023"; if either is 0 there is no last number and
    // only "/" appears.
    Panel_Letzte_RegNr->setText(nummer == 0 || jahr == 0 ? QStringLiteral("/")
                                                         : QStringLiteral("%1/%2").arg(nummer).arg(jahr));
}

void TForm_erfunb::Pruefe_Datumsangaben()
{
    if (Nur_Lesen())
        return;
    const QString fehler = vertragsregeln::Datumsfehler(
        vertragsregeln::Vertragssatz_Lesen(*m_dm->IBQuery_Vertragsdaten), QDate::currentDate());
    // Only a notice: the dates stay as entered and nothing is blocked.
    if (!fehler.isEmpty())
        Info(fehler);
}

void TForm_erfunb::Setze_Kaufpreis_Pflicht()
{
    VD_Ed_Gesamtkaufpreis->setQZ_EditType(vertragsregeln::Kaufpreis_Pflicht(Wert("VERTRAGSTYP")) ? ttRequired : ttEdit);
    // Changing the edit type alone does not settle the colour that marks a mandatory field, so it
    // is set right after.
    Setze_Typfarben(VD_Ed_Gesamtkaufpreis);
}

// Throws an ERequiredError when something mandatory is missing. The buttons show it and stop,
// whereas PageControlChanging catches it and refuses the change of page. Incomplete parcels that
// do not stop the contract only give a warning, and only one per call.
void TForm_erfunb::Pruefe_Mussfelder()
{
    if (Nur_Lesen())
        return;
    // the first empty mandatory field, named as its label names it
    const QString fehlt =
        vertragsregeln::Fehlendes_Mussfeld(vertragsregeln::Vertragssatz_Lesen(*m_dm->IBQuery_Vertragsdaten));
    if (!fehlt.isEmpty())
        throw ERequiredError(Mussfeld_Meldung(fehlt));
    // the parcels of the land-register entries
    data::Query &gb = *m_dm->IBQuery_Grundbuch;
    data::Query &fs = *m_dm->IBQuery_Flurstueck;
    // Land-register entries after the first are warned about only while the first page is shown.
    const bool ersteSeite = Aktive_Seite() == Seite::Vertragsdaten;
    bool gewarnt = false;
    auto warne = [&gewarnt](const QString &text) {
        if (!gewarnt)
            MessageDlg(text, MessageType::Warning, DialogButton::Ok);
        gewarnt = true;
    };
    // Counts the complete parcels of the first land-register entry and every parcel of later
    // entries, complete or not. One incomplete parcel in the first entry and one in the second
    // give n = 1, hence a warning but no exception; with the first entry alone n stays 0 and the
    // check fails.
    int n = 0;
    // the first incomplete parcel, named in the messages
    Flurstueckluecke erste_Luecke;
    if (gb.isActive()) {
        // Pending input is posted before the walk moves the current rows, the parcels before the
        // land-register entry they belong to.
        Post_DataSet(fs);
        Post_DataSet(gb);
        bool erste = true;
        for (data::Walk walk(gb); !gb.eof(); gb.next()) {
            // A first entry without parcels gives no warning here; if no other entry has any
            // either, n stays 0 and the exception reports it.
            if (!erste && fs.isEmpty() && ersteSeite)
                warne(kKeineFlurstuecke);
            for (data::Walk walk(fs); !fs.eof(); fs.next()) {
                const Flurstueckluecke l = Luecke(fs);
                const bool vollstaendig = l.Fehlt.isEmpty();
                // Only the first gap is kept, so the final message names one parcel the clerk can
                // look for.
                if (!vollstaendig && erste_Luecke.Fehlt.isEmpty())
                    erste_Luecke = l;
                if (erste) {
                    if (vollstaendig)
                        ++n;
                    else
                        warne(Flurstueck_Meldung(kFlurstueckUnvollstaendig, l));
                } else {
                    ++n;
                    if (!vollstaendig && ersteSeite)
                        warne(Flurstueck_Meldung(kFlurstueckUnvollstaendig, l));
                }
            }
            erste = false;
        }
    }
    // With no gap noted there was no parcel at all, so the message lists what one needs. Otherwise
    // it names the first incomplete parcel.
    if (n == 0)
        throw ERequiredError(erste_Luecke.Fehlt.isEmpty()
                                 ? kM1
                                       + QStringLiteral("\n\nEs fehlt: ein Flurstück mit \"Gemarkung\", "
                                                        "\"Flurstück\" und \"Fläche [m²]\".")
                                 : Flurstueck_Meldung(kM1, erste_Luecke));
}

void TForm_erfunb::Teilmarkt_Betreten()
{
    Teilmarkt_Alt = Wert("VIEW_TEILMARKT");
}

void TForm_erfunb::Teilmarkt_Verlassen()
{
    // Only sub-markets 1 to 4 are tied to a right. If it is missing, the value from before
    // entering the field comes back and the method ends early, because the list of object kinds
    // still belongs to that old value.
    const int teilmarkt = Wert("VIEW_TEILMARKT");
    // the rights as they are stored now
    if (!Nur_Lesen() && teilmarkt >= 1 && teilmarkt <= 4)
        m_dm->Rechte_Lesen();
    if (!Nur_Lesen() && teilmarkt >= 1 && teilmarkt <= 4 && !m_dm->Hat_Zugang_Teilmarkt(teilmarkt)) {
        Info(QStringLiteral("Sie haben keine Berechtigung für diesen Teilmarkt."));
        data::Query &v = *m_dm->IBQuery_Vertragsdaten;
        Edit_DataSet(v);
        v.fieldByName(QStringLiteral("VIEW_TEILMARKT")).setAsInteger(Teilmarkt_Alt);
        return;
    }
    Oeffne_Objektarten();
}

void TForm_erfunb::Objektart_Betreten()
{
    Objektart_Alt = Wert("VIEW_OBJEKTART");
}

void TForm_erfunb::Objektart_Verlassen()
{
    // The type is brought up to date first, so the hook below meets a contract that already has
    // its new type.
    Setze_Objektart();
    // residential and part ownership swapped: the units of the building go
    const int neu = Wert("VIEW_OBJEKTART");
    if (!Nur_Lesen() && ((Objektart_Alt == 13 && neu == 14) || (Objektart_Alt == 14 && neu == 13))
        && Wohnungs_Teileigentum_Wechseln)
        Wohnungs_Teileigentum_Wechseln();
    // The new kind becomes the one to compare with, so leaving the field again without a change
    // does not clear the units a second time.
    Objektart_Alt = neu;
}

void TForm_erfunb::Oeffne_Objektarten()
{
    const int teilmarkt = Wert("VIEW_TEILMARKT");
    if (m_listen) {
        m_listen->Oeffne_Vertrag_Objektart(teilmarkt);
        if (!Nur_Lesen()) {
            data::Query &arten = *m_listen->IBQuery_N_VERTRAG_OBJEKTART;
            // Runs when the stored kind is not in the sub-market's list, for instance after a
            // change of sub-market. For sub-market 2 the new kind is 6 if the list has it,
            // otherwise the ID of the first row, and 0 if the list is empty. A list that is not
            // open leaves the default unchecked.
            if (!arten.locate(QStringLiteral("ID"), Wert("VIEW_OBJEKTART"))) {
                // the sub-market's default kind; a list of keys of its own
                // starts with its first row
                int vorgabe = Vorgabe_Objektart(teilmarkt);
                if (!arten.locate(QStringLiteral("ID"), vorgabe) && arten.isActive()) {
                    arten.first();
                    vorgabe = arten.eof() ? 0 : arten.fieldByName(QStringLiteral("ID")).asInteger();
                }
                data::Query &v = *m_dm->IBQuery_Vertragsdaten;
                Edit_DataSet(v);
                v.fieldByName(QStringLiteral("VIEW_OBJEKTART")).setAsInteger(vorgabe);
            }
        }
    }
    // Needed without a list and for a read-only contract too, because it also sets the help
    // contexts and shows or hides rows.
    Setze_Objektart();
}

// Derives the contract type from sub-market and object kind and brings everything that depends on
// it into line: caption, tabs, help, visible rows and calculated values. It is called after either
// of the two may have changed.
void TForm_erfunb::Setze_Objektart()
{
    data::Query &v = *m_dm->IBQuery_Vertragsdaten;
    if (!v.isActive())
        return;
    const int d = m_dm->Get_ART_des_Vertrags(Wert("VIEW_TEILMARKT"), Wert("VIEW_OBJEKTART"));
    if (Neuerfassung)
        Setze_Vorgaben_Freie_Felder(Wert("VIEW_TEILMARKT"), Wert("VIEW_OBJEKTART"));
    // Written only when it differs, so merely passing through the field changes nothing. The
    // separate null test makes sure that a derived type of 0 is stored in an empty field too.
    if (!Nur_Lesen() && (v.fieldByName(QStringLiteral("ART")).isNull() || Wert("ART") != d)) {
        Edit_DataSet(v);
        v.fieldByName(QStringLiteral("ART")).setAsInteger(d);
        m_dm->Set_Vertrag_Caption();
        Setze_Seiten();
    }
    // a condominium keeps only the rental area of its own use
    const int art = Wert("ART");
    if (!Nur_Lesen() && vertragsregeln::Ist_Wohnungseigentum(art) && Mietflaechen_Leeren)
        Mietflaechen_Leeren(art);
    Setze_Hilfekontexte();
    // the relative land value and the soil quality by sub-market and kind
    // a form row shows or hides with its label
    const auto zeile = [](QWidget *feld, bool sichtbar) {
        // Hiding only the field would leave its label behind in a form layout, so the whole row is
        // switched there.
        if (auto *form = qobject_cast<QFormLayout *>(feld->parentWidget()->layout()))
            form->setRowVisible(feld, sichtbar);
        else
            feld->setVisible(sichtbar);
    };
    zeile(Panel_Rel_Bodenwert, Wert("VIEW_TEILMARKT") == 1);
    zeile(Panel_FLuF_Bonitaet, Wert("ART") == 4);
    // The calculations write to the contract, so they are left out when it is read-only.
    if (!Nur_Lesen()) {
        m_dm->Calc_Bodenwert_Relativ();
        m_dm->Calc_Bodenwert();
        m_dm->Check_RelBodenwert();
        m_dm->Calc_Bonitaet();
    }
}

void TForm_erfunb::Setze_Vorgaben_Freie_Felder(int Teilmarkt, int Objektart)
{
    data::Query &f = *m_dm->IBQuery_FREIE_DEFINITION;
    if (!f.isActive() || Nur_Lesen())
        return;
    Edit_DataSet(f);
    // All values of the previous combination go, so none remains where the new one has no default.
    // The two key columns have to stay, as they tie the row to its contract and type.
    for (int i = 0; i < f.fieldCount(); ++i) {
        data::Field &feld = f.fieldAt(i);
        if (feld.fieldName() != QLatin1String("ID_VERTRAGSDATEN") && feld.fieldName() != QLatin1String("ART"))
            feld.clear();
    }
    // Without a sub-market the fields simply stay empty.
    if (Teilmarkt == 0)
        return;
    // The suffix joins both numbers without a separator: sub-market 2 with kind 6 gives "26", so
    // the first label is read from "FREI_TEXT_1_LABEL26" and the first text from "FREI_TEXT_126".
    // With kind 0 it is just "2". Changing this pattern would lose the stored defaults.
    QString s = QString::number(Teilmarkt);
    if (Teilmarkt > 0 && Objektart > 0)
        s += QString::number(Objektart);
    TDBEinstellungen e;
    e.setIBDatabase(m_dm->IBDatabase_Quendra);
    const QString text = QStringLiteral("FREIESTEXTFELD");
    const QString zahl = QStringLiteral("NUMERISCHFELD");
    for (int n = 1; n <= 8; ++n) {
        const QString nr = QString::number(n);
        f.fieldByName(QStringLiteral("FREI_TEXT_%1_LABEL").arg(n))
            .setAsString(
                e.ReadString(text, QStringLiteral("FREI_TEXT_") + nr + QStringLiteral("_LABEL") + s, QString()));
        f.fieldByName(QStringLiteral("FREI_TEXT_%1").arg(n))
            .setAsString(e.ReadString(text, QStringLiteral("FREI_TEXT_") + nr + s, QString()));
        f.fieldByName(QStringLiteral("FREI_ZAHL_%1_LABEL").arg(n))
            .setAsString(
                e.ReadString(zahl, QStringLiteral("NUM_TEXT_") + nr + QStringLiteral("_LABEL") + s, QString()));
        // The number is stored in German notation: "1.234,5" becomes 1234.5. An empty or
        // unreadable entry leaves ok false and the field cleared, not 0.
        bool ok = false;
        const double wert =
            QLocale(QLocale::German, QLocale::Germany)
                .toDouble(e.ReadString(zahl, QStringLiteral("NUM_WERT_") + nr + s, QString()).trimmed(), &ok);
        if (ok)
            f.fieldByName(QStringLiteral("FREI_ZAHL_%1").arg(n)).setAsFloat(wert);
        f.fieldByName(QStringLiteral("FREI_ZAHL_%1_EINHEIT").arg(n))
            .setAsString(e.ReadString(zahl, QStringLiteral("NUM_EINHEIT_") + nr + s, QString()));
    }
}

void TForm_erfunb::Setze_Hilfekontexte()
{
    const Hilfekontexte h = Hilfekontexte_von(Wert("ART"));
    auto setze = [](QWidget *w, int kontext) {
        if (w && kontext != 0)
            w->setProperty("HelpContext", kontext);
    };
    // An entry of 0 keeps the page's present help context, a negative one resets it to 0, and a
    // positive one is taken as it is.
    for (int i = 0; i < kSeitenanzahl; ++i)
        if (h.Seiten[i] != 0)
            m_knoepfe[i].Hilfe->setProperty("HelpContext", std::max(h.Seiten[i], 0));
    setze(DBLC_Teilmarkt, h.Teilmarkt);
    setze(DBLookupComboBox1, h.Eignung);
    setze(VD_RegNr, h.Vertragsdaten);
}

void TForm_erfunb::Setze_Sperrknopf()
{
    const bool darf = !Nur_Lesen() && m_dm->Recht_Vertrag_Sperren;
    ButtonAbgeschlossen->setVisible(darf);
    ButtonAbgeschlossen->setEnabled(darf);
    // The text names what a click will do, not the present state.
    ButtonAbgeschlossen->setText(Wert("VERTRAGABGESCHLOSSEN") == 1 ? QStringLiteral("Sperrung aufheben")
                                                                   : QStringLiteral("Vertrag sperren"));
}

void TForm_erfunb::ButtonAbgeschlossenClick()
{
    if (Nur_Lesen())
        return;
    // Asked again at the click, since the answer may have changed since the contract was loaded.
    // If it is refused, the button is brought into line with the right.
    const QString verweigert = m_dm->Bearbeitung_Verweigert(m_dm->Offene_Vertrags_ID());
    if (!verweigert.isEmpty() || !m_dm->Recht_Vertrag_Sperren) {
        Info(verweigert.isEmpty() ? QStringLiteral("Sie haben keine Berechtigung, Verträge zu sperren.") : verweigert);
        Setze_Sperrknopf();
        return;
    }
    data::Query &v = *m_dm->IBQuery_Vertragsdaten;
    Edit_DataSet(v);
    // A value of 1 becomes 0 and anything else becomes 1. Only the row being edited changes; it is
    // stored or discarded with the rest of the contract.
    v.fieldByName(QStringLiteral("VERTRAGABGESCHLOSSEN")).setAsInteger(Wert("VERTRAGABGESCHLOSSEN") == 1 ? 0 : 1);
    Setze_Sperrknopf();
}

// --- buttons ----------------------------------------------------------------------------

void TForm_erfunb::Knoepfe_Sperren(bool Gesperrt)
{
    // Concerns the first page only, where all six buttons exist. "Hilfe" stays usable.
    const Knoepfe &k = m_knoepfe[0];
    for (QPushButton *b : {k.Naechster, k.Voriger, k.Kopieren, k.Abbrechen, k.Schliessen, k.Weiter})
        b->setEnabled(!Gesperrt);
}

void TForm_erfunb::Sperre_Knoepfe()
{
    Knoepfe_Sperren(true);
}

void TForm_erfunb::Gebe_Knoepfe_Frei()
{
    Knoepfe_Sperren(false);
}

// Messages shown by Tun process further events, so a second click could start another action in
// the middle of the first. The local object enables the buttons again on a return, an early return
// and an exception alike.
template <class F>
void TForm_erfunb::Mit_Gesperrten_Knoepfen(F &&Tun)
{
    // the buttons are enabled again in every case
    struct Frei {
        // Tun may close the window and so lead to its destruction; the guarded pointer is then
        // null and nothing is touched.
        QPointer<TForm_erfunb> f;
        ~Frei()
        {
            if (f)
                f->Gebe_Knoepfe_Frei();
        }
    } frei {this};
    Sperre_Knoepfe();
    Tun();
}

void TForm_erfunb::Button_CloseClick()
{
    Mit_Gesperrten_Knoepfen([this] {
        // the box being edited is checked before anything else
        if (!Nur_Lesen())
            Eingabe_Abschliessen();
        // A missing mandatory field throws here, before anything is reported, committed or closed.
        Pruefe_Mussfelder();
        if (!Pruefe_RegNr(1))
            return;
        const MainWindowLink::Erfassungsumgebung umgebung = MainWindowLink::current().Erfassung_Umgebung();
        // The question is left out for a read-only contract and when the surroundings report
        // Wartung_Beendet.
        if (!Nur_Lesen() && !umgebung.Wartung_Beendet && !Frage(QStringLiteral("Soll der Vertrag geschlossen werden?")))
            return;
        // Taken while the contract is open, because the steps after the commit can no longer rely
        // on it.
        const int id = m_dm->Offene_Vertrags_ID();
        MainWindowLink::current().Vertrag_Geschlossen_Melden(m_dm->Neuer_Vertrag, id);
        if (umgebung.WebOffice_Start) {
            if (WebOffice_Vertrag_Schreiben)
                WebOffice_Vertrag_Schreiben(this);
            else
                Info(QStringLiteral("Die Übergabe an VertiGIS WebOffice ist in dieser Installation nicht verfügbar."));
        }
        if (m_dm->Neuer_Vertrag)
            m_dm->Set_Hauptflurstueck();
        // Worked out before the commit and kept for Schliessen_Nachbereiten, which runs after it.
        const bool ausKorvel = m_dm->Uebernahme_Vertrag && m_dm->Uebernahme_Vertrag_ID == id;
        // The docked forms are closed before the commit, so that what they still write belongs to
        // it.
        Schliesse_Seite(Aktive_Seite());
        m_dm->Commit_Vertrag();
        Schliessen_Nachbereiten(ausKorvel);
        // Any text here tells FormCloseQuery that the clerk has already answered, so it does not
        // ask a second time.
        m_schliessModus = QStringLiteral("Schliessen");
        close();
    });
}

void TForm_erfunb::Button_Cancel1Click()
{
    if (Nur_Lesen())
        return;
    Mit_Gesperrten_Knoepfen([this] {
        const int id = m_dm->Offene_Vertrags_ID();
        const bool uebernahme = m_dm->Uebernahme_Vertrag && m_dm->Uebernahme_Vertrag_ID == id;
        // A new contract or one taken over is discarded as a whole: its number goes to
        // Verwerfen_ID, and FormCloseQuery removes it. For other contracts only the changes are
        // lost.
        if (uebernahme || m_dm->Neuer_Vertrag) {
            if (!Frage_Nein_Vorgabe(kNeuVerwerfen))
                return;
            Verwerfen_ID = id;
        } else if (!Frage_Nein_Vorgabe(
                       QStringLiteral("Soll der Vertrag geschlossen und alle Änderungen verworfen werden?"))) {
            return;
        }
        Schliesse_Seite(Aktive_Seite());
        m_dm->Rollback_Vertrag();
        m_schliessModus = QStringLiteral("Abbrechen");
        close();
    });
}

void TForm_erfunb::closeEvent(QCloseEvent *e)
{
    // Once the window has been closed properly, a further close event skips the query. After a
    // refusal the mode is cleared, so that the next attempt is not taken as already confirmed.
    if (!Geschlossen && !FormCloseQuery()) {
        e->ignore();
        m_schliessModus.clear();
        return;
    }
    TForm_StdMDIChild::closeEvent(e);
}

bool TForm_erfunb::FormCloseQuery()
{
    const bool offen = m_dm->IBQuery_Vertragsdaten->isActive();
    const bool ro = Nur_Lesen();
    // Kept from before the transaction ends, because the choice between rollback and deletion
    // below needs the state at the start.
    const bool neu = m_dm->Neuer_Vertrag;
    // Asks only when the window is closed in some other way than by its buttons, for example
    // through its frame. Refusing keeps everything open.
    if (offen && !ro && m_schliessModus.isEmpty() && !MainWindowLink::current().Erfassung_Umgebung().Wartung_Beendet) {
        if (m_dm->Neuer_Vertrag) {
            if (!Frage_Nein_Vorgabe(kNeuVerwerfen))
                return false;
            Verwerfen_ID = m_dm->Offene_Vertrags_ID();
        } else if (!Frage(QStringLiteral("Soll der aktuelle Vertrag geschlossen werden?"))) {
            return false;
        }
    }
    for (Seite tab : {Seite::Wertmerkmale, Seite::Wertmerkmale2, Seite::Wertmerkmale3, Seite::Wertmerkmale4,
                      Seite::Ergebnisuebersicht})
        Schliesse_Seite(tab);
    // a new contract never saved is discarded by the rollback alone
    if (ro || (Verwerfen_ID != -1 && neu))
        m_dm->Rollback_Vertrag();
    else
        m_dm->Commit_Vertrag();
    // Comes after the commit or rollback and before a deletion, so the contract is no longer open
    // when it is deleted. A contract taken over, with neu false, is first committed and then
    // deleted; a new one was already undone by the rollback.
    m_dm->Close_Vertragsdaten();
    if (Verwerfen_ID != -1) {
        // Else it is the contract taken over at start-up: the data module
        // deletes that one without the delete right, and no other.
        if (!neu)
            m_dm->Delete_Vertrag(Verwerfen_ID);
        if (m_dm->Uebernahme_Vertrag_ID == Verwerfen_ID)
            m_dm->Uebernahme_Vertrag = false;
    }
    MainWindowLink::current().Set_Statuszeile(QString());
    Geschlossen = true;
    Neuerfassung = false;
    return true;
}

void TForm_erfunb::BtnNaechsterVertragClick()
{
    Mit_Gesperrten_Knoepfen([this] { Neuer_Vertrag_Ende(true); });
}

void TForm_erfunb::BtnVorigerVertragClick()
{
    Mit_Gesperrten_Knoepfen([this] { Neuer_Vertrag_Ende(false); });
}

// Checks the current contract, finds its neighbour in the hit list and opens that one in the same
// mode. Every obstacle is dealt with before Oeffne_Vertrag, so a return up to there leaves the
// current contract open.
void TForm_erfunb::Neuer_Vertrag_Ende(bool Naechster)
{
    if (!Nur_Lesen())
        Eingabe_Abschliessen();
    Pruefe_Mussfelder();
    Blaetterart art;
    if (TModulspezifische_Einstellungen *m = MainWindowLink::current().Modulspezifische_Einstellungen()) {
        art.Paging = m->GetSelektion_PagingAktiviert();
        art.Seitengroesse = m->GetSelektion_PagingVertragAnzahl();
        art.Jede_Zeile = m->GetSelektion_Art();
    } else {
        // Without module settings there is no paging and each row of the list counts.
        art.Jede_Zeile = true;
    }
    Trefferliste *liste = Trefferliste_Holen() ? Trefferliste_Holen()() : nullptr;
    const int id = Naechster ? Naechste_Vertrag_ID(liste, art) : Vorige_Vertrag_ID(liste, art);
    // No neighbour was found. Backwards there is only a message; forwards a new contract is
    // offered, but not while reading.
    if (id == -1) {
        if (!Naechster) {
            Info(QStringLiteral("Der aktuelle ist der erste Vertrag."));
            return;
        }
        if (Nur_Lesen())
            return;
        if (!Frage(QStringLiteral("Der aktuelle ist der letzte Vertrag. Wollen Sie einen neuen Vertrag erfassen?")))
            return;
        if (m_dm->GAA_Kennung_Aktiv && GAA_Kennung_Waehlen) {
            int kennung = -1;
            // Giving up the choice of the office code also gives up the new contract, and the
            // current one stays.
            if (!GAA_Kennung_Waehlen(kennung))
                return;
            m_dm->Set_GAA_Kennung(kennung);
        }
        Oeffne_Vertrag(-1);
        return;
    }
    if (!Nur_Lesen()) {
        const QString verweigert = m_dm->Bearbeitung_Verweigert(id);
        if (!verweigert.isEmpty()) {
            Info(verweigert);
            return;
        }
    }
    // a contract another workstation holds opens for reading with its
    // message (Open_Vertragsdaten) before anything is asked about it
    if (!Nur_Lesen() && !m_dm->Vertrag_Locked(id) && m_dm->Is_Vertrag_Abgeschlossen(id)) {
        const QString status = QStringLiteral("Der von Ihnen gewählte Vertrag hat den Status abgeschlossen.");
        if (!m_dm->Recht_Vertrag_Sperren) {
            Info(status
                 + QStringLiteral(" Er darf nur noch von Benutzern bearbeitet werden, die die entsprechende "
                                  "Berechtigung haben."));
            return;
        }
        if (!Frage(status + QStringLiteral(" Wollen Sie den Status zurücksetzen und den Vertrag öffnen?")))
            return;
        // Taken over by Oeffne_Vertrag for this one load, after the clerk has agreed.
        // Vertrag_Laden resets it.
        Sperre_Aufheben = true;
    }
    Oeffne_Vertrag(id);
    if (liste)
        liste->Vertrag_Fokussieren(id);
}

// --- pages ---------------------------------------------------------------------------------

Seite TForm_erfunb::Aktive_Seite() const
{
    // Works because Erzeuge_Seiten adds the tabs in the order of the enumeration, hidden ones
    // included, so index and value agree.
    return static_cast<Seite>(PageControl->currentIndex());
}

bool TForm_erfunb::Seite_Sichtbar(Seite s) const
{
    return PageControl->isTabVisible(static_cast<int>(s));
}

void TForm_erfunb::Setze_Seiten()
{
    const Seitenlage lage = Lage();
    const auto sichtbar = Sichtbare_Seiten(lage);
    for (int i = 0; i < kSeitenanzahl; ++i) {
        const auto s = static_cast<Seite>(i);
        // For pages other than the third value page both conditions hold, so their caption is set
        // on every call.
        if (s != Seite::Wertmerkmale3 || Seitencaption(s, lage.Art) != PageControl->tabText(i)) {
            // the third value page keeps its caption for other types
            if (s != Seite::Wertmerkmale3 || (lage.Art >= 5 && lage.Art <= 14 && sichtbar[i]))
                PageControl->setTabText(i, Seitencaption(s, lage.Art));
        }
        PageControl->setTabVisible(i, sichtbar[i]);
    }
    // Land for public use may do without a sub-market, and the field is then not mandatory.
    const bool ohneTeilmarkt = lage.Teilmarkt == 0 && lage.Gemeinbedarf();
    DBLC_Teilmarkt->setQZ_EditType(ohneTeilmarkt ? ttEdit : ttRequired);
    Setze_Typfarben(DBLC_Teilmarkt);
}

QList<QWidget *> TForm_erfunb::Angedockt(Seite Tab) const
{
    QList<QWidget *> l;
    const auto it = m_angedockt.find(static_cast<int>(Tab));
    if (it != m_angedockt.end())
        for (const QPointer<QWidget> &w : it->second)
            if (w)
                l << w;
    return l;
}

void TForm_erfunb::Schliesse_Seite(Seite Tab)
{
    const auto it = m_angedockt.find(static_cast<int>(Tab));
    if (it == m_angedockt.end())
        return;
    // The entry is copied and removed before any form is closed, so code that runs during closing
    // finds the page already empty and does not close it twice.
    const QList<QPointer<QWidget>> seiten = it->second;
    m_angedockt.erase(it);
    for (const QPointer<QWidget> &w : seiten) {
        if (!w)
            continue;
        w->close();
        // Taken out of the panel and deleted at once, not later, so that no old form remains
        // beside those created next.
        w->setParent(nullptr);
        delete w.data();
    }
}

bool TForm_erfunb::PageControlChanging(int Neu)
{
    Q_UNUSED(Neu);
    if (m_dm->IBQuery_Vertragsdaten->isActive()) {
        // Posted first, so the check below sees what was typed last.
        Post_DataSet(*m_dm->IBQuery_Vertragsdaten);
        Post_DataSet(*m_dm->IBQuery_UnbebautesBaureifesLand);
    }
    // The tab has already changed at this point, so the page being left is known only from
    // m_letzteSeite. Only leaving the first page is checked.
    if (static_cast<Seite>(m_letzteSeite) == Seite::Vertragsdaten) {
        try {
            Pruefe_Mussfelder();
        } catch (const ERequiredError &e) {
            Info(e.message());
            return false;
        }
    }
    return true;
}

void TForm_erfunb::PageControlChange()
{
    const Seite aktiv = Aktive_Seite();
    // Forms stay docked on the active page alone; those of all other docking pages are destroyed
    // and created anew on the next visit.
    for (Seite tab : Andocktabs())
        if (tab != aktiv)
            Schliesse_Seite(tab);
    QWidget *panel = m_panels[static_cast<int>(aktiv)];
    // Forms already docked on the active page are kept, as when Gehe_Zu is called for the page
    // that is showing.
    if (panel && !m_angedockt.count(static_cast<int>(aktiv))) {
        QList<QPointer<QWidget>> seiten;
        for (const Andockregel *r : Andockseiten(aktiv, Lage())) {
            const auto it = contract::Seitenregister().find(QString::fromLatin1(r->Klasse));
            if (it == contract::Seitenregister().end())
                continue; // the page is not part of this installation
            // The factory may decline by returning null, and the page then goes on with its next
            // form. The forms appear in the panel in the order of the rules.
            QWidget *w = it->second(m_dienste, panel, r->Variante);
            if (!w)
                continue;
            w->setParent(panel);
            // The constructor's call could not reach these lists, because they did not exist then.
            Listen_Nicht_Verbreitern(*w);
            panel->layout()->addWidget(w);
            w->move(0, 0);
            if (auto *f = qobject_cast<TForm_Std *>(w))
                f->Set_NewPopupMenu(PopupMenu_Calc);
            w->show();
            seiten << w;
        }
        m_angedockt[static_cast<int>(aktiv)] = seiten;
    }
    if (aktiv == Seite::Wertmerkmale5 && !Nur_Lesen() && m_dm->Get_Bodenwert_Geaendert(m_dm->Offene_Vertrags_ID())) {
        // the standard land value changed since the program started
        Post_DataSet(*m_dm->IBQuery_UnbebautesBaureifesLand);
        // The adjusted land value comes first, since the land value calculated after it builds on
        // the new standard value. The hook for the asset value runs last and may be missing.
        m_dm->Calc_BRW_Angepasst();
        m_dm->Calc_Bodenwert_Relativ();
        m_dm->Calc_Bodenwert();
        m_dm->Check_RelBodenwert();
        if (Sachwert_Berechnen)
            Sachwert_Berechnen();
    }
    if (aktiv == Seite::Freie_Definition)
        for (int n = 1; n <= 8; ++n)
            Freie_Texte[n - 1]->SetIB_Params(
                {QStringLiteral("ART=%1").arg(Wert("ART")), QStringLiteral("NUMMER=%1").arg(n)});
    if (aktiv == Seite::Historie) {
        Setze_Pruefkaestchen();
        Setze_Mitarbeiterlisten();
    }
}

void TForm_erfunb::Setze_Pruefkaestchen()
{
    const int art = Wert("ART");
    // Stays null for a type that is not in the table, and then all four boxes are hidden.
    const Pruefkaestchen *p = nullptr;
    for (const Pruefkaestchen &k : kPruefkaestchen)
        if (std::find(k.arten.begin(), k.arten.end(), art) != k.arten.end())
            p = &k;
    for (int i = 0; i < 4; ++i) {
        QCheckBox *c = DBCheckBox[i];
        const char *text = p ? p->texte[i] : nullptr;
        c->setVisible(text != nullptr);
        // Names the field behind the box. It is cleared first and set again only after setChecked,
        // so that while the box is being filled a reaction to the change finds no field to write
        // to.
        c->setProperty("qz_feld", QVariant());
        if (!text)
            continue;
        QString t = QString::fromUtf8(text);
        // For type 2 the third box changes its unit from m³ BRI to m² BGF when the hook reports
        // calculation kind 2. Its field remains FLAG_VERGLEICH.
        if (art == 2 && i == 2 && NHK_Berechnungsart && NHK_Berechnungsart() == 2)
            t = QStringLiteral("Vergleichsfaktor 1 (€/m² BGF)");
        c->setText(t);
        const QString feld = QString::fromLatin1(p->felder[i]);
        c->setChecked(m_dm->IBQuery_Vertragsdaten->isActive()
                      && m_dm->IBQuery_Vertragsdaten->fieldByName(feld).asInteger() != 0);
        c->setProperty("qz_feld", feld);
    }
}

void TForm_erfunb::Gehe_Zu(Seite Ziel)
{
    const int index = static_cast<int>(Ziel);
    // Choosing the current index again raises no signal, so the page has to be refreshed by a
    // direct call.
    if (PageControl->currentIndex() == index) {
        PageControlChange();
        return;
    }
    // Tells the handler of the tab change to leave out PageControlChanging. Whoever calls this
    // makes the necessary checks first.
    m_knopfwechsel = true;
    PageControl->setCurrentIndex(index);
    m_knopfwechsel = false;
}

void TForm_erfunb::Weiter(Seite Von)
{
    std::array<bool, kSeitenanzahl> sichtbar {};
    for (int i = 0; i < kSeitenanzahl; ++i)
        sichtbar[i] = Seite_Sichtbar(static_cast<Seite>(i));
    // Gehe_Zu skips the check of the mandatory fields, so it is made here. If it throws, the page
    // is not changed and the buttons are released all the same.
    if (Von == Seite::Vertragsdaten) {
        Mit_Gesperrten_Knoepfen([&] {
            Oeffne_Flurstuecke_Grundbuch();
            Pruefe_Mussfelder();
            Gehe_Zu(Weiter_Ziel(Von, sichtbar));
        });
        return;
    }
    Gehe_Zu(Weiter_Ziel(Von, sichtbar));
}

void TForm_erfunb::Zurueck(Seite Von)
{
    std::array<bool, kSeitenanzahl> sichtbar {};
    for (int i = 0; i < kSeitenanzahl; ++i)
        sichtbar[i] = Seite_Sichtbar(static_cast<Seite>(i));
    // Going back asks for no check; the target is chosen among the tabs now visible.
    Gehe_Zu(Zurueck_Ziel(Von, sichtbar));
}

// --- show and activation ----------------------------------------------------------------

void TForm_erfunb::FormCreate()
{
    TForm_StdMDIChild::FormCreate();
    // the pages scroll themselves: the window stays within the MDI area, so
    // that its buttons and its right edge are on the screen
    auto *rahmen = qobject_cast<QMdiSubWindow *>(parentWidget());
    // Outside an MDI area there is no frame to fit, and the window keeps its size.
    QMdiArea *bereich = rahmen ? rahmen->mdiArea() : nullptr;
    if (!bereich)
        return;
    const QSize platz = bereich->viewport()->size();
    // A frame of 1300 x 900 in an area of 1100 x 800 shrinks to that area and sits at 0, 0; in one
    // of 1600 x 1000 it keeps its size and is centred at 150, 50. The lower limit of 0 keeps the
    // upper left corner inside.
    rahmen->resize(rahmen->size().boundedTo(platz));
    rahmen->move(std::max(0, (platz.width() - rahmen->width()) / 2),
                 std::max(0, (platz.height() - rahmen->height()) / 2));
}

void TForm_erfunb::FormShow()
{
    TForm_StdMDIChild::FormShow();
    if (QScreen *s = screen(); s && s->geometry().width() < 1024)
        showMaximized();
    Fuelle_Mitarbeiterlisten();
    // Repeated here although loading does it too, because the window may be shown after the
    // contract was loaded.
    Setze_Sichtbarkeiten();
}

void TForm_erfunb::FormActivate()
{
    TForm_StdMDIChild::FormActivate();
    // Set again on each activation, so the caption fits the contract of this window; without an
    // open contract there is nothing to show.
    if (m_dm && m_dm->IBQuery_Vertragsdaten->isActive())
        m_dm->Set_Vertrag_Caption();
}
