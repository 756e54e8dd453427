#include "derivations/ui/tformliegenschaftmittelableitung.h"

#include "core/db_utils.h"
#include "core/dialogs.h"
#include "core/qz_allgemein.h"
#include "core/tdm_datenbanken.h"
#include "derivations/gruppenloeschung.h"
#include "derivations/ui/ableitungschart.h"
#include "derivations/ui/ableitungsfenster.h"
#include "derivations/ui/hauptgruppenzeile.h"
#include "derivations/zinssatzmittel.h"
#include "diagrams/ui/tformchartkonfig.h"
#include "platform/data/datasource.h"
#include "platform/data/field.h"
#include "platform/data/query.h"
#include "search/profiles/tdm_suchprofile.h"
#include "shell/controls/ui/tcheckdbgrid.h"

#include <QAbstractButton>
#include <QAction>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLegend>
#include <QLineEdit>
#include <QPushButton>
#include <QScatterSeries>
#include <QSplitter>
#include <QTimer>
#include <QVBoxLayout>
#include <QValueAxis>

#include <cmath>

using namespace qz;
using namespace qz::derivations;
using qz::data::Field;
using qz::data::Query;

namespace {

const Ableitungsspalte kLzmGruppen[] = {
    {"DIAGRAMM_DARSTELLUNG", "Darstellung", 80},
    {"BEZEICHNUNG", "Bezeichnung", 160},
    {"ANZAHL_DATENSAETZE", "Anzahl", 60},
    {"MARKTANPASSUNG_A", "Mittelwert", 90},
    {"MARKTANPASSUNG_SIGMA_A", "Standardabw.", 100},
};

const Ableitungsspalte kLzmVertraege[] = {
    {"AUSWAHL", "Darstellung", 80},           {"REG_NR_STR", "Reg.-Nr.", 70},        {"REG_JAHR", "Reg.-Jahr", 70},
    {"MIETE_ORT_JAHR", "Rohertrag [€]", 100}, {"LIEGENSCHAFTSZINS", "Zinssatz", 80}, {"BRW_WERT", "BRW [€/m²]", 80},
};

// the rates with five decimals, in both grids
const std::pair<bool, const char *> kLzmFuenfStellen[] = {
    {true, "MARKTANPASSUNG_A"}, {true, "MARKTANPASSUNG_SIGMA_A"}, {false, "LIEGENSCHAFTSZINS"}};

} // namespace

