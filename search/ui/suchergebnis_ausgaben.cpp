/*
 * Builds the menus of the result window and carries out what they and its buttons start:
 * documents, exports, derivations, map, recalculation, deletion and profiles. An output usually
 * checks that there are hits and that the main window's table offers the function, points
 * DS_Ausgabe at all hits or at the contracts chosen in a dialog, and then hands over to the table.
 * The static hooks must be filled beforehand; an empty one means that the function is not
 * available. Suchstart_Anpassen shows or hides actions by search kind, Aktivierung enables them by
 * the number of hits.
 */
#include "search/ui/suchergebnis_ausgaben.h"

#include "core/dialogs.h"
#include "core/mainwindowlink.h"
#include "core/qzexception.h"
#include "core/tdm_datenbanken.h"
#include "core/tmodulspezifische_einstellungen.h"
#include "platform/data/clientdataset.h"
#include "platform/data/datasource.h"
#include "platform/data/field.h"
#include "platform/data/memorydataset.h"
#include "platform/data/rowkeeper.h"
#include "search/engine/tsucheauswertung.h"
#include "search/fields/tselektion_hilfsklasse.h"
#include "search/profiles/tdm_suchprofile.h"
#include "search/results/ergebnisausgabe.h"
#include "search/ui/selektionsanbindung.h"
#include "search/ui/tform_suchergebnis.h"
#include "search/ui/tform_suchprofile.h"
#include "statistics/tstatistikmodulberechnungspalten.h"
#include "widgets/controls/ui/tqzbitbtn.h"
#include "widgets/forms/ui/tform_progress2.h"

#include <QAction>
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>

using namespace qz;
using qz::mainf::Vertragswahl;
using qz::search::Sucharten;

namespace {

void ausgabenNichtVerfuegbar()
{
    qz::Funktion_Nicht_Verfuegbar();
}

void ausgabenInfo(const QString &text)
{
    MessageDlg(text, MessageType::Information, DialogButton::Ok);
}

// A deletion question (Yes/No, caption "Bestätigung"); true on Yes.
bool ausgabenLoeschfrage(const QString &text)
{
    MessageRequest frage;
    frage.text = text;
    frage.type = MessageType::Confirmation;
    frage.caption = QStringLiteral("Bestätigung");
    frage.buttons = DialogButton::Yes | DialogButton::No;
    return Dialogs::current().message(frage) == ModalResult::Yes;
}

// Runs an output; what it raises is shown as the application shows errors.
void ausgabenLaufen(const std::function<void()> &lauf)
{
    // Menu actions and buttons run through here because an exception must not travel from a slot
    // into Qt's event loop. Exceptions of other types are not caught.
    try {
        lauf();
    } catch (const qz::Exception &e) {
        MessageDlg(e.message(), MessageType::Error, DialogButton::Ok);
    } catch (const std::exception &e) {
        MessageDlg(QString::fromUtf8(e.what()), MessageType::Error, DialogButton::Ok);
    }
}

// The recalculation's protocol as a plain text window.
void ausgabenProtokollZeigen(QWidget *besitzer, const QStringList &zeilen)
{
    // The dialog lives on the stack and exec blocks, so it and its children are gone when the
    // function returns.
    QDialog d(besitzer);
    d.setObjectName(QStringLiteral("Form_Plausi_Protokoll"));
    d.setWindowTitle(QStringLiteral("Verträge"));
    auto *l = new QVBoxLayout(&d);
    auto *memo = new QPlainTextEdit(&d);
    memo->setReadOnly(true);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memo->setPlainText(zeilen.join(QLatin1Char('\n')));
    l->addWidget(memo, 1);
    auto *schliessen = new QPushButton(QStringLiteral("&Schließen"), &d);
    QObject::connect(schliessen, &QPushButton::clicked, &d, &QDialog::accept);
    l->addWidget(schliessen, 0, Qt::AlignLeft);
    d.resize(600, 400);
    d.exec();
}

bool ausgabenGebaeudeArt(int art)
{
    // The kinds accepted for the derivations that need building data: one contract of kind 1 or 7
    // is enough to refuse a list.
    for (int a : {2, 5, 6, 8, 10, 11, 12, 13, 14})
        if (art == a)
            return true;
    return false;
}

} // namespace

const qz::mainf::TMainF_Anbindung *&Suchergebnis_Ausgaben::Anbindung()
{
    // The reference serves for setting and reading. The pointer stays null until the table is
    // connected, so callers test it before use.
    static const qz::mainf::TMainF_Anbindung *a = nullptr;
    return a;
}

std::function<Suchergebnis_Ausgaben::Programmstart()> &Suchergebnis_Ausgaben::Start()
{
    static std::function<Programmstart()> s;
    return s;
}

std::function<qz::mainf::Selektionsobjekt *()> &Suchergebnis_Ausgaben::Selektion()
{
    // May be empty; Hilfsklasse tests the function before it calls it and then tests its result.
    static std::function<qz::mainf::Selektionsobjekt *()> s;
    return s;
}

std::function<void(bool)> &Suchergebnis_Ausgaben::Fragebogenaktionen()
{
    static std::function<void(bool)> f;
    return f;
}

std::function<void(QWidget *, const QStringList &)> &Suchergebnis_Ausgaben::Protokollfenster()
{
    // Stays empty unless someone sets it; Neuberechnung then shows its own plain text window.
    static std::function<void(QWidget *, const QStringList &)> f;
    return f;
}

