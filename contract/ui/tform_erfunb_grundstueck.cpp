// The group "Grundstücksdaten" of the entry window's first page: the plot
// address with its postcode and place completion, the land-register grid
// and the cadastre grid of the current land-register row, their dialogs,
// the take-over from the cadastre (ALB, ALKIS) and the checks that keep
// place, land-register district and cadastral district consistent.

#include "contract/adressfeld.h"
#include "contract/grundbuchangaben.h"
#include "contract/ui/adressfelder.h"
#include "contract/ui/tform_erfunb.h"
#include "contract/ui/tform_grundbuch.h"
#include "contract/ui/tform_landseiten.h"
#include "core/db_utils.h"
#include "core/dialogs.h"
#include "core/mainwindowlink.h"
#include "core/tdm_datenbanken.h"
#include "core/tmodulspezifische_einstellungen.h"
#include "core/tstandardeinstellungen.h"
#include "core/ui/settingsappearance.h"
#include "lookup/tdm_nachschlag_allgemein.h"
#include "lookup/tdm_nachschlagelisten.h"
#include "platform/data/datasource.h"
#include "platform/data/query.h"
#include "platform/data/ui/dbnavigator.h"
#include "platform/data/ui/dbtableview.h"
#include "widgets/controls/ui/tcolumnliste.h"
#include "widgets/controls/ui/tqz_dbedit.h"
#include "widgets/controls/ui/tqzbitbtn.h"
#include "widgets/controls/ui/tqzibcomboedit.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QVBoxLayout>

#include <set>

using namespace qz;
using namespace qz::contract;

namespace {

// Shown by Pruefe_Ort_Grundbuchbezirk only while the place may come from the list alone; an empty
// place that may be typed is filled without a message.
const QString kGrundstueckOrtMeldung = QStringLiteral(
    "Es wurde noch kein oder ein ungültiger Ort/Gemeinde(teil) eingetragen.\r\nDer Ort/Gemeinde(teil) wird geändert.");
// The counterpart for Pruefe_Grundbuchbezirk_Gemarkung, again only shown when the district column
// is bound to its pick list.
const QString kGrundstueckBezirkMeldung = QStringLiteral(
    "Es wurde noch kein oder ein ungültiger Grundbuchbezirk eingetragen.\r\nDer Grundbuchbezirk wird geändert.");

// Folds a closed set, an empty set and a null field into one empty string, so that the checks
// below need a single isEmpty(). The text is not trimmed here; AAA_Click does that itself before
// it compares.
QString grundstueckText(const data::DataSet &ds, const char *feld)
{
    if (!ds.isActive() || ds.isEmpty())
        return QString();
    const data::Field &f = ds.fieldByName(QString::fromLatin1(feld));
    return f.isNull() ? QString() : f.asString();
}

// The background of the required columns of the cadastre grid.
class GrundstueckSpaltenfarben : public QStyledItemDelegate
{
public:
    // The grid is the parent, so the delegate lives no longer than the grid it keeps as a plain
    // pointer.
    GrundstueckSpaltenfarben(data::DBTableView *grid)
        : QStyledItemDelegate(grid)
        , m_grid(grid)
    { }
    // Replaces the former set of columns as a whole. The names must come in upper case: Gefaerbt
    // raises the name it is asked for, not the ones stored here, so a stored "Flur" would never
    // match.
    void Setze(const std::set<QString> &felder, const QColor &farbe)
    {
        m_felder = felder;
        m_farbe = farbe;
        // The colours are not part of the model, so no data change triggers a redraw; the viewport
        // has to be told.
        m_grid->viewport()->update();
    }
    bool Gefaerbt(const QString &feld) const { return m_felder.count(feld.toUpper()) > 0; }
    QColor Farbe() const { return m_farbe; }

protected:
    // The base class runs first because it fills the option from the model; the background set
    // afterwards replaces whatever the model gave. The column number is turned into a field name
    // on each call, so the colour belongs to the field and not to a position. Until Setze has run
    // the set is empty and no cell is coloured.
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        if (m_grid->dataModel() && Gefaerbt(m_grid->dataModel()->columnFieldName(index.column())))
            option->backgroundBrush = m_farbe;
    }

private:
    data::DBTableView *m_grid;
    std::set<QString> m_felder;
    QColor m_farbe;
};

// Enter released in the cadastre grid.
class GrundstueckEingabetaste : public QObject
{
public:
    // Qt does not take ownership of an event filter; the parent given here does, so pass the
    // watched widget or something that lives as long.
    GrundstueckEingabetaste(QObject *eltern, std::function<void()> tun)
        : QObject(eltern)
        , m_tun(std::move(tun))
    { }

protected:
    // Reacts to the release, so the key press has already been delivered by then. The event is
    // passed on and not swallowed: the grid still gets its own release.
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::KeyRelease) {
            // The cast is valid only behind the type check above. Key_Return is the key of the
            // main block, Key_Enter the one of the number pad.
            const int taste = static_cast<QKeyEvent *>(e)->key();
            if (taste == Qt::Key_Return || taste == Qt::Key_Enter)
                m_tun();
        }
        return QObject::eventFilter(o, e);
    }

private:
    std::function<void()> m_tun;
};

} // namespace

// --- building the group -----------------------------------------------------------------

