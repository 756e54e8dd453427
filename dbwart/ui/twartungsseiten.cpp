/*
 * Builds and runs the maintenance pages of one database, either the Quendra or the lookup one, and
 * passes the work to TDBWart_Wartung. The maintenance buttons, the timer and page changes go
 * through sicher, which turns an exception into a message. Work that needs the database alone
 * follows a fixed order: a connection check that finds it free enables Shutdown, Shutdown shows
 * Restore and Sweep and enables Restart, and Restart goes back to normal. Service output runs
 * through MemoZeilen into the memo of its page.
 */
#include "dbwart/ui/twartungsseiten.h"

#include "core/dialogs.h"
#include "core/ui/dateidialog.h"
#include "dbwart/fehlertext.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace qz::dbwart {

namespace {

const QString kNeueBenutzer = QStringLiteral(
    "In der Zwischenzeit haben sich wieder neue Benutzer mit der Datenbank verbunden. Bitte stellen Sie sicher, daß "
    "diese Verbindungen beendet werden. Diese Funktion wird abgebrochen.");
const QString kAlleGetrennt = QStringLiteral("Alle Benutzer sind nun von der Datenbank getrennt. Sie können mit dem "
                                             "Backup/Restore usw. der Datenbank fortfahren.");
const QString kUnterQuendra = QStringLiteral("Bitte benutzen Sie die entsprechende Funktion unter Tarnholt-Quendra.");
const QString kProgrammende = QStringLiteral(
    "Achtung! Mit dieser Funktion werden alle laufenden Quendra-Programme in 5 min. automatisch beendet, auch wenn "
    "niemand die Anforderung bestätigt. Ein geöffneter Vertrag wird dabei mit den erfassten Angaben gespeichert und "
    "geschlossen; jedes Programm hält in seinem Protokoll fest, was mit ihm geschah. Wollen Sie fortfahren?");
const QString kSweepWarnung = QStringLiteral(
    "Sie sollten diesen Wert nur ändern, wenn Sie sich ganz sicher sind, da ein zu großer oder zu kleiner Wert die "
    "Ausführungsgeschwindigkeit von Tarnholt-%1 stark einschränken kann. Wollen Sie fortfahren?");
const QString kBackupFilter = QStringLiteral("Interbase Backup Dateien (*.gbk *.GBK);;Alle Dateien (*)");
const QString kShadowFilter = QStringLiteral("Interbase Shadow Dateien (*.shd *.SHD);;Alle Dateien (*)");

// The pages whose visibility follows the shutdown: shown while shut down
// or while online, and for which database.
struct Umschaltung {
    const char *seite;
    bool heruntergefahren; // shown while shut down
    bool nurQuendra;
};
// Backup and Verbindungen are absent, so a shutdown leaves their tabs as they are and the Restart
// button stays within reach. The names are keys of the page map used by zeige.
const Umschaltung kUmschaltung[] = {
    {"Restore", true, false},        {"Sweep", true, false},
    {"Programmzugang", false, true}, {"Programmeinstellungen", false, true},
    {"Shadow", false, false},        {"GIS", false, true},
};

QPushButton *knopf(const QString &text, const QString &hinweis = QString())
{
    auto *b = new QPushButton(text);
    b->setToolTip(hinweis);
    return b;
}

QLabel *erklaerung(const QString &text)
{
    auto *l = new QLabel(text);
    l->setWordWrap(true);
    return l;
}

// Shows the wait cursor while a service runs, also after an error.
struct Sanduhr {
    // Qt stacks override cursors, so each set needs exactly one restore; the destructor supplies
    // it on every way out.
    Sanduhr() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Sanduhr() { QApplication::restoreOverrideCursor(); }
};

// Appends a service's lines to the memo in portions of a tenth of a second
// (a restore reports thousands of objects: a repaint for each would take
// longer than the restore); the rest when the service has ended, also with
// an error.
class MemoZeilen
{
public:
    explicit MemoZeilen(QPlainTextEdit *memo)
        : m_memo(memo)
    {
        m_uhr.start();
    }
    ~MemoZeilen() { schreiben(); }
    // The function from zeile() is bound to this one object, and a copy would flush a second
    // buffer of its own into the memo.
    MemoZeilen(const MemoZeilen &) = delete;
    MemoZeilen &operator=(const MemoZeilen &) = delete;
    // The returned function holds this, so the object must live until the service has ended. The
    // time is checked only when a line arrives: with lines at 10, 60 and 120 ms the first two wait
    // and all three appear together at 120.
    fb::ServiceLine zeile()
    {
        return [this](const QString &z) {
            m_puffer << z;
            if (m_uhr.elapsed() >= 100)
                schreiben();
        };
    }

private:
    void schreiben()
    {
        // appendPlainText would add a blank paragraph for an empty text.
        if (!m_puffer.isEmpty())
            m_memo->appendPlainText(m_puffer.join(QLatin1Char('\n')));
        m_puffer.clear();
        // Lets the memo repaint while the service call is still running. Pending events of other
        // kinds, such as clicks, are handled here as well.
        QCoreApplication::processEvents();
        // Restarted after the repaint, so that its duration does not use up the next interval.
        m_uhr.restart();
    }

