#include "derivations/ui/tformbodenpreisindexableitung.h"

#include "core/db_utils.h"
#include "core/dialogs.h"
#include "core/qz_allgemein.h"
#include "core/tdm_datenbanken.h"
#include "core/tmodulspezifische_einstellungen.h"
#include "derivations/ui/ableitungschart.h"
#include "derivations/ui/ableitungsfenster.h"
#include "derivations/ui/hauptgruppenzeile.h"
#include "derivations/ui/tagesindexfelder.h"
#include "derivations/ui/tform_ausgleichungfunktion.h"
#include "derivations/ui/tform_swmarktanpassunggruppe.h"
#include "diagrams/ui/tformchartkonfig.h"
#include "landindex/bodenpreisindexgruppierung.h"
#include "landindex/tdm_bodenpreisindex.h"
#include "landindex/ui/anpassung_an_brw.h"
#include "platform/data/datasource.h"
#include "platform/data/field.h"
#include "platform/data/query.h"
#include "platform/data/ui/dbnavigator.h"
#include "platform/text/numberformat.h"
#include "search/profiles/tdm_suchprofile.h"
#include "shell/controls/ui/tbmdateedit.h"
#include "shell/controls/ui/tcheckdbgrid.h"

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

// first, prior, next, last over the grid's data
QWidget *bpiNavigator(QWidget *eltern, const QString &name, qz::data::DataSource *quelle)
{
    auto *n = new qz::data::DBNavigator(eltern);
    n->setObjectName(name);
    n->setDataSource(quelle);
    for (auto b : {qz::data::DBNavigator::Insert, qz::data::DBNavigator::Delete, qz::data::DBNavigator::Post,
                   qz::data::DBNavigator::Cancel})
        n->button(b)->setVisible(false);
    return n;
}

QPushButton *bpiKnopf(QWidget *eltern, const char *name, const char *text, const char *hinweis = nullptr)
{
    auto *b = new QPushButton(QString::fromUtf8(text), eltern);
    b->setObjectName(QString::fromLatin1(name));
    if (hinweis)
        b->setToolTip(QString::fromUtf8(hinweis));
    return b;
}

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
    : TForm_StdDlg(owner)
    , m_art(2000 + Suchart)
    , m_rueckruf(std::move(Rueckruf))
    , m_ergebnisliste(Ergebnisliste)
    , m_suchform(Suchformular)
    , m_dienste(std::move(Dienste))
    , m_quelleGruppen(new qz::data::DataSource(nullptr, this))
    , m_quelleErgebnis(new qz::data::DataSource(nullptr, this))
{
    Ableitung_Suchformular_Pruefen(Suchformular);
    landindex::Bodenpreisindex_Gruppierung &g = bpiGruppierung();
    m_abl = std::make_unique<Bodenpreisindex_Ableitung>(DM_Datenbanken ? DM_Datenbanken->IBDatabase_Quendra : nullptr,
                                                        g, DM_Suchprofile);
    m_quelleGruppen->setDataSet(&g.Gruppierung());
    m_quelleErgebnis->setDataSet(&g.Ergebnis());

    setObjectName(QStringLiteral("FormBodenpreisindexAbleitung"));
    setWindowTitle(QStringLiteral("Ableitung Bodenpreisindex"));
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint);
    PageControl = new QTabWidget(this);
    PageControl->setObjectName(QStringLiteral("PageControl1"));
    PageControl->addTab(Seite_Ableitung(), QStringLiteral("Ableitung Bodenpreisindex"));
    PageControl->addTab(Seite_Tagesindex(), QStringLiteral("BP-Index zu beliebigem Datum"));
    Hauptlayout->insertWidget(0, PageControl, 1);
    Button_OK->setVisible(false);
    Button_Cancel->setText(QStringLiteral("S&chließen"));
    setProperty("HelpContext", 1200060);
    connect(PageControl, &QTabWidget::currentChanged, this, [this](int seite) {
        const int kontext = seite == 0 ? 1200060 : seite == 1 ? 1200110 : 0;
        setProperty("HelpContext", kontext);
        BitBtn_Std_Help->setProperty("HelpContext", kontext);
        Berechne_Index_zum_Datum();
    });
    auto *details = new QAction(QStringLiteral("Suchergebnis mit Details"), this);
    details->setObjectName(QStringLiteral("ActionSuchergebnisDetails"));
    details->setShortcut(QKeySequence(QStringLiteral("Ctrl+Alt+E")));
    addAction(details);
    connect(details, &QAction::triggered, this, [this] { Fehler_Anzeigen([this] { Suchergebnis(true); }); });
    resize(1280, 720);
}

