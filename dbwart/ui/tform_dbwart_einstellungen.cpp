// The main window's settings pages: central settings, committee codes, the
// GIS settings and the deletion of program users.

#include "core/anmeldefehler.h"
#include "core/db_utils.h"
#include "core/dialogs.h"
#include "dbwart/programmbenutzer.h"
#include "dbwart/tdm_dbwart.h"
#include "dbwart/tplausidaten.h"
#include "dbwart/ui/tfform_benutzerrechte.h"
#include "dbwart/ui/tform_bwk_anteile.h"
#include "dbwart/ui/tform_dbwart.h"
#include "dbwart/ui/tform_dbwart_plausi.h"
#include "dbwart/ui/tform_doppelauswahl.h"
#include "dbwart/ui/tform_feldauswahl_eximport.h"
#include "dbwart/ui/tform_hilfedatei_konfig.h"
#include "dbwart/ui/tform_immobilienmarktbericht.h"
#include "dbwart/ui/tform_neuberechnung.h"
#include "dbwart/ui/tform_nhk2010_gnd.h"
#include "dbwart/ui/tformanonymisierung.h"
#include "dbwart/ui/tframe_gis_einstellungen.h"
#include "dbwart/ui/tframe_programmeinstellungen.h"
#include "dbwart/ui/tfrm_schablonetextfelder.h"
#include "platform/data/field.h"
#include "platform/data/query.h"
#include "platform/data/ui/dbnavigator.h"
#include "platform/data/ui/dbtableview.h"
#include "platform/firebird/database.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace qz::dbwart {

namespace {

// Field, width and heading of each column in the grid of the committee codes; applied by
// Einstellungsseite_Gewechselt() whenever the page is opened.
const QList<data::GridColumn> kKennungsspalten {
    {QStringLiteral("BEZ"), 200, QStringLiteral("Kennung")},
    {QStringLiteral("BEZ_QUENDRAWEB"), 200, QStringLiteral("QuendraWeb Mandant")}};

// The current user of the list, positioned in the dataset; false without one.
bool aufAuswahl(data::Query &q, const QListWidget *liste)
{
    // currentRow() is -1 when nothing is chosen, which the next check turns into false.
    const int zeile = liste->currentRow();
    if (!q.isActive() || zeile < 0)
        return false;
    // List rows count from 0 and records from 1, so row 2 is record 3. This holds only while the
    // list shows the records in the dataset's order, so the list has to be filled again after each
    // reopening of the dataset.
    q.setRecNo(zeile + 1);
    return true;
}

// The dialog buttons of the settings pages: sub-page, group (created at
// the end of the page unless the page has it), object name, caption, hint,
// handler.
struct Dialogknopf {
    // Page, group, caption and hint are read as UTF-8 because of their umlauts; the object name is
    // read as Latin-1 and has to stay plain ASCII.
    const char *seite, *gruppe, *name, *text, *hinweis;
    // A pointer to the member function, so that one loop can connect all the rows of the table.
    void (TForm_DBWart::*klick)();
};
// Page and group titles are compared character by character, so the blanks around a title and a
// doubled "&&" (shown as a single ampersand) belong to them. Rows with the same page and group
// share one box, with their buttons in table order: cxButton2 and cxButton7 both land in
// "Sonstiges".
const Dialogknopf kDialogknoepfe[] = {
    {"Allgemein", "Sonstiges", "cxButton2", "Ex-/Import er&w. Auswahlfelder", "", &TForm_DBWart::cxButton2Click},
    {"Allgemein", "Sonstiges", "cxButton7", "&Datenbank anonymisieren", "", &TForm_DBWart::cxButton7Click},
    {"Allgemein", "Anbindung Hilfedatei", "btnHilfedatei", "Konfigurieren", "", &TForm_DBWart::btnHilfedateiClick},
    {"Vorgabewerte", "NHK", "cxButtonNHK2010_GND", "&GND", "Vorgabewerte Gesamtnutzungsdauern",
     &TForm_DBWart::cxButtonNHK2010_GNDClick},
    {"Vorgabewerte", "Bewertungsansätze einzelnen BWK-Anteile", "cxButton10", "Vorgabewerte", "",
     &TForm_DBWart::cxButton10Click},
    {"Vorgabewerte", " Schablone für freie Eingabefelder ", "cxbt_STVorgabewerte", "Vorgabewerte", "",
     &TForm_DBWart::cxbt_STVorgabewerteClick},
    {"Schnittstellen && Statistiken", "Immobilienmarktbericht Deutschland", "btnIMBD", "Spalten bearbeiten", "",
     &TForm_DBWart::btnIMBDClick},
    {"Schnittstellen && Statistiken", "Immobilienmarktbericht Länder Deutschland", "cxButton8", "Spalten bearbeiten",
     "", &TForm_DBWart::cxButton8Click},
    {"Schnittstellen && Statistiken", "Immobilienmarktbericht Marktsegmente", "cxButton9", "Spalten bearbeiten", "",
     &TForm_DBWart::cxButton9Click},
};

// The group box of a sub-page with that title, made at the end of the page
// when there is none.
QGroupBox *gruppeAuf(QWidget *seite, const QString &titel)
{
    // The search also goes through nested widgets, so a box inside another container of the page
    // is found too.
    for (QGroupBox *g : seite->findChildren<QGroupBox *>())
        if (g->title() == titel)
            return g;
    auto *box = new QGroupBox(titel);
    new QVBoxLayout(box);
    // Inserts before the last item of the page's layout, which therefore stays last: with 4 items
    // the box gets index 3 and the old last item moves to 4. The page must have a QVBoxLayout, as
    // the cast does not check it.
    auto *l = static_cast<QVBoxLayout *>(seite->layout());
    l->insertWidget(l->count() - 1, box);
    return box;
}

} // namespace

