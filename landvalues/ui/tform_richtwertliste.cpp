/*
 * Supplies the common parts of a window that shows land values as a list and one row in a single
 * view. Seiten_Anlegen comes first, since the other builders' handlers switch between its pages;
 * Liste_Anlegen and Stichtagsfeld create the objects that the sort marks and the offered dates
 * need later. Navigator, grid and single view work on the same data source when they are given the
 * same one. The commands of the buttons run through Fehler_Anzeigen, as do the key date field and
 * closing.
 */
#include "landvalues/ui/tform_richtwertliste.h"

#include "core/db_utils.h"
#include "core/dialogs.h"
#include "core/dienste.h"
#include "core/qz_allgemein.h"
#include "landvalues/ui/tspaltenhervorhebung.h"
#include "platform/data/clientdataset.h"
#include "platform/data/ui/dbnavigator.h"
#include "platform/data/ui/dbtableview.h"
#include "platform/text/ausnahmeprotokoll.h"
#include "search/ui/tform_suchergebnis_sortierung.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QScrollArea>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <utility>

TForm_Richtwertliste::TForm_Richtwertliste(qz::Dienste &Dienste, TDM_Nachschlagelisten_ubbl &Listen, QWidget *owner)
    : TForm_StdDlg(owner)
    , m_dienste(Dienste)
    , m_listen(Listen)
{
    m_hervorhebung = new TSpaltenhervorhebung(this);
}

void TForm_Richtwertliste::Information(const QString &Text)
{
    qz::MessageDlg(Text, qz::MessageType::Information, qz::DialogButton::Ok);
}

// --- building ----------------------------------------------------------------------------------

QTabWidget *TForm_Richtwertliste::Seiten_Anlegen(const QString &Name, std::initializer_list<Reiter> Seiten)
{
    m_seiten = new QTabWidget(this);
    m_seiten->setObjectName(Name);
    for (const Reiter &s : Seiten) {
        s.Widget = new QWidget(m_seiten);
        s.Widget->setObjectName(QString::fromLatin1(s.Name));
    }
    for (const Reiter &s : Seiten)
        m_seiten->addTab(s.Widget, s.Titel);
    // The first entry has to be the list page, because Cancel in the single view returns to it.
    // Seiten must not be empty, as its first element is read here.
    m_listenseite = Seiten.begin()->Widget;
    return m_seiten;
}

// Creates navigator and grid and hands them back through the reference parameters. The
// double-click handler keeps a reference to Zeilen, so the dataset must live as long as the grid
// can send clicks.
void TForm_Richtwertliste::Liste_Anlegen(QWidget *Seite, const QString &Navigatorname, const QString &Gridname,
                                         qz::data::DataSource *Quelle, qz::data::DataSet &Zeilen,
                                         qz::data::DBNavigator *&Navigator, qz::data::DBTableView *&Grid)
{
    Navigator = new qz::data::DBNavigator(Seite);
    Navigator->setObjectName(Navigatorname);
    Navigator->setDataSource(Quelle);
    // a new row is entered in the single view: the navigator's own insert
    // gives way to ours
    QToolButton *einfuegen = qz::brw::Eigenes_Einfuegen(*Navigator);
    connect(einfuegen, &QToolButton::clicked, this, [this] { Fehler_Anzeigen([this] { Einfuegen(); }); });
    Grid = new qz::data::DBTableView(Seite);
    Grid->setObjectName(Gridname);
    Grid->setDataSource(Quelle);
    // Rows cannot be edited in the grid; a double click leads to the single view instead.
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    Navigator->setGrid(Grid);
    m_spalten = std::make_unique<qz::brw::Spaltenhervorhebung>(*Grid, *m_hervorhebung);
    Navigator->confirmDelete = [] {
        return qz::MessageDlg(QStringLiteral("Datensatz löschen?"), qz::MessageType::Confirmation,
                              qz::DialogButton::Yes | qz::DialogButton::No)
               == qz::ModalResult::Yes;
    };
    connect(Grid, &QAbstractItemView::doubleClicked, this, [this, &Zeilen] {
        // In selection mode a double click does not change the page, and neither does one on a
        // closed or empty list.
        if (!m_auswahl && Zeilen.isActive() && !Zeilen.isEmpty())
            m_seiten->setCurrentWidget(TS_Einzelansicht);
    });
}

