// The main window: construction, the start-up of the first show, the
// close, the services other windows call and what the core asks of it.
#include "shell/ui/tmainf.h"

#include "core/dialogs.h"
#include "core/logfile.h"
#include "core/plausiprotokoll.h"
#include "core/qz_allgemein.h"
#include "core/qzdbbenutzer.h"
#include "core/qzexception.h"
#include "core/tdlogfile.h"
#include "core/tdm_datenbanken.h"
#include "core/tdm_defaultvalues.h"
#include "core/tmodulspezifische_einstellungen.h"
#include "core/tstandardeinstellungen.h"
#include "core/ui/settingsappearance.h"
#include "core/ui/tformsqlbildschirm.h"
#include "platform/data/field.h"
#include "platform/data/query.h"
#include "platform/text/ausnahmeprotokoll.h"
#include "shell/datenmodule.h"
#include "shell/passwortdatei.h"
#include "shell/settings/ui/tqz_einstellungenf.h"
#include "shell/ui/mainf_xmllog.h"
#include "shell/ui/tanmeldungf.h"
#include "shell/ui/tform_calculator.h"
#include "shell/ui/tform_plausi_protokoll.h"
#include "shell/ui/tinfoscreenf.h"
#include "shell/updatecheck.h"
#include "shell/wartung.h"
#include "shell/wartungsdialoge.h"
#include "widgets/controls/ui/buttonglyphs.h"
#include "widgets/forms/ui/tform_einstellung.h"
#include "widgets/forms/ui/tform_std.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDebug>
#include <QDesktopServices>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScreen>
#include <QStatusBar>
#include <QTableWidget>
#include <QTextEdit>
#include <QTextStream>
#include <QTimer>
#include <QToolBar>
#include <QToolTip>
#include <QUrl>

#include <algorithm>

using namespace qz;
using namespace qz::mainf;

// Set by the constructor and null again by itself once the window is destroyed, so users of it
// have to test it first.
QPointer<TMainF> MainF;

namespace {

// FormCreate appends the version to this text for the window title.
const QString kHauptfenstertitel = QStringLiteral("Quendra - Automatische Kaufpreissammlung und Kaufpreisauswertung");

// The protocol of this user's sessions, in the user's own state folder
// (XDG_STATE_HOME, by default ~/.local/state): the program's folder is the
// same for every user and need not be writable.
QString Protokolldatei()
{
    // An unset variable gives an empty string, which is not an absolute path, so it takes the
    // default just as a relative value does. For a program file named Quendra the result ends in
    // .local/state/QZSoftware/Quendra/Quendra.error.log.
    QString ordner = qEnvironmentVariable("XDG_STATE_HOME");
    if (!QDir::isAbsolutePath(ordner))
        ordner = QDir::homePath() + QStringLiteral("/.local/state");
    return ordner + QStringLiteral("/QZSoftware/Quendra/")
           + QFileInfo(QCoreApplication::applicationFilePath()).fileName() + QStringLiteral(".error.log");
}

// Gets the text for the log and the message box. The program's own exceptions carry a QString,
// which is taken unchanged; for others the bytes of what() are read in the local encoding.
QString meldungVon(const std::exception &e)
{
    if (auto *x = dynamic_cast<const qz::Exception *>(&e))
        return x->message();
    return QString::fromLocal8Bit(e.what());
}

// The MDI area with the background picture centred below the bars.
class Hintergrundflaeche : public QMdiArea
{
public:
    using QMdiArea::QMdiArea;
    QPixmap bild;
    int leiste = 0;

protected:
    // The base class paints its background first, otherwise it would cover the picture. A scroll
    // area is painted on its viewport, so the painter is opened there. The bar height passed is 0
    // because the viewport already begins below the bars.
    void paintEvent(QPaintEvent *e) override
    {
        QMdiArea::paintEvent(e);
        if (bild.isNull())
            return;
        QPainter p(viewport());
        p.drawPixmap(TMainF::Hintergrund_Position(viewport()->size(), bild.size(), 0), bild);
    }
};

} // namespace

// --- version block -------------------------------------------------------------------------

TVersionData TVersionData::Programm()
{
    TVersionData v;
    v.CompanyName = QStringLiteral("QZSoftware");
    v.FileDescription = QStringLiteral("Tarnholt-Quendra");
    v.FileVersion = kQuendraVersion;
    v.InternalName = QStringLiteral("Quendra");
    v.LegalCopyright = QStringLiteral("2024 QZSoftware");
    v.OriginalFilename = QStringLiteral("Quendra");
    v.ProductName = QStringLiteral("Tarnholt-Quendra");
    v.ProductVersion = kQuendraVersion;
    v.Groesse = 10;
    return v;
}

// --- construction ----------------------------------------------------------------------------