// The window is the parent, so this object is destroyed with it and the reference m_fenster stays
// valid for its callbacks.
Suchergebnis_Ausgaben::Suchergebnis_Ausgaben(TForm_Suchergebnis &Fenster, TDM_Datenbanken *dm)
    : QObject(&Fenster)
    , m_fenster(Fenster)
    , m_dm(dm)
{
    setObjectName(QStringLiteral("Suchergebnis_Ausgaben"));
    // Creates an action and routes its trigger through ausgabenLaufen, so the methods below can
    // simply throw. An empty lauf leaves the action unconnected.
    auto aktion = [this](QMenu *menue, const char *name, const QString &text, std::function<void()> lauf) {
        QAction *a = menue->addAction(text);
        a->setObjectName(QString::fromLatin1(name));
        if (lauf)
            connect(a, &QAction::triggered, this, [lauf] { ausgabenLaufen(lauf); });
        return a;
    };
    // The menus belong to the window and are only built here; the buttons connected further down
    // open them.
    Menue_Ausgabe = new QMenu(&m_fenster);
    Menue_Datenausgabe = new QMenu(QStringLiteral("&Datenausgabe (Excel, txt)"), Menue_Ausgabe);
    ActionDatenausgabeObermenue = Menue_Ausgabe->addMenu(Menue_Datenausgabe);
    ActionDatenausgabeObermenue->setObjectName(QStringLiteral("ActionDatenausgabeObermenue"));
    // The submenu starts the data output with 1 for the current selection and 0 for the data
    // analysis; the number is passed on unchanged.
    ActionDatenausgabeSelektion = aktion(Menue_Datenausgabe, "ActionDatenausgabeSelektion",
                                         QStringLiteral("Aktuelle Selektion"), [this] { Datenausgabe_Starten(1); });
    ActionDatenausgabeDatenanalyse = aktion(Menue_Datenausgabe, "ActionDatenausgabeDatenanalyse",
                                            QStringLiteral("Datenanalyse"), [this] { Datenausgabe_Starten(0); });
    Menue_Textdokument = Menue_Ausgabe->addMenu(QStringLiteral("&Textdokument erzeugen"));
    // The three document actions differ only in their number: 3 list, 1 internal, 2 external. It
    // goes through Textdokument into the choice of the document.
    Action_Liste_Textdokument = aktion(Menue_Textdokument, "Action_Liste_Textdokument",
                                       QStringLiteral("Textdokument &Liste"), [this] { Textdokument(3); });
    Trenner_Textdokument = Menue_Textdokument->addSeparator();
    Action_intern_Textdokument = aktion(Menue_Textdokument, "Action_intern_Textdokument",
                                        QStringLiteral("internes &Textdokument"), [this] { Textdokument(1); });
    Action_extern_Textdokument = aktion(Menue_Textdokument, "Action_extern_Textdokument",
                                        QStringLiteral("e&xternes Textdokument"), [this] { Textdokument(2); });
    Trenner_Karte = Menue_Ausgabe->addSeparator();
    Menue_Talvo = Menue_Ausgabe->addMenu(QStringLiteral("&Export nach Tarnholt-Talvo"));
    ActionAusgabeWTETalvo = aktion(Menue_Talvo, "ActionAusgabeWTETalvo",
                                   QStringLiteral("Vergleichswert Wohnungseigentum"), [this] { Export_Talvo(4); });
    // Export_Talvo tests only for 4, so -1 takes the branch for land.
    ActionAusgabeBodenwertTalvo = aktion(Menue_Talvo, "ActionAusgabeBodenwertTalvo",
                                         QStringLiteral("Vergleichswert Bodenwert"), [this] { Export_Talvo(-1); });
    ActionKaufpreiskarte = aktion(Menue_Ausgabe, "ActionKaufpreiskarte",
                                  QStringLiteral("in &Kaufpreiskarte darstellen"), [this] { Kaufpreiskarte(); });
    Grafikanbindung1 =
        aktion(Menue_Ausgabe, "Grafikanbindung1", QStringLiteral("Grafiksystem"), [this] { Grafiksystem(); });

    Menue_Auswertung = new QMenu(&m_fenster);
    ActionDiagramm = aktion(Menue_Auswertung, "ActionDiagramm", QStringLiteral("&Diagramm"), [this] { Diagramm(); });
    ActionLiegenschaftszinssatz = aktion(Menue_Auswertung, "ActionLiegenschaftszinssatz",
                                         QStringLiteral("&Liegenschaftszinssatz"), [this] { Liegenschaftszinssatz(); });
    ActionBodenpreisindex = aktion(Menue_Auswertung, "ActionBodenpreisindex", QStringLiteral("Bodenpreis&index"),
                                   [this] { Bodenpreisindex(); });
    ActionAnpassungBRW = aktion(Menue_Auswertung, "ActionAnpassungBRW", QStringLiteral("A&npassung an BRW"),
                                [this] { Anpassung_an_BRW(); });
    ActionAnpassungBRW->setToolTip(QStringLiteral("Passt die Kaufpreise an die BRW-Eigenschaften an"));
    ActionMarktanpassungsfaktor = aktion(Menue_Auswertung, "ActionMarktanpassungsfaktor",
                                         QStringLiteral("&Sachwertfaktor"), [this] { Sachwertfaktor(); });
    ActionDatenzusammenstellung = aktion(Menue_Auswertung, "ActionDatenzusammenstellung",
                                         QStringLiteral("Datenzusammenstellung"), [this] { Datenzusammenstellung(); });

    Menue_Loeschen = new QMenu(&m_fenster);
    ActionLoeschenEinVertrag = aktion(Menue_Loeschen, "ActionLoeschenEinVertrag",
                                      QStringLiteral("ausgewählten Vertrag löschen"), [this] { Vertrag_Loeschen(); });
    ActionLoeschenMehrereVertraege =
        aktion(Menue_Loeschen, "ActionLoeschenMehrereVertraege", QStringLiteral("mehrere Verträge löschen"),
               [this] { Vertraege_Loeschen(); });

    // the buttons of the window
    auto unter = [](QWidget *knopf, int x, int y) { return knopf->mapToGlobal(QPoint(x, knopf->height() + y)); };
    // The menu opens just below the button: with a height of 30 its corner lies at (4, 34) in the
    // button's coordinates, turned into screen coordinates.
    connect(m_fenster.btnAusgabe, &QPushButton::clicked, this,
            [this, unter] { Menue_Ausgabe->popup(unter(m_fenster.btnAusgabe, 4, 4)); });
    connect(m_fenster.btnAuswertung, &QPushButton::clicked, this,
            [this, unter] { Menue_Auswertung->popup(unter(m_fenster.btnAuswertung, 4, 4)); });
    // Buttons do not use the helper for actions, so each wraps its method in ausgabenLaufen
    // itself.
    connect(m_fenster.BitBtn_Loeschen, &QPushButton::clicked, this,
            [this] { ausgabenLaufen([this] { Loeschen_Klick(); }); });
    connect(m_fenster.btnNeuBerechnen, &QPushButton::clicked, this,
            [this] { ausgabenLaufen([this] { Neuberechnung(); }); });
    connect(m_fenster.BitBtnSaveProfile, &QPushButton::clicked, this,
            [this] { ausgabenLaufen([this] { Suchprofil_Speichern(); }); });
    connect(m_fenster.BitBtn1, &QPushButton::clicked, this, [this] { ausgabenLaufen([this] { Feldauswahl(); }); });
    connect(m_fenster.btnFeldauswahlSpeichern, &QPushButton::clicked, this,
            [this] { ausgabenLaufen([this] { Feldauswahl_Speichern(); }); });
    // Esc deletes as the button does
    m_fenster.BitBtn_Loeschen->setShortcut(QKeySequence(Qt::Key_Escape));
}

