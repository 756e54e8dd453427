/*
 * Builds the page on which one building of a contract is entered: identification, areas, NHK
 * model, the NHK 2000 and NHK 2010 details and the useful life. showEvent opens the data and hooks
 * Zeige_Gebaeude to the change of building, so a new current row refills the controls that are not
 * bound to a field. The choice lists form cascades in which the group decides the kinds and the
 * kind decides standards and types; m_fuellt keeps the handlers from writing back while lists are
 * filled. Changes go into the NHK records through Schreibe and stay in edit state until Post_Alle
 * stores them. The last function fills the table of windows that other pages call and registers
 * the two building pages.
 */
#include "buildings/ui/tform_objektart_geb_bildschirm.h"
#include "buildings/ui/tform_baupreisindextabelle.h"
#include "buildings/ui/tform_best_rnd.h"
#include "buildings/ui/tform_ertraege.h"
#include "contract/ui/tform_bodenwert.h"

#include "buildings/gebaeudefelder.h"
#include "buildings/gebaeudeseite.h"
#include "buildings/gebaeudewert.h"
#include "buildings/gnd_gewichtung.h"
#include "buildings/tdm_gebaeude.h"
#include "buildings/tdm_nachschlagelisten_gebaeude.h"
#include "buildings/ui/gebaeude_ui.h"
#include "buildings/ui/tform_bauteileinrichtung.h"
#include "buildings/ui/tform_gnd.h"
#include "buildings/ui/tform_herstellungswert2000.h"
#include "buildings/ui/tform_objektart_gebaeude.h"
#include "contract/tdm_wohnungsteileigentum.h"
#include "contract/ui/tform_erfunb.h"
#include "contract/ui/tform_landdialoge.h"
#include "contract/ui/tform_objektart_objekt.h"
#include "core/calcrout.h"
#include "core/db_utils.h"
#include "core/dialogs.h"
#include "core/dienste.h"
#include "core/mainf_anbindung.h"
#include "core/mainwindowlink.h"
#include "core/tdbeinstellungen.h"
#include "core/tdm_datenbanken.h"
#include "core/tmodulspezifische_einstellungen.h"
#include "nhk/nhk2010_berechnung.h"
#include "nhk/nhk2010_bilder.h"
#include "nhk/tdm_nachschlagelisten_nhk_2000.h"
#include "nhk/tdm_nhk2000.h"
#include "nhk/tdm_nhk2010.h"
#include "platform/data/datasource.h"
#include "platform/data/query.h"
#include "platform/data/rowkeeper.h"
#include "platform/data/ui/dbnavigator.h"
#include "platform/data/ui/dbtableview.h"
#include "widgets/controls/ui/tqz_dbedit.h"
#include "widgets/controls/ui/tqz_dblookupcombobox.h"
#include "widgets/controls/ui/tqzibcomboedit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

using namespace qz;
using qz::buildings::F;
using qz::buildings::Zahl;

// The page that exists at the moment. The constructor sets it and the destructor resets it only if
// it still points to the page being destroyed, so a newer page keeps its entry.
QPointer<TForm_Objektart_Geb_Bildschirm> Form_Objektart_Geb_Bildschirm;

namespace {

// The position in this list is also the number of the notice that N2000_Gebaeudeart_Verlassen
// passes to NHK_Hinweis (0 to 2). Reordering the entries would show the wrong notice, and a new
// entry also needs the loop limit of 3 there raised.
constexpr const char *kGebSchirmSonderarten[] = {"Tankstellengebäude mit Pflege-/Waschanlage",
                                                 "1-2 geschossige Anbauten", "Bauernhöfe/Bauernhäuser (Gesamtanlage)"};

// Compares the whole text exactly, so the entries must match the catalogue's spelling including
// umlauts. The answer decides whether the type button is enabled.
bool GebSchirm_Sonderart(const QString &art)
{
    for (const char *s : kGebSchirmSonderarten)
        if (art == QString::fromUtf8(s))
            return true;
    return false;
}

// The BEZ of the rows with ID > 0, consecutive rows of one ID once; their
// keys in list order. With marks, each item carries the catalogue mark of
// its row (the maker's entries, TH_STANDARD 1, and the guideline's).
void GebSchirm_Fuellen(QComboBox *c, data::Query &q, QList<int> *keys, const QString &auswahl, bool mit_marken = false)
{
    // Clearing and filling change the current text. Without the blocker the currentTextChanged
    // handlers would write these passing states into the record.
    const QSignalBlocker sperre(c);
    c->clear();
    if (keys)
        keys->clear();
    // With a closed query the list stays empty and the stored text is not selected either. Callers
    // therefore open the query first.
    if (!q.isActive())
        return;
    // No accepted ID can equal this start value, because IDs of 0 and below are skipped, so the
    // first valid row is always taken.
    int vorher = INT_MIN;
    for (data::Walk walk(q); !q.eof(); q.next()) {
        const int id = q.fieldByName(QStringLiteral("ID")).asInteger();
        // Only neighbours are compared: IDs 5, 5, 7 give two entries, but 5, 7, 5 give three. The
        // query has to deliver equal IDs next to each other for the list to be free of duplicates.
        if (id <= 0 || id == vorher)
            continue;
        vorher = id;
        if (mit_marken) {
            // findField is used because a list may lack this column. A missing column, a null and
            // a value other than 1 all lead to the same mark.
            const data::Field *th = q.findField(QStringLiteral("TH_STANDARD"));
            c->addItem(QIcon(qz::nhk2010::Katalogsymbol(th && !th->isNull() && th->asInteger() == 1)),
                       q.fieldByName(QStringLiteral("BEZ")).asString());
        } else {
            c->addItem(q.fieldByName(QStringLiteral("BEZ")).asString());
        }
        // The key is added together with its item, so position i in the list and position i in
        // keys belong to the same row. The cascades rely on this when they turn a list index into
        // an ID.
        if (keys)
            *keys << id;
    }
    // A text that is not in the list gives index -1, so the list shows no selection. An editable
    // list still shows the stored text through the next step.
    c->setCurrentIndex(c->findText(auswahl));
    if (c->isEditable())
        c->setEditText(auswahl);
}

// The object name is set for each list, and the list is left without entries. Where it is not
// editable, setCurrentText later works only for texts that are already in the list.
QComboBox *GebSchirm_Liste(QWidget *p, const char *name, bool editierbar = false)
{
    auto *c = new QComboBox(p);
    c->setObjectName(QString::fromLatin1(name));
    c->setEditable(editierbar);
    return c;
}

} // namespace

