/*
 * Builds and runs the main window of the administration tool: a connection group on top and, below
 * it, tabs that stay hidden until the database server is reached. Zugang_Pruefen lets the
 * administrator in and fills the fields, Button2Click creates m_security and shows the tabs, and
 * from then on oeffnen and schliessen drive the data module. The records Quendra and Nachschlag
 * hold the widgets of one database each, so the same routines serve both. A non-null m_security
 * stands for "connected to the server", and the input fields are the shared source for path,
 * server and password. closeEvent closes both databases and hands the fields back to the settings.
 */
#include "dbwart/ui/tform_dbwart.h"

#include "core/anmeldefehler.h"
#include "core/dialogs.h"
#include "core/tmodulspezifische_einstellungen.h"
#include "dbwart/allgemein.h"
#include "dbwart/doppelte_regnr.h"
#include "dbwart/fehlertext.h"
#include "dbwart/tdbwart_ini.h"
#include "dbwart/tdm_dbwart.h"
#include "dbwart/tqzdbsecurity.h"
#include "dbwart/ui/tform_dbwart_changepwdsysdba.h"
#include "dbwart/ui/tform_dbwart_changezugangspasswort.h"
#include "dbwart/ui/tform_dbwart_programmzugang.h"
#include "dbwart/ui/tform_dbwart_user_password.h"
#include "dbwart/ui/tform_std.h"
#include "dbwart/ui/twartungsseiten.h"
#include "dbwart/zentrale_einstellungen.h"
#include "platform/data/field.h"
#include "platform/data/query.h"
#include "platform/data/rowkeeper.h"
#include "platform/firebird/database.h"
#include "platform/firebird/databasename.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>