// --- state of the actions ---------------------------------------------------------------------

void Suchergebnis_Ausgaben::Suchstart_Anpassen(int Suchart)
{
    TModulspezifische_Einstellungen *e = MainWindowLink::current().Modulspezifische_Einstellungen();
    // Settings that are not there count as no map link; the other two sources can still show the
    // map action.
    const bool gisArt = e && search::Kaufpreiskarte_GIS_Art(e->GetGrafikanbindung_ArtGrafikanbindung());
    const bool serverGis = Start() && Start()().Server_GIS;
    // a link the main window has active (a link object of the settings
    // table, CSO GIS, RBGIS) takes the contracts as well
    const MainWindowLink::Erfassungsumgebung links = MainWindowLink::current().Erfassung_Umgebung();
    const bool linkAktiv = links.GIS_Link_Aktiv || links.CSOGIS_Aktiv || links.RBGIS_Aktiv;
    // One of the three sources is enough for the action, while the separator follows gisArt alone.
    ActionKaufpreiskarte->setVisible(gisArt || serverGis || linkAktiv);
    Trenner_Karte->setVisible(gisArt);
    // Made visible again explicitly, because an earlier search of the kind Geschaeftsbuch may have
    // hidden it. The actions are reused for every search.
    ActionDatenausgabeObermenue->setVisible(true);
    ActionDiagramm->setVisible(true);
    ActionBodenpreisindex->setVisible(Suchart == Sucharten::Bodenpreisindizes
                                      || Suchart == Sucharten::FS_Bodenpreisindizes);
    ActionLiegenschaftszinssatz->setVisible(Suchart == Sucharten::LZ_Auswahl || Suchart == Sucharten::LZ_Mittel
                                            || Suchart == Sucharten::FS_LZ_Auswahl
                                            || Suchart == Sucharten::FS_LZ_Mittel);
    ActionMarktanpassungsfaktor->setVisible(Suchart == Sucharten::SW_Auswahl || Suchart == Sucharten::FS_SW_Auswahl);
    ActionDatenzusammenstellung->setVisible(true);
    ActionAnpassungBRW->setVisible(true);
    // Comes last so that it overrides the visibility set above for this kind.
    if (Suchart == Sucharten::Geschaeftsbuch) {
        for (QAction *a : {ActionDiagramm, ActionLiegenschaftszinssatz, ActionBodenpreisindex, ActionAnpassungBRW,
                           ActionMarktanpassungsfaktor, ActionDatenausgabeObermenue})
            a->setVisible(false);
    }
    // A minimum width of 0 takes back the widening left by an earlier search of the kind
    // GMB_Anweisung.
    m_fenster.BitBtn2->setMinimumWidth(Suchart == Sucharten::GMB_Anweisung ? m_fenster.BitBtn2->sizeHint().width() + 25
                                                                           : 0);
    // With 1000 at the window the action carries 1400; Datenausgabe_Starten reads the value from
    // here.
    ActionDatenausgabeObermenue->setProperty("HelpContext", m_fenster.property("HelpContext").toInt() + 400);
}