void TForm_erfunb::Erzeuge_Grundstuecksdaten(QWidget *seite)
{
    // Builds the group and appends it to the page. The rows of the raster are: 0 place, 1 street,
    // 2 navigators, 3 grids, 4 buttons, 5 totals, over four columns. The edits, grids and column
    // objects that the rights, checks and click handlers use are created here, so this has to run
    // before any of them, Erweiterte_Rechte_Initialisieren included.
    data::DataSource *vd = m_dm->DS_Vertragsdaten;
    auto *box = new QGroupBox(QStringLiteral("Grundstücksdaten"), seite);
    box->setObjectName(QStringLiteral("GroupBox_Grundstuecksdaten"));
    auto *raster = new QGridLayout(box);
    // Binds each edit to the contract row. It returns the concrete Meldendes_DBEdit, because the
    // place and the postcode still need their enter and exit handlers set.
    const auto edit = [&](const char *name, const char *feld, TQZ_EditType typ = ttEdit) {
        auto *e = new Meldendes_DBEdit(box);
        e->setObjectName(QString::fromLatin1(name));
        e->SetDataSource(vd);
        e->SetDataField(QString::fromLatin1(feld));
        e->setQZ_EditType(typ);
        return e;
    };
    auto *plz = edit("GD_Ed_PLZ", "GR_POSTLEITZAHL");
    auto *ort = edit("GD_Ed_Ort_Gemeinde", "GR_ORTSNAME");
    // Entering and leaving form a pair: Adressfeld_Betreten and Adressfeld_Verlassen get the same
    // two fields, and code that writes the place itself has to call both around the change.
    plz->beimBetreten = [this] { PLZ_Betreten(); };
    plz->beimVerlassen = [this] { Fehler_Anzeigen([this] { PLZ_Verlassen(); }); };
    ort->beimBetreten = [this] { Ort_Betreten(); };
    ort->beimVerlassen = [this] { Fehler_Anzeigen([this] { Ort_Verlassen(); }); };
    GD_Ed_PLZ = plz;
    GD_Ed_Ort_Gemeinde = ort;
    // the street lists the streets of the plot's place
    QZ_DBComboBox_Strasse = new TQZIBComboEdit(box);
    QZ_DBComboBox_Strasse->setObjectName(QStringLiteral("QZ_DBComboBox_Strasse"));
    QZ_DBComboBox_Strasse->SetDataSource(vd);
    QZ_DBComboBox_Strasse->SetDataField(QStringLiteral("GR_STRASSE"));
    QZ_DBComboBox_Strasse->SetIB_Database(m_dm->IBDatabase_Quendra);
    QZ_DBComboBox_Strasse->SetIB_TableName(QStringLiteral("N_ORT_STRASSE"));
    // Only the column of the filter is fixed here. Its value is set by Strasse_Betreten on each
    // entry and cleared by Strasse_Verlassen, so a changed place takes effect the next time the
    // field is entered.
    QZ_DBComboBox_Strasse->IB_RefEnabled = true;
    QZ_DBComboBox_Strasse->IB_RefField = QStringLiteral("ORTNAME");
    QZ_DBComboBox_Strasse->DatafieldListe = QStringLiteral("BEZ");
    // the list keeps its order in SORT_ORDER (the default), which its keys
    // rewrite: never in the street's name
    QZ_DBComboBox_Strasse->OnEnter = [this](QObject *) { Strasse_Betreten(); };
    QZ_DBComboBox_Strasse->OnExit = [this](QObject *) { Fehler_Anzeigen([this] { Strasse_Verlassen(); }); };
    GD_Ed_Hausnummer = edit("GD_Ed_Hausnummer", "GR_HAUSNUMMER");
    raster->addWidget(new QLabel(QStringLiteral("PLZ / Ort/Gemeinde(teil):"), box), 0, 0);
    raster->addWidget(GD_Ed_PLZ, 0, 1);
    raster->addWidget(GD_Ed_Ort_Gemeinde, 0, 2, 1, 2);
    raster->addWidget(new QLabel(QStringLiteral("Straße / Haus-Nr.:"), box), 1, 0);
    raster->addWidget(QZ_DBComboBox_Strasse, 1, 1, 1, 2);
    raster->addWidget(GD_Ed_Hausnummer, 1, 3);

    // the land register and the parcels of its current row
    const auto liste = [&](const char *name, data::DataSource *quelle, const QList<data::GridColumn> &spalten,
                           data::DBNavigator *&nav, int spalte) {
        auto *grid = new data::DBTableView(box);
        grid->setObjectName(QString::fromLatin1(name));
        grid->setDataSource(quelle);
        grid->setColumnLayout(spalten);
        // the header and a few rows stay visible however small the window
        grid->setMinimumHeight(96);
        nav = new data::DBNavigator(box);
        nav->setDataSource(quelle);
        // Any answer but Yes returns false and keeps the row.
        nav->confirmDelete = [] {
            return MessageDlg(QStringLiteral("Datensatz löschen?"), MessageType::Confirmation,
                              DialogButton::Yes | DialogButton::No)
                   == ModalResult::Yes;
        };
        // Navigator and grid span two of the four columns: spalte 0 takes columns 0 and 1, spalte
        // 2 takes 2 and 3, so both lists stand side by side.
        raster->addWidget(nav, 2, spalte, 1, 2);
        raster->addWidget(grid, 3, spalte, 1, 2);
        return grid;
    };
    GD_Grid_Grundbuch = liste("GD_Grid_Grundbuch", m_dm->DS_Grundbuch,
                              {{QStringLiteral("GRUNDBUCHBEZIRK"), 140, QStringLiteral("Grundbuchbezirk")},
                               {QStringLiteral("GRUNDBUCHBAND"), 50, QStringLiteral("Band")},
                               {QStringLiteral("GRUNDBUCHBLATT"), 50, QStringLiteral("Blatt")},
                               {QStringLiteral("GRUNDBUCH_LFD_NR"), 50, QStringLiteral("lfd. Nr.")}},
                              GD_Nav_Grundbuch, 0);
    GD_Grid_Kataster = liste("GD_Grid_Kataster", m_dm->DS_Flurstueck,
                             {{QStringLiteral("GEMARKUNG"), 120, QStringLiteral("Gemarkung")},
                              {QStringLiteral("FLUR"), 40, QStringLiteral("Flur")},
                              {QStringLiteral("FLURSTUCK_1"), 60, QStringLiteral("Flurstück")},
                              {QStringLiteral("FLURSTUCK_2"), 40, QStringLiteral(" ")},
                              {QStringLiteral("TEILFLAECHE"), 80, QStringLiteral("Teilfläche [m²]")},
                              {QStringLiteral("FLAECHE"), 80, QStringLiteral("Fläche [m²]")},
                              {QStringLiteral("CALC_HAUPTFLURSTUECK"), 80, QStringLiteral("Hauptflurstück")}},
                             GD_Nav_Kataster, 2);
    // A view does not own its delegate, so the delegate gets the grid as parent. That parentage is
    // also how Setze_Kataster_Spaltenfarben finds it again; until that call it colours nothing.
    GD_Grid_Kataster->setItemDelegate(new GrundstueckSpaltenfarben(GD_Grid_Kataster));
    // the buttons beside the grids
    const auto knopfzeile = [&](int spalte, TQZBitBtn *&assistent, const char *assistentName, const QString &hinweis,
                                QPushButton *&alb, QPushButton *&aaa, bool kataster) {
        // Hands the three buttons back through the reference parameters. The flag kataster tells
        // the two rows apart, first in the object names and later in the click handlers.
        auto *zeile = new QHBoxLayout;
        assistent = new TQZBitBtn(QString(), box);
        assistent->setObjectName(QString::fromLatin1(assistentName));
        assistent->setToolTip(hinweis);
        // Both marks start as "not filled"; Markiere_Grundbuchknoepfe and the two callbacks of the
        // data module switch them later.
        Setze_Assistent_Glyph(assistent, false);
        alb = new QPushButton(QStringLiteral("ALB"), box);
        alb->setObjectName(kataster ? QStringLiteral("btnALB_Kataster") : QStringLiteral("btnALB_Grundbuch"));
        aaa = new QPushButton(QStringLiteral("AAA"), box);
        aaa->setObjectName(kataster ? QStringLiteral("btnAAA_Kataster") : QStringLiteral("btnAAA_Grundbuch"));
        // The button is connected like the others but starts hidden, so its handler works as soon
        // as the button is shown.
        aaa->hide();
        zeile->addWidget(assistent);
        zeile->addWidget(alb);
        zeile->addWidget(aaa);
        zeile->addStretch(1);
        raster->addLayout(zeile, 4, spalte, 1, 2);
        // kataster is captured by value: the click comes long after this builder has returned,
        // when a reference to its parameter would be dangling.
        connect(alb, &QPushButton::clicked, this, [this, kataster] { Fehler_Anzeigen([&] { ALB_Click(kataster); }); });
        connect(aaa, &QPushButton::clicked, this, [this, kataster] { Fehler_Anzeigen([&] { AAA_Click(kataster); }); });
    };
    knopfzeile(0, sbGrundbuch, "sbGrundbuch", QStringLiteral("Eingabe zusätzlicher Grundbuchangaben "),
               btnALB_Grundbuch, btnAAA_Grundbuch, false);
    knopfzeile(2, SB_Katasterangaben, "SB_Katasterangaben", QStringLiteral("Eingabe zusätzlicher Katasterangaben "),
               btnALB_Kataster, btnAAA_Kataster, true);
    connect(sbGrundbuch, &QPushButton::clicked, this, [this] { Fehler_Anzeigen([this] { sbGrundbuchClick(); }); });
    connect(SB_Katasterangaben, &QPushButton::clicked, this,
            [this] { Fehler_Anzeigen([this] { SB_KatasterangabenClick(); }); });
    // the totals
    GD_Gesamtteilflaeche = edit("GD_Gesamtteilflaeche", "GR_GESAMTTEILFLAECHE", ttCalc);
    GD_Gesamtflaeche = edit("GD_Gesamtflaeche", "GR_GESAMTFLAECHE", ttCalc);
    // The totals are results, so they are read-only and the Tab key passes over them.
    for (TQZ_DBEdit *e : {GD_Gesamtteilflaeche, GD_Gesamtflaeche}) {
        e->SetReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
    }
    auto *summen = new QHBoxLayout;
    summen->addStretch(1);
    summen->addWidget(new QLabel(QStringLiteral("Gesamtteilfläche"), box));
    summen->addWidget(GD_Gesamtteilflaeche);
    summen->addWidget(new QLabel(QStringLiteral("m²"), box));
    summen->addWidget(new QLabel(QStringLiteral("Gesamt(teil)fläche"), box));
    summen->addWidget(GD_Gesamtflaeche);
    summen->addWidget(new QLabel(QStringLiteral("m²"), box));
    raster->addLayout(summen, 5, 0, 1, 4);
    // the parcels' seven columns, their required area among them, get the
    // larger share of the width; the land register needs four
    raster->setColumnStretch(1, 2);
    // Against the 2 of column 1 this shares spare width about 2 to 3; columns 0 and 2 have no
    // stretch.
    raster->setColumnStretch(3, 3);
    // The cast is unchecked: the page must already have a box layout, otherwise the behaviour is
    // undefined.
    static_cast<QBoxLayout *>(seite->layout())->addWidget(box);

    // the grids' events
    connect(GD_Grid_Grundbuch, &QAbstractItemView::clicked, this,
            [this] { Fehler_Anzeigen([this] { Oeffne_Flurstuecke_Grundbuch(); }); });
    // Each button of the land-register navigator can change the current row, so the parcels are
    // reloaded after a click on any of them. On the parcels' navigator the signal is pressed, not
    // clicked: it is emitted first, which gives the storing of the land-register row its lead.
    for (int b = 0; b < data::DBNavigator::ButtonCount; ++b) {
        connect(GD_Nav_Grundbuch->button(static_cast<data::DBNavigator::Button>(b)), &QToolButton::clicked, this,
                [this] { Fehler_Anzeigen([this] { Oeffne_Flurstuecke_Grundbuch(); }); });
        // every action on the parcels first stores the land-register row
        connect(GD_Nav_Kataster->button(static_cast<data::DBNavigator::Button>(b)), &QToolButton::pressed, this,
                [this] { Fehler_Anzeigen([this] { Post_DataSet(*m_dm->IBQuery_Grundbuch); }); });
    }
    // The grid is both the watched object and the parent of the filter, so the two go together.
    GD_Grid_Kataster->installEventFilter(new GrundstueckEingabetaste(
        GD_Grid_Kataster, [this] { Fehler_Anzeigen([this] { Kataster_Eingabetaste(); }); }));
    // entering and leaving a grid
    Grids_Fokus_Verfolgen(this, {GD_Grid_Grundbuch, GD_Grid_Kataster}, [this](QWidget *grid, bool betreten) {
        // Only two grids are tracked, so whatever is not the cadastre grid is the land register.
        const bool kataster = grid == GD_Grid_Kataster;
        Fehler_Anzeigen([&] {
            if (betreten)
                kataster ? Kataster_Betreten() : Grundbuch_Betreten();
            else
                kataster ? Kataster_Verlassen() : Grundbuch_Verlassen();
        });
    });
    // the assistant marks of the two buttons follow the rows
    m_dm->Grundbuch_Button_Anzeigen = [b = QPointer<TQZBitBtn>(sbGrundbuch), this](bool gefuellt) {
        // The data module keeps this function and may outlive the form. The guarded pointer turns
        // null with the button, and this is used only behind that test.
        if (b)
            Setze_Assistent_Glyph(b, gefuellt);
    };
    m_dm->Kataster_Button_Anzeigen = [b = QPointer<TQZBitBtn>(SB_Katasterangaben), this](bool gefuellt) {
        if (b)
            Setze_Assistent_Glyph(b, gefuellt);
    };
    // A column object names a grid and a field. It is the key under which the rights are kept in
    // Spaltenliste, and its PickList is refilled whenever the grid is entered. The list receives
    // plain pointers while the form owns the objects, so they must not be reset while the list
    // still uses them.
    m_spalteGrundbuchbezirk = std::make_unique<TColumn>();
    m_spalteGrundbuchbezirk->Grid = GD_Grid_Grundbuch;
    m_spalteGrundbuchbezirk->FieldName = QStringLiteral("GRUNDBUCHBEZIRK");
    m_spalteGemarkung = std::make_unique<TColumn>();
    m_spalteGemarkung->Grid = GD_Grid_Kataster;
    m_spalteGemarkung->FieldName = QStringLiteral("GEMARKUNG");
}