// Finds a button anywhere below the "Programmeinstellungen" page, so that page must exist and
// baueEinstellungsseiten() must have run. An unknown name gives null.
QPushButton *TForm_DBWart::Einstellungsknopf(const QString &name) const
{
    return Quendra.seiten.value(QStringLiteral("Programmeinstellungen"))->findChild<QPushButton *>(name);
}

// Needs the pages of the main database and the user list to be built already, since it hangs its
// widgets into both. Each click handler runs through sicher(), because an exception must not leave
// a slot and pass into Qt's event loop.
void TForm_DBWart::baueEinstellungsseiten()
{
    Einstellungsseiten =
        new TFrame_Programmeinstellungen(Quendra.seiten.value(QStringLiteral("Programmeinstellungen")),
                                         Quendra.seiten.value(QStringLiteral("Grundstuecksmarktbericht")));
    GIS_Seite = new TFrame_GIS_Einstellungen(Quendra.seiten.value(QStringLiteral("GIS")));

    // the committee codes on the sub-page "Allgemein"
    Kennungen = new TGutachterausschusskennungen(m_dm.Quendra(), this);
    auto *grid = new data::DBTableView;
    grid->setObjectName(QStringLiteral("cxGridGAAKennung"));
    // Grid and navigator share one data source, so the navigator's buttons act on the record that
    // is current in the grid.
    grid->setDataSource(Kennungen->Quelle());
    grid->setMinimumHeight(140);
    auto *navigator = new data::DBNavigator;
    navigator->setObjectName(QStringLiteral("DBNavigator_GAAKennung"));
    navigator->setDataSource(Kennungen->Quelle());
    navigator->setGrid(grid);
    navigator->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    navigator->setMaximumHeight(30);
    // The fixed positions 0 to 2 put label, grid and navigator above whatever the sub-page already
    // holds; the rule editor's button later takes position 3, directly below them.
    auto *allgemein = static_cast<QVBoxLayout *>(Einstellungsseiten->Unterseite(QStringLiteral("Allgemein"))->layout());
    allgemein->insertWidget(0, new QLabel(QStringLiteral("Gutachterausschusskennungen")));
    allgemein->insertWidget(1, grid);
    allgemein->insertWidget(2, navigator);

    // deleting a program user, beside the list of users
    Button_Quendra_Benutzer_Loeschen = new QPushButton(QStringLiteral("Ausgewählten Benutzer löschen"));
    Button_Quendra_Benutzer_Loeschen->setObjectName(QStringLiteral("Button_Quendra_Benutzer_Loeschen"));
    Button_Quendra_Benutzer_Loeschen->setToolTip(QStringLiteral(" Ausgewählten Benutzer löschen "));
    cxButton5 = new QPushButton(QStringLiteral("Benutzerrechte verwalten"));
    cxButton5->setObjectName(QStringLiteral("cxButton5"));
    Button_Benutzer_Anmeldesperre = new QPushButton(QStringLiteral("Anmeldesperre aufheben"));
    Button_Benutzer_Anmeldesperre->setObjectName(QStringLiteral("Button_Benutzer_Anmeldesperre"));
    Button_Benutzer_Anmeldesperre->setToolTip(
        QStringLiteral("Lässt den ausgewählten Benutzer, dessen Anmeldung nach fehlgeschlagenen Versuchen unter "
                       "seinem Namen warten muss, sofort wieder an."));
    // The buttons form a column of their own in row 3, column 1 of the user page's grid; the
    // stretch at its end keeps them together at the top.
    if (auto *l = qobject_cast<QGridLayout *>(ListBox_Benutzer->parentWidget()->layout())) {
        auto *knoepfe = new QVBoxLayout;
        knoepfe->addWidget(Button_Quendra_Benutzer_Loeschen);
        knoepfe->addWidget(cxButton5);
        knoepfe->addWidget(Button_Benutzer_Anmeldesperre);
        knoepfe->addStretch();
        l->addLayout(knoepfe, 3, 1);
    }
    connect(Button_Quendra_Benutzer_Loeschen, &QPushButton::clicked, this,
            [this] { sicher([this] { Button_Quendra_Benutzer_LoeschenClick(); }); });
    connect(cxButton5, &QPushButton::clicked, this, [this] { sicher([this] { cxButton5Click(); }); });
    connect(Button_Benutzer_Anmeldesperre, &QPushButton::clicked, this,
            [this] { sicher([this] { Benutzer_Anmeldesperre_Aufheben(); }); });

    // the rule editor below the committee codes; the recalculation defaults
    cxButton1 = new QPushButton(QStringLiteral("Prüfungen bearbeiten"));
    cxButton1->setObjectName(QStringLiteral("cxButton1"));
    allgemein->insertWidget(3, cxButton1, 0, Qt::AlignLeft);
    connect(cxButton1, &QPushButton::clicked, this, [this] { sicher([this] { cxButton1Click(); }); });
    cxButton3 = new QPushButton(QStringLiteral("Vorgabewerte &Neuberechnung"));
    cxButton3->setObjectName(QStringLiteral("cxButton3"));
    // Each box goes in before the layout's last item and so below the boxes added earlier: first
    // the recalculation, then agriculture and forestry, then the new groups from the button table.
    if (QWidget *vorgaben = Einstellungsseiten->Unterseite(QStringLiteral("Vorgabewerte"))) {
        auto *box = new QGroupBox(QStringLiteral("Vertragsneuberechnung"));
        (new QVBoxLayout(box))->addWidget(cxButton3, 0, Qt::AlignLeft);
        auto *l = static_cast<QVBoxLayout *>(vorgaben->layout());
        l->insertWidget(l->count() - 1, box);
    }
    connect(cxButton3, &QPushButton::clicked, this, [this] { sicher([this] { cxButton3Click(); }); });
    // This button belongs to the settings frame, the second one is made just below; both open the
    // same dialog through cxButton4Click().
    connect(Einstellungsseiten->cxBtnGrundstuecksregelgr, &QPushButton::clicked, this,
            [this] { sicher([this] { cxButton4Click(); }); });
    if (QWidget *vorgaben = Einstellungsseiten->Unterseite(QStringLiteral("Vorgabewerte"))) {
        auto *box = new QGroupBox(QStringLiteral("Flächen der Land- und Forstwirtschaft Nutzungsart"));
        auto *knopf = new QPushButton(QStringLiteral("Vorgabewerte"));
        knopf->setObjectName(QStringLiteral("cxButton4_LuF"));
        (new QVBoxLayout(box))->addWidget(knopf, 0, Qt::AlignLeft);
        auto *l = static_cast<QVBoxLayout *>(vorgaben->layout());
        l->insertWidget(l->count() - 1, box);
        connect(knopf, &QPushButton::clicked, this, [this] { sicher([this] { cxButton4Click(); }); });
    }
    // Runs after the frame is built, because gruppeAuf() has to see the boxes a page brings along
    // before it adds one of its own.
    for (const Dialogknopf &k : kDialogknoepfe) {
        QWidget *seite = Einstellungsseiten->Unterseite(QString::fromUtf8(k.seite));
        // A row whose sub-page does not exist is passed over; Einstellungsknopf() then finds no
        // button under that name.
        if (!seite)
            continue;
        QGroupBox *box = gruppeAuf(seite, QString::fromUtf8(k.gruppe));
        auto *knopf = new QPushButton(QString::fromUtf8(k.text));
        knopf->setObjectName(QLatin1String(k.name));
        knopf->setToolTip(QString::fromUtf8(k.hinweis));
        // Boxes made by gruppeAuf() have a vertical layout, while a box of the page itself may
        // have a form layout, where the button gets a row of its own.
        if (auto *form = qobject_cast<QFormLayout *>(box->layout()))
            form->addRow(knopf);
        else
            box->layout()->addWidget(knopf);
        box->layout()->setAlignment(knopf, Qt::AlignLeft);
        // The member pointer is copied, so the connection does not depend on the loop variable
        // after the loop has moved on.
        const auto klick = k.klick;
        connect(knopf, &QPushButton::clicked, this, [this, klick] { sicher([this, klick] { (this->*klick)(); }); });
    }
}