void Suchergebnis_Ausgaben::Aktivierung()
{
    if (Fragebogenaktionen())
        Fragebogenaktionen()(true);
    // Captions and visibility of the document actions follow the search kind, so they are set anew
    // at each activation.
    const search::Dokumentaktionen d = search::Dokumentaktionen_der_Suchart(m_fenster.Suchart());
    Action_intern_Textdokument->setText(d.Intern_Caption);
    Action_extern_Textdokument->setText(d.Extern_Caption);
    Action_extern_Textdokument->setVisible(d.Extern);
    Action_Liste_Textdokument->setVisible(d.Liste);
    Trenner_Textdokument->setVisible(d.Liste);
    // Actions left out of the list below, such as the map, stay enabled and check for hits when
    // they run.
    const bool treffer = Trefferzahl() > 0;
    for (QAction *a : {ActionMarktanpassungsfaktor, ActionLiegenschaftszinssatz, ActionBodenpreisindex,
                       ActionAnpassungBRW, ActionDiagramm, ActionDatenausgabeObermenue, Action_Liste_Textdokument,
                       Action_intern_Textdokument, Action_extern_Textdokument})
        a->setEnabled(treffer);
}

void Suchergebnis_Ausgaben::Anzeigen()
{
    // Start is tested before the call because calling an empty std::function throws.
    Grafikanbindung1->setVisible(Start() && Start()().GMViewer_Start);
}

// --- common ---------------------------------------------------------------------------------------

bool Suchergebnis_Ausgaben::Vorhanden(bool Haken) const
{
    // Reports the missing function to the user itself, so callers just return on false.
    if (!Haken)
        ausgabenNichtVerfuegbar();
    return Haken;
}

int Suchergebnis_Ausgaben::Trefferzahl() const
{
    // Gives 0 without a data module. A method that returns on 0 hits may therefore use m_dm
    // afterwards without a test of its own.
    return m_dm ? m_fenster.Trefferzahl() : 0;
}

data::DataSet &Suchergebnis_Ausgaben::Ausgabeliste() const
{
    // Depends on DS_Ausgabe, so it is called only after Ausgabe_Waehlen has pointed it at a list.
    // It needs a data module.
    return *m_dm->DS_Ausgabe->dataSet();
}

bool Suchergebnis_Ausgaben::Auswahlliste_Erstellen(Vertragswahl Art, bool Foto, bool &Fotos, const QString &Titel)
{
    // Set first, so the caller finds a defined value on every way out.
    Fotos = false;
    const mainf::TMainF_Anbindung *a = Anbindung();
    if (!m_dm || !Vorhanden(a && a->Vertraege_Auswaehlen))
        return false;
    // The choice list is filled from the current hits before the dialog opens, since the dialog
    // gets no list of its own.
    search::Auswahlliste_Fuellen(*m_dm, m_fenster.Treffer_Daten());
    bool fotos = false;
    if (!a->Vertraege_Auswaehlen(&m_fenster, Art, Foto, fotos, Titel))
        return false;
    // Photos count only if the caller offered them, whatever the dialog returned.
    Fotos = Foto && fotos;
    return true;
}

bool Suchergebnis_Ausgaben::Ausgabe_Waehlen(Vertragswahl Art, const QString &Titel)
{
    // All hits are the default output. They stay in place when the choice dialog is switched off,
    // and also when it is cancelled and false is returned.
    m_dm->DS_Ausgabe->setDataSet(m_fenster.Treffer_Daten());
    if (!m_fenster.cbDruckauswahldialog->isChecked())
        return true;
    bool fotos = false;
    if (!Auswahlliste_Erstellen(Art, false, fotos, Titel))
        return false;
    // From here on the output runs over the choice list, in which the contracts carry their marks.
    m_dm->DS_Ausgabe->setDataSet(m_dm->MemoryData_Vertraege_Auswaehlen.get());
    return true;
}

void Suchergebnis_Ausgaben::Suche_Erneut()
{
    // the list read again stays on the clerk's row
    const TForm_Suchergebnis::Hervorhebung h = m_fenster.Hervorgehoben();
    // The highlighted row was read before this call, as reopening replaces the list it belongs to;
    // afterwards it is highlighted again.
    m_fenster.Auswertung->Suche_Oeffnen();
    m_fenster.Hervorheben(h);
    m_fenster.Button_Details->setEnabled(true);
}

// --- documents and data outputs --------------------------------------------------------------

void Suchergebnis_Ausgaben::Textdokument(int Dokumentart)
{
    if (!m_dm)
        return;
    int n = 0;
    // A visible label supplies the number, so the count is the one the user sees. Text that is no
    // number counts as 0 and ends the output; " 12 " gives 12.
    if (m_fenster.Label_Count->isVisible()) {
        bool ok = false;
        n = m_fenster.Label_Count->text().trimmed().toInt(&ok);
        if (!ok)
            n = 0;
    } else {
        n = m_fenster.Trefferzahl();
    }
    if (n == 0)
        return;
    const mainf::TMainF_Anbindung *a = Anbindung();
    if (!Vorhanden(a && a->Textdokument_Suchergebnis))
        return;
    // Created before Ausgabe_Waehlen changes DS_Ausgabe and destroyed on every return from here
    // on. The order matters: the guard has to exist before the switch.
    search::Ausgabe_Zuruecksetzen zurueck(*m_dm, m_fenster.Treffer_Daten());
    if (!Ausgabe_Waehlen(Vertragswahl::Ausgabe, QString()))
        return;
    if (!search::Viele_Datensaetze_Bestaetigt(Ausgabeliste()))
        return;
    const int suchart = m_fenster.Suchart();
    // Logged only after the choice and the question about many records, so a cancelled output
    // leaves no entry. The number n is the count of hits taken before the choice.
    if (search::Registereintrag_Suchart(suchart))
        m_dm->Protokolliere_Kaufpreisauskunft(suchart, n, Dokumentart);
    // The document's kind is derived from search kind and document number together, so it can
    // differ from the kind that was searched.
    a->Textdokument_Suchergebnis(&m_fenster, Dokumentart, search::Dokument_Suchart(suchart, Dokumentart));
}

