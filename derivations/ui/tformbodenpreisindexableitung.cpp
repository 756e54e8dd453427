/*
 * Runs a land price index derivation in a window with two pages: groups, hits and chart on the
 * first, the index at a chosen day on the second. The shared Bodenpreisindex_Gruppierung holds the
 * queries behind the grids, m_abl does the calculations, and the window passes the user's actions
 * to them. Profil_Oeffnen opens a stored derivation before the window is shown; otherwise Oeffnen
 * saves a new one first. Actions that change criteria close the grouping, work with the criteria
 * form and open it again, so IDs are read before the closing. done() undoes the scroll hook and
 * closes the grouping.
 */
#include "derivations/ui/tformbodenpreisindexableitung.h"

#include "core/db_utils.h"
#include "core/dialogs.h"
#include "core/qz_allgemein.h"
#include "core/tmodulspezifische_einstellungen.h"
#include "derivations/ui/ableitungschart.h"
#include "derivations/ui/ableitungsfenster.h"
#include "derivations/ui/hauptgruppenzeile.h"
#include "derivations/ui/tagesindexfelder.h"
#include "derivations/ui/tform_ausgleichungfunktion.h"
#include "derivations/ui/tform_swmarktanpassunggruppe.h"
#include "documents/ableitungsdokumente.h"
#include "landindex/bodenpreisindexgruppierung.h"
#include "landindex/tdm_bodenpreisindex.h"
#include "platform/data/datasource.h"
#include "platform/data/field.h"
#include "platform/data/query.h"
#include "platform/data/ui/dbnavigator.h"
#include "platform/text/numberformat.h"
#include "search/profiles/tdm_suchprofile.h"
#include "widgets/controls/ui/tbmdateedit.h"
#include "widgets/controls/ui/tcheckdbgrid.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

using namespace qz;
using namespace qz::derivations;
using qz::data::Field;
using qz::data::Query;

namespace {

// Field, heading and width of the hit grid. AUSWAHL has to stay first, because a click on the
// header of column 0 toggles that field for the whole list.
const Ableitungsspalte kBpiTreffer[] = {
    {"AUSWAHL", "Darstellung", 80},
    {"REG_NR_STR", "Reg.-Nr.", 70},
    {"REG_JAHR", "Reg.-Jahr", 70},
    {"BRW_ZONE", "BRW (Nr.)", 80},
    {"AKT_BRW_STICHTAG", "BRW (Stichtag)", 100},
    {"BRW_WERT", "BRW [€/m²]", 80},
    {"VERTRAGSDATUM", "Vertragsdatum", 95},
    {"KAUFPREIS_ANGEPASST", "angep. KP [€/m²]", 110},
    {"BODENPREIS_AENDERUNG", "BP-Änderung", 90},
    {"ART_BAUL_NUTZUNG", "Art.d.b.N.", 110},
    {"BAUWEISE_TYP", "Bauweise Typ", 100},
};

// Serves both group grids. DIAGRAMM_DARSTELLUNG has to stay first for the same reason as AUSWAHL
// above. MARKTANPASSUNG_A has a double heading, as it shows either the mean or the coefficient a.
const Ableitungsspalte kBpiGruppen[] = {
    {"DIAGRAMM_DARSTELLUNG", "Darstellung", 80},
    {"BEZEICHNUNG", "Bezeichnung", 140},
    {"ANZAHL_DATENSAETZE", "Anzahl", 60},
    {"MARKTANPASSUNG_A", "Mittelwert/a", 90},
    {"MARKTANPASSUNG_SIGMA_A", "Standardabw./Sigma a", 140},
    {"MARKTANPASSUNG_B", "b", 80},
    {"MARKTANPASSUNG_SIGMA_B", "Sigma b", 80},
    {"MARKTANPASSUNG_C", "c", 80},
    {"MARKTANPASSUNG_SIGMA_C", "Sigma c", 80},
    {"MARKTANPASSUNG_D", "d", 80},
    {"MARKTANPASSUNG_SIGMA_D", "Sigma d", 80},
    {"LU_AUSGLEICHUNG_FUNKTION", "Regressionstyp", 160},
    {"INDEXSTICHTAG", "Indexstichtag", 95},
    {"INDEXSTICHTAG_WERT", "Wert", 70},
    {"KORRELATIONSKOEFF", "Korrelationskoeff.", 120},
    {"BESTIMMTHEITSMASS", "Bestimmtheitsmaß", 120},
};

// The parent may be null: Qt gives the button its parent when the layout that contains it is
// installed on a widget.
QPushButton *bpiKnopf(QWidget *eltern, const char *name, const char *text, const char *hinweis = nullptr)
{
    auto *b = new QPushButton(QString::fromUtf8(text), eltern);
    b->setObjectName(QString::fromLatin1(name));
    if (hinweis)
        b->setToolTip(QString::fromUtf8(hinweis));
    return b;
}

// Single way to the shared grouping. It throws when the data module is absent, so the constructor
// fails early, the button handlers report the error through Fehler_Anzeigen, and done() catches it
// itself.
landindex::Bodenpreisindex_Gruppierung &bpiGruppierung()
{
    if (!DM_Bodenpreisindex)
        throw qz::Exception(Funktion_Nicht_Verfuegbar_Text());
    return DM_Bodenpreisindex->Gruppierung();
}

} // namespace

