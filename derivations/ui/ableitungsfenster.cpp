/*
 * Supplies derivation windows with shared building blocks: checking and driving the search form,
 * editing and toggling groups, and assembling grids, chart controls and the page that holds them.
 * The pieces depend on each other: grids bring the data source that Ableitung_Seite hands to its
 * navigators, and the bar from Ableitung_Diagrammleiste supplies the button and progress bar that
 * Ableitung_Zeichnen uses while drawing. The functions keep no state of their own, so a window has
 * to hold on to the returned widgets itself. Pictures for the text document go through the
 * temporary folder.
 */
#include "derivations/ui/ableitungsfenster.h"

#include "diagrams/ui/chartbindung.h"
#include "diagrams/ui/tformchartkonfig.h"

#include "core/mainf_anbindung.h"
#include "derivations/ableitungsdiagramm.h"
#include "derivations/ui/ableitungschart.h"
#include "derivations/ui/tform_swmarktanpassunggruppe.h"
#include "diagrams/eungueltigessuchformular.h"
#include "diagrams/ui/suchformbruecke.h"
#include "platform/data/field.h"
#include "platform/data/query.h"
#include "platform/data/ui/dbnavigator.h"
#include "search/profiles/tdm_suchprofile.h"
#include "widgets/controls/ui/tcheckdbgrid.h"

#include "core/dialogs.h"
#include "core/tmodulspezifische_einstellungen.h"
#include "widgets/forms/ui/tform_std.h"

#include <QAbstractButton>
#include <QAction>
#include <QChart>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QObject>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSplitter>
#include <QToolButton>
#include <QVBoxLayout>

// Throws different exception types for a missing form and for one of another class. The test goes
// by class name, so forms derived from TForm_StdSuchForm pass as well.
void Ableitung_Suchformular_Pruefen(const QObject *Suchformular)
{
    if (!Suchformular)
        throw EUngueltigesSuchformular(
            QStringLiteral("Es muss ein aktives Suchformular als Parameter übergebenen werden."));
    if (!Suchformular->inherits("TForm_StdSuchForm"))
        throw ENoSearchDialog(
            QStringLiteral("Das übergebene Formular \"%1\" ist kein Suchformular.").arg(Suchformular->objectName()));
}

bool Ableitung_Gruppendialog(qz::data::Query &Gruppen, bool Neu, const QString &Titel, QWidget *Besitzer,
                             bool Mit_Funktion)
{
    if (Neu)
        Gruppen.append();
    else
        Gruppen.edit();
    TForm_SWMarktanpassunggruppe dlg(Gruppen, Besitzer);
    dlg.setWindowTitle(Titel);
    if (!Mit_Funktion)
        dlg.Funktion_Ausblenden();
    const bool ok = dlg.exec() == QDialog::Accepted;
    // Whatever the dialog has not posted by now is discarded, even after OK, so the query does not
    // stay in edit mode and an appended but unsaved group disappears.
    if (Gruppen.isEditing())
        Gruppen.cancel();
    return ok;
}

QList<qz::data::GridColumn> Ableitung_Spalten(std::span<const Ableitungsspalte> Spalten, bool OhneErste)
{
    QList<qz::data::GridColumn> l;
    // Field names are read as Latin-1, while the titles are decoded as UTF-8, so umlauts in them
    // survive.
    for (std::size_t i = OhneErste ? 1 : 0; i < Spalten.size(); ++i)
        l << qz::data::GridColumn {QString::fromLatin1(Spalten[i].feld), Spalten[i].breite,
                                   QString::fromUtf8(Spalten[i].titel), true};
    return l;
}

TCheckDBGrid *Ableitung_Gitter(QWidget *Eltern, const QString &Name, qz::data::DataSource *Quelle,
                               const QList<qz::data::GridColumn> &Spalten, bool Haken)
{
    auto *g = new TCheckDBGrid(Eltern);
    g->setObjectName(Name);
    g->setDataSource(Quelle);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setColumnLayout(Spalten);
    if (Haken) {
        // Works on the first column of the layout just set, so setColumnLayout has to come first
        // and Spalten must not be empty with Haken.
        TCheckColumn *c = g->Columns(0);
        c->Check = true;
        c->ReadOnly = true;
    }
    return g;
}

void Ableitung_Darstellung_Umschalten(qz::data::Query &Gruppen)
{
    if (!Gruppen.isActive() || Gruppen.isEmpty())
        return;
    if (!Gruppen.isEditing())
        Gruppen.edit();
    qz::data::Field &f = Gruppen.fieldByName(QStringLiteral("DIAGRAMM_DARSTELLUNG"));
    // 1 becomes 0 and any other value becomes 1. The post also writes changes that were already
    // pending if the record was in edit mode before.
    f.setAsInteger(f.asInteger() == 1 ? 0 : 1);
    Gruppen.post();
}