// --- field rights ---------------------------------------------------------------------------

void TForm_erfunb::Erweiterte_Rechte_Initialisieren()
{
    // The base class comes first here and last in Erweiterte_Rechte_Freigeben, so the set-up is
    // undone in reverse order. Both columns are entered in the list before the grids are hooked
    // in.
    TForm_StdMDIChild::Erweiterte_Rechte_Initialisieren();
    Spaltenliste->Spalte_Hinzufuegen(m_spalteGrundbuchbezirk.get(), 7, false);
    Spaltenliste->Spalte_Hinzufuegen(m_spalteGemarkung.get(), 11, false);
    Grid_Einhaengen(GD_Grid_Grundbuch);
    Grid_Einhaengen(GD_Grid_Kataster);
    // the place and the street: rights 33 and 34 of the current user
    bool ort = false;
    // False means free. A right without a row in the table therefore restricts nothing.
    bool strasse = false;
    // An error leaves the flags as read so far, and the call after the block still puts both
    // fields into a defined state.
    try {
        std::unique_ptr<data::Query> q = m_dm->Create_SQLQuery();
        q->sql().setText(QStringLiteral("select status, id_n_feldauswahl_feld as id from benutzerrechte where "
                                        "id_benutzerverwaltung=:iduser and id_n_feldauswahl_feld in (33,34)"));
        q->paramByName(QStringLiteral("iduser")).setAsInteger(MainWindowLink::current().Get_Benutzer_ID());
        q->open();
        for (q->first(); !q->eof(); q->next()) {
            const bool gesetzt = q->fieldByName(QStringLiteral("STATUS")).asInteger() != 0;
            // The query admits only 33 and 34, so the other branch can only be 34. A further right
            // in the query would need a test of its own here.
            if (q->fieldByName(QStringLiteral("ID")).asInteger() == 33)
                ort = gesetzt;
            else
                strasse = gesetzt;
        }
        q->close();
    } catch (...) {
        // without a logged-in user or rights table both stay free
    }
    Setze_Rechte_Ort_Strasse(ort, strasse);
}

