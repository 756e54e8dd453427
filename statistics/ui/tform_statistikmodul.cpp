/*
 * Builds the window of the statistics module, with the field selection and the calculation panel
 * in a splitter, and passes calls between them through callbacks. A search enters by Setze_SQL, a
 * stored profile by Oeffne_Datenanalyse; both work on the same Datenzusammenstellung, which
 * belongs to Berechnung. The window is left either by handing a saved profile to the analyses
 * window or by closing, with an offer to save first. Each way out ends in closeEvent or the
 * destructor, where Temp_Leeren removes the temporary selection once.
 */
#include "statistics/ui/tform_statistikmodul.h"

#include "core/dialogs.h"
#include "core/mainwindowlink.h"
#include "core/qzexception.h"
#include "core/tdm_datenbanken.h"
#include "core/teingabefeld.h"
#include "statistics/tstatistikdatenzusammenstellung.h"
#include "statistics/tstatistikmodulberechnungspalten.h"
#include "statistics/ui/tform_statistikmodulberechnung.h"
#include "statistics/ui/tform_statistikmoduldatenzusammenstellung.h"

#include <QCloseEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScreen>
#include <QSplitter>
#include <QVBoxLayout>

#include <algorithm>

// The QPointer becomes null by itself when the window is destroyed, so users of Instanz have to
// test it before each use.
QPointer<TForm_Statistikmodul> TForm_Statistikmodul::Instanz;

namespace {

QPushButton *knopf(QWidget *eltern, const QString &text, const char *name)
{
    auto *k = new QPushButton(text, eltern);
    k->setObjectName(QLatin1String(name));
    return k;
}

} // namespace