// Creates the controls, binds them to their data sources and connects the handlers, but shows no
// building yet; that is left to showEvent, once the data sets are open. Most edit fields are bound
// to a column, while the plain combo boxes, radio buttons and check boxes are not and depend on
// Zeige_Gebaeude and their handlers.
TForm_Objektart_Geb_Bildschirm::TForm_Objektart_Geb_Bildschirm(qz::Dienste &Dienste, QWidget *owner)
    : TForm_StdTSClient(Dienste, owner)
{
    setObjectName(QStringLiteral("Form_Objektart_Geb_Bildschirm"));
    Form_Objektart_Geb_Bildschirm = this;
    // The building and NHK 2000 modules may be absent, in which case the fields get a null source.
    // The NHK 2010 module is reached through a function and is taken to exist.
    data::DataSource *q = DM_Gebaeude ? DM_Gebaeude->DS_Gebaeude : nullptr;
    data::DataSource *q2000 = DM_NHK2000 ? DM_NHK2000->DS_NHK_2000 : nullptr;
    data::DataSource *q2010 = DM_NHK2010()->DS_NHK_2010;
    auto *v = new QVBoxLayout(this);

    // overview and navigators
    auto *oben = new QGroupBox(QStringLiteral("Gebäudedaten"), this);
    auto *ol = new QGridLayout(oben);
    auto *nav = new data::DBNavigator(oben);
    nav->browseOnly();
    Grid_Uebersicht = new data::DBTableView(oben);
    Grid_Uebersicht->setObjectName(QStringLiteral("DBGrid_Uebersicht"));
    Grid_Uebersicht->setEditTriggers(QAbstractItemView::NoEditTriggers);
    if (DM_Gebaeude) {
        // The navigator and the overview grid share one source, so stepping in one moves the row
        // in the other. Both are for browsing; adding and deleting go through the page's own
        // buttons, which also store or cancel the dependent records.
        nav->setDataSource(DM_Gebaeude->DSGebBildschirm);
        Grid_Uebersicht->setDataSource(DM_Gebaeude->DSGebBildschirm);
        Grid_Uebersicht->setColumnLayout(
            {{QStringLiteral("BEZEICHNUNG"), 180, QStringLiteral("Bezeichnung"), true},
             {QStringLiteral("FOLGENUTZUNG"), 140, QStringLiteral("Folgenutzung"), true},
             {QStringLiteral("BAUJAHR_TATS"), -1, QStringLiteral("Baujahr"), true},
             {QStringLiteral("BAUJAHR_FIKTIV"), -1, QStringLiteral("fikt. Baujahr"), true},
             {QStringLiteral("GND"), -1, QStringLiteral("GND"), true},
             {QStringLiteral("RND"), -1, QStringLiteral("RND"), true},
             {QStringLiteral("CALC_HAUPTGEBAEUDE"), -1, QStringLiteral("Hauptgebäude"), true}});
    }
    DBNavigator2 = new QWidget(oben);
    DBNavigator2->setObjectName(QStringLiteral("DBNavigator2"));
    auto *nl = new QHBoxLayout(DBNavigator2);
    nl->setContentsMargins(0, 0, 0, 0);
    // Captures the layout by reference, which is fine because it is called only inside this
    // constructor. The returned button gets its click handler further down.
    auto knopf = [&](const char *name, const QString &text, const QString &tipp) {
        auto *b = new QToolButton(DBNavigator2);
        b->setObjectName(QString::fromLatin1(name));
        b->setText(text);
        b->setToolTip(tipp);
        nl->addWidget(b);
        return b;
    };
    Knopf_Einfuegen = knopf("Knopf_Einfuegen", QStringLiteral("+"), QStringLiteral("weiteres Gebäude erfassen"));
    Knopf_Loeschen = knopf("Knopf_Loeschen", QStringLiteral("−"), QStringLiteral("aktuelles Gebäude löschen"));
    Knopf_Speichern = knopf("Knopf_Speichern", QStringLiteral("✓"), QStringLiteral("Speichern"));
    Knopf_Abbrechen = knopf("Knopf_Abbrechen", QStringLiteral("✗"), QStringLiteral("Abbrechen"));
    ol->addWidget(nav, 0, 0);
    ol->addWidget(DBNavigator2, 0, 1);
    ol->addWidget(Grid_Uebersicht, 1, 0, 1, 2);
    v->addWidget(oben);

    auto *mitte = new QWidget(this);
    auto *ml = new QGridLayout(mitte);
    // Running row number of the grid. A line with several widgets uses z unchanged and raises it
    // with the last widget, so the order of these calls decides the layout.
    int z = 0;
    // identification
    Bezeichnung = new TQZIBComboEdit(mitte);
    Bezeichnung->setObjectName(QStringLiteral("Bezeichnung"));
    Folgenutzung = new TQZIBComboEdit(mitte);
    Folgenutzung->setObjectName(QStringLiteral("Folgenutzung"));
    // Both fields choose from the same table of uses but write to different columns, which is why
    // the data field is set separately after the loop.
    for (TQZIBComboEdit *c : {Bezeichnung, Folgenutzung}) {
        c->SetIB_Database(&m_dienste.Datenbank.Hauptdatenbank());
        c->SetIB_TableName(QStringLiteral("N_NUTZUNG_BEBAUT"));
        buildings::Auswahlspalten(c);
        c->SetDataSource(q);
    }
    Bezeichnung->SetDataField(QStringLiteral("BEZEICHNUNG"));
    Folgenutzung->SetDataField(QStringLiteral("FOLGENUTZUNG"));
    ml->addWidget(new QLabel(QStringLiteral("Bezeichnung"), mitte), z, 0);
    ml->addWidget(Bezeichnung, z++, 1, 1, 3);
    Radio_Gleich = new QRadioButton(QStringLiteral("gleich"), mitte);
    Radio_Gleich->setObjectName(QStringLiteral("Radio_Gleich"));
    Radio_Abweichend = new QRadioButton(QStringLiteral("abweichend  als"), mitte);
    Radio_Abweichend->setObjectName(QStringLiteral("Radio_Abweichend"));
    ml->addWidget(new QLabel(QStringLiteral("Folgenutzung"), mitte), z, 0);
    ml->addWidget(Radio_Gleich, z, 1);
    ml->addWidget(Radio_Abweichend, z, 2);
    ml->addWidget(Folgenutzung, z++, 3);
    Edit_Baujahr =
        buildings::Feldzeile(ml, z++, QStringLiteral("Baujahr"), q, QStringLiteral("BAUJAHR"), QString(), true);
    buildings::Feldzeile(ml, z++, QStringLiteral("Alter"), q, QStringLiteral("ALTER_GEB"), QString(), false);
    auto *zustand = new TQZ_DBLookupComboBox(mitte);
    zustand->setObjectName(QStringLiteral("Objektzustand"));
    Vermietungssituation = new TQZ_DBLookupComboBox(mitte);
    Vermietungssituation->setObjectName(QStringLiteral("Vermietungssituation"));
    auto *dach = new TQZ_DBLookupComboBox(mitte);
    dach->setObjectName(QStringLiteral("Dachform"));
    auto *energie = new TQZ_DBLookupComboBox(mitte);
    energie->setObjectName(QStringLiteral("EnergiebedarfNach"));
    if (DM_Nachschlagelisten_Gebaeude) {
        const std::pair<TQZ_DBLookupComboBox *, data::Query *> listen[] = {
            {zustand, &DM_Nachschlagelisten_Gebaeude->IBQuery_N_Objektzustand()},
            {Vermietungssituation, &DM_Nachschlagelisten_Gebaeude->IBQuery_N_Vermietungssituation()},
            {dach, &DM_Nachschlagelisten_Gebaeude->IBQuery_N_Dachform_Ausbau()},
            {energie, &DM_Nachschlagelisten_Gebaeude->IBQuery_N_Energiebedarf_Nach()}};
        // Each list stores the ID and shows BEZ. The list sources are created with the page as
        // parent and are deleted with it; the four are bound to the building row, and their
        // columns follow below.
        for (const auto &[c, liste] : listen) {
            c->SetListSource(new data::DataSource(liste, this));
            c->SetKeyField(QStringLiteral("ID"));
            c->SetListField(QStringLiteral("BEZ"));
            c->SetDataSource(q);
        }
    }
    zustand->SetDataField(QStringLiteral("OBJEKTZUSTAND"));
    Vermietungssituation->SetDataField(QStringLiteral("VERMIETUNGSSITUATION"));
    dach->SetDataField(QStringLiteral("DACHFORM_AUSBAU"));
    energie->SetDataField(QStringLiteral("ENERGIEBEDARF_NACH"));
    ml->addWidget(new QLabel(QStringLiteral("Objektzustand:"), mitte), z, 0);
    ml->addWidget(zustand, z++, 1, 1, 2);
    Button_Hauptgebaeude = new QPushButton(QStringLiteral("Als &Hauptgebäude festlegen"), mitte);
    Button_Hauptgebaeude->setObjectName(QStringLiteral("Button_Hauptgebaeude"));
    ml->addWidget(Button_Hauptgebaeude, z++, 1, 1, 2);
    // areas
    Edit_Wohnflaeche = buildings::Feldzeile(ml, z++, QStringLiteral("Wohnfläche"), q, QStringLiteral("FLAECHE_MEH_P"),
                                            QStringLiteral("m²"), true);
    // The values 1 and 0 match the argument that Flaeche_Verlassen gets for these two fields
    // further down: 1 for the living area, 0 for the usable area.
    Edit_Wohnflaeche->setProperty("Tag", 1);
    Edit_Nutzflaeche = buildings::Feldzeile(ml, z++, QStringLiteral("Nutzfläche"), q, QStringLiteral("FLAECHE_MEH_G"),
                                            QStringLiteral("m²"), true);
    Edit_Nutzflaeche->setProperty("Tag", 0);
    Label_Vermietung = new QLabel(QStringLiteral("Vermietungssituation:"), mitte);
    ml->addWidget(Label_Vermietung, z, 0);
    ml->addWidget(Vermietungssituation, z++, 1, 1, 2);
    // model
    Modell = GebSchirm_Liste(mitte, "Modell");
    // The index in this list is the value stored in NHK_BASISTABELLE, without conversion. The
    // entries must therefore keep their order; index 3 is the one treated as NHK 2010.
    Modell->addItems(buildings::NHK_Modelle());
    Basisjahr = GebSchirm_Liste(mitte, "Basisjahr", true);
    Basisjahr->addItems(buildings::NHK_Basisjahre());
    Bezugseinheit = GebSchirm_Liste(mitte, "Bezugseinheit");
    Bezugseinheit->addItems(buildings::Bezugseinheiten(false));
    ml->addWidget(new QLabel(QStringLiteral("NHK - Modell"), mitte), z, 0);
    ml->addWidget(Modell, z, 1);
    ml->addWidget(new QLabel(QStringLiteral("Basisjahr"), mitte), z, 2);
    ml->addWidget(Basisjahr, z++, 3);
    // The row number is not raised here because the unit label and the list of reference units go
    // into the same row. FLAECHE is only the first binding: Bezugseinheit_Verlassen switches the
    // field to the column of the chosen unit.
    Edit_Bezugswert = buildings::Feldzeile(ml, z, QStringLiteral("Rauminhalt / Fläche"), q, QStringLiteral("FLAECHE"),
                                           QString(), true);
    ml->addWidget(Bezugseinheit, z, 3);
    Label_Einheit = new QLabel(QStringLiteral("m²"), mitte);
    Label_Einheit->setObjectName(QStringLiteral("Label_Einheit"));
    ml->addWidget(Label_Einheit, z++, 2);
    v->addWidget(mitte);

    // NHK 2000 panel
    Panel_NHK2000 = new QGroupBox(QStringLiteral("NHK 2000"), this);
    Panel_NHK2000->setObjectName(QStringLiteral("Panel_NHK2000"));
    auto *p1 = new QGridLayout(Panel_NHK2000);
    N2000_Nutzungsgruppe = GebSchirm_Liste(Panel_NHK2000, "N2000_Nutzungsgruppe");
    N2000_Gebaeudeart = GebSchirm_Liste(Panel_NHK2000, "N2000_Gebaeudeart");
    N2000_Gebaeudetyp = GebSchirm_Liste(Panel_NHK2000, "N2000_Gebaeudetyp");
    N2000_Standard = GebSchirm_Liste(Panel_NHK2000, "N2000_Standard");
    // The list stays hidden but is still needed: N2000_Typen loads types only if it has entries,
    // and its current text is what N2000_Gebaeudeart_Verlassen stores in STANDARD.
    N2000_Standard->hide();
    N2000_Ausstattung = GebSchirm_Liste(Panel_NHK2000, "N2000_Ausstattung");
    // The empty first entry stands for no choice and shifts the codes by one: index 1 is code 0,
    // index 2 is code 1. Reading and writing the column both allow for this shift.
    N2000_Ausstattung->addItem(QString());
    N2000_Ausstattung->addItems(buildings::Ausstattungsstandard_Texte());
    Button_Typ = new QPushButton(QStringLiteral("..."), Panel_NHK2000);
    Button_Typ->setObjectName(QStringLiteral("Button_Typ"));
    Button_Ausstattung = new QPushButton(QStringLiteral("..."), Panel_NHK2000);
    Button_Ausstattung->setObjectName(QStringLiteral("Button_Ausstattung"));
    p1->addWidget(new QLabel(QStringLiteral("Nutzungsgruppe"), Panel_NHK2000), 0, 0);
    p1->addWidget(N2000_Nutzungsgruppe, 0, 1);
    p1->addWidget(new QLabel(QStringLiteral("Gebäudeart"), Panel_NHK2000), 1, 0);
    p1->addWidget(N2000_Gebaeudeart, 1, 1);
    p1->addWidget(new QLabel(QStringLiteral("Gebäudetyp"), Panel_NHK2000), 2, 0);
    p1->addWidget(N2000_Gebaeudetyp, 2, 1);
    p1->addWidget(Button_Typ, 2, 2);
    p1->addWidget(new QLabel(QStringLiteral("Ausstattungsstandard"), Panel_NHK2000), 3, 0);
    p1->addWidget(N2000_Ausstattung, 3, 1);
    p1->addWidget(Button_Ausstattung, 3, 2);
    v->addWidget(Panel_NHK2000);

    // NHK 2010 panel
    Panel_NHK2010 = new QGroupBox(QStringLiteral("NHK 2010"), this);
    Panel_NHK2010->setObjectName(QStringLiteral("Panel_NHK2010"));
    auto *p2 = new QGridLayout(Panel_NHK2010);
    N2010_Nutzungsgruppe = GebSchirm_Liste(Panel_NHK2010, "N2010_Nutzungsgruppe");
    N2010_Gebaeudeart = GebSchirm_Liste(Panel_NHK2010, "N2010_Gebaeudeart");
    N2010_Standard = GebSchirm_Liste(Panel_NHK2010, "N2010_Standard");
    // Hidden like the list of types below, yet both hold state. The standard's entry is looked up
    // from the typed value, and the types decide what goes into GEBAEUDETYP and FLAG_GEBAEUDEMIX.
    N2010_Standard->hide();
    N2010_Gebaeudetyp = GebSchirm_Liste(Panel_NHK2010, "N2010_Gebaeudetyp");
    N2010_Gebaeudetyp->hide();
    Label_Anbauweisen = new QLabel(QStringLiteral("Anbauweisen"), Panel_NHK2010);
    Label_Anbauweisen->setObjectName(QStringLiteral("Label_Anbauweisen"));
    Button_N2010 = new QPushButton(QStringLiteral("..."), Panel_NHK2010);
    Button_N2010->setObjectName(QStringLiteral("Button_N2010"));
    p2->addWidget(new QLabel(QStringLiteral("Nutzungsgruppe"), Panel_NHK2010), 0, 0);
    p2->addWidget(N2010_Nutzungsgruppe, 0, 1);
    p2->addWidget(Label_Anbauweisen, 1, 0);
    p2->addWidget(N2010_Gebaeudeart, 1, 1);
    Edit_Standardwert = buildings::Feldzeile(p2, 2, QStringLiteral("Standard"), q2010, QStringLiteral("STANDARD_WERT"),
                                             QString(), true);
    p2->addWidget(Button_N2010, 2, 2);
    v->addWidget(Panel_NHK2010);

    // useful life
    auto *unten = new QWidget(this);
    auto *ul = new QGridLayout(unten);
    Block_Fiktiv = new QWidget(unten);
    auto *fl = new QGridLayout(Block_Fiktiv);
    fl->setContentsMargins(0, 0, 0, 0);
    // The fictitious year comes from the NHK 2000 record, but the age next to it belongs to the
    // building row. Both sit in one block so that Layout_Setzen can hide them together for NHK
    // 2010.
    Edit_Fikt_Baujahr = buildings::Feldzeile(fl, 0, QStringLiteral("Baujahr (fikt.)"), q2000, QStringLiteral("BAUJAHR"),
                                             QString(), true);
    Edit_Fikt_Alter =
        buildings::Feldzeile(fl, 1, QStringLiteral("Alter (fikt.)"), q, QStringLiteral("GEB_ALTER"), QString(), true);
    ul->addWidget(Block_Fiktiv, 0, 0, 2, 3);
    Edit_GND = buildings::Feldzeile(ul, 2, QStringLiteral("GND"), q, QStringLiteral("GND"), QString(), true);
    Button_GND = new QPushButton(QStringLiteral("..."), unten);
    Button_GND->setObjectName(QStringLiteral("Button_GND"));
    ul->addWidget(Button_GND, 2, 3);
    Edit_RND_Alt = buildings::Feldzeile(ul, 3, QStringLiteral("RND"), q, QStringLiteral("RND_OLD"), QString(), false);
    Button_RND = new QPushButton(QStringLiteral("..."), unten);
    Button_RND->setObjectName(QStringLiteral("Button_RND"));
    ul->addWidget(Button_RND, 3, 3);
    Edit_RND = buildings::Feldzeile(ul, 4, QStringLiteral("angesetzte RND"), q, QStringLiteral("RND"), QString(), true);
    // further data
    int w = 0;
    auto *wl = new QGridLayout;
    for (auto [caption, feld] : std::initializer_list<std::pair<const char *, const char *>> {
             {"Anz. der Geschosse:", "ANZ_GESCHOSSE"},
             {"Anz. der WE im Gebäude:", "ANZ_EINHEITEN_WOHNEN"},
             {"Anz. der GE im Gebäude:", "ANZ_EINHEITEN_GEWERBE"},
             {"Anz. der Garagen/Stellplätze insg:", "ANZ_GARAGEN"},
             {"Unterkellerung:", "UNTERKELLERUNG"}})
        buildings::Feldzeile(wl, w++, QString::fromUtf8(caption), q, QString::fromLatin1(feld), QString(), true);
    wl->addWidget(new QLabel(QStringLiteral("Dachform- /ausbau:"), unten), w, 0);
    wl->addWidget(dach, w++, 1);
    // The number of units in the whole complex is a figure of the contract, not of the building.
    // These two fields are bound to the contract data and stay the same when the building changes.
    data::DataSource *vd = &m_dienste.Vertrag.Quelle(qz::Vertragsmenge::Vertragsdaten);
    buildings::Feldzeile(wl, w++, QStringLiteral("Anz. der WE in der Anlage"), vd,
                         QStringLiteral("ANZ_EINHEITEN_WOHNEN_ANLAGE"), QString(), true);
    buildings::Feldzeile(wl, w++, QStringLiteral("Anz. der GE in der Anlage"), vd,
                         QStringLiteral("ANZ_EINHEITEN_GEWERBE_ANLAGE"), QString(), true);
    // The row is not raised yet, because the list with the basis of the energy figure follows in
    // the same line.
    buildings::Feldzeile(wl, w, QStringLiteral("Energiebedarf"), q, QStringLiteral("ENERGIEBEDARF_KW"),
                         QStringLiteral("kWh/m²a nach"), true);
    wl->addWidget(energie, w++, 3);
    Check_Passivhaus = new QCheckBox(QStringLiteral("Passivhaus"), unten);
    Check_Passivhaus->setObjectName(QStringLiteral("Check_Passivhaus"));
    Check_Denkmalschutz = new QCheckBox(QStringLiteral("Denkmalschutz"), unten);
    Check_Denkmalschutz->setObjectName(QStringLiteral("Check_Denkmalschutz"));
    wl->addWidget(Check_Passivhaus, w, 0);
    wl->addWidget(Check_Denkmalschutz, w++, 1);
    Button_Ertraege = new QPushButton(QStringLiteral("€"), unten);
    Button_Ertraege->setObjectName(QStringLiteral("Button_Ertraege"));
    Button_Ertraege->setToolTip(QStringLiteral("Erträge"));
    Button_Ertraege->setProperty("HelpContext", 102670);
    wl->addWidget(Button_Ertraege, w++, 0);
    ul->addLayout(wl, 0, 4, 6, 1);
    v->addWidget(unten);
    v->addStretch(1);

    // --- events ---
    connect(Knopf_Einfuegen, &QToolButton::clicked, this, [this] { Gebaeude_Einfuegen(); });
    connect(Knopf_Loeschen, &QToolButton::clicked, this, [this] { Gebaeude_Loeschen(); });
    connect(Knopf_Speichern, &QToolButton::clicked, this, [this] { Post_Alle(); });
    // Drops what is unposted in the NHK records before the building row. Changes that were posted
    // at once, such as those of the check boxes, are not brought back by this.
    connect(Knopf_Abbrechen, &QToolButton::clicked, this, [this] {
        for (data::DataSet *ds : {N2000(), N2010(), &G()})
            if (ds && ds->isActive())
                ds->cancel();
    });
    connect(Radio_Gleich, &QRadioButton::clicked, this, [this] { Folgenutzung_Gewaehlt(true); });
    connect(Radio_Abweichend, &QRadioButton::clicked, this, [this] { Folgenutzung_Gewaehlt(false); });
    // The subsequent use may have to follow the designation, so the module is asked again whenever
    // the designation is left.
    buildings::Beim_Verlassen(Bezeichnung, [] {
        if (DM_Gebaeude)
            DM_Gebaeude->Uebernehme_Folgenutzung();
    });
    buildings::Beim_Verlassen(Edit_Baujahr, [] {
        if (DM_Gebaeude)
            DM_Gebaeude->Pruefe_Baujahr();
    });
    // the age and remaining life follow the fictitious year, the age, GND and RND
    const auto neuRechnen = [](bool baujahr, bool alter) {
        if (buildings::Nur_Lesen() || !DM_Gebaeude)
            return;
        if (baujahr)
            DM_Gebaeude->Berechne_Gebaeudealter();
        DM_Gebaeude->Aktualisiere_Alter_und_RND(alter);
    };
    buildings::Beim_Verlassen(Edit_Fikt_Baujahr, [neuRechnen] { neuRechnen(true, false); });
    buildings::Beim_Verlassen(Edit_Fikt_Alter, [neuRechnen] { neuRechnen(false, true); });
    for (TQZ_DBEdit *e : {Edit_GND, Edit_RND_Alt, Edit_RND})
        buildings::Beim_Verlassen(e, [neuRechnen] { neuRechnen(false, false); });
    buildings::Beim_Verlassen(Edit_Wohnflaeche, [this] { Flaeche_Verlassen(1); });
    buildings::Beim_Verlassen(Edit_Nutzflaeche, [this] { Flaeche_Verlassen(0); });
    buildings::Beim_Verlassen(Modell, [this] { Modell_Verlassen(); });
    // The list stays usable in read-only mode, so a choice is put back to the stored model at
    // once. The signal activated comes from user actions only, so setting the index here does not
    // call the handler again.
    connect(Modell, qOverload<int>(&QComboBox::activated), this, [this] {
        if (buildings::Nur_Lesen())
            Modell->setCurrentIndex(F(G(), "NHK_BASISTABELLE").asInteger());
    });
    buildings::Beim_Verlassen(Basisjahr, [this] { Basisjahr_Verlassen(); });
    // The argument true marks a user's choice. Zeige_Gebaeude calls the same method with false,
    // and then the base year is left alone and no notice appears.
    buildings::Beim_Verlassen(Bezugseinheit, [this] { Bezugseinheit_Verlassen(true); });
    connect(Button_Hauptgebaeude, &QPushButton::clicked, this, [this] { Hauptgebaeude_Festlegen(); });
    // The check boxes are not bound to a column, so the handler writes and posts the row itself.
    // The signal clicked is used because setChecked in Zeige_Gebaeude does not send it and so
    // writes nothing.
    for (auto [box, feld] : std::initializer_list<std::pair<QCheckBox *, const char *>> {
             {Check_Passivhaus, "PASSIVHAUS"}, {Check_Denkmalschutz, "DENKMALSCHUTZ"}})
        connect(box, &QCheckBox::clicked, this, [this, feld = feld](bool an) {
            if (buildings::Nur_Lesen())
                return;
            Edit_DataSet(G());
            F(G(), feld).setAsInteger(an ? 1 : 0);
            Post_DataSet(G());
        });
    // NHK 2000 cascade: every change is written at once
    connect(N2000_Nutzungsgruppe, &QComboBox::currentTextChanged, this, [this](const QString &t) {
        // While a list is being filled, the text changes come from the program and must not reach
        // the record. The same test guards the other handlers of the cascades.
        if (!m_fuellt)
            Schreibe(N2000(), "NUTZUNGSGRUPPE", t);
    });
    connect(N2000_Gebaeudeart, &QComboBox::currentTextChanged, this, [this](const QString &t) {
        if (!m_fuellt)
            Schreibe(N2000(), "GEBAEUDEART", t);
    });
    connect(N2000_Gebaeudetyp, &QComboBox::currentTextChanged, this, [this](const QString &t) {
        if (!m_fuellt)
            Schreibe(N2000(), "GEBAEUDETYP", t);
    });
    connect(N2000_Ausstattung, qOverload<int>(&QComboBox::currentIndexChanged), this, [this](int i) {
        // Index 0 (the empty entry) and -1 (no selection) both store null; index 3 stores code 2.
        if (!m_fuellt)
            Schreibe(N2000(), "AUSSTATTUNGSSTANDARD", i > 0 ? QVariant(i - 1) : QVariant());
    });
    // The kinds are reloaded when the group is left and not on each change, so scrolling through
    // the groups does not run a query for each step. The group's text is already in the record by
    // then.
    buildings::Beim_Verlassen(N2000_Nutzungsgruppe, [this] { N2000_Gebaeudearten(); });
    buildings::Beim_Verlassen(N2000_Gebaeudeart, [this] { N2000_Gebaeudeart_Verlassen(); });
    buildings::Beim_Verlassen(N2000_Gebaeudetyp, [this] {
        auto &f = buildings::Fenster();
        if (N2000_Gebaeudetyp->currentText() != QLatin1String("eingebaut") || !f.NHK_Hinweis)
            return;
        // Notice 3 follows the three notices for special kinds. The answer 1 means that the type
        // is replaced by the attached variant.
        if (f.NHK_Hinweis(this, 3) == 1) {
            const QString angebaut = QStringLiteral("angebaut");
            // The list is not editable, so setCurrentText would have no effect for a missing text.
            // It is therefore added first.
            if (N2000_Gebaeudetyp->findText(angebaut) < 0)
                N2000_Gebaeudetyp->addItem(angebaut);
            N2000_Gebaeudetyp->setCurrentText(angebaut);
            Schreibe(N2000(), "GEBAEUDETYP", angebaut);
        }
        N2000_Gebaeudetyp->setFocus();
    });
    connect(Button_Typ, &QPushButton::clicked, this, [this] {
        auto &f = buildings::Fenster();
        // Goes in as the current type and comes back as the chosen one. If the dialog is missing,
        // was not confirmed or the contract is read-only, neither the record nor the list is
        // touched.
        QString typ = N2000_Gebaeudetyp->currentText();
        if (!f.NHK2000_GebaeudeTyp
            || !f.NHK2000_GebaeudeTyp(this, N2000_Nutzungsgruppe->currentText(), N2000_Gebaeudeart->currentText(), typ)
            || buildings::Nur_Lesen())
            return;
        // Written directly and not left to the list's handler: a type that is not in the list
        // would change neither the selection nor, through it, the record.
        Schreibe(N2000(), "GEBAEUDETYP", typ);
        N2000_Gebaeudetyp->setCurrentText(typ);
        Edit_Fikt_Baujahr->setFocus();
    });
    connect(Button_Ausstattung, &QPushButton::clicked, this, [this] { N2000_Ausstattung_Assistent(); });
    // NHK 2010
    connect(N2010_Nutzungsgruppe, &QComboBox::currentTextChanged, this, [this](const QString &t) {
        if (m_fuellt || buildings::Nur_Lesen())
            return;
        // The new group is written before the kinds are cleared. The blocker keeps the clearing
        // from emptying GEBAEUDEART, so N2010_Gebaeudearten can select the old kind again if the
        // new group has it too.
        Schreibe(N2010(), "NUTZUNGSGRUPPE", t);
        {
            const QSignalBlocker s(N2010_Gebaeudeart);
            N2010_Gebaeudeart->clear();
        }
        if (buildings::WF_Hinweis_Faellig(Bezugseinheit->currentIndex(), t, DM_NHK2010()->Get_ID_Nutzungsgruppe(t)))
            MessageDlg(QString::fromUtf8(buildings::kWFMeldung), MessageType::Information, DialogButton::Ok);
    });
    buildings::Beim_Verlassen(N2010_Nutzungsgruppe, [this] {
        if (buildings::Nur_Lesen())
            return;
        // Order matters: filling the kinds also reloads standards and types, and N2010_Label then
        // works with the new list of types.
        N2010_Gebaeudearten();
        N2010_Label();
    });
    connect(N2010_Gebaeudeart, &QComboBox::currentTextChanged, this, [this](const QString &t) {
        if (!m_fuellt)
            Schreibe(N2010(), "GEBAEUDEART", t);
    });
    buildings::Beim_Verlassen(N2010_Gebaeudeart, [this] {
        if (buildings::Nur_Lesen() || !N2010())
            return;
        // A result of -1 means that the kind has no fixed standard value. Another result
        // overwrites the entered value, and N2010_Standardwert_Editierbar then locks the field.
        const int vorgabe = DM_NHK2010()->Get_Standardvorgabe(N2010_Gebaeudeart->currentText());
        if (vorgabe != -1)
            Schreibe(N2010(), "STANDARD_WERT", vorgabe);
        Schreibe(N2010(), "GEBAEUDEART", N2010_Gebaeudeart->currentText());
        N2010_Label();
        N2010_Standards();
        N2010_Standardwert_Editierbar();
    });
    // Typing withdraws the confirmation, and leaving the field with a valid value gives it back.
    // GND_Assistent repeats the check while it is missing. The signal textEdited is not sent when
    // the program sets the text.
    connect(Edit_Standardwert, &QLineEdit::textEdited, this, [this] { m_standardBestaetigt = false; });
    buildings::Beim_Verlassen(Edit_Standardwert, [this] { N2010_Standardwert_Verlassen(); });
    connect(Button_GND, &QPushButton::clicked, this, [this] { GND_Assistent(); });
    connect(Button_RND, &QPushButton::clicked, this, [this] { RND_Assistent(); });
    connect(Button_N2010, &QPushButton::clicked, this, [this] {
        // For living area as the reference only some groups have values. The check comes first, so
        // that the form is not opened for a combination without table values.
        if (buildings::WF_Hinweis_Faellig(Bezugseinheit->currentIndex(), N2010_Nutzungsgruppe->currentText(),
                                          DM_NHK2010()->Get_ID_Nutzungsgruppe(N2010_Nutzungsgruppe->currentText()))) {
            MessageDlg(QStringLiteral("Für Wohnfläche (WF) sind nur NHK 2010 Werte für die Nutzungsgruppe "
                                      "\"Ein-/Zweifamilienhäuser\" und \"Mehrfamilienhäuser\" hinterlegt.\rBitte "
                                      "ändern Sie die Bezugsfläche oder Nutzungsgruppe."),
                       MessageType::Information, DialogButton::Ok);
            N2010_Nutzungsgruppe->setFocus();
            return;
        }
        // The form has no parameter for the kind, so the ID is left in the module before it is
        // opened. A kind without tables ends here with a message.
        const int art = DM_NHK2010()->Suche_Gebaeudeart_Akt_Nutzungsgruppe(N2010_Gebaeudeart->currentText());
        DM_NHK2010()->ID_Gebaeudeart = art;
        if (DM_NHK2010()->Get_Anzahl_Ausstattungen(art) == 0) {
            MessageDlg(QStringLiteral("Für die ausgewählten Gebäudedaten stehen keine differenzierten "
                                      "Standardtabellen zur Verfügung."),
                       MessageType::Information, DialogButton::Ok);
            return;
        }
        auto &f = buildings::Fenster();
        double anteile[5] = {};
        // The mode is 2 if the record is marked as a mix of buildings and 0 otherwise. It is
        // passed on to the form as its building part.
        const int mix = N2010() && F(*N2010(), "FLAG_GEBAEUDEMIX").asInteger() == 1 ? 2 : 0;
        if (!f.NHK2010_Std_Text || f.NHK2010_Std_Text(this, mix, anteile) != 1 || buildings::Nur_Lesen())
            return;
        // Share i of the array goes to column GEWICHT_(i+1), so anteile[0] lands in GEWICHT_1 and
        // anteile[4] in GEWICHT_5. Afterwards the standard field is checked again, because the
        // record may now hold a weighted NHK that locks it.
        Edit_DataSet(*N2010());
        for (int i = 0; i < 5; ++i)
            F(*N2010(), QStringLiteral("GEWICHT_%1").arg(i + 1).toLatin1().constData()).setAsFloat(anteile[i]);
        N2010_Standardwert_Editierbar();
    });
    connect(Button_Ertraege, &QPushButton::clicked, this, [this] {
        if (!buildings::Nur_Lesen() && DM_Gebaeude) {
            // what the page holds unposted (the NHK figures of the standard
            // form) is kept before the dialog moves through the buildings
            Post_Alle();
            // The asset value and the land data are stored as well, so that the dialog starts from
            // what was entered last. The calculation after the dialog runs whether or not it was
            // confirmed.
            Post_DataSet(DM_Gebaeude->IBQuery_Sachwert());
            Post_DataSet(m_dienste.Vertrag.Land());
        }
        if (auto &f = buildings::Fenster(); f.Ertraege)
            f.Ertraege(this);
        if (DM_Gebaeude)
            DM_Gebaeude->Berechne_Sachwert();
    });
}