    QPlainTextEdit *m_memo;
    QStringList m_puffer;
    QElapsedTimer m_uhr;
};

} // namespace

// wartung is kept by reference and must outlive this object. The page map has to hold
// Verbindungen, Backup, Restore, Sweep and Shadow, each without a layout: the builders put their
// grids into these pages, and later steps find the grids again through the fields.
TWartungsseiten::TWartungsseiten(TDBWart_Wartung &wartung, Wartungsdatenbank db, Anbindung anbindung, QObject *parent)
    : QObject(parent)
    , m_w(wartung)
    , m_db(db)
    , m_a(std::move(anbindung))
{
    const QString kennung = quendra() ? QStringLiteral("Quendra") : QStringLiteral("Nachschlag");
    baueVerbindungen(m_a.seiten.value(QStringLiteral("Verbindungen")));
    baueDienstseite(m_a.seiten.value(QStringLiteral("Backup")),
                    QStringLiteral("Erstellt eine Sicherheitskopie der Tarnholt-Quendra-Datenbank, auch während "
                                   "an ihr gearbeitet wird: sie hält den Stand bei ihrem Beginn fest. Bei einem "
                                   "Datenbankserver im Netzwerk ist die Zieldatei ein Pfad auf dem Server."),
                    Edit_Backup, &SB_Backup, Memo_Backup);
    baueDienstseite(m_a.seiten.value(QStringLiteral("Restore")),
                    QStringLiteral("Stellt eine Sicherheitskopie der Tarnholt-Quendra-Datenbank wieder her. Dabei "
                                   "wird der aktuelle Datenbestand vollständig ersetzt. Bei einem Datenbankserver im "
                                   "Netzwerk ist die Backupdatei ein Pfad auf dem Server."),
                    Edit_Restore, &SB_Restore, Memo_Restore);
    baueDienstseite(m_a.seiten.value(QStringLiteral("Sweep")),
                    QStringLiteral("Unter einem Sweep versteht man das Aufräumen der Datenbank ähnlich zur "
                                   "Defragmentierung einer Festplatte: nicht mehr benötigte Datensatzversionen werden "
                                   "entfernt. Das Sweep-Intervall gibt an, nach wie vielen Transaktionen der Server "
                                   "selbst einen Sweep auslöst (0 schaltet ihn ab)."),
                    Edit_Sweep, nullptr, Memo_Sweep);
    baueDienstseite(m_a.seiten.value(QStringLiteral("Shadow")),
                    QStringLiteral("Unter einem Shadow versteht man ein 1:1 Abbild der aktuellen Datenbank. Alle "
                                   "Änderungen werden zugleich in die Shadowdatei geschrieben, die bei einem Ausfall "
                                   "der Datenbankdatei an ihre Stelle treten kann."),
                    Edit_Shadow, &SB_Shadow, Memo_Shadow);
    Button_Backup = knopf(QStringLiteral("Backup starten"));
    Button_Restore = knopf(QStringLiteral("Restore starten"));
    Button_Sweep_Change = knopf(QStringLiteral("Intervall ändern"));
    Button_Sweep = knopf(QStringLiteral("Sweep auslösen"));
    Button_Shadow_Activate = knopf(QStringLiteral("Aktivieren/Deaktivieren"));
    CheckBox_Shadow = new QCheckBox(QStringLiteral("Shadow aktiv"));
    // A display only: Zeige_Shadow sets it from what the database reports.
    CheckBox_Shadow->setEnabled(false);
    // Stands until the Sweep page is opened; Seite_Gewechselt then puts in the interval it reads.
    Edit_Sweep->setText(QStringLiteral("20000"));
    // Label, field and file button take columns 0 to 2 of row 1, so further widgets start at 3;
    // the Sweep page fills 3, 4 and 5 and leaves 2 empty.
    auto zeile = [](QLineEdit *feld, std::initializer_list<QWidget *> weitere) {
        auto *l = qobject_cast<QGridLayout *>(feld->parentWidget()->layout());
        int spalte = 3;
        for (QWidget *w : weitere)
            l->addWidget(w, 1, spalte++);
    };
    zeile(Edit_Backup, {Button_Backup});
    zeile(Edit_Restore, {Button_Restore});
    zeile(Edit_Sweep, {new QLabel(QStringLiteral("Transaktionen")), Button_Sweep_Change, Button_Sweep});
    zeile(Edit_Shadow, {CheckBox_Shadow, Button_Shadow_Activate});
    Edit_Shadow->setReadOnly(false);

    // Ties a button to its object name and handler. A button added to the table below gets the
    // error handling of sicher with it.
    struct Knopf {
        QPushButton *knopf;
        const char *name;
        void (TWartungsseiten::*handler)();
    };
    const Knopf knoepfe[] = {
        {Button_CheckConnections, "CheckConnections", &TWartungsseiten::Button_CheckConnectionsClick},
        {Button_Ueberwachen, "Ueberwachen", &TWartungsseiten::Button_UeberwachenClick},
        {Button_Benachrichtigen, "Benachrichtigen", &TWartungsseiten::Button_BenachrichtigenClick},
        {Button_Programmende, "Programmende", &TWartungsseiten::Button_ProgrammendeClick},
        {Button_Shutdown, "Shutdown", &TWartungsseiten::Button_ShutdownClick},
        {Button_Restart, "Restart", &TWartungsseiten::Button_RestartClick},
        {Button_Backup, "Backup", &TWartungsseiten::Button_BackupClick},
        {Button_Restore, "Restore", &TWartungsseiten::Button_RestoreClick},
        {Button_Sweep_Change, "Sweep_Change", &TWartungsseiten::Button_Sweep_ChangeClick},
        {Button_Sweep, "Sweep", &TWartungsseiten::Button_SweepClick},
        {Button_Shadow_Activate, "Shadow_Activate", &TWartungsseiten::Button_Shadow_ActivateClick},
    };
    for (const Knopf &k : knoepfe) {
        // Gives names such as Button_Quendra_Backup or Button_Nachschlag_Backup, so that the same
        // page of the two databases can be told apart.
        k.knopf->setObjectName(QStringLiteral("Button_%1_%2").arg(kennung, QLatin1String(k.name)));
        // The handler is copied into the lambda because the table it comes from ends with the
        // constructor.
        connect(k.knopf, &QPushButton::clicked, this, [this, h = k.handler] { sicher([this, h] { (this->*h)(); }); });
    }
    const std::pair<QWidget *, const char *> felder[] = {
        {Edit_Backup, "Edit_%1_Backup"},         {Edit_Restore, "Edit_%1_Restore"},
        {Edit_Sweep, "Edit_%1_Sweep"},           {Edit_Shadow, "Edit_%1_Shadow"},
        {Memo_Backup, "Memo_%1_Backup"},         {Memo_Restore, "Memo_%1_Restore"},
        {Memo_Sweep, "Memo_%1_Sweep"},           {Memo_Shadow, "Memo_%1_Shadow"},
        {CheckBox_Shadow, "CheckBox_%1_Shadow"}, {CheckBox_Ueberwachen, "CheckBox_%1_Ueberwachen"}};
    for (const auto &[w, name] : felder)
        w->setObjectName(QString::fromLatin1(name).arg(kennung));
    // a closed database is no longer watched
    if (m_a.Button_Close)
        connect(m_a.Button_Close, &QPushButton::clicked, this, [this] {
            // Timer_User is created further down; the lambda reads the member only when the button
            // is clicked, after construction.
            Timer_User->stop();
            CheckBox_Ueberwachen->setChecked(false);
            ListBox_Verbindungen->clear();
        });
    connect(SB_Backup, &QToolButton::clicked, this, [this] {
        dateiWaehlen(Edit_Backup, true, QStringLiteral("Zieldatei für Datenbanksicherung"), kBackupFilter,
                     QStringLiteral("GBK"));
    });
    connect(SB_Restore, &QToolButton::clicked, this, [this] {
        dateiWaehlen(Edit_Restore, false, QStringLiteral("Ausgangsdatei für Datenbankwiederherstellung"), kBackupFilter,
                     QStringLiteral("gbk"));
    });
    connect(SB_Shadow, &QToolButton::clicked, this, [this] {
        dateiWaehlen(Edit_Shadow, true, QStringLiteral("Zieldatei für Datenbanshadow"), kShadowFilter,
                     QStringLiteral("SHD"));
    });
    Timer_User = new QTimer(this);
    Timer_User->setObjectName(QStringLiteral("Timer_%1_User").arg(kennung));
    Timer_User->setInterval(1000);
    connect(Timer_User, &QTimer::timeout, this, [this] { sicher([this] { Button_CheckConnectionsClick(); }); });
    connect(m_a.PageControl, &QTabWidget::currentChanged, this, [this] { sicher([this] { Seite_Gewechselt(); }); });
}

