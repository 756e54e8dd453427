#include "core/anmeldefehler.h"
#include "core/benutzerpasswort.h"
#include "core/tmodulspezifische_einstellungen.h"
#include "core/ui/bildschirmanpassung.h"
#include "dbwart/allgemein.h"
#include "dbwart/tdbwart_ini.h"
#include "dbwart/tdm_dbwart.h"
#include "dbwart/ui/passwortfelder.h"
#include "dbwart/ui/tform_dbwart.h"
#include "dbwart/ui/tform_dbwart_changepwdsysdba.h"
#include "dbwart/ui/tform_dbwart_changezugangspasswort.h"
#include "dbwart/ui/tform_dbwart_programmzugang.h"
#include "dbwart/ui/tform_dbwart_user_password.h"
#include "platform/data/field.h"
#include "platform/data/query.h"
#include "platform/firebird/database.h"
#include "platform/firebird/statement.h"
#include "platform/firebird/transaction.h"
#include "platform/registry/registry.h"
#include "tests/dbwart/hauptdatenbank.h"
#include "tests/support/mausrad.h"
#include "tests/support/recordingdialogs.h"
#include "tests/support/testdatabase.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>

#include <functional>

using namespace qz;
using namespace qz::dbwart;

namespace {

QStringList texte(const test::RecordingDialogs &d)
{
    QStringList out;
    for (const MessageRequest &m : d.messages)
        out << m.text;
    return out;
}

// Runs what is to be done in the next modal dialog once it shows.
void imNaechstenDialog(const std::function<void(QDialog *)> &tun)
{
    QTimer::singleShot(0, [tun] {
        auto *d = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (d)
            tun(d);
    });
}

void frischeEinstellungen()
{
    Registry().deleteKey(QStringLiteral("Software\\QZSoftware\\DBWart"));
}

} // namespace

TEST(DBWartDialoge, SysdbaPruefungenInDieserReihenfolge)
{
    test::RecordingDialogs d;
    TForm_DBWart_ChangePwdSysdba dlg;
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Passwort für SYSDBA ändern"));
    dlg.show();
    auto ok = [&] {
        dlg.setResult(QDialog::Rejected);
        dlg.accept();
        return dlg.result() == QDialog::Accepted;
    };
    EXPECT_FALSE(ok());
    dlg.edtPWDOld->setText(QStringLiteral("alt"));
    EXPECT_FALSE(ok());
    dlg.Edit_Pwd_1->setText(QStringLiteral("Neu-1"));
    EXPECT_FALSE(ok());
    dlg.Edit_Pwd_2->setText(QStringLiteral("Neu-2"));
    EXPECT_FALSE(ok());
    EXPECT_EQ(dlg.focusWidget(), dlg.Edit_Pwd_1);
    dlg.Edit_Pwd_2->setText(QStringLiteral("Neu-1"));
    dlg.cb_SYSDBA->setChecked(true);
    EXPECT_TRUE(ok());
    EXPECT_EQ(texte(d),
              (QStringList {QStringLiteral("Sie haben das alte Passwort nicht eingegeben."),
                            QStringLiteral("Sie haben das neue Passwort nicht eingegeben."),
                            QStringLiteral("Sie haben die Wiederholung des neuen Passwortes nicht eingegeben."),
                            kWiederholungFalsch}));
    EXPECT_EQ(dlg.Passwort(), QStringLiteral("Neu-1"));
    EXPECT_TRUE(dlg.Speichern());
}

TEST(DBWartDialoge, Zugangspasswort)
{
    frischeEinstellungen();
    test::RecordingDialogs d;
    TDBWart_Ini ini;
    ini.Zugangspasswort_Setzen(QStringLiteral("alt"));
    {
        // OK without touching the fields keeps the old password
        TForm_DBWart_ChangeZugangspasswort dlg(ini);
        dlg.show();
        dlg.accept();
        EXPECT_EQ(dlg.result(), QDialog::Accepted);
        EXPECT_TRUE(ini.Zugangspasswort_Pruefen(QStringLiteral("alt")));
    }
    {
        TForm_DBWart_ChangeZugangspasswort dlg(ini);
        dlg.show();
        dlg.Edit_Pwd_1->setText(QStringLiteral("Neu"));
        dlg.Edit_Pwd_2->setText(QStringLiteral("neu"));
        dlg.accept();
        EXPECT_NE(dlg.result(), QDialog::Accepted);
        dlg.Edit_Pwd_2->setText(QStringLiteral("Neu"));
        dlg.accept();
        EXPECT_EQ(dlg.result(), QDialog::Accepted);
    }
    EXPECT_EQ(texte(d), (QStringList {kWiederholungFalsch, kPasswortGeaendert}));
    // written at once
    EXPECT_TRUE(TDBWart_Ini().Zugangspasswort_Pruefen(QStringLiteral("Neu")));
    {
        // the first start takes no empty password
        TForm_DBWart_ChangeZugangspasswort dlg(ini, nullptr, true);
        dlg.show();
        dlg.accept();
        EXPECT_NE(dlg.result(), QDialog::Accepted);
        EXPECT_EQ(texte(d).last(), kNeuesFehlt);
    }
}