void Ableitung_Profil_in_Suchform_Laden(QObject *Suchform, int ID, int Offset)
{
    qz::diagrams::Profil_in_Suchform_Laden(Suchform, ID, Offset);
}

bool Ableitung_Suchform_Zeigen(QObject *Suchform)
{
    return qz::diagrams::Suchform_Zeigen(Suchform);
}

// The permission and the profile have to be set before the callback runs, and the statement is
// read from the result list only afterwards. Without a callback the list's present statement is
// returned; an object that is null or no Suchergebnisfenster gives an empty text.
QString Ableitung_Gruppensuche(qz::Suchlistendienst &Suchliste, QObject *Suchform, QObject *Ergebnisliste, int Gruppe,
                               bool Hauptgruppe, const std::function<void(bool, int)> &Rueckruf, int Suchart,
                               bool Liste_Oeffnen)
{
    Suchliste.Suchliste_Oeffnen_Erlauben(Liste_Oeffnen);
    Ableitung_Profil_in_Suchform_Laden(Suchform, Gruppe, Hauptgruppe ? 2000 : 2500);
    if (Rueckruf)
        Rueckruf(true, Suchart);
    const auto *liste = dynamic_cast<const qz::mainf::Suchergebnisfenster *>(Ergebnisliste);
    return liste ? liste->Suche_SQL().join(QLatin1Char('\n')) : QString();
}

QString Ableitung_Temp_Ordner()
{
    TModulspezifische_Einstellungen modul;
    QString ordner = modul.Pfad_Temp;
    // A path of blanks counts as unset; the fallback is Temp under the configured program path, or
    // under the application's own folder when that is empty too.
    if (ordner.trimmed().isEmpty())
        ordner = QDir(TForm_Std::Dienste().Programmpfad.isEmpty() ? QCoreApplication::applicationDirPath()
                                                                  : TForm_Std::Dienste().Programmpfad)
                     .filePath(QStringLiteral("Temp"));
    ordner = QDir::fromNativeSeparators(ordner);
    // The result ends in a slash, so callers can append a file name directly, as
    // Ableitung_Text_Erzeugen does.
    if (!ordner.endsWith(QLatin1Char('/')))
        ordner += QLatin1Char('/');
    QDir().mkpath(ordner);
    return ordner;
}

void Ableitung_Details_Zeigen(const QStringList &Details, QWidget *Besitzer)
{
    // Lives on the stack and blocks in exec; its child widgets go with it on return.
    QDialog info(Besitzer);
    info.setObjectName(QStringLiteral("Form_Memo_Info"));
    info.setWindowTitle(QStringLiteral("Selektierte Verträge"));
    auto *l = new QVBoxLayout(&info);
    auto *memo = new QPlainTextEdit(Details.join(QLatin1Char('\n')), &info);
    memo->setReadOnly(true);
    memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    l->addWidget(memo);
    auto *ok = new QPushButton(QStringLiteral("&OK"), &info);
    QObject::connect(ok, &QPushButton::clicked, &info, &QDialog::accept);
    l->addWidget(ok, 0, Qt::AlignRight);
    info.resize(320, 400);
    info.exec();
}

