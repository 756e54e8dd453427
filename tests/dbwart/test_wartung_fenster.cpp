#include "core/verbindungsname.h"
#include "dbwart/tdm_dbwart.h"
#include "dbwart/ui/tform_dbwart.h"
#include "dbwart/ui/twartungsseiten.h"
#include "platform/data/field.h"
#include "platform/data/query.h"
#include "platform/firebird/database.h"
#include "platform/firebird/statement.h"
#include "platform/firebird/transaction.h"
#include "platform/registry/registry.h"
#include "schema/schemaupdater.h"
#include "tests/dbwart/hauptdatenbank.h"
#include "tests/support/recordingdialogs.h"
#include "tests/support/testdatabase.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSysInfo>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>

using namespace qz;
using namespace qz::dbwart;

namespace {

bool sichtbar(const TForm_DBWart::Datenbank &db, const char *seite)
{
    return db.PageControl->isTabVisible(db.PageControl->indexOf(db.seiten.value(QLatin1String(seite))));
}

// The maintenance log's actions, in key order.
QStringList logZeilen(const QString &datei)
{
    fb::Database db;
    db.setDatabaseName(datei);
    db.open();
    fb::Transaction t(&db);
    data::Query q(&db, &t);
    q.sql().setText(QStringLiteral("SELECT LIST(AKTION, '|') FROM (SELECT AKTION FROM QZ_DB_LOG ORDER BY ID)"));
    q.open();
    const QString alle = q.fieldAt(0).asString();
    q.close();
    t.commit();
    return alle.split(QLatin1Char('|'));
}

// With QZ_BILDER set, the window as it stands is saved there.
void bild(QWidget &fenster, const char *name)
{
    const QString ordner = qEnvironmentVariable("QZ_BILDER");
    if (!ordner.isEmpty())
        fenster.grab().save(ordner + QLatin1Char('/') + QLatin1String(name) + QStringLiteral(".png"));
}

// The tool with fresh settings, shown, its recorded messages beside it.
struct Werkzeug {
    bool frisch = (Registry().deleteKey(QStringLiteral("Software\\QZSoftware\\DBWart")), true);
    test::RecordingDialogs d;
    TDM_DBWart dm;
    TForm_DBWart fenster {dm};
    Werkzeug()
    {
        fenster.Zeige_Einstellungen();
        fenster.show();
    }
};

const QString kAlleGetrennt = QStringLiteral(
    "Alle Benutzer sind nun von der Datenbank getrennt. Sie können mit dem Backup/Restore usw. der Datenbank "
    "fortfahren.");

} // namespace