TMainF::TMainF(QWidget *parent)
    : QMainWindow(parent)
    , Normal_Hintergrund(TForm_Std::Dienste().Normal_Hintergrund)
    , Normal_Schriftfarbe(qz::kClBlack)
    , m_mdiArea(new Hintergrundflaeche(this))
    , m_updateAnker(new QLabel(this))
{
    setObjectName(QStringLiteral("MainF"));
    MainF = this;
    setCentralWidget(m_mdiArea);
    // a window larger than the area is reached by scrolling, as in the
    // Windows MDI client
    m_mdiArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_mdiArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setProperty("HelpContext", 1);
    resize(1024, 768);
    // Version data, program path and protocol file are set before FormCreate runs, which reads the
    // version for the title and passes the path on to the form services.
    Versionsdaten = TVersionData::Programm();
    Programmpfad = QCoreApplication::applicationDirPath();
    Ergaenze_Backslash(Programmpfad);
    Fehlerprotokoll_Datei = Protokolldatei();
    Bibliotheksordner << QCoreApplication::applicationDirPath();
    // Drops the program's own name. The list is evaluated in Start_Schritte, not here.
    Parameter = QCoreApplication::arguments().mid(1);
    m_updateAnker->setObjectName(QStringLiteral("Label_Update"));
    m_updateAnker->setGeometry(width() / 2, 0, 1, 1);
    m_updateAnker->hide();
    // the program file's name, as the GIS entry server names its service
    GIS_Dienstname = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
    // the maintenance reaction owns the timers of the window; TimerFullscreen
    // runs from here on
    Wartung::Hooks wartung;
    // The hooks look things up when they are called, not now: the actions are created further down
    // and the GIS entry later still. Names without an action are skipped.
    wartung.aktionenSchalten = [this](const QStringList &namen, bool aktiv) {
        for (const QString &n : namen)
            if (QAction *a = Aktion(n))
                a->setEnabled(aktiv);
    };
    wartung.programmBeenden = [this] { Wartung_Programmende(); };
    wartung.arbeitsbereichSetzen = [this] { Setze_Arbeitsbereich(); };
    // The GIS entry exists from Starte_GIS_Anbindungen until FormClose, so each tick has to test
    // for it.
    wartung.proSekunde = [this] {
        if (m_gis)
            m_gis->TimerProSekTimer();
    };
    // A clock set in Uhr takes the place of the system time.
    wartung.jetzt = [this] { return Uhr ? Uhr() : QDateTime::currentDateTime(); };
    m_wartung = std::make_unique<Wartung>(std::move(wartung));
    m_datenmodule = std::make_unique<Datenmodule>();
    m_wartung->Timer_Wartung_Close.setObjectName(QStringLiteral("Timer_Wartung_Close"));
    m_wartung->TimerFullscreen.setObjectName(QStringLiteral("TimerFullscreen"));
    m_wartung->TimerProSek.setObjectName(QStringLiteral("TimerProSek"));
    // The dialogs and inputs from here on are replaceable functions, and these are their defaults.
    // This one reads a single line of at most 4096 bytes from standard input. Line ends are cut
    // off but blanks are kept, since they may belong to the password. If the input cannot be
    // opened, the password is empty.
    Passwort_Eingabe = [] {
        QFile eingabe;
        if (!eingabe.open(stdin, QIODevice::ReadOnly | QIODevice::Text))
            return QString();
        QByteArray zeile = eingabe.readLine(4096);
        while (zeile.endsWith('\n') || zeile.endsWith('\r'))
            zeile.chop(1);
        return QString::fromUtf8(zeile);
    };
    Anmeldedialog = [](QWidget *besitzer, QString &benutzer, QString &passwort) {
        return TAnmeldungF::Abfragen(besitzer, benutzer, passwort);
    };
    // An empty action name opens the settings on the page the dialog chooses itself.
    Einstellungsdialog = [](QWidget *besitzer, TEinstellungskontext &kontext, const QString &aktion) {
        TQZ_EinstellungenF dialog(besitzer, kontext);
        if (!aktion.isEmpty())
            dialog.Setze_Seite_fuer_Aktion(aktion);
        dialog.exec();
    };
    Infofenster = [this](QWidget *besitzer) {
        TInfoScreenAngaben angaben;
        angaben.LegalCopyright = Versionsdaten.LegalCopyright;
        // The GIS row needs an active link as well as an entry that has a line to show; otherwise
        // the name stays empty and the box adds no row.
        if (GIS_Basis_Aktiv && m_gis)
            if (const auto zeile = m_gis->Infozeile())
                angaben.GIS_Anbindung = {zeile->first, zeile->second};
        if (Anbindung.ALKIS_Infozeile) {
            // Asked by the box while it takes over its data, within this call. A false answer
            // returns an empty record, which means no row.
            angaben.ALKIS_Schnittstelle = [this]() -> TInfoScreenAngaben::Erweiterung {
                TInfoScreenAngaben::Erweiterung zeile;
                if (!Anbindung.ALKIS_Infozeile(zeile.Name, zeile.Version))
                    return {};
                return zeile;
            };
        }
        // Lent, not handed over: the object stays with the main window, which keeps the same one
        // for the whole run.
        angaben.Einstellungen = m_modul.get();
        TInfoScreenF::Anzeigen(besitzer, angaben);
    };
    Updatepruefung_Starten = [this] {
        TUpdateCheckThread::Beim_Start_Pruefen(*m_modul, this,
                                               [this](const QString &meldung) { Zeige_Updatehinweis(meldung); });
    };
    // Set_Statuszeile finds this label by its object name, so the two texts must match.
    auto *status = new QLabel(this);
    status->setObjectName(QStringLiteral("Statuszeile"));
    statusBar()->addWidget(status, 1);
    Erzeuge_Aktionen();
    FormCreate();
    // Installed last, so other windows reach the main window through the link once it is fully set
    // up.
    MainWindowLink::install(this);
}

TMainF::~TMainF()
{
    // Covers a window destroyed without having been closed. Exceptions are caught because one that
    // leaves a destructor ends the program.
    if (!m_geschlossen) {
        try {
            FormClose();
        } catch (...) {
            qz::Ausnahme_Protokollieren("Hauptfenster: Schließen beim Abbau");
        }
    }
    // The shared form services outlive this window. Their pointers to its settings are cleared
    // before the members are destroyed, so that no form reaches a deleted object.
    TForm_Std::Basisdienste &d = TForm_Std::Dienste();
    d.Standardeinstellungen = nullptr;
    d.Fenstereinstellung = nullptr;
    m_xmlLog.reset();
    // The link is withdrawn if it still points here; one that has since been installed by another
    // window stays.
    if (&MainWindowLink::current() == this)
        MainWindowLink::install(nullptr);
    qApp->removeEventFilter(this);
}

// Runs at the end of the constructor. The settings have to be read first, because the form
// services below receive plain pointers to them, and the services must be filled before a form
// built on TForm_Std uses them.
void TMainF::FormCreate()
{
    Wartung_Beenden = false;
    Schalter.Unix_Pfade = false;
    Lese_Einstellungen();
    Fenstereinstellung = std::make_unique<TForm_Einstellung>(RegistryRoot::CurrentUser, QStringLiteral("QUENDRA\\"),
                                                             QStringLiteral("Software\\QZSoftware\\"));
    setWindowTitle(kHauptfenstertitel + QStringLiteral(" - Version ") + Versionsdaten.FileVersion.left(8));
    Normal_Schriftfarbe = qz::kClBlack;
    // Read from a freshly constructed record, so this is the built-in colour and not one set
    // earlier in the shared services.
    Normal_Hintergrund = TForm_Std::Basisdienste().Normal_Hintergrund;
    Normal_Schrift = font().family();

    TForm_Std::Basisdienste &d = TForm_Std::Dienste();
    // The services borrow both objects. Whoever replaces one of them must set the pointer again,
    // as Lese_Einstellungen does.
    d.Standardeinstellungen = Standardeinstellungen.get();
    d.Fenstereinstellung = Fenstereinstellung.get();
    d.Normal_Hintergrund = Normal_Hintergrund;
    d.Normal_Schriftfarbe = Normal_Schriftfarbe;
    d.Normal_Schrift = Normal_Schrift;
    d.Programmpfad = Programmpfad;
    d.Hilfe_Oeffnen = [this](const QString &datei, int kontext) { Oeffne_Hilfedatei(datei, kontext); };
    d.Taschenrechner = [](QWidget *besitzer, const QString &text, QString &ergebnis) {
        return TForm_Calculator::Ausfuehren(besitzer, text, ergebnis);
    };
    // hints come at once and stay 2 s plus 80 ms per character
    qApp->installEventFilter(this);
}

// Can run again during the session. The standard settings are then a new object, while the module
// settings keep their address and are reset and refilled.
void TMainF::Lese_Einstellungen()
{
    Standardeinstellungen = std::make_unique<TStandardeinstellungen>();
    Standardeinstellungen->SetRootKey(RegistryRoot::CurrentUser);
    // The module settings are read anew into the same object: the GIS entry
    // and the data modules keep references to it for the whole run.
    if (m_modul)
        m_modul->Setze_Standardwerte();
    else
        m_modul = std::make_unique<TModulspezifische_Einstellungen>();
    m_modul->QZ_ModulName = QStringLiteral("Quendra");
    // Put back on each reading, since the command-line switch has to survive a reset to the
    // defaults. During construction the switches are not parsed yet, so Start_Schritte sets it
    // once more.
    m_modul->Schnellimport = Schalter.Schnellimport;
    m_modul->Definiere_ModulRegKey();
    m_modul->Lese_Registry();
    QPalette tipp = QToolTip::palette();
    tipp.setColor(QPalette::ToolTipBase, toQColor(Standardeinstellungen->HG_Hinweisfarbe));
    QToolTip::setPalette(tipp);
    // The object made above has replaced the earlier one, so the shared pointer has to follow.
    TForm_Std::Dienste().Standardeinstellungen = Standardeinstellungen.get();
    Aktualisiere_Hintergrund();
}