void TWartungsseiten::baueVerbindungen(QWidget *seite)
{
    const QString text =
        quendra() ? QStringLiteral("Um verschiedene administrative Aufgaben mit der Tarnholt-Quendra-Datenbank "
                                   "durchzuführen, ist es notwendig, daß keine anderen Benutzer mit der Datenbank "
                                   "verbunden sind. Stellen Sie fest, wer verbunden ist, bitten Sie die Benutzer, das "
                                   "Programm zu beenden, und fahren Sie dann die Datenbank herunter, um die "
                                   "Wartungsarbeiten durchzuführen.")
                  : QStringLiteral("Um verschiedene administrative Aufgaben mit der Datenbank für die Tarnholt-Quendra "
                                   "Nachschlagetabellen durchzuführen, ist es notwendig, daß keine anderen Benutzer "
                                   "mit der Datenbank verbunden sind. Fahren Sie die Datenbank herunter, um die "
                                   "Wartungsarbeiten durchzuführen.");
    Button_CheckConnections = knopf(QStringLiteral("Verbindungen feststellen"),
                                    QStringLiteral("Einmalige Überprüfung auf verbundene Benutzer"));
    Button_Ueberwachen = knopf(QStringLiteral("Verbindungen überwachen"),
                               QStringLiteral("Mit dieser Funktionen werden periodisch die Verbindungen überprüft."));
    Button_Benachrichtigen =
        knopf(QStringLiteral("Benutzer benachrichtigen"),
              QStringLiteral("Informiert alle Quendra-Sitzungen über die bevorstehenden Wartungsarbeiten."));
    Button_Programmende =
        knopf(QStringLiteral("Programmende anfordern"),
              QStringLiteral("Beendet automatisch alle laufenden Quendra-Sitzungen innerhalb von 5min."));
    Button_Shutdown = knopf(QStringLiteral("Datenbank herunterfahren"),
                            QStringLiteral("Datenbank zu Wartungszwecken herunterfahren"));
    Button_Restart = knopf(QStringLiteral("Datenbank neu starten"),
                           QStringLiteral("Datenbank für den allgemeinen Betrieb wieder neu starten."));
    Button_Shutdown->setEnabled(false);
    Button_Restart->setEnabled(false);
    // Shows whether the timer runs; it is disabled, so only the code changes it.
    CheckBox_Ueberwachen = new QCheckBox;
    CheckBox_Ueberwachen->setEnabled(false);
    ListBox_Verbindungen = new QListWidget;
    ListBox_Verbindungen->setObjectName(QStringLiteral("ListBox_%1_Verbindungen")
                                            .arg(quendra() ? QStringLiteral("Quendra") : QStringLiteral("Nachschlag")));
    auto *gruppe = new QGroupBox(quendra() ? QStringLiteral("Mit Quendra-DB verbundene Nutzer")
                                           : QStringLiteral("Mit Nachschlag-DB verbundene Nutzer"));
    (new QVBoxLayout(gruppe))->addWidget(ListBox_Verbindungen);

    auto *knoepfe = new QGridLayout;
    knoepfe->addWidget(Button_CheckConnections, 0, 0);
    knoepfe->addWidget(Button_Ueberwachen, 1, 0);
    knoepfe->addWidget(CheckBox_Ueberwachen, 1, 1);
    knoepfe->addWidget(Button_Benachrichtigen, 2, 0);
    knoepfe->addWidget(Button_Programmende, 3, 0);
    knoepfe->addWidget(Button_Shutdown, 4, 0);
    knoepfe->addWidget(Button_Restart, 5, 0);
    knoepfe->setRowStretch(6, 1);
    auto *l = new QGridLayout(seite);
    l->addWidget(erklaerung(text), 0, 0, 1, 2);
    l->addLayout(knoepfe, 1, 0);
    l->addWidget(gruppe, 1, 1);
    l->setColumnStretch(1, 1);
    l->setRowStretch(1, 1);
}