TFormBodenpreisindexAbleitung::~TFormBodenpreisindexAbleitung()
{
    m_quelleGruppen->setDataSet(nullptr);
    m_quelleErgebnis->setDataSet(nullptr);
}

QWidget *TFormBodenpreisindexAbleitung::Seite_Ableitung()
{
    auto *seite = new QWidget;
    seite->setObjectName(QStringLiteral("TabSheet_Ableitung"));
    auto *teiler = new QSplitter(Qt::Horizontal, seite);
    auto *links = new QWidget(teiler);
    auto *ll = new QVBoxLayout(links);
    ll->setContentsMargins(0, 0, 0, 0);

    auto *gruppen = new QGroupBox(QStringLiteral(" Gruppierung "), links);
    auto *gl = new QVBoxLayout(gruppen);
    gl->addWidget(bpiNavigator(gruppen, QStringLiteral("DBNavigator_Gruppierung"), m_quelleGruppen));
    Grid_Gruppierung = Ableitung_Gitter(gruppen, QStringLiteral("CheckDBGridGruppierung"), m_quelleGruppen,
                                        Ableitung_Spalten(kBpiGruppen), true);
    Hauptgruppenzeile::Anbringen(Grid_Gruppierung);
    gl->addWidget(Grid_Gruppierung, 1);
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
        QPushButton *b = bpiKnopf(gruppen, k.name, k.text);
        connect(b, &QPushButton::clicked, this, [this, w = k.was] { Fehler_Anzeigen([this, w] { (this->*w)(); }); });
        gk->addWidget(b);
    }
    gk->addStretch(1);
    gl->addLayout(gk);
    ll->addWidget(gruppen, 1);

    auto *treffer = new QGroupBox(QStringLiteral(" Suchergebnis "), links);
    auto *tl = new QVBoxLayout(treffer);
    tl->addWidget(bpiNavigator(treffer, QStringLiteral("DBNavigator_Ergebnis"), m_quelleErgebnis));
    Grid_Ergebnis = Ableitung_Gitter(treffer, QStringLiteral("CheckDBGridErgebnis"), m_quelleErgebnis,
                                     Ableitung_Spalten(kBpiTreffer), true);
    tl->addWidget(Grid_Ergebnis, 1);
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
        QPushButton *b = bpiKnopf(treffer, k.name, k.text, k.hinweis);
        connect(b, &QPushButton::clicked, this, [this, w = k.was] { Fehler_Anzeigen(w); });
        tk->addWidget(b);
    }
    tk->addStretch(1);
    tl->addLayout(tk);
    ll->addWidget(treffer, 1);

    connect(Grid_Ergebnis, &QAbstractItemView::doubleClicked, this, [this] {
        Fehler_Anzeigen([] {
            Query &e = bpiGruppierung().Ergebnis();
            if (e.isActive() && !e.isEmpty())
                bpiGruppierung().Auswahl_Umschalten(e.fieldByName(QStringLiteral("ID")).asInteger());
        });
    });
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

    Chart1 = new Ableitungschart(teiler);
    Chart1->setObjectName(QStringLiteral("Chart1"));
    auto *rechts = new QWidget(teiler);
    auto *rl = new QVBoxLayout(rechts);
    rl->setContentsMargins(0, 0, 0, 0);
    rl->addWidget(Chart1, 1);
    rl->addWidget(Diagrammleiste(Chart1));
    teiler->addWidget(links);
    teiler->addWidget(rechts);
    teiler->setStretchFactor(0, 1);
    teiler->setStretchFactor(1, 1);
    auto *l = new QVBoxLayout(seite);
    l->addWidget(teiler);
    return seite;
}