// The callback holds a pointer to this page. It is taken back here because the building module can
// outlive the page and would otherwise call into a destroyed object.
TForm_Objektart_Geb_Bildschirm::~TForm_Objektart_Geb_Bildschirm()
{
    if (DM_Gebaeude)
        DM_Gebaeude->OnGebaeudeGewechselt = nullptr;
    if (Form_Objektart_Geb_Bildschirm == this)
        Form_Objektart_Geb_Bildschirm = nullptr;
}

// Requires that DM_Gebaeude exists, since it is dereferenced without a test. Code that can run
// without the module has to check it before calling.
data::DataSet &TForm_Objektart_Geb_Bildschirm::G() const
{
    return DM_Gebaeude->Gebaeude();
}

// May be null, as opposed to N2010, which returns the address of a query. The null tests in loops
// over several data sets matter for this one.
data::DataSet *TForm_Objektart_Geb_Bildschirm::N2000() const
{
    return DM_NHK2000 ? &DM_NHK2000->IBQuery_NHK_2000() : nullptr;
}

data::DataSet *TForm_Objektart_Geb_Bildschirm::N2010() const
{
    return &DM_NHK2010()->IBQuery_NHK_2010();
}

// Single way for the cascades to write into the NHK records. An absent, closed or empty data set
// and read-only mode are ignored silently, so callers need not check first. The record stays in
// edit state afterwards; Post_Alle or another post stores it.
void TForm_Objektart_Geb_Bildschirm::Schreibe(data::DataSet *ds, const char *Feld, const QVariant &Wert)
{
    if (!ds || !ds->isActive() || ds->isEmpty() || buildings::Nur_Lesen())
        return;
    Edit_DataSet(*ds);
    F(*ds, Feld).setValue(Wert);
}