void TMainF::Aktualisiere_Hintergrund()
{
    // The cast is sound because the constructor makes the MDI area as this type.
    auto *flaeche = static_cast<Hintergrundflaeche *>(m_mdiArea);
    flaeche->bild = QPixmap();
    // An empty path or a file that does not exist leaves the picture null, which also lifts the
    // minimum size below.
    if (m_modul && !m_modul->Hintergrundbild_Pfad.isEmpty() && QFileInfo::exists(m_modul->Hintergrundbild_Pfad))
        flaeche->bild = QPixmap(m_modul->Hintergrundbild_Pfad);
    m_hintergrund = flaeche->bild;
    flaeche->viewport()->update();
    // the window keeps the picture visible below the bars: at least 16
    // pixels wider and 8 higher than the picture
    if (m_hintergrund.isNull()) {
        setMinimumSize(0, 0);
        return;
    }
    // A hidden bar takes no room and counts as 0.
    const int status = statusBar() && statusBar()->isVisible() ? statusBar()->height() : 0;
    // A picture of 800 by 600 with 50 pixels of bars and a status bar of 20 gives a minimum of 817
    // by 679.
    setMinimumSize(m_hintergrund.width() + 17, m_hintergrund.height() + 9 + Get_Leistenhoehe() + status);
}

// Maps the program's cursor numbers to desktop shapes; an unknown number gives the plain arrow.
QCursor TMainF::Bildschirmcursor(int nummer)
{
    // the program's own cursor pictures are replaced by the desktop's shapes
    switch (nummer) {
    case 10001: return QCursor(Qt::PointingHandCursor); // KLICK
    case 10002: return QCursor(Qt::PointingHandCursor); // DOPPELKLICK
    case 10011: return QCursor(Qt::BusyCursor); // WARTEN_VORGANG
    case 10012: return QCursor(Qt::WaitCursor); // WARTEN_DRUCKEN
    case 10013: return QCursor(Qt::WaitCursor); // WARTEN_SORTIEREN
    case 10014: return QCursor(Qt::WaitCursor); // WARTEN_SCHREIBEN
    default: return QCursor(Qt::ArrowCursor);
    }
}

// Passes the closed contract on to the GIS entry and does nothing while no link is active.
void TMainF::Vertrag_Geschlossen_Melden(bool neu, int id)
{
    if (GIS_Basis_Aktiv && m_gis)
        m_gis->Vertrag_Geschlossen(neu, QString::number(id));
}

// Gives the entry window a snapshot of the switches and GIS states. Later changes do not reach a
// copy already taken, so it has to be asked for again.
qz::MainWindowLink::Erfassungsumgebung TMainF::Erfassung_Umgebung() const
{
    Erfassungsumgebung u;
    u.Wartung_Beendet = Wartung_Beenden;
    u.WebOffice_Start = Schalter.Vertis_Start || Schalter.Vertis_BS_Start;
    u.Korvel_Einheit = Schalter.ID_Einheit;
    u.CSOGIS_Aktiv = CSOGIS_Aktiv;
    u.VADIR_Aktiv = SCGIS_Aktiv;
    u.RBGIS_Aktiv = RBGIS_Aktiv;
    if (GIS_Basis_Aktiv && m_gis) {
        u.GIS_Link_Aktiv = true;
        u.GIS_Koordinatenabruf = m_gis->Koordinatenabruf();
        const QList<qz::mainf::GIS_Eingangslauf::Knopf> knoepfe = m_gis->Zwei_Knoepfe();
        // The two buttons come as a pair. With fewer than two in the list the fields keep their
        // defaults, and further ones are ignored.
        if (knoepfe.size() >= 2) {
            u.GIS_Zwei_Knoepfe = true;
            u.Knopf1_Text = knoepfe[0].Text;
            u.Knopf1_Hinweis = knoepfe[0].Hinweis;
            u.Knopf2_Text = knoepfe[1].Text;
            u.Knopf2_Hinweis = knoepfe[1].Hinweis;
        }
    }
    return u;
}

// Centres the picture in the area and moves it down by the height of the bars. An area of 1000 by
// 700 and a picture of 800 by 600 without bars give the point 100, 50.
QPoint TMainF::Hintergrund_Position(const QSize &flaeche, const QSize &bild, int leistenhoehe)
{
    // A picture larger than the area would give a negative distance; with 0 its top left corner
    // stays in view.
    const int dx = std::max(0, flaeche.width() - bild.width());
    const int dy = std::max(0, flaeche.height() - bild.height());
    return {dx / 2, leistenhoehe + dy / 2};
}

TDM_Datenbanken *TMainF::Datenbanken() const
{
    // the one place the main window reaches the run's central data module:
    // the one its data modules made
    return m_datenmodule ? m_datenmodule->Zentral() : nullptr;
}

// --- first show ---------------------------------------------------------------------------------

void TMainF::showEvent(QShowEvent *e)
{
    QMainWindow::showEvent(e);
    // Queued, so the show finishes before the start-up opens its login window. Several shows may
    // queue several calls, and Erster_Start lets the first one through.
    if (!m_gestartet)
        QMetaObject::invokeMethod(
            this, [this] { Erster_Start(); }, Qt::QueuedConnection);
}

void TMainF::Erster_Start()
{
    if (m_gestartet)
        return;
    // Set before the steps and not after them: their dialogs run event loops of their own, in
    // which another queued call could arrive and start everything twice.
    m_gestartet = true;
    try {
        Start_Schritte();
    } catch (const std::exception &e) {
        // the rest of the start-up is abandoned; the window stays open (and
        // without menus when the login was not reached) until it is closed
        Ausnahme_Behandeln(e);
    }
}

// Requests the end and returns at once. The close runs from the event loop, so a caller has to
// return by itself, and the start-up steps test m_beendet to go no further.
void TMainF::Programm_Beenden()
{
    m_beendet = true;
    QMetaObject::invokeMethod(
        this, [this] { close(); }, Qt::QueuedConnection);
}