// Releases the grids while the column list is still in place. The column objects stay with the
// form, so the rights can be set up again.
void TForm_erfunb::Erweiterte_Rechte_Freigeben()
{
    Grid_Aushaengen(GD_Grid_Grundbuch);
    Grid_Aushaengen(GD_Grid_Kataster);
    TForm_StdMDIChild::Erweiterte_Rechte_Freigeben();
}

// A place bound to the list looks like a calculated field, cannot be typed and is skipped by Tab,
// but still takes the focus on a click. The edit type is also the only record of this right:
// Ist_Ort_Nur_Liste reads it back. The type has to be set before Setze_Typfarben, which colours
// the edit by it.
void TForm_erfunb::Setze_Rechte_Ort_Strasse(bool Ort_Nur_Liste, bool Strasse_Nur_Liste)
{
    GD_Ed_Ort_Gemeinde->setQZ_EditType(Ort_Nur_Liste ? ttCalc : ttEdit);
    GD_Ed_Ort_Gemeinde->SetReadOnly(Ort_Nur_Liste);
    GD_Ed_Ort_Gemeinde->setFocusPolicy(Ort_Nur_Liste ? Qt::ClickFocus : Qt::StrongFocus);
    Setze_Typfarben(GD_Ed_Ort_Gemeinde);
    QZ_DBComboBox_Strasse->SetQZStyle(Strasse_Nur_Liste ? cstComboList : cstStandard);
}

