/*
 * Fills a grid and a page of single editors from two constant tables; both pages sit on the same
 * data source, so the row picked in the grid is the row edited beside it. FormShow opens what the
 * window needs and registers it with the data module, and Schliessen takes that back. An edit
 * passes two stages: Post_DataSet moves it from the open row into the local list, and
 * Speichern_BRWListe writes the list to the database. Import, export and refresh are functions set
 * from outside and are tested before they are called.
 */
#include "landvalues/ui/tform_bodenrichtwerte.h"

#include "core/calcrout.h"
#include "core/db_utils.h"
#include "core/dialogs.h"
#include "core/dienste.h"
#include "core/qz_allgemein.h"
#include "landvalues/brw_liste.h"
#include "landvalues/ui/tform_bodenrichtwert_kopieren.h"
#include "landvalues/ui/tform_suche_bodenrichtwert.h"
#include "platform/data/clientdataset.h"
#include "platform/data/datasource.h"
#include "platform/data/query.h"
#include "platform/data/ui/dbnavigator.h"
#include "platform/data/ui/dbtableview.h"
#include "platform/firebird/transaction.h"
#include "platform/text/dateformat.h"
#include "search/ui/tform_suchergebnis_sortierung.h"
#include "widgets/controls/ui/tqz_dbedit.h"
#include "widgets/controls/ui/tqz_dblookupcombobox.h"
#include "widgets/controls/ui/tqzibcomboedit.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <utility>

// These are static, so one assignment serves all windows of this class. An empty import or export
// function leads to a message; an empty refresh function is skipped silently.
std::function<bool(QWidget *)> TForm_Bodenrichtwerte::Import_Zeigen;
std::function<void(QWidget *, qz::data::DataSet &)> TForm_Bodenrichtwerte::Export_Zeigen;
std::function<void()> TForm_Bodenrichtwerte::Aktualisierung_Ausfuehren;