void TMainF::Start_Schritte()
{
    // 1. the register numbers of the import mode
    Schalter.MDB_Start = -1;
    // Both bounds get their start values before Schalter.Lese evaluates the command line, so a
    // value given there is not overwritten.
    Schalter.MDB_Ende = -1;
    // 2.-3. the central data module; the others follow once the login is
    // given (Anmelden), so that the login window shows without waiting
    // for them
    Erzeuge_Zentrales_Datenmodul();
    Fenstereinstellung->Erzeuge_Schluessel();
    // 4.-5. the command line
    TDM_Datenbanken *dm = Datenbanken();
    Schalter.Stiller_Import = false;
    // Emptied so that name and path are filled by the command line alone. Nachschlag_Oeffnen uses
    // the two when both are set and otherwise takes the folder of the settings.
    dm->Server_Name.clear();
    dm->Server_Pfad.clear();
    Schalter.Lese(Parameter);
    // The constructor read the settings before the command line was parsed, so the switch is
    // carried over here.
    m_modul->Schnellimport = Schalter.Schnellimport;
    if (Schalter.Server_Gegeben)
        dm->Server_Name = Schalter.Server;
    if (Schalter.Pfad_Gegeben) {
        dm->Server_Pfad = Schalter.Pfad;
        // The server's system decides on the separator, not the machine this program runs on.
        if (Schalter.Unix_Pfade)
            Ergaenze_Slash(dm->Server_Pfad);
        else
            Ergaenze_Backslash(dm->Server_Pfad);
    }
    if (Schalter.WE_Benutzer_Gegeben) {
        dm->Benutzer_Name = Schalter.WE_Benutzer;
        dm->Benutzer_Passwort = Schalter.WE_Passwort;
    }
    dm->GMB_Master = Schalter.GMB_Master;
    // 6.-7. login
    Anmelden();
    // Anmelden has no return value; a refused or cancelled login shows in this flag.
    if (m_beendet)
        return;
    // 8. lookup database
    Nachschlag_Oeffnen();
    // 9.
    Zeige_Aufgabe(QString());
    // An empty font setting falls back to the window's own font. The shared services get the
    // result too, replacing the value from FormCreate.
    Normal_Schrift = Standardeinstellungen->Edit_Font.isEmpty() ? font().family() : Standardeinstellungen->Edit_Font;
    TForm_Std::Dienste().Normal_Schrift = Normal_Schrift;
    // 10. import mode
    if (Schalter.MDB_Import) {
        // The import needs no menus, rights or GIS links, and it ends the program itself.
        Importmodus();
        return;
    }
    // 11.-12. menus and rights
    Erzeuge_Menues();
    // Repeated because the menu bar now exists and its height counts towards the minimum size of
    // the window.
    Aktualisiere_Hintergrund();
    Setze_Rechte_Aktionen();
    Erzeuge_Individualtabellen_Menue();
    // 13.
    Starte_Vollbild_Timer();
    // 14. GIS links
    Starte_GIS_Anbindungen();
    // Both menu steps follow the start of the links, which sets the flags for the active GIS
    // systems.
    Setze_GIS_Menue();
    Setze_ALKIS_Aktionen();
    // 15.
    Feldauswahl_ID = -1;
    Feldauswahl_Angewendet.reset();
    Setze_Eigene_Hilfe();
    // 16. XML log
    if (Schalter.Logging_Aktiv) {
        Starte_XML_Log();
        // Starte_XML_Log ends the program when the user is already logged in elsewhere.
        if (m_beendet)
            return;
    }
    // 17.-18. Korvel import
    if (Schalter.WE_Benutzer_Gegeben)
        Korvel_Import_Start();
    else
        dm->Uebernahme_Vertrag = false;
    // 19.
    if (Updatepruefung_Starten)
        Updatepruefung_Starten();
}

// Collects what the GIS entry may ask of the main window. The external module fills in its part
// first; the assignments below come after it and replace whatever it put into the same hooks.
qz::GisEingangHooks TMainF::GIS_Hooks()
{
    GisEingangHooks h;
    if (Anbindung.GIS_Hooks)
        Anbindung.GIS_Hooks(h);
    h.suchergebnisZeigen = [this](const QList<int> &ids, int suchart) {
        // Without a database connection the request is dropped without a message.
        if (!Verbindung())
            return;
        if (!Anbindung.Suchergebnis) {
            Nicht_Verfuegbar(QStringLiteral("Suche"));
            return;
        }
        // the GIS entry has searched the parcels (220, 221) already: the
        // window gets contract IDs, never the parcel lines again
        QStringList zeilen;
        for (int id : ids)
            zeilen << QString::number(id);
        // The search kinds 220 and 221 are passed on as 222, all others unchanged, because the
        // list now holds contract IDs and no parcels.
        if (Suchergebnisfenster *s = Suchergebnis(true))
            s->Suche_mit_IDListe(0, suchart == 220 || suchart == 221 ? 222 : suchart, zeilen);
    };
    // This hook and the similar ones below ask for the window at the time of the call. A null
    // pointer counts as not visible, and closing it does nothing.
    h.erfassungSichtbar = [this] {
        const Erfassungsfenster *f = Erfassung();
        return f && f->Sichtbar();
    };
    h.erfassungSchliessen = [this] {
        if (Erfassungsfenster *f = Erfassung())
            f->Button_CloseClick();
    };
    h.kaufpreisauskuenfteSichtbar = [this] {
        const KP_Auskunftfenster *k = KP_Auskunft();
        return k && k->Sichtbar();
    };
    h.kaufpreisauskuenfteSchliessen = [this] {
        if (KP_Auskunftfenster *k = KP_Auskunft())
            k->Schliessen();
    };
    h.suchergebnisSichtbar = [this] {
        const Suchergebnisfenster *s = Suchergebnis();
        return s && s->Sichtbar();
    };
    h.anwendungNachVorne = [this] {
        activateWindow();
        raise();
    };
    h.timerProSekStarten = [this] { m_wartung->TimerProSek.start(); };
    return h;
}

// Starts the GIS entry once per run. Without a factory, or when the factory returns nothing, the
// flags keep their values and the program runs without GIS.
void TMainF::Starte_GIS_Anbindungen()
{
    if (m_gis || !Anbindung.GIS_Eingang_Erzeugen)
        return;
    // The entry gets a reference to the module settings and the pointer to the central data
    // module. That is why FormClose frees it before the data modules.
    m_gis = Anbindung.GIS_Eingang_Erzeugen(*m_modul, Datenbanken(), GIS_Hooks());
    if (!m_gis)
        return;
    m_gis->Starten(Schalter.Ingrada_Start, Schalter.Vertis_Start || Schalter.Vertis_BS_Start, Programmpfad,
                   GIS_Dienstname);
    // Read after Starten and copied once into the flags that menus, the entry window and the data
    // module ask.
    const qz::mainf::GIS_Eingangslauf::Stand stand = m_gis->Anbindungen();
    RBGIS_Aktiv = stand.RBGIS_Aktiv;
    SCGIS_Aktiv = stand.SCGIS_Aktiv;
    UVGIS_Aktiv = stand.UVGIS_Aktiv;
    GIS_Basis_Aktiv = stand.GIS_Basis_Aktiv;
    CSOGIS_Aktiv = stand.CSOGIS_Aktiv;
}