TFormBodenpreisindexAbleitung::TFormBodenpreisindexAbleitung(int Suchart, std::function<void(bool, int)> Rueckruf,
                                                             QObject *Ergebnisliste, QObject *Suchformular,
                                                             Dienste Dienste, QWidget *owner)
    : TFormAbleitungsbasis(Suchart, std::move(Rueckruf), Ergebnisliste, Suchformular, std::move(Dienste), owner)
{
    landindex::Bodenpreisindex_Gruppierung &g = bpiGruppierung();
    // m_abl and the data sources are ready before the pages are built, since the grids are created
    // on these sources.
    m_abl =
        std::make_unique<Bodenpreisindex_Ableitung>(&m_dienste.Programm.Datenbank.Hauptdatenbank(), g, DM_Suchprofile);
    m_quelleGruppen->setDataSet(&g.Gruppierung());
    m_quelleErgebnis->setDataSet(&g.Ergebnis());

    setObjectName(QStringLiteral("FormBodenpreisindexAbleitung"));
    setWindowTitle(QStringLiteral("Ableitung Bodenpreisindex"));
    PageControl = new QTabWidget(this);
    PageControl->setObjectName(QStringLiteral("PageControl1"));
    // The order of the pages counts: index 0 is the derivation and 1 the index at a day, as the
    // other methods assume. Seite_Ableitung also sets Chart1, which Diagrammleiste needs to tell
    // the two charts apart.
    PageControl->addTab(Seite_Ableitung(), QStringLiteral("Ableitung Bodenpreisindex"));
    PageControl->addTab(Seite_Tagesindex(), QStringLiteral("BP-Index zu beliebigem Datum"));
    Hauptlayout->insertWidget(0, PageControl, 1);
    Button_OK->setVisible(false);
    Button_Cancel->setText(QStringLiteral("S&chließen"));
    setProperty("HelpContext", 1200060);
    // Connected after both pages exist. Adding the first tab already emits currentChanged, and the
    // handler would then use Felder before Seite_Tagesindex has created it.
    connect(PageControl, &QTabWidget::currentChanged, this, [this](int seite) {
        const int kontext = seite == 0 ? 1200060 : seite == 1 ? 1200110 : 0;
        setProperty("HelpContext", kontext);
        BitBtn_Std_Help->setProperty("HelpContext", kontext);
        Berechne_Index_zum_Datum();
    });
}

TFormBodenpreisindexAbleitung::~TFormBodenpreisindexAbleitung() = default;