// Stores the two NHK records and then the building row. It does nothing in read-only mode, so it
// can be called without a check, and closed data sets are passed over.
void TForm_Objektart_Geb_Bildschirm::Post_Alle()
{
    if (buildings::Nur_Lesen())
        return;
    if (N2000() && N2000()->isActive())
        Post_DataSet(*N2000());
    // (an NHK 2010 record nobody filled is not stored)
    DM_NHK2010()->Post_Wenn_Gefuellt();
    if (G().isActive())
        Post_DataSet(G());
}

void TForm_Objektart_Geb_Bildschirm::Erweiterte_Rechte_Initialisieren()
{
    // The two fields have separate rights although they use the same table of uses. The IDs must
    // be set before the rights are applied.
    Bezeichnung->QZIDErweiterteRechte = 175;
    Folgenutzung->QZIDErweiterteRechte = 486;
    Erweiterte_Rechte_Anwenden();
}

// Runs on each showing, not just the first, so the page must bear repeated calls. The controls are
// first set for read-only or edit mode, then the data sets are opened, and the display comes last
// because it reads the open rows.
void TForm_Objektart_Geb_Bildschirm::showEvent(QShowEvent *e)
{
    TForm_StdTSClient::showEvent(e);
    if (!DM_Gebaeude)
        return;
    const bool r = buildings::Nur_Lesen();
    Bezeichnung->SetReadOnly(r);
    Folgenutzung->SetReadOnly(r);
    Check_Passivhaus->setEnabled(!r);
    Check_Denkmalschutz->setEnabled(!r);
    DBNavigator2->setVisible(!r);
    Button_Typ->setVisible(!r);
    Button_Ausstattung->setVisible(!r);
    Panel_NHK2000->setEnabled(!r);
    Panel_NHK2010->setEnabled(!r);
    // Opened only if another page has not done so already; a reopening would lose the current row
    // the clerk is working on.
    if (!DM_Gebaeude->IBQuery_Sachwert().isActive())
        DM_Gebaeude->Open_Gebaeude();
    if (DM_Nachschlagelisten_Gebaeude)
        DM_Nachschlagelisten_Gebaeude->Open_Gebaeude();
    // Comes after opening, because it needs the open sets to see whether rows are missing, and
    // before the display, which returns early for an empty building set.
    buildings::Zeilen_Anlegen(r, DM_Gebaeude->IBQuery_Sachwert(), G());
    const int art = F(m_dienste.Vertrag.Vertragsdaten(), "ART").asInteger();
    // The letting situation is offered for these three contract kinds only; label and list are
    // shown or hidden together. The column keeps its value while they are hidden.
    const bool vermietung = art == 2 || art == 8 || art == 10;
    Vermietungssituation->setVisible(vermietung);
    Label_Vermietung->setVisible(vermietung);
    DM_Gebaeude->Open_Gebaeudeuebersicht();
    // From here on a change of the current building refreshes the page. The first display has to
    // be called by hand, since opening happened before the callback was set.
    DM_Gebaeude->OnGebaeudeGewechselt = [this] { Zeige_Gebaeude(); };
    Zeige_Gebaeude();
}

// Stores what is pending before the sets it came from are closed, and calls the base class last.
// The callback is removed first so that posting and closing do not redraw a page that is about to
// go.
void TForm_Objektart_Geb_Bildschirm::closeEvent(QCloseEvent *e)
{
    if (DM_Gebaeude) {
        DM_Gebaeude->OnGebaeudeGewechselt = nullptr;
        // The mode is read once so that both groups of posts follow the same decision, even though
        // the lookup lists are closed between them.
        const bool schreiben = !buildings::Nur_Lesen();
        if (schreiben) {
            Post_Alle();
            Post_DataSet(DM_Gebaeude->IBQuery_Sachwert());
        }
        if (DM_Nachschlagelisten_Gebaeude)
            DM_Nachschlagelisten_Gebaeude->Close_Gebaeude();
        if (schreiben) {
            Post_DataSet(m_dienste.Vertrag.Menge(qz::Vertragsmenge::Bemerkung_UBBL));
            Post_DataSet(m_dienste.Vertrag.Land());
        }
        DM_Gebaeude->Close_Gebaeudeuebersicht();
    }
    TForm_StdTSClient::closeEvent(e);
}