// Logs in by one of three ways: the user named on the command line, the unattended import, or the
// login dialog. Each failure calls Programm_Beenden and returns, which the caller sees in
// m_beendet.
void TMainF::Anmelden()
{
    TDM_Datenbanken *dm = Datenbanken();
    if (!Schalter.WE_Passwortdatei.isEmpty()) {
        // A password file that cannot be used ends the start; there is no fallback to the dialog.
        const Passwortdatei datei = Lies_Passwortdatei(Schalter.WE_Passwortdatei);
        if (!datei.Fehler.isEmpty()) {
            MessageDlg(datei.Fehler, MessageType::Error, DialogButton::Ok);
            Programm_Beenden();
            return;
        }
        Schalter.Login_Passwort = datei.Passwort;
    }
    if (Schalter.MDB_Import && !Schalter.WE_Benutzer_Gegeben) {
        // the unattended import takes its password from a file only its
        // owner can read, or from standard input, never from the command
        // line, where every user of the machine sees it
        if (!Schalter.MDB_Passwortdatei.isEmpty()) {
            const Passwortdatei datei = Lies_Passwortdatei(Schalter.MDB_Passwortdatei);
            if (!datei.Fehler.isEmpty()) {
                // Nobody may be watching an import, so the error goes to the debug log, the
                // import's protocol and the error output instead of a message box that would wait
                // for an answer.
                if (TDLogFile *log = Debuglog())
                    log->Schreibe(datei.Fehler);
                if (!Schalter.MDB_Log.isEmpty()) {
                    QFile protokoll(Schalter.MDB_Log);
                    // Appended, so the entries of earlier imports stay.
                    if (protokoll.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text))
                        protokoll.write(datei.Fehler.toUtf8() + '\n');
                }
                qWarning().noquote() << datei.Fehler;
                Programm_Beenden();
                return;
            }
            Schalter.Login_Passwort = datei.Passwort;
        } else if (Passwort_Eingabe) {
            Schalter.Login_Passwort = Passwort_Eingabe();
        }
    }
    // Without a dialog the data modules are made before the check of the login. On the way through
    // the dialog they wait until the user has confirmed it.
    if (Schalter.WE_Benutzer_Gegeben || Schalter.MDB_Import) {
        Erzeuge_Datenmodule();
        dm->Benutzer_Name = Schalter.Login_Benutzer;
        dm->Benutzer_Passwort = Schalter.Login_Passwort;
    }
    if (Schalter.WE_Benutzer_Gegeben && !dm->Check_Login(Schalter.Login_Benutzer, Schalter.Login_Passwort)) {
        Programm_Beenden();
        return;
    }
    if (Schalter.MDB_Import && !dm->Check_Login(Schalter.Login_Benutzer, Schalter.Login_Passwort)) {
        Programm_Beenden();
        return;
    }
    // The command line has settled the login, so no dialog follows.
    if (Schalter.MDB_Import || Schalter.WE_Benutzer_Gegeben)
        return;
    if (!Anmeldedialog) {
        MessageDlg(Nicht_Verfuegbar_Text(QStringLiteral("Benutzeranmeldung")), MessageType::Error, DialogButton::Ok);
        Programm_Beenden();
        return;
    }
    QString benutzer;
    QString passwort;
    // Cancelling the dialog ends the program, and the remaining data modules are then not created.
    if (!Anmeldedialog(this, benutzer, passwort)) {
        Programm_Beenden();
        return;
    }
    Erzeuge_Datenmodule();
    dm->Benutzer_Name = benutzer;
    dm->Benutzer_Passwort = passwort;
    // No return is needed after a refusal, as this is the last step; the caller tests m_beendet.
    if (!dm->Check_Login(benutzer, passwort))
        Programm_Beenden();
}

// Opens the lookup database through the connected module and does nothing when there is none.
void TMainF::Nachschlag_Oeffnen()
{
    if (!Anbindung.Nachschlag_Oeffnen)
        return;
    TDM_Datenbanken *dm = Datenbanken();
    QString ordner = m_modul->GetPfad_Datenbank();
    QString server;
    // the separator is appended the same way with "\UNIX" (the folder of the
    // settings already names the server's own form)
    Ergaenze_Backslash(ordner);
    // The server is used when name and path are both known. With just one of them the folder from
    // the settings stays, together with an empty server name.
    if (!dm->Server_Name.isEmpty() && !dm->Server_Pfad.isEmpty()) {
        server = dm->Server_Name;
        ordner = dm->Server_Pfad;
    }
    // This connection uses the program's own database user, not the user who has logged in.
    Anbindung.Nachschlag_Oeffnen(server, ordner, Schalter.Unix_Pfade,
                                 Datenbankbenutzer::Passwort(TDM_Datenbanken::Programm_Benutzer()),
                                 TDM_Datenbanken::Programm_Benutzer(), QStringLiteral("53127"));
}

void TMainF::Importmodus()
{
    Altdatenimport import;
    import.Kommandozeile = true;
    import.Datei = Schalter.MDB_Datei;
    import.Protokoll = Schalter.MDB_Log;
    import.Erste_RegNr = Schalter.MDB_Start;
    import.Letzte_RegNr = Schalter.MDB_Ende;
    import.Unsichtbar = Schalter.Stiller_Import;
    // The index statistics are renewed after the import has returned, so they take in the imported
    // rows.
    if (Anbindung.Altdatenimport_Zeigen) {
        Anbindung.Altdatenimport_Zeigen(this, import);
        if (TDM_Datenbanken *dm = Datenbanken())
            dm->Indexstatistik_Nach_Import();
    } else {
        // An import without window (\MDB_UNSICHTBAR) runs unattended: it
        // waits on no message; the import's protocol and the log say it.
        const QString text = Nicht_Verfuegbar_Text(QStringLiteral("Import einer älteren Datenbank"));
        // The text goes to the import's protocol if one was named, and to the debug log if there
        // is one.
        if (!import.Protokoll.isEmpty()) {
            QFile protokoll(import.Protokoll);
            if (protokoll.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text))
                protokoll.write(text.toUtf8() + '\n');
        }
        if (TDLogFile *log = Debuglog())
            log->Schreibe(text);
        if (Schalter.Stiller_Import)
            qWarning().noquote() << text;
        else
            MessageDlg(text, MessageType::Information, DialogButton::Ok);
    }
    // Reached with and without the import module: import mode does not go on to normal work.
    Programm_Beenden();
}

// Takes over a contract from the other program and opens it in the entry window.
// Uebernahme_Vertrag tells the rest of the program whether that has happened, so each path that
// returns normally sets it.
void TMainF::Korvel_Import_Start()
{
    TDM_Datenbanken *dm = Datenbanken();
    if (!Anbindung.Korvel_Importiere_Vertrag) {
        // a start with the login on the command line may run unattended: it
        // waits on no message of a module this installation lacks
        dm->Uebernahme_Vertrag = false;
        if (TDLogFile *log = Debuglog())
            log->Schreibe(Nicht_Verfuegbar_Text(QStringLiteral("Vertragsübernahme aus Tarnholt-Korvel")));
        return;
    }
    int id = -1;
    {
        dm->Show_Warten(QStringLiteral("Vertrag aus Tarnholt-Korvel wird importiert."));
        // Closes the wait window when the block is left, also when the import or the entry window
        // throws.
        struct Ende {
            TDM_Datenbanken *dm;
            ~Ende() { dm->Close_Warten(); }
        } ende {dm};
        Korvelimport k;
        k.Benutzer = Schalter.WE_Benutzer;
        k.Passwort = Schalter.WE_Passwort;
        k.Server = Schalter.Server;
        k.Pfad = Schalter.Pfad;
        k.Einheit_ID = Schalter.ID_Einheit;
        k.Unix = Schalter.Unix_Pfade;
        id = Anbindung.Korvel_Importiere_Vertrag(k);
        // An ID of -1 means that no contract was imported.
        if (id != -1) {
            dm->Uebernahme_Vertrag = true;
            dm->Uebernahme_Vertrag_ID = id;
            Erfassungsfenster *erfassung = Erfassung(true);
            if (erfassung) {
                erfassung->Vertrag_Anzeigen(id, false);
                const int kennung = dm->Get_GAA_Kennung();
                // The register number is proposed when there is an identifier and the contract
                // query is open, since its fields are written below.
                if (kennung != 0 && dm->IBQuery_Vertragsdaten->isActive()) {
                    data::Query &v = *dm->IBQuery_Vertragsdaten;
                    int nummer = 0;
                    int jahr = 0;
                    dm->Get_Last_RegNr2(nummer, jahr, kennung, v.fieldByName(QStringLiteral("REG_JAHR")).asInteger());
                    // Get_Last_RegNr2 returns the last number and its year in these variables. If
                    // either is still 0, the contract keeps its number; a last number of 41 makes
                    // the new one 42.
                    if (nummer != 0 && jahr != 0) {
                        // A field accepts a value while its query is in edit mode; entering that
                        // mode twice is avoided.
                        if (!v.isEditing())
                            v.edit();
                        v.fieldByName(QStringLiteral("REG_NR_STR")).setAsString(QString::number(nummer + 1));
                        v.fieldByName(QStringLiteral("REG_JAHR")).setAsInteger(jahr);
                    }
                }
                erfassung->Pruefe_RegNr(0);
            }
        } else {
            dm->Uebernahme_Vertrag = false;
        }
    }
}