TFormLiegenschaftMittelAbleitung::TFormLiegenschaftMittelAbleitung(int Suchart, std::function<void(bool, int)> Rueckruf,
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
    search::Suchprofilgruppierung &g = Gruppierung();
    m_quelleGruppen->setDataSet(&g.Gruppen());
    m_quelleErgebnis->setDataSet(g.Mittelwerte());
    for (const auto &[gruppe, feld] : kLzmFuenfStellen) {
        Query *q = gruppe ? &g.Gruppen() : g.Mittelwerte();
        if (q && !q->isActive())
            q->declareField(QString::fromLatin1(feld), qz::data::FieldKind::Data, qz::data::FieldType::Float)
                .setDisplayFormat(QStringLiteral("0.00000"));
    }

    setObjectName(QStringLiteral("FormLiegenschaftMittelAbleitung"));
    setWindowTitle(QStringLiteral("Ableitung mittlerer Liegenschaftszinssatz"));
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint);
    setProperty("HelpContext", 1100100);
    BitBtn_Std_Help->setProperty("HelpContext", 1100050);
    Button_OK->setVisible(false);
    Button_Cancel->setText(QStringLiteral("S&chließen"));

    auto *teiler = new QSplitter(Qt::Horizontal, this);
    auto *links = new QWidget(teiler);
    auto *ll = new QVBoxLayout(links);
    ll->setContentsMargins(0, 0, 0, 0);
    auto knopf = [this](QWidget *eltern, QHBoxLayout *zeile, const char *name, const char *text,
                        std::function<void()> was, const char *hinweis = nullptr) {
        auto *b = new QPushButton(QString::fromUtf8(text), eltern);
        b->setObjectName(QString::fromLatin1(name));
        if (hinweis)
            b->setToolTip(QString::fromUtf8(hinweis));
        connect(b, &QPushButton::clicked, this, [this, was] { Fehler_Anzeigen(was); });
        zeile->addWidget(b);
        return b;
    };

    auto *gruppen = new QGroupBox(QStringLiteral(" Gruppierung "), links);
    auto *gl = new QVBoxLayout(gruppen);
    Grid_Gruppierung = Ableitung_Gitter(gruppen, QStringLiteral("CheckDBGridGruppierung"), m_quelleGruppen,
                                        Ableitung_Spalten(kLzmGruppen), true);
    Hauptgruppenzeile::Anbringen(Grid_Gruppierung);
    gl->addWidget(Grid_Gruppierung, 1);
    auto *gk = new QHBoxLayout;
    knopf(gruppen, gk, "BitBtnAddGroup", "Untergruppe a&nlegen", [this] { Gruppendialog(true); });
    knopf(gruppen, gk, "Bb_Bearbeiten", "Gruppe &bearbeiten", [this] { Gruppendialog(false); });
    knopf(gruppen, gk, "BitBtnDelGroup", "Gruppe &Löschen", [this] { Gruppe_Loeschen(); });
    knopf(gruppen, gk, "BitBtnEditProfile", "&Suchprofil bearbeiten", [this] { Suchprofil_Bearbeiten(); });
    gk->addStretch(1);
    gl->addLayout(gk);
    ll->addWidget(gruppen, 1);

    auto *treffer = new QGroupBox(QStringLiteral(" Suchergebnis "), links);
    auto *tl = new QVBoxLayout(treffer);
    Grid_Ergebnis = Ableitung_Gitter(treffer, QStringLiteral("CheckDBGridErgebnis"), m_quelleErgebnis,
                                     Ableitung_Spalten(kLzmVertraege), true);
    tl->addWidget(Grid_Ergebnis, 1);
    auto *tk = new QHBoxLayout;
    knopf(treffer, tk, "BitBtnSuchergebnis", "Sucherg&ebnis", [this] { Suchergebnis(false); });
    knopf(
        treffer, tk, "BitBtnMittelwert", "M&ittelwert berechnen", [this] { Mittelwert(); },
        "Berechnet den Mittelwert für die aktuelle Gruppe");
    knopf(treffer, tk, "Bb_extern_Textdokument", "Te&xt erzeugen", [this] { Text_Erzeugen(); });
    tk->addStretch(1);
    tl->addLayout(tk);
    ll->addWidget(treffer, 1);

    auto *rechts = new QWidget(teiler);
    auto *rl = new QVBoxLayout(rechts);
    rl->setContentsMargins(0, 0, 0, 0);
    Chart1 = new QChartView(new QChart, rechts);
    Chart1->setObjectName(QStringLiteral("Chart1"));
    Chart1->setRenderHint(QPainter::Antialiasing);
    Chart1->chart()->legend()->setAlignment(Qt::AlignTop);
    rl->addWidget(Chart1, 1);
    auto *zeile = new QHBoxLayout;
    Button1 = knopf(rechts, zeile, "Button1", "&Diagramm aktualisieren", [this] { Diagramm_Aktualisieren(); });
    // the chart view: zoom, standard view, shifts by 10 % of the plot
    QChart *c = Chart1->chart();
    const struct {
        const char *name, *text;
        std::function<void()> was;
    } ansicht[] = {
        {"BtnZoomIn", "Ver&größern", [c] { c->zoom(1.2); }},
        {"BtnZoomOut", "Ver&kleinern", [c] { c->zoom(0.8); }},
        {"BtnStandard", "Standard&ansicht", [c] { c->zoomReset(); }},
        {"BtnLinks", "<", [c] { c->scroll(-c->plotArea().width() / 10, 0); }},
        {"BtnRechts", ">", [c] { c->scroll(c->plotArea().width() / 10, 0); }},
        {"BtnOben", "^", [c] { c->scroll(0, c->plotArea().height() / 10); }},
        {"BtnUnten", "v", [c] { c->scroll(0, -c->plotArea().height() / 10); }},
        {"BtnLegende", "&Legende", [c] { c->legend()->setVisible(!c->legend()->isVisible()); }},
        {"BtnEinstellungen", "Diagramm-Einstell&ungen",
         [this] {
             TFormChartKonfig dlg(this, Chart1);
             dlg.exec();
         }},
    };
    auto *zeile2 = new QHBoxLayout;
    for (const auto &a : ansicht) {
        QPushButton *b = knopf(rechts, zeile2, a.name, a.text, a.was);
        if (b->text().size() == 1)
            b->setMaximumWidth(32);
    }
    zeile2->addStretch(1);
    auto *xl = new QLabel(QStringLiteral("&X-Achse "), rechts);
    ComboBox_XAchse = new QComboBox(rechts);
    ComboBox_XAchse->setObjectName(QStringLiteral("ComboBox_XAchse"));
    for (const Zinssatzmerkmal &m : Zinssatzmittelwert::Merkmale())
        ComboBox_XAchse->addItem(QString::fromUtf8(m.Bezeichnung));
    ComboBox_XAchse->setCurrentIndex(1);
    xl->setBuddy(ComboBox_XAchse);
    Edit_Titel = new QLineEdit(QStringLiteral("Liegenschaftszinssatz"), rechts);
    Edit_Titel->setObjectName(QStringLiteral("Edit_Titel"));
    zeile->addWidget(xl);
    zeile->addWidget(ComboBox_XAchse);
    zeile->addWidget(new QLabel(QStringLiteral("Titel"), rechts));
    zeile->addWidget(Edit_Titel, 1);
    rl->addLayout(zeile);
    rl->addLayout(zeile2);
    teiler->addWidget(links);
    teiler->addWidget(rechts);
    teiler->setStretchFactor(0, 1);
    teiler->setStretchFactor(1, 1);
    Hauptlayout->insertWidget(0, teiler, 1);

    connect(Grid_Ergebnis, &QAbstractItemView::doubleClicked, this, [this] {
        Fehler_Anzeigen([this] {
            Query *e = Gruppierung().Mittelwerte();
            if (DM_Suchprofile && e && e->isActive() && !e->isEmpty())
                DM_Suchprofile->Liegenschaftszins_Auswahl_Umschalten(e->fieldByName(QStringLiteral("ID")).asInteger());
        });
    });
    connect(Grid_Gruppierung, &QAbstractItemView::doubleClicked, this,
            [this] { Fehler_Anzeigen([this] { Ableitung_Darstellung_Umschalten(Gruppierung().Gruppen()); }); });
    connect(Grid_Ergebnis->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int spalte) {
        Query *e = Gruppierung().Mittelwerte();
        if (spalte == 0 && e && e->isActive())
            Fehler_Anzeigen([e] { Toggle_Flag_Alle(*e, QStringLiteral("ID"), QStringLiteral("AUSWAHL")); });
    });
    connect(Grid_Gruppierung->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int spalte) {
        if (spalte == 0)
            Fehler_Anzeigen([this] {
                Toggle_Flag_Alle(Gruppierung().Gruppen(), QStringLiteral("ID"), QStringLiteral("DIAGRAMM_DARSTELLUNG"));
            });
    });
    auto *details = new QAction(QStringLiteral("Suchergebnis mit Details"), this);
    details->setObjectName(QStringLiteral("ActionSuchergebnisDetails"));
    details->setShortcut(QKeySequence(QStringLiteral("Ctrl+Alt+E")));
    addAction(details);
    connect(details, &QAction::triggered, this, [this] { Fehler_Anzeigen([this] { Suchergebnis(true); }); });
    resize(1280, 720);
}