void TForm_DBWart::btnHilfedateiClick()
{
    TForm_Hilfedatei_Konfig dialog(m_dm.Quendra(), this);
    dialog.exec();
}

void TForm_DBWart::cxButtonNHK2010_GNDClick()
{
    TForm_NHK2010_GND dialog(m_dm.Quendra(), this);
    dialog.exec();
}

void TForm_DBWart::cxButton10Click()
{
    TForm_BWK_Anteile dialog(m_dm.Quendra(), this);
    dialog.exec();
}

void TForm_DBWart::cxbt_STVorgabewerteClick()
{
    Tfrm_SchabloneTextfelder dialog(m_dm.Quendra(), this);
    dialog.exec();
}

void TForm_DBWart::cxButton7Click()
{
    TFormAnonymisierung dialog(m_dm, this);
    dialog.exec();
}

// Keeps the user list and the dialog on the same user: the current user goes into the dialog, and
// whichever user the dialog ends on becomes the current record again. The lookup database is
// opened when needed and is not closed again here.
void TForm_DBWart::cxButton2Click()
{
    TForm_Feldauswahl_ExImport dialog(m_dm, this);
    data::Query &benutzer = m_dm.Programmzugang();
    // Remembered before anything is reopened: if the user dataset was closed at the start, it
    // stays closed and the list is left alone.
    const bool offen = benutzer.isActive();
    // An edit still pending is posted first, so that the reopening below does not meet a
    // half-edited record.
    Post_DataSet(benutzer);
    // 0 stands for no user, given when the dataset is closed or empty.
    dialog.Setze_Benutzer(offen && !benutzer.isEmpty() ? benutzer.fieldByName(QStringLiteral("ID")).asInteger() : 0);
    // the users anew, on the dialog's user
    auto neuPositionieren = [this, offen, &dialog, &benutzer] {
        if (!offen)
            return;
        // Closing commits the dataset's own transaction and reopening reads the rows afresh. The
        // position is lost with that, hence the search by ID before the list is filled again.
        m_dm.Close_Programmzugang();
        m_dm.Open_Programmzugang();
        benutzer.locate(QStringLiteral("ID"), dialog.Benutzer());
        zeigeBenutzer();
    };
    neuPositionieren();
    if (!m_dm.Nachschlag().isConnected())
        Button_Nachschlag_OpenClick();
    try {
        dialog.exec();
    } catch (...) {
        // The list is brought up to date after a failure too; the error then goes on to sicher(),
        // which shows it.
        neuPositionieren();
        throw;
    }
    neuPositionieren();
}