void Suchergebnis_Ausgaben::Datenausgabe_Starten(int Modus)
{
    if (Trefferzahl() == 0)
        return;
    const mainf::TMainF_Anbindung *a = Anbindung();
    if (!Vorhanden(a && a->Datenanalyse))
        return;
    search::Ausgabe_Zuruecksetzen zurueck(*m_dm, m_fenster.Treffer_Daten());
    if (!Ausgabe_Waehlen(Vertragswahl::Ausgabe, QString()))
        return;
    // Read from the output list and not from the hits, so a choice made in the dialog takes
    // effect.
    const QList<int> ids = search::Markierte_IDs(Ausgabeliste());
    // Exactly kGrenze_Ausgabe contracts pass without a question; one more asks, and anything but
    // Yes ends the output.
    if (ids.size() > search::kGrenze_Ausgabe
        && MessageDlg(search::Frage_Viele_Datensaetze(), MessageType::Confirmation,
                      DialogButton::Yes | DialogButton::No)
               != ModalResult::Yes)
        return;
    a->Datenanalyse(&m_fenster, Modus, ids, ActionDatenausgabeObermenue->property("HelpContext").toInt());
}

// --- statistics, diagram, derivations ------------------------------------------------------------

void Suchergebnis_Ausgaben::Datenzusammenstellung()
{
    const mainf::TMainF_Anbindung *a = Anbindung();
    if (!m_dm || !Vorhanden(a && a->Statistikmodul))
        return;
    // Asks with false, so an open window is found but none is created. An empty function counts as
    // closed.
    auto offen = [](const std::function<mainf::Statistikfenster *(bool)> &f) {
        mainf::Statistikfenster *s = f ? f(false) : nullptr;
        return s && s->Sichtbar();
    };
    if (offen(a->Statistikmodul) || offen(a->StatistikGMM)) {
        ausgabenInfo(QStringLiteral("Bevor Sie das Statistikmodul öffnen, müssen Sie alle geöffneten "
                                    "Statistik/Datenanalyse-Fenster schliessen."));
        return;
    }
    mainf::Statistikfenster *m = nullptr;
    {
        // The wait window lives only in this block. It is gone before the statistics window comes
        // to the front.
        std::unique_ptr<WaitWindow> warten =
            Dialogs::current().showWait(QStringLiteral("Datenzusammenstellung wird geöffnet."));
        m = a->Statistikmodul(true);
        // The window gets the statement of the current search, so it works on the same contracts
        // as the list.
        if (m)
            m->Setze_SQL(m_fenster.Anfrage().Anweisung);
    }
    if (m)
        m->Nach_Vorne();
}

void Suchergebnis_Ausgaben::Diagramm()
{
    const mainf::TMainF_Anbindung *a = Anbindung();
    if (!Vorhanden(a && a->Diagramm))
        return;
    mainf::Diagrammstart d;
    d.Suchart = m_fenster.Suchart();
    // Both callbacks hold pointers to this window or this object, so they may be called only while
    // the result window lives.
    d.Rueckruf = [f = &m_fenster](bool still, int art) { f->Suche_Ausfuehren(still, art); };
    d.Ergebnisfenster = &m_fenster;
    d.Suchformular = m_fenster.Auswertung->Suchformular_Ermitteln();
    d.Textdokument = [this] { ausgabenLaufen([this] { Textdokument(1); }); };
    a->Diagramm(&m_fenster, d);
}

bool Suchergebnis_Ausgaben::Objektarten_Pruefen(const std::function<bool(int Art)> &Erlaubt)
{
    data::ClientDataSet *treffer = m_fenster.Treffer_Daten();
    // Without a list there is nothing to object to; an empty list passes as well.
    if (!treffer)
        return true;
    data::ClientDataSet &liste = *treffer;
    // The Walk object lives for the whole loop and is also destroyed on the early return at the
    // first kind that is not allowed.
    for (data::Walk walk(liste, data::RowKeeper::Controls::Disable); !liste.eof(); liste.next())
        if (!Erlaubt(liste.fieldByName(QStringLiteral("ART")).asInteger()))
            return false;
    return true;
}

void Suchergebnis_Ausgaben::Ableitung_Zeigen(int Typ, const std::function<bool(int Art)> &Erlaubt,
                                             const QString &Meldung)
{
    if (!m_dm)
        return;
    // A single contract of another kind refuses the whole list; contracts are not filtered out as
    // in Anpassung_an_BRW.
    if (!Objektarten_Pruefen(Erlaubt)) {
        ausgabenInfo(Meldung);
        return;
    }
    m_fenster.showMinimized();
    struct Zurueck {
        TForm_Suchergebnis &f;
        // The destructor brings the window back on a normal return and also when showing the
        // derivation throws.
        ~Zurueck()
        {
            f.showNormal();
            f.BitBtn2->setFocus();
        }
    } zurueck {m_fenster};
    const bool da = m_fenster.Auswertung->Ableitungsfenster_Zeigen(
        Typ, m_fenster.Suchart(), [f = &m_fenster](bool still, int art) { f->Suche_Ausfuehren(still, art); },
        &m_fenster, m_fenster.Auswertung->Suchformular_Ermitteln());
    // The message appears while the result window is still minimised; it is restored when the
    // method ends.
    if (!da)
        ausgabenNichtVerfuegbar();
}