// Any other code that sets the type to ttCalc would also switch Pruefe_Ort_Grundbuchbezirk to its
// strict mode.
bool TForm_erfunb::Ist_Ort_Nur_Liste() const
{
    return GD_Ed_Ort_Gemeinde->QZ_EditType() == ttCalc;
}

// A column that is not in the list, as before the rights are set up, gives a negative index and
// counts as free.
bool TForm_erfunb::Ist_Grundbuchbezirk_Nur_Liste() const
{
    const int i = Spaltenliste->IndexOf_Spalte(m_spalteGrundbuchbezirk.get());
    return i >= 0 && Spaltenliste->Get_Element(i)->Nur_Auswahlliste;
}

// Searches the children of the grid for the delegate. It has no meta-object of its own, so
// dynamic_cast is needed instead of qobject_cast. Call it again when the colour setting changes,
// because the delegate keeps a copy.
void TForm_erfunb::Setze_Kataster_Spaltenfarben()
{
    // the colour delegate may be wrapped by the pick-list delegate of the rights
    for (QObject *o : GD_Grid_Kataster->children())
        if (auto *farben = dynamic_cast<GrundstueckSpaltenfarben *>(o))
            farben->Setze({QStringLiteral("GEMARKUNG"), QStringLiteral("FLURSTUCK_1"), QStringLiteral("FLAECHE")},
                          toQColor(Standardeinstellungen().HG_Mussfarbe));
}

// --- parcels of the current land-register row ----------------------------------------------

void TForm_erfunb::Oeffne_Flurstuecke_Grundbuch()
{
    // Does nothing unless both the contract and the land register are open, so event handlers can
    // call it without a test of their own.
    if (!m_dm->IBQuery_Vertragsdaten->isActive() || !m_dm->IBQuery_Grundbuch->isActive())
        return;
    // The qualifier is needed: inside the class the bare name would find this method and not the
    // free function.
    contract::Oeffne_Flurstuecke_Grundbuch(m_dienste.Vertrag);
}

// Filled means open with at least one row. The second mark only tells about the parcels loaded at
// this moment, so reload them first if the land-register row may have changed.
void TForm_erfunb::Markiere_Grundbuchknoepfe()
{
    Setze_Assistent_Glyph(sbGrundbuch, m_dm->IBQuery_Grundbuch->isActive() && !m_dm->IBQuery_Grundbuch->isEmpty());
    Setze_Assistent_Glyph(SB_Katasterangaben,
                          m_dm->IBQuery_Flurstueck->isActive() && !m_dm->IBQuery_Flurstueck->isEmpty());
}