namespace {

// The columns of the list: field, title, display format.
struct Listenspalte {
    // Field of the list. FormShow looks it up tolerantly for the format, so a field that is absent
    // there just gets no format.
    const char *feld;
    const char *titel;
    // Null leaves the display format of the field as it is.
    const char *format = nullptr;
};
// Shared by four columns, the text and the figure of both measures, which therefore carry the same
// heading in the grid.
const char *const kMass = "Maß der baul. Nutzg.";
// The order here is the order of the grid's columns: FormShow appends one column per entry. The
// key date comes from CALC_STICHTAG, while the editors and the check in Speichern work on
// STICHTAG.
const Listenspalte kListenspalten[] = {
    {"ZONE", "BRW-Nr."},
    {"CALC_STICHTAG", "Stichtag"},
    {"WERT", "Wert [€/m²]", "#,###,##0.00"},
    {"LU_ENTWICKLUNGSSTUFE", "Entwicklungsstufe"},
    {"LU_BASITUATION", "br-Zustand"},
    {"LU_ART", "Art der (baul.) Nutzg."},
    {"LU_ART_ERG", "Erg. Art der Nutzg."},
    {"LU_BAUWEISE", "Bauweise"},
    {"BAUW_VOLLGESCHOSSE", "Vollgeschosse", "#0.#"},
    {"LU_MASS", kMass},
    {"MASS_FAKT", kMass, "#0.##"},
    {"LU_MASS_2", kMass},
    {"MASS_FAKT_2", kMass, "#0.##"},
    {"FLAECHE", "Fläche [m²]", "#0.##"},
    {"TIEFE", "Tiefe [m]", "#0.##"},
    {"BREITE", "Breite [m]", "#0.##"},
    {"WERTZAHL", "Wertzahl", "#0.##"},
    {"GUETEKLASSE", "Güteklasse"},
    {"HAENGIGKEIT", "Hängigkeit"},
    {"SONSTIGE", "Sonstige"},
    {"ERSCHLVERHAELTNISSE", "Erschließungsverhältnisse"},
    {"VERFAHRENSGRUND", "Verfahrensgrund/-zustand"},
    {"GEMARKUNGSSCHLUESSEL", "Gemarkungsschlüssel"},
    {"BEITRAEGE", "nicht enthaltene Beiträge [€/m²]", "#,###,##0.00"},
    {"LU_BA_ZUSTAND_BEITRAEGE", "damit ist br-Zustand"},
    {"GK_R", "Rechtswert", "#.##"},
    {"GK_H", "Hochwert", "#.##"},
    {"LAGEQUALITAET", "Lagequalität"},
    {"BODENPREISINDEX_GEBIET", "Bodenpreisindex-Gebiet"},
    {"GEBIETSGLIEDERUNG", "Gebietsgliederung"},
    {"GEMEINDE", "Gemeinde"},
    {"ZONENBEZEICHNUNG", "Zonenbezeichnung"},
    {"LU_BW_GS_NACHBAR", "BAUWEISE/GEBÄUDESTELLUNG ZUR NACHBARBEBAUUNG"},
};

// The editors of the single view: a plain edit, a choice of a lookup list
// of the data module (BEZ shown, ID stored), an extendable selection field
// over a lookup table (with its field-rights ID), or the key date.
enum class Editorart { Edit, Auswahl, Vorschlag, Stichtag };
// One entry yields a label and an editor. What liste names depends on art: a query of the data
// module for Auswahl, a database table for Vorschlag, nothing for the other two.
struct Einzelfeld {
    const char *spalte;
    const char *titel;
    Editorart art = Editorart::Edit;
    const char *liste = nullptr; // list of the data module, or lookup table
    // 0 means that no rights ID is set. A positive value takes effect for Vorschlag fields alone,
    // since Erweiterte_Rechte_Initialisieren skips editors of another class.
    int rechte = 0;
};
// The order decides the place on the page: the first half fills the left column from top to
// bottom, the second half the right one. A list named for an Auswahl entry must also stand in
// kNachschlagelisten, or the window does not open it and its names may be missing.
const Einzelfeld kEinzelfelder[] = {
    {"ZONE", "BRW-Nr.:"},
    {"STICHTAG", "Stichtag:", Editorart::Stichtag},
    {"WERT", "Wert [€/m²]:"},
    {"ENTWICKLUNGSSTUFE", "Entwicklungsstufe:", Editorart::Auswahl, "IBQuery_N_ENTWICKLUNGSSTUFE"},
    {"BASITUATION", "br-Zustand:", Editorart::Auswahl, "IBQuery_N_ERSCHL_BEITRAG"},
    {"ART", "Art der (baul.) Nutzg.:", Editorart::Auswahl, "IBQuery_N_ART_BAUL_NUTZ"},
    {"ART_ERG", "Ergänzung zur Art der Nutzg.:", Editorart::Auswahl, "IBQuery_ZN_ART_BAUL_NUTZ"},
    {"BAUWEISE", "Bauweise:", Editorart::Auswahl, "IBQuery_N_BAUWEISE"},
    {"BAUW_VOLLGESCHOSSE", "Vollgeschosse:"},
    {"MASS_TEXT", "Maß der baul. Nutzg.:", Editorart::Auswahl, "IBQuery_N_MASS_BAUL_NUTZUNG"},
    {"MASS_FAKT", "Wert des Maßes:"},
    {"MASS_TEXT_2", "2. Maß der baul. Nutzg.:", Editorart::Auswahl, "IBQuery_N_MASS_BAUL_NUTZUNG"},
    {"MASS_FAKT_2", "Wert des 2. Maßes:"},
    {"FLAECHE", "Fläche [m²]:"},
    {"TIEFE", "Tiefe [m]:"},
    {"BREITE", "Breite [m]:"},
    {"WERTZAHL", "Wertzahl:"},
    {"HAENGIGKEIT", "Hängigkeit:", Editorart::Vorschlag, "N_GRDST_HAENGIGKEIT", 501},
    {"GUETEKLASSE", "Güteklasse:", Editorart::Vorschlag, "N_BRW_GUETEKLASSE", 503},
    {"AUFWUCHS", "Aufwuchs:", Editorart::Vorschlag, "N_AUFWUCHS", 502},
    {"ERSCHLVERHAELTNISSE", "Erschließungsverhältnisse:", Editorart::Vorschlag, "N_ERSCHLVERHAELTNISSE", 504},
    {"VERFAHRENSGRUND", "Verfahrensgrund/-zustand:", Editorart::Vorschlag, "N_VERFAHRENSGRUND", 505},
    {"SONSTIGE", "Sonstige:"},
    {"GEMARKUNGSSCHLUESSEL", "Gemarkungsschlüssel:"},
    {"BEITRAEGE", "nicht enthaltene Beiträge [€/m²]:"},
    {"BA_ZUSTAND_BEITRAEGE", "damit ist br-Zustand:", Editorart::Auswahl, "IBQuery_N_ERSCHL_BEITRAG"},
    {"GK_R", "Rechtswert:"},
    {"GK_H", "Hochwert:"},
    {"LAGEQUALITAET", "Lagequalität:", Editorart::Vorschlag, "N_LAGEQUALITAET"},
    {"BODENPREISINDEX_GEBIET", "Bodenpreisindex-Gebiet:", Editorart::Vorschlag, "N_BODENPREISINDEX_GEBIET"},
    {"GEBIETSGLIEDERUNG", "Gebietsgliederung:", Editorart::Vorschlag, "N_GEBIETSGLIEDERUNG"},
    {"GEMEINDE", "Gemeinde:"},
    {"ZONENBEZEICHNUNG", "Zonenbezeichnung:"},
    {"BW_GS_NACHBAR", "Bauweise/Gebäudestellung zur Nachbarbebauung:", Editorart::Auswahl, "IBQuery_N_BW_GS"},
};

// The lookup lists the window needs open while it shows.
const char *const kNachschlagelisten[] = {
    "IBQuery_N_BAUWEISE", "IBQuery_N_ART_BAUL_NUTZ",  "IBQuery_N_ENTWICKLUNGSSTUFE", "IBQuery_N_MASS_BAUL_NUTZUNG",
    "IBQuery_N_BW_GS",    "IBQuery_N_ERSCHL_BEITRAG", "IBQuery_ZN_ART_BAUL_NUTZ",
};

} // namespace