void TMainF::Erzeuge_Zentrales_Datenmodul()
{
    m_datenmodule->Zentral_Erzeugen(Anbindung, [this](TDM_Datenbanken &dm) {
        // The function reads the flags each time it is called, because they are set later, when
        // the GIS links start.
        dm.RBGIS_SCGIS_Aktiv = [this] { return RBGIS_Aktiv || SCGIS_Aktiv; };
    });
}

void TMainF::Erzeuge_Datenmodule()
{
    Erzeuge_Zentrales_Datenmodul();
    m_datenmodule->Erzeugen(Anbindung);
    // the archive the command line named goes to the text module
    if (Anbindung.THP_Archiv_Setzen)
        Anbindung.THP_Archiv_Setzen(Schalter.THP_DB, Schalter.THP_Servername);
}

void TMainF::Freigeben_Datenmodule()
{
    // Gets the same connection record with which the modules were created.
    m_datenmodule->Freigeben(Anbindung);
}

void TMainF::Starte_Vollbild_Timer()
{
    m_wartung->TimerFullscreen.start();
}

// Called through the hook of the maintenance object. It stops the timer first, so the check runs
// once per start of the timer.
void TMainF::Setze_Arbeitsbereich()
{
    m_wartung->TimerFullscreen.stop();
    if (!isVisible() || isMaximized() || isFullScreen())
        return;
    // Maximises a window whose frame reaches beyond the usable screen area. A window of 1024 by
    // 768 does so on a screen of that size, because its frame is added. The other state flags are
    // kept.
    if (const QScreen *s = screen(); s && !s->availableGeometry().contains(frameGeometry()))
        setWindowState(windowState() | Qt::WindowMaximized);
}

// Shows the window at its stored place, or maximised when there is none. Both are settled before
// show(), so the window does not jump afterwards.
void TMainF::Fenster_Zeigen()
{
    if (!Fenstereinstellung || !Fenstereinstellung->Lese_Fenstergeometrie(*this))
        setWindowState(windowState() | Qt::WindowMaximized);
    show();
}

// Starts the session log once. The log object is kept if it really started; in the other cases it
// is dropped at the end of this method.
void TMainF::Starte_XML_Log()
{
    if (m_xmlLog)
        return;
    auto log = std::make_unique<XmlLog>();
    // The folder lies below the current working directory, not below the program's folder.
    const QString ordner = QDir::current().filePath(QStringLiteral("Logs"));
    const QString benutzer = Datenbanken() ? Datenbanken()->Benutzer_Name : QString();
    switch (log->Starten(ordner, QDateTime::currentDateTime(), benutzer)) {
    case XmlLog::Ergebnis::Gestartet:
        m_xmlLog = std::move(log);
        XmlLog::Info(
            QStringLiteral("Tarnholt-Quendra %1 gestartet, Benutzer %2").arg(Versionsdaten.FileVersion, benutzer));
        break;
    case XmlLog::Ergebnis::In_Benutzung:
        MessageDlg(QStringLiteral("Es ist bereits ein Anwender mit dieser Benutzerkennung angemeldet, bitte verwenden "
                                  "Sie einen anderen Benutzer!"),
                   MessageType::Error, DialogButton::Ok);
        Programm_Beenden();
        break;
    case XmlLog::Ergebnis::Fehler: break; // the program runs without the log
    }
}

void TMainF::Zeige_Updatehinweis(const QString &meldung)
{
    if (meldung.isEmpty())
        return;
    // The hint appears at the middle of the window, just under the menu bar, and stays for 5
    // seconds.
    const QPoint ort = mapToGlobal(QPoint(width() / 2, menuBar()->height()));
    QToolTip::showText(ort, meldung, this, QRect(), 5000);
}

// --- close -------------------------------------------------------------------------------------

void TMainF::closeEvent(QCloseEvent *e)
{
    // every MDI child may refuse (an open contract whose closing is denied)
    // (a closed child that is only hidden, e.g. a wait window on its way
    // out, does not hold the program open)
    m_mdiArea->closeAllSubWindows();
    const QList<QMdiSubWindow *> offen = m_mdiArea->subWindowList();
    // A child still visible has refused to close. The close is cancelled before anything is freed,
    // so the program can go on working.
    if (std::any_of(offen.begin(), offen.end(), [](const QMdiSubWindow *w) { return w->isVisible(); })) {
        e->ignore();
        return;
    }
    // From here on there is no way back: the data modules are gone when this returns.
    FormClose();
    e->accept();
    QMainWindow::closeEvent(e);
    // the program ends with its main window, whatever other top-level
    // window (a torn-off list, a criteria window) is still about
    QCoreApplication::quit();
}