QWidget *TFormBodenpreisindexAbleitung::Seite_Ableitung()
{
    Grid_Gruppierung = Ableitung_Gitter(nullptr, QStringLiteral("CheckDBGridGruppierung"), m_quelleGruppen,
                                        Ableitung_Spalten(kBpiGruppen), true);
    Hauptgruppenzeile::Anbringen(Grid_Gruppierung);
    auto *gk = new QHBoxLayout;
    const struct {
        const char *name, *text;
        void (TFormBodenpreisindexAbleitung::*was)();
    } gruppenknoepfe[] = {
        {"BitBtnAddGroup", "Untergruppe a&nlegen", &TFormBodenpreisindexAbleitung::Gruppe_Anlegen},
        {"Bb_Bearbeiten", "Gruppe &bearbeiten", &TFormBodenpreisindexAbleitung::Gruppe_Bearbeiten},
        {"BitBtnDelGroup", "Gruppe &Löschen", &TFormBodenpreisindexAbleitung::Gruppe_Loeschen},
        {"BitBtnEditProfile", "&Suchprofil bearbeiten", &TFormBodenpreisindexAbleitung::Suchprofil_Bearbeiten},
    };
    for (const auto &k : gruppenknoepfe) {
        QPushButton *b = bpiKnopf(nullptr, k.name, k.text);
        // The member pointer is copied into the handler because the table of buttons is local and
        // gone by the time of a click. Fehler_Anzeigen wraps the call, so an exception ends there
        // and not in Qt's event loop.
        connect(b, &QPushButton::clicked, this, [this, w = k.was] { Fehler_Anzeigen([this, w] { (this->*w)(); }); });
        gk->addWidget(b);
    }
    gk->addStretch(1);

    Grid_Ergebnis = Ableitung_Gitter(nullptr, QStringLiteral("CheckDBGridErgebnis"), m_quelleErgebnis,
                                     Ableitung_Spalten(kBpiTreffer), true);
    auto *tk = new QHBoxLayout;
    const struct {
        const char *name, *text, *hinweis;
        std::function<void()> was;
    } trefferknoepfe[] = {
        {"BitBtnSuchergebnis", "Sucherg&ebnis", nullptr, [this] { Suchergebnis(false); }},
        {"BitBtnAnpassung", "A&npassung an BRW", "Passt die Kaufpreise an die BRW-Eigenschaften an",
         [this] { Anpassung(); }},
        {"BitBtnGMM", "Aus&gleichung", "Ausgleichung für die aktuelle Gruppe durchführen", [this] { Ausgleichung(); }},
        {"BitBtnMittelwert", "M&ittelwert berechnen", "Berechnet den Mittelwert für die aktuelle Gruppe",
         [this] { Mittelwert(); }},
        {"QZSpeedButton2", "Protokoll", "Berechnungsprotokoll anzeigen", [this] { Protokoll_Zeigen(); }},
        {"Bb_extern_Textdokument", "Te&xt erzeugen", nullptr, [this] { Text_Erzeugen(); }},
    };
    for (const auto &k : trefferknoepfe) {
        QPushButton *b = bpiKnopf(nullptr, k.name, k.text, k.hinweis);
        // Copies the function object out of the local table, as with the group buttons.
        connect(b, &QPushButton::clicked, this, [this, w = k.was] { Fehler_Anzeigen(w); });
        tk->addWidget(b);
    }
    tk->addStretch(1);

    // A double click anywhere in a row switches the selection of that hit, identified by its ID.
    connect(Grid_Ergebnis, &QAbstractItemView::doubleClicked, this, [this] {
        Fehler_Anzeigen([] {
            Query &e = bpiGruppierung().Ergebnis();
            if (e.isActive() && !e.isEmpty())
                bpiGruppierung().Auswahl_Umschalten(e.fieldByName(QStringLiteral("ID")).asInteger());
        });
    });
    // A click on the heading of the first column applies to the whole list; the other headings do
    // nothing here.
    connect(Grid_Ergebnis->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int spalte) {
        if (spalte == 0)
            Fehler_Anzeigen(
                [] { Toggle_Flag_Alle(bpiGruppierung().Ergebnis(), QStringLiteral("ID"), QStringLiteral("AUSWAHL")); });
    });
    connect(Grid_Gruppierung, &QAbstractItemView::doubleClicked, this,
            [this] { Fehler_Anzeigen([] { Ableitung_Darstellung_Umschalten(bpiGruppierung().Gruppierung()); }); });
    connect(Grid_Gruppierung->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int spalte) {
        if (spalte == 0)
            Fehler_Anzeigen([] {
                Toggle_Flag_Alle(bpiGruppierung().Gruppierung(), QStringLiteral("ID"),
                                 QStringLiteral("DIAGRAMM_DARSTELLUNG"));
            });
    });

    // Has to be assigned before Diagrammleiste is called below, which compares its argument with
    // Chart1.
    Chart1 = new Ableitungschart;
    Chart1->setObjectName(QStringLiteral("Chart1"));
    return Ableitung_Seite(QStringLiteral("TabSheet_Ableitung"), QStringLiteral(" Suchergebnis "), Grid_Gruppierung, gk,
                           Grid_Ergebnis, tk, Chart1, {Diagrammleiste(Chart1)});
}