// A clerk's maintenance round on the main database of this machine, from
// the connection check to the log rows.
TEST(DBWartWartungFenster, RundeDerHauptdatenbank)
{
    test::Hauptdatenbank h;
    Werkzeug werkzeug;
    test::RecordingDialogs &d = werkzeug.d;
    TDM_DBWart &dm = werkzeug.dm;
    TForm_DBWart &fenster = werkzeug.fenster;
    fenster.Button2Click();
    fenster.Quendra.Edit_Pfad->setText(h.db.folder());
    fenster.Button_Quendra_OpenClick();
    ASSERT_TRUE(dm.Quendra().isConnected());
    TWartungsseiten &w = fenster.Wartung_Quendra();
    // the second connection stands beside the first and takes queries
    ASSERT_TRUE(dm.Quendra_SQL().isConnected());
    {
        auto q = dm.Create_SQLQuery();
        q->sql().setText(QStringLiteral("SELECT COUNT(*) FROM BENUTZERVERWALTUNG"));
        EXPECT_NO_THROW(q->open());
        EXPECT_FALSE(q->eof());
        q->close();
    }

    // only the tool: its user lines, the separator, three information lines
    w.Button_CheckConnections->click();
    const QListWidget *liste = w.ListBox_Verbindungen;
    // the tool once, though it holds two attachments
    ASSERT_EQ(liste->count(), 6);
    EXPECT_EQ(liste->item(liste->count() - 4)->text(), QStringLiteral("*--------------*"));
    EXPECT_EQ(liste->item(0)->text(), QStringLiteral("Verbundene Benutzer (%1):").arg(liste->count() - 5));
    EXPECT_EQ(liste->item(liste->count() - 3)->text(), QStringLiteral("Datenbankdatei: ") + h.datei);
    EXPECT_TRUE(liste->item(liste->count() - 2)->text().startsWith(QStringLiteral("Seitenzugriffe: ")));
    EXPECT_TRUE(liste->item(liste->count() - 1)->text().startsWith(QStringLiteral("Speicherbedarf des Servers: ")));
    EXPECT_TRUE(liste->item(liste->count() - 1)->text().endsWith(QStringLiteral(" Bytes")));
    ASSERT_EQ(d.messages.size(), 1);
    EXPECT_EQ(d.messages.last().text, kAlleGetrennt);
    EXPECT_TRUE(w.Button_Shutdown->isEnabled());
    fenster.PageControl2->setCurrentWidget(fenster.TS_ProgAdmin);
    fenster.Quendra.PageControl->setCurrentWidget(fenster.Quendra.seiten.value(QStringLiteral("Verbindungen")));
    bild(fenster, "verbindungen");

    // monitoring a free database ends with the first tick
    w.Button_Ueberwachen->click();
    EXPECT_TRUE(w.CheckBox_Ueberwachen->isChecked());
    QSignalSpy tick(w.Timer_User, &QTimer::timeout);
    ASSERT_TRUE(tick.wait(3000));
    EXPECT_FALSE(w.Timer_User->isActive());
    EXPECT_FALSE(w.CheckBox_Ueberwachen->isChecked());
    EXPECT_EQ(d.messages.size(), 2);
    EXPECT_EQ(d.messages.last().text, kAlleGetrennt);

    // another program on the same file keeps it busy, though the embedded
    // engine names only this process's user; a workstation of the main
    // program is named by its program user and machine, not by the
    // database user all of them share; a backup runs meanwhile
    {
        fb::Database andere;
        andere.setDatabaseName(h.datei);
        andere.open();
        Verbindungsname::Setzen(andere, QStringLiteral("Bearbeiter"), QStringLiteral("Quendra"));
        const int vorher = liste->count();
        w.Button_CheckConnections->click();
        EXPECT_EQ(liste->count(), vorher + 1);
        EXPECT_EQ(d.messages.size(), 2);
        const QString arbeitsplatz = QStringLiteral("Bearbeiter an %1 (Quendra)").arg(QSysInfo::machineHostName());
        EXPECT_EQ(liste->findItems(arbeitsplatz, Qt::MatchExactly).size(), 1);
        ASSERT_TRUE(sichtbar(fenster.Quendra, "Backup"));
        EXPECT_FALSE(sichtbar(fenster.Quendra, "Restore"));
        fenster.Quendra.PageControl->setCurrentWidget(fenster.Quendra.seiten.value(QStringLiteral("Backup")));
        w.Button_Backup->click();
        EXPECT_TRUE(QFile::exists(w.Edit_Backup->text()));
        EXPECT_TRUE(w.Memo_Backup->toPlainText().startsWith(QStringLiteral("Backup erfolgreich beendet")))
            << qPrintable(w.Memo_Backup->toPlainText());
        QFile::remove(w.Edit_Backup->text());
        fenster.Quendra.PageControl->setCurrentWidget(fenster.Quendra.seiten.value(QStringLiteral("Verbindungen")));
    }

    // the end of the programs asked for: No runs nothing, Yes reaches the
    // listener, which the tool lists
    QSignalSpy gehoert(&dm, &TDM_DBWart::Wartung);
    d.answers = {ModalResult::No};
    w.Button_Programmende->click();
    d.answers = {ModalResult::Yes};
    w.Button_Programmende->click();
    ASSERT_TRUE(gehoert.wait(10000));
    EXPECT_EQ(gehoert.size(), 1);
    EXPECT_EQ(liste->item(liste->count() - 1)->text(), QStringLiteral("QZ_Wartung"));
    // the lookup database points to the main program
    fenster.Wartung_Nachschlag().Button_Benachrichtigen->click();
    EXPECT_EQ(d.messages.last().text,
              QStringLiteral("Bitte benutzen Sie die entsprechende Funktion unter Tarnholt-Quendra."));

    w.Button_Shutdown->click();
    EXPECT_FALSE(dm.Quendra().isConnected());
    EXPECT_FALSE(dm.Quendra_SQL().isConnected());
    for (const char *s : {"Backup", "Restore", "Sweep"})
        EXPECT_TRUE(sichtbar(fenster.Quendra, s)) << s;
    for (const char *s : {"Programmzugang", "Programmeinstellungen", "Shadow"})
        EXPECT_FALSE(sichtbar(fenster.Quendra, s)) << s;
    EXPECT_TRUE(w.Button_Restart->isEnabled());
    EXPECT_FALSE(fenster.Quendra.Button_Open->isEnabled());

    // the backup names what it saved, the restore shows the service's lines
    fenster.Quendra.PageControl->setCurrentWidget(fenster.Quendra.seiten.value(QStringLiteral("Backup")));
    EXPECT_TRUE(w.Edit_Backup->text().endsWith(QStringLiteral("quendra.GBK")));
    w.Button_Backup->click();
    EXPECT_TRUE(QFile::exists(w.Edit_Backup->text()));
    EXPECT_EQ(w.Memo_Backup->blockCount(), 1);
    bild(fenster, "backup");
    fenster.Quendra.PageControl->setCurrentWidget(fenster.Quendra.seiten.value(QStringLiteral("Restore")));
    EXPECT_EQ(w.Edit_Restore->text(), w.Edit_Backup->text());
    // the restore names the file it replaces and asks first: No leaves it
    d.answers = {ModalResult::No};
    w.Button_Restore->click();
    EXPECT_TRUE(d.messages.last().text.contains(h.datei)) << qPrintable(d.messages.last().text);
    EXPECT_EQ(w.Memo_Restore->blockCount(), 1);
    d.answers = {ModalResult::Yes};
    w.Button_Restore->click();
    EXPECT_GT(w.Memo_Restore->blockCount(), 10);
    EXPECT_TRUE(w.Memo_Restore->toPlainText().contains(QStringLiteral("Restore erfolgreich beendet")));
    bild(fenster, "restore");
    // a file that is no backup: the German message with gbak's line, the
    // database file as it was
    {
        const QString text = h.db.folder() + QStringLiteral("/notiz.txt");
        QFile f(text);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("Dies ist keine Datensicherung.\n");
        f.close();
        QFile db(h.datei);
        ASSERT_TRUE(db.open(QIODevice::ReadOnly));
        const QByteArray vorher = db.readAll();
        db.close();
        w.Edit_Restore->setText(text);
        d.answers = {ModalResult::Yes};
        const qsizetype meldungen = d.messages.size();
        w.Button_Restore->click();
        ASSERT_EQ(d.messages.size(), meldungen + 2); // the question, then the failure
        EXPECT_TRUE(d.messages.last().text.startsWith(QStringLiteral("Restore fehlgeschlagen: Die Datei ")))
            << qPrintable(d.messages.last().text);
        EXPECT_TRUE(d.messages.last().text.contains(QStringLiteral("Meldung des Servers: ")));
        EXPECT_TRUE(w.Memo_Restore->toPlainText().endsWith(QStringLiteral("starten Sie den Restore erneut.")));
        ASSERT_TRUE(db.open(QIODevice::ReadOnly));
        EXPECT_TRUE(db.readAll() == vorher);
        bild(fenster, "restore_fehlgeschlagen");
        w.Edit_Restore->setText(w.Edit_Backup->text());
    }

    // a sweep interval that is no whole number is refused; then the sweep
    d.answers = {ModalResult::Yes};
    w.Edit_Sweep->setText(QStringLiteral("-5"));
    const qsizetype vorher = d.messages.size();
    w.Button_Sweep_Change->click();
    EXPECT_EQ(d.messages.size(), vorher + 2); // the question, then the refusal
    d.answers = {ModalResult::Yes};
    w.Edit_Sweep->setText(QStringLiteral("70000"));
    w.Button_Sweep_Change->click();
    w.Button_Sweep->click();
    EXPECT_TRUE(w.Memo_Sweep->toPlainText().endsWith(QStringLiteral("Sweep erfolgreich beendet.")));

    w.Button_Restart->click();
    ASSERT_TRUE(dm.Quendra().isConnected());
    for (const char *s : {"Programmzugang", "Programmeinstellungen", "Shadow"})
        EXPECT_TRUE(sichtbar(fenster.Quendra, s)) << s;
    EXPECT_TRUE(sichtbar(fenster.Quendra, "Backup"));
    EXPECT_FALSE(sichtbar(fenster.Quendra, "Restore"));
    EXPECT_FALSE(sichtbar(fenster.Quendra, "GIS"));
    EXPECT_TRUE(fenster.Quendra.Button_Open->isEnabled());

    // the shadow button creates a shadow on the file, pressed again drops it
    fenster.Quendra.PageControl->setCurrentWidget(fenster.Quendra.seiten.value(QStringLiteral("Shadow")));
    const QString shadow = h.db.folder() + QStringLiteral("/quendra.shd");
    w.Edit_Shadow->setText(shadow);
    w.Button_Shadow_Activate->click();
    EXPECT_TRUE(w.CheckBox_Shadow->isChecked());
    EXPECT_EQ(w.Edit_Shadow->text(), shadow);
    w.Button_Shadow_Activate->click();
    EXPECT_FALSE(w.CheckBox_Shadow->isChecked());
    EXPECT_TRUE(w.Edit_Shadow->text().isEmpty());

    fenster.close();
    const QStringList log = logZeilen(h.datei);
    // the failed restore is logged as tried
    EXPECT_EQ(log, (QStringList {"Backup", "Datenbank heruntergefahren.", "Backup", "Restore", "Restore",
                                 "Datenbank Quendra: Sweep Intervall ändern", "Sweep auslösen",
                                 "Datenbank neu gestartet.", "Shadow aktivieren.", "Shadow deaktivieren."}));
}