TFormLiegenschaftMittelAbleitung::~TFormLiegenschaftMittelAbleitung()
{
    m_quelleGruppen->setDataSet(nullptr);
    m_quelleErgebnis->setDataSet(nullptr);
    if (!DM_Suchprofile)
        return;
    search::Suchprofilgruppierung &g = DM_Suchprofile->Liegenschaftszins;
    for (const auto &[gruppe, feld] : kLzmFuenfStellen) {
        Query *q = gruppe ? &g.Gruppen() : g.Mittelwerte();
        if (q && !q->isActive())
            q->removeDeclaredField(QString::fromLatin1(feld));
    }
}

search::Suchprofilgruppierung &TFormLiegenschaftMittelAbleitung::Gruppierung() const
{
    if (!DM_Suchprofile)
        throw qz::Exception(Funktion_Nicht_Verfuegbar_Text());
    return DM_Suchprofile->Liegenschaftszins;
}

bool TFormLiegenschaftMittelAbleitung::Profil_Oeffnen(int Profil)
{
    if (Profil <= 0)
        return true;
    if (!DM_Suchprofile || !DM_Suchprofile->Liegenschaftszinsgruppierung_Oeffnen(Profil, m_art, 2, m_art + 500)) {
        MessageDlg(QStringLiteral("Gruppierung läßt sich nicht öffnen."), MessageType::Error, DialogButton::Ok);
        m_suchform = nullptr;
        m_rueckruf = nullptr;
        m_ergebnisliste = nullptr;
        return false;
    }
    m_gespeichert = true;
    return true;
}