// Builds the pages first and then their contents, because the list and the single view need the
// page widgets as parents. The record and its mapping to the database fields come from the data
// module but belong to this window.
TForm_Bodenrichtwerte::TForm_Bodenrichtwerte(qz::Dienste &Dienste, TDM_Nachschlagelisten_ubbl &Listen, QWidget *owner)
    : TForm_Richtwertliste(Dienste, Listen, owner)
    , m_felder(Listen.Erzeuge_BRW_Felder())
    , m_zuordnung(Listen.Erzeuge_BRW_DB_Zuordnung())
{
    setObjectName(QStringLiteral("Form_Bodenrichtwerte"));
    setWindowTitle(QStringLiteral("Bodenrichtwertliste"));
    PageControl = Seiten_Anlegen(QStringLiteral("PageControl"),
                                 {{TS_Liste, "TS_Liste", QStringLiteral("Liste")},
                                  {TS_Einzelansicht, "TS_Einzelansicht", QStringLiteral("Einzelansicht")}});
    Liste_Aufbauen(TS_Liste);
    Einzelansicht_Aufbauen(TS_Einzelansicht);
    // Connected after the pages are built: QTabWidget already reports a change when its first page
    // is added, and Seite_Gewechselt is not meant to react to that.
    connect(PageControl, &QTabWidget::currentChanged, this, &TForm_Bodenrichtwerte::Seite_Gewechselt);

    // the buttons of the list beside OK
    BitBtn_Importieren =
        Knopf("BitBtn_Importieren", QStringLiteral("Bodenrichtwerte importieren"), [this] { Importieren(); });
    BitBtn_Exportieren =
        Knopf("BitBtn_Exportieren", QStringLiteral("Bodenrichtwerte &exportieren"), [this] { Exportieren(); });
    BitBtn_Kopieren = Knopf("BitBtn_Kopieren", QStringLiteral("Bodenrichtwert &kopieren"), [this] { Kopieren(); });
    BitBtn_Suchen = Knopf("BitBtn_Suchen", QStringLiteral("S&uchen"), [this] { Suchen(); });
    BitBtn_Suchen->setToolTip(QStringLiteral("Bodenrichtwert suchen"));
    BitBtn_Sortierung =
        Knopf("BitBtn_Sortierung", QStringLiteral("Sortierung &ändern"), [this] { Sortierung_Aendern(); });
    Action_Sortierung = new QAction(QStringLiteral("Sortierung &ändern"), this);
    Action_Sortierung->setObjectName(QStringLiteral("Action_Sortierung"));
    // Sorting from the menu runs inside Fehler_Anzeigen, because an exception must not travel
    // through Qt's signal delivery.
    connect(Action_Sortierung, &QAction::triggered, this,
            [this] { Fehler_Anzeigen([this] { Sortierung_Aendern(); }); });
    // With this policy Qt builds the context menu from the actions added to the grid, so no menu
    // code is needed.
    DBGrid_BRW->setContextMenuPolicy(Qt::ActionsContextMenu);
    DBGrid_BRW->addAction(Action_Sortierung);

    Hauptlayout->insertWidget(0, PageControl, 1);
    // One search dialog lives as long as the window and is used again for each search.
    m_suche = std::make_unique<TForm_Suche_Bodenrichtwert>(m_dienste, this);
    resize(1040, 690);
}