// Brings the unbound controls in line with the current building and then fills both cascades. In
// edit mode it also writes defaults for a row that has no model or reference unit yet, so showing
// a building can put its row into edit state.
void TForm_Objektart_Geb_Bildschirm::Zeige_Gebaeude()
{
    data::DataSet &g = G();
    if (!g.isActive() || g.isEmpty())
        return;
    const bool r = buildings::Nur_Lesen();
    // Only the value 1 selects the equal option. setChecked does not send clicked, so
    // Folgenutzung_Gewaehlt is not triggered from here; it is called explicitly below.
    const bool gleich = F(g, "CHECK_FOLGENUTZUNG").asInteger() == 1;
    Radio_Gleich->setChecked(gleich);
    Radio_Abweichend->setChecked(!gleich);
    // reference unit
    {
        const QSignalBlocker s(Bezugseinheit);
        // A row without a stored unit gets the default from the settings, or index 1 if there is
        // none. It is only shown here; the later call of Bezugseinheit_Verlassen(false) writes it
        // to the row. In read-only mode no default is shown.
        if (!r && F(g, "NHK_BERART").isNull()) {
            Bezugseinheit->setCurrentIndex(m_dienste.Datenbank.DB_Einstellungen()->ReadInteger(
                QStringLiteral("NHK"), QStringLiteral("FLAECHE"), 1));
        } else if (!F(g, "NHK_BERART").isNull())
            Bezugseinheit->setCurrentIndex(buildings::Index_aus_Berart(F(g, "NHK_BERART").asInteger()));
    }
    // model
    if (!r && F(g, "NHK_BASISTABELLE").isNull()) {
        // The model defaults to the setting, or to 3, which is the NHK 2010 entry of the list. It
        // is written at once because the validity of the panels is read from the record and not
        // from the list.
        const int modell =
            m_dienste.Datenbank.DB_Einstellungen()->ReadInteger(QStringLiteral("NHK"), QStringLiteral("MODELL"), 3);
        Edit_DataSet(g);
        F(g, "NHK_BASISTABELLE").setAsInteger(modell);
        // The value -1 means that no earlier model was shown, so a default just filled in does not
        // count as the clerk's choice.
        Gezeigtes_Modell = -1;
    } else
        Gezeigtes_Modell = F(g, "NHK_BASISTABELLE").isNull() ? -1 : F(g, "NHK_BASISTABELLE").asInteger();
    {
        const QSignalBlocker s(Modell);
        Modell->setCurrentIndex(F(g, "NHK_BASISTABELLE").isNull() ? -1 : F(g, "NHK_BASISTABELLE").asInteger());
    }
    // Remembers the year as shown, with -1 for an empty one. Basisjahr_Verlassen compares against
    // it and gives no notice when there was no year before.
    Gezeigtes_Basisjahr = F(g, "NHK_BASISJAHR").isNull() ? -1 : F(g, "NHK_BASISJAHR").asInteger();
    Basisjahr->setEditText(F(g, "NHK_BASISJAHR").isNull() ? QString() : F(g, "NHK_BASISJAHR").asString());
    Folgenutzung_Gewaehlt(gleich);
    Setze_NHK_Modell_Bereiche();
    Check_Passivhaus->setChecked(F(g, "PASSIVHAUS").asInteger() != 0);
    Check_Denkmalschutz->setChecked(F(g, "DENKMALSCHUTZ").asInteger() != 0);
    // Comes after the model areas because it also sets the unit label and the column of the
    // reference size. The cascades follow last, when model and base year are settled.
    Bezugseinheit_Verlassen(false);
    N2000_Fuellen();
    N2010_Fuellen();
}

// Called by the radio buttons and by the display. Something is written only if the record says
// otherwise, so from Zeige_Gebaeude it just sets the state of the field.
void TForm_Objektart_Geb_Bildschirm::Folgenutzung_Gewaehlt(bool Gleich)
{
    data::DataSet &g = G();
    const bool gezeigt = (F(g, "CHECK_FOLGENUTZUNG").asInteger() == 1) == Gleich;
    if (!buildings::Nur_Lesen() && !gezeigt) {
        if (Gleich) {
            Edit_DataSet(g);
            F(g, "CHECK_FOLGENUTZUNG").setAsInteger(1);
            DM_Gebaeude->Uebernehme_Folgenutzung();
        } else {
            Edit_DataSet(g);
            // When switching to a differing use, an empty field starts with the designation, so
            // the clerk edits a text and does not face a blank. A use already entered is kept.
            if (F(g, "FOLGENUTZUNG").isNull() || F(g, "FOLGENUTZUNG").asString().isEmpty())
                F(g, "FOLGENUTZUNG").setValue(F(g, "BEZEICHNUNG").value());
            F(g, "CHECK_FOLGENUTZUNG").setAsInteger(0);
        }
        Post_DataSet(g);
    }
    const bool gesperrt = F(g, "CHECK_FOLGENUTZUNG").asInteger() != 0;
    // Disabling a widget that has the focus makes Qt pass the focus on. It is moved deliberately
    // before that, so it does not land on some unrelated field.
    if (gesperrt && Folgenutzung->hasFocus())
        Radio_Gleich->setFocus();
    Folgenutzung->setEnabled(!gesperrt);
}

// Derives from model and base year which NHK panels apply, shows or hides them, and in edit mode
// resets what no longer applies, in the records and in the lists. It reads the record, so callers
// write model and year there first.
void TForm_Objektart_Geb_Bildschirm::Setze_NHK_Modell_Bereiche()
{
    data::DataSet &g = G();
    const buildings::NHK_Gueltigkeit v =
        buildings::NHK_Gueltig(F(g, "NHK_BASISTABELLE").value(), F(g, "NHK_BASISJAHR").value());
    Panel_NHK2000->setVisible(v.NHK2000);
    Panel_NHK2010->setVisible(v.NHK2010);
    Button_GND->setVisible(v.NHK2000 || v.NHK2010);
    // The focus must leave a list before its contents are dropped; otherwise leaving it later
    // would run its handler for a panel that no longer applies.
    if (!v.NHK2000)
        for (QWidget *w : {N2000_Nutzungsgruppe, N2000_Gebaeudeart, N2000_Gebaeudetyp, N2000_Ausstattung})
            if (w->hasFocus())
                Basisjahr->setFocus();
    if (!buildings::Nur_Lesen()) {
        // The records are adjusted first. The blockers then keep the emptying of the lists from
        // writing empty texts into them.
        buildings::Setze_NHK_Modell_Daten(g, N2000(), N2010());
        const QSignalBlocker s1(N2000_Nutzungsgruppe), s2(N2000_Gebaeudeart), s3(N2000_Gebaeudetyp),
            s4(N2010_Nutzungsgruppe), s5(N2010_Gebaeudeart);
        if (!v.NHK2000)
            for (QComboBox *c : {N2000_Nutzungsgruppe, N2000_Gebaeudeart, N2000_Gebaeudetyp, N2000_Standard})
                c->clear();
        // This list is not blocked, so a change to the empty entry runs its handler, which stores
        // null as the equipment standard.
        if (!v.NHK2000)
            N2000_Ausstattung->setCurrentIndex(0);
        if (!v.NHK2010) {
            for (QComboBox *c : {N2010_Nutzungsgruppe, N2010_Gebaeudeart, N2010_Standard, N2010_Gebaeudetyp})
                c->clear();
            // The lock belonged to a kind with a fixed standard value or to a weighted NHK.
            // Without NHK 2010 the reason is gone.
            Edit_Standardwert->SetReadOnly(false);
            if (F(g, "NHK_BASISTABELLE").asInteger() == 3)
                Basisjahr->setEditText(F(g, "NHK_BASISJAHR").asString());
        }
    }
    Layout_Setzen();
}

// The fictitious year and age are hidden for NHK 2010. The decision is taken from the record,
// whereas the unit texts follow the model shown in the list.
void TForm_Objektart_Geb_Bildschirm::Layout_Setzen()
{
    const bool n2010 = buildings::Ist_NHK2010(G());
    Block_Fiktiv->setVisible(!n2010);
    Bezugseinheiten_Texte();
}

void TForm_Objektart_Geb_Bildschirm::Bezugseinheiten_Texte()
{
    const bool n2010 = Modell->currentIndex() == 3;
    const QString text = buildings::Bezugseinheiten(n2010).at(2);
    // Only the third entry differs between the models, so it alone is renamed and the selection is
    // kept. The list is not refilled, because that would lose the index and with it the reference
    // unit.
    if (Bezugseinheit->itemText(2) != text) {
        const int index = Bezugseinheit->currentIndex();
        const QSignalBlocker s(Bezugseinheit);
        Bezugseinheit->setItemText(2, text);
        Bezugseinheit->setCurrentIndex(index);
    }
}

// Stores the chosen model, adapts panels and records, tells the clerk about the change where
// needed and refills both cascades for the new tables.
void TForm_Objektart_Geb_Bildschirm::Modell_Verlassen()
{
    data::DataSet &g = G();
    if (buildings::Nur_Lesen()) {
        Modell->setCurrentIndex(F(g, "NHK_BASISTABELLE").asInteger());
        return;
    }
    Edit_DataSet(g);
    F(g, "NHK_BASISTABELLE").setAsInteger(Modell->currentIndex());
    Post_DataSet(g);
    Bezugseinheiten_Texte();
    Setze_NHK_Modell_Bereiche();
    // The second post is needed because adapting the areas may have put the row into edit state
    // again after the first one.
    Post_DataSet(g);
    const int neu = F(g, "NHK_BASISTABELLE").asInteger();
    // The notice compares with the model shown before, so that one is updated only afterwards.
    // Leaving the list unchanged passes the same number twice.
    if (buildings::Modellwechsel_Hinweis(Gezeigtes_Modell, neu, g))
        MessageDlg(QString::fromUtf8(buildings::kModellwechselMeldung), MessageType::Information, DialogButton::Ok);
    Gezeigtes_Modell = neu;
    N2000_Fuellen();
    N2010_Fuellen();
}

// Takes the typed or chosen year into the row and treats the follow-up like a change of model. The
// list is editable, so free text has to be expected.
void TForm_Objektart_Geb_Bildschirm::Basisjahr_Verlassen()
{
    data::DataSet &g = G();
    if (!buildings::Nur_Lesen()) {
        bool ok = false;
        const int jahr = Basisjahr->currentText().trimmed().toInt(&ok);
        Edit_DataSet(g);
        // A text that is not a whole number clears the year: " 2010 " is trimmed and stored as
        // 2010, while an empty text or "2010a" gives null.
        if (ok)
            F(g, "NHK_BASISJAHR").setAsInteger(jahr);
        else
            F(g, "NHK_BASISJAHR").clear();
        Post_DataSet(g);
    }
    Setze_NHK_Modell_Bereiche();
    const int neu = F(g, "NHK_BASISJAHR").isNull() ? -1 : F(g, "NHK_BASISJAHR").asInteger();
    // Without a year shown before there is no change to report. The same test guards the second
    // notice, which names the old and the new year together with the stored index.
    if (Gezeigtes_Basisjahr != -1 && buildings::Modellwechsel_Hinweis(Gezeigtes_Basisjahr, neu, g))
        MessageDlg(QString::fromUtf8(buildings::kModellwechselMeldung), MessageType::Information, DialogButton::Ok);
    // the index of the valuation date belongs to the base year it was taken for
    if (!buildings::Nur_Lesen() && Gezeigtes_Basisjahr != -1 && neu != Gezeigtes_Basisjahr
        && !F(g, "NHK_BAUPREISINDEX").isNull())
        MessageDlg(buildings::Basisjahrwechsel_Hinweis(F(g, "NHK_BAUPREISINDEX").asFloat(), Gezeigtes_Basisjahr, neu),
                   MessageType::Information, DialogButton::Ok);
    Gezeigtes_Basisjahr = neu;
    N2000_Fuellen();
    N2010_Fuellen();
}

// Writes the chosen unit and sets the label and the data column that go with it. It is also called
// for mere display, with false, in which case the base year of the building stays untouched and no
// message appears.
void TForm_Objektart_Geb_Bildschirm::Bezugseinheit_Verlassen(bool Vom_Benutzer)
{
    data::DataSet &g = G();
    const int index = Bezugseinheit->currentIndex();
    if (buildings::Nur_Lesen()) {
        // The list can be operated in read-only mode too, so it is set back to the stored unit, or
        // to no selection if there is none.
        const QSignalBlocker s(Bezugseinheit);
        Bezugseinheit->setCurrentIndex(
            F(g, "NHK_BERART").isNull() ? -1 : buildings::Index_aus_Berart(F(g, "NHK_BERART").asInteger()));
    } else if (index >= 0) {
        Edit_DataSet(g);
        F(g, "NHK_BERART").setAsInteger(buildings::Berart_aus_Index(index));
        if (Vom_Benutzer)
            if (const auto jahr = buildings::Basisjahr_aus_Index(index)) {
                F(g, "NHK_BASISJAHR").setAsInteger(*jahr);
                Basisjahr->setEditText(QString::number(*jahr));
            }
    }
    // Without a selection the index is -1; it is raised to 0 so that the lookups of unit and
    // column get a valid position. The label and the field then behave as for the first unit.
    const int i = std::max(0, Bezugseinheit->currentIndex());
    Label_Einheit->setText(buildings::Einheit_aus_Index(i));
    Edit_Bezugswert->SetDataField(buildings::Spalte_aus_Index(i));
    const QString gruppe = N2010_Nutzungsgruppe->currentText();
    if (Vom_Benutzer && !gruppe.isEmpty()
        && buildings::WF_Hinweis_Faellig(i, gruppe, DM_NHK2010()->Get_ID_Nutzungsgruppe(gruppe)))
        MessageDlg(QString::fromUtf8(buildings::kWFMeldung), MessageType::Information, DialogButton::Ok);
}