QWidget *TFormBodenpreisindexAbleitung::Diagrammleiste(Ableitungschart *Chart)
{
    const bool erste = Chart == Chart1;
    // The reference makes the bar's controls stay in m_leisten, slot 0 for Chart1 and 1 for
    // Chart2. Diagramm_Aktualisieren picks the slot by the same rule.
    Ableitung_Leiste &l = m_leisten[erste ? 0 : 1];
    l = Ableitung_Diagrammleiste(
        Chart, erste ? "Button1" : "Button2", [this] { Diagramm_Aktualisieren(); },
        [this](const std::function<void()> &f) { Fehler_Anzeigen(f); });
    // The first bar alone gets the check box, yet its state applies to drawing either chart.
    if (erste) {
        Button1 = l.Aktualisieren;
        CheckBox_30 = new QCheckBox(QStringLiteral("+/- 30% für Kurve (erfordert Diagrammaktualisierung)"), l.Leiste);
        CheckBox_30->setObjectName(QStringLiteral("CheckBox30"));
        l.Zeile->insertWidget(1, CheckBox_30);
    }
    l.Zeile->addStretch(1);
    return l.Leiste;
}

QWidget *TFormBodenpreisindexAbleitung::Seite_Tagesindex()
{
    auto *seite = new QWidget;
    seite->setObjectName(QStringLiteral("TabSheet_Tagesindex"));
    auto *l = new QHBoxLayout(seite);
    auto *links = new QWidget(seite);
    auto *ll = new QVBoxLayout(links);
    ll->setContentsMargins(0, 0, 0, 0);
    ll->addWidget(Ableitung_Navigator(links, QStringLiteral("DBNavigator_Gruppierung2"), m_quelleGruppen));
    // Bound to the same source as the grid on the first page, so both show the same current group,
    // and a row change in one is a row change in the other.
    Grid_Gruppierung2 = Ableitung_Gitter(links, QStringLiteral("DBGridGruppierung2"), m_quelleGruppen,
                                         Ableitung_Spalten(kBpiGruppen, true), false);
    Hauptgruppenzeile::Anbringen(Grid_Gruppierung2);
    ll->addWidget(Grid_Gruppierung2, 1);
    Felder = new Tagesindexfelder(QStringLiteral("Ausgangs BP-Index der aktiven Gruppe"),
                                  QStringLiteral("BP-Index der aktiven Gruppe"), true, links);
    ll->addWidget(Felder);
    // Shortcuts to controls that Felder created; the rest of the window uses them directly.
    BmDateEdit1 = Felder->BmDateEdit1;
    Edit_Basisindex = Felder->Edit_Basisindex;
    // Leaving the date field or pressing Enter recalculates; the base index takes the longer way
    // through Basisindex_Verlassen, which stores it first.
    connect(BmDateEdit1, &QLineEdit::editingFinished, this,
            [this] { Fehler_Anzeigen([this] { Berechne_Index_zum_Datum(); }); });
    connect(Edit_Basisindex, &QLineEdit::editingFinished, this,
            [this] { Fehler_Anzeigen([this] { Basisindex_Verlassen(); }); });
    Chart2 = new Ableitungschart(seite);
    Chart2->setObjectName(QStringLiteral("Chart2"));
    auto *rechts = new QWidget(seite);
    auto *rl = new QVBoxLayout(rechts);
    rl->setContentsMargins(0, 0, 0, 0);
    rl->addWidget(Chart2, 1);
    rl->addWidget(Diagrammleiste(Chart2));
    l->addWidget(links, 2);
    l->addWidget(rechts, 3);
    return seite;
}

// --- opening and closing ----------------------------------------------------------------------

bool TFormBodenpreisindexAbleitung::Profil_Oeffnen(int Profil)
{
    // No profile means a new derivation, which Oeffnen saves after the first show. That is a
    // success here, and m_gespeichert stays false.
    if (Profil <= 0)
        return true;
    // Subgroups have a kind 500 above their main group: with an m_art of 2003 they are stored as
    // 2503.
    if (!bpiGruppierung().Open_Gruppierung(Profil, m_art, m_art + 500)) {
        Nicht_Geoeffnet();
        return false;
    }
    // Tells Oeffnen to skip the save dialog, so this method has to run before the window is shown.
    m_gespeichert = true;
    return true;
}

void TFormBodenpreisindexAbleitung::Setze_Ableitung_Sichtbar(bool Sichtbar)
{
    // Without the first page the window serves just to look up the index at a day, and the second
    // page becomes current.
    PageControl->setTabVisible(0, Sichtbar);
    PageControl->setCurrentIndex(Sichtbar ? 0 : 1);
}