// The districts on offer depend on the plot's place, which may have changed since the last visit,
// so the pick list is emptied and filled anew on each entry.
void TForm_erfunb::Grundbuch_Betreten()
{
    if (!m_dm->IBQuery_Vertragsdaten->isActive())
        return;
    m_spalteGrundbuchbezirk->PickList.clear();
    Fill_Liste_Filter(*m_dm->IBDatabase_Quendra, QStringLiteral("N_ORT_GRUNDBUCHBEZ"), QStringLiteral("ORTNAME"),
                      m_spalteGrundbuchbezirk->PickList, grundstueckText(*m_dm->IBQuery_Vertragsdaten, "GR_ORTSNAME"));
    Oeffne_Flurstuecke_Grundbuch();
}

// The order matters: the entries are checked against the pick lists before the row is stored, the
// place is compared with the district afterwards, and the parcels are loaded last for the row as
// it then stands. A read-only contract skips the storing but still gets its parcels.
void TForm_erfunb::Grundbuch_Verlassen()
{
    if (!m_dm->IBQuery_Vertragsdaten->isActive())
        return;
    Pruefe_Grid_Auswahllisten(GD_Grid_Grundbuch);
    if (!Nur_Lesen())
        Post_DataSet(*m_dm->IBQuery_Grundbuch);
    Pruefe_Ort_Grundbuchbezirk();
    Oeffne_Flurstuecke_Grundbuch();
}

// The land-register row is stored before work on its parcels starts, so they have a stored row to
// belong to. The cadastral districts on offer follow the land-register district of that row.
void TForm_erfunb::Kataster_Betreten()
{
    if (!m_dm->IBQuery_Vertragsdaten->isActive())
        return;
    if (!Nur_Lesen())
        Post_DataSet(*m_dm->IBQuery_Grundbuch);
    m_spalteGemarkung->PickList.clear();
    Fill_Liste_Filter(*m_dm->IBDatabase_Quendra, QStringLiteral("N_GRUBU_GEMARKUNG"), QStringLiteral("GRUNDBUCHBEZIRK"),
                      m_spalteGemarkung->PickList, grundstueckText(*m_dm->IBQuery_Grundbuch, "GRUNDBUCHBEZIRK"));
}

// Stores the parcel before the district check, because that check may change and store the
// land-register row. The relative land value is calculated after the parcels have been reloaded,
// and checked only after that.
void TForm_erfunb::Kataster_Verlassen()
{
    if (!m_dm->IBQuery_Vertragsdaten->isActive())
        return;
    Pruefe_Grid_Auswahllisten(GD_Grid_Kataster);
    if (!Nur_Lesen())
        Post_DataSet(*m_dm->IBQuery_Flurstueck);
    Pruefe_Grundbuchbezirk_Gemarkung();
    Oeffne_Flurstuecke_Grundbuch();
    m_dm->Calc_Bodenwert_Relativ();
    m_dm->Check_RelBodenwert();
}

// Enter stores a parcel being edited and reloads the list; without an edit in progress it does
// nothing.
void TForm_erfunb::Kataster_Eingabetaste()
{
    data::Query &fs = *m_dm->IBQuery_Flurstueck;
    if (!fs.isActive() || !fs.isEditing())
        return;
    // The key is read before the reload, which loses the position. If the row has no key yet, the
    // search is left out and the position stays where the reload puts it.
    const QVariant id = fs.fieldByName(QStringLiteral("ID")).value();
    Post_DataSet(fs);
    m_dm->Open_Flurstuecke();
    if (id.isValid())
        fs.locate(QStringLiteral("ID"), id);
}

// --- plot address ----------------------------------------------------------------------------

void TForm_erfunb::PLZ_Betreten()
{
    // Serves the postcode and the place alike, since both belong to one pair of fields; which of
    // them was left is told only on leaving, by the flag in the two exit handlers. Without the
    // lookup module, or in a read-only contract, the completion is off.
    if (DM_Nachschlag_Allgemein && !Nur_Lesen())
        Adressfeld_Betreten(*DM_Nachschlag_Allgemein, *m_dm->IBQuery_Vertragsdaten, "GR_POSTLEITZAHL", "GR_ORTSNAME");
}

// Also called by code that sets the place without the user, see grundstueckOrtSetzen and
// AAA_Click.
void TForm_erfunb::Ort_Betreten()
{
    PLZ_Betreten();
}

// The flag true says that the postcode was the field left.
void TForm_erfunb::PLZ_Verlassen()
{
    if (DM_Nachschlag_Allgemein && !Nur_Lesen())
        Adressfeld_Verlassen(*DM_Nachschlag_Allgemein, *m_dm->IBQuery_Vertragsdaten, true, "GR_POSTLEITZAHL",
                             "GR_ORTSNAME");
}

// The flag false says that the place was left. Called after a place has been written by code too,
// so the postcode follows a place nobody typed.
void TForm_erfunb::Ort_Verlassen()
{
    if (DM_Nachschlag_Allgemein && !Nur_Lesen())
        Adressfeld_Verlassen(*DM_Nachschlag_Allgemein, *m_dm->IBQuery_Vertragsdaten, false, "GR_POSTLEITZAHL",
                             "GR_ORTSNAME");
}

void TForm_erfunb::Strasse_Betreten()
{
    const QString ort = grundstueckText(*m_dm->IBQuery_Vertragsdaten, "GR_ORTSNAME");
    // an empty place lists nothing
    QZ_DBComboBox_Strasse->IB_RefValue = ort.isEmpty() ? QStringLiteral(" ") : ort;
}