// Balances the area entered for the building with the areas of its rental units. Art selects the
// living area (1) or the usable area (0). The decision is made by Flaeche_Abgleichen from a copy
// of the units; this method only collects the data and shows or carries out the result.
void TForm_Objektart_Geb_Bildschirm::Flaeche_Verlassen(int Art)
{
    if (buildings::Nur_Lesen())
        return;
    TQZ_DBEdit *edit = Art == 1 ? Edit_Wohnflaeche : Edit_Nutzflaeche;
    bool ok = false;
    const double v =
        QString(edit->text()).remove(QLatin1Char('.')).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
    const std::optional<double> eingabe = ok && std::isfinite(v) ? std::optional<double>(v) : std::nullopt;
    // The flag covers the whole balancing and must be taken back on both ways out; that is why the
    // exception is caught and passed on. Left standing, it would still apply to later edits.
    DM_Gebaeude->Mieteinheiten_aus_Flaeche(true);
    try {
        data::Query &m = DM_Gebaeude->IBQuery_Mieteinheiten();
        // The building row is posted before its units are read. The query is then closed and
        // reopened, as the parameter has to hold the ID of the current building.
        Post_DataSet(G());
        m.close();
        m.paramByName(QStringLiteral("ID")).setValue(F(G(), "ID").value());
        m.open();
        std::vector<buildings::Einheit> einheiten;
        for (data::Walk walk(m); !m.eof(); m.next()) {
            buildings::Einheit e;
            e.Nutzung_Privat = F(m, "NUTZUNG_PRIVAT").asInteger();
            // A unit without an area keeps the default of Einheit, so an area not entered can be
            // told apart only as far as that default does.
            if (!F(m, "FLAECHE").isNull())
                e.Flaeche = F(m, "FLAECHE").asFloat();
            einheiten.push_back(e);
        }
        const buildings::Flaechenabgleich a = buildings::Flaeche_Abgleichen(einheiten, Art, eingabe);
        // Either a message is shown or the units are changed, not both. In the case of a message
        // the units stay as they are.
        if (a.Was == buildings::Flaechenabgleich::Schritt::Meldung)
            MessageDlg(a.Meldung, MessageType::Information, DialogButton::Ok);
        else
            buildings::Flaechenabgleich_Ausfuehren(m, a, Art);
    } catch (...) {
        DM_Gebaeude->Mieteinheiten_aus_Flaeche(false);
        throw;
    }
    DM_Gebaeude->Mieteinheiten_aus_Flaeche(false);
}

// Makes the current building the main one by first setting the mark to 0 in the whole set and then
// to 1 in a single row, so exactly one row carries it. Nothing happens if the current building is
// already marked.
void TForm_Objektart_Geb_Bildschirm::Hauptgebaeude_Festlegen()
{
    data::DataSet &g = G();
    data::Query &u = DM_Gebaeude->IBQueryGebBildschirm();
    if (buildings::Nur_Lesen() || !u.isActive() || u.isEmpty() || F(g, "HAUPTGEBAEUDE").asInteger() == 1)
        return;
    Post_Alle();
    // The ID is read before the loop, because the loop moves the current row. Both the overview
    // and the building set are then placed on it again.
    const QVariant id = F(g, "ID").value();
    const QList<data::DataSet *> anzeigen = {N2000(), N2010(), &g, &u};
    // The controls are switched off so that they do not follow the cursor through the loop. Each
    // disableControls needs its enableControls, also after an exception; otherwise the display
    // would stay frozen.
    for (data::DataSet *ds : anzeigen)
        if (ds)
            ds->disableControls();
    try {
        for (data::Walk walk(g); !g.eof(); g.next()) {
            Edit_DataSet(g);
            F(g, "HAUPTGEBAEUDE").setAsInteger(0);
            Post_DataSet(g);
        }
        u.locate(QStringLiteral("ID"), id);
        g.locate(QStringLiteral("ID"), id);
        Edit_DataSet(g);
        F(g, "HAUPTGEBAEUDE").setAsInteger(1);
        Post_DataSet(g);
    } catch (...) {
        for (data::DataSet *ds : anzeigen)
            if (ds)
                ds->enableControls();
        throw;
    }
    for (data::DataSet *ds : anzeigen)
        if (ds)
            ds->enableControls();
}

// Stores the open entries, adds a new row and posts it at once, so that it has its ID and the
// refreshed overview can find it.
void TForm_Objektart_Geb_Bildschirm::Gebaeude_Einfuegen()
{
    if (buildings::Nur_Lesen())
        return;
    Post_Alle();
    data::DataSet &g = G();
    g.append();
    g.post();
    const QVariant id = F(g, "ID").value();
    if (F(g, "ID").value() != id)
        g.locate(QStringLiteral("ID"), id);
    // After the refresh the overview and the building set are each placed on the new ID if they
    // stand elsewhere. Only then is the row put into edit state, as moving afterwards would leave
    // it.
    DM_Gebaeude->Aktualisiere_Gebaeudeuebersicht();
    data::Query &u = DM_Gebaeude->IBQueryGebBildschirm();
    if (u.isActive() && !u.isEmpty() && F(u, "ID").value() != id)
        u.locate(QStringLiteral("ID"), id);
    if (F(g, "ID").value() != id)
        g.locate(QStringLiteral("ID"), id);
    Edit_DataSet(g);
}

void TForm_Objektart_Geb_Bildschirm::Gebaeude_Loeschen()
{
    Post_Alle();
    data::DataSet &g = G();
    if (buildings::Nur_Lesen() || !g.isActive() || g.isEmpty())
        return;
    if (MessageDlg(QStringLiteral("Soll das aktuell ausgewählte Gebäude gelöscht werden?"), MessageType::Confirmation,
                   DialogButton::Yes | DialogButton::No)
        != ModalResult::Yes)
        return;
    // Unposted changes are dropped before the deletion, the NHK records first, so that nothing is
    // left in edit state for a building that no longer exists.
    for (data::DataSet *ds : {N2000(), N2010(), &g})
        if (ds && ds->isActive())
            ds->cancel();
    g.deleteRecord();
}

// --- NHK 2000 --------------------------------------------------------------------------------------

void TForm_Objektart_Geb_Bildschirm::N2000_Fuellen()
{
    // Without an open, filled NHK 2000 record the lists keep their contents. The same holds if
    // model and base year do not allow NHK 2000; in edit mode Setze_NHK_Modell_Bereiche has
    // emptied them then.
    if (!DM_Nachschlagelisten_NHK_2000 || !N2000() || !N2000()->isActive() || N2000()->isEmpty())
        return;
    if (!buildings::NHK_Gueltig(F(G(), "NHK_BASISTABELLE").value(), F(G(), "NHK_BASISJAHR").value()).NHK2000)
        return;
    m_fuellt = true;
    // The flag is reset on an exception too; otherwise the handlers would ignore the clerk's later
    // choices and nothing would be written.
    try {
        DM_Nachschlagelisten_NHK_2000->Open_Nutzungsgruppen(F(G(), "NHK_BASISTABELLE").asInteger());
        GebSchirm_Fuellen(N2000_Nutzungsgruppe, DM_Nachschlagelisten_NHK_2000->Query_NUTZUNGSGRUPPE(), nullptr,
                          F(*N2000(), "NUTZUNGSGRUPPE").asString());
        const QVariant code = F(*N2000(), "AUSSTATTUNGSSTANDARD").value();
        // The code is shifted by the empty first entry: code 0 selects index 1, code 4 selects
        // index 5. Null selects nothing.
        N2000_Ausstattung->setCurrentIndex(code.isNull() ? -1 : code.toInt() + 1);
    } catch (...) {
        m_fuellt = false;
        throw;
    }
    m_fuellt = false;
    // Starts the rest of the chain: kinds, then standards, then types. Each step takes its
    // selection from the record, so a stored building comes back unchanged.
    N2000_Gebaeudearten();
}

void TForm_Objektart_Geb_Bildschirm::N2000_Gebaeudearten()
{
    if (!DM_Nachschlagelisten_NHK_2000 || !N2000() || !N2000()->isActive() || N2000()->isEmpty())
        return;
    m_fuellt = true;
    {
        const QSignalBlocker s(N2000_Gebaeudeart);
        N2000_Gebaeudeart->clear();
        // The keys are dropped together with the entries. If the group is not found, both stay
        // empty and the following steps find no kind.
        m_keys2000Arten.clear();
    }
    data::Query &gruppen = DM_Nachschlagelisten_NHK_2000->Query_NUTZUNGSGRUPPE();
    // Places the group query on the row of the stored group before the kinds are opened; the kinds
    // are opened without a parameter and so depend on that row.
    if (gruppen.isActive()
        && gruppen.locate(QStringLiteral("BEZ"), F(*N2000(), "NUTZUNGSGRUPPE").value(),
                          data::LocateOptions {true, false})) {
        DM_Nachschlagelisten_NHK_2000->Open_Gebaeudeart();
        GebSchirm_Fuellen(N2000_Gebaeudeart, DM_Nachschlagelisten_NHK_2000->Query_GEBAEUDEART(), &m_keys2000Arten,
                          F(*N2000(), "GEBAEUDEART").asString());
    }
    m_fuellt = false;
    N2000_Standards();
}

void TForm_Objektart_Geb_Bildschirm::N2000_Standards()
{
    {
        const QSignalBlocker s(N2000_Standard);
        N2000_Standard->clear();
    }
    const int i = N2000_Gebaeudeart->findText(F(*N2000(), "GEBAEUDEART").asString());
    // The index in the list leads to the ID through the parallel keys. A kind that is not in the
    // list gives -1 and leaves the standards empty, which in turn keeps N2000_Typen from loading
    // types.
    if (i >= 0 && i < m_keys2000Arten.size()) {
        DM_Nachschlagelisten_NHK_2000->Open_StandardListe(m_keys2000Arten[i]);
        GebSchirm_Fuellen(N2000_Standard, DM_Nachschlagelisten_NHK_2000->Query_StandardListe(), nullptr,
                          F(*N2000(), "STANDARD").asString());
        // A kind that has standards gets the first one if the stored standard is not among them.
        // The choice is made in the hidden list; N2000_Gebaeudeart_Verlassen writes it to the
        // record.
        if (N2000_Standard->currentIndex() < 0 && N2000_Standard->count() > 0)
            N2000_Standard->setCurrentIndex(0);
    }
    N2000_Typen();
}

void TForm_Objektart_Geb_Bildschirm::N2000_Typen()
{
    m_fuellt = true;
    {
        const QSignalBlocker s(N2000_Gebaeudetyp);
        N2000_Gebaeudetyp->clear();
    }
    const int i = N2000_Gebaeudeart->findText(F(*N2000(), "GEBAEUDEART").asString());
    // Types are loaded only for a kind that is known and has at least one standard. Otherwise the
    // list stays empty, while the type in the record is not changed here.
    if (N2000_Standard->count() > 0 && i >= 0 && i < m_keys2000Arten.size()) {
        DM_Nachschlagelisten_NHK_2000->Open_Gebaeudetyp(m_keys2000Arten[i]);
        GebSchirm_Fuellen(N2000_Gebaeudetyp, DM_Nachschlagelisten_NHK_2000->Query_Gebaeudetyp(), nullptr,
                          F(*N2000(), "GEBAEUDETYP").asString());
    }
    m_fuellt = false;
    Button_Typ->setEnabled(!GebSchirm_Sonderart(N2000_Gebaeudeart->currentText()));
}