void TForm_DBWart::btnIMBDClick()
{
    Marktbericht_Spalten(StatistikDynArt::Allgemein);
}

void TForm_DBWart::cxButton8Click()
{
    Marktbericht_Spalten(StatistikDynArt::Laender);
}

void TForm_DBWart::cxButton9Click()
{
    Marktbericht_Spalten(StatistikDynArt::Marktsegmente);
}

// Shared by the three market-report buttons, which differ only in the variant they pass. The
// dialog lives inside the try block, so it is destroyed before the dataset is closed, both after a
// normal end and after an exception.
void TForm_DBWart::Marktbericht_Spalten(StatistikDynArt art)
{
    TStatistikDynSpalten &spalten = m_dm.Statistik_Dyn(art);
    try {
        // Opened inside the try block, so that a failure halfway through opening also ends in
        // Schliessen().
        spalten.Oeffnen();
        TForm_Immobilienmarktbericht dialog(m_dm, art, this);
        dialog.PC_IMBD->setCurrentWidget(dialog.TS_Uebersicht);
        dialog.exec();
    } catch (...) {
        spalten.Schliessen();
        throw;
    }
    spalten.Schliessen();
}

// Reached from both defaults buttons, the one for the "Grundstuecksregelgr" and the one for
// agriculture and forestry.
void TForm_DBWart::cxButton4Click()
{
    TForm_Doppelauswahl dialog(m_dm.Doppelauswahl(), this);
    dialog.exec();
}