// Ausfuehren wraps the action of every button and of the double click, so a window can put its own
// handling around them all. The chart's object name must be set before, since it becomes the
// suffix of each button's name. The returned bar has no parent; the caller places it.
Ableitung_Leiste Ableitung_Diagrammleiste(Ableitungschart *Chart, const char *Knopfname,
                                          std::function<void()> Aktualisieren,
                                          const std::function<void(const std::function<void()> &)> &Ausfuehren)
{
    Ableitung_Leiste r;
    r.Leiste = new QWidget;
    auto *l = new QVBoxLayout(r.Leiste);
    l->setContentsMargins(0, 0, 0, 0);
    r.Zeile = new QHBoxLayout;
    auto *z2 = new QHBoxLayout;
    const QString n = Chart->objectName();
    auto knopf = [&](QHBoxLayout *zeile, const char *name, const char *text, std::function<void()> was) {
        auto *b = new QPushButton(QString::fromUtf8(text), r.Leiste);
        b->setObjectName(QString::fromLatin1(name) + n);
        // The connection outlives this call, so it holds its own copies of Ausfuehren and the
        // action.
        QObject::connect(b, &QPushButton::clicked, b, [Ausfuehren, was = std::move(was)] { Ausfuehren(was); });
        zeile->addWidget(b);
        return b;
    };
    r.Aktualisieren = knopf(r.Zeile, Knopfname, "&Diagramm aktualisieren", std::move(Aktualisieren));
    // Zooming in and out once does not cancel out: 1.2 * 0.8 = 0.96 leaves about 104 % of the
    // span, so the exact start comes back through Standardansicht.
    knopf(z2, "BtnZoomIn", "Ver&größern", [Chart] { Chart->Zoomen(1.2); });
    knopf(z2, "BtnZoomOut", "Ver&kleinern", [Chart] { Chart->Zoomen(0.8); });
    QPushButton *standard = knopf(z2, "BtnStandard", "Standard&ansicht", [Chart] { Chart->Standardansicht(); });
    // Usable only while the view is changed: the chart's signal carries true after a zoom or shift
    // and false after a reset or redraw.
    standard->setEnabled(false);
    QObject::connect(Chart, &Ableitungschart::Ansicht_Geaendert, standard, &QPushButton::setEnabled);
    // Shares of the axis span. A positive share moves the range to larger values, so ^ shows what
    // lies above.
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
    // the chart settings dialog, also on a double click into the chart
    const auto einstellungen = [Chart] {
        qz::diagrams::Chartsteuerung s;
        s.Zoomen = [Chart](double f) { Chart->Zoomen(f); };
        s.Standardansicht = [Chart] { Chart->Standardansicht(); };
        // The dialog's value is taken as percent, while Verschieben expects a share: 10 becomes
        // 0.1.
        s.Verschieben = [Chart](bool h, double p) { Chart->Verschieben(h, p / 100.0); };
        TFormChartKonfig dlg(Chart->window(), Chart, s);
        dlg.exec();
    };
    knopf(r.Zeile, "BtnEinstellungen", "Diagramm-Einstell&ungen", einstellungen);
    QObject::connect(Chart, &Ableitungschart::Doppelklick, Chart,
                     [Ausfuehren, einstellungen] { Ausfuehren(einstellungen); });
    r.Fortschritt = new QProgressBar(r.Leiste);
    r.Fortschritt->setObjectName(QStringLiteral("ProgressBar") + n);
    r.Fortschritt->setTextVisible(false);
    r.Fortschritt->setMaximumWidth(160);
    r.Fortschritt->setValue(0);
    z2->addStretch(1);
    z2->addWidget(r.Fortschritt);
    l->addLayout(r.Zeile);
    l->addLayout(z2);
    return r;
}

void Ableitung_Zeichnen(
    const Ableitung_Leiste &Leiste, Ableitungschart *Chart, QWidget *Gitter, int Schritte,
    const std::function<QList<qz::derivations::Diagrammreihe>(const std::function<void()> &)> &Reihen)
{
    // Unlocks button, chart and grid in its destructor, so also when Reihen or Zeichnen throws.
    struct Zurueck {
        const Ableitung_Leiste &l;
        Ableitungschart *c;
        QWidget *g;
        ~Zurueck()
        {
            l.Aktualisieren->setEnabled(true);
            c->setEnabled(true);
            if (g)
                g->setUpdatesEnabled(true);
        }
    } zurueck {Leiste, Chart, Gitter};
    Leiste.Aktualisieren->setEnabled(false);
    Chart->setEnabled(false);
    if (Gitter)
        Gitter->setUpdatesEnabled(false);
    QProgressBar *f = Leiste.Fortschritt;
    // At least one step, because a Qt progress bar with the range 0 to 0 shows a busy indicator.
    // The callback passed to Reihen advances by one and stops at the maximum, so calls beyond the
    // announced number leave the bar full.
    f->setRange(0, std::max(1, Schritte));
    f->setValue(0);
    Chart->Zeichnen(Reihen([f] { f->setValue(std::min(f->maximum(), f->value() + 1)); }));
}

void Ableitung_Protokoll_Zeigen(const QString &Text, QWidget *Besitzer)
{
    QDialog dlg(Besitzer);
    dlg.setObjectName(QStringLiteral("Form_Bemerkungen"));
    dlg.setWindowTitle(QStringLiteral("Berechnungsprotokoll"));
    auto *l = new QVBoxLayout(&dlg);
    auto *memo = new QPlainTextEdit(Text, &dlg);
    memo->setReadOnly(true);
    memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    // Equal character widths and no line wrapping keep columns in the text aligned.
    memo->setFont(QFont(QStringLiteral("Monospace")));
    l->addWidget(memo);
    auto *ok = new QPushButton(QStringLiteral("&OK"), &dlg);
    QObject::connect(ok, &QPushButton::clicked, &dlg, &QDialog::accept);
    l->addWidget(ok, 0, Qt::AlignRight);
    dlg.resize(640, 520);
    dlg.exec();
}