void TFormLiegenschaftMittelAbleitung::showEvent(QShowEvent *e)
{
    TForm_StdDlg::showEvent(e);
    if (m_geoeffnet)
        return;
    m_geoeffnet = true;
    QTimer::singleShot(0, this, [this] { Fehler_Anzeigen([this] { Oeffnen(); }); });
}

void TFormLiegenschaftMittelAbleitung::Oeffnen()
{
    if (m_gespeichert)
        return;
    mainf::Profildialog d;
    d.Profilart = m_art;
    d.Modus = 0;
    d.Caption = QStringLiteral("Liegenschaftszinssatz Ableitung speichern");
    d.Name_Label = QStringLiteral("Name");
    d.Liste_Label = QStringLiteral("vorhandene Ableitungen");
    d.Loeschen_Caption = QStringLiteral("Ableitung &löschen");
    d.Hilfekontext = 1200050;
    if (!m_dienste.Profildialog || !m_dienste.Profildialog(this, d) || !DM_Suchprofile) {
        QTimer::singleShot(250, this, [this] { reject(); });
        return;
    }
    const int id = DM_Suchprofile->Suchprofil_Neu_Speichern(d.Profilname, m_art, d.Beschreibung, m_suchform, true,
                                                            d.Ordner.toInt(), d.Typ);
    if (id <= 0 || !Profil_Oeffnen(id)) {
        if (id > 0)
            MessageDlg(QStringLiteral("Gruppierung läßt sich nicht öffnen."), MessageType::Error, DialogButton::Ok);
        QTimer::singleShot(250, this, [this] { reject(); });
        return;
    }
    Query &g = Gruppierung().Gruppen();
    g.edit();
    const std::pair<const char *, int> vorgaben[] = {{"DIAGRAMM_FARBE_AKTIV", 0xFFFF},  {"DIAGRAMM_SYMBOL_AKTIV", 8},
                                                     {"DIAGRAMM_FARBE_PASSIV", 0xFFFF}, {"DIAGRAMM_SYMBOL_PASSIV", 6},
                                                     {"DIAGRAMM_FARBE_KURVE", 0xFFFF},  {"DIAGRAMM_DARSTELLUNG", 1}};
    for (const auto &[feld, wert] : vorgaben)
        g.fieldByName(QString::fromLatin1(feld)).setAsInteger(wert);
    g.post();
}

void TFormLiegenschaftMittelAbleitung::done(int r)
{
    if (!m_geschlossen) {
        m_geschlossen = true;
        try {
            if (DM_Suchprofile)
                DM_Suchprofile->Liegenschaftszinsgruppierung_Schliessen();
        } catch (const std::exception &e) {
            MessageDlg(Meldung_Von(e), MessageType::Error, DialogButton::Ok);
        }
    }
    TForm_StdDlg::done(r);
}