TEST(DBWartFenster, Zugangstor)
{
    frischeEinstellungen();
    test::RecordingDialogs d;
    TDM_DBWart dm;
    {
        // first start: the access password is set, cancelling ends the program
        TForm_DBWart fenster(dm);
        imNaechstenDialog([](QDialog *dlg) { dlg->reject(); });
        EXPECT_FALSE(fenster.Zugang_Pruefen());
        imNaechstenDialog([](QDialog *dlg) {
            auto *f = static_cast<TForm_DBWart_ChangeZugangspasswort *>(dlg);
            f->Edit_Pwd_1->setText(QStringLiteral("Wartung17"));
            f->Edit_Pwd_2->setText(QStringLiteral("Wartung17"));
            f->accept();
        });
        d.messages.clear();
        EXPECT_TRUE(fenster.Zugang_Pruefen());
        // set for the first time, not changed
        EXPECT_EQ(texte(d), QStringList {kPasswortFestgelegt});
    }
    for (const auto &[eingabe, erwartet] :
         {std::pair {QStringLiteral("wartung17"), false}, std::pair {QStringLiteral("Wartung17"), true}}) {
        d.messages.clear();
        TForm_DBWart fenster(dm);
        imNaechstenDialog([text = eingabe](QDialog *dlg) {
            static_cast<TForm_DBWart_Programmzugang *>(dlg)->Edit_Pwd_1->setText(text);
            dlg->accept();
        });
        EXPECT_EQ(fenster.Zugang_Pruefen(), erwartet) << qPrintable(eingabe);
        EXPECT_EQ(texte(d), erwartet ? QStringList() : QStringList {QStringLiteral("Ungültiges Zuganspasswort.")});
        EXPECT_FALSE(fenster.PageControl2->isTabVisible(0));
        EXPECT_FALSE(fenster.PageControl2->isTabVisible(1));
    }
}

namespace {

int benutzerAnzahl(TDM_DBWart &dm)
{
    data::Query &q = dm.Programmzugang();
    q.close();
    q.open();
    q.last();
    return q.isEmpty() ? 0 : q.recordCount();
}

} // namespace