// Gives back the field, the memo and, if dialog is not null, a file button. The grid positions are
// a fixed agreement: row 1 holds label, field and button. The constructor adds further widgets to
// that row and Setze_Lokal looks for the label at row 1, column 0, so moving a cell means changing
// both.
QWidget *TWartungsseiten::baueDienstseite(QWidget *seite, const QString &text, QLineEdit *&feld, QToolButton **dialog,
                                          QPlainTextEdit *&memo)
{
    feld = new QLineEdit;
    memo = new QPlainTextEdit;
    memo->setReadOnly(true);
    auto *l = new QGridLayout(seite);
    l->addWidget(erklaerung(text), 0, 0, 1, 8);
    l->addWidget(new QLabel, 1, 0); // the field's label, set by the mode
    l->addWidget(feld, 1, 1);
    if (dialog) {
        *dialog = new QToolButton;
        (*dialog)->setText(QStringLiteral("..."));
        l->addWidget(*dialog, 1, 2);
    }
    l->addWidget(new QLabel(QStringLiteral("Protokoll")), 2, 0, 1, 8);
    l->addWidget(memo, 3, 0, 1, 8);
    l->setColumnStretch(1, 1);
    l->setRowStretch(3, 1);
    return seite;
}

// Has to run once after the constructor, because the labels of the fields are empty until then. If
// the server is remote, the path is one on that server, which a file dialog on this machine does
// not browse, so the three file buttons are disabled and the path is typed.
void TWartungsseiten::Setze_Lokal(bool lokal)
{
    const std::pair<QLineEdit *, const char *> felder[] = {
        {Edit_Backup, "Zieldatei"}, {Edit_Restore, "Backupdatei"}, {Edit_Shadow, "Shadowdatei"}};
    for (const auto &[feld, name] : felder) {
        auto *l = qobject_cast<QGridLayout *>(feld->parentWidget()->layout());
        auto *label = qobject_cast<QLabel *>(l->itemAtPosition(1, 0)->widget());
        label->setText(lokal ? QLatin1String(name)
                             : QLatin1String(name) + QStringLiteral(" auf dem Datenbankserver (nicht lokal!)"));
    }
    if (auto *l = qobject_cast<QGridLayout *>(Edit_Sweep->parentWidget()->layout()))
        qobject_cast<QLabel *>(l->itemAtPosition(1, 0)->widget())->setText(QStringLiteral("Sweep-Intervall"));
    for (QToolButton *b : {SB_Backup, SB_Restore, SB_Shadow})
        b->setEnabled(lokal);
}