TForm_Bodenrichtwerte::~TForm_Bodenrichtwerte()
{
    // The call has to stand in this destructor. Once it has ended, the members are gone and
    // virtual calls no longer reach this class's Liste and Schliessen.
    Schliessen_Beim_Abbau("Bodenrichtwertliste: Schließen");
}

qz::data::ClientDataSet &TForm_Bodenrichtwerte::Liste() const
{
    // The list belongs to the data module, not to the window: what is changed through this
    // reference is seen by others that use the same list.
    return *m_listen.cdsBRWListe;
}

void TForm_Bodenrichtwerte::Liste_Aufbauen(QWidget *Seite)
{
    auto *l = new QVBoxLayout(Seite);
    // Sets DBNavigator_Liste and DBGrid_BRW, so it must run before the two are put into the
    // layout.
    Liste_Anlegen(Seite, QStringLiteral("DBNavigator_Liste"), QStringLiteral("DBGrid_BRW"), m_listen.DS_BRW_Liste,
                  Liste(), DBNavigator_Liste, DBGrid_BRW);
    l->addWidget(DBNavigator_Liste);
    l->addWidget(DBGrid_BRW, 1);
}

void TForm_Bodenrichtwerte::Einzelansicht_Aufbauen(QWidget *Seite)
{
    const Einzelrahmen rahmen =
        Einzelansicht_Beginnen(Seite, QStringLiteral("DBNavigator_Einzel"), m_listen.DS_BRW_Liste, DBNavigator_Einzel);
    // Rows are inserted and deleted on the list page, so the single view's navigator goes without
    // these two buttons.
    for (auto b : {qz::data::DBNavigator::Insert, qz::data::DBNavigator::Delete})
        DBNavigator_Einzel->button(b)->hide();
    QWidget *inhalt = rahmen.Inhalt;
    QGridLayout *raster = rahmen.Raster;
    const int anzahl = static_cast<int>(std::size(kEinzelfelder));
    // Rounded up, so an odd number puts the extra field on the left. The 34 entries give (34 + 1)
    // / 2 = 17 rows.
    const int proSpalte = (anzahl + 1) / 2;
    qz::data::DataSource *quelle = m_listen.DS_BRW_Liste;
    for (int i = 0; i < anzahl; ++i) {
        const Einzelfeld &f = kEinzelfelder[i];
        const QString spalte = QString::fromLatin1(f.spalte);
        QWidget *w = nullptr;
        switch (f.art) {
        case Editorart::Edit: {
            auto *e = new TQZ_DBEdit(inhalt);
            e->SetDataSource(quelle);
            e->SetDataField(spalte);
            w = e;
            break;
        }
        case Editorart::Auswahl: {
            // The column stores the ID and the box shows the matching BEZ. That needs the list
            // query to be open, which FormShow sees to.
            auto *c = new TQZ_DBLookupComboBox(inhalt);
            c->SetDataSource(quelle);
            c->SetDataField(spalte);
            c->SetListSource(m_listen.Quelle(QString::fromLatin1(f.liste)));
            c->SetKeyField(QStringLiteral("ID"));
            c->SetListField(QStringLiteral("BEZ"));
            c->DropDownWidthAuto = true;
            w = c;
            break;
        }
        case Editorart::Vorschlag: {
            // Gets the database and a table name instead of a list source, so it does not depend
            // on the queries that FormShow opens.
            auto *c = new TQZIBComboEdit(inhalt);
            c->SetDataSource(quelle);
            c->SetDataField(spalte);
            c->SetIB_Database(&m_dienste.Datenbank.Hauptdatenbank());
            c->SetIB_TableName(QString::fromLatin1(f.liste));
            c->DatafieldListe = QStringLiteral("BEZ");
            c->DatafieldSort = QStringLiteral("SORT_ORDER");
            c->DatafieldID = QStringLiteral("ID");
            w = c;
            break;
        }
        case Editorart::Stichtag: {
            // Kept in a member because the field is not bound to the data: its text has to be set
            // by hand through Zeige_Stichtag.
            CB_Stichtag = Stichtagsfeld(inhalt);
            w = CB_Stichtag;
            break;
        }
        }
        w->setObjectName(QStringLiteral("F_") + spalte);
        w->setMinimumWidth(160);
        auto *label = new QLabel(QString::fromUtf8(f.titel), inhalt);
        label->setBuddy(w);
        // Three grid columns make up one half: label, editor and gap. Entry 17, HAENGIGKEIT, gets
        // row 17 % 17 = 0 and column 17 / 17 * 3 = 3, the top of the right half.
        const int zeile = i % proSpalte;
        const int links = i / proSpalte * 3;
        raster->addWidget(label, zeile, links);
        raster->addWidget(w, zeile, links + 1);
    }
    raster->setColumnMinimumWidth(2, 16);
    // The empty row below the last editor takes the spare height; without it the editors would be
    // pulled apart.
    raster->setRowStretch(proSpalte, 1);
    BitBtn_Speichern = Einzelansicht_Abschliessen(Seite, rahmen, QStringLiteral("BitBtn_Speichern"));
}