TEST(DBWartFenster, AnmeldenOeffnenUndProgrammbenutzer)
{
    frischeEinstellungen();
    test::Hauptdatenbank h;
    test::RecordingDialogs d;
    TDM_DBWart dm;
    TForm_DBWart fenster(dm);
    fenster.Zeige_Einstellungen();
    fenster.show();
    // no SYSDBA password is remembered: its field is shown from the start
    EXPECT_TRUE(fenster.Edit_SYSDBA_Pwd->isVisible());

    // TCP/IP without a server is refused with a message, locally the logon
    // needs no server
    fenster.RB_Remote->setChecked(true);
    fenster.Edit_Server_IP->clear();
    fenster.Button2Click();
    EXPECT_TRUE(fenster.GroupBox_Connection->isEnabled());
    fenster.RB_Lokal->setChecked(true);
    fenster.Button2Click();
    EXPECT_FALSE(fenster.GroupBox_Connection->isEnabled());
    EXPECT_TRUE(fenster.PageControl2->isTabVisible(0));
    EXPECT_EQ(fenster.PageControl2->currentWidget(), fenster.TS_DBAdmin);
    EXPECT_FALSE(fenster.Btn_ChangeSysdbaPassword->isEnabled());

    // a failed open shows the connection error, the pages stay hidden
    fenster.Quendra.Edit_Pfad->setText(h.db.folder() + QStringLiteral("/fehlt"));
    fenster.Button_Quendra_OpenClick();
    ASSERT_EQ(d.databaseErrors.size(), 1);
    EXPECT_EQ(d.databaseErrors[0][0],
              QStringLiteral("Eine Verbindung mit dem SQL-Server (Quendra) kann nicht aufgebaut werden."));
    EXPECT_TRUE(fenster.Quendra.PageControl->isHidden());

    fenster.Quendra.Edit_Pfad->setText(h.db.folder());
    fenster.Button_Quendra_OpenClick();
    EXPECT_FALSE(fenster.Quendra.PageControl->isHidden());
    EXPECT_TRUE(dm.Programmzugang().isActive());
    const int vorher = fenster.ListBox_Benutzer->count();

    // a new program user cancelled leaves no row
    imNaechstenDialog([](QDialog *dlg) {
        auto *f = static_cast<TForm_DBWart_User_Password *>(dlg);
        f->Edit_Name->setText(QStringLiteral("Abgebrochen"));
        f->reject();
    });
    fenster.Benutzer_Bearbeiten(true);
    EXPECT_EQ(fenster.ListBox_Benutzer->count(), vorher);
    // a saved one is stored with the hash the main program's login checks
    imNaechstenDialog([](QDialog *dlg) {
        auto *f = static_cast<TForm_DBWart_User_Password *>(dlg);
        f->Edit_Name->setText(QStringLiteral("Sachbearbeiter"));
        f->Edit_Pwd_1->setText(QStringLiteral("Kauf-2024"));
        f->Edit_Pwd_2->setText(QStringLiteral("Kauf-2024"));
        f->accept();
    });
    fenster.Benutzer_Bearbeiten(true);
    ASSERT_EQ(fenster.ListBox_Benutzer->count(), vorher + 1);
    EXPECT_EQ(benutzerAnzahl(dm), vorher + 1);
    data::Query &q = dm.Programmzugang();
    ASSERT_TRUE(q.locate(QStringLiteral("NAME"), QStringLiteral("Sachbearbeiter")));
    const QString gespeichert = q.fieldByName(QStringLiteral("PASSWORT")).asString();
    EXPECT_EQ(Benutzerpasswort::Pruefen(gespeichert, QStringLiteral("Kauf-2024")), Benutzerpasswort::Ergebnis::Richtig);
    EXPECT_EQ(Benutzerpasswort::Pruefen(gespeichert, QStringLiteral("kauf-2024")), Benutzerpasswort::Ergebnis::Falsch);

    // editing the name only keeps the stored password
    fenster.ListBox_Benutzer->setCurrentRow(q.recNo() - 1);
    imNaechstenDialog([](QDialog *dlg) {
        static_cast<TForm_DBWart_User_Password *>(dlg)->Edit_Name->setText(QStringLiteral("Sachbearbeiterin"));
        dlg->accept();
    });
    fenster.Benutzer_Bearbeiten(false);
    ASSERT_TRUE(q.locate(QStringLiteral("NAME"), QStringLiteral("Sachbearbeiterin")));
    EXPECT_EQ(q.fieldByName(QStringLiteral("PASSWORT")).asString(), gespeichert);

    // closing keeps the connection values (the SYSDBA password only when asked)
    fenster.Edit_SYSDBA_Pwd->setText(QStringLiteral("nicht-merken"));
    fenster.close();
    EXPECT_FALSE(dm.Quendra().isConnected());
    const TDBWart_Ini wieder;
    EXPECT_EQ(wieder.Quendra.GDB_Pfad, h.db.folder());
    EXPECT_TRUE(wieder.SYSDBA_Passwort.isEmpty());
}