// Exceptions must not travel through Qt's event handling, so they end here. What follows the
// failing call in the handler is skipped: if the service throws during a shutdown,
// m_heruntergefahren stays false and Restart stays disabled.
void TWartungsseiten::sicher(const std::function<void()> &handler)
{
    try {
        handler();
    } catch (const std::exception &e) {
        MessageDlg(Fehlertext(e), MessageType::Error, DialogButton::Ok);
    }
}

void TWartungsseiten::zeige(const char *seite, bool an)
{
    if (QWidget *w = m_a.seiten.value(QLatin1String(seite)))
        m_a.PageControl->setTabVisible(m_a.PageControl->indexOf(w), an);
}

int TWartungsseiten::Zeige_Verbindungen()
{
    ListBox_Verbindungen->clear();
    const Verbindungsliste liste = m_w.Zeige_Verbindungen(m_db);
    // the users under a heading, the information lines named
    ListBox_Verbindungen->addItem(QStringLiteral("Verbundene Benutzer (%1):").arg(liste.programme));
    const QStringList info = liste.zeilen.mid(liste.programme + 1);
    ListBox_Verbindungen->addItems(liste.zeilen.mid(0, liste.programme + 1));
    const QLocale deutsch(QLocale::German, QLocale::Germany);
    const QString kBeschriftung[] = {QStringLiteral("Datenbankdatei: %1"), QStringLiteral("Seitenzugriffe: %1"),
                                     QStringLiteral("Speicherbedarf des Servers: %1 Bytes")};
    // The first three information lines get their caption by position, with numbers in German
    // grouping, so 1234567 becomes 1.234.567. The check i < 3 also keeps the index inside
    // kBeschriftung; later lines are shown as they came.
    for (qsizetype i = 0; i < info.size(); ++i) {
        bool zahl = false;
        const qlonglong wert = info.at(i).toLongLong(&zahl);
        const QString text = zahl ? deutsch.toString(wert) : info.at(i);
        ListBox_Verbindungen->addItem(i < 3 ? kBeschriftung[i].arg(text) : info.at(i));
    }
    return liste.anzahl;
}