// Keeps dm as a reference, so the database module must outlive the window; even the destructor
// still uses it.
TForm_Statistikmodul::TForm_Statistikmodul(QWidget *owner, TDM_Datenbanken &dm,
                                           const qz::statistics::Statistikmodul_Suchteile &suche)
    : TForm_StdMDIChild(owner)
    , m_dm(dm)
{
    Instanz = this;
    setObjectName(QStringLiteral("Form_Statistikmodul"));
    setWindowTitle(QStringLiteral("Statistikmodul"));
    auto *haupt = new QVBoxLayout(this);
    auto *teiler = new QSplitter(Qt::Horizontal, this);
    teiler->setObjectName(QStringLiteral("Splitter1"));
    teiler->setHandleWidth(12);
    // the field selection acts on the compilation
    Zusammenstellung.Feld_Hinzufuegen = [this](int feld) { Datenzusammenstellung->Feld_Hinzufuegen(feld); };
    Zusammenstellung.Feld_Entfernen = [this](int feld) { Datenzusammenstellung->Feld_Entfernen(feld); };
    Zusammenstellung.Feldauswahl_Laden = [this](int profil) { Datenzusammenstellung->Laden(profil); };
    Zusammenstellung.Spalten = [this] {
        QList<qz::statistics::Feldauswahl_Zusammenstellung::Spalte> spalten;
        const TStatistikmodulBerechnungspalten &m = GetBerechnungspalten();
        for (int j = 0; j < m.Spaltenanzahl(); ++j) {
            const TStatistikmodulBerechnungspalte *s = m.GetSpalte(j);
            // A column without an Eingabefeld reports -1 as its field ID.
            spalten.push_back({s->Berechnet(), s->Formel(), s->Nachkommastellen(),
                               s->Eingabefeld() ? s->Eingabefeld()->ID() : -1, s->Kuerzel()});
        }
        return spalten;
    };
    // Without a factory an empty widget takes the left side, so the splitter has two panes in
    // either case and the indexes used below stay right.
    Feldauswahl = suche.Feldauswahl ? suche.Feldauswahl(teiler, dm, Zusammenstellung) : new QWidget(teiler);
    Feldauswahl->setObjectName(QStringLiteral("PanelFeldauswahl"));
    Feldauswahl->setMinimumWidth(289);
    Berechnung = new TForm_StatistikmodulBerechnung(teiler, dm);
    Berechnung->setObjectName(QStringLiteral("PanelDaten"));
    // the criteria of the search in the result list, in their plain form
    Berechnung->Selektionskriterien = [k = suche.Selektionskriterien] { return k ? k() : QString(); };
    Datenzusammenstellung = Berechnung->Datenzusammenstellung;
    teiler->addWidget(Feldauswahl);
    teiler->addWidget(Berechnung);
    // Extra width goes to pane 1, the calculation panel, when the window grows.
    teiler->setStretchFactor(1, 1);
    // the field selection never narrower than its buttons need
    teiler->setChildrenCollapsible(false);
    // The larger value wins: a hint of 250 leaves 289, a hint of 340 raises the minimum to 340.
    // The hint is known only now that the panel has been built.
    Feldauswahl->setMinimumWidth(std::max(289, Feldauswahl->minimumSizeHint().width()));
    teiler->setSizes({Feldauswahl->minimumWidth(), 700});
    haupt->addWidget(teiler, 1);
    // the header bar at the bottom
    auto *leiste = new QFrame(this);
    leiste->setObjectName(QStringLiteral("PanelUnten"));
    leiste->setMinimumHeight(41);
    auto *unten = new QHBoxLayout(leiste);
    unten->setContentsMargins(4, 2, 4, 2);
    btnStatistikmodul = knopf(leiste, QStringLiteral("S&tat. Auswertung erstellen"), "btnStatistikmodul");
    BtnDebugDaten = knopf(leiste, QStringLiteral("Debug Daten"), "BtnDebugDaten");
    BtnDebugDaten->hide();
    Button_Close = knopf(leiste, QStringLiteral("&Schließen"), "Button_Close");
    Button_Help = knopf(leiste, QStringLiteral("&Hilfe"), "Button_Help");
    Button_Help->setProperty("HelpContext", 10457);
    unten->addWidget(btnStatistikmodul);
    unten->addWidget(BtnDebugDaten);
    unten->addStretch(1);
    unten->addWidget(Button_Close);
    unten->addWidget(Button_Help);
    haupt->addWidget(leiste);

    // Looks up this window's Profildialog at the time of the call, so the owner can set it after
    // construction. Unset, it gives false, the same as a cancelled dialog.
    Berechnung->Profildialog = [this](QWidget *besitzer, int art, int modus, int &profil) {
        return Profildialog && Profildialog(besitzer, art, modus, profil);
    };
    Berechnung->Statistische_Auswertung = [this] { btnStatistikmodulClick(); };
    Berechnung->Setze_SQL(QString());
    connect(btnStatistikmodul, &QPushButton::clicked, this, &TForm_Statistikmodul::btnStatistikmodulClick);
    connect(Button_Close, &QPushButton::clicked, this, &TForm_Statistikmodul::Button_CloseClick);
    connect(Button_Help, &QPushButton::clicked, this, [this] { Starte_Hilfe(Button_Help); });
    resize(1000, 600);
}

// Covers a window destroyed without a close event; after a normal close Temp_Leeren does nothing
// more. The child widgets it needs still exist here, since the base class deletes them later.
// Instanz is reset only if it still points to this window, so that a newer one stays registered.
TForm_Statistikmodul::~TForm_Statistikmodul()
{
    Temp_Leeren();
    if (Instanz == this)
        Instanz = nullptr;
}

TStatistikmodulBerechnungspalten &TForm_Statistikmodul::GetBerechnungspalten() const
{
    return Berechnung->GetBerechnungspalten();
}

void TForm_Statistikmodul::FormCreate()
{
    TForm_StdMDIChild::FormCreate();
    Fenster_Anpassen();
}

// Has an effect only inside an MDI area. The subwindow is brought back to normal state first, so
// that the geometry applies to it and not to a maximised or minimised window.
void TForm_Statistikmodul::Fenster_Anpassen()
{
    auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget());
    QMdiArea *bereich = sub ? sub->mdiArea() : nullptr;
    if (!bereich)
        return;
    sub->showNormal();
    sub->setGeometry(QRect(QPoint(0, 0), bereich->viewport()->size()));
    if (const QScreen *s = screen(); s && s->geometry().width() < 1024)
        sub->showMaximized();
}