TEST(DBWartFenster, PfadregelUndGemerktesSysdbaPasswort)
{
    frischeEinstellungen();
    test::RecordingDialogs d;
    TDM_DBWart dm;
    {
        TForm_DBWart fenster(dm);
        fenster.Zeige_Einstellungen();
        // a Unix server over TCP/IP: "/" after the folder, the server in front
        fenster.RB_Remote->setChecked(true);
        fenster.Edit_Server_IP->setText(QStringLiteral("127.0.0.1/1"));
        fenster.CheckBox_Unix_Server->setChecked(true);
        fenster.Quendra.Edit_Pfad->setText(QStringLiteral("/opt/db"));
        fenster.Button_Quendra_OpenClick();
        ASSERT_EQ(d.databaseErrors.size(), 1);
        EXPECT_EQ(d.databaseErrors[0][0], QStringLiteral("Eine Verbindung mit dem SQL-Server (Quendra) auf "
                                                         "\"127.0.0.1/1:/opt/db/\" kann nicht aufgebaut werden."));
        EXPECT_TRUE(
            d.databaseErrors[0][1].startsWith(QStringLiteral("DatabaseName = 127.0.0.1/1:/opt/db/quendra.gdb")));
        // kept only when asked for
        fenster.Edit_SYSDBA_Pwd->setText(QStringLiteral("Sys-Merken-5"));
        fenster.cbSYSDBA->setChecked(true);
        fenster.close();
    }
    const TDBWart_Ini wieder;
    EXPECT_EQ(wieder.SYSDBA_Passwort, QStringLiteral("Sys-Merken-5"));
    EXPECT_TRUE(wieder.TCP_IP);
    EXPECT_TRUE(wieder.Unix);
    QFile einstellungen(Registry::fileFor(RegistryRoot::CurrentUser));
    ASSERT_TRUE(einstellungen.open(QIODevice::ReadOnly));
    EXPECT_FALSE(einstellungen.readAll().contains("Sys-Merken-5"));
}

// The main program's settings name a database server: a tool without a
// server of its own connects to it, and its database folder is the path on
// that server; the services and the connection go there, not to a folder
// of this machine.
TEST(DBWartFenster, ServerDerProgrammeinstellungen)
{
    frischeEinstellungen();
    test::RecordingDialogs d;
    TModulspezifische_Einstellungen quendra;
    quendra.QZ_ModulName = QStringLiteral("Quendra");
    quendra.Definiere_ModulRegKey();
    quendra.SetPfad_Datenbank(QStringLiteral("127.0.0.1/1:/srv/quendra/"));
    struct Zurueck {
        ~Zurueck()
        {
            Registry().deleteValue(QStringLiteral("Software\\QZSoftware\\Quendra\\Dateiablage"),
                                   QStringLiteral("Datenbank"));
        }
    } zurueck;
    TDM_DBWart dm;
    TForm_DBWart fenster(dm);
    fenster.Zeige_Einstellungen();
    EXPECT_TRUE(fenster.RB_Remote->isChecked());
    EXPECT_EQ(fenster.Edit_Server_IP->text(), QStringLiteral("127.0.0.1/1"));
    EXPECT_TRUE(fenster.CheckBox_Unix_Server->isChecked());
    // the tab of the main database shows the path on the server
    fenster.PageControl2->setTabVisible(1, true);
    fenster.PageControl1Change();
    EXPECT_EQ(fenster.Quendra.Edit_Pfad->text(), QStringLiteral("/srv/quendra/"));
    fenster.Button_Quendra_OpenClick();
    ASSERT_EQ(d.databaseErrors.size(), 1);
    EXPECT_TRUE(
        d.databaseErrors[0][1].startsWith(QStringLiteral("DatabaseName = 127.0.0.1/1:/srv/quendra/quendra.gdb")));
    // a folder field that names its own server is taken as it stands, also
    // with "lokal" chosen
    fenster.RB_Lokal->setChecked(true);
    fenster.Quendra.Edit_Pfad->setText(QStringLiteral("127.0.0.1/2:/daten/"));
    fenster.Button_Quendra_OpenClick();
    ASSERT_EQ(d.databaseErrors.size(), 2);
    EXPECT_TRUE(d.databaseErrors[1][1].startsWith(QStringLiteral("DatabaseName = 127.0.0.1/2:/daten/quendra.gdb")));
    // a tool that has a server of its own keeps it
    TDBWart_Ini ini;
    ini.TCP_IP = true;
    ini.Server_IP = QStringLiteral("srv9");
    ini.Schreibe_Registry();
    TForm_DBWart eigenes(dm);
    eigenes.Zeige_Einstellungen();
    EXPECT_EQ(eigenes.Edit_Server_IP->text(), QStringLiteral("srv9"));
}