QWidget *TFormBodenpreisindexAbleitung::Diagrammleiste(Ableitungschart *Chart)
{
    auto *w = new QWidget;
    auto *l = new QVBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    auto *z1 = new QHBoxLayout;
    auto *z2 = new QHBoxLayout;
    const QString n = Chart->objectName();
    auto knopf = [&](QHBoxLayout *zeile, const char *name, const char *text, std::function<void()> was) {
        QPushButton *b = bpiKnopf(w, name, text);
        b->setObjectName(b->objectName() + n);
        connect(b, &QPushButton::clicked, this, [this, was] { Fehler_Anzeigen(was); });
        zeile->addWidget(b);
        return b;
    };
    if (Chart == Chart1) {
        Button1 = knopf(z1, "Button1", "&Diagramm aktualisieren", [this] { Diagramm_Aktualisieren(); });
        CheckBox_30 = new QCheckBox(QStringLiteral("+/- 30% für Kurve (erfordert Diagrammaktualisierung)"), w);
        CheckBox_30->setObjectName(QStringLiteral("CheckBox30"));
        z1->addWidget(CheckBox_30);
    } else {
        knopf(z1, "Button2", "&Diagramm aktualisieren", [this] { Diagramm_Aktualisieren(); });
    }
    z1->addStretch(1);
    knopf(z2, "BtnZoomIn", "Ver&größern", [Chart] { Chart->Zoomen(1.2); });
    knopf(z2, "BtnZoomOut", "Ver&kleinern", [Chart] { Chart->Zoomen(0.8); });
    QPushButton *standard = knopf(z2, "BtnStandard", "Standard&ansicht", [Chart] { Chart->Standardansicht(); });
    standard->setEnabled(false);
    connect(Chart, &Ableitungschart::Ansicht_Geaendert, standard, &QPushButton::setEnabled);
    const struct {
        const char *name, *text;
        bool horizontal;
        double anteil;
    } schieben[] = {{"BtnLinks", "<", true, -0.1},
                    {"BtnRechts", ">", true, 0.1},
                    {"BtnOben", "^", false, 0.1},
                    {"BtnUnten", "v", false, -0.1}};
    for (const auto &v : schieben)
        knopf(z2, v.name, v.text, [Chart, v] { Chart->Verschieben(v.horizontal, v.anteil); })->setMaximumWidth(32);
    knopf(z2, "BtnBeschriftung", "&Beschriftung", [Chart] { Chart->Beschriftung_Umschalten(); });
    knopf(z2, "BtnLegende", "&Legende", [Chart] { Chart->Legende_Umschalten(); });
    knopf(z1, "BtnEinstellungen", "Diagramm-Einstell&ungen", [this, Chart] {
        qz::diagrams::Chartsteuerung s;
        s.Zoomen = [Chart](double f) { Chart->Zoomen(f); };
        s.Standardansicht = [Chart] { Chart->Standardansicht(); };
        s.Verschieben = [Chart](bool h, double p) { Chart->Verschieben(h, p / 100.0); };
        TFormChartKonfig dlg(this, Chart, s);
        dlg.exec();
    });
    z2->addStretch(1);
    l->addLayout(z1);
    l->addLayout(z2);
    return w;
}

QWidget *TFormBodenpreisindexAbleitung::Seite_Tagesindex()
{
    auto *seite = new QWidget;
    seite->setObjectName(QStringLiteral("TabSheet_Tagesindex"));
    auto *l = new QHBoxLayout(seite);
    auto *links = new QWidget(seite);
    auto *ll = new QVBoxLayout(links);
    ll->setContentsMargins(0, 0, 0, 0);
    ll->addWidget(bpiNavigator(links, QStringLiteral("DBNavigator_Gruppierung2"), m_quelleGruppen));
    Grid_Gruppierung2 = Ableitung_Gitter(links, QStringLiteral("DBGridGruppierung2"), m_quelleGruppen,
                                         Ableitung_Spalten(kBpiGruppen, true), false);
    Hauptgruppenzeile::Anbringen(Grid_Gruppierung2);
    ll->addWidget(Grid_Gruppierung2, 1);
    Felder = new Tagesindexfelder(QStringLiteral("Ausgangs BP-Index der aktiven Gruppe"),
                                  QStringLiteral("BP-Index der aktiven Gruppe"), true, links);
    ll->addWidget(Felder);
    BmDateEdit1 = Felder->BmDateEdit1;
    Edit_Basisindex = Felder->Edit_Basisindex;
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
    if (Profil <= 0)
        return true;
    if (!bpiGruppierung().Open_Gruppierung(Profil, m_art, m_art + 500)) {
        MessageDlg(QStringLiteral("Gruppierung läßt sich nicht öffnen."), MessageType::Error, DialogButton::Ok);
        m_suchform = nullptr;
        m_rueckruf = nullptr;
        m_ergebnisliste = nullptr;
        return false;
    }
    m_gespeichert = true;
    return true;
}