// Inside an MDI area it is the surrounding subwindow that must be shown and raised; raising the
// content alone would not change the order of the windows.
void TForm_Statistikmodul::Nach_Vorne()
{
    QWidget *w = parentWidget() && qobject_cast<QMdiSubWindow *>(parentWidget()) ? parentWidget() : this;
    w->show();
    w->raise();
    activateWindow();
}

void TForm_Statistikmodul::Setze_SQL(const QStringList &sql)
{
    Berechnung->Setze_SQL(sql.join(QStringLiteral("\r\n")));
    Fenster_Anpassen();
}

// Loading comes first, because the fetch works on the loaded columns and the calculation on the
// fetched rows. The first exception skips the remaining steps and is shown as a message; the
// window stays open with what had been reached.
void TForm_Statistikmodul::Oeffne_Datenanalyse(int profil)
{
    Berechnung->Setze_Profil(profil);
    Fenster_Anpassen();
    try {
        Datenzusammenstellung->Laden(profil);
        Datenzusammenstellung->Daten_Abrufen();
        Datenzusammenstellung->Alle_Spalten_Berechnen();
    } catch (const std::exception &e) {
        qz::MessageDlg(qz::Meldung_Von(e), qz::MessageType::Error, qz::DialogButton::Ok);
    }
}

void TForm_Statistikmodul::btnStatistikmodulClick()
{
    // Passing false asks for an existing analyses window without creating one, so this check has
    // no side effect. Only Analysen(true) further down creates it, once saving has succeeded.
    qz::mainf::Statistikfenster *offen = Analysen ? Analysen(false) : nullptr;
    if (offen && offen->Sichtbar()) {
        qz::MessageDlg(QStringLiteral("Bevor Sie eine neue stat. Auswertung anlegen, müssen Sie alle geöffneten "
                                      "stat. Auswertungen schliessen."),
                       qz::MessageType::Information, qz::DialogButton::Ok);
        return;
    }
    if (!Analysen) {
        qz::MessageDlg(qz::Funktion_Nicht_Verfuegbar_Text(), qz::MessageType::Information, qz::DialogButton::Ok);
        return;
    }
    // Speichern fills in the ID that the analyses window then receives. If it returns false,
    // nothing is handed over and this window stays open.
    int profil = -1;
    QString name;
    if (!Berechnung->Speichern(profil, name, false))
        return;
    if (qz::mainf::Statistikfenster *g = Analysen(true)) {
        g->Setze_Profil(profil);
        g->Starten();
        g->Nach_Vorne();
    }
    close();
}

void TForm_Statistikmodul::Button_CloseClick()
{
    // Once closing has begun, a second call, for example through Schliessen, must not ask the
    // question again.
    if (m_schliesst)
        return;
    // a compilation without a column holds nothing to save: no question
    if (GetBerechnungspalten().Spaltenanzahl() == 0) {
        close();
        return;
    }
    const qz::ModalResult antwort =
        qz::MessageDlg(QStringLiteral("Soll die Datenzusammenstellung gespeichert werden?"),
                       qz::MessageType::Confirmation, qz::DialogButton::Yes | qz::DialogButton::No);
    if (antwort == qz::ModalResult::Yes) {
        // nothing to save, or the profile dialog cancelled: the window stays
        int profil = -1;
        QString name;
        if (!Berechnung->Speichern(profil, name, true))
            return;
    }
    close();
}

// The flag is set first, so Schliesst reports the closing and Button_CloseClick ignores further
// calls while the cleanup runs.
void TForm_Statistikmodul::closeEvent(QCloseEvent *e)
{
    m_schliesst = true;
    Temp_Leeren();
    TForm_StdMDIChild::closeEvent(e);
}

void TForm_Statistikmodul::Temp_Leeren()
{
    // the session's selection the compilation wrote goes with the window;
    // rows another feature wrote since are that feature's
    if (m_geleert)
        return;
    // Set before the deletion, so that it is attempted once at most, even if it throws.
    // Auswahl_Stand tells the database module which state of the selection this window wrote.
    m_geleert = true;
    m_dm.Leere_Statistik_Temp(Datenzusammenstellung->Zusammenstellung().Auswahl_Stand());
}