// The filter value is dropped first, so no old place stays behind in the combo box. Then a street
// without a place may still lead to one.
void TForm_erfunb::Strasse_Verlassen()
{
    QZ_DBComboBox_Strasse->IB_RefValue.clear();
    Setze_Ort_aus_Strasse();
}

// Writes a place found for the plot: the enter and exit handlers of the
// place edit run around it, so that the postcode is completed.
static void grundstueckOrtSetzen(TForm_erfunb &f, TDM_Datenbanken &dm, const QString &ort)
{
    f.Ort_Betreten();
    data::Query &v = *dm.IBQuery_Vertragsdaten;
    // The row must be in edit mode before the field is written. It is not posted here, so the
    // change stays pending with the other entries of the contract.
    Edit_DataSet(v);
    v.fieldByName(QStringLiteral("GR_ORTSNAME")).setAsString(ort);
    f.Ort_Verlassen();
}

// Fills only a gap: a place already entered is kept, and an empty street gives nothing to search
// for. If the search returns no place, the contract is left untouched.
void TForm_erfunb::Setze_Ort_aus_Strasse()
{
    if (Nur_Lesen() || !m_listen || !m_dm->IBQuery_Vertragsdaten->isActive())
        return;
    data::Query &v = *m_dm->IBQuery_Vertragsdaten;
    const QString strasse = grundstueckText(v, "GR_STRASSE");
    if (!grundstueckText(v, "GR_ORTSNAME").isEmpty() || strasse.isEmpty())
        return;
    QString ort;
    m_listen->Suche_Ort_zu_Strasse(strasse, ort);
    if (!ort.isEmpty())
        grundstueckOrtSetzen(*this, *m_dm, ort);
}

// --- consistency of place, land-register district and cadastral district -----------------

void TForm_erfunb::Pruefe_Ort_Grundbuchbezirk()
{
    // With a place that may be typed, a filled one is kept and an empty one is searched for
    // silently. With a place bound to the list, the pair of district and place must exist in the
    // lookup; an empty place is put to that test too. If it fails, the message comes first and
    // then the search.
    if (Nur_Lesen() || !m_listen || !m_dm->IBQuery_Vertragsdaten->isActive())
        return;
    const QString bezirk = grundstueckText(*m_dm->IBQuery_Grundbuch, "GRUNDBUCHBEZIRK");
    if (bezirk.isEmpty())
        return;
    const QString ort = grundstueckText(*m_dm->IBQuery_Vertragsdaten, "GR_ORTSNAME");
    const bool nurListe = Ist_Ort_Nur_Liste();
    if (!nurListe && !ort.isEmpty())
        return; // a typed place is kept
    if (nurListe) {
        if (m_listen->Existiert_Ort_Grundbuchbezirk(bezirk, ort))
            return;
        MessageDlg(kGrundstueckOrtMeldung, MessageType::Information, DialogButton::Ok);
    }
    QString gefunden;
    m_listen->Suche_Ort_zu_Grundbuchbezirk(bezirk, gefunden);
    // No place found means no change to the field; the district check below goes further and
    // clears an invalid district.
    if (gefunden.isEmpty())
        return;
    grundstueckOrtSetzen(*this, *m_dm, gefunden);
}

// The same check one level down: cadastral district against land-register district, followed by
// district against place. A new district found here can thus also bring a new place and, through
// it, a new postcode.
void TForm_erfunb::Pruefe_Grundbuchbezirk_Gemarkung()
{
    if (Nur_Lesen() || !m_listen || !m_dm->IBQuery_Vertragsdaten->isActive())
        return;
    // Only the current parcel counts, not all parcels of the land-register row.
    const QString gemarkung = grundstueckText(*m_dm->IBQuery_Flurstueck, "GEMARKUNG");
    if (gemarkung.isEmpty())
        return;
    const QString bezirk = grundstueckText(*m_dm->IBQuery_Grundbuch, "GRUNDBUCHBEZIRK");
    const bool nurListe = Ist_Grundbuchbezirk_Nur_Liste();
    // Used on the paths where the district stays as it is. A place that may be typed is not looked
    // at then, not even an empty one.
    const auto ortPruefen = [this] {
        if (Ist_Ort_Nur_Liste())
            Pruefe_Ort_Grundbuchbezirk();
    };
    if (!nurListe && !bezirk.isEmpty()) {
        ortPruefen();
        return;
    }
    if (nurListe) {
        if (m_listen->Existiert_Grundbuchbezirk_Gemarkung(gemarkung, bezirk)) {
            ortPruefen();
            return;
        }
        MessageDlg(kGrundstueckBezirkMeldung, MessageType::Information, DialogButton::Ok);
    }
    QString gefunden;
    m_listen->Suche_Grundbuchbezirk_zu_Gemarkung(gemarkung, gefunden);
    // Nothing found: a district that may be typed just stays empty. One bound to the list goes on,
    // because its invalid value has to be cleared below.
    if (!nurListe && gefunden.isEmpty()) {
        ortPruefen();
        return;
    }
    data::Query &g = *m_dm->IBQuery_Grundbuch;
    // Without a land-register row there is no field to write to, and none is created.
    if (g.isEmpty())
        return;
    Edit_DataSet(g);
    data::Field &f = g.fieldByName(QStringLiteral("GRUNDBUCHBEZIRK"));
    if (gefunden.isEmpty())
        f.clear(); // the invalid district goes
    else
        f.setAsString(gefunden);
    // The district is posted at once, unlike the place. The check that follows is unconditional,
    // so after a change an empty place that may be typed is filled as well.
    Post_DataSet(g);
    Pruefe_Ort_Grundbuchbezirk();
}