// On a server another attachment is seen: the monitoring goes on and the
// shutdown is refused.
TEST(DBWartWartungFensterServer, AndereVerbindungHaeltDieUeberwachung)
{
    const QString host = test::testServerHost();
    const QString passwort = test::testServerPassword();
    if (host.isEmpty() || passwort.isEmpty())
        GTEST_SKIP() << "kein Testserver";
    QTemporaryDir ordner(QStringLiteral("/tmp/qz_wartungf_XXXXXX"));
    const QString name = host + QLatin1Char(':') + ordner.filePath(QStringLiteral("quendra.gdb"));
    schema::SchemaUpdater::createDatabase(name, schema::DatabaseKind::Main, QStringLiteral("SYSDBA"), passwort);

    Werkzeug werkzeug;
    test::RecordingDialogs &d = werkzeug.d;
    TDM_DBWart &dm = werkzeug.dm;
    TForm_DBWart &fenster = werkzeug.fenster;
    fenster.RB_Remote->setChecked(true);
    fenster.Edit_Server_IP->setText(host);
    fenster.Edit_SYSDBA_Pwd->setText(passwort);
    fenster.CheckBox_Unix_Server->setChecked(true);
    fenster.Button2Click();
    fenster.Quendra.Edit_Pfad->setText(ordner.path());
    fenster.Button_Quendra_OpenClick();
    ASSERT_TRUE(dm.Quendra().isConnected());
    TWartungsseiten &w = fenster.Wartung_Quendra();

    // the tool's two connections: one line for the tool, and the database
    // is free
    w.Button_CheckConnections->click();
    ASSERT_EQ(w.ListBox_Verbindungen->count(), 6);
    EXPECT_EQ(w.ListBox_Verbindungen->item(0)->text(), QStringLiteral("Verbundene Benutzer (1):"));
    EXPECT_EQ(w.ListBox_Verbindungen->item(2)->text(), QStringLiteral("*--------------*"));
    EXPECT_EQ(d.messages.last().text, kAlleGetrennt);
    EXPECT_TRUE(w.Button_Shutdown->isEnabled());
    const qsizetype meldungen = d.messages.size();
    {
        fb::Database andere;
        andere.setDatabaseName(name);
        andere.setUserName(QStringLiteral("SYSDBA"));
        andere.setPassword(passwort);
        andere.open();
        // a workstation of the main program
        Verbindungsname::Setzen(andere, QStringLiteral("Bearbeiter"), QStringLiteral("Quendra"));
        w.Button_Ueberwachen->click();
        QSignalSpy tick(w.Timer_User, &QTimer::timeout);
        ASSERT_TRUE(tick.wait(3000));
        EXPECT_TRUE(w.Timer_User->isActive());
        EXPECT_TRUE(w.CheckBox_Ueberwachen->isChecked());
        EXPECT_EQ(w.ListBox_Verbindungen->count(), 7);
        EXPECT_EQ(w.ListBox_Verbindungen->item(0)->text(), QStringLiteral("Verbundene Benutzer (2):"));
        EXPECT_EQ(d.messages.size(), meldungen);
        w.Button_Shutdown->click();
        EXPECT_TRUE(d.messages.last().text.startsWith(
            QStringLiteral("In der Zwischenzeit haben sich wieder neue Benutzer mit der Datenbank verbunden.")));
        EXPECT_FALSE(w.Button_Shutdown->isEnabled());
        EXPECT_TRUE(dm.Quendra().isConnected());
        w.Button_Ueberwachen->click();
        EXPECT_FALSE(w.Timer_User->isActive());
    }
    fenster.close();
}