void TFormBodenpreisindexAbleitung::Oeffnen()
{
    landindex::Bodenpreisindex_Gruppierung &g = bpiGruppierung();
    // A new derivation needs a stored profile before its grouping can be opened, because the
    // grouping is opened by the profile ID. Neu_Speichern has already arranged the closing when it
    // returns 0.
    if (!m_gespeichert) {
        const int id = Neu_Speichern(QStringLiteral("Bodenpreisindizes Ableitung speichern"));
        if (id <= 0)
            return;
        if (!g.Open_Gruppierung(id, m_art, m_art + 500)) {
            MessageDlg(QStringLiteral("Gruppierung läßt sich nicht öffnen."), MessageType::Error, DialogButton::Ok);
            Schliessen_Spaeter();
            return;
        }
        m_gespeichert = true;
        // Runs for a new derivation alone; the main group of a stored one keeps the values it was
        // saved with.
        m_abl->Hauptgruppe_Vorbelegen();
    }
    BmDateEdit1->SetDate(QDate::currentDate());
    // The previous handler is kept and still called first. m_gehakt records that there is
    // something to restore, since the window can close before this point, for instance after a
    // cancelled save dialog.
    m_vorherScroll = g.Gruppierung().afterScroll;
    m_gehakt = true;
    g.Gruppierung().afterScroll = [this](qz::data::DataSet &ds) {
        if (m_vorherScroll)
            m_vorherScroll(ds);
        Berechne_Index_zum_Datum();
    };
    Berechne_Index_zum_Datum();
}

void TFormBodenpreisindexAbleitung::done(int r)
{
    // Guards against a second call, which would otherwise close the shared grouping and run the
    // search again.
    if (!m_geschlossen) {
        m_geschlossen = true;
        try {
            landindex::Bodenpreisindex_Gruppierung &g = bpiGruppierung();
            // Without the flag, a window that was never hooked would overwrite the existing
            // handler with an empty one. The handler goes before the closing, so that this causes
            // no calculation in a window on its way out.
            if (m_gehakt)
                g.Gruppierung().afterScroll = m_vorherScroll;
            m_gehakt = false;
            g.Close_Gruppierung();
            Suchergebnis_Aktualisieren();
        } catch (const std::exception &e) {
            MessageDlg(Meldung_Von(e), MessageType::Error, DialogButton::Ok);
        }
    }
    TForm_StdDlg::done(r);
}

// --- criteria form and result list ----------------------------------------------------------------

void TFormBodenpreisindexAbleitung::Suchprofil_in_Suchform_Laden(int ID, int Offset)
{
    // Callers pass 2000 for the profile of the main group and 2500 for that of a subgroup,
    // matching the 500 between the two kinds.
    Ableitung_Profil_in_Suchform_Laden(m_suchform, ID, Offset);
}

void TFormBodenpreisindexAbleitung::Suchergebnis_Aktualisieren()
{
    // The callback expects the kind without its offset, so 2003 goes out as 3. It is empty after
    // Nicht_Geoeffnet, and then nothing is searched.
    if (m_rueckruf)
        m_rueckruf(true, m_art - 2000);
}

bool TFormBodenpreisindexAbleitung::Suchform_Zeigen()
{
    return Ableitung_Suchform_Zeigen(m_suchform);
}

void TFormBodenpreisindexAbleitung::Suchergebnis(bool MitDetails)
{
    landindex::Bodenpreisindex_Gruppierung &g = bpiGruppierung();
    // Ist_Hauptgruppe and Gruppen_ID are asked just while a grouping is open; otherwise the search
    // gets group 0 and no main group.
    const bool haupt = g.Offen() && g.Ist_Hauptgruppe();
    const int gruppe = g.Offen() ? m_abl->Gruppen_ID() : 0;
    QStringList details;
    // m_abl receives the search as a function, so it decides whether and when to run it. The
    // details are collected in the list only if they were asked for.
    const auto kopie = m_abl->Suchergebnis_Kopieren(
        !MitDetails,
        [&] {
            return Ableitung_Gruppensuche(m_dienste.Programm.Suchliste, m_suchform, m_ergebnisliste, gruppe, haupt,
                                          m_rueckruf, m_art - 2000);
        },
        MitDetails ? &details : nullptr);
    m_dienste.Programm.Suchliste.Suchliste_Oeffnen_Erlauben(true);
    // Details are shown just for a completed copy; other outcomes leave the list unused.
    if (kopie == Bodenpreisindex_Ableitung::Kopie::Kopiert && MitDetails)
        Ableitung_Details_Zeigen(details, this);
}