void TFormLiegenschaftMittelAbleitung::Gruppendialog(bool Neu)
{
    search::Suchprofilgruppierung &g = Gruppierung();
    if (!g.Offen() || (!Neu && g.Gruppen().isEmpty()))
        return;
    if (!Ableitung_Gruppendialog(g.Gruppen(), Neu, QStringLiteral("Liegenschaftszinssatz Gruppe"), this) || !Neu)
        return;
    // a new subgroup starts from the main group's criteria and keeps them
    // only when the criteria form is confirmed
    Query &q = g.Gruppen();
    const int neu = q.fieldByName(QStringLiteral("ID")).asInteger();
    const int haupt = q.paramByName(QStringLiteral("ID1")).value().toInt();
    DM_Suchprofile->Liegenschaftszinsgruppierung_Schliessen();
    Ableitung_Profil_in_Suchform_Laden(m_suchform, haupt, 2000);
    if (m_suchform && m_suchform->findChild<QAbstractButton *>(QStringLiteral("BitBtnOpenProfil"))) {
        if (Ableitung_Suchform_Zeigen(m_suchform))
            DM_Suchprofile->Suchprofil_Ueberschreiben(neu, m_art + 500, m_suchform);
        else
            DM_Suchprofile->Suchprofil_Loeschen(neu);
    }
    if (Profil_Oeffnen(haupt) && !q.locate(QStringLiteral("ID"), neu))
        q.first();
}

void TFormLiegenschaftMittelAbleitung::Gruppe_Loeschen()
{
    search::Suchprofilgruppierung &g = Gruppierung();
    if (!g.Offen())
        return;
    const Gruppenloeschung l = Ableitungsgruppe_Loeschen(
        DM_Datenbanken ? DM_Datenbanken->IBDatabase_Quendra : nullptr, g.Gruppen(), g.Transaktion(),
        g.Ist_Hauptgruppe(), [] { DM_Suchprofile->Liegenschaftszinsgruppierung_Schliessen(); });
    if (l == Gruppenloeschung::Ableitung)
        reject();
}

void TFormLiegenschaftMittelAbleitung::Suchergebnis(bool MitDetails)
{
    search::Suchprofilgruppierung &g = Gruppierung();
    const bool haupt = g.Offen() && g.Ist_Hauptgruppe();
    const int gruppe = g.Offen() ? g.Gruppen().fieldByName(QStringLiteral("ID")).asInteger() : 0;
    QStringList details;
    const bool kopiert = Zinssatzmittelwert::Suchergebnis_Kopieren(
        DM_Datenbanken ? DM_Datenbanken->IBDatabase_Quendra : nullptr, g, !MitDetails,
        [&] { return Ableitung_Gruppensuche(m_suchform, gruppe, haupt, m_rueckruf, m_art - 2000); },
        MitDetails ? &details : nullptr);
    if (DM_Datenbanken)
        DM_Datenbanken->Suchliste_Oeffnen_Erlaubt = true;
    if (kopiert && MitDetails)
        Ableitung_Details_Zeigen(details, this);
}

void TFormLiegenschaftMittelAbleitung::Suchprofil_Bearbeiten()
{
    search::Suchprofilgruppierung &g = Gruppierung();
    if (!g.Offen() || g.Gruppen().isEmpty() || !DM_Suchprofile)
        return;
    Query &q = g.Gruppen();
    const int gruppe = q.fieldByName(QStringLiteral("ID")).asInteger();
    const int haupt = q.paramByName(QStringLiteral("ID1")).value().toInt();
    const bool istHaupt = g.Ist_Hauptgruppe();
    DM_Suchprofile->Liegenschaftszinsgruppierung_Schliessen();
    Ableitung_Profil_in_Suchform_Laden(m_suchform, gruppe, istHaupt ? 2000 : 2500);
    if (Ableitung_Suchform_Zeigen(m_suchform))
        DM_Suchprofile->Suchprofil_Ueberschreiben(gruppe, istHaupt ? m_art : m_art + 500, m_suchform);
    if (Profil_Oeffnen(haupt) && !q.locate(QStringLiteral("ID"), gruppe))
        q.first();
}