// Needs the editors of the single view, so it must not run before Einzelansicht_Aufbauen. The base
// class goes first.
void TForm_Bodenrichtwerte::Erweiterte_Rechte_Initialisieren()
{
    TForm_StdDlg::Erweiterte_Rechte_Initialisieren();
    for (const Einzelfeld &f : kEinzelfelder)
        if (f.rechte > 0)
            if (auto *c = qobject_cast<TQZIBComboEdit *>(Editor(QString::fromLatin1(f.spalte))))
                c->QZIDErweiterteRechte = f.rechte;
}

// Works in one direction: nothing here leads back to the editing mode. Searching and sorting stay
// available.
void TForm_Bodenrichtwerte::Setze_Auswahlmodus()
{
    m_auswahl = true;
    // The page is hidden, not removed, because Speichern_Aktiv and Zeige_Stichtag still use its
    // controls.
    PageControl->setTabVisible(PageControl->indexOf(TS_Einzelansicht), false);
    for (TQZBitBtn *b : {BitBtn_Importieren, BitBtn_Exportieren, BitBtn_Kopieren})
        b->setEnabled(false);
    for (auto b : {qz::data::DBNavigator::Insert, qz::data::DBNavigator::Delete})
        DBNavigator_Liste->button(b)->hide();
    // This button is found by its object name, not by a navigator constant; a navigator without it
    // is accepted.
    if (auto *e = DBNavigator_Liste->findChild<QToolButton *>(QStringLiteral("Einfuegen")))
        e->hide();
}

// --- showing and closing ----------------------------------------------------------------------