TEST(DBWartDialoge, EnterGehtZumNaechstenFeld)
{
    TForm_DBWart_Programmzugang dlg;
    auto *zweites = new QLineEdit(&dlg);
    dlg.layout()->addWidget(zweites);
    auto *tabelle = new QTableWidget(2, 3, &dlg);
    dlg.layout()->addWidget(tabelle);
    dlg.show();
    QApplication::setActiveWindow(&dlg);
    dlg.Edit_Pwd_1->setFocus();
    QTest::keyClick(dlg.Edit_Pwd_1, Qt::Key_Return);
    EXPECT_EQ(dlg.focusWidget(), zweites);
    QTest::keyClick(zweites, Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_EQ(dlg.focusWidget(), dlg.Edit_Pwd_1);
    EXPECT_TRUE(dlg.isVisible()); // Enter in a field does not close the dialog
    // in a table Enter goes to the next column of the row, from the last to the first
    tabelle->setFocus();
    tabelle->setCurrentCell(1, 2);
    QTest::keyClick(tabelle, Qt::Key_Return);
    EXPECT_EQ(tabelle->currentColumn(), 0);
    EXPECT_EQ(tabelle->currentRow(), 1);
    QTest::keyClick(tabelle, Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_EQ(tabelle->currentColumn(), 2);
}

// Smaller than 800 x 600 in either direction enlarges the window to its
// share of the screen (halves to the even neighbour, then 1.11); 1024 x 768
// and 800 x 600 leave it.
TEST(DBWartFenster, KleinerBildschirm)
{
    struct Fall {
        QSize bildschirm, rahmen;
        std::optional<QSize> soll;
    };
    const Fall faelle[] = {
        {{1024, 768}, {0, 0}, std::nullopt},   {{800, 600}, {8, 30}, std::nullopt},
        {{800, 480}, {0, 0}, QSize(444, 266)}, {{800, 480}, {8, 30}, QSize(445, 270)},
        {{640, 480}, {0, 0}, QSize(355, 266)},
    };
    for (const Fall &f : faelle)
        EXPECT_EQ(Groesse_Fuer_Kleinen_Bildschirm(QSize(400, 300), f.rahmen, f.bildschirm), f.soll)
            << f.bildschirm.width() << "x" << f.bildschirm.height();
}

// The wheel over a lookup list with the focus steps through its entries
// (towards the user: down); over another control, also while the list has
// the focus, it stays a wheel event.
TEST(DBWartFenster, MausradUeberAuswahlliste)
{
    QWidget fenster;
    auto *liste = new QComboBox(&fenster);
    liste->addItems({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
    auto *feld = new QLineEdit(&fenster);
    fenster.show();
    QApplication::setActiveWindow(&fenster);
    liste->setFocus();
    const auto rad = [](int schritt) {
        return QWheelEvent(QPointF(), QPointF(), QPoint(), QPoint(0, schritt), Qt::NoButton, Qt::NoModifier,
                           Qt::NoScrollPhase, false);
    };
    QWheelEvent hin = rad(-120);
    EXPECT_TRUE(Mausrad_Als_Pfeiltaste(liste, &hin, {"QComboBox"}));
    EXPECT_EQ(liste->currentIndex(), 1);
    QWheelEvent zurueck = rad(120);
    EXPECT_TRUE(Mausrad_Als_Pfeiltaste(liste, &zurueck, {"QComboBox"}));
    EXPECT_EQ(liste->currentIndex(), 0);
    QWheelEvent daneben = rad(-120);
    EXPECT_FALSE(Mausrad_Als_Pfeiltaste(feld, &daneben, {"QComboBox"}));
    EXPECT_EQ(liste->currentIndex(), 0);
    feld->setFocus();
    QWheelEvent anderes = rad(-120);
    EXPECT_FALSE(Mausrad_Als_Pfeiltaste(liste, &anderes, {"QComboBox"}));
}

// The wheel that scrolls a page passes over a closed list without the
// focus: the list keeps its value and takes no focus, the page scrolls.
TEST(DBWartFenster, MausradUeberListeOhneFokusRolltDieSeite)
{
    struct Haken : QObject {
        bool eventFilter(QObject *o, QEvent *e) override { return Mausrad_Nur_Mit_Fokus(o, e); }
    } haken;
    qApp->installEventFilter(&haken);
    test::Rollseite r;
    auto *liste = new QComboBox(r.inhalt);
    ASSERT_TRUE(r.zeigen(liste));
    EXPECT_EQ(liste->focusPolicy(), Qt::StrongFocus);
    r.drehen(liste);
    EXPECT_EQ(liste->currentIndex(), 0);
    EXPECT_TRUE(r.feld->hasFocus());
    EXPECT_GT(r.gerollt(), 0);
    // with the focus the list takes the wheel itself
    liste->setFocus();
    r.drehen(liste);
    EXPECT_EQ(liste->currentIndex(), 1);
    qApp->removeEventFilter(&haken);
}

// Register numbers that several contracts of a year (and committee code)
// hold are listed on their page; nothing in the database changes.
TEST(DBWartFenster, DoppelteRegNummernWerdenNurGelistet)
{
    frischeEinstellungen();
    test::Hauptdatenbank h;
    test::RecordingDialogs d;
    struct Vertrag {
        int id;
        const char *text;
        int nr; // 0: none
        int jahr;
        int kennung;
    };
    const Vertrag vertraege[] = {
        {1, "7", 7, 2025, 0},    {2, "007", 7, 2025, 0}, // leading zeros: one number
        {3, "8a", 8, 2025, 0},   {4, "8A", 8, 2025, 0},   {5, "8b", 8, 2025, 0}, // case; a letter of its own
        {6, "9", 9, 2025, 0},    {7, "9", 9, 2024, 0},    {8, "9", 9, 2025, 1}, // other year, other committee
        {9, "10", 10, 2025, 0},  {10, "", 0, 2025, 0},    {11, "", 0, 2025, 0}, // no number
        {12, "11", 11, 2025, 0}, {13, "11", 11, 2025, 0}, {14, "11", 11, 2025, 0},
    };
    for (const Vertrag &v : vertraege)
        test::TestDatabase::execute(
            h.datei,
            QStringLiteral("INSERT INTO VERTRAGSDATEN (ID, REG_NR, REG_NR_STR, REG_JAHR, "
                           "GUTACHTERAUSSCHUSSKENNUNG) VALUES (?, ?, ?, ?, ?)"),
            {v.id, v.nr ? QVariant(v.nr) : QVariant(), QString::fromLatin1(v.text), v.jahr, v.kennung});
    TDM_DBWart dm;
    TForm_DBWart fenster(dm);
    fenster.show();
    fenster.Button2Click();
    fenster.Quendra.Edit_Pfad->setText(h.db.folder());
    fenster.Button_Quendra_OpenClick();
    ASSERT_FALSE(fenster.Quendra.PageControl->isHidden());
    QWidget *seite = fenster.Quendra.seiten.value(QStringLiteral("RegNr"));
    ASSERT_TRUE(seite);
    fenster.Quendra.PageControl->setCurrentWidget(seite);
    fenster.Button_RegNr_SuchenClick();
    QStringList zeilen;
    for (int i = 0; i < fenster.ListBox_RegNr->count(); ++i)
        zeilen << fenster.ListBox_RegNr->item(i)->text();
    EXPECT_EQ(zeilen, (QStringList {QStringLiteral("Reg.-Nr. 7/2025 (GAA-Kennung 0): Verträge 1, 2"),
                                    QStringLiteral("Reg.-Nr. 8a/2025 (GAA-Kennung 0): Verträge 3, 4"),
                                    QStringLiteral("Reg.-Nr. 11/2025 (GAA-Kennung 0): Verträge 12, 13, 14")}));
    if (const QString bild = qEnvironmentVariable("QZ_BILDER"); !bild.isEmpty()) {
        fenster.PageControl2->setCurrentWidget(fenster.TS_ProgAdmin);
        fenster.PageControl1->setCurrentWidget(fenster.Quendra.tab);
        fenster.resize(1366, 768);
        fenster.grab().save(bild + QStringLiteral("/dbwart_regnr.png"));
    }
    fb::Database pruefen;
    pruefen.setDatabaseName(h.datei);
    pruefen.open();
    fb::Transaction t(&pruefen);
    fb::Statement s(&pruefen, &t);
    s.setSql(QStringLiteral("SELECT LIST(REG_NR_STR, ',') FROM (SELECT REG_NR_STR FROM VERTRAGSDATEN ORDER BY ID)"));
    s.execute();
    EXPECT_EQ(s.asString(0), QStringLiteral("7,007,8a,8A,8b,9,9,9,10,,,11,11,11"));
    t.commit();

    // a database without such numbers says so
    test::TestDatabase::execute(h.datei, QStringLiteral("DELETE FROM VERTRAGSDATEN"));
    fenster.Button_RegNr_SuchenClick();
    ASSERT_EQ(fenster.ListBox_RegNr->count(), 1);
    EXPECT_EQ(fenster.ListBox_RegNr->item(0)->text(), QStringLiteral("Keine Reg.-Nr. ist mehrfach vergeben."));
}

// A user kept out by failed logins under his name (another's guesses, say)
// at two workstations: his row of the program users says where and since
// when, and "Anmeldesperre aufheben" clears his counts at every
// workstation, so that his next login is checked wherever he is.
TEST(DBWartFenster, AnmeldesperreEinesBenutzersAufheben)
{
    frischeEinstellungen();
    test::Hauptdatenbank h;
    test::RecordingDialogs d;
    const QString kennung = Anmeldefehler::Kennung(QStringLiteral("Sachbearbeiter"));
    const QStringList arbeitsplaetze = {QStringLiteral("gast an rechner-a"), QStringLiteral("gast an rechner-b")};
    {
        fb::Database db;
        db.setDatabaseName(h.datei);
        db.open();
        {
            fb::Transaction t(&db);
            fb::Statement s(&db, &t);
            s.setSql(QStringLiteral("INSERT INTO BENUTZERVERWALTUNG (ID, NAME) VALUES (GEN_ID(G_BENUTZERVERWALTUNG, "
                                    "1), 'Sachbearbeiter')"));
            s.execute();
            t.commit();
        }
        // three failures at each: the name waits there
        for (const QString &a : arbeitsplaetze) {
            for (int i = 0; i < 3; ++i)
                ASSERT_FALSE(Anmeldefehler::Zaehlen(db, kennung, a).Gesperrt);
            ASSERT_TRUE(Anmeldefehler::Zaehlen(db, kennung, a).Gesperrt);
        }
    }
    TDM_DBWart dm;
    TForm_DBWart fenster(dm);
    fenster.Zeige_Einstellungen();
    fenster.RB_Lokal->setChecked(true);
    fenster.Button2Click();
    fenster.Quendra.Edit_Pfad->setText(h.db.folder());
    fenster.Button_Quendra_OpenClick();
    ASSERT_TRUE(dm.Programmzugang().isActive());
    QList<QListWidgetItem *> zeilen =
        fenster.ListBox_Benutzer->findItems(QStringLiteral("Sachbearbeiter"), Qt::MatchStartsWith);
    ASSERT_EQ(zeilen.size(), 1);
    const QRegularExpression gesperrt(
        QStringLiteral("^Sachbearbeiter – Anmeldung gesperrt seit \\d\\d\\.\\d\\d\\.\\d{4} \\d\\d:\\d\\d:\\d\\d am "
                       "Arbeitsplatz gast an rechner-a \\(3 Fehlversuche\\); seit .* am Arbeitsplatz gast an rechner-b "
                       "\\(3 Fehlversuche\\)$"));
    EXPECT_TRUE(gesperrt.match(zeilen[0]->text()).hasMatch()) << zeilen[0]->text().toStdString();
    fenster.ListBox_Benutzer->setCurrentItem(zeilen[0]);
    d.messages.clear();
    fenster.Button_Benutzer_Anmeldesperre->click();
    EXPECT_EQ(texte(d),
              QStringList {QStringLiteral("Die Anmeldesperre des Benutzers \"Sachbearbeiter\" ist an allen "
                                          "Arbeitsplätzen aufgehoben; er kann sich sofort wieder anmelden.")});
    // the row names the user alone again
    zeilen = fenster.ListBox_Benutzer->findItems(QStringLiteral("Sachbearbeiter"), Qt::MatchExactly);
    ASSERT_EQ(zeilen.size(), 1);
    EXPECT_EQ(fenster.ListBox_Benutzer->currentItem(), zeilen[0]);
    // pressed again: nothing counted any more
    d.messages.clear();
    fenster.Button_Benutzer_Anmeldesperre->click();
    EXPECT_EQ(texte(d), QStringList {QStringLiteral("Für den Benutzer \"Sachbearbeiter\" sind keine "
                                                    "fehlgeschlagenen Anmeldungen gezählt.")});
    fenster.close();
    fb::Database db;
    db.setDatabaseName(h.datei);
    db.open();
    for (const QString &a : arbeitsplaetze) {
        const Anmeldefehler::Versuch naechster = Anmeldefehler::Zaehlen(db, kennung, a);
        EXPECT_FALSE(naechster.Gesperrt);
        EXPECT_EQ(naechster.Wartesekunden, 0);
    }
}