// Settles what follows from a new building kind: the notice for special kinds, the origin of the
// equipment standards, and the new standards and types with the value for STANDARD.
void TForm_Objektart_Geb_Bildschirm::N2000_Gebaeudeart_Verlassen()
{
    if (buildings::Nur_Lesen() || !N2000() || !N2000()->isActive() || N2000()->isEmpty())
        return;
    data::DataSet &n = *N2000();
    Edit_DataSet(n);
    Button_Typ->setEnabled(!GebSchirm_Sonderart(N2000_Gebaeudeart->currentText()));
    for (int text = 0; text < 3; ++text)
        if (N2000_Gebaeudeart->currentText() == QString::fromUtf8(kGebSchirmSonderarten[text])) {
            Edit_Fikt_Baujahr->setFocus();
            if (auto &f = buildings::Fenster(); f.NHK_Hinweis)
                f.NHK_Hinweis(this, text);
        }
    const int k = DM_Nachschlagelisten_NHK_2000->Suche_Gebaeudeart(F(n, "GEBAEUDEART").asString());
    // ID_OLD_GEBAEUDEART above 0 means that the shares came from the table of another kind.
    // Example: shares from table 12 for kind 7 are stored as 12 and 7. Changing to kind 9 asks the
    // question; with Yes the pair becomes 12 and 9, with No both become -1.
    if (F(n, "ID_OLD_GEBAEUDEART").asInteger() > 0 && k != F(n, "ID_GEBAEUDEART_AUSSTSTD").asInteger()) {
        if (MessageDlg(QStringLiteral("Sie haben die Gebäudeart gewechselt. Sollen die Ausstattungsstandards der "
                                      "vorher ausgewählten Gebäudeart übernommen werden?"),
                       MessageType::Confirmation, DialogButton::Yes | DialogButton::No)
            == ModalResult::Yes)
            F(n, "ID_GEBAEUDEART_AUSSTSTD").setAsInteger(k);
        else {
            F(n, "ID_OLD_GEBAEUDEART").setAsInteger(-1);
            F(n, "ID_GEBAEUDEART_AUSSTSTD").setAsInteger(-1);
        }
    }
    // Reloads standards and types for the new kind first, because the lines below store the
    // standard now selected. A kind without standards clears the column.
    N2000_Standards();
    if (!N2000_Standard->currentText().isEmpty() || N2000_Standard->count() > 0) {
        if (F(n, "STANDARD").asString() != N2000_Standard->currentText())
            F(n, "STANDARD").setAsString(N2000_Standard->currentText());
    } else
        F(n, "STANDARD").clear();
}

void TForm_Objektart_Geb_Bildschirm::N2000_Ausstattung_Assistent()
{
    if (!N2000() || !N2000()->isActive() || N2000()->isEmpty())
        return;
    data::DataSet &n = *N2000();
    Post_DataSet(n);
    // The value -1 stands for no kind found. The search for the kind depends on the current group,
    // so the group query is placed first.
    int k = -1;
    data::Query *gruppen =
        DM_Nachschlagelisten_NHK_2000 ? &DM_Nachschlagelisten_NHK_2000->Query_NUTZUNGSGRUPPE() : nullptr;
    if (gruppen && gruppen->isActive()
        && gruppen->locate(QStringLiteral("BEZ"), F(n, "NUTZUNGSGRUPPE").value(), data::LocateOptions {true, false}))
        k = DM_Nachschlagelisten_NHK_2000->Suche_Gebaeudeart(F(n, "GEBAEUDEART").asString());
    // Shares that were taken from another kind's table are shown in that table again, so the old
    // ID has priority over the building's own kind.
    if (F(n, "ID_OLD_GEBAEUDEART").asInteger() > 0)
        k = F(n, "ID_OLD_GEBAEUDEART").asInteger();
    auto &f = buildings::Fenster();
    double anteile[5] = {};
    if (f.NHK2000_Std_Text && f.NHK2000_Std_Text(this, k, F(n, "ID_GEBAEUDEART_AUSSTSTD").asInteger(), anteile) == 1
        && !buildings::Nur_Lesen()) {
        N2000_Ausstattung_Uebernehmen(anteile);
        // the form may have shown the table of another kind the clerk chose
        const int gezeigt = DM_NHK2000->Gebaeudeart_ID;
        const int art = DM_Nachschlagelisten_NHK_2000->Suche_Gebaeudeart(F(n, "GEBAEUDEART").asString());
        // Remembers for which kind the shares were taken and, if another table was used, which
        // one. With kind 7 and table 12 the pair is 7 and 12; with table 7 the old ID becomes -1,
        // so a later change of kind asks nothing.
        F(n, "ID_GEBAEUDEART_AUSSTSTD").setAsInteger(art);
        F(n, "ID_OLD_GEBAEUDEART").setAsInteger(art == gezeigt ? -1 : gezeigt);
        Post_DataSet(n);
        N2000_Ausstattung->setFocus();
    }
    // The record was posted before the form opened. It is put back into edit state so that the
    // clerk can go on entering data.
    if (!buildings::Nur_Lesen())
        Edit_DataSet(n);
}

void TForm_Objektart_Geb_Bildschirm::N2000_Ausstattung_Uebernehmen(const double Anteile[5])
{
    data::DataSet &n = *N2000();
    Edit_DataSet(n);
    static const char *const spalten[] = {"GEWICHT_EINFACH", "GEWICHT_MITTEL", "GEWICHT_GEHOBEN", "GEWICHT_STARK_G",
                                          "GEWICHT_LUXUS"};
    buildings::Stufenanteile a {};
    // The order of the column names must match the order of the shares, from the simplest level to
    // the highest.
    for (int i = 0; i < 5; ++i) {
        a[i] = Anteile[i];
        F(n, spalten[i]).setAsFloat(Anteile[i]);
    }
    // If the shares do not give a standard, the one chosen before is kept. The index is the code
    // plus 1 because of the empty first entry. The column is also written directly, since the list
    // sends no signal when its index was already the right one.
    if (const auto code = buildings::Ausstattungsstandard_aus_Anteilen(a)) {
        N2000_Ausstattung->setCurrentIndex(*code + 1);
        F(n, "AUSSTATTUNGSSTANDARD").setAsInteger(*code);
    }
}

// --- NHK 2010 ------------------------------------------------------------------------------------

void TForm_Objektart_Geb_Bildschirm::N2010_Fuellen()
{
    if (!N2010()->isActive() || N2010()->isEmpty())
        return;
    if (!buildings::NHK_Gueltig(F(G(), "NHK_BASISTABELLE").value(), F(G(), "NHK_BASISJAHR").value()).NHK2010)
        return;
    m_fuellt = true;
    try {
        data::Query &gruppen = DM_NHK2010()->Query_NUTZUNGSGRUPPE();
        // The query is reopened on each filling, so the groups are read anew. The entries get
        // their catalogue marks here, other than in the NHK 2000 lists.
        gruppen.close();
        gruppen.open();
        GebSchirm_Fuellen(N2010_Nutzungsgruppe, gruppen, nullptr, F(*N2010(), "NUTZUNGSGRUPPE").asString(), true);
    } catch (...) {
        m_fuellt = false;
        throw;
    }
    m_fuellt = false;
    N2010_Gebaeudearten();
    N2010_Label();
    const QVariant std = F(*N2010(), "STANDARD").value();
    // The stored standard counts from 1 and the list from 0, so standard 3 selects index 2. Null
    // selects nothing. This has to come after N2010_Gebaeudearten, which refills the list of
    // standards.
    N2010_Standard->setCurrentIndex(std.isNull() ? -1 : std.toInt() - 1);
    N2010_Standardwert_Editierbar();
}

void TForm_Objektart_Geb_Bildschirm::N2010_Gebaeudearten()
{
    m_fuellt = true;
    {
        const QSignalBlocker s(N2010_Gebaeudeart);
        N2010_Gebaeudeart->clear();
        m_keys2010Arten.clear();
    }
    data::Query &gruppen = DM_NHK2010()->Query_NUTZUNGSGRUPPE();
    // As with NHK 2000, the kinds depend on the current row of the group query. An unknown group
    // leaves list and keys empty, and N2010_Standards then returns early.
    if (gruppen.isActive()
        && gruppen.locate(QStringLiteral("BEZ"), F(*N2010(), "NUTZUNGSGRUPPE").value(),
                          data::LocateOptions {true, false})) {
        DM_NHK2010()->Open_Gebaeudeart();
        GebSchirm_Fuellen(N2010_Gebaeudeart, DM_NHK2010()->Query_GEBAEUDEART(), &m_keys2010Arten,
                          F(*N2010(), "GEBAEUDEART").asString(), true);
    }
    m_fuellt = false;
    N2010_Standards();
}

void TForm_Objektart_Geb_Bildschirm::N2010_Standards()
{
    {
        const QSignalBlocker s(N2010_Standard);
        N2010_Standard->clear();
        m_keys2010Standards.clear();
    }
    const int i = N2010_Gebaeudeart->findText(F(*N2010(), "GEBAEUDEART").asString());
    // Without a known kind the standards stay empty, and the types as well as the mix flag are
    // left as they are.
    if (i < 0 || i >= m_keys2010Arten.size())
        return;
    const int art = m_keys2010Arten[i];
    // Kept across all five levels and not reset for each one, so an ID that ends one level and
    // starts the next is entered once.
    int vorher = INT_MIN;
    for (int stufe = 1; stufe <= 5; ++stufe) {
        DM_NHK2010()->Open_StandardListe(art, stufe);
        data::Query &q = DM_NHK2010()->Query_StandardListe();
        for (data::Walk walk(q); !q.eof(); q.next()) {
            const int id = F(q, "ID").asInteger();
            if (id <= 0 || id == vorher)
                continue;
            vorher = id;
            N2010_Standard->addItem(F(q, "BEZ").asString());
            m_keys2010Standards << id;
        }
    }
    // building types
    const QSignalBlocker s(N2010_Gebaeudetyp);
    DM_NHK2010()->Open_Gebaeudetyp(art);
    GebSchirm_Fuellen(N2010_Gebaeudetyp, DM_NHK2010()->Query_Gebaeudetyp(), nullptr,
                      F(*N2010(), "GEBAEUDETYP").asString());
    // A type that the new kind does not offer is removed from the record, so no leftover of the
    // previous kind stays behind.
    if (N2010_Gebaeudetyp->currentIndex() < 0 && !buildings::Nur_Lesen())
        Schreibe(N2010(), "GEBAEUDETYP", QVariant());
    // A single type is selected without asking. The hidden list has no handler that writes, so the
    // selection alone does not change the record.
    if (N2010_Gebaeudetyp->count() == 1)
        N2010_Gebaeudetyp->setCurrentIndex(0);
    // A kind whose first type is the whole structure cannot be a mix; the flag is cleared and the
    // type is written without a choice. A kind with no types at all clears the flag as well.
    if (N2010_Gebaeudetyp->count() > 0 && N2010_Gebaeudetyp->itemText(0) == QLatin1String("Bauwerk")) {
        Schreibe(N2010(), "FLAG_GEBAEUDEMIX", 0);
        Schreibe(N2010(), "GEBAEUDETYP", QStringLiteral("Bauwerk"));
        N2010_Gebaeudetyp->setCurrentIndex(0);
    } else if (N2010_Gebaeudetyp->count() == 0)
        Schreibe(N2010(), "FLAG_GEBAEUDEMIX", 0);
}