// Builds the frame of the single view and returns its parts. The caller puts the fields into the
// grid layout and then passes the same frame to Einzelansicht_Abschliessen, which fits it into the
// page.
TForm_Richtwertliste::Einzelrahmen TForm_Richtwertliste::Einzelansicht_Beginnen(QWidget *Seite,
                                                                                const QString &Navigatorname,
                                                                                qz::data::DataSource *Quelle,
                                                                                qz::data::DBNavigator *&Navigator)
{
    auto *aussen = new QVBoxLayout(Seite);
    Navigator = new qz::data::DBNavigator(Seite);
    Navigator->setObjectName(Navigatorname);
    Navigator->setDataSource(Quelle);
    // cancel drops the changes and goes back to the list
    connect(Navigator->button(qz::data::DBNavigator::Cancel), &QToolButton::clicked, this,
            [this] { m_seiten->setCurrentWidget(m_listenseite); });
    aussen->addWidget(Navigator);
    auto *rollen = new QScrollArea(Seite);
    rollen->setWidgetResizable(true);
    rollen->setFrameShape(QFrame::NoFrame);
    auto *inhalt = new QWidget(rollen);
    return {aussen, rollen, inhalt, new QGridLayout(inhalt)};
}

TQZBitBtn *TForm_Richtwertliste::Einzelansicht_Abschliessen(QWidget *Seite, const Einzelrahmen &Rahmen,
                                                            const QString &Name)
{
    // Columns 1 and 4 share the spare width, so what stands in them grows with the window while
    // the other columns keep their size.
    Rahmen.Raster->setColumnStretch(1, 1);
    Rahmen.Raster->setColumnStretch(4, 1);
    Rahmen.Rollen->setWidget(Rahmen.Inhalt);
    Rahmen.Aussen->addWidget(Rahmen.Rollen, 1);
    auto *unten = new QHBoxLayout;
    auto *speichern = new TQZBitBtn(QStringLiteral("&Speichern"), Seite);
    speichern->setObjectName(Name);
    // The button starts disabled; the returned pointer lets the caller enable it.
    speichern->setEnabled(false);
    connect(speichern, &QPushButton::clicked, this, [this] { Fehler_Anzeigen([this] { Speichern(); }); });
    unten->addStretch(1);
    unten->addWidget(speichern);
    Rahmen.Aussen->addLayout(unten);
    return speichern;
}

QComboBox *TForm_Richtwertliste::Stichtagsfeld(QWidget *Eltern)
{
    m_stichtag = new QComboBox(Eltern);
    m_stichtag->setEditable(true);
    // A typed date is accepted as text but does not become a new entry of the offered list.
    m_stichtag->setInsertPolicy(QComboBox::NoInsert);
    // Qt sends this on Enter and when the field loses focus, so a typed date is taken over without
    // a button.
    connect(m_stichtag->lineEdit(), &QLineEdit::editingFinished, this,
            [this] { Fehler_Anzeigen([this] { Stichtag_Verlassen(); }); });
    return m_stichtag;
}

TQZBitBtn *TForm_Richtwertliste::Knopf(const char *Name, const QString &Text, std::function<void()> Befehl)
{
    auto *b = new TQZBitBtn(Text, Panel_X);
    b->setObjectName(QString::fromLatin1(Name));
    connect(b, &QPushButton::clicked, this, [this, Befehl = std::move(Befehl)] { Fehler_Anzeigen(Befehl); });
    // Each button goes before the last three entries of the bar, so buttons stand in the order of
    // their calls: with three entries the first lands at index 0 and the next at index 1.
    Knopfleiste->insertWidget(Knopfleiste->count() - 3, b);
    return b;
}