void TForm_Bodenrichtwerte::FormShow()
{
    TForm_StdDlg::FormShow();
    Stichtage_Anbieten(false);
    Fehler_Anzeigen([this] {
        // the lookup lists of the names, those closed now are closed again
        for (const char *name : kNachschlagelisten) {
            qz::data::Query *q = m_listen.Liste(QString::fromLatin1(name));
            // A list that is already open belongs to another user. It is neither opened nor noted
            // in m_geoeffnet, so Schliessen leaves it open.
            if (!q || q->isActive())
                continue;
            // The queries need a running transaction; one that is already active is used as it is.
            if (!m_listen.IBTransaction_Nach_UBBL->isActive())
                m_listen.IBTransaction_Nach_UBBL->start();
            q->open();
            m_geoeffnet << QString::fromLatin1(name);
        }
        // Set before the list opens, so that the data module knows its editor from the first row
        // on.
        m_listen.BRW_Bearbeitung = this;
        m_listen.Open_BRWListe();
        // Set after a successful open. If Open_BRWListe throws, Schliessen does not close the
        // list, but it still withdraws the registration and closes the lookup lists.
        m_offen = true;
        for (const Listenspalte &s : kListenspalten)
            if (s.format)
                if (qz::data::Field *f = Liste().findField(QString::fromLatin1(s.feld)))
                    f->setDisplayFormat(QString::fromLatin1(s.format));
        QList<qz::data::GridColumn> spalten;
        for (const Listenspalte &s : kListenspalten)
            spalten.append({QString::fromLatin1(s.feld), -1, QString::fromUtf8(s.titel), true});
        DBGrid_BRW->setColumnLayout(spalten);
        Sortierspalten_Zuruecksetzen();

        // a standard land value handed over becomes a new row
        const TBrwFeld &zone = m_felder->BrwFeldByArt(brwZone);
        // A record counts as handed over when it has both a zone and a key date. It takes
        // precedence: Vorgabe_Zone and Vorgabe_Stichtag are looked at just when one of the two is
        // missing.
        const TBrwFeld &stichtag = m_felder->BrwFeldByArt(brwStichtag);
        if (!zone.GetAsString().isEmpty() && !Ist_Null(stichtag.GetAsFloat())) {
            // The order matters: append creates the row, the mapping fills it from the record, and
            // the post puts it into the list. It then stays local until the list is saved.
            Liste().append();
            m_zuordnung->Schreibe_Datensatz(*m_felder);
            Post_DataSet(Liste());
        } else if (!Vorgabe_Zone.isEmpty() && Vorgabe_Stichtag > 0) {
            BRW_Positionieren(Liste(), Vorgabe_Zone, Vorgabe_Stichtag);
        }
        // Read after the row has been appended or found, so that the free date field shows the
        // date of the row finally selected. An empty list or a null date clears the field.
        const qz::data::Field &d = Liste().fieldByName(QStringLiteral("CALC_STICHTAG"));
        Zeige_Stichtag(Liste().isEmpty() || d.isNull() ? QString() : qz::text::dateToStr(d.asDate()));
        Speichern_Aktiv(Liste().isEditing());
    });
}

// Posts first, so that the record handed to the caller contains the edits still open in the row;
// after that the list is written to the database.
void TForm_Bodenrichtwerte::Uebernehmen()
{
    Post_DataSet(Liste());
    Datensatz_Lesen(Liste(), *m_zuordnung, *m_felder);
    m_listen.Speichern_BRWListe();
}

// May run more than once: the registration test, m_offen and the emptied m_geoeffnet leave nothing
// to do the second time.
void TForm_Bodenrichtwerte::Schliessen()
{
    // Another window may have registered in the meantime; its registration must stay.
    if (m_listen.BRW_Bearbeitung == this)
        m_listen.BRW_Bearbeitung = nullptr;
    if (m_offen) {
        m_offen = false;
        // Drops the open edit before the list closes, so that a half-entered row is not posted.
        if (Liste().isEditing())
            Liste().cancel();
        m_listen.Close_BRWListe();
    }
    // Empties the member before the first query is closed, so that a repeated call finds no names.
    for (const QString &name : std::exchange(m_geoeffnet, {}))
        if (qz::data::Query *q = m_listen.Liste(name))
            q->close();
}

// --- the data module's editor interface -------------------------------------------------------------

void TForm_Bodenrichtwerte::Speichern_Aktiv(bool Aktiv)
{
    BitBtn_Speichern->setEnabled(Aktiv);
}

void TForm_Bodenrichtwerte::Zeige_Stichtag(const QString &Text)
{
    CB_Stichtag->setEditText(Text);
}

// --- single view --------------------------------------------------------------------------------

void TForm_Bodenrichtwerte::Seite_Gewechselt(int Index)
{
    // Acts on the return to the list page alone, and not while the list is closed, when there is
    // no row to post.
    if (PageControl->widget(Index) != TS_Liste || !Liste().isActive())
        return;
    Buchen_Oder_Einzelansicht();
}