// Serves the button and the timer alike. While the database is not free it only refreshes the list
// and returns silently, so a running timer goes on checking; once it is free, watching ends and
// Shutdown becomes available.
void TWartungsseiten::Button_CheckConnectionsClick()
{
    Verbindungsliste liste;
    // Only the count is carried over to Ist_Frei; the other members keep their initial values.
    liste.anzahl = Zeige_Verbindungen();
    if (!m_w.Ist_Frei(liste, m_db))
        return;
    // Stopped before the message, so that no further tick can bring up the same message again
    // behind it.
    Timer_User->stop();
    CheckBox_Ueberwachen->setChecked(false);
    ShowMessage(kAlleGetrennt);
    Button_Shutdown->setEnabled(true);
}

// A switch: the running timer is the state and the check box follows it. start() does not fire at
// once, so the first check comes a second later.
void TWartungsseiten::Button_UeberwachenClick()
{
    const bool an = !Timer_User->isActive();
    if (an)
        Timer_User->start();
    else
        Timer_User->stop();
    CheckBox_Ueberwachen->setChecked(an);
}

void TWartungsseiten::Button_BenachrichtigenClick()
{
    // On the lookup pages this handler and the next one only tell the user where the function is
    // found.
    if (!quendra()) {
        ShowMessage(kUnterQuendra);
        return;
    }
    m_w.Benachrichtige_Benutzer();
}

void TWartungsseiten::Button_ProgrammendeClick()
{
    if (!quendra()) {
        ShowMessage(kUnterQuendra);
        return;
    }
    if (MessageDlg(kProgrammende, MessageType::Confirmation, DialogButton::Yes | DialogButton::No) == ModalResult::No)
        return;
    m_w.Fordere_Programmende_An();
}

// Switches what has to rest during a shutdown; Open and Close may be null. Shutdown and Restart
// are not in the list because their handlers set them one by one.
void TWartungsseiten::setzeVerbindungsknoepfe(bool an)
{
    for (QPushButton *b : {m_a.Button_Open, m_a.Button_Close, Button_CheckConnections, Button_Benachrichtigen,
                           Button_Programmende, Button_Ueberwachen})
        if (b)
            b->setEnabled(an);
}