void Suchergebnis_Ausgaben::Anpassung_an_BRW()
{
    if (!m_dm || Trefferzahl() == 0)
        return;
    const mainf::TMainF_Anbindung *a = Anbindung();
    if (!Vorhanden(a && a->Anpassung_an_BRW))
        return;
    // the hits of undeveloped building land, in the order of the list
    QList<int> ids;
    if (data::ClientDataSet *treffer = m_fenster.Treffer_Daten()) {
        data::ClientDataSet &liste = *treffer;
        // Takes only the fitting contracts and leaves a mixed list usable: kinds 1, 5, 1 give two
        // IDs. Only a list without kind 1 is refused.
        for (data::Walk walk(liste, data::RowKeeper::Controls::Disable); !liste.eof(); liste.next())
            if (liste.fieldByName(QStringLiteral("ART")).asInteger() == 1)
                ids << liste.fieldByName(QStringLiteral("ID")).asInteger();
    }
    if (ids.isEmpty()) {
        ausgabenInfo(QStringLiteral("Die Anpassung an den BRW ist nur für Verträge der Objektart \"unbebautes "
                                    "baureifes Land\" möglich. Das Suchergebnis enthält keinen solchen Vertrag."));
        return;
    }
    a->Anpassung_an_BRW(&m_fenster, ids);
    m_fenster.Button_Details->setEnabled(true);
}

void Suchergebnis_Ausgaben::Bodenpreisindex()
{
    // Number 5 selects the derivation, and every hit must be of kind 1.
    Ableitung_Zeigen(
        5, [](int art) { return art == 1; },
        QStringLiteral("Die Ableitungs von Bodenpreisindizes ist nur für den Teilmarkt \"unbebaute "
                       "Grundstücke\" mit der Objektart \"unbebautes baureifes Land\" zulässig. Bitte "
                       "passen Sie Ihre Suchanfrage entsprechend an."));
}

void Suchergebnis_Ausgaben::Sachwertfaktor()
{
    // Shares its test with Liegenschaftszinssatz, so a change to ausgabenGebaeudeArt affects both
    // derivations.
    Ableitung_Zeigen(2, ausgabenGebaeudeArt,
                     QStringLiteral("Ihr Suchergebnis enthält Verträge mit Objektarten, bei denen keine "
                                    "Gebäude/Erträge erfasst werden können. Diese Daten sind aber für die Ableitung "
                                    "einer Sachwert-Marktanpassungsfunktion notwendig. Bitte verändern Sie Ihre "
                                    "Suchanfrage entsprechend."));
}

void Suchergebnis_Ausgaben::Liegenschaftszinssatz()
{
    const int k = m_fenster.Suchart();
    // The two selection kinds lead to derivation 3, all other kinds to 4.
    Ableitung_Zeigen(k == Sucharten::LZ_Auswahl || k == Sucharten::FS_LZ_Auswahl ? 3 : 4, ausgabenGebaeudeArt,
                     QStringLiteral("Das Suchergebnis enthält Verträge mit Objektarten, bei denen für "
                                    "Gebäude/Erträge keine Daten erfasst wurden. Diese Daten sind aber für die "
                                    "Ableitung einer Liegenschaftszinssatzfunktion notwendig. Bitte verändern Sie "
                                    "Ihre Suchanfrage entsprechend."));
}

// --- map and exports ------------------------------------------------------------------------------

void Suchergebnis_Ausgaben::Kaufpreiskarte()
{
    if (Trefferzahl() == 0)
        return;
    const mainf::TMainF_Anbindung *a = Anbindung();
    if (!Vorhanden(a && a->Kaufpreiskarte))
        return;
    search::Ausgabe_Zuruecksetzen zurueck(*m_dm, m_fenster.Treffer_Daten());
    if (!Ausgabe_Waehlen(Vertragswahl::Ausgabe, QString()))
        return;
    // The bound passed lies two above the limit, so that a list that is too long can still be told
    // from one that just fits.
    const QList<int> ids = search::Markierte_IDs(Ausgabeliste(), search::kGrenze_Karte + 2);
    if (ids.isEmpty())
        return;
    if (ids.size() > search::kGrenze_Karte) {
        MessageDlg(search::Meldung_Karte_Zu_Viele(), MessageType::Confirmation, DialogButton::Ok);
        return;
    }
    QStringList texte;
    // The map takes the IDs as one text: 12, 15 and 18 become "12,15,18".
    for (int id : ids)
        texte << QString::number(id);
    a->Kaufpreiskarte(&m_fenster, texte.join(QLatin1Char(',')), Start() && Start()().IDListe_Start);
}

void Suchergebnis_Ausgaben::Grafiksystem()
{
    const mainf::TMainF_Anbindung *a = Anbindung();
    if (!m_dm || !Vorhanden(a && a->Grafiksystem_Vertraege))
        return;
    // Works on every hit without the choice dialog and reads by row index instead of walking the
    // list. Without a list, an empty one is handed over.
    QStringList ids;
    if (data::ClientDataSet *liste = m_fenster.Treffer_Daten())
        for (int r = 0; r < liste->recordCount(); ++r)
            ids << liste->valueAt(r, liste->fieldByName(QStringLiteral("ID"))).toString();
    a->Grafiksystem_Vertraege(ids);
}