// Finds an editor by its object name, "F_ZONE" for the column ZONE. Returns null when the single
// view has no such widget, so callers must test the result.
QWidget *TForm_Richtwertliste::Editor(const QString &Spalte) const
{
    return TS_Einzelansicht->findChild<QWidget *>(QStringLiteral("F_") + Spalte);
}

// --- closing -------------------------------------------------------------------------------------

void TForm_Richtwertliste::done(int r)
{
    // Accepting with m_offen set first takes over the entries. gut becomes true after Uebernehmen
    // has returned, so an exception shown by Fehler_Anzeigen leaves it false and the window stays
    // open.
    if (r == static_cast<int>(qz::ModalResult::Ok) && m_offen) {
        bool gut = false;
        Fehler_Anzeigen([&] {
            Uebernehmen();
            gut = true;
        });
        if (!gut)
            return;
    }
    // Runs on every way out, after the entries were taken over; an error shown here does not stop
    // the window from closing.
    Fehler_Anzeigen([this] { Schliessen(); });
    TForm_StdDlg::done(r);
}

// An exception leaving a noexcept function would end the program, so whatever Schliessen throws is
// logged under Ort and goes no further.
void TForm_Richtwertliste::Schliessen_Beim_Abbau(const char *Ort) noexcept
{
    try {
        Schliessen();
    } catch (...) {
        qz::Ausnahme_Protokollieren(Ort);
    }
}

// --- the list and the single view ---------------------------------------------------------------

void TForm_Richtwertliste::Einfuegen()
{
    // The page changes before the row is appended, so the ZONE editor is visible when it gets the
    // focus below. In selection mode the current page stays.
    if (!m_auswahl)
        m_seiten->setCurrentWidget(TS_Einzelansicht);
    Liste().append();
    Neue_Zeile();
    if (QWidget *zone = Editor(QStringLiteral("ZONE")))
        zone->setFocus();
}

void TForm_Richtwertliste::Stichtag_Verlassen()
{
    qz::brw::Stichtag_Uebernehmen(Liste(), m_stichtag->currentText());
}

void TForm_Richtwertliste::Buchen_Oder_Einzelansicht()
{
    try {
        Post_DataSet(Liste());
    } catch (...) {
        // a row that cannot be posted stays in the single view
        QSignalBlocker sperre(m_seiten);
        // The blocker silences the tab widget's own signals, so handlers of a page change do not
        // run in the middle of the failure; the page still changes. The exception goes on to the
        // caller, which must not treat the row as posted.
        m_seiten->setCurrentWidget(TS_Einzelansicht);
        throw;
    }
}

// Refills the key dates and drops the text entered before. An empty combo box makes its first new
// entry current, so with Leer_Zuerst the field starts blank and otherwise shows the first date.
void TForm_Richtwertliste::Stichtage_Anbieten(bool Leer_Zuerst)
{
    QStringList stichtage;
    Fuelle_Jahresstichtage(stichtage);
    m_stichtag->clear();
    if (Leer_Zuerst)
        m_stichtag->addItem(QString());
    m_stichtag->addItems(stichtage);
}

// Needs the m_spalten object made by Liste_Anlegen. Old marks are cleared first so that just ZONE
// and CALC_STICHTAG remain marked.
void TForm_Richtwertliste::Sortierspalten_Zuruecksetzen()
{
    m_spalten->Leeren();
    m_spalten->Setzen(QStringLiteral("ZONE"), true);
    m_spalten->Setzen(QStringLiteral("CALC_STICHTAG"), true);
}

// Besides answering, this tells the user when the right is missing, so callers need no message of
// their own.
bool TForm_Richtwertliste::Darf_Aendern() const
{
    if (m_dienste.Anmeldung.Hat_Recht(qz::Benutzerrecht::Change_Nachschlag))
        return true;
    Information(QStringLiteral("Sie haben keine Berechtigung die Daten zu verändern."));
    return false;
}