void TWartungsseiten::Button_ShutdownClick()
{
    // Checked once more, since users may have connected after the check that enabled the button.
    // If so, the button goes off again and a new successful check is needed.
    Verbindungsliste liste;
    liste.anzahl = Zeige_Verbindungen();
    if (!m_w.Ist_Frei(liste, m_db)) {
        ShowMessage(kNeueBenutzer);
        Button_Shutdown->setEnabled(false);
        return;
    }
    Timer_User->stop();
    CheckBox_Ueberwachen->setChecked(false);
    // For Quendra this shows Restore and Sweep and hides the four other pages; for the lookup
    // database only Restore, Sweep and Shadow are touched.
    for (const Umschaltung &u : kUmschaltung)
        if (quendra() || !u.nurQuendra)
            zeige(u.seite, u.heruntergefahren);
    {
        Sanduhr sanduhr;
        m_w.Shutdown(m_db, m_a.zugang());
    }
    m_heruntergefahren = true;
    Button_Shutdown->setEnabled(false);
    setzeVerbindungsknoepfe(false);
    Button_Restart->setEnabled(true);
}

void TWartungsseiten::Button_RestartClick()
{
    {
        Sanduhr sanduhr;
        m_w.Restart(m_db, m_a.zugang());
    }
    m_heruntergefahren = false;
    Button_Restart->setEnabled(false);
    // Stays off, so the next shutdown has to start with a new connection check.
    Button_Shutdown->setEnabled(false);
    // The reverse of the shutdown, except that GIS returns only if m_a.gis is set. qstrcmp
    // compares the text, since u.seite is a plain pointer.
    for (const Umschaltung &u : kUmschaltung)
        if (quendra() || !u.nurQuendra)
            zeige(u.seite, !u.heruntergefahren && (qstrcmp(u.seite, "GIS") != 0 || m_a.gis));
    setzeVerbindungsknoepfe(true);
}

void TWartungsseiten::Button_BackupClick()
{
    Memo_Backup->clear();
    // The order of the two objects matters: zeilen is destroyed before sanduhr, so the remaining
    // lines are in the memo before the cursor changes back, and after an error before sicher shows
    // its message.
    Sanduhr sanduhr;
    MemoZeilen zeilen(Memo_Backup);
    m_w.Backup(m_db, m_a.zugang(), Edit_Backup->text().trimmed(), zeilen.zeile());
}

void TWartungsseiten::Button_RestoreClick()
{
    // An empty name is refused before anything else, and only an explicit Yes goes on. The
    // question names the database file and the backup, so that the user sees both sides of the
    // replacement.
    const QString datei = Edit_Restore->text().trimmed();
    if (datei.isEmpty()) {
        ShowMessage(QStringLiteral("Bitte geben Sie die Backupdatei an, aus der die Datenbank wiederhergestellt werden "
                                   "soll."));
        return;
    }
    const QString frage =
        QStringLiteral("Die Datenbank %1 wird durch die Sicherung %2 ersetzt; ihr jetziger Datenbestand geht dabei "
                       "verloren. Die Datenbank wird erst ersetzt, wenn die Sicherung vollständig wiederhergestellt "
                       "und geprüft ist. Wollen Sie fortfahren?")
            .arg(m_w.Datenbankdatei(m_db, m_a.zugang()), datei);
    if (MessageDlg(frage, MessageType::Confirmation, DialogButton::Yes | DialogButton::No) != ModalResult::Yes)
        return;
    // Cleared only now, so the log of an earlier restore survives a declined question.
    Memo_Restore->clear();
    Sanduhr sanduhr;
    MemoZeilen zeilen(Memo_Restore);
    m_w.Restore(m_db, m_a.zugang(), datei, zeilen.zeile());
}