void Suchergebnis_Ausgaben::Export_Talvo(int Exportart)
{
    if (Trefferzahl() == 0)
        return;
    const mainf::TMainF_Anbindung *a = Anbindung();
    if (!Vorhanden(a && a->Export_Talvo))
        return;
    // Number 4 demands object kind 13 for each hit, any other number submarket 1. The field and
    // the value tested switch together.
    const bool wte = Exportart == 4;
    const QString feld = wte ? QStringLiteral("VIEW_OBJEKTART") : QStringLiteral("VIEW_TEILMARKT");
    data::ClientDataSet &liste = *m_fenster.Treffer_Daten();
    // Tested over all hits before the choice, so one contract that does not fit stops the export
    // even if the user would not have chosen it.
    for (int r = 0; r < liste.recordCount(); ++r)
        if (liste.valueAt(r, liste.fieldByName(feld)).toInt() != (wte ? 13 : 1)) {
            ausgabenInfo(wte ? QStringLiteral("Ein Export kann nur für Suchergebnisse der Objektart "
                                              "\"Wohnungseigentum\" durchgeführt werden!")
                             : QStringLiteral("Ein Export kann nur für Suchergebnisse des Teilmarktes \"unbebaute "
                                              "Grundstücke\" durchgeführt werden!"));
            return;
        }
    search::Ausgabe_Zuruecksetzen zurueck(*m_dm, m_fenster.Treffer_Daten());
    if (!Ausgabe_Waehlen(Vertragswahl::Ausgabe, QStringLiteral("Exportieren")))
        return;
    a->Export_Talvo(&m_fenster, Exportart);
}

// --- recalculation --------------------------------------------------------------------------------

void Suchergebnis_Ausgaben::Neuberechnung()
{
    if (!m_dm)
        return;
    // the rights as they are stored now
    m_dm->Rechte_Lesen();
    // Checked after the rights were read again, so a right withdrawn during the session takes
    // effect at once.
    if (!m_dm->Recht_Vertraege_Neuberechnen) {
        ausgabenInfo(QStringLiteral("Sie haben keine Berechtigung für die Neuberechnung mehrerer Verträge."));
        return;
    }
    if (Trefferzahl() == 0)
        return;
    const mainf::TMainF_Anbindung *a = Anbindung();
    if (!Vorhanden(a && a->Komplettberechnung_Erzeugen))
        return;
    search::Ausgabe_Zuruecksetzen zurueck(*m_dm, m_fenster.Treffer_Daten());
    if (!Ausgabe_Waehlen(Vertragswahl::Neuberechnung, QStringLiteral("Neuberechnen")))
        return;
    data::DataSet &ausgabe = Ausgabeliste();
    // The marks are read once for the question; the run itself gets the output list and not this
    // copy.
    const QList<search::Vertragsnennung> markiert = search::Markierte_Nennungen(ausgabe);
    if (markiert.isEmpty()) {
        MessageDlg(QStringLiteral("Keine Verträge ausgewählt!"), MessageType::Error, DialogButton::Ok);
        return;
    }
    // the question names the contracts the run will take
    if (MessageDlg(search::Frage_Vertraege_Neuberechnen(markiert), MessageType::Confirmation,
                   DialogButton::Yes | DialogButton::No)
        != ModalResult::Yes)
        return;
    TForm_Progress2 fortschritt(&m_fenster);
    // The maximum counts all rows of the output list, marked or not.
    fortschritt.SetMax(ausgabe.recordCount());
    fortschritt.Abbrechen_Erlauben();
    fortschritt.Starten(QStringLiteral("Verträge werden neu berechnet.."));
    search::Neuberechnungslauf lauf;
    // The run's callbacks refer to fortschritt and this window, so lauf must not be used after
    // this method.
    lauf.Modul = [this, a](int id) { return a->Komplettberechnung_Erzeugen(&m_fenster, id); };
    lauf.Schritt = [&fortschritt] { fortschritt.Schritt(); };
    lauf.Zeigen = [&fortschritt] { fortschritt.show(); };
    lauf.Abbruch = [&fortschritt] { return fortschritt.Abgebrochen(); };
    search::Neuberechnungsergebnis e;
    try {
        e = search::Neuberechnung_Ausfuehren(*m_dm, ausgabe, lauf);
    } catch (...) {
        // The progress window is closed before the exception goes on to ausgabenLaufen, which
        // shows the message.
        fortschritt.Beenden();
        throw;
    }
    fortschritt.Beenden();
    fortschritt.hide();
    // The summary comes after the progress window is hidden, so the two do not overlap.
    ausgabenInfo(Neuberechnung_Abschlussmeldung(e.Bilanz));
    // the notes, errors and contracts left out, also after a cancellation
    if (!e.Protokoll.isEmpty()) {
        // A window set from outside takes precedence over the built-in text window.
        if (Protokollfenster())
            Protokollfenster()(&m_fenster, e.Protokoll);
        else
            ausgabenProtokollZeigen(&m_fenster, e.Protokoll);
    }
    m_fenster.Button_Details->setEnabled(true);
}

// --- deletion -------------------------------------------------------------------------------------

void Suchergebnis_Ausgaben::Loeschen_Klick()
{
    if (!m_dm)
        return;
    // the rights as they are stored now
    m_dm->Rechte_Lesen();
    if (!m_dm->Recht_Vertrag_Loeschen) {
        ausgabenInfo(QStringLiteral("Sie haben keine Berechtigung einen Vertrag zu löschen."));
        return;
    }
    // With the right to delete several contracts the user chooses from the menu, and popup returns
    // at once. With only the single right the highlighted contract is deleted directly, after the
    // question.
    if (m_dm->Recht_Vertraege_Loeschen) {
        QWidget *k = m_fenster.BitBtn_Loeschen;
        Menue_Loeschen->popup(k->mapToGlobal(QPoint(0, k->height())));
        return;
    }
    Vertrag_Loeschen();
}