// --- groups ------------------------------------------------------------------------------------------

void TFormBodenpreisindexAbleitung::Gruppe_Anlegen()
{
    landindex::Bodenpreisindex_Gruppierung &g = bpiGruppierung();
    if (!g.Offen())
        return;
    Query &q = g.Gruppierung();
    // The main group is the parameter ID1 of the group query. It is read now because the grouping
    // is closed further down and has to be reopened with it.
    const int haupt = q.paramByName(QStringLiteral("ID1")).value().toInt();
    if (!Ableitung_Gruppendialog(q, true, QStringLiteral("Bodenpreisindizes Gruppe"), this))
        return;
    // After the dialog the new group is the current row, so its ID is taken before the closing.
    const int neu = m_abl->Gruppen_ID();
    g.Close_Gruppierung();
    // The criteria form starts with the criteria of the main group, which the user then narrows
    // for the new subgroup.
    Suchprofil_in_Suchform_Laden(haupt, 2000);
    // The button is looked up to recognise a criteria form that can handle profiles. Confirming
    // the form stores its criteria under the new group, while cancelling deletes the group just
    // created.
    if (m_suchform && m_suchform->findChild<QAbstractButton *>(QStringLiteral("BitBtnOpenProfil")) && DM_Suchprofile) {
        if (Suchform_Zeigen())
            DM_Suchprofile->Suchprofil_Ueberschreiben(neu, m_art + 500, m_suchform);
        else
            DM_Suchprofile->Suchprofil_Loeschen(neu);
    }
    // Returns to the new group. After a cancelled form its ID no longer exists, locate fails, and
    // the first row becomes current.
    if (g.Open_Gruppierung(haupt, m_art, m_art + 500) && !q.locate(QStringLiteral("ID"), neu))
        q.first();
}

void TFormBodenpreisindexAbleitung::Gruppe_Bearbeiten()
{
    landindex::Bodenpreisindex_Gruppierung &g = bpiGruppierung();
    if (!g.Offen() || g.Gruppierung().isEmpty())
        return;
    Ableitung_Gruppendialog(g.Gruppierung(), false, QStringLiteral("Bodenpreisindizes Gruppe"), this);
}

void TFormBodenpreisindexAbleitung::Gruppe_Loeschen()
{
    // Read up front for the callback below, which loads the main group's criteria into the form
    // and repeats the search. It is 0 when no grouping is open.
    const int haupt = bpiGruppierung().Offen()
                          ? bpiGruppierung().Gruppierung().paramByName(QStringLiteral("ID1")).value().toInt()
                          : 0;
    const auto l = m_abl->Gruppe_Loeschen([this, haupt] {
        Suchprofil_in_Suchform_Laden(haupt, 2000);
        Suchergebnis_Aktualisieren();
    });
    // When the whole derivation was deleted there is nothing left to show, so the window closes;
    // after the removal of a mere subgroup it stays.
    if (l == Bodenpreisindex_Ableitung::Loeschung::Ableitung)
        reject();
}

void TFormBodenpreisindexAbleitung::Suchprofil_Bearbeiten()
{
    landindex::Bodenpreisindex_Gruppierung &g = bpiGruppierung();
    if (!g.Offen() || g.Gruppierung().isEmpty())
        return;
    // These three values come from the current row and the open query, so they have to be taken
    // before the grouping is closed.
    const int gruppe = m_abl->Gruppen_ID();
    const int haupt = g.Gruppierung().paramByName(QStringLiteral("ID1")).value().toInt();
    const bool istHaupt = g.Ist_Hauptgruppe();
    g.Close_Gruppierung();
    // Offset and kind go together: a main group is loaded with 2000 and saved as m_art, a subgroup
    // loaded with 2500 and saved as m_art + 500. A mix would store the criteria under the wrong
    // kind.
    Suchprofil_in_Suchform_Laden(gruppe, istHaupt ? 2000 : 2500);
    if (Suchform_Zeigen() && DM_Suchprofile)
        DM_Suchprofile->Suchprofil_Ueberschreiben(gruppe, istHaupt ? m_art : m_art + 500, m_suchform);
    // The grouping is reopened whether the form was confirmed or cancelled, and the edited group
    // becomes current again if it can be found.
    if (g.Open_Gruppierung(haupt, m_art, m_art + 500) && !g.Gruppierung().locate(QStringLiteral("ID"), gruppe))
        g.Gruppierung().first();
}