// Takes the program apart in the reverse order of use: windows, timer, GIS entry, lookup database,
// connections and last the data modules. The close event, the maintenance end and the destructor
// can all lead here. The steps with their own catch log an error and go on, so that one failing
// part does not keep the next from being released.
void TMainF::FormClose()
{
    if (m_geschlossen)
        return;
    // Set at the start, so a second call returns at once, even one that arrives while this one is
    // still running or after it has thrown.
    m_geschlossen = true;
    // A hidden window does not overwrite the stored geometry.
    if (Fenstereinstellung && isVisible())
        Fenstereinstellung->Schreibe_Fenstergeometrie(*this);
    Entferne_Individualtabellen_Menue();
    Schliesse_Arbeitsfenster();
    // the child windows go now, not with the next event loop turn (closed
    // ones wait there for their deletion): they still point at the data
    // modules freed below
    const QList<QMdiSubWindow *> kinder = m_mdiArea->findChildren<QMdiSubWindow *>();
    // Deleting one child may take another with it. The guarded pointers turn null in that case,
    // and deleting null does nothing.
    for (const QPointer<QMdiSubWindow> &w : QList<QPointer<QMdiSubWindow>>(kinder.begin(), kinder.end()))
        delete w.data();
    // Stopped before the GIS entry is freed, since the tick calls into that entry.
    m_wartung->TimerProSek.stop();
    if (m_gis) {
        try {
            m_gis->Beenden();
        } catch (...) {
            qz::Ausnahme_Protokollieren("Hauptfenster: Beenden der GIS-Anbindung");
        }
        // the link objects go with the entry, before the data module they use
        m_gis.reset();
    }
    if (Anbindung.Nachschlag_Schliessen) {
        try {
            Anbindung.Nachschlag_Schliessen();
        } catch (...) {
            qz::Ausnahme_Protokollieren("Hauptfenster: Schließen der Nachschlagedatenbank");
        }
    }
    if (Datenbanken()) {
        try {
            Datenbanken()->Disconnect_Datenbanken();
        } catch (const std::exception &e) {
            Ausnahme_Protokollieren(meldungVon(e));
        }
    }
    // Last, because everything released above may still use the data modules.
    Freigeben_Datenmodule();
}

// --- exceptions ------------------------------------------------------------------------------------

void TMainF::Ausnahme_Protokollieren(const QString &meldung)
{
    QFile f(Fehlerprotokoll_Datei);
    // The folder may not exist at the first error; opening the file would not create it.
    QDir().mkpath(QFileInfo(f).absolutePath());
    // A protocol that cannot be written must not raise a new error while one is being reported, so
    // the message goes to the error output.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text)) {
        qWarning().noquote() << "Protokoll" << Fehlerprotokoll_Datei << "nicht beschreibbar:" << meldung;
        return;
    }
    // The layout is fixed to day, month, year and time, so the lines look the same whatever
    // language the desktop uses.
    const QString zeit = QLocale(QLocale::German, QLocale::Germany)
                             .toString(QDateTime::currentDateTime(), QStringLiteral("dd.MM.yyyy hh:mm:ss"));
    QTextStream(&f) << QStringLiteral("%1 : %2").arg(zeit, meldung) << '\n';
}

void TMainF::Ausnahme_Behandeln(const std::exception &fehler)
{
    const QString meldung = meldungVon(fehler);
    // Logged before the message box, which holds the program until it is answered.
    Ausnahme_Protokollieren(meldung);
    MessageDlg(meldung, MessageType::Error, DialogButton::Ok);
}

// --- services ---------------------------------------------------------------------------------------

int TMainF::Get_Leistenhoehe() const
{
    // Adds up the visible bars: a menu bar of 25 pixels and two toolbars of 30 give 85.
    int h = menuBar() && menuBar()->isVisible() ? menuBar()->height() : 0;
    for (QToolBar *t : findChildren<QToolBar *>())
        if (t->isVisible())
            h += t->height();
    return h;
}

int TMainF::Get_MDI_Breite() const
{
    return width() - 4;
}

int TMainF::Get_MDI_Hoehe() const
{
    const int status = statusBar() && statusBar()->isVisible() ? statusBar()->height() : 0;
    // A window 768 high with a status bar of 20 and bars of 85 leaves 659 for the children.
    return height() - status - Get_Leistenhoehe() - 4;
}

void TMainF::Zeige_Aufgabe(const QString &text)
{
    Q_UNUSED(text); // the main window keeps no task caption
}

void TMainF::Get_Aufgabe(QString &text) const
{
    Q_UNUSED(text);
}

// Gives a note button the picture for an empty or a filled note. A null field or a missing data
// module leaves the button as it is.
void TMainF::Notiz_Button_Aktualisieren(data::Field &feld, QAbstractButton &button)
{
    if (feld.isNull() || !Datenbanken())
        return;
    data::Query &memo = *Datenbanken()->Query_Memo;
    // The memo query is shared, so its statement is remembered and put back at the end for its
    // other users.
    const QString vorher = memo.sql().text();
    memo.close();
    memo.sql().setText(QStringLiteral("SELECT * FROM MEMOFELDER WHERE ID=:IDNr;"));
    memo.paramByName(QStringLiteral("IDNr")).setValue(feld.asInteger());
    memo.open();
    QString text;
    // An ID without a row counts as an empty note.
    if (!memo.isEmpty())
        text = memo.fieldByName(QStringLiteral("TEXT")).asString();
    memo.close();
    memo.sql().setText(vorher);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\r"));
    const QString glyphe = text.isEmpty() ? QStringLiteral("Notiz") : QStringLiteral("Notizvoll");
    // The property keeps the name of the picture, so it can be read back from the button; the icon
    // itself cannot be asked for it.
    button.setProperty("Glyphe", glyphe);
    button.setIcon(glyphIcon(glyphe.toUpper()));
}

// --- qz::MainWindowLink -------------------------------------------------------------------------

void TMainF::Wartung_Ankuendigen()
{
    m_wartung->Wartung_Ankuendigen();
}

QDateTime TMainF::Wartung_Start() const
{
    return m_wartung->Wartung_Start;
}

void TMainF::Information_Anzeigen()
{
    m_wartung->Information_Anzeigen();
}

// Writes a maintenance line to the program's output, to the error protocol and, if it has been
// started, to the session log.
void TMainF::Wartung_Protokollieren(const QString &zeile)
{
    qInfo().noquote() << zeile;
    Ausnahme_Protokollieren(zeile);
    if (m_xmlLog)
        XmlLog::Info(zeile);
}