void TForm_DBWart::cxButton1Click()
{
    // Stays false unless the editor ends with OK, so Cancel and closing the window both discard
    // the changes.
    bool ok = false;
    try {
        TForm_DBWart_Plausi editor(m_dm, this);
        ok = editor.exec() == QDialog::Accepted;
    } catch (...) {
        // After an error the changes are discarded before the exception goes on; without this the
        // rule data would stay open.
        m_dm.Plausi().Close_Plausi(false);
        throw;
    }
    // By now the editor is already destroyed, as its scope ended with the try block, so no widget
    // is still showing the data being closed.
    m_dm.Plausi().Close_Plausi(ok);
}

void TForm_DBWart::cxButton3Click()
{
    TForm_Neuberechnung dialog(m_dm.Quendra(), this);
    dialog.exec();
}

void TForm_DBWart::Einstellungen_Lesen()
{
    Einstellungsseiten->Lesen(m_dm.Quendra());
}

// Has to run while the main database is still connected, since the settings are written to it. The
// GIS page and the committee codes are closed first, even without a connection, so neither is left
// open when the function returns early.
void TForm_DBWart::Einstellungen_Schreiben()
{
    GIS_Seite->Schliessen();
    Kennungen->Schliessen();
    if (!m_dm.Quendra().isConnected())
        return;
    // Schreiben() collects its warnings instead of stopping at one; they are shown one after
    // another when the writing is over.
    const QStringList warnungen = Einstellungsseiten->Schreiben(m_dm.Quendra());
    for (const QString &w : warnungen)
        MessageDlg(w, MessageType::Warning, DialogButton::Ok);
}