// --- conversion, estimation, protocol, document -----------------------------------------------------

void TFormBodenpreisindexAbleitung::Anpassung()
{
    landindex::Bodenpreisindex_Gruppierung &g = bpiGruppierung();
    if (!g.Offen() || !m_dienste.Anpassung_an_BRW || !g.Ergebnis().isActive())
        return;
    // The service gets the list and two functions to change its selection, so it needs no
    // knowledge of the grouping. A refresh follows only if the adjustment actually ran.
    if (m_dienste.Anpassung_an_BRW(
            this, g.Ergebnis(), [&g](int id) { g.Auswahl_Anpassung_Umschalten(id); },
            [&g] { g.Auswahl_Anpassung_Invertieren(); }))
        g.Refresh_Gruppierung();
}

void TFormBodenpreisindexAbleitung::Ausgleichung()
{
    landindex::Bodenpreisindex_Gruppierung &g = bpiGruppierung();
    if (!g.Offen() || g.Gruppierung().isEmpty())
        return;
    Query &q = g.Gruppierung();
    // Reads one fix point from the row. The land price change is set just when the field has a
    // value, so a missing one is not mistaken for a change of 0.
    auto fix = [&q](const char *d, const char *w) {
        Fixpunkt f;
        f.Datum = q.fieldByName(QString::fromLatin1(d)).asFloat();
        if (!q.fieldByName(QString::fromLatin1(w)).isNull())
            f.Wert = q.fieldByName(QString::fromLatin1(w)).asFloat();
        return f;
    };
    TForm_AusgleichungFunktion dlg(this);
    // A group without a function yet starts with 1, for which the dialog selects the linear
    // button.
    dlg.Setze_Funktion(m_abl->Funktionsart().value_or(1), fix("FIXPUNKT1_WERT1", "FIXPUNKT1_WERT2"),
                       fix("FIXPUNKT2_WERT1", "FIXPUNKT2_WERT2"));
    if (dlg.exec() != QDialog::Accepted)
        return;
    // The choice has to be stored first, because Ausgleichung takes no arguments. A cancelled
    // dialog leaves both the settings and the earlier result untouched.
    m_abl->Funktion_Setzen(dlg.Art(), dlg.Fixpunkt1(), dlg.Fixpunkt2());
    m_abl->Ausgleichung();
    Gitter_Aktualisieren();
}

void TFormBodenpreisindexAbleitung::Mittelwert()
{
    if (!bpiGruppierung().Offen() || bpiGruppierung().Gruppierung().isEmpty())
        return;
    m_abl->Mittelwert();
    Gitter_Aktualisieren();
}

void TFormBodenpreisindexAbleitung::Gitter_Aktualisieren()
{
    // Asks for a repaint of the visible cells; the queries are not read again and the current rows
    // stay where they are.
    Grid_Gruppierung->viewport()->update();
    Grid_Gruppierung2->viewport()->update();
    Grid_Ergebnis->viewport()->update();
}

void TFormBodenpreisindexAbleitung::Protokoll_Zeigen()
{
    landindex::Bodenpreisindex_Gruppierung &g = bpiGruppierung();
    if (!g.Offen() || g.Gruppierung().isEmpty())
        return;
    // Closes the protocol when the method is left, also if opening or showing it throws. It is
    // therefore created before the opening.
    struct Zu {
        landindex::Bodenpreisindex_Gruppierung &g;
        ~Zu() { g.Close_Berechnungsprotokoll(); }
    } zu {g};
    g.Open_Berechnungsprotokoll();
    Ableitung_Protokoll_Zeigen(g.Memo().fieldByName(QStringLiteral("TEXT")).asString(), this);
}

void TFormBodenpreisindexAbleitung::Text_Erzeugen()
{
    qz::documents::Ableitungsdokumente::Quellen q;
    q.Ableitungsdaten = &bpiGruppierung().Gruppierung();
    // the index at a day only while its page is shown
    if (PageControl->currentIndex() == 1) {
        q.BPI_Stichtag = BmDateEdit1->Date();
        q.BPI_Index = Felder->Edit_Index->text().replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
        q.BPI_Aenderung = Felder->Edit_Aenderung->text().replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
    }
    Ableitung_Text_Erzeugen(this, 125,
                            {{Chart1, QStringLiteral("AblBodenpreisindexSchritt1.png")},
                             {Chart2, QStringLiteral("AblBodenpreisindexSchritt2.png")}},
                            q);
}

// --- chart and the index at a day ------------------------------------------------------------