void TFormLiegenschaftMittelAbleitung::Text_Erzeugen()
{
    const QString datei = Ableitung_Temp_Ordner() + QStringLiteral("LiegenschaftszinssatzMittel.png");
    QFile::remove(datei);
    if (!Chart1->chart()->series().isEmpty())
        Chart1->grab().save(datei);
    // the document generator of the derivations is not part of this installation
    Funktion_Nicht_Verfuegbar();
}

void TFormLiegenschaftMittelAbleitung::Mittelwert()
{
    Zinssatzmittelwert::Speichern(Gruppierung());
}

void TFormLiegenschaftMittelAbleitung::Diagramm_Aktualisieren()
{
    search::Suchprofilgruppierung &g = Gruppierung();
    Button1->setEnabled(false);
    struct Zurueck {
        QPushButton *b;
        ~Zurueck() { b->setEnabled(true); }
    } zurueck {Button1};
    const int code = Zinssatzmittelwert::Merkmalscode(ComboBox_XAchse->currentIndex());
    QChart *c = Chart1->chart();
    c->removeAllSeries();
    for (QAbstractAxis *a : c->axes())
        c->removeAxis(a);
    c->setTitle(Edit_Titel->text());
    auto *ax = new QValueAxis;
    ax->setTitleText(ComboBox_XAchse->currentText());
    ax->setLabelFormat(QStringLiteral("%.2f"));
    auto *ay = new QValueAxis;
    ay->setTitleText(QStringLiteral("Liegenschaftszinssatz"));
    ay->setLabelFormat(QStringLiteral("%.2f"));
    c->addAxis(ax, Qt::AlignBottom);
    c->addAxis(ay, Qt::AlignLeft);
    if (!g.Offen() || !g.Mittelwerte())
        return;
    Query &q = g.Gruppen();
    const QVariant aktuell = q.fieldByName(QStringLiteral("ID")).value();
    bool punkte = false;
    double xmin = 0, xmax = 0, ymin = 0, ymax = 0;
    for (q.first(); !q.eof(); q.next()) {
        if (q.fieldByName(QStringLiteral("DIAGRAMM_DARSTELLUNG")).asInteger() != 1)
            continue;
        for (const Diagrammreihe &r : Zinssatzmittelwert::Gruppe_Zeichnen(q, *g.Mittelwerte(), code)) {
            auto *s = new QScatterSeries;
            s->setName(r.Titel);
            s->setMarkerShape(Ableitungschart::Punktform(r.Symbol));
            s->setMarkerSize(8);
            s->setColor(Ableitungschart::Farbe(r.Farbe));
            for (const Diagrammpunkt &p : r.Punkte) {
                s->append(p.x, p.y);
                xmin = punkte ? std::min(xmin, p.x) : p.x;
                xmax = punkte ? std::max(xmax, p.x) : p.x;
                ymin = punkte ? std::min(ymin, p.y) : p.y;
                ymax = punkte ? std::max(ymax, p.y) : p.y;
                punkte = true;
            }
            c->addSeries(s);
            s->attachAxis(ax);
            s->attachAxis(ay);
        }
    }
    if (!q.locate(QStringLiteral("ID"), aktuell))
        q.first();
    if (punkte) {
        // a margin of 5 % of the span, or of the value when all points share it
        auto rand = [](double lo, double hi) {
            return hi > lo ? (hi - lo) * 0.05 : std::max(1.0, std::abs(hi) * 0.05);
        };
        const double rx = rand(xmin, xmax), ry = rand(ymin, ymax);
        ax->setRange(xmin - rx, xmax + rx);
        ay->setRange(ymin - ry, ymax + ry);
    }
    c->legend()->setVisible(true);
}