namespace qz::dbwart {

namespace {

// The pages of the databases in their order: object name, caption, whether
// the main and the lookup database have it.
struct Seite {
    // Also the key of the page in Datenbank::seiten. Other methods look pages up by this literal,
    // so a renamed entry must be renamed there too; a missing key yields a null pointer.
    const char *name;
    // UTF-8 text, read with fromUtf8 because of the umlauts; the name above is read as Latin-1 and
    // stays plain ASCII.
    const char *titel;
    bool quendra;
    bool nachschlag;
};

// The order here is the order of the tabs. The main database gets all ten pages, the lookup
// database the five from Verbindungen to Shadow.
const Seite kSeiten[] = {
    {"Programmzugang", "Programmzugang", true, false},
    {"Programmeinstellungen", "Programmeinstellungen", true, false},
    {"Grundstuecksmarktbericht", "Grundstücksmarktbericht", true, false},
    {"RegNr", "Reg.-Nummern", true, false},
    {"Verbindungen", "Verbindungen", true, true},
    {"Backup", "Backup", true, true},
    {"Restore", "Restore", true, true},
    {"Sweep", "Sweep", true, true},
    {"Shadow", "Shadow", true, true},
    {"GIS", "GIS Einstellungen", true, false},
};

// The maintenance pages shown only while a database is shut down (a
// backup runs while the database is in use as well).
const char *const kWartungsseiten[] = {"Restore", "Sweep"};

const QString kKeinServer = QStringLiteral("Sie haben keinen Server IP oder Servername angegeben.");

// The button is created without a parent; it gets one, and with it an owner, through the layout it
// is added to.
QPushButton *knopf(const char *name, const QString &text)
{
    auto *b = new QPushButton(text);
    b->setObjectName(QLatin1String(name));
    return b;
}

// The icon comes from the style of the running application, so a QApplication has to exist before
// this is called.
QLabel *bild(const char *name, QStyle::StandardPixmap art)
{
    auto *l = new QLabel;
    l->setObjectName(QLatin1String(name));
    l->setPixmap(QApplication::style()->standardIcon(art).pixmap(32, 32));
    return l;
}

// A hidden tab keeps its place and its index, so pages can come and go without being rebuilt. For
// a page that is not in the control indexOf gives -1, and the call has no effect.
void seiteZeigen(QTabWidget *tabs, QWidget *seite, bool an)
{
    tabs->setTabVisible(tabs->indexOf(seite), an);
}

} // namespace

// The order of construction matters: each build step uses widgets of the steps before it, and the
// signals are mostly connected at the end, so that filling the tab controls does not already run
// the handlers.
TForm_DBWart::TForm_DBWart(TDM_DBWart &dm, QWidget *parent)
    : QMainWindow(parent)
    , m_dm(dm)
    , m_ini(std::make_unique<TDBWart_Ini>(QStringLiteral("DBWart")))
{
    setObjectName(QStringLiteral("Form_DBWart"));
    // (the settings pages are no dialogs of the tool: the wheel must not
    // change a value the administrator did not touch before they show)
    Mausrad_Einrichten();
    setWindowTitle(
        QStringLiteral("Tarnholt-Quendra VERSION Administration").replace(QStringLiteral("VERSION"), kVersion));
    // Needed before baueWartung, which passes on whether there is a GIS group. If it is empty,
    // Zeige_Einstellungen hides the GIS page.
    m_gisGruppe = GIS_Gruppe(QCoreApplication::arguments());

    auto *zentral = new QWidget;
    auto *l = new QVBoxLayout(zentral);
    l->addWidget(baueVerbindung());

    PageControl2 = new QTabWidget;
    PageControl2->setObjectName(QStringLiteral("PageControl2"));
    TS_DBAdmin = baueDatenbankadministration();
    TS_ProgAdmin = new QWidget;
    TS_ProgAdmin->setObjectName(QStringLiteral("TS_ProgAdmin"));
    PageControl1 = new QTabWidget;
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    // Appends its tab to PageControl1, which therefore has to exist. The main database comes first
    // and gets index 0, the tab Zeige_Einstellungen selects.
    baueDatenbank(Quendra, QStringLiteral("Tarnholt-Quendra Datenbank"), true);
    baueDatenbank(Nachschlag, QStringLiteral("Tarnholt-Quendra Nachschlagetabellen"), false);
    baueEinstellungsseiten();
    (new QVBoxLayout(TS_ProgAdmin))->addWidget(PageControl1);
    // Comes after both baueDatenbank calls because it copies their page controls, page maps and
    // buttons.
    baueWartung();
    // This tab has index 0 and the next one index 1. zeigeTabs and PageControl1Change use these
    // fixed numbers, so a tab inserted in front would break them.
    PageControl2->addTab(TS_DBAdmin, QStringLiteral("Datenbankadministration"));
    PageControl2->addTab(TS_ProgAdmin, QStringLiteral("Programmadministration"));
    l->addWidget(PageControl2, 1);
    // the connection group keeps its height while the tabs are hidden
    l->addStretch();

    auto *unten = new QHBoxLayout;
    Button1 = knopf("Button1", QStringLiteral("Zugangspasswort für DBWart ändern"));
    Button1->setToolTip(QStringLiteral("Das geänderte Zugangspasswort gilt nur für diesen Rechner/Benutzer."));
    BitBtn1 = knopf("BitBtn1", QStringLiteral("&Schließen"));
    cxButtonHelp = knopf("cxButtonHelp", QStringLiteral("&Hilfe"));
    unten->addWidget(Button1);
    unten->addStretch();
    unten->addWidget(BitBtn1);
    unten->addWidget(cxButtonHelp);
    l->addLayout(unten);
    setCentralWidget(zentral);

    // The handler runs inside sicher because Qt does not support exceptions that leave a slot and
    // pass through its event loop.
    connect(Button2, &QPushButton::clicked, this, [this] { sicher([this] { Button2Click(); }); });
    // One connection is enough for both radio buttons: they exclude each other, so RB_Lokal
    // toggles whichever of the two is chosen.
    connect(RB_Lokal, &QRadioButton::toggled, this, [this] { RB_LokalClick(); });
    connect(PageControl1, &QTabWidget::currentChanged, this, [this] { PageControl1Change(); });
    connect(Quendra.Button_Open, &QPushButton::clicked, this,
            [this] { sicher([this] { Button_Quendra_OpenClick(); }); });
    connect(Quendra.Button_Close, &QPushButton::clicked, this,
            [this] { sicher([this] { Button_Quendra_CloseClick(); }); });
    connect(Nachschlag.Button_Open, &QPushButton::clicked, this,
            [this] { sicher([this] { Button_Nachschlag_OpenClick(); }); });
    connect(Nachschlag.Button_Close, &QPushButton::clicked, this,
            [this] { sicher([this] { Button_Nachschlag_CloseClick(); }); });
    connect(Quendra.PageControl, &QTabWidget::currentChanged, this,
            [this] { sicher([this] { PageControl_QuendraChange(); }); });
    connect(Button_Interbase_CheckQZUser, &QPushButton::clicked, this,
            [this] { sicher([this] { Button_Interbase_CheckQZUserClick(); }); });
    connect(Btn_ChangeSysdbaPassword, &QPushButton::clicked, this,
            [this] { sicher([this] { Btn_ChangeSysdbaPasswordClick(); }); });
    connect(Button_Kennwoerter_Neu, &QPushButton::clicked, this,
            [this] { sicher([this] { Button_Kennwoerter_NeuClick(); }); });
    connect(Button_Benutzer_Neu, &QPushButton::clicked, this,
            [this] { sicher([this] { Benutzer_Bearbeiten(true); }); });
    connect(Button_Benutzer_Bearbeiten, &QPushButton::clicked, this,
            [this] { sicher([this] { Benutzer_Bearbeiten(false); }); });
    connect(Button1, &QPushButton::clicked, this, [this] { sicher([this] { Button1Click(); }); });
    connect(BitBtn1, &QPushButton::clicked, this, &QWidget::close);
    connect(cxButtonHelp, &QPushButton::clicked, this, [] { TForm_Std::Hilfe_Oeffnen(10011); });
    // The events land in the first list found on the Verbindungen page of the main database. If
    // that page has no list, the event is dropped without a message.
    connect(&m_dm, &TDM_DBWart::Wartung, this, [this](const QString &ereignis) {
        if (auto *liste = Quendra.seiten.value(QStringLiteral("Verbindungen"))->findChild<QListWidget *>())
            liste->addItem(ereignis);
    });

    Button2->setDefault(true);
    Button2->setFocus();
    // Without a server connection there is nothing to administer; Button2Click shows the tabs once
    // Init_Verbindung has succeeded.
    zeigeTabs(false);
    resize(900, 640);
}

// Defined here and not inline because the unique_ptr members can delete only complete types, and
// the headers of those classes are included in this place.
TForm_DBWart::~TForm_DBWart() = default;

QWidget *TForm_DBWart::baueVerbindung()
{
    GroupBox_Connection = new QGroupBox(QStringLiteral(" Datenbank-Server "));
    GroupBox_Connection->setObjectName(QStringLiteral("GroupBox_Connection"));
    GroupBox_Connection->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    RB_Lokal = new QRadioButton(QStringLiteral("lokal"));
    RB_Lokal->setObjectName(QStringLiteral("RB_Lokal"));
    // Set before the toggled signal is connected, so no handler runs here; the call of
    // RB_LokalClick below does that work instead.
    RB_Lokal->setChecked(true);
    RB_Remote = new QRadioButton(QStringLiteral("TCP/IP Netzwerk"));
    RB_Remote->setObjectName(QStringLiteral("RB_Remote"));
    Label_Server = new QLabel(QStringLiteral("Server"));
    Edit_Server_IP = new QLineEdit;
    Edit_Server_IP->setObjectName(QStringLiteral("Edit_Server_IP"));
    CheckBox_Unix_Server = new QCheckBox(QStringLiteral("Unix-Server"));
    CheckBox_Unix_Server->setObjectName(QStringLiteral("CheckBox_Unix_Server"));
    Label_SYSDBA = new QLabel(QStringLiteral("SYSDBA-Passwort"));
    Edit_SYSDBA_Pwd = new QLineEdit;
    Edit_SYSDBA_Pwd->setObjectName(QStringLiteral("Edit_SYSDBA_Pwd"));
    Edit_SYSDBA_Pwd->setEchoMode(QLineEdit::Password);
    cbSYSDBA = new QCheckBox(QStringLiteral("Passwort speichern"));
    cbSYSDBA->setObjectName(QStringLiteral("cbSYSDBA"));
    cbSYSDBA->setToolTip(
        QStringLiteral("speichert das neue Passwort verschlüsselt in der Registry des aktiven Benutzers ab"));
    Button2 = knopf("Button2", QStringLiteral("Verbindung herstellen"));
    auto *g = new QGridLayout(GroupBox_Connection);
    g->addWidget(RB_Lokal, 0, 0);
    g->addWidget(RB_Remote, 1, 0);
    g->addWidget(Label_Server, 1, 1);
    g->addWidget(Edit_Server_IP, 1, 2);
    g->addWidget(CheckBox_Unix_Server, 1, 3);
    g->addWidget(Label_SYSDBA, 2, 1);
    g->addWidget(Edit_SYSDBA_Pwd, 2, 2);
    g->addWidget(cbSYSDBA, 2, 3);
    g->addWidget(Button2, 0, 4, 3, 1, Qt::AlignVCenter);
    g->setColumnStretch(2, 1);
    // The password row starts hidden. Zeige_Einstellungen shows it when no password is stored,
    // Button2Click when the connection fails.
    for (QWidget *w : {static_cast<QWidget *>(Label_SYSDBA), static_cast<QWidget *>(Edit_SYSDBA_Pwd),
                       static_cast<QWidget *>(cbSYSDBA)})
        w->hide();
    // Brings the server fields into the state of the initial choice. The maintenance objects do
    // not exist yet, which is why RB_LokalClick tests them for null.
    RB_LokalClick();
    return GroupBox_Connection;
}

QWidget *TForm_DBWart::baueDatenbankadministration()
{
    auto *seite = new QWidget;
    seite->setObjectName(QStringLiteral("TS_DBAdmin"));
    auto *l = new QVBoxLayout(seite);

    auto *sysdba = new QGroupBox(QStringLiteral("Datenbankadministrator"));
    auto *ls = new QVBoxLayout(sysdba);
    auto *text = new QLabel(QStringLiteral(
        "Der Datenbankserver schützt den Zugang des Datenbankadministrators SYSDBA mit einem Passwort.\n"
        "Ändern Sie es nach der Installation, besonders bei Netzwerkinstallationen, und geben Sie es nicht weiter."));
    text->setWordWrap(true);
    Btn_ChangeSysdbaPassword =
        knopf("Btn_ChangeSysdbaPassword", QStringLiteral("Passwort für Datenbankadministrator \"SYSDBA\" ändern"));
    ls->addWidget(text);
    ls->addWidget(Btn_ChangeSysdbaPassword, 0, Qt::AlignLeft);
    l->addWidget(sysdba);

    auto *benutzer = new QGroupBox(QStringLiteral("Benutzerkennungen der Programme"));
    auto *lb = new QGridLayout(benutzer);
    auto *erklaerung = new QLabel(
        QStringLiteral("Die Programme der Tarnholt GmbH greifen über eigene Benutzerkennungen auf die \n"
                       "jeweiligen Datenbanken zu.\n"
                       "Mit diesen Funktionalitäten können Sie überprüfen, ob die entsprechenden Benutzer auf dem \n"
                       "Datenbankserver eingetragen sind."));
    erklaerung->setWordWrap(true);
    Image_Haken = bild("Image_Haken", QStyle::SP_DialogApplyButton);
    Image_Kreuz = bild("Image_Kreuz", QStyle::SP_DialogCancelButton);
    LabelQZUser = new QLabel;
    LabelQZUser->setObjectName(QStringLiteral("LabelQZUser"));
    LabelQZUser->setWordWrap(true);
    Button_Interbase_CheckQZUser = knopf("Button_Interbase_CheckQZUser", QStringLiteral("Tarnholt-Benutzer anlegen"));
    auto *kennwoerter = new QLabel(QStringLiteral(
        "Die Kennwörter dieser Benutzerkennungen kennt jeder eingerichtete Arbeitsplatz; der Server hält sie für "
        "neue Arbeitsplätze bereit, nur mit dem Kennwort des Datenbankadministrators lesbar. Neue Kennwörter "
        "sperren jeden anderen Arbeitsplatz aus, bis er neu eingerichtet ist (Kennwort des "
        "Datenbankadministrators beim Start von Quendra eingeben)."));
    kennwoerter->setWordWrap(true);
    Button_Kennwoerter_Neu =
        knopf("Button_Kennwoerter_Neu", QStringLiteral("Kennwörter der Benutzerkennungen neu vergeben"));
    lb->addWidget(erklaerung, 0, 0, 1, 3);
    // Both images share one grid cell. Zeige_Benutzerstatus shows exactly one of them, so they
    // appear as a single status sign.
    lb->addWidget(Image_Haken, 1, 0);
    lb->addWidget(Image_Kreuz, 1, 0);
    lb->addWidget(LabelQZUser, 1, 1);
    lb->addWidget(Button_Interbase_CheckQZUser, 2, 1, Qt::AlignLeft);
    lb->addWidget(kennwoerter, 3, 0, 1, 3);
    lb->addWidget(Button_Kennwoerter_Neu, 4, 1, Qt::AlignLeft);
    lb->setColumnStretch(1, 1);
    Image_Kreuz->hide();
    l->addWidget(benutzer);
    l->addStretch();
    return seite;
}

// Builds the user page. The two buttons are connected later in the constructor, the double click
// on the list here; it does the same as the edit button.
QWidget *TForm_DBWart::baueProgrammzugang()
{
    auto *seite = new QWidget;
    auto *l = new QGridLayout(seite);
    ListBox_Benutzer = new QListWidget;
    ListBox_Benutzer->setObjectName(QStringLiteral("ListBox_Benutzer"));
    Button_Benutzer_Neu = knopf("Button_Benutzer_Neu", QStringLiteral("Neuen Benutzer anlegen"));
    Button_Benutzer_Bearbeiten = knopf("Button_Benutzer_Bearbeiten", QStringLiteral("Benutzer bearbeiten"));
    l->addWidget(new QLabel(QStringLiteral("Benutzer des Programms Tarnholt-Quendra")), 0, 0);
    l->addWidget(ListBox_Benutzer, 1, 0, 3, 1);
    l->addWidget(Button_Benutzer_Neu, 1, 1);
    l->addWidget(Button_Benutzer_Bearbeiten, 2, 1);
    l->setRowStretch(3, 1);
    connect(ListBox_Benutzer, &QListWidget::itemDoubleClicked, this,
            [this] { sicher([this] { Benutzer_Bearbeiten(false); }); });
    return seite;
}

// Fills one Datenbank record and adds its tab. The object names are put together from the database
// and the part, for example "Edit_Quendra_GDB_Path" for the path or "TS_Nachschlag_Backup" for a
// page.
void TForm_DBWart::baueDatenbank(Datenbank &db, const QString &titel, bool quendra)
{
    const char *kennung = quendra ? "Quendra" : "Nachschlag";
    db.datei = quendra ? kQuendraDatei : kNachschlagDatei;
    db.tab = new QWidget;
    db.tab->setObjectName(QStringLiteral("TS_%1").arg(QLatin1String(kennung)));
    db.Edit_Pfad = new QLineEdit;
    db.Edit_Pfad->setObjectName(QStringLiteral("Edit_%1_GDB_Path").arg(QLatin1String(kennung)));
    db.Button_Open = new QPushButton(QStringLiteral("Datenbank öffnen"));
    db.Button_Open->setObjectName(QStringLiteral("Button_%1_Open").arg(QLatin1String(kennung)));
    db.Button_Close = new QPushButton(QStringLiteral("Datenbank schließen"));
    db.Button_Close->setObjectName(QStringLiteral("Button_%1_Close").arg(QLatin1String(kennung)));
    db.PageControl = new QTabWidget;
    db.PageControl->setObjectName(QStringLiteral("PageControl_%1").arg(QLatin1String(kennung)));
    for (const Seite &s : kSeiten) {
        // Takes the flag that belongs to this database: GIS has (true, false) and is therefore
        // built for the main database and skipped for the lookup database.
        if (!(quendra ? s.quendra : s.nachschlag))
            continue;
        // The test for the lookup database comes first, so the two special builders run once only,
        // for the main database. They set members of the form, which a second run would overwrite.
        // The remaining pages start as empty widgets.
        QWidget *seite = !quendra                                 ? new QWidget
                         : qstrcmp(s.name, "Programmzugang") == 0 ? baueProgrammzugang()
                         : qstrcmp(s.name, "RegNr") == 0          ? baueRegNrPruefung()
                                                                  : new QWidget;
        seite->setObjectName(QStringLiteral("TS_%1_%2").arg(QLatin1String(kennung), QLatin1String(s.name)));
        db.seiten.insert(QLatin1String(s.name), seite);
        db.PageControl->addTab(seite, QString::fromUtf8(s.titel));
    }
    auto *l = new QVBoxLayout(db.tab);
    auto *leiste = new QHBoxLayout;
    leiste->addWidget(new QLabel(QStringLiteral("Datenbank-Pfad")));
    leiste->addWidget(db.Edit_Pfad, 1);
    leiste->addWidget(db.Button_Open);
    leiste->addWidget(db.Button_Close);
    l->addLayout(leiste);
    l->addWidget(db.PageControl, 1);
    // the strip stays on top while the pages are hidden
    l->addStretch();
    // The pages stay out of sight until oeffnen has a connection to the database.
    db.PageControl->setVisible(false);
    PageControl1->addTab(db.tab, titel);
}

// Runs a handler and turns a std::exception into an error message. The handler ends at the point
// of the exception; what it had done up to there is not undone.
void TForm_DBWart::sicher(const std::function<void()> &handler)
{
    try {
        handler();
    } catch (const std::exception &e) {
        MessageDlg(Fehlertext(e), MessageType::Error, DialogButton::Ok);
    }
}

// Gate before the window is used: true means let in, with the fields filled. Without an access
// password one has to be set first, otherwise it is asked for. Cancelling either dialog or a wrong
// entry gives false; there is one attempt per call, and a repetition is up to the caller.
bool TForm_DBWart::Zugang_Pruefen()
{
    if (!m_ini->Zugangspasswort_Gesetzt()) {
        TForm_DBWart_ChangeZugangspasswort festlegen(*m_ini, this, true);
        if (festlegen.exec() != QDialog::Accepted)
            return false;
    } else {
        TForm_DBWart_Programmzugang zugang(this);
        if (zugang.exec() != QDialog::Accepted)
            return false;
        if (!m_ini->Zugangspasswort_Pruefen(zugang.Edit_Pwd_1->text())) {
            MessageDlg(QStringLiteral("Ungültiges Zuganspasswort."), MessageType::Warning, DialogButton::Ok);
            return false;
        }
    }
    zeigeTabs(false);
    Zeige_Einstellungen();
    return true;
}

void TForm_DBWart::Zeige_Einstellungen()
{
    const TDBWart_Ini &e = *m_ini;
    // Only the remote case needs an action, since the local one is preset when the group is built.
    // Checking RB_Remote toggles RB_Lokal and so enables the server fields through RB_LokalClick.
    if (e.TCP_IP)
        RB_Remote->setChecked(true);
    // The field carries the password even while it is hidden: Button2Click, oeffnen and the
    // maintenance pages all read it from here.
    Edit_SYSDBA_Pwd->setText(e.SYSDBA_Passwort);
    Edit_Server_IP->setText(e.Server_IP);
    CheckBox_Unix_Server->setChecked(e.Unix);
    // without a server of its own the tool takes the one of the main
    // program's settings, where the databases of the workstations lie
    const fb::DatabaseName quendra = fb::parseDatabaseName(Quendra_Datenbankordner());
    // Applies only when the tool's own settings say local. A path such as /data ticks the Unix
    // box, one starting with a drive letter clears it. closeEvent takes the state of the fields
    // over, so the server found here becomes the tool's own setting.
    if (!e.TCP_IP && quendra.onServer()) {
        RB_Remote->setChecked(true);
        Edit_Server_IP->setText(quendra.server);
        CheckBox_Unix_Server->setChecked(quendra.path.startsWith(QLatin1Char('/')));
    }
    // An empty path is left empty here; Pfad_Vorbelegen fills it when the tab is shown or the
    // database is opened.
    Quendra.Edit_Pfad->setText(e.Quendra.GDB_Pfad);
    Nachschlag.Edit_Pfad->setText(e.Nachschlag.GDB_Pfad);
    Quendra.PageControl->setCurrentWidget(Quendra.seiten.value(QStringLiteral("Programmzugang")));
    Nachschlag.PageControl->setCurrentWidget(Nachschlag.seiten.value(QStringLiteral("Verbindungen")));
    PageControl1->setCurrentIndex(0);
    // A freshly shown window has no database shut down, so these pages start hidden for both
    // databases.
    for (Datenbank *db : {&Quendra, &Nachschlag})
        for (const char *s : kWartungsseiten)
            seiteZeigen(db->PageControl, db->seiten.value(QLatin1String(s)), false);
    seiteZeigen(Quendra.PageControl, Quendra.seiten.value(QStringLiteral("GIS")), !m_gisGruppe.isEmpty());
    // no SYSDBA password is built in: without a remembered one it is asked for at once
    const bool ohnePasswort = e.SYSDBA_Passwort.isEmpty();
    Label_SYSDBA->setVisible(ohnePasswort);
    Edit_SYSDBA_Pwd->setVisible(ohnePasswort);
    cbSYSDBA->setVisible(ohnePasswort);
}

// Follows the choice between local and network: the server fields are usable only for the network,
// and the maintenance pages are told as well. Called directly while the window is built, later by
// the toggled signal.
void TForm_DBWart::RB_LokalClick()
{
    const bool entfernt = RB_Remote->isChecked();
    Label_Server->setEnabled(entfernt);
    Edit_Server_IP->setEnabled(entfernt);
    // Null during the first call from baueVerbindung; baueWartung calls this method again once
    // both objects exist.
    for (TWartungsseiten *w : {m_wartungQuendra.get(), m_wartungNachschlag.get()})
        if (w)
            w->Setze_Lokal(!entfernt);
}

// Switches both tabs together. The visibility of tab 1 also serves as a state: PageControl1Change
// does nothing while it is hidden.
void TForm_DBWart::zeigeTabs(bool an)
{
    PageControl2->setTabVisible(0, an);
    PageControl2->setTabVisible(1, an);
    // without a tab the empty frame goes as well
    PageControl2->setVisible(an);
}

bool TForm_DBWart::remote() const
{
    return RB_Remote->isChecked();
}

// Computed from the fields on each call, so a path edited between two openings counts at once.
Datenbankort TForm_DBWart::ort(const Datenbank &db) const
{
    return Ort_Der_Datenbank(db.Edit_Pfad->text().trimmed(), remote(), Edit_Server_IP->text(),
                             CheckBox_Unix_Server->isChecked());
}

void TForm_DBWart::Button2Click()
{
    // A server name is required for the network only; locally the field is disabled and its
    // content does not matter here.
    if (remote() && Edit_Server_IP->text().trimmed().isEmpty()) {
        ShowMessage(kKeinServer);
        Edit_Server_IP->setFocus();
        return;
    }
    // Replaces the object of an earlier attempt. It has to exist before Init_Verbindung can try
    // the connection, and the reset below removes it again on failure, so that the null tests in
    // the other handlers stay valid.
    m_security = std::make_unique<TQZDBSecurity>(this, Edit_SYSDBA_Pwd->text(), Edit_Server_IP->text(), remote());
    if (!m_security->Init_Verbindung()) {
        m_security.reset();
        ShowMessage(QStringLiteral("Eine Verbindung zum Datenbankserver kann nicht aufgebaut werden.\n"
                                   "Bitte überprüfen Sie Ihre Angaben.\n"
                                   "Falls Sie das Standardpasswort für den Datenbankadministrator SYSDBA\n"
                                   "geändert haben, geben Sie bitte das neue Passwort in das entsprechende\n"
                                   "Eingabefeld ein."));
        // The password used may have come from the settings with its row hidden, so the row has to
        // appear before it can be corrected.
        for (QWidget *w : {static_cast<QWidget *>(Label_SYSDBA), static_cast<QWidget *>(Edit_SYSDBA_Pwd),
                           static_cast<QWidget *>(cbSYSDBA)})
            w->setVisible(true);
        Edit_SYSDBA_Pwd->setFocus();
        return;
    }
    // From here on server, mode and password must match those m_security was created with, so they
    // can no longer be edited.
    GroupBox_Connection->setEnabled(false);
    zeigeTabs(true);
    // Must follow zeigeTabs(true), because the method returns at once while tab 1 is hidden. It
    // fills in the path of the current database tab.
    PageControl1Change();
    Zeige_Benutzerstatus();
    PageControl2->setCurrentWidget(TS_DBAdmin);
}

// Fills the path of the database whose tab is shown. Before the connection it does nothing,
// because the right form of the path depends on the server chosen. A page other than the lookup
// tab counts as the main database.
void TForm_DBWart::PageControl1Change()
{
    if (!PageControl2->isTabVisible(1))
        return;
    Pfad_Vorbelegen(PageControl1->currentWidget() == Nachschlag.tab ? Nachschlag : Quendra);
}

// Suggests a folder but never replaces one that is already entered; a path of blanks counts as
// empty.
void TForm_DBWart::Pfad_Vorbelegen(Datenbank &db)
{
    if (!db.Edit_Pfad->text().trimmed().isEmpty())
        return;
    // The lookup database is first looked for where the main database lies, as entered in its tab.
    // Only if that is empty as well does the folder from the main program's settings count.
    if (&db == &Nachschlag && !Quendra.Edit_Pfad->text().trimmed().isEmpty()) {
        db.Edit_Pfad->setText(Quendra.Edit_Pfad->text().trimmed());
        return;
    }
    // a folder on the server the tool is connected to is named by its path
    // on the server, one on another server with the server
    const fb::DatabaseName quendra = fb::parseDatabaseName(Quendra_Datenbankordner());
    // Example: the tool is connected to SRV1. A folder D:\Daten on srv1 is entered as D:\Daten,
    // since upper and lower case do not matter; the same folder on SRV2 is entered together with
    // its server. A local folder also takes the second way.
    const bool hier = quendra.onServer() && remote()
                      && quendra.server.compare(Edit_Server_IP->text().trimmed(), Qt::CaseInsensitive) == 0;
    db.Edit_Pfad->setText(hier ? quendra.path : quendra.toString());
}

// Uses a settings object of its own under the main program's module name, so the folder comes from
// that program's settings and not from those of this tool. The name has to be set before the key
// is defined, and the key before the path is read.
QString TForm_DBWart::Quendra_Datenbankordner()
{
    TModulspezifische_Einstellungen quendra;
    quendra.QZ_ModulName = QStringLiteral("Quendra");
    quendra.Definiere_ModulRegKey();
    return quendra.GetPfad_Datenbank();
}

// Sets signs, buttons and text from one query. If all users exist, creating them is disabled and
// new passwords can be given; if one is missing, it is the other way round. Called after
// connecting and again after the users were created.
void TForm_DBWart::Zeige_Benutzerstatus()
{
    if (!m_security)
        return;
    const bool alle = m_security->Alle_User_Vorhanden();
    Image_Haken->setVisible(alle);
    Image_Kreuz->setVisible(!alle);
    Button_Interbase_CheckQZUser->setEnabled(!alle);
    Button_Kennwoerter_Neu->setEnabled(alle && !m_security->Eingebettet());
    // Embedded databases have no server whose users or administrator password could be managed, so
    // both password buttons are off and the general text below is skipped.
    if (m_security->Eingebettet()) {
        LabelQZUser->setText(QStringLiteral("Eingebettete Datenbanken auf diesem Rechner: die Programme brauchen "
                                            "keine Benutzerkennungen eines Datenbankservers."));
        Btn_ChangeSysdbaPassword->setEnabled(false);
        return;
    }
    LabelQZUser->setText(alle ? QStringLiteral("Alle Tarnholt-Benutzerkennungen sind eingetragen.")
                              : QStringLiteral("Nicht alle Tarnholt-Benutzerkennungen sind eingetragen!"));
}

// Full name of the main database file for the password copies. Built like ort, but with a fallback
// folder that is used for the result only and not written into the field.
QString TForm_DBWart::Kopiendatenbank() const
{
    // the main database of the window; its tab's folder, or the main
    // program's when the tab was not shown yet
    QString ordner = Quendra.Edit_Pfad->text().trimmed();
    if (ordner.isEmpty())
        ordner = Quendra_Datenbankordner();
    return Ort_Der_Datenbank(ordner, remote(), Edit_Server_IP->text(), CheckBox_Unix_Server->isChecked())
        .Name(kQuendraDatei);
}

void TForm_DBWart::Button_Interbase_CheckQZUserClick()
{
    if (!m_security)
        return;
    ShowMessage(QStringLiteral("Die Tarnholt-Nutzer werden neu angelegt."));
    // the server keeps the copies of their passwords when the main
    // database is open here
    m_security->setDatenbank(m_dm.Quendra().isConnected() ? Kopiendatenbank() : QString());
    m_security->Erzeuge_User();
    // The users may be complete now, so the signs and both buttons have to be determined again.
    Zeige_Benutzerstatus();
}

void TForm_DBWart::Button_Kennwoerter_NeuClick()
{
    if (!m_security || m_security->Eingebettet())
        return;
    // Determined once before the question, because the question names its server; the same value
    // is passed on afterwards, so the confirmed server is the one used.
    const QString datenbank = Kopiendatenbank();
    if (MessageDlg(
            QStringLiteral("Die Benutzerkennungen der Programme erhalten neue, zufällige Kennwörter. Dieser "
                           "Arbeitsplatz übernimmt sie; der Datenbankserver %1 hält sie für die anderen in seiner "
                           "Benutzerverwaltung bereit, verschlüsselt mit dem Kennwort des Datenbankadministrators. "
                           "Jeder andere Arbeitsplatz meldet sich erst wieder an, wenn ein Administrator ihn neu "
                           "eingerichtet hat: beim Start von Quendra dort das Kennwort des Datenbankadministrators "
                           "(SYSDBA) eingeben. Wollen Sie fortfahren?")
                .arg(fb::parseDatabaseName(datenbank).server),
            MessageType::Confirmation, DialogButton::Yes | DialogButton::No)
        != ModalResult::Yes)
        return;
    // The database must be set before the new passwords are given, so that the object knows where
    // the copies belong.
    m_security->setDatenbank(datenbank);
    m_security->Kennwoerter_Neu_Vergeben();
    ShowMessage(QStringLiteral("Die Kennwörter der Benutzerkennungen wurden neu vergeben. Richten Sie die anderen "
                               "Arbeitsplätze neu ein, bevor dort wieder gearbeitet wird."));
}

void TForm_DBWart::Btn_ChangeSysdbaPasswordClick()
{
    if (!m_security)
        return;
    TForm_DBWart_ChangePwdSysdba dialog(this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const QString neu = dialog.Passwort();
    // Read before the field receives the new password further down; Kopien_Neu_Versiegeln needs
    // the old one to open the existing copies.
    const QString alt = Edit_SYSDBA_Pwd->text();
    bool geaendert = false;
    // A refusal and an exception end the same way: one message, and neither field nor settings
    // change, so the old password stays in use.
    try {
        geaendert = m_security->Aendere_SYSDBA_Passwort(QStringLiteral("SYSDBA"), neu);
    } catch (const std::exception &) {
        geaendert = false;
    }
    if (!geaendert) {
        MessageDlg(QStringLiteral("Das Passwort konnte in der Datenbank nicht geändert werden."), MessageType::Error,
                   DialogButton::Ok);
        return;
    }
    // Reached only after the server has accepted the change, so a password that does not work is
    // not stored. It is written at once and not just on closing.
    if (dialog.Speichern()) {
        m_ini->SYSDBA_Passwort = neu;
        m_ini->Schreibe_Registry();
    }
    // The box has to follow the dialog's choice, because closeEvent stores the password of the
    // field whenever it is ticked.
    cbSYSDBA->setChecked(dialog.Speichern());
    // Later openings and the maintenance pages take the password from this field and would fail
    // with the old one.
    Edit_SYSDBA_Pwd->setText(neu);
    ShowMessage(QStringLiteral("Das Passwort wurde geändert."));
    // the server's copies of the program users' passwords open with the
    // new one only when they are sealed with it anew
    try {
        // Has a try block of its own: the password is already changed and reported, so a failure
        // here is only a warning about the copies and does not undo the change.
        m_security->setDatenbank(Kopiendatenbank());
        m_security->Kopien_Neu_Versiegeln(alt);
    } catch (const std::exception &e) {
        MessageDlg(QStringLiteral("Die Kennwörter der Benutzerkennungen, die der Server für neue Arbeitsplätze "
                                  "bereithält, ließen sich nicht mit dem neuen Passwort versiegeln (%1). Ein neuer "
                                  "Arbeitsplatz erhält dann neue Kennwörter, und die anderen müssen neu eingerichtet "
                                  "werden.")
                       .arg(Fehlertext(e)),
                   MessageType::Warning, DialogButton::Ok);
    }
}

void TForm_DBWart::Button1Click()
{
    TForm_DBWart_ChangeZugangspasswort dialog(*m_ini, this);
    dialog.exec();
}

// Opens one database and shows its pages. Hidden pages are the visible result of a failed opening;
// the path is filled in first if it is empty.
void TForm_DBWart::oeffnen(Datenbank &db, bool quendra)
{
    // a database opened by another road than its tab (the exchange of the
    // selection lists opens the lookup database) has its folder too
    Pfad_Vorbelegen(db);
    const Datenbankort o = ort(db);
    const QString pw = Edit_SYSDBA_Pwd->text();
    const bool offen = quendra ? m_dm.Open_Quendra(o.remote, o.server, pw, o.ordner)
                               : m_dm.Open_Nachschlag(o.remote, o.server, pw, o.ordner);
    db.PageControl->setVisible(offen);
    // The settings are read before the page change below, which runs Einstellungsseite_Gewechselt.
    if (quendra && offen)
        Einstellungen_Lesen();
    if (quendra) {
        // Qt reports a page change only if the page really changes. If Programmzugang is already
        // current, no signal comes, so the handler is called directly; otherwise the user list
        // would stay empty after reopening.
        db.PageControl->setCurrentWidget(db.seiten.value(QStringLiteral("Programmzugang")));
        if (offen)
            PageControl_QuendraChange();
    }
    if (!offen || !m_security)
        return;
    const QString name = o.Name(db.datei);
    // Comes last because it needs both the open database and the connection to the server. It
    // applies to the lookup database as well.
    Rechte_Pruefen(*m_security, name, [] { ShowMessage(kRechteFehlenMeldung); });
}

// Counterpart of oeffnen. closeEvent calls it for both databases without asking whether they were
// opened, so each step has to cope with a closed one.
void TForm_DBWart::schliessen(Datenbank &db, bool quendra)
{
    // the pages go first: a failing log write comes after the disconnection
    db.PageControl->setVisible(false);
    // The next opening starts again without the pages meant for a database that is shut down.
    for (const char *s : kWartungsseiten)
        seiteZeigen(db.PageControl, db.seiten.value(QLatin1String(s)), false);
    if (quendra) {
        ListBox_Benutzer->clear();
        // Stands before Close_Quendra so that a connection, if there is one, still exists while
        // the settings are written.
        Einstellungen_Schreiben();
        m_dm.Close_Quendra();
    } else {
        m_dm.Close_Nachschlag();
    }
}

void TForm_DBWart::Button_Quendra_OpenClick()
{
    oeffnen(Quendra, true);
}

void TForm_DBWart::Button_Quendra_CloseClick()
{
    schliessen(Quendra, true);
}

void TForm_DBWart::Button_Nachschlag_OpenClick()
{
    oeffnen(Nachschlag, false);
}

void TForm_DBWart::Button_Nachschlag_CloseClick()
{
    schliessen(Nachschlag, false);
}

// Keeps the user dataset open only while its page is shown; on each other page it is closed and
// the list emptied. Without a connection nothing happens, so page changes made while filling the
// window do no harm.
void TForm_DBWart::PageControl_QuendraChange()
{
    if (!m_dm.Quendra().isConnected())
        return;
    Einstellungsseite_Gewechselt();
    if (Quendra.PageControl->currentWidget() == Quendra.seiten.value(QStringLiteral("Programmzugang"))) {
        m_dm.Open_Programmzugang();
        zeigeBenutzer();
    } else {
        m_dm.Close_Programmzugang();
        ListBox_Benutzer->clear();
    }
}

QWidget *TForm_DBWart::baueRegNrPruefung()
{
    auto *seite = new QWidget;
    auto *l = new QVBoxLayout(seite);
    auto *text = new QLabel(QStringLiteral(
        "Eine Reg.-Nr. darf in einem Jahr (und unter einer GAA-Kennung) nur einmal vergeben sein. Die Suche listet "
        "die Verträge, die sich eine Reg.-Nr. teilen; geändert wird dabei nichts."));
    text->setWordWrap(true);
    Button_RegNr_Suchen = knopf("Button_RegNr_Suchen", QStringLiteral("Doppelte Reg.-Nummern suchen"));
    ListBox_RegNr = new QListWidget;
    ListBox_RegNr->setObjectName(QStringLiteral("ListBox_RegNr"));
    l->addWidget(text);
    l->addWidget(Button_RegNr_Suchen, 0, Qt::AlignLeft);
    l->addWidget(ListBox_RegNr, 1);
    connect(Button_RegNr_Suchen, &QPushButton::clicked, this,
            [this] { sicher([this] { Button_RegNr_SuchenClick(); }); });
    return seite;
}

void TForm_DBWart::Button_RegNr_SuchenClick()
{
    // Cleared before the connection is tested, so that no result of an earlier search remains when
    // nothing can be searched.
    ListBox_RegNr->clear();
    if (!m_dm.Quendra().isConnected())
        return;
    const QList<DoppelteRegNr> doppelt = Doppelte_RegNr(m_dm.Quendra());
    for (const DoppelteRegNr &d : doppelt)
        ListBox_RegNr->addItem(d.Zeile());
    // The explicit line tells a search without a hit from a list that has not been filled yet.
    if (doppelt.isEmpty())
        ListBox_RegNr->addItem(QStringLiteral("Keine Reg.-Nr. ist mehrfach vergeben."));
}

// Text for display only: the plain name, or the name followed by its locks, several of them joined
// by "; ". Benutzer_Bearbeiten finds the record by the row number, so the text may be extended
// without affecting it.
QString TForm_DBWart::benutzerzeile(const QString &name)
{
    // a user kept waiting by failed logins: where and since when
    const QLocale deutsch(QLocale::German, QLocale::Germany);
    QStringList sperren;
    try {
        for (const Anmeldefehler::Sperre &s : Anmeldefehler::Sperren(m_dm.Quendra(), Anmeldefehler::Kennung(name)))
            sperren << QStringLiteral("seit %1 am Arbeitsplatz %2 (%3 Fehlversuche)")
                           .arg(deutsch.toString(s.Seit, QStringLiteral("dd.MM.yyyy HH:mm:ss")), s.Arbeitsplatz)
                           .arg(s.Fehlversuche);
    } catch (const std::exception &) {
        // a database without the counts of workstations: the name alone
    }
    return sperren.isEmpty() ? name
                             : name + QStringLiteral(" – Anmeldung gesperrt ") + sperren.join(QStringLiteral("; "));
}

void TForm_DBWart::zeigeBenutzer()
{
    data::Query &q = m_dm.Programmzugang();
    // Remembered before the loop moves the dataset through all records.
    const int aktuell = q.recNo();
    ListBox_Benutzer->clear();
    if (!q.isActive())
        return;
    // One row per record in the order of the dataset, with none left out. Benutzer_Bearbeiten
    // relies on this when it turns a row into a record number.
    for (data::Walk walk(q); !q.eof(); q.next())
        ListBox_Benutzer->addItem(benutzerzeile(q.fieldByName(QStringLiteral("NAME")).asString()));
    // Record numbers start at 1 and rows at 0, so record 3 selects row 2. The limits keep out an
    // empty dataset and a position beyond its end.
    if (aktuell > 0 && aktuell <= q.recordCount())
        ListBox_Benutzer->setCurrentRow(aktuell - 1);
}

// With true a new record is appended, with false the selected one is edited. Either way the dialog
// works directly on the dataset, which therefore has to be open.
void TForm_DBWart::Benutzer_Bearbeiten(bool neu)
{
    data::Query &q = m_dm.Programmzugang();
    if (!q.isActive())
        return;
    if (neu) {
        q.append();
    } else {
        const int zeile = ListBox_Benutzer->currentRow();
        // The list gives -1 when no row is selected; there is then nothing to edit.
        if (zeile < 0)
            return;
        // Row 0 is record 1, the reverse of the calculation in zeigeBenutzer.
        q.setRecNo(zeile + 1);
    }
    TForm_DBWart_User_Password dialog(q, this);
    dialog.exec();
    // each change is kept at once: the dataset's own transaction is committed
    m_dm.Close_Programmzugang();
    // Reopened whatever the result of the dialog was, so the list built next shows what the
    // database really holds.
    m_dm.Open_Programmzugang();
    zeigeBenutzer();
}

void TForm_DBWart::closeEvent(QCloseEvent *e)
{
    // Restarting comes before closing. The first error ends this block, but the settings are still
    // stored afterwards and the window still closes.
    try {
        // a database shut down for maintenance goes online again
        for (TWartungsseiten *w : {m_wartungQuendra.get(), m_wartungNachschlag.get()})
            if (w->Heruntergefahren())
                w->Button_RestartClick();
        schliessen(Quendra, true);
        schliessen(Nachschlag, false);
    } catch (const std::exception &fehler) {
        MessageDlg(Fehlertext(fehler), MessageType::Error, DialogButton::Ok);
    }
    TDBWart_Ini &ini = *m_ini;
    ini.TCP_IP = remote();
    ini.Unix = CheckBox_Unix_Server->isChecked();
    // Without the tick the stored value stays as it was loaded or last saved; a password typed for
    // this session only does not get into the settings.
    if (cbSYSDBA->isChecked())
        ini.SYSDBA_Passwort = Edit_SYSDBA_Pwd->text();
    ini.Server_IP = Edit_Server_IP->text();
    // Suggested paths are taken over as well. At the next start the field is then filled, and
    // Pfad_Vorbelegen leaves it alone.
    ini.Quendra.GDB_Pfad = Quendra.Edit_Pfad->text();
    ini.Nachschlag.GDB_Pfad = Nachschlag.Edit_Pfad->text();
    // Kept apart from the block above, so a failure to write ends in a message and does not stop
    // the window from closing.
    try {
        ini.Schreibe_Registry();
    } catch (const std::exception &fehler) {
        MessageDlg(Fehlertext(fehler), MessageType::Error, DialogButton::Ok);
    }
    QMainWindow::closeEvent(e);
}

// The maintenance pages of both databases, run by their own class on the
// data module's connections.
void TForm_DBWart::baueWartung()
{
    // Created first, because both page objects below receive a reference to it.
    m_wartung = std::make_unique<TDBWart_Wartung>(m_dm);
    auto anbindung = [this](Datenbank &db, bool gis) {
        TWartungsseiten::Anbindung a;
        a.PageControl = db.PageControl;
        a.seiten = db.seiten;
        a.Button_Open = db.Button_Open;
        a.Button_Close = db.Button_Close;
        // A function and not a fixed value: path and password are read when the access is needed,
        // so a password changed in the meantime counts. The captured record is a member of the
        // form and lives as long as the form does.
        a.zugang = [this, &db] {
            const Datenbankort o = ort(db);
            return Dienstzugang {o.remote, o.server, Edit_SYSDBA_Pwd->text(), o.ordner};
        };
        a.gis = gis;
        return a;
    };
    m_wartungQuendra = std::make_unique<TWartungsseiten>(*m_wartung, Wartungsdatenbank::Quendra,
                                                         anbindung(Quendra, !m_gisGruppe.isEmpty()));
    m_wartungNachschlag =
        std::make_unique<TWartungsseiten>(*m_wartung, Wartungsdatenbank::Nachschlag, anbindung(Nachschlag, false));
    // The call made while the connection group was built found no maintenance objects; this one
    // tells them whether the server is local.
    RB_LokalClick();
}

} // namespace qz::dbwart