Ableitungschart *TFormBodenpreisindexAbleitung::Sichtbares_Diagramm() const
{
    // Page 1 has Chart2, and any other index falls back to Chart1.
    return PageControl->currentIndex() == 1 ? Chart2 : Chart1;
}

void TFormBodenpreisindexAbleitung::Diagramm_Aktualisieren()
{
    Ableitungschart *chart = Sichtbares_Diagramm();
    QList<Diagrammreihe> tagesindex;
    // The point for the chosen day belongs to the second chart and needs both a date and a
    // calculated change. If the change cannot be read as a number, the chart is drawn without it.
    if (chart == Chart2 && !BmDateEdit1->text().trimmed().isEmpty() && !Felder->Edit_Aenderung->text().isEmpty()) {
        double aenderung = 0;
        if (qz::text::strToFloat(Felder->Edit_Aenderung->text(), aenderung))
            tagesindex = Ableitungsdiagramm::Tagesindex_Zeichnen(BmDateEdit1->Date(), aenderung, BmDateEdit1->text(),
                                                                 Felder->Edit_Aenderung->text());
    }
    const landindex::Bodenpreisindex_Gruppierung &g = bpiGruppierung();
    Ableitung_Zeichnen(m_leisten[chart == Chart2 ? 1 : 0], chart, Grid_Gruppierung,
                       g.Offen() ? g.Gruppierung().recordCount() : 0, [&](const std::function<void()> &schritt) {
                           // The series of the groups come first and the one for the day is
                           // appended. The step function is handed through, so that m_abl can call
                           // it while building the series.
                           return m_abl->Diagramm_Reihen(CheckBox_30->isChecked(), schritt) + tagesindex;
                       });
}

void TFormBodenpreisindexAbleitung::Basisindex_Verlassen()
{
    landindex::Bodenpreisindex_Gruppierung &g = bpiGruppierung();
    if (!g.Offen() || g.Gruppierung().isEmpty())
        return;
    Query &q = g.Gruppierung();
    const QString text = Edit_Basisindex->text().trimmed();
    double wert = 0;
    // Input that is not a number is reported and the stored base index stays as it was. Empty text
    // passes this test, since it has a meaning of its own.
    if (!text.isEmpty() && !qz::text::strToFloat(text, wert)) {
        MessageDlg(QStringLiteral("\"%1\" ist keine gültige Zahl.").arg(text), MessageType::Information,
                   DialogButton::Ok);
        return;
    }
    if (!q.isEditing())
        q.edit();
    // Emptying the field stores null and not 0, and Berechne_Index_zum_Datum then shows no result
    // for the group.
    if (text.isEmpty())
        q.fieldByName(QStringLiteral("BODENPREISINDEX")).clear();
    else
        q.fieldByName(QStringLiteral("BODENPREISINDEX")).setAsFloat(wert);
    q.post();
    // Called directly because storing a value does not by itself move to another row, and the
    // scroll handler is what would otherwise recalculate.
    Berechne_Index_zum_Datum();
}

void TFormBodenpreisindexAbleitung::Berechne_Index_zum_Datum()
{
    // Cleared before the checks, so an early return cannot leave the result of the previous group
    // or day in the fields.
    Felder->Ergebnis_Anzeigen(std::nullopt);
    landindex::Bodenpreisindex_Gruppierung &g = bpiGruppierung();
    Query &q = g.Gruppierung();
    // The group's own values are shown on either page; the checks that follow concern just the
    // index at a day.
    Felder->Gruppe_Anzeigen(g.Offen() ? &q : nullptr);
    if (!g.Offen() || q.isEmpty() || PageControl->currentIndex() != 1
        || q.fieldByName(QStringLiteral("BODENPREISINDEX")).isNull() || BmDateEdit1->text().trimmed().isEmpty())
        return;
    // Checked last on purpose of order: the message appears only on the second page, with a base
    // index and a date entered, and not while browsing groups on the first page.
    if (q.fieldByName(QStringLiteral("BODENPREISINDEX_DATUM")).isNull()) {
        MessageDlg(QStringLiteral("Der aktiven Gruppe konnte kein Datum zugeordnet werden, da \r\nIhr Suchergebnis "
                                  "keinen eindeutigen Stichtag enthält."),
                   MessageType::Information, DialogButton::Ok);
        return;
    }
    Felder->Ergebnis_Anzeigen(m_abl->Index_zum_Datum(BmDateEdit1->Date()));
}