void TFormBodenpreisindexAbleitung::Setze_Ableitung_Sichtbar(bool Sichtbar)
{
    PageControl->setTabVisible(0, Sichtbar);
    PageControl->setCurrentIndex(Sichtbar ? 0 : 1);
}

void TFormBodenpreisindexAbleitung::showEvent(QShowEvent *e)
{
    TForm_StdDlg::showEvent(e);
    if (m_geoeffnet)
        return;
    m_geoeffnet = true;
    QTimer::singleShot(0, this, [this] { Fehler_Anzeigen([this] { Oeffnen(); }); });
}

void TFormBodenpreisindexAbleitung::Schliessen_Spaeter()
{
    QTimer::singleShot(250, this, [this] { reject(); });
}

void TFormBodenpreisindexAbleitung::Oeffnen()
{
    landindex::Bodenpreisindex_Gruppierung &g = bpiGruppierung();
    if (!m_gespeichert) {
        mainf::Profildialog d;
        d.Profilart = m_art;
        d.Modus = 0;
        d.Caption = QStringLiteral("Bodenpreisindizes Ableitung speichern");
        d.Name_Label = QStringLiteral("Name");
        d.Liste_Label = QStringLiteral("vorhandene Ableitungen");
        d.Loeschen_Caption = QStringLiteral("Ableitung &löschen");
        d.Hilfekontext = 1200050;
        if (!m_dienste.Profildialog || !m_dienste.Profildialog(this, d) || !DM_Suchprofile) {
            Schliessen_Spaeter();
            return;
        }
        const int id = DM_Suchprofile->Suchprofil_Neu_Speichern(d.Profilname, m_art, d.Beschreibung, m_suchform, true,
                                                                d.Ordner.toInt(), d.Typ);
        if (id <= 0 || !g.Open_Gruppierung(id, m_art, m_art + 500)) {
            MessageDlg(QStringLiteral("Gruppierung läßt sich nicht öffnen."), MessageType::Error, DialogButton::Ok);
            Schliessen_Spaeter();
            return;
        }
        m_gespeichert = true;
        m_abl->Hauptgruppe_Vorbelegen();
    }
    BmDateEdit1->SetDate(QDate::currentDate());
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
    if (!m_geschlossen) {
        m_geschlossen = true;
        try {
            landindex::Bodenpreisindex_Gruppierung &g = bpiGruppierung();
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
    Ableitung_Profil_in_Suchform_Laden(m_suchform, ID, Offset);
}

void TFormBodenpreisindexAbleitung::Suchergebnis_Aktualisieren()
{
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
    const bool haupt = g.Offen() && g.Ist_Hauptgruppe();
    const int gruppe = g.Offen() ? m_abl->Gruppen_ID() : 0;
    QStringList details;
    const auto kopie = m_abl->Suchergebnis_Kopieren(
        !MitDetails, [&] { return Ableitung_Gruppensuche(m_suchform, gruppe, haupt, m_rueckruf, m_art - 2000); },
        MitDetails ? &details : nullptr);
    if (DM_Datenbanken)
        DM_Datenbanken->Suchliste_Oeffnen_Erlaubt = true;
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
    const int haupt = q.paramByName(QStringLiteral("ID1")).value().toInt();
    if (!Ableitung_Gruppendialog(q, true, QStringLiteral("Bodenpreisindizes Gruppe"), this))
        return;
    const int neu = m_abl->Gruppen_ID();
    g.Close_Gruppierung();
    Suchprofil_in_Suchform_Laden(haupt, 2000);
    if (m_suchform && m_suchform->findChild<QAbstractButton *>(QStringLiteral("BitBtnOpenProfil")) && DM_Suchprofile) {
        if (Suchform_Zeigen())
            DM_Suchprofile->Suchprofil_Ueberschreiben(neu, m_art + 500, m_suchform);
        else
            DM_Suchprofile->Suchprofil_Loeschen(neu);
    }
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
    const int haupt = bpiGruppierung().Offen()
                          ? bpiGruppierung().Gruppierung().paramByName(QStringLiteral("ID1")).value().toInt()
                          : 0;
    const auto l = m_abl->Gruppe_Loeschen([this, haupt] {
        Suchprofil_in_Suchform_Laden(haupt, 2000);
        Suchergebnis_Aktualisieren();
    });
    if (l == Bodenpreisindex_Ableitung::Loeschung::Ableitung)
        reject();
}

void TFormBodenpreisindexAbleitung::Suchprofil_Bearbeiten()
{
    landindex::Bodenpreisindex_Gruppierung &g = bpiGruppierung();
    if (!g.Offen() || g.Gruppierung().isEmpty())
        return;
    const int gruppe = m_abl->Gruppen_ID();
    const int haupt = g.Gruppierung().paramByName(QStringLiteral("ID1")).value().toInt();
    const bool istHaupt = g.Ist_Hauptgruppe();
    g.Close_Gruppierung();
    Suchprofil_in_Suchform_Laden(gruppe, istHaupt ? 2000 : 2500);
    if (Suchform_Zeigen() && DM_Suchprofile)
        DM_Suchprofile->Suchprofil_Ueberschreiben(gruppe, istHaupt ? m_art : m_art + 500, m_suchform);
    if (g.Open_Gruppierung(haupt, m_art, m_art + 500) && !g.Gruppierung().locate(QStringLiteral("ID"), gruppe))
        g.Gruppierung().first();
}

// --- conversion, estimation, protocol, document -----------------------------------------------------

void TFormBodenpreisindexAbleitung::Anpassung()
{
    landindex::Bodenpreisindex_Gruppierung &g = bpiGruppierung();
    if (!g.Offen() || !DM_Datenbanken || !g.Ergebnis().isActive())
        return;
    if (landindex::Anpassung_an_BRW_Liste(
            this, *DM_Datenbanken, g.Ergebnis(), [&g](int id) { g.Auswahl_Anpassung_Umschalten(id); },
            [&g] { g.Auswahl_Anpassung_Invertieren(); }))
        g.Refresh_Gruppierung();
}

void TFormBodenpreisindexAbleitung::Ausgleichung()
{
    landindex::Bodenpreisindex_Gruppierung &g = bpiGruppierung();
    if (!g.Offen() || g.Gruppierung().isEmpty())
        return;
    Query &q = g.Gruppierung();
    auto fix = [&q](const char *d, const char *w) {
        Fixpunkt f;
        f.Datum = q.fieldByName(QString::fromLatin1(d)).asFloat();
        if (!q.fieldByName(QString::fromLatin1(w)).isNull())
            f.Wert = q.fieldByName(QString::fromLatin1(w)).asFloat();
        return f;
    };
    TForm_AusgleichungFunktion dlg(this);
    dlg.Setze_Funktion(m_abl->Funktionsart().value_or(1), fix("FIXPUNKT1_WERT1", "FIXPUNKT1_WERT2"),
                       fix("FIXPUNKT2_WERT1", "FIXPUNKT2_WERT2"));
    if (dlg.exec() != QDialog::Accepted)
        return;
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
    Grid_Gruppierung->viewport()->update();
    Grid_Gruppierung2->viewport()->update();
    Grid_Ergebnis->viewport()->update();
}

void TFormBodenpreisindexAbleitung::Protokoll_Zeigen()
{
    landindex::Bodenpreisindex_Gruppierung &g = bpiGruppierung();
    if (!g.Offen() || g.Gruppierung().isEmpty())
        return;
    struct Zu {
        landindex::Bodenpreisindex_Gruppierung &g;
        ~Zu() { g.Close_Berechnungsprotokoll(); }
    } zu {g};
    g.Open_Berechnungsprotokoll();
    QDialog dlg(this);
    dlg.setObjectName(QStringLiteral("Form_Bemerkungen"));
    dlg.setWindowTitle(QStringLiteral("Berechnungsprotokoll"));
    auto *l = new QVBoxLayout(&dlg);
    auto *memo = new QPlainTextEdit(g.Memo().fieldByName(QStringLiteral("TEXT")).asString(), &dlg);
    memo->setReadOnly(true);
    memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    memo->setFont(QFont(QStringLiteral("Monospace")));
    l->addWidget(memo);
    auto *ok = new QPushButton(QStringLiteral("&OK"), &dlg);
    connect(ok, &QPushButton::clicked, &dlg, &QDialog::accept);
    l->addWidget(ok, 0, Qt::AlignRight);
    dlg.resize(640, 520);
    dlg.exec();
}

void TFormBodenpreisindexAbleitung::Text_Erzeugen()
{
    const QString ordner = Ableitung_Temp_Ordner();
    const QString d1 = ordner + QStringLiteral("AblBodenpreisindexSchritt1.png");
    const QString d2 = ordner + QStringLiteral("AblBodenpreisindexSchritt2.png");
    QFile::remove(d1);
    QFile::remove(d2);
    Chart1->Als_PNG_Speichern(d1);
    Chart2->Als_PNG_Speichern(d2);
    // the document generator of the derivations is not part of this installation
    Funktion_Nicht_Verfuegbar();
}

// --- chart and the index at a day ------------------------------------------------------------

Ableitungschart *TFormBodenpreisindexAbleitung::Sichtbares_Diagramm() const
{
    return PageControl->currentIndex() == 1 ? Chart2 : Chart1;
}

void TFormBodenpreisindexAbleitung::Diagramm_Aktualisieren()
{
    Button1->setEnabled(false);
    struct An {
        QPushButton *b;
        ~An() { b->setEnabled(true); }
    } an {Button1};
    Ableitungschart *chart = Sichtbares_Diagramm();
    chart->setEnabled(false);
    Grid_Gruppierung->setUpdatesEnabled(false);
    QList<Diagrammreihe> reihen = m_abl->Diagramm_Reihen(CheckBox_30->isChecked());
    if (chart == Chart2 && !BmDateEdit1->text().trimmed().isEmpty() && !Felder->Edit_Aenderung->text().isEmpty()) {
        double aenderung = 0;
        if (qz::text::strToFloat(Felder->Edit_Aenderung->text(), aenderung))
            reihen << Ableitungsdiagramm::Tagesindex_Zeichnen(BmDateEdit1->Date(), aenderung, BmDateEdit1->text(),
                                                              Felder->Edit_Aenderung->text());
    }
    chart->Zeichnen(reihen);
    Grid_Gruppierung->setUpdatesEnabled(true);
    chart->setEnabled(true);
}

void TFormBodenpreisindexAbleitung::Basisindex_Verlassen()
{
    landindex::Bodenpreisindex_Gruppierung &g = bpiGruppierung();
    if (!g.Offen() || g.Gruppierung().isEmpty())
        return;
    Query &q = g.Gruppierung();
    const QString text = Edit_Basisindex->text().trimmed();
    double wert = 0;
    if (!text.isEmpty() && !qz::text::strToFloat(text, wert)) {
        MessageDlg(QStringLiteral("\"%1\" ist keine gültige Zahl.").arg(text), MessageType::Information,
                   DialogButton::Ok);
        return;
    }
    if (!q.isEditing())
        q.edit();
    if (text.isEmpty())
        q.fieldByName(QStringLiteral("BODENPREISINDEX")).clear();
    else
        q.fieldByName(QStringLiteral("BODENPREISINDEX")).setAsFloat(wert);
    q.post();
    Berechne_Index_zum_Datum();
}

void TFormBodenpreisindexAbleitung::Berechne_Index_zum_Datum()
{
    Felder->Ergebnis_Anzeigen(std::nullopt);
    landindex::Bodenpreisindex_Gruppierung &g = bpiGruppierung();
    Query &q = g.Gruppierung();
    Felder->Gruppe_Anzeigen(g.Offen() ? &q : nullptr);
    if (!g.Offen() || q.isEmpty() || PageControl->currentIndex() != 1
        || q.fieldByName(QStringLiteral("BODENPREISINDEX")).isNull() || BmDateEdit1->text().trimmed().isEmpty())
        return;
    if (q.fieldByName(QStringLiteral("BODENPREISINDEX_DATUM")).isNull()) {
        MessageDlg(QStringLiteral("Der aktiven Gruppe konnte kein Datum zugeordnet werden, da \r\nIhr Suchergebnis "
                                  "keinen eindeutigen Stichtag enthält."),
                   MessageType::Information, DialogButton::Ok);
        return;
    }
    Felder->Ergebnis_Anzeigen(m_abl->Index_zum_Datum(BmDateEdit1->Date()));
}