// The lookup database: its own pages follow the shutdown and the restart,
// and its log lines are kept apart.
TEST(DBWartWartungFenster, Nachschlagedatenbank)
{
    test::TestDatabase l(schema::DatabaseKind::Lookup);
    ASSERT_TRUE(QFile::rename(l.path(), QDir(l.folder()).filePath(kNachschlagDatei)));
    Werkzeug werkzeug;
    TDM_DBWart &dm = werkzeug.dm;
    TForm_DBWart &fenster = werkzeug.fenster;
    fenster.Button2Click();
    fenster.Nachschlag.Edit_Pfad->setText(l.folder());
    fenster.Button_Nachschlag_OpenClick();
    ASSERT_TRUE(dm.Nachschlag().isConnected());
    TWartungsseiten &w = fenster.Wartung_Nachschlag();
    w.Button_CheckConnections->click();
    ASSERT_TRUE(w.Button_Shutdown->isEnabled());
    w.Button_Shutdown->click();
    EXPECT_FALSE(dm.Nachschlag().isConnected());
    for (const char *s : {"Backup", "Restore", "Sweep"})
        EXPECT_TRUE(sichtbar(fenster.Nachschlag, s)) << s;
    EXPECT_FALSE(sichtbar(fenster.Nachschlag, "Shadow"));
    w.Button_Restart->click();
    EXPECT_TRUE(dm.Nachschlag().isConnected());
    EXPECT_TRUE(sichtbar(fenster.Nachschlag, "Shadow"));
    EXPECT_FALSE(sichtbar(fenster.Nachschlag, "Sweep"));
    EXPECT_EQ(dm.Log_Zeilen_Nachschlag(),
              (QStringList {"Datenbank heruntergefahren.", "Datenbank wieder neu gestartet."}));
    EXPECT_TRUE(dm.Log_Zeilen_Quendra().isEmpty());
    fenster.close();
}