void TForm_Bodenrichtwerte::Speichern()
{
    // Checked before the post: after the message the row is still being edited and nothing typed
    // is lost. A successful save reaches the local list, not yet the database.
    const qz::data::Field &zone = Liste().fieldByName(QStringLiteral("ZONE"));
    if (zone.isNull() || zone.asString().isEmpty() || Liste().fieldByName(QStringLiteral("STICHTAG")).isNull()) {
        Information(QStringLiteral("Die Felder \"Zone\" und \"Stichtag\" dürfen nicht leer sein."));
        return;
    }
    Post_DataSet(Liste());
}

// --- copy, sort, search, import, export ---------------------------------------------------------------

void TForm_Bodenrichtwerte::Kopieren()
{
    if (!Liste().isActive())
        return;
    // Posts the open row first, so that the copy includes its latest edits; the test for an empty
    // list comes after that.
    Post_DataSet(Liste());
    if (Liste().isEmpty())
        return;
    TForm_Bodenrichtwert_Kopieren dialog(this);
    qz::brw::Kopie_Vorbelegen(dialog, Liste());
    // The window's record serves as the template of the copies and is overwritten with the current
    // row, whatever a caller had put into it.
    m_zuordnung->Lese_Datensatz(*m_felder);
    qz::brw::Kopien_Anlegen(dialog, qz::brw::Zeigen(dialog, Kopierdialog_Ausfuehren), QStringLiteral("Bodenrichtwert"),
                            [this](const QString &zone, const QString &stichtag) {
                                return BRW_Kopieren(Liste(), *m_zuordnung, *m_felder, zone, stichtag);
                            });
    // Stands outside the dialog's result, so pending changes of the list are written even when the
    // copy was cancelled.
    m_listen.Speichern_BRWListe();
}

void TForm_Bodenrichtwerte::Sortierung_Aendern()
{
    // The sorting itself goes back to the data module, which owns the list; the callback passes on
    // the chosen fields and direction.
    m_spalten->Sortieren(
        this, Liste(), Sortierdialog_Ausfuehren, BRW_Sortierspalte,
        [this](const QString &felder, bool aufsteigend) { m_listen.Sortiere_BRWListe(felder, aufsteigend); });
}

void TForm_Bodenrichtwerte::Suchen()
{
    // The list is written before the dialog opens, so its pending changes are stored even if the
    // search is then cancelled.
    Post_DataSet(Liste());
    m_listen.Speichern_BRWListe();
    m_suche->Setze_Listen(&m_listen);
    const bool ok = Suchdialog_Ausfuehren ? Suchdialog_Ausfuehren(*m_suche) : m_suche->exec() == QDialog::Accepted;
    if (!ok)
        return;
    // Held in a variable on purpose: the wait display ends with the object, that is, after the
    // search has returned or thrown.
    auto warten = qz::Dialogs::current().showWait(QStringLiteral("Suchanfrage wird bearbeitet"));
    m_suche->Suche_Ausfuehren();
}

void TForm_Bodenrichtwerte::Importieren()
{
    if (!Darf_Aendern())
        return;
    if (!Import_Zeigen) {
        Information(QStringLiteral("Die Funktion \"Bodenrichtwerte importieren\" ist in dieser Installation nicht "
                                   "verfügbar."));
        return;
    }
    // the import writes to the table itself: the list's changes go first,
    // and the list shows the table afterwards
    Post_DataSet(Liste());
    m_listen.Speichern_BRWListe();
    const bool importiert = Import_Zeigen(this);
    // The list is loaded again even when no import ran; the program's refresh command follows just
    // after a real import.
    m_listen.Open_BRWListe();
    if (importiert && Aktualisierung_Ausfuehren)
        Aktualisierung_Ausfuehren();
}

void TForm_Bodenrichtwerte::Exportieren()
{
    if (!Export_Zeigen) {
        Information(QStringLiteral("Die Funktion \"Bodenrichtwerte exportieren\" ist in dieser Installation nicht "
                                   "verfügbar."));
        return;
    }
    // Hands over the list as it stands in memory, including changes that have not been written to
    // the database.
    Export_Zeigen(this, Liste());
}