void TWartungsseiten::Button_Sweep_ChangeClick()
{
    if (MessageDlg(kSweepWarnung.arg(quendra() ? QStringLiteral("Quendra") : QStringLiteral("Nachschlag")),
                   MessageType::Warning, DialogButton::Yes | DialogButton::No)
        != ModalResult::Yes)
        return;
    Sanduhr sanduhr;
    // The interval goes on as typed; it is not converted or checked here.
    m_w.Setze_Sweep_Intervall(m_db, m_a.zugang(), Edit_Sweep->text());
}

void TWartungsseiten::Button_SweepClick()
{
    Sanduhr sanduhr;
    // The memo is not cleared here, so the logs of several sweeps follow one another.
    MemoZeilen zeilen(Memo_Sweep);
    m_w.Sweep(m_db, m_a.zugang(), zeilen.zeile());
}

// Brings memo, check box and field in line with what Lese_Shadow reports; a name typed into the
// field is replaced by the one read.
void TWartungsseiten::Zeige_Shadow()
{
    QString datei;
    QStringList zeilen;
    const bool aktiv = m_w.Lese_Shadow(m_db, datei, zeilen);
    Memo_Shadow->setPlainText(zeilen.join(QLatin1Char('\n')));
    CheckBox_Shadow->setChecked(aktiv);
    Edit_Shadow->setText(datei);
}

void TWartungsseiten::Button_Shadow_ActivateClick()
{
    // Cleared first, so that the box does not claim an active shadow if the switch throws; after
    // success the state is read again.
    CheckBox_Shadow->setChecked(false);
    {
        Sanduhr sanduhr;
        m_w.Shadow_Umschalten(m_db, Edit_Shadow->text());
    }
    Zeige_Shadow();
}

void TWartungsseiten::Seite_Gewechselt()
{
    QWidget *aktiv = m_a.PageControl->currentWidget();
    const Dienstzugang z = m_a.zugang();
    const QString datei = quendra() ? QStringLiteral("quendra.GBK") : QStringLiteral("nachschlag.GBK");
    // A path is suggested only for an empty field, so typed text stays. Folder and file name are
    // joined as they are, which means ordner has to end with its separator.
    if (aktiv == m_a.seiten.value(QStringLiteral("Backup")) && Edit_Backup->text().isEmpty())
        Edit_Backup->setText(z.ordner + datei);
    if (aktiv == m_a.seiten.value(QStringLiteral("Restore")) && Edit_Restore->text().isEmpty())
        Edit_Restore->setText(z.ordner + datei);
    // Read anew on every visit, which replaces an interval typed but not applied.
    if (aktiv == m_a.seiten.value(QStringLiteral("Sweep")))
        Edit_Sweep->setText(QString::number(m_w.Sweep_Intervall(m_db)));
    // Skipped while Eigene_Verbindungen reports none; the page then keeps its last content.
    if (aktiv == m_a.seiten.value(QStringLiteral("Shadow")) && m_w.Eigene_Verbindungen(m_db) > 0)
        Zeige_Shadow();
}

void TWartungsseiten::dateiWaehlen(QLineEdit *feld, bool speichern, const QString &titel, const QString &filter,
                                   const QString &endung)
{
    // Rebuilds the start name with the wanted ending: /daten/quendra.alt.gbk with GBK becomes
    // /daten/quendra.alt.GBK, since completeBaseName drops only the last ending.
    const QFileInfo alt(feld->text().trimmed());
    const QString start = alt.path() + QLatin1Char('/') + alt.completeBaseName() + QLatin1Char('.') + endung;
    if (speichern) {
        // the field gets the name with its ending; the run asks before it
        // replaces a file
        QLineEdit name(start);
        // Works on a temporary field, so that cancelling leaves the real one as it was.
        if (Speicherdialog_Fuer_Feld(m_a.PageControl, &name, titel, filter, endung))
            feld->setText(name.text());
        return;
    }
    QFileDialog dlg(m_a.PageControl, titel, start, filter);
    dlg.setAcceptMode(QFileDialog::AcceptOpen);
    dlg.setFileMode(QFileDialog::ExistingFile);
    dlg.setDefaultSuffix(endung);
    dlg.selectFile(start);
    if (dlg.exec() == QDialog::Accepted && !dlg.selectedFiles().isEmpty())
        feld->setText(dlg.selectedFiles().first());
}

} // namespace qz::dbwart