// Keeps the datasets of the GIS page and the committee codes open only while their page is in
// front. Moving from GIS to the programme settings closes the first and opens the second; on
// another page both are closed.
void TForm_DBWart::Einstellungsseite_Gewechselt()
{
    QWidget *seite = Quendra.PageControl->currentWidget();
    // Without a settings group from the "/GIS:" switch the page is shown but its data stays
    // closed.
    if (seite == Quendra.seiten.value(QStringLiteral("GIS")) && !m_gisGruppe.isEmpty())
        GIS_Seite->Oeffnen(m_dm.Quendra(), m_gisGruppe);
    else
        GIS_Seite->Schliessen();
    if (seite == Quendra.seiten.value(QStringLiteral("Programmeinstellungen"))) {
        Kennungen->Oeffnen();
        // The columns are set again after each opening rather than once when the grid is built.
        if (auto *grid = Quendra.seiten.value(QStringLiteral("Programmeinstellungen"))
                             ->findChild<data::DBTableView *>(QStringLiteral("cxGridGAAKennung")))
            grid->setColumnLayout(kKennungsspalten);
    } else {
        Kennungen->Schliessen();
    }
}

// Does nothing when no user is chosen. Otherwise the list is read again whether or not the
// deletion had something to report, so it shows what the database now holds.
void TForm_DBWart::Button_Quendra_Benutzer_LoeschenClick()
{
    data::Query &q = m_dm.Programmzugang();
    if (!aufAuswahl(q, ListBox_Benutzer))
        return;
    const QString meldung = Loesche_Programmbenutzer(q);
    if (!meldung.isEmpty())
        MessageDlg(meldung, MessageType::Warning, DialogButton::Ok);
    // the deletion is kept at once: the dataset's own transaction is committed
    m_dm.Close_Programmzugang();
    m_dm.Open_Programmzugang();
    zeigeBenutzer();
}

void TForm_DBWart::Benutzer_Anmeldesperre_Aufheben()
{
    data::Query &q = m_dm.Programmzugang();
    if (!aufAuswahl(q, ListBox_Benutzer)) {
        MessageDlg(QStringLiteral("Bitte wählen Sie einen Benutzer aus."), MessageType::Information, DialogButton::Ok);
        return;
    }
    // The name comes from the dataset, not from the list line, which may also carry the note on
    // how long the user has to wait.
    const QString name = q.fieldByName(QStringLiteral("NAME")).asString();
    // True when failed logins were counted under this name; it decides only which of the two
    // messages appears.
    const bool gezaehlt = Anmeldefehler::Aufheben(m_dm.Quendra(), Anmeldefehler::Kennung(name));
    // Fills the list before the message opens, so the user's waiting note is already up to date
    // behind it.
    zeigeBenutzer();
    MessageDlg(
        gezaehlt ? QStringLiteral("Die Anmeldesperre des Benutzers \"%1\" ist an allen Arbeitsplätzen "
                                  "aufgehoben; er kann sich sofort wieder anmelden.")
                       .arg(name)
                 : QStringLiteral("Für den Benutzer \"%1\" sind keine fehlgeschlagenen Anmeldungen gezählt.").arg(name),
        MessageType::Information, DialogButton::Ok);
}

void TForm_DBWart::cxButton5Click()
{
    data::Query &q = m_dm.Programmzugang();
    if (!aufAuswahl(q, ListBox_Benutzer))
        return;
    // The dialog works on the shared dataset, which aufAuswahl() has just placed on the chosen
    // user; nothing may move it between that call and this one.
    TFForm_Benutzerrechte dialog(m_dm, q, this);
    dialog.exec();
}

} // namespace qz::dbwart