// Ends the program for maintenance without anyone at the screen. It notes what becomes of the open
// contract, clears modal boxes out of the way, tries the normal close and, if a window refuses,
// ends all the same.
void TMainF::Wartung_Programmende()
{
    // Set before the closing starts, because Erfassung_Umgebung hands this flag to the entry
    // window.
    Wartung_Beenden = true;
    // The object lives until this method returns, so it spans all the closing below. The lines it
    // reports go to the same protocol.
    const Wartungsdialoge ohneRueckfrage([this](const QString &zeile) { Wartung_Protokollieren(zeile); });
    // what becomes of the open contract: the entry window closes it as its
    // close box does, without the question: an editable one is stored as
    // it stands, a new one kept
    QString vertrag = QStringLiteral("kein Vertrag geöffnet.");
    // The text is put together now, while the contract query is still open; after the close its
    // fields can no longer be read.
    if (TDM_Datenbanken *dm = Datenbanken(); dm && dm->IBQuery_Vertragsdaten->isActive()) {
        data::Query &v = *dm->IBQuery_Vertragsdaten;
        // Number and year are joined by a slash, as in 17/2020.
        const QString nummer = v.fieldByName(QStringLiteral("REG_NR_STR")).asString().trimmed() + QLatin1Char('/')
                               + v.fieldByName(QStringLiteral("REG_JAHR")).asString();
        // Read-only is tested before new, so a contract opened just for viewing is not reported as
        // stored.
        vertrag = dm->Get_Read_Only() ? QStringLiteral("der Vertrag %1 war nur zum Betrachten geöffnet und wird "
                                                       "ohne Änderung geschlossen.")
                                            .arg(nummer)
                  : dm->Neuer_Vertrag ? QStringLiteral("der neu erfasste Vertrag (Reg.-Nr. %1) wird mit den "
                                                       "erfassten Angaben gespeichert und geschlossen.")
                                            .arg(nummer)
                                      : QStringLiteral("der geöffnete Vertrag %1 wird mit den erfassten Angaben "
                                                       "gespeichert und geschlossen.")
                                            .arg(nummer);
    }
    Wartung_Protokollieren(QStringLiteral("Programmende wegen Datenbankwartung (angekündigt um %1): %2")
                               .arg(Wartung_Start().toString(QStringLiteral("HH:mm:ss")), vertrag));
    // boxes still open (the notice, reminders) end their loops; the close
    // does not wait for them
    while (QWidget *modal = QApplication::activeModalWidget()) {
        if (modal == this)
            break;
        if (auto *dialog = qobject_cast<QDialog *>(modal))
            dialog->reject();
        else
            modal->close();
        // The same box is still in front and has refused to go; without this test the loop would
        // not end.
        if (QApplication::activeModalWidget() == modal)
            break;
    }
    close();
    // close() runs FormClose when no child refuses, so this flag tells whether the normal way has
    // worked.
    if (m_geschlossen) {
        Wartung_Protokollieren(QStringLiteral("Programm wegen Datenbankwartung beendet."));
        return;
    }
    // a window refused to close: the program ends all the same
    Wartung_Protokollieren(QStringLiteral("Programmende wegen Datenbankwartung: ein Fenster ließ sich nicht "
                                          "schließen; das Programm wird dennoch beendet, was darin nicht gespeichert "
                                          "war, geht verloren."));
    try {
        // Releases the database and the modules in spite of the refusal. An error is logged and
        // does not stop the end of the program.
        FormClose();
    } catch (const std::exception &e) {
        Wartung_Protokollieren(meldungVon(e));
    }
    hide();
    QCoreApplication::quit();
}

void TMainF::Set_Statuszeile(const QString &text)
{
    // Without the label, for example before the constructor has made it, the text is dropped.
    if (auto *l = findChild<QLabel *>(QStringLiteral("Statuszeile")))
        l->setText(text);
}

void TMainF::Set_Benutzer_ID(int id)
{
    Benutzer_ID = id;
    // A flag of its own, so that every number, 0 included, can be a valid ID.
    Benutzer_ID_Gesetzt = true;
}

void TMainF::Set_Rechteverwaltung(bool on)
{
    Rechteverwaltung = on;
    Rechteverwaltung_Bekannt = true;
}

bool TMainF::Get_Change_Auswahl() const
{
    return Datenbanken() && Datenbanken()->Recht_Change_Auswahl;
}

int TMainF::Get_Benutzer_ID() const
{
    // Until an ID has been set, the answer of the base class applies.
    if (!Benutzer_ID_Gesetzt)
        return MainWindowLink::Get_Benutzer_ID();
    return Benutzer_ID;
}

void TMainF::Zeige_SQL(const QString &text)
{
    TFormSQLBildschirm f(this);
    f.Einzelansicht = true;
    f.MemoAlt->setPlainText(text);
    f.exec();
}

void TMainF::Zeige_Plausi_Protokoll(const TPlausiProtokoll &protokoll)
{
    TForm_Plausi_Protokoll f(this);
    // Published while the dialog runs, so others can reach it. It lies on the stack, which is why
    // the pointer is cleared as soon as exec() returns.
    Form_Plausi_Protokoll = &f;
    f.Uebernehme_Plausi_Protokoll(protokoll);
    f.exec();
    Form_Plausi_Protokoll = nullptr;
}

void TMainF::Zeige_Pfadeinstellungen()
{
    // The page is chosen by the name of its menu action.
    Dialog_Einstellungen(QStringLiteral("ActionEinstPfadeinstellungen"));
}

// --- keys and hints -------------------------------------------------------------------------------

void TMainF::keyPressEvent(QKeyEvent *e)
{
    // Enter works like the Tab key in this window. Other keys go to the base class unchanged.
    if (e->key() != Qt::Key_Return && e->key() != Qt::Key_Enter) {
        QMainWindow::keyPressEvent(e);
        return;
    }
    const bool zurueck = e->modifiers() & Qt::ShiftModifier;
    QWidget *w = QApplication::focusWidget();
    // In text with several lines Enter belongs to the editor.
    if (qobject_cast<QPlainTextEdit *>(w) || qobject_cast<QTextEdit *>(w)) {
        QMainWindow::keyPressEvent(e);
        return;
    }
    if (auto *tabelle = qobject_cast<QAbstractItemView *>(w); tabelle && tabelle->model()) {
        // Enter one column to the left, Shift+Enter one to the right, wrapping
        const QModelIndex i = tabelle->currentIndex();
        const int spalten = tabelle->model()->columnCount();
        if (i.isValid() && spalten > 0) {
            // With four columns, Enter in column 0 of row 2 gives -1, which wraps to column 3 of
            // row 1. Shift+Enter in column 3 of row 2 gives 4 and wraps to column 0 of row 3.
            int spalte = i.column() + (zurueck ? 1 : -1);
            int zeile = i.row();
            // A table widget changes the row when it wraps; other item views stay in the same row.
            const bool zeilen_wechseln = qobject_cast<QTableWidget *>(w) != nullptr;
            if (spalte < 0) {
                spalte = spalten - 1;
                if (zeilen_wechseln)
                    zeile = std::max(0, zeile - 1);
            } else if (spalte >= spalten) {
                spalte = 0;
                if (zeilen_wechseln)
                    zeile = std::min(tabelle->model()->rowCount() - 1, zeile + 1);
            }
            tabelle->setCurrentIndex(tabelle->model()->index(zeile, spalte));
        }
        e->accept();
        return;
    }
    // Outside tables Enter moves the focus forwards and Shift+Enter backwards.
    focusNextPrevChild(!zurueck);
    e->accept();
}

// Installed on the application, so it sees the events of every object in the main thread and has
// to leave quickly for those that do not concern it.
bool TMainF::eventFilter(QObject *watched, QEvent *e)
{
    // hints appear without a pause as soon as the mouse enters a control
    if (e->type() == QEvent::Enter) {
        auto *w = qobject_cast<QWidget *>(watched);
        // Windows in the background show no hints when the mouse passes over them.
        if (w && w->isVisible() && !w->toolTip().isEmpty() && w->window()->isActiveWindow()) {
            const QString text = w->toolTip();
            // A hint of 25 characters stays for 4000 milliseconds: 2000 plus 25 times 80.
            QToolTip::showText(QCursor::pos(), text, w, QRect(), 2000 + 80 * int(text.size()));
        }
        // The event is passed on, because the control still needs it for its own highlighting.
        return QMainWindow::eventFilter(watched, e);
    }
    if (e->type() == QEvent::ToolTip) {
        auto *w = qobject_cast<QWidget *>(watched);
        if (w && !w->toolTip().isEmpty()) {
            auto *h = static_cast<QHelpEvent *>(e);
            const QString text = w->toolTip();
            QToolTip::showText(h->globalPos(), text, w, QRect(), 2000 + 80 * int(text.size()));
            // Consumed here, otherwise the control would show the hint again with its own display
            // time.
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, e);
}