void Suchergebnis_Ausgaben::Vertrag_Loeschen()
{
    if (Trefferzahl() == 0)
        return;
    // the contract the grid highlights, named in the question by its number
    const int id = m_fenster.Gewaehlter_Vertrag();
    // A negative ID means that no row is highlighted; nothing is deleted then.
    if (id < 0) {
        ausgabenInfo(TForm_Suchergebnis::Kein_Vertrag_Gewaehlt());
        return;
    }
    // Read before the deletion, since both the question and the call below need the number and
    // year of the contract.
    const search::Vertragsnennung vertrag = search::Nennung(*m_fenster.Treffer_Daten());
    if (!ausgabenLoeschfrage(search::Frage_Vertraege_Loeschen({vertrag})))
        return;
    // the search runs again however the deletion ends
    const std::unique_ptr<void, std::function<void(void *)>> erneut(
        this, [this](void *) { ausgabenLaufen([this] { Suche_Erneut(); }); });
    // The pointer this in erneut is only a non-null filler: unique_ptr skips its deleter for null.
    // The deleter catches errors through ausgabenLaufen, because an exception leaving a destructor
    // during unwinding would end the program.
    search::Treffer_Loeschen(*m_dm, id, vertrag.Reg_Nr, vertrag.Reg_Jahr);
}

void Suchergebnis_Ausgaben::Vertraege_Loeschen()
{
    if (Trefferzahl() == 0)
        return;
    search::Ausgabe_Zuruecksetzen zurueck(*m_dm, m_fenster.Treffer_Daten());
    // A cancelled choice ends here, before the rerun is set up, so the list stays as it is.
    if (!Ausgabe_Waehlen(Vertragswahl::Loeschen, QStringLiteral("Löschen")))
        return;
    data::DataSet &ausgabe = Ausgabeliste();
    const QList<search::Vertragsnennung> markiert = search::Markierte_Nennungen(ausgabe);
    if (markiert.isEmpty()) {
        MessageDlg(QStringLiteral("Keine Verträge ausgewählt!"), MessageType::Error, DialogButton::Ok);
        return;
    }
    // always asked, also without the choice, with the contracts' number and numbers
    if (!ausgabenLoeschfrage(search::Frage_Vertraege_Loeschen(markiert)))
        return;
    // the search runs again however the deletion ends
    const std::unique_ptr<void, std::function<void(void *)>> erneut(
        this, [this](void *) { ausgabenLaufen([this] { Suche_Erneut(); }); });
    // On leaving, erneut is destroyed before zurueck, in reverse order of declaration. The search
    // therefore runs again while the guard of DS_Ausgabe still exists.
    search::Markierte_Vertraege_Loeschen(*m_dm, ausgabe);
}

// --- profiles -------------------------------------------------------------------------------------

void Suchergebnis_Ausgaben::Suchprofil_Speichern()
{
    // DM_Suchprofile is null when the profile module does not exist, which is reported like any
    // other missing function.
    if (!Vorhanden(DM_Suchprofile != nullptr))
        return;
    const int art = m_fenster.Suchart();
    TForm_Suchprofile dlg(&m_fenster, *DM_Suchprofile, art, 0);
    dlg.BitBtn_Std_Help->setProperty("HelpContext", 201310);
    if (!dlg.Ausfuehren())
        return;
    // Reached only after the dialog was confirmed; name, description, folder and type come from
    // it, kind and form from the current search.
    DM_Suchprofile->Suchprofil_Neu_Speichern(dlg.GetProfilname(), art, dlg.Beschreibung(),
                                             m_fenster.Auswertung->Suchformular_Ermitteln(), true, dlg.Ordner_ID,
                                             dlg.Profiltyp);
}

TSelektion_Hilfsklasse *Suchergebnis_Ausgaben::Hilfsklasse() const
{
    // The main window's selection object takes precedence; the window's own one is used only when
    // the hook is empty or returns null.
    mainf::Selektionsobjekt *s = Selektion() ? Selektion()() : nullptr;
    if (!s)
        s = m_fenster.Eigene_Selektion();
    // Another implementation of the selection object has no helper to offer, so the result is null
    // and both callers return without a message.
    auto *a = dynamic_cast<Selektionsanbindung *>(s);
    return a ? &a->Hilfsklasse() : nullptr;
}

void Suchergebnis_Ausgaben::Feldauswahl()
{
    const mainf::TMainF_Anbindung *a = Anbindung();
    if (!Vorhanden(a && a->Selektion_Feldauswahl))
        return;
    TSelektion_Hilfsklasse *h = Hilfsklasse();
    if (!h)
        return;
    a->Selektion_Feldauswahl(&m_fenster, h);
}

void Suchergebnis_Ausgaben::Feldauswahl_Speichern()
{
    TSelektion_Hilfsklasse *h = Hilfsklasse();
    // A selection without columns is not saved, so no profile is overwritten with an empty one.
    if (!h || h->Matrix().Spaltenanzahl() == 0)
        return;
    const mainf::TMainF_Anbindung *a = Anbindung();
    if (!Vorhanden(a && a->ProfileAllgemein))
        return;
    int profil = 0;
    // Saves only when the profile dialog was confirmed and set a number above 0; the start value 0
    // means that none was chosen.
    if (a->ProfileAllgemein(&m_fenster, 3, 0, profil) && profil > 0)
        h->Feldauswahl_Speichern(profil);
}