// Names the list of kinds after what the group offers. Where the module's check fails, the list
// holds building types and not construction forms; a mix is then ruled out and the first type is
// selected.
void TForm_Objektart_Geb_Bildschirm::N2010_Label()
{
    if (DM_NHK2010()->Check_Nutzungsgruppe_Gebaeudeart(N2010_Nutzungsgruppe->currentText()))
        Label_Anbauweisen->setText(QStringLiteral("Anbauweisen"));
    else {
        Schreibe(N2010(), "FLAG_GEBAEUDEMIX", 0);
        Label_Anbauweisen->setText(QStringLiteral("Gebäudetyp"));
        if (N2010_Gebaeudetyp->count() > 0)
            N2010_Gebaeudetyp->setCurrentIndex(0);
    }
}

void TForm_Objektart_Geb_Bildschirm::N2010_Standardwert_Editierbar()
{
    // The standard value is locked in two cases: the kind prescribes one, or the record is marked
    // as having a weighted NHK. The grey background shows the lock; without it the normal look
    // returns.
    const bool fest =
        DM_NHK2010()->Get_Standardvorgabe(N2010_Gebaeudeart->currentText()) != -1
        || (N2010()->isActive() && !N2010()->isEmpty() && F(*N2010(), "FLAG_GEWICHTETE_NHK").asInteger() == 1);
    Edit_Standardwert->SetReadOnly(fest);
    Edit_Standardwert->setStyleSheet(fest ? QStringLiteral("background: palette(button);") : QString());
}

void TForm_Objektart_Geb_Bildschirm::N2010_Standardwert_Verlassen()
{
    if (!N2010()->isActive() || N2010()->isEmpty())
        return;
    data::DataSet &n = *N2010();
    const std::optional<double> wert =
        F(n, "STANDARD_WERT").isNull() ? std::nullopt : std::optional<double>(F(n, "STANDARD_WERT").asFloat());
    // An empty field is passed as no value and not as 0, so the check can tell the two apart. With
    // a value that is not allowed, the focus goes back and the confirmation stays withdrawn.
    if (!nhk2010::Standardwert_Zulaessig(wert)) {
        MessageDlg(QString::fromUtf8(nhk2010::kStandardwertMeldung), MessageType::Information, DialogButton::Ok);
        Edit_Standardwert->setFocus();
        return;
    }
    if (wert) {
        // The module searches by text with a decimal comma and one digit: 2.5 is looked up as
        // "2,5" and 3 as "3,0". The position found counts from 1; if there is none, the selection
        // is removed.
        const QString text = QString::asprintf("%.1f", *wert).replace(QLatin1Char('.'), QLatin1Char(','));
        const int s = DM_NHK2010()->Suche_Standard(text);
        N2010_Standard->setCurrentIndex(s == -1 ? -1 : s - 1);
    }
    if (!buildings::Nur_Lesen()) {
        Edit_DataSet(n);
        F(n, "STANDARD").setAsInteger(DM_NHK2010()->Suche_Standard(N2010_Standard->currentText()));
    }
    m_standardBestaetigt = true;
}

void TForm_Objektart_Geb_Bildschirm::GND_Assistent()
{
    // Catches a standard value that was typed but not yet confirmed by leaving the field. With a
    // value that is not allowed the assistant does not open; otherwise the same steps as on
    // leaving are run first.
    if (!m_standardBestaetigt && N2010()->isActive() && !N2010()->isEmpty()) {
        if (!buildings::Nur_Lesen())
            Post_DataSet(*N2010());
        const data::Field &f = F(*N2010(), "STANDARD_WERT");
        if (!nhk2010::Standardwert_Zulaessig(f.isNull() ? std::nullopt : std::optional<double>(f.asFloat()))) {
            MessageDlg(QString::fromUtf8(nhk2010::kStandardwertMeldung), MessageType::Information, DialogButton::Ok);
            Edit_Standardwert->setFocus();
            return;
        }
        N2010_Standardwert_Verlassen();
        Edit_GND->setFocus();
    }
    Post_Alle();
    data::DataSet &g = G();
    // Only a confirmed assistant in edit mode leads to a recalculation: first the age, then age
    // and remaining life with the new GND. Everything pending was stored before it opened.
    if (GND_Assistent_Oeffnen(this, m_dienste.Datenbank, g) && !buildings::Nur_Lesen()) {
        DM_Gebaeude->Berechne_Gebaeudealter();
        DM_Gebaeude->Aktualisiere_Alter_und_RND();
    }
}

void TForm_Objektart_Geb_Bildschirm::RND_Assistent()
{
    RND_Assistent_Oeffnen(this, G());
}

// --- registration -----------------------------------------------------------------------------------

namespace qz::buildings {

// Fills the functions through which the building pages open windows of other parts. The functions
// keep a pointer to Anbindung, so it must live as long as they can be called. Most of them look up
// their target at the time of the call, which allows it to be entered there after this
// registration.
void Gebaeudeseiten_Registrieren(qz::mainf::TMainF_Anbindung &Anbindung)
{
    qz::mainf::TMainF_Anbindung *tabelle = &Anbindung;
    Ertragsfenster_Registrieren(Anbindung);
    Baupreisindextabelle_Registrieren(Anbindung);
    Fenster().Tabellenwert = [tabelle](QWidget *besitzer, const QString &art, const QString &wert) {
        // Without a lookup window, or if nothing was chosen, the old value is returned, so a
        // caller can take over the result without a check.
        if (!tabelle->Wert_aus_Nachschlagetabelle_Waehlen)
            return wert;
        TModulspezifische_Einstellungen *modul = qz::MainWindowLink::current().Modulspezifische_Einstellungen();
        const QString ordner = modul ? modul->Pfad_Nachschlagetabellen : QString();
        const QString gewaehlt =
            tabelle->Wert_aus_Nachschlagetabelle_Waehlen(besitzer, ordner, art, QString(), QString());
        return gewaehlt.isEmpty() ? wert : gewaehlt;
    };
    // the NHK 2010 equipment-standard form of the table: its OK leaves the
    // five level sums in the record (the mix mode only while it is open)
    Fenster().NHK2010_Std_Text = [tabelle](QWidget *besitzer, int mix, double anteile[5]) {
        const auto it = tabelle->Fenster.find(QStringLiteral("TForm_NHK2010_Std_Text"));
        // A missing window gives 0, which callers treat like Cancel, because they compare with 1.
        if (it == tabelle->Fenster.end() || !it->second)
            return 0;
        TDM_NHK2010 &nhk = *DM_NHK2010();
        // The form reads the building part from the module. The former value is put back both
        // after a normal return and after an exception, so other calculations do not go on in the
        // mix mode.
        const int teil = nhk.Gebaeudeteil;
        nhk.Gebaeudeteil = mix;
        int ergebnis = 0;
        try {
            ergebnis = it->second(besitzer, mix);
        } catch (...) {
            nhk.Gebaeudeteil = teil;
            throw;
        }
        nhk.Gebaeudeteil = teil;
        if (ergebnis == 1)
            for (int k = 0; k < 5; ++k) {
                // The shares are read back from the NHK 2010 record, where the form has left them.
                // A null counts as 0. They are passed on only after OK; otherwise the caller's
                // array stays unchanged.
                const data::Field &f = nhk.IBQuery_NHK_2010().fieldByName(QStringLiteral("GEWICHT_%1").arg(k + 1));
                anteile[k] = f.isNull() ? 0.0 : f.asFloat();
            }
        return ergebnis;
    };
    // the remaining-life assistant and the land value of built-up plots
    Fenster().Open_RND_Bestimmung = [] { return DM_Gebaeude && DM_Gebaeude->Open_RND_Bestimmung(); };
    Fenster().Best_RND = [tabelle](QWidget *besitzer) {
        // The services are fetched at the time of the call and may be missing. Then 0 is returned,
        // as if the dialog had been cancelled.
        qz::Dienste *d = Dienste_der_Anbindung(*tabelle);
        if (!DM_Gebaeude || !d)
            return 0;
        TForm_Best_RND dialog(*DM_Gebaeude, *d, besitzer);
        return dialog.exec();
    };
    // the production cost of the standard building and the NHK 2000 dialog it opens
    Fenster().Herstellungswert2000 = [tabelle](QWidget *besitzer) {
        qz::Dienste *d = Dienste_der_Anbindung(*tabelle);
        if (!d)
            return 0;
        TForm_Herstellungswert2000 dialog(*d, besitzer);
        return dialog.exec();
    };
    // An entry that is not set gives false, and the result variable is then not touched.
    Fenster().NHK2000 = [tabelle](QWidget *besitzer, const qz::mainf::NHK2000_Ermittlung &gebaeude, double &ergebnis) {
        return tabelle->NHK2000_Ermitteln && tabelle->NHK2000_Ermitteln(besitzer, gebaeude, ergebnis);
    };
    Fenster().NHK2010 = [tabelle](QWidget *besitzer, int teil, double menge, Gebaeudefenster::NHK2010_Ergebnis &e) {
        // The two figures of the result are filled through references to the members of e. Without
        // an entry the answer is 0 and e stays as the caller prepared it.
        return tabelle->NHK2010_Ermitteln
                   ? tabelle->NHK2010_Ermitteln(besitzer, teil, menge, e.NHK_Gerundet, e.Flaeche_Objektgroesse)
                   : 0;
    };
    // the index-table viewer of the lookup subsystem in its standard-table mode
    Fenster().Baupreisindextabelle = [tabelle](QWidget *besitzer) {
        // The argument 1 selects the mode of the window. If it is not registered, the call does
        // nothing.
        const auto it = tabelle->Fenster.find(QStringLiteral("TForm_Baupreisindextabelle"));
        if (it != tabelle->Fenster.end() && it->second)
            it->second(besitzer, 1);
    };
    Fenster().Bodenwert = [tabelle](QWidget *besitzer) {
        qz::Dienste *d = Dienste_der_Anbindung(*tabelle);
        if (!d)
            return 0;
        TForm_Bodenwert dialog(*d, besitzer);
        return dialog.exec();
    };
    // the special features of the plot, as the entry window opens them
    Fenster().Besonderheiten = [tabelle](QWidget *besitzer, int hilfe) {
        qz::Dienste *d = Dienste_der_Anbindung(*tabelle);
        if (!d)
            return 0;
        TForm_UBBL_Besonderheiten dialog(*d, besitzer);
        dialog.setProperty("HelpContext", hilfe);
        return dialog.exec();
    };
    // the special parts, fittings and inventory of a condominium's object page
    TForm_Objektart_Objekt::BauteilEinrichtung = [tabelle](QWidget *besitzer, int art, int hilfe, int expertenhilfe) {
        // Unlike its neighbours this one is set at the object page itself and returns nothing, so
        // missing services just mean that no dialog appears.
        qz::Dienste *dienste = Dienste_der_Anbindung(*tabelle);
        if (!dienste)
            return;
        TForm_BauteilEinrichtung d(*dienste, besitzer);
        // The dialog is told what it works on through its members, which must be set before exec
        // starts it.
        d.Ist_Teileigentum = true;
        d.Bauteil_Art = art;
        // The cast gives null if the contract's module is of another type, so the dialog has to
        // reckon with an empty pointer.
        d.Teileigentum = dynamic_cast<TDM_WohnungsTeileigentum *>(dienste->Vertrag.Teileigentum_Modul());
        d.setProperty("HelpContext", hilfe);
        // The dialog, its standard help button and the expert help button get their help topics
        // here, because they depend on the page that calls.
        d.BitBtn_Std_Help->setProperty("HelpContext", hilfe);
        d.Button_FHelp->setProperty("HelpContext", expertenhilfe);
        d.exec();
    };
    // The pages are registered under their names with a function that creates them on demand. The
    // panel becomes the parent and so deletes the page along with itself.
    qz::contract::Seite_Registrieren(
        QStringLiteral("TForm_Objektart_Geb_Bildschirm"),
        [](qz::Dienste &d, QWidget *panel, int) -> QWidget * { return new TForm_Objektart_Geb_Bildschirm(d, panel); });
    qz::contract::Seite_Registrieren(
        QStringLiteral("TForm_Objektart_Gebaeude"),
        [](qz::Dienste &d, QWidget *panel, int) -> QWidget * { return new TForm_Objektart_Gebaeude(d, panel); });
}

} // namespace qz::buildings