QWidget *Ableitung_Navigator(QWidget *Eltern, const QString &Name, qz::data::DataSource *Quelle)
{
    auto *n = new qz::data::DBNavigator(Eltern);
    n->setObjectName(Name);
    n->setDataSource(Quelle);
    n->browseOnly();
    return n;
}

// Joins widgets built beforehand: both grids need their data source already, because the navigator
// above each takes it from the grid, and the button layouts must not belong to another parent yet.
// Grids and chart are moved under the new page and are deleted with it; the page itself comes back
// without a parent.
QWidget *Ableitung_Seite(const QString &Name, const QString &Ergebnistitel, TCheckDBGrid *Gruppen,
                         QLayout *Gruppenknoepfe, TCheckDBGrid *Ergebnis, QLayout *Ergebnisknoepfe,
                         Ableitungschart *Chart, const QList<QWidget *> &Unter_Chart)
{
    auto *seite = new QWidget;
    seite->setObjectName(Name);
    auto *teiler = new QSplitter(Qt::Horizontal, seite);
    auto *links = new QWidget(teiler);
    auto *ll = new QVBoxLayout(links);
    ll->setContentsMargins(0, 0, 0, 0);
    const struct {
        QString titel, navigator;
        TCheckDBGrid *gitter;
        QLayout *knoepfe;
    } boxen[] = {{QStringLiteral(" Gruppierung "), QStringLiteral("DBNavigator_Gruppierung"), Gruppen, Gruppenknoepfe},
                 {Ergebnistitel, QStringLiteral("DBNavigator_Ergebnis"), Ergebnis, Ergebnisknoepfe}};
    for (const auto &b : boxen) {
        auto *box = new QGroupBox(b.titel, links);
        auto *bl = new QVBoxLayout(box);
        bl->addWidget(Ableitung_Navigator(box, b.navigator, b.gitter->dataSource()));
        b.gitter->setParent(box);
        bl->addWidget(b.gitter, 1);
        bl->addLayout(b.knoepfe);
        ll->addWidget(box, 1);
    }
    auto *rechts = new QWidget(teiler);
    auto *rl = new QVBoxLayout(rechts);
    rl->setContentsMargins(0, 0, 0, 0);
    Chart->setParent(rechts);
    rl->addWidget(Chart, 1);
    for (QWidget *w : Unter_Chart)
        rl->addWidget(w);
    teiler->addWidget(links);
    teiler->addWidget(rechts);
    // Equal factors let both halves grow alike when the window is resized.
    teiler->setStretchFactor(0, 1);
    teiler->setStretchFactor(1, 1);
    auto *l = new QVBoxLayout(seite);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(teiler);
    return seite;
}

void Ableitung_Details_Aktion(QWidget *Fenster, const std::function<void()> &Ausfuehren)
{
    auto *details = new QAction(QStringLiteral("Suchergebnis mit Details"), Fenster);
    details->setObjectName(QStringLiteral("ActionSuchergebnisDetails"));
    details->setShortcut(QKeySequence(QStringLiteral("Ctrl+Alt+E")));
    // Adding the action to the window makes the shortcut work without a menu entry or button.
    Fenster->addAction(details);
    QObject::connect(details, &QAction::triggered, Fenster, Ausfuehren);
}

void Ableitung_Text_Erzeugen(QWidget *Fenster, int Suchart, const QList<std::pair<Ableitungschart *, QString>> &Bilder,
                             const qz::documents::Ableitungsdokumente::Quellen &Quellen)
{
    const QString ordner = Ableitung_Temp_Ordner();
    for (const auto &[chart, name] : Bilder) {
        const QString datei = ordner + name;
        // The old picture goes first, so a chart without series leaves no file from an earlier run
        // that could be taken for a current one.
        QFile::remove(datei);
        if (!chart->chart()->series().isEmpty())
            chart->Als_PNG_Speichern(datei);
    }
    // With no document function set, the user gets a message instead; the pictures have been
    // written by then.
    if (!qz::documents::Ableitungsdokumente::Textdokument()) {
        qz::Funktion_Nicht_Verfuegbar();
        return;
    }
    qz::documents::Ableitungsdokumente::Textdokument()(Fenster, Suchart, Quellen);
}