// --- dialogs of the group ------------------------------------------------------------------

void TForm_erfunb::sbGrundbuchClick()
{
    if (!m_dm->IBQuery_Vertragsdaten->isActive())
        return;
    Verlasse_Auswahlfeld();
    // Declared outside the inner block so that the dialog is destroyed before the check below can
    // show a message of its own.
    int ergebnis = 0;
    {
        TForm_Grundbuch d(m_dienste, this);
        d.setProperty("HelpContext", Hilfekontexte_von(Wert("ART")).Grundbuchgrid);
        ergebnis = Dialog_Zeigen(d);
    }
    if (ergebnis == QDialog::Accepted)
        Pruefe_Ort_Grundbuchbezirk();
    // Runs after a cancelled dialog too, since rows may have changed before the cancel.
    Markiere_Grundbuchknoepfe();
}

// Like entering the grid, the dialog needs the land-register row stored first. The check runs only
// after OK; the reload and the marks follow in either case.
void TForm_erfunb::SB_KatasterangabenClick()
{
    if (!m_dm->IBQuery_Vertragsdaten->isActive())
        return;
    Verlasse_Auswahlfeld();
    if (!Nur_Lesen())
        Post_DataSet(*m_dm->IBQuery_Grundbuch);
    // Read once for both branches; the help page depends on the kind of contract, not on the
    // dialog class.
    const int hilfe = Hilfekontexte_von(Wert("ART")).Katastergrid;
    int ergebnis = 0;
    if (Wert("ART") == 4) {
        // agricultural land has a parcel dialog of its own
        TForm_Flurstueck_LandForst d(m_dienste, this);
        d.setProperty("HelpContext", hilfe);
        ergebnis = Dialog_Zeigen(d);
    } else {
        TForm_zuskat d(m_dienste, this);
        d.setProperty("HelpContext", hilfe);
        ergebnis = Dialog_Zeigen(d);
    }
    if (ergebnis == QDialog::Accepted)
        Pruefe_Grundbuchbezirk_Gemarkung();
    Oeffne_Flurstuecke_Grundbuch();
    Markiere_Grundbuchknoepfe();
}

// --- take-over from the cadastre -------------------------------------------------------------

void TForm_erfunb::ALB_Click(bool Kataster)
{
    // The conditions go from silent to spoken: no open contract does nothing, while a read-only
    // contract and missing settings each explain themselves.
    if (!m_dm->IBQuery_Vertragsdaten->isActive())
        return;
    if (Nur_Lesen()) {
        MessageDlg(QStringLiteral("Der Vertrag ist nur zum Ansehen geöffnet. Daten aus dem ALB lassen sich nur in "
                                  "einen Vertrag übernehmen, der bearbeitet wird."),
                   MessageType::Information, DialogButton::Ok);
        return;
    }
    Verlasse_Auswahlfeld();
    TModulspezifische_Einstellungen *m = MainWindowLink::current().Modulspezifische_Einstellungen();
    // Missing module settings and a connection string of blanks alone are treated alike: there is
    // nothing to connect to.
    if (!m || m->ALB_ConnectionString.trimmed().isEmpty()) {
        MessageDlg(
            QStringLiteral("Sie müssen zuerst in den ALB-Einstellungen die entsprechenden Parameter einstellen."),
            MessageType::Information, DialogButton::Ok);
        return;
    }
    // the dialogs of the cadastre interfaces write into the open contract
    Registrierten_Dialog_Zeigen(
        Kataster ? QStringLiteral("TForm_ALB_Flurstuecksliste") : QStringLiteral("TForm_ALB_Grundbuch"), this, 0);
    // The dialog writes into the contract behind the grids, so the parcels are loaded again
    // whatever its result was.
    Oeffne_Flurstuecke_Grundbuch();
}

// The whole dialog is treated like one visit to the place edit: Ort_Betreten before it,
// Ort_Verlassen after it, but the latter only if the place really changed.
void TForm_erfunb::AAA_Click(bool Kataster)
{
    if (!m_dm->IBQuery_Vertragsdaten->isActive())
        return;
    // Trimmed on both sides of the comparison, so a place that differs only in blanks at its ends
    // does not count as changed.
    const QString vorher = grundstueckText(*m_dm->IBQuery_Vertragsdaten, "GR_ORTSNAME").trimmed();
    Ort_Betreten();
    // kind 1: parcels, kind 2: land-register entries
    Registrierten_Dialog_Zeigen(
        Kataster ? QStringLiteral("TForm_Alkis_Such_Dialog_1") : QStringLiteral("TForm_Alkis_Such_Dialog_2"), this, 0);
    Oeffne_Flurstuecke_Grundbuch();
    // the take-over may set the place: its postcode follows
    if (grundstueckText(*m_dm->IBQuery_Vertragsdaten, "GR_ORTSNAME").trimmed() != vorher)
        Ort_Verlassen();
}
