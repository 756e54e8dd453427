// The main window: the start-up with its login, import mode and start-up
// errors, the rights and open-window checks of the actions, the dynamic
// menu of the individual tables, the dialogs of the shell, the maintenance
// countdown and the GIS entry as wired into the window, and the outside
// libraries loaded by name.

#include "contract/anbindung.h"
#include "contract/tdm_wohnungsteileigentum.h"
#include "core/benutzerpasswort.h"
#include "core/dienste.h"
#include "core/mainf_anbindung.h"
#include "core/tdm_datenbanken.h"
#include "core/tmodulspezifische_einstellungen.h"
#include "documents/formbriefe.h"
#include "documents/formbrieferzeugung.h"
#include "gis/gis_eingang.h"
#include "lookup/anbindung.h"
#include "lookup/tdmdbxnachschlagerweiterbareauswahlfelder.h"
#include "platform/data/memorydataset.h"
#include "platform/firebird/statement.h"
#include "platform/firebird/transaction.h"
#include "platform/registry/registry.h"
#include "shell/plugins.h"
#include "shell/settings/ui/teinstellungsseite.h"
#include "shell/settings/ui/tqz_einstellungenf.h"
#include "shell/ui/mainf_xmllog.h"
#include "shell/ui/tanmeldungf.h"
#include "shell/ui/tform_calculator.h"
#include "shell/ui/tinfoscreenf.h"
#include "shell/ui/tmainf.h"
#include "shell/wartung.h"
#include "tests/support/grossedateien.h"
#include "tests/support/printers.h"
#include "tests/support/recordingdialogs.h"
#include "tests/support/testdatabase.h"
#include "widgets/forms/ui/tform_std.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QUuid>

#include <functional>
#include <optional>

using namespace qz;
using namespace qz::mainf;
using qz::test::RecordingDialogs;

namespace {

// The constructor stores this pair as the only program user, and the tests pass it again through
// switches or the replaced login dialog. Some expectations spell the values out, such as the log
// file name with Meier in it and the argument list ending in geheim, so they change together with
// these constants.
const QString kBenutzer = QStringLiteral("Meier");
const QString kPasswort = QStringLiteral("geheim");

// The hash is computed at the first call and kept in the function's static variable, so the
// fixtures of all tests insert the same stored hash and the work of hashing is done once per run.
const QString &passwortHash()
{
    static const QString h = Benutzerpasswort::Hash(kPasswort);
    return h;
}

// Runs pruefe on the modal window the next step opens, then rejects it.
void beimNaechstenDialog(std::function<void(QWidget *)> pruefe, int versuche = 200)
{
    // A timer of zero milliseconds fires as soon as an event loop turns. The step under test
    // blocks in the dialog's own nested loop, so this function has to be called before that step:
    // the timer then runs inside the dialog's loop.
    QTimer::singleShot(0, qApp, [pruefe = std::move(pruefe), versuche] {
        QWidget *w = QApplication::activeModalWidget();
        // If no modal window is up yet, the look is repeated with one attempt less. With the
        // default of 200 there are at most 201 looks. The lambda is not mutable, so pruefe is
        // const in it and is copied into the next attempt.
        if (!w && versuche > 0) {
            beimNaechstenDialog(pruefe, versuche - 1);
            return;
        }
        // After the last attempt w is null and pruefe still runs. Every callback therefore casts
        // with qobject_cast, which gives null for null, and leaves its result variable at the
        // start value when the expected window is not there.
        pruefe(w);
        // Rejecting ends the dialog's nested loop, which lets the blocked call in the test return.
        // It also means that tests using this helper see the cancelled outcome of a dialog. A
        // modal window that is no QDialog is left open.
        if (auto *d = qobject_cast<QDialog *>(w))
            d->reject();
    });
}

// --- the work windows of other subsystems, recorded ------------------------------------

struct Erfassung final : Erfassungsfenster {
    // Both the answer of Sichtbar and a switch: tests set it directly to pretend an open contract,
    // while Vertrag_Bearbeiten and Button_CloseClick change it as the window's calls would.
    bool sichtbar = false;
    QList<int> bearbeitet;
    int geschlossen = 0;
    bool Sichtbar() const override { return sichtbar; }
    bool Schliesst() const override { return false; }
    bool Rechnerfeld_Aktiv() const override { return false; }
    void Rechner_Ausfuehren() override { }
    // Notes the id and counts as shown from then on, which is why a second request for a new
    // contract finds the window open. Only -1, the id the actions pass for a new contract, is
    // answered with true.
    bool Vertrag_Bearbeiten(int id) override
    {
        bearbeitet << id;
        sichtbar = true;
        return id == -1;
    }
    void Vertrag_Anzeigen(int, bool) override { }
    bool Pruefe_RegNr(int) override { return true; }
    void Button_CloseClick() override
    {
        ++geschlossen;
        sichtbar = false;
    }
    void Vermerke_Fragebogen() override { }
};

// Records what the main window asks of the result list. Only Starte_Suchart changes what Sichtbar
// and Suchart answer afterwards; the search by an id list is merely noted, and searches by profile
// and evaluations leave no trace.
struct Suchergebnis final : Suchergebnisfenster {
    bool sichtbar = false;
    int suchart = 0;
    QList<std::pair<int, QStringList>> idListen; // search kind, lines
    QList<int> suchen;
    bool Sichtbar() const override { return sichtbar; }
    int Suchart() const override { return suchart; }
    // Has to be set together with sichtbar for the update action to get as far as
    // Auswahlliste_Erstellen, where the title of the tick column is recorded.
    bool druckauswahl = false;
    QStringList auswahltitel; // the first column's title of every choice of hits
    bool Druckauswahldialog() const override { return druckauswahl; }
    void Schliessen() override { sichtbar = false; }
    void Starte_Suchart(int, int art) override
    {
        suchen << art;
        sichtbar = true;
        suchart = art;
    }
    void Suche_mit_IDListe(int, int art, const QStringList &zeilen) override { idListen << std::pair {art, zeilen}; }
    void Suche_mit_Profil(int, int, int) override { }
    void Auswertung_Starten(int, int, int, int) override { }
    // The false stands for a choice the user cancelled, so an action that asks here ends before it
    // opens its own window. The bool reference is left as the caller set it.
    bool Auswahlliste_Erstellen(int, bool &, const QString &titel) override
    {
        auswahltitel << titel;
        return false;
    }
    QObject *Tabellenliste() override { return nullptr; }
    QStringList Suche_SQL() const override { return {}; }
};

struct KP_Auskunft final : KP_Auskunftfenster {
    bool sichtbar = false;
    bool Sichtbar() const override { return sichtbar; }
    void Schliessen() override { sichtbar = false; }
    void Zeige_Geschaeftsbuch() override { sichtbar = true; }
};

// The fixture holds two objects of this type, one for each of the two statistics entries of the
// link table, so a test can show one as open while the other stays closed.
struct Statistik final : Statistikfenster {
    bool sichtbar = false;
    bool Sichtbar() const override { return sichtbar; }
    bool Schliesst() const override { return false; }
    void Schliessen() override { sichtbar = false; }
    void Nach_Vorne() override { }
};

// --- the fixture: a fresh main database with one program user -------------------------

class MainfTest : public ::testing::Test
{
protected:
    // Members are constructed before this body runs, so the database file and the settings object
    // exist here. All settings are written before a test makes its window, which reads them in its
    // start-up; a test that needs another value writes it before calling angemeldet().
    MainfTest()
    {
        // The file gets the name quendra.gdb inside its own folder, because the settings below are
        // given only the folder. From here on db.path() no longer names an existing file, and
        // exec() therefore builds the path itself.
        QFile::rename(db.path(), db.folder() + QStringLiteral("/quendra.gdb"));
        modul.QZ_ModulName = QStringLiteral("Quendra");
        // The module name is set first and the registry key is defined after it; the writes below
        // all go under QZ_ModulRegKey and so depend on this order.
        modul.Definiere_ModulRegKey();
        modul.SetPfad_Datenbank(db.folder());
        modul.SetPfad_Individualtabellen(db.folder() + QStringLiteral("/Individualtabellen"));
        // Both graphics settings are given a quiet value for most tests. The test of the GIS entry
        // sets them to 2 and true before it logs in, since changing them after the start-up would
        // come too late for the entry.
        modul.SetGrafikanbindung_ArtGrafikanbindung(0);
        modul.SetVexaLink_DDEServerAktiv(false);
        modul.Schreibe_RegString(modul.QZ_ModulRegKey, QStringLiteral("Dateiablage"),
                                 QStringLiteral("Nachschlagetabellen"), nachschlagordner());
        modul.Schreibe_RegString(modul.QZ_ModulRegKey, QStringLiteral("Dateiablage"), QStringLiteral("Textvorlagen"),
                                 db.folder());
        // Written explicitly so that no value left in the registry by an earlier test decides. The
        // contract import test sets it to true again and adds the switch \FAST_IMPORT.
        modul.Schreibe_RegBool(modul.QZ_ModulRegKey, QStringLiteral("FastImport"), QStringLiteral("useFastImport"),
                               false);
        // Default member initialisers have run already, so zugangWTE is true at this point for
        // every test. A test that needs the user without the right takes it away afterwards with
        // an UPDATE. The last value, 1, gives SUCHPROFILE_SQL, which keeps the action
        // ActionSQLSuche visible.
        exec(QStringLiteral("INSERT INTO BENUTZERVERWALTUNG (ID, NAME, PASSWORT, ZUGANG_WTE, SUCHPROFILE_SQL) "
                            "VALUES (GEN_ID(G_BENUTZERVERWALTUNG, 1), ?, ?, ?, ?)"),
             {kBenutzer, passwortHash(), zugangWTE ? 1 : 0, 1});
    }

    // A right of the test user as the administration tool stores it: the
    // main window reads the rights where it checks them.
    void rechtGeben(const char *spalte)
    {
        // A column name cannot be bound as a parameter, so it is put into the text with arg(),
        // while the user's name is bound. The actions that are shown or hidden by a right need
        // Rechte_Lesen() and Setze_Rechte_Aktionen() after this call; rights checked at the
        // trigger need neither.
        exec(QStringLiteral("UPDATE BENUTZERVERWALTUNG SET %1 = 1 WHERE NAME = ?").arg(QLatin1String(spalte)),
             {kBenutzer});
    }

    // Goes through the static execute with the full path of the renamed file, so it works both
    // from the constructor and while a window is logged in.
    void exec(const QString &sql, const QVariantList &params)
    {
        test::TestDatabase::execute(db.folder() + QStringLiteral("/quendra.gdb"), sql, params);
    }

    // Gives the path only and creates nothing. The constructor stores it in the settings, and the
    // lookup table test compares the folder handed to the editor with it.
    QString nachschlagordner() const { return db.folder() + QStringLiteral("/Nachschlag"); }

    // A main window with the recorded work windows, not yet started.
    std::unique_ptr<TMainF> fenster(const QStringList &parameter)
    {
        // The window is only prepared here: replaced dialogs, extra link entries and other hooks
        // have to be put in place between this call and Erster_Start(), which is where the login,
        // the modules and the menus come from.
        auto f = std::make_unique<TMainF>();
        f->Parameter = parameter;
        // The error log goes beside the test database, so each test finds only its own start-up
        // errors in it.
        f->Fehlerprotokoll_Datei = db.folder() + QStringLiteral("/Quendra.error.log");
        // A new id for each window keeps the service name unique, so windows made one after the
        // other, or test programs running side by side, do not meet on the same name.
        f->GIS_Dienstname = QStringLiteral("qz_test_mainf_") + QUuid::createUuid().toString(QUuid::Id128);
        // The update check is counted and not carried out. The counter belongs to the fixture and
        // adds up over several windows, so a test that loops over cases sets it back to 0 in each
        // round.
        f->Updatepruefung_Starten = [this] { ++updates; };
        // the GIS entry as the GIS links make it
        f->Anbindung.GIS_Eingang_Erzeugen = [](TModulspezifische_Einstellungen &e, TDM_Datenbanken *dm,
                                               const GisEingangHooks &h) -> std::unique_ptr<mainf::GIS_Eingangslauf> {
            // The real GIS entry is made, with the settings, data module and hooks the window
            // passes in. Whether the window asks for one is its own decision: a cancelled login
            // and the import mode end without any.
            return std::make_unique<GisEingang>(e, dm, h);
        };
        // the subsystems register their shared data modules as the program
        // does; the work windows are stood in for
        if (subsystemeAngebunden) {
            qz::lookup::Anbinden(f->Anbindung);
            // The lambda reads the global DM_Datenbanken when the subsystem calls it, not when it
            // is registered. That matters because each window brings its own central data module
            // and the pointer is null again after a window has closed.
            qz::contract::Anbinden(f->Anbindung, [] { return DM_Datenbanken; });
        }
        // The link table gets addresses of fixture members, whatever the bool says. The window is
        // a local variable of the test and is gone before these members are destroyed. Setting
        // sichtbar on a member thus takes effect at the window's next check.
        f->Anbindung.Erfassung = [this](bool) { return &erfassung; };
        f->Anbindung.Suchergebnis = [this](bool) { return &suchergebnis; };
        f->Anbindung.KP_Auskunft = [this](bool) { return &kpAuskunft; };
        f->Anbindung.Statistikmodul = [this](bool) { return &statistikmodul; };
        f->Anbindung.StatistikGMM = [this](bool) { return &statistikGMM; };
        return f;
    }

    // A main window logged in with the switches of the command line.
    std::unique_ptr<TMainF> angemeldet(QStringList weitere = {})
    {
        // Both login switches come first and the test's own switches follow, so no login dialog is
        // needed and Erster_Start() returns without blocking.
        auto f = fenster(
            QStringList {QStringLiteral("\\WE_BENUTZER:") + kBenutzer, QStringLiteral("\\WE_PASSWORT:") + kPasswort}
            + weitere);
        // A start with these login switches also tries the contract import. Answering -1 means
        // that no contract came of it, so the entry window stays closed and erfassung.bearbeitet
        // is still empty when the test begins.
        f->Anbindung.Korvel_Importiere_Vertrag = [](const Korvelimport &) { return -1; };
        f->Erster_Start();
        // An EXPECT and not an ASSERT, because the ASSERT macros return without a value and this
        // function has to return the window.
        EXPECT_FALSE(f->Beendet());
        // Messages of the start-up are dropped here, so the tests can compare dialogs.texts() with
        // exactly what their own actions caused. A test about start-up messages must call
        // fenster() and Erster_Start() itself.
        dialogs.messages.clear();
        return f;
    }

    // Records the image archive of the command line as the start-up hands
    // it on to the text module.
    static void archivMitschreiben(TMainF &f, QStringList &archiv)
    {
        // The init capture copies the handler that is registered now, before the assignment
        // replaces it, so the call is recorded and then still reaches the text module. It needs
        // the subsystems to be linked first. The list is captured by reference and has to live as
        // long as the window may call the handler.
        f.Anbindung.THP_Archiv_Setzen = [&archiv, weiter = f.Anbindung.THP_Archiv_Setzen](const QString &d,
                                                                                          const QString &s) {
            archiv = {d, s};
            weiter(d, s);
        };
    }

    // The menu entries below a menu caption (without accelerators) of the menu bar.
    static QMenu *menue(TMainF &f, const QString &caption)
    {
        // The search goes down through all submenus of the menu bar and relies on the object name
        // being made from the caption. The result is null when no such menu exists; the callers
        // that could go on with null assert first or use a menu that every login builds.
        return f.menuBar()->findChild<QMenu *>(QStringLiteral("Menue_") + caption);
    }

    // Members are destroyed in the reverse of this order, so the recorder of the dialogs is there
    // before everything else and goes last. Messages shown while the database or the settings are
    // built or torn down are still caught by it.
    RecordingDialogs dialogs;
    test::TestDatabase db;
    TModulspezifische_Einstellungen modul;
    bool zugangWTE = true;
    // Read once in fenster(), so it has to be set before the window is made. With false the window
    // has neither the factories nor the windows of lookup and contract.
    bool subsystemeAngebunden = true;
    int updates = 0;
    Erfassung erfassung;
    Suchergebnis suchergebnis;
    KP_Auskunft kpAuskunft;
    Statistik statistikmodul;
    Statistik statistikGMM;
};

// --- start-up ---------------------------------------------------------------------------

TEST_F(MainfTest, StartWithoutSwitchesShowsTheLoginDialogAndCancelEndsBeforeAnyMenu)
{
    // An empty parameter list is the ordinary start by hand. Anmeldedialog is left alone here, so
    // the real login dialog opens, and the helper armed below both reads its title and cancels it.
    auto f = fenster({});
    QString gezeigt;
    beimNaechstenDialog([&](QWidget *w) {
        if (auto *d = qobject_cast<TAnmeldungF *>(w))
            gezeigt = d->windowTitle();
    });
    f->Erster_Start();
    EXPECT_EQ(gezeigt, QStringLiteral("Tarnholt-Quendra  Benutzeranmeldung"));
    // A cancelled login has to leave nothing half built: no menu, no tool bar, no GIS entry, no
    // update check and no user id. It is also silent, unlike a refused password, which has its
    // message.
    EXPECT_TRUE(f->Beendet());
    EXPECT_TRUE(f->menuBar()->actions().isEmpty());
    EXPECT_EQ(f->Werkzeugleiste(), nullptr);
    EXPECT_EQ(f->GIS_Eingang(), nullptr);
    EXPECT_EQ(updates, 0);
    EXPECT_FALSE(f->Benutzer_ID_Gesetzt);
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(MainfTest, LoginDialogAnswersAreCheckedOnceAndARefusalEndsTheProgram)
{
    struct Fall {
        const char *passwort;
        bool beendet;
        QStringList meldungen;
    };
    const Fall faelle[] = {
        {"falsch", true, {QStringLiteral("Benutzername oder Passwort ist falsch.")}},
        {"geheim", false, {}},
    };
    for (const Fall &fall : faelle) {
        dialogs.messages.clear();
        updates = 0;
        auto f = fenster({});
        int gefragt = 0;
        // Replaces the modal dialog: user and password are filled in through the references, and
        // true stands for OK. The counter is expected to be exactly 1 in both rounds, so a refused
        // password ends the program and does not ask a second time.
        f->Anmeldedialog = [&](QWidget *, QString &benutzer, QString &passwort) {
            ++gefragt;
            benutzer = kBenutzer;
            passwort = QString::fromUtf8(fall.passwort);
            return true;
        };
        f->Erster_Start();
        EXPECT_EQ(gefragt, 1) << fall.passwort;
        EXPECT_EQ(f->Beendet(), fall.beendet) << fall.passwort;
        EXPECT_EQ(dialogs.texts(), fall.meldungen) << fall.passwort;
        // The flag beendet drives all these checks. For "falsch" it is true, so the menu bar must
        // be empty, updates 0 and no user id set; for "geheim" it is false, so there is a menu,
        // one update check and a user id.
        EXPECT_EQ(f->menuBar()->actions().isEmpty(), fall.beendet) << fall.passwort;
        EXPECT_EQ(updates, fall.beendet ? 0 : 1) << fall.passwort;
        EXPECT_EQ(f->Benutzer_ID_Gesetzt, !fall.beendet) << fall.passwort;
        if (!fall.beendet) {
            // The central data module is only looked into after a successful login, where it holds
            // the name of the user who was let in.
            EXPECT_EQ(DM_Datenbanken->Benutzer_Name, kBenutzer);
            EXPECT_NE(f->GIS_Eingang(), nullptr);
        }
    }
}

TEST_F(MainfTest, TheLoginDialogShowsBeforeTheSharedDataModulesWhichAreThereBeforeTheCheck)
{
    struct Fall {
        const char *passwort;
        bool antwort; // OK or cancel
    };
    // Three outcomes run through the same checks: accepted, refused and cancelled. The first two
    // get past the dialog and so have the shared modules made, although the second ends the
    // program; the third must stop before that.
    for (const Fall &fall : {Fall {"geheim", true}, Fall {"falsch", true}, Fall {"", false}}) {
        SCOPED_TRACE(fall.passwort);
        auto f = fenster({QStringLiteral("\\THPDB:Archiv.mdb"), QStringLiteral("\\THPSERVERNAME:srv")});
        QStringList archiv;
        archivMitschreiben(*f, archiv);
        // the login dialog needs the central data module only: the shared
        // modules of the subsystems are not made while it shows
        int gefragt = 0;
        // These checks run at the moment the dialog would show. The central data module exists
        // already, but selection lists, the contract service and the image archive do not yet,
        // which fixes the order of the start-up steps from the inside.
        f->Anmeldedialog = [&](QWidget *, QString &benutzer, QString &passwort) {
            ++gefragt;
            EXPECT_NE(DM_Datenbanken, nullptr);
            EXPECT_EQ(DM_Datenbanken->Auswahllisten(), nullptr);
            EXPECT_EQ(DM_Datenbanken->Get_Teileigentum_Dienst(), nullptr);
            EXPECT_TRUE(archiv.isEmpty());
            benutzer = kBenutzer;
            passwort = QString::fromUtf8(fall.passwort);
            return fall.antwort;
        };
        // they are made once the dialog is answered, before the check of
        // the login (the last of them sees the others)
        std::optional<int> gefragtBeimLetzten;
        // This factory serves as a probe in the middle of the start-up. The user name being still
        // empty shows that the login has not been checked yet, and the value of gefragt stored
        // here shows that the dialog had been answered before.
        f->Anbindung.Datenmodule[QStringLiteral("TDM_SuchprofileSQL")] = [&](TDM_Datenbanken *dm) {
            EXPECT_NE(dm->Auswahllisten(), nullptr);
            EXPECT_NE(dm->Get_Teileigentum_Dienst(), nullptr);
            EXPECT_EQ(dm->Benutzer_Name, QString());
            gefragtBeimLetzten = gefragt;
            // No module is made: an empty pointer is a valid answer of a factory, and the start-up
            // carries on with it.
            return std::unique_ptr<QObject>();
        };
        f->Erster_Start();
        EXPECT_EQ(gefragt, 1);
        // Wrapped in a QByteArray so that the characters are compared; two plain char pointers
        // would compare their addresses.
        EXPECT_EQ(f->Beendet(), QByteArray(fall.passwort) != "geheim");
        if (!fall.antwort) {
            // a cancelled login makes nothing more
            EXPECT_FALSE(gefragtBeimLetzten.has_value());
            EXPECT_TRUE(archiv.isEmpty());
            continue;
        }
        // The optional tells a probe that did not run (no value) from one that ran too early (0).
        // Only the value 1 means that the modules were made after the one question.
        EXPECT_EQ(gefragtBeimLetzten, std::optional<int>(1));
        EXPECT_NE(DM_Datenbanken->Auswahllisten(), nullptr);
        EXPECT_NE(DM_Datenbanken->Get_Teileigentum_Dienst(), nullptr);
        EXPECT_EQ(archiv, (QStringList {QStringLiteral("Archiv.mdb"), QStringLiteral("srv")}));
    }
}

TEST_F(MainfTest, LoginFromTheCommandLineNeedsNoDialogAndImportsTheKorvelUnit)
{
    // The password switch stands before the user switch here, the reverse of angemeldet(), and the
    // login is the same. Switches are recognised by their name and not by their place.
    auto f = fenster({QStringLiteral("\\WE_PASSWORT:") + kPasswort, QStringLiteral("\\WE_BENUTZER:") + kBenutzer,
                      QStringLiteral("\\ID_EINHEIT:4711"), QStringLiteral("\\THPDB:Archiv.mdb"),
                      QStringLiteral("\\THPSERVERNAME:srv")});
    // the image archive of the command line reaches the text module
    QStringList archiv;
    archivMitschreiben(*f, archiv);
    int gefragt = 0;
    // The comma expression counts the call and then answers OK, with user and password left empty.
    // The dialog must not be reached at all, which the count of 0 checks.
    f->Anmeldedialog = [&](QWidget *, QString &, QString &) { return ++gefragt, true; };
    QList<Korvelimport> importe;
    f->Anbindung.Korvel_Importiere_Vertrag = [&](const Korvelimport &k) {
        importe << k;
        return -1; // the unit is unknown: no contract, the start-up goes on
    };
    f->Erster_Start();
    EXPECT_EQ(archiv, (QStringList {QStringLiteral("Archiv.mdb"), QStringLiteral("srv")}));
    EXPECT_EQ(gefragt, 0);
    EXPECT_FALSE(f->Beendet());
    EXPECT_TRUE(f->Benutzer_ID_Gesetzt);
    ASSERT_EQ(importe.size(), 1);
    EXPECT_EQ(importe[0].Benutzer, kBenutzer);
    EXPECT_EQ(importe[0].Passwort, kPasswort);
    EXPECT_EQ(importe[0].Einheit_ID, QStringLiteral("4711"));
    // value() gives an empty string for an index outside the list. If no wait window was shown,
    // the index is -1 and the expectation fails with a readable text where a plain index access
    // would break off the whole run.
    EXPECT_EQ(dialogs.waits.value(dialogs.waits.size() - 1),
              QStringLiteral("Vertrag aus Tarnholt-Korvel wird importiert."));
    // The wait window has to be closed again and the take-over mark reset even though no contract
    // came of the import; otherwise the program would go on as if an import were still under way.
    EXPECT_EQ(dialogs.openWaits, 0);
    EXPECT_FALSE(DM_Datenbanken->Uebernahme_Vertrag);
    // The import answered -1, so the entry window is not opened on any contract.
    EXPECT_EQ(erfassung.bearbeitet, QList<int> {});
    EXPECT_FALSE(f->menuBar()->actions().isEmpty());
    EXPECT_EQ(updates, 1);
}

TEST_F(MainfTest, AnUnattendedStartWithoutTheKorvelModuleWaitsOnNoMessage)
{
    auto f = fenster({QStringLiteral("\\WE_BENUTZER:") + kBenutzer, QStringLiteral("\\WE_PASSWORT:") + kPasswort});
    // Removed after fenster() and before the start. angemeldet() cannot be used for this test,
    // because it puts in an import of its own and clears the messages that are to be checked here.
    f->Anbindung.Korvel_Importiere_Vertrag = nullptr;
    f->Erster_Start();
    EXPECT_FALSE(f->Beendet());
    // An unattended start must not stop at a message nobody confirms, so the missing import is
    // passed over silently. Compare the action of a subsystem not installed, which does say so to
    // the user who triggered it.
    EXPECT_EQ(dialogs.texts(), QStringList {});
    EXPECT_EQ(dialogs.openWaits, 0);
    EXPECT_FALSE(DM_Datenbanken->Uebernahme_Vertrag);
    EXPECT_FALSE(f->menuBar()->actions().isEmpty());
}

TEST_F(MainfTest, AWrongPasswordOnTheCommandLineEndsTheProgramWithoutDialog)
{
    // The password differs from the stored one in its first letter's case only, so this also holds
    // the comparison to upper and lower case.
    auto f = fenster({QStringLiteral("\\WE_BENUTZER:") + kBenutzer, QStringLiteral("\\WE_PASSWORT:Geheim")});
    int gefragt = 0;
    f->Anmeldedialog = [&](QWidget *, QString &, QString &) { return ++gefragt, true; };
    int importe = 0;
    // Counts a call and answers -1. The count has to stay 0: the import may only begin after the
    // password has been accepted.
    f->Anbindung.Korvel_Importiere_Vertrag = [&](const Korvelimport &) { return ++importe, -1; };
    f->Erster_Start();
    EXPECT_TRUE(f->Beendet());
    EXPECT_EQ(gefragt, 0);
    EXPECT_EQ(importe, 0);
    EXPECT_EQ(dialogs.texts(), QStringList {QStringLiteral("Benutzername oder Passwort ist falsch.")});
    EXPECT_TRUE(f->menuBar()->actions().isEmpty());
    EXPECT_EQ(updates, 0);
}

// The password of the unattended login from a file only its owner reads: it
// shows in no process list. A file others may read, or none, ends the start
// with its message and no login; a wrong password in it as on the command line.
TEST_F(MainfTest, ThePasswordOfTheCommandLineLoginComesFromAFileOnlyItsOwnerReads)
{
    QTemporaryDir ordner;
    const QString datei = ordner.filePath(QStringLiteral("passwort"));
    const QFileDevice::Permissions nurIch = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    // The first two rows show that just the first line counts, without its line end, be it \n or
    // \r\n, and that a file its owner may only read is accepted as well. In the last row the empty
    // content means that no file is written, so the name points to nothing.
    const struct {
        QByteArray inhalt;
        QFileDevice::Permissions rechte;
        bool angemeldet;
        QString meldung;
    } faelle[] = {
        {kPasswort.toUtf8() + "\n", nurIch, true, {}},
        {kPasswort.toUtf8() + "\r\nzweite Zeile\n", QFileDevice::ReadOwner, true, {}},
        {"Geheim\n", nurIch, false, QStringLiteral("Benutzername oder Passwort ist falsch.")},
        {kPasswort.toUtf8(), nurIch | QFileDevice::ReadGroup | QFileDevice::ReadOther, false,
         QStringLiteral("Die Passwortdatei \"%1\" darf nur für ihren Besitzer lesbar sein (Rechte 600, Besitzer "
                        "der Benutzer, der das Programm startet).")
             .arg(datei)},
        {{}, {}, false, QStringLiteral("Die Passwortdatei \"%1\" gibt es nicht.").arg(datei)},
    };
    for (const auto &fall : faelle) {
        SCOPED_TRACE(fall.inhalt.toStdString());
        // The second case leaves a file without write permission, which could not be opened for
        // writing again. Removing it first needs the right on the folder only, and it also
        // provides the absent file of the last case.
        QFile::remove(datei);
        if (!fall.inhalt.isEmpty()) {
            QFile f(datei);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(fall.inhalt);
            f.close();
            // The rights are set after writing and closing, since a file made read-only beforehand
            // could not be filled. The fourth case adds read rights for group and others, which is
            // what gets it refused although its password is right.
            ASSERT_TRUE(f.setPermissions(fall.rechte));
        }
        dialogs.messages.clear();
        // a password given by the switch as well gives way to the file's
        auto f = fenster({QStringLiteral("\\WE_BENUTZER:") + kBenutzer, QStringLiteral("\\WE_PASSWORT:Falsch"),
                          QStringLiteral("\\WE_PASSWORTDATEI:") + datei});
        // The count has to stay 0 in all cases. A file that cannot be used ends the start with its
        // message; it does not fall back to the login dialog, nor to the password switch, which
        // holds a wrong password here anyway.
        int gefragt = 0;
        f->Anmeldedialog = [&](QWidget *, QString &, QString &) { return ++gefragt, true; };
        f->Anbindung.Korvel_Importiere_Vertrag = [](const Korvelimport &) { return -1; };
        f->Erster_Start();
        EXPECT_EQ(f->Beendet(), !fall.angemeldet);
        EXPECT_EQ(gefragt, 0);
        if (fall.angemeldet) {
            EXPECT_FALSE(f->menuBar()->actions().isEmpty());
        } else {
            EXPECT_EQ(dialogs.texts(), QStringList {fall.meldung});
        }
        f.reset();
    }
}

TEST_F(MainfTest, ImportModeRunsOnlyTheImportAndEnds)
{
    // The same switches are run with the right and a wrong password. Both end the program without
    // menu, GIS entry or update check; the difference is only whether the import ran or the
    // refusal was shown.
    for (const QString &passwort : {kPasswort, QStringLiteral("falsch")}) {
        dialogs.messages.clear();
        auto f = fenster({QStringLiteral("\\MDB_IMPORT"), QStringLiteral("\\MDB_DATEI:/alt/Alt.mdb"),
                          QStringLiteral("\\MDB_LOG:/alt/import.log"), QStringLiteral("\\MDB_START:5"),
                          QStringLiteral("\\MDB_BENUTZER:") + kBenutzer});
        // the password comes on standard input, not on the command line
        f->Passwort_Eingabe = [passwort] { return passwort; };
        int gefragt = 0;
        f->Anmeldedialog = [&](QWidget *, QString &, QString &) { return ++gefragt, true; };
        QList<Altdatenimport> importe;
        // Keeps a copy of what the import is called with, so the values of the switches can be
        // compared after the window has ended itself.
        f->Anbindung.Altdatenimport_Zeigen = [&](QWidget *, const Altdatenimport &a) { importe << a; };
        f->Erster_Start();
        const std::string fall = passwort.toStdString();
        EXPECT_TRUE(f->Beendet()) << fall;
        EXPECT_EQ(gefragt, 0) << fall;
        EXPECT_TRUE(f->menuBar()->actions().isEmpty()) << fall;
        EXPECT_EQ(f->GIS_Eingang(), nullptr) << fall;
        EXPECT_EQ(updates, 0) << fall;
        if (passwort != kPasswort) {
            EXPECT_TRUE(importe.isEmpty());
            EXPECT_EQ(dialogs.texts(), QStringList {QStringLiteral("Benutzername oder Passwort ist falsch.")});
            // After a refused password no import may have been started, so there is nothing to
            // compare and the remaining checks are passed over.
            continue;
        }
        ASSERT_EQ(importe.size(), 1);
        EXPECT_TRUE(importe[0].Kommandozeile);
        EXPECT_EQ(importe[0].Datei, QStringLiteral("/alt/Alt.mdb"));
        EXPECT_EQ(importe[0].Protokoll, QStringLiteral("/alt/import.log"));
        // The range of numbers comes from the switches: \MDB_START:5 gives the first one. No
        // \MDB_ENDE is passed, so the last one is the largest 32-bit integer and the range is open
        // at its upper end.
        EXPECT_EQ(importe[0].Erste_RegNr, 5);
        EXPECT_EQ(importe[0].Letzte_RegNr, 2147483647);
        EXPECT_TRUE(dialogs.messages.isEmpty());
    }
}

TEST_F(MainfTest, ASilentImportWithoutItsModuleWaitsOnNoMessageAndWritesItsProtocol)
{
    QTemporaryDir ordner;
    const QString log = ordner.filePath(QStringLiteral("import.log"));
    // Both ways of running are compared with the same switches but for \MDB_UNSICHTBAR. The log is
    // removed at the start of each round, so the protocol read at its end was written by that
    // round.
    for (const bool still : {true, false}) {
        dialogs.messages.clear();
        QFile::remove(log);
        QStringList schalter {QStringLiteral("\\MDB_IMPORT"), QStringLiteral("\\MDB_DATEI:/alt/Alt.mdb"),
                              QStringLiteral("\\MDB_LOG:") + log, QStringLiteral("\\MDB_BENUTZER:") + kBenutzer};
        if (still)
            schalter << QStringLiteral("\\MDB_UNSICHTBAR");
        auto f = fenster(schalter);
        f->Passwort_Eingabe = [] { return kPasswort; };
        // Takes the import out of the link table. The right password is still supplied, so the
        // start-up gets past the login and stops at the absent import and not earlier.
        f->Anbindung.Altdatenimport_Zeigen = nullptr;
        f->Erster_Start();
        EXPECT_TRUE(f->Beendet()) << still;
        const QString text = QStringLiteral(
            "Die Funktion \"Import einer älteren Datenbank\" ist in dieser Installation nicht verfügbar.");
        // only an import with its window shows the message
        EXPECT_EQ(dialogs.texts(), still ? QStringList {} : QStringList {text}) << still;
        // The protocol has to hold the text in both rounds. For the silent import it is the only
        // place where the reason can be found, as no message is shown. trimmed() takes off the
        // line end of the entry.
        QFile protokoll(log);
        ASSERT_TRUE(protokoll.open(QIODevice::ReadOnly | QIODevice::Text)) << still;
        EXPECT_EQ(QString::fromUtf8(protokoll.readAll()).trimmed(), text) << still;
    }
}

TEST_F(MainfTest, AStartUpErrorIsLoggedAndShownAndTheWindowStaysWithoutLogin)
{
    // The value of \MDB_ENDE is no number, so the start-up fails while reading the switches,
    // before any login. This is a third outcome beside login and end: the window stays, Beendet()
    // is false, yet it has no menu.
    auto f = fenster({QStringLiteral("\\MDB_IMPORT"), QStringLiteral("\\MDB_ENDE:zwölf")});
    int gefragt = 0;
    f->Anmeldedialog = [&](QWidget *, QString &, QString &) { return ++gefragt, true; };
    f->Erster_Start();
    const QString meldung = QStringLiteral("'zwölf' ist kein gültiger Integerwert.");
    EXPECT_EQ(dialogs.texts(), QStringList {meldung});
    EXPECT_FALSE(f->Beendet());
    EXPECT_EQ(gefragt, 0);
    EXPECT_TRUE(f->menuBar()->actions().isEmpty());
    QFile protokoll(f->Fehlerprotokoll_Datei);
    ASSERT_TRUE(protokoll.open(QIODevice::ReadOnly | QIODevice::Text));
    const QString zeile = QString::fromUtf8(protokoll.readAll()).trimmed();
    // The entry has the form 04.03.2024 10:00:00 : message. The message is escaped because its
    // full stop would otherwise match any character, and the anchors at both ends allow for
    // exactly one entry in the file.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d\\d\\.\\d\\d\\.\\d{4} \\d\\d:\\d\\d:\\d\\d : ")
                                   + QRegularExpression::escape(meldung) + QStringLiteral("$"))
                    .match(zeile)
                    .hasMatch())
        << zeile.toStdString();
}

TEST_F(MainfTest, LoggingSwitchWritesTheXmlLogOfTheUser)
{
    QTemporaryDir arbeitsordner;
    const QString vorher = QDir::currentPath();
    // The log goes into the folder Logs below the current folder, so that is moved to a temporary
    // one before the window starts and put back afterwards. The current folder belongs to the
    // whole process, and later tests would otherwise run in a deleted folder.
    QDir::setCurrent(arbeitsordner.path());
    {
        // The inner block destroys the window before the log is looked for, so the file is read
        // only after the run that wrote it has ended.
        auto f = angemeldet({QStringLiteral("\\ENABLE_LOGGING")});
        // A static call without any log object: it has to reach the log that the window started
        // for its user.
        XmlLog::Info(QStringLiteral("Eintrag des Tests"));
    }
    QDir::setCurrent(vorher);
    const QStringList dateien = QDir(arbeitsordner.filePath(QStringLiteral("Logs"))).entryList(QDir::Files);
    ASSERT_EQ(dateien.size(), 1);
    // Eight digits of date, six of time, the user's name and a fixed ending make up the name, as
    // in 20240506_070809_Meier_THQuendra_LOG.xml.
    EXPECT_TRUE(
        QRegularExpression(QStringLiteral("^\\d{8}_\\d{6}_Meier_THQuendra_LOG\\.xml$")).match(dateien[0]).hasMatch())
        << dateien[0].toStdString();
    QFile log(arbeitsordner.filePath(QStringLiteral("Logs/")) + dateien[0]);
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString inhalt = QString::fromUtf8(log.readAll());
    EXPECT_TRUE(inhalt.contains(QStringLiteral("<log4j:event"))) << inhalt.toStdString();
    EXPECT_TRUE(inhalt.contains(QStringLiteral("Eintrag des Tests")));
}

TEST(MainfXmlLog, ASecondRunOfTheSameUserInTheSameSecondIsRefused)
{
    // Both logs get the same folder, second and user and so the same file name. The first object
    // is still alive and holds its file when the second one starts, which is therefore answered
    // with In_Benutzung and does not write into it.
    QTemporaryDir ordner;
    const QDateTime start(QDate(2024, 5, 6), QTime(7, 8, 9));
    XmlLog erster;
    XmlLog zweiter;
    EXPECT_EQ(erster.Starten(ordner.path(), start, QStringLiteral("Meier")), XmlLog::Ergebnis::Gestartet);
    // Date and time are written without separators and with leading zeros: 6 May 2024, 07:08:09
    // becomes 20240506_070809.
    EXPECT_EQ(QFileInfo(erster.Datei()).fileName(), QStringLiteral("20240506_070809_Meier_THQuendra_LOG.xml"));
    EXPECT_EQ(zweiter.Starten(ordner.path(), start, QStringLiteral("Meier")), XmlLog::Ergebnis::In_Benutzung);
}

// --- rights and open windows --------------------------------------------------------------

TEST_F(MainfTest, ActionsRefuseAMissingRightWithTheirMessage)
{
    // The login needs the right ZUGANG_WTE, so it is taken away only after this line.
    auto f = angemeldet();
    // the rights are read where they are checked: taken away in the database
    exec(QStringLiteral("UPDATE BENUTZERVERWALTUNG SET ZUGANG_WTE = 0 WHERE NAME = ?"), {kBenutzer});
    int einstellungen = 0;
    // The settings dialog and, below, the windows are put in as counters. Should a check of a
    // right let an action through, it would show as a count above 0 and not merely as an absent
    // message.
    f->Einstellungsdialog = [&](QWidget *, TEinstellungskontext &, const QString &) { ++einstellungen; };
    int fenster = 0;
    for (const char *klasse :
         {"TForm_Liste_Ort_Strasse", "TForm_Immobilienrichtwerte", "TForm_Bodenrichtwerte", "TFormKoordinatenMain"})
        f->Anbindung.Fenster[QString::fromLatin1(klasse)] = [&](QWidget *, int) { return ++fenster, 1; };
    const std::pair<const char *, const char *> faelle[] = {
        {"Action_Kaufpreiserfassung", "Sie haben keine Berechtigung einen neuen Vertrag anzulegen."},
        {"ActionKaufpreiserfassung", "Sie haben keine Berechtigung einen neuen Vertrag anzulegen."},
        {"ActionEinstDatum", "Sie haben keine Berechtigung zur Änderung der Programmeinstellungen."},
        {"ActionHPI1", "Sie haben keine Berechtigung zur Änderung der Programmeinstellungen."},
        {"ActionTabOrtStrasse", "Sie haben kein Recht, die Nachschlagetabelle zu bearbeiten."},
        {"ActionIRWListe", "Sie haben kein Recht, die Nachschlagetabelle zu bearbeiten."},
        {"ActionTabBodenrichtwerte", "Sie haben kein Recht, die Nachschlagetabelle zu bearbeiten."},
        {"Action_KoordinatenExImport", "Sie haben keine Berechtigung zum Ex-/Import von Koordinaten."},
        {"ActionDatenExportieren", "Sie haben keine Berechtigung zum Export von Verträgen."},
        {"ActionDatenExportierenZKPS", "Sie haben keine Berechtigung zum Export von Verträgen."},
        {"ActionDatenImportieren", "Sie haben keine Berechtigung zum Import von Verträgen."},
    };
    for (const auto &[aktion, meldung] : faelle) {
        // Cleared for each action, so the comparison also proves that an action reports once and
        // not a second time from a later check.
        dialogs.messages.clear();
        f->Aktion(QString::fromLatin1(aktion))->trigger();
        EXPECT_EQ(dialogs.texts(), QStringList {QString::fromUtf8(meldung)}) << aktion;
        ASSERT_EQ(dialogs.messages.size(), 1);
        EXPECT_EQ(dialogs.messages[0].type, MessageType::Information) << aktion;
    }
    EXPECT_EQ(einstellungen, 0);
    EXPECT_EQ(fenster, 0);
    EXPECT_TRUE(erfassung.bearbeitet.isEmpty());
    // the two actions of a right are shown only to users who have it
    EXPECT_FALSE(f->Aktion(QStringLiteral("ActionAktualisierung"))->isVisible());
    // The user row was inserted with SUCHPROFILE_SQL set to 1, so this action stays visible, while
    // the right AKTUALISIEREN was not given and its action above is hidden.
    EXPECT_TRUE(f->Aktion(QStringLiteral("ActionSQLSuche"))->isVisible());
}

TEST_F(MainfTest, EveryActionHasAnIconAndTheToolBarShowsIconsWithTips)
{
    {
        // This window is made but not started: the actions and their icons exist from its
        // construction, independent of the login, whereas the tool bar checked below is filled
        // only by a start. The block ends this window before the next one logs in.
        auto f = fenster({});
        ASSERT_FALSE(f->Aktionen().isEmpty());
        for (QAction *a : f->Aktionen())
            EXPECT_FALSE(a->icon().isNull()) << a->objectName().toStdString();
    }
    auto f = angemeldet();
    auto *leiste = f->findChild<QToolBar *>(QStringLiteral("ToolBar1"));
    ASSERT_NE(leiste, nullptr);
    EXPECT_EQ(leiste->toolButtonStyle(), Qt::ToolButtonIconOnly);
    int knoepfe = 0;
    for (QAction *a : leiste->actions()) {
        // widgetForAction gives the widget the tool bar made for the action, and the cast is null
        // for anything that is not a tool button. Those and the separators carry no icon and are
        // passed over.
        auto *k = qobject_cast<QToolButton *>(leiste->widgetForAction(a));
        if (a->isSeparator() || !k)
            continue;
        ++knoepfe;
        EXPECT_EQ(k->toolButtonStyle(), Qt::ToolButtonIconOnly) << k->text().toStdString();
        EXPECT_FALSE(k->icon().isNull()) << k->text().toStdString();
        EXPECT_FALSE(k->toolTip().isEmpty()) << k->text().toStdString();
    }
    // A lower bound, so the loop cannot pass merely because it found no buttons to check.
    EXPECT_GE(knoepfe, 10);
}

TEST_F(MainfTest, HelpWithoutAHelpFileNamesTheFileLookedFor)
{
    auto f = angemeldet();
    // Each help action is paired with the file name it has to mention. None of these files lies
    // beside the test program, so each trigger ends in its message.
    const std::pair<const char *, const char *> faelle[] = {
        {"Action_Hilfe_Bedienhinweise", "Quendra_Bedienhinweise.chm"},
        {"Action_Hilfe_Fachbezogene", "Quendra_Fachbezogene_Hinweise.chm"},
        {"Action_Hilfe_Gesetze", "vorschriftentexte.chm"},
    };
    for (const auto &[aktion, datei] : faelle) {
        dialogs.messages.clear();
        f->Aktion(QString::fromLatin1(aktion))->trigger();
        // the file by its name, not the machine's path
        EXPECT_EQ(
            dialogs.texts(),
            QStringList {QStringLiteral("Die Hilfedatei \"%1\" wurde nicht gefunden.").arg(QString::fromLatin1(datei))})
            << aktion;
    }
}

// The own help file of the office, with no program on the desktop for its
// kind: the user is told so and where the file lies, in German.
TEST_F(MainfTest, OwnHelpWithoutAProgramForItsKindSaysWhereTheFileLies)
{
    auto f = angemeldet();
    QTemporaryDir ordner;
    // The file has to exist, as the case in question is a file that is there but cannot be opened.
    // Its content does not matter, because no program gets to read it.
    const QString datei = QDir(ordner.path()).filePath(QStringLiteral("eigene_hilfe.chm"));
    {
        QFile h(datei);
        ASSERT_TRUE(h.open(QIODevice::WriteOnly));
        h.write("ITSF");
    }
    DM_Datenbanken->Pfad_Hilfedatei = datei;
    // The path was changed behind the window's back, after the start-up had set the state of the
    // action. This call makes the window look at it again and enable the action, without which the
    // trigger would do nothing.
    f->Setze_Eigene_Hilfe();
    QAction *hilfe = f->Aktion(QStringLiteral("Action_Hilfe_Eigene"));
    ASSERT_TRUE(hilfe->isEnabled());
    // no launcher on the path: the desktop has no program for the file
    const QByteArray pfad = qgetenv("PATH");
    // The folder holds only the help file, so no program that opens files for the desktop is found
    // through PATH. The variable belongs to the whole process and is put back directly after the
    // trigger, before any expectation is checked.
    qputenv("PATH", QFile::encodeName(ordner.path()));
    hilfe->trigger();
    qputenv("PATH", pfad);
    EXPECT_EQ(dialogs.texts(),
              QStringList {QStringLiteral("Die Datei konnte nicht angezeigt werden: für ihre Art ist kein Programm "
                                          "eingerichtet. Sie liegt unter\r\n%1")
                               .arg(QDir::toNativeSeparators(datei))});
    DM_Datenbanken->Pfad_Hilfedatei.clear();
}

TEST_F(MainfTest, AnyOfTheAccessRightsCapturesANewContractUnlessTheEntryWindowShows)
{
    auto f = angemeldet(); // the user has ZUGANG_WTE only
    f->Aktion(QStringLiteral("Action_Kaufpreiserfassung"))->trigger();
    EXPECT_EQ(erfassung.bearbeitet, QList<int> {-1});
    EXPECT_TRUE(dialogs.messages.isEmpty());
    // "&Neu" while the entry window shows does nothing
    f->Aktion(QStringLiteral("Action_Kaufpreiserfassung"))->trigger();
    // The list still has its single -1. The first trigger made the recorded entry window count as
    // shown, and the second one is passed over without a message, since the user has the window
    // before him already.
    EXPECT_EQ(erfassung.bearbeitet, QList<int> {-1});
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(MainfTest, ActionsRefuseWhileConflictingWindowsShow)
{
    auto f = angemeldet();
    // The three rights are granted so that the checks of rights pass and the open-window checks
    // behind them are reached. They are stored first, then read into the central data module, then
    // applied to the actions.
    for (const char *recht : {"EXPORTIEREN", "IMPORTIEREN", "AKTUALISIEREN"})
        rechtGeben(recht);
    TDM_Datenbanken *dm = DM_Datenbanken;
    dm->Rechte_Lesen();
    f->Setze_Rechte_Aktionen();
    // The windows behind the actions are linked, with harmless answers. Without them an action
    // could report a function that is not available, and the refusal of the open-window check
    // would not be what is tested.
    f->Anbindung.ProfileAllgemein = [](QWidget *, int, int, int &) { return false; };
    f->Anbindung.Fenster[QStringLiteral("TForm_AutomatischeAktualisierung")] = [](QWidget *, int) { return 1; };
    f->Anbindung.Fenster[QStringLiteral("TForm_StatistikIrisNRW")] = [](QWidget *, int) { return 1; };
    f->Anbindung.Marktbericht = [] { return std::unique_ptr<Marktberichtslauf>(); };
    // Each value is one bit, so several open windows can be given in one number: Erf | Such is 4 |
    // 1 = 5.
    enum Offen { Keins = 0, Such = 1, KP = 2, Erf = 4, Stat = 8 };
    struct Fall {
        const char *aktion;
        int offen;
        const char *meldung;
    };
    // Two rows have more than one window open and so fix what is reported: for the update an open
    // contract counts although a result list is there, and for the ZKPS export the open
    // information book does. Keins means that the search result an action builds on is absent.
    const Fall faelle[] = {
        {"Action_Kaufpreiserfassung", Such,
         "Bevor Sie einen neuen Kaufvertrag erfassen können, müssen Sie die Liste der Suchergebnisse schliessen."},
        {"Action_Kaufpreiserfassung", KP,
         "Bevor Sie einen neuen Kaufvertrag erfassen können, müssen Sie das Geschäftsbuch Kaufpreisauskünfte "
         "schliessen."},
        {"Action_Ausw_BRWAbleitung", Such,
         "Bevor Sie eine Bodenrichtwertableitung durchführen können, müssen Sie die Liste der Suchergebnisse "
         "schliessen."},
        {"Action_Ausw_BRWAbleitung", KP,
         "Bevor Sie eine Bodenrichtwertableitung durchführen können, müssen Sie das Geschäftsbuch "
         "Kaufpreisauskünfte schliessen."},
        {"Action_Ausw_BRWAbleitung", Erf,
         "Bevor Sie eine Bodenrichtwertableitung durchführen können, müssen Sie alle geöffneten Kaufverträge "
         "schliessen."},
        {"Action_Stat_Grundstuecksmarkt", KP,
         "Bevor Sie einen Grundstücksmarkbericht öffnen, müssen Sie das Geschäftsbuch Kaufpreisauskünfte schliessen."},
        {"Action_Stat_Grundstuecksmarkt", Erf,
         "Bevor Sie einen Grundstücksmarkbericht öffnen, müssen Sie alle geöffneten Kaufverträge schliessen."},
        {"ActionAktualisierung", Keins,
         "Eine Aktualisierung kann nur basierend auf einem Suchergebnis durchgeführt werden."},
        {"ActionAktualisierung", Erf | Such,
         "Bevor Sie die Kaufverträge aktualisieren können, müssen Sie alle geöffneten Kaufverträge schliessen."},
        {"ActionDatenExportieren", Keins, "Ein Export kann nur basierend auf einem Suchergebnis durchgeführt werden."},
        {"ActionDatenExportieren", Such, "Ihr Suchergebnis enthält keine Verträge."},
        {"ActionDatenExportierenZKPS", KP | Such,
         "Bevor Sie die Kaufverträge exportieren können, müssen Sie das Geschäftsbuch Kaufpreisauskünfte schliessen."},
        {"ActionDatenImportieren", Such,
         "Bevor Sie die Kaufverträge importieren können, müssen Sie das Suchergebnis schliessen."},
        {"ActionDatenImportieren", Erf,
         "Bevor Sie die Kaufverträge importieren können, müssen Sie alle geöffneten Kaufverträge schliessen."},
        {"ActionStatistikmodul", Stat,
         "Bevor Sie eine statistische Auswertung öffnen, müssen Sie alle geöffneten Statistik/Datenanalyse-Fenster "
         "schliessen."},
        {"Action_NeuWE_SS", Erf,
         "Bevor Sie einen Kaufvertrag Tarnholt-Korvel suchen, müssen Sie den aktuellen Kaufvertrag schliessen."},
        {"Action_NeuWE_FS", Such,
         "Bevor Sie einen neuen Kaufvertrag aus Tarnholt-Korvel importieren, müssen Sie die Liste der Suchergebnisse "
         "schliessen."},
        {"ActionIrisNrw", Such,
         "Die Datenabgabe für Iris.NRW kann nur aus einem aktiven Suchergebnis heraus erfolgen.\r\nDas Suchergebnis "
         "muss über eine freie Selektion ermittelt sein; das Ergebnis einer Kaufpreisauskunft wird nicht abgegeben."},
    };
    for (const Fall &fall : faelle) {
        // The bit test becomes a bool. For 5 the result list (5 & 1 = 1) and the entry window (5 &
        // 4 = 4) are open, while the information book (5 & 2 = 0) and the statistics (5 & 8 = 0)
        // are closed. All four are set anew, so no case inherits windows from the one before.
        suchergebnis.sichtbar = fall.offen & Such;
        suchergebnis.suchart = 1; // a purchase-price information search
        kpAuskunft.sichtbar = fall.offen & KP;
        erfassung.sichtbar = fall.offen & Erf;
        statistikGMM.sichtbar = fall.offen & Stat;
        dialogs.messages.clear();
        f->Aktion(QString::fromLatin1(fall.aktion))->trigger();
        EXPECT_EQ(dialogs.texts(), QStringList {QString::fromUtf8(fall.meldung)}) << fall.aktion << " " << fall.offen;
        // Cleared of any doubt for the capturing action: it was refused and did not open a new
        // contract beside its message.
        EXPECT_TRUE(erfassung.bearbeitet.isEmpty());
    }
    // the actions were enabled again after their refusal
    EXPECT_TRUE(f->Aktion(QStringLiteral("ActionDatenExportieren"))->isEnabled());
}

// The contracts of an update are chosen in a list whose tick column says
// what the ticks do.
TEST_F(MainfTest, TheUpdatesChoiceOfContractsHeadsItsTicksWithTheUpdate)
{
    auto f = angemeldet();
    // Stored, read and applied in this order, as the update action is hidden from users without
    // this right and takes its state from the rights read last.
    rechtGeben("AKTUALISIEREN");
    DM_Datenbanken->Rechte_Lesen();
    f->Setze_Rechte_Aktionen();
    int gezeigt = 0;
    f->Anbindung.Fenster[QStringLiteral("TForm_AutomatischeAktualisierung")] = [&gezeigt](QWidget *, int) {
        ++gezeigt;
        return 1;
    };
    // a result list of one hit
    struct EinTreffer final : qz::Trefferquelle {
        // A small in-memory list with one field and one record, posted so that it counts. One hit
        // is enough for the action to regard the search result as not empty and to go on to the
        // choice of contracts.
        data::MemoryDataSet liste;
        EinTreffer()
        {
            liste.addFieldDef(QStringLiteral("ID"), data::FieldType::Integer);
            liste.open();
            liste.append();
            liste.fieldByName(QStringLiteral("ID")).setAsInteger(1);
            liste.post();
        }
        data::DataSet *Treffer() override { return &liste; }
        QStringList Anweisung() const override { return {}; }
    } treffer;
    DM_Datenbanken->Dienste().Suchliste.Treffer_Anmelden(&treffer);
    // Both flags are needed: the first makes the result list count as open, the second makes the
    // action ask for a choice of hits, which is where the title is recorded.
    suchergebnis.sichtbar = true;
    suchergebnis.druckauswahl = true;
    f->Aktion(QStringLiteral("ActionAktualisierung"))->trigger();
    // The service keeps the pointer to a local object, so it has to be taken back before the end
    // of the test. The object is destroyed before the window, which was declared earlier and could
    // otherwise still reach it.
    DM_Datenbanken->Dienste().Suchliste.Treffer_Abmelden(&treffer);
    EXPECT_EQ(suchergebnis.auswahltitel, QStringList {QStringLiteral("Aktualisieren")})
        << dialogs.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(gezeigt, 0); // the choice was cancelled
}

// The market report's start dialog chooses; what the main window does with
// the choice is recorded.
struct Marktberichtsprotokoll final : Marktberichtslauf {
    // Filled in by the test before the object is handed over; Start_Dialog copies it out as if the
    // user had made these entries and pressed OK.
    Start start;
    int kopie = -1;
    int aktuell = -1;
    // A reference to the test's list, because the window takes over this object and may free it
    // before the calls are compared. The list has to outlive the object.
    QStringList &protokoll;
    explicit Marktberichtsprotokoll(QStringList &p)
        : protokoll(p)
    { }
    bool Start_Dialog(QWidget *, Start &s) override
    {
        s = start;
        return true;
    }
    // Answers with the prepared id. For -1, a failed copy, it also adds a reason to meldungen,
    // which the window is expected to show after the run.
    int Kopiere_Bericht(int id, const QString &name, int, bool, QStringList &meldungen) override
    {
        protokoll << QStringLiteral("kopiere %1 %2").arg(id).arg(name);
        if (kopie == -1)
            meldungen << QStringLiteral("Der Bericht konnte nicht kopiert werden.");
        return kopie;
    }
    void Oeffne_Bericht(int id) override
    {
        // The id opened is also what Aktueller_Bericht gives afterwards. After a failed copy this
        // is -1, and the window is expected not to show the main form for it.
        protokoll << QStringLiteral("oeffne %1").arg(id);
        aktuell = id;
    }
    void Neuer_Bericht(const QString &name) override
    {
        protokoll << QStringLiteral("neu ") + name;
        // An id of its own for the new report: anything but -1 counts as an open report, so the
        // window goes on to the committee code and the main form.
        aktuell = 99;
    }
    void Setze_Kennung(int kennung) override { protokoll << QStringLiteral("kennung %1").arg(kennung); }
    int Aktueller_Bericht() const override { return aktuell; }
    void Hauptformular_Zeigen() override { protokoll << QStringLiteral("zeigen"); }
};

TEST_F(MainfTest, TheMarketReportOpensCreatesOrCopiesTheChosenReport)
{
    auto f = angemeldet();
    struct Fall {
        int modus;
        int kopie;
        QStringList erwartet;
        QString meldung;
    };
    // Modus 1 makes a report, 2 copies one and 3 opens one, while 0 leaves everything alone. The
    // copy that works opens the id of the copy, 8, and not the original 5; only new and copied
    // reports are given the chosen code 3.
    const Fall faelle[] = {
        {0, -1, {}, {}},
        {1, -1, {QStringLiteral("neu GMB 2024"), QStringLiteral("kennung 3"), QStringLiteral("zeigen")}, {}},
        {2,
         8,
         {QStringLiteral("kopiere 5 GMB 2024"), QStringLiteral("oeffne 8"), QStringLiteral("kennung 3"),
          QStringLiteral("zeigen")},
         {}},
        // a copy that failed shows the collected messages and no main form
        {2,
         -1,
         {QStringLiteral("kopiere 5 GMB 2024"), QStringLiteral("oeffne -1")},
         QStringLiteral("Der Bericht konnte nicht kopiert werden.")},
        // an existing report is opened with its own committee code
        {3, -1, {QStringLiteral("oeffne 5"), QStringLiteral("zeigen")}, {}},
    };
    for (const Fall &fall : faelle) {
        QStringList protokoll;
        // Linked anew in each round, since it refers to the list and the case of that round. The
        // start values are the same for all cases apart from Modus, so any difference in the
        // recorded calls comes from the mode and the result of the copy.
        f->Anbindung.Marktbericht = [&] {
            auto lauf = std::make_unique<Marktberichtsprotokoll>(protokoll);
            lauf->start.Modus = fall.modus;
            lauf->start.Bericht_ID = 5;
            lauf->start.Bezeichnung = QStringLiteral("GMB 2024");
            lauf->start.Kennung_Gewaehlt = true;
            lauf->start.Kennung = 3;
            lauf->kopie = fall.kopie;
            return std::unique_ptr<Marktberichtslauf>(std::move(lauf));
        };
        dialogs.messages.clear();
        f->Aktion(QStringLiteral("Action_Stat_Grundstuecksmarkt"))->trigger();
        EXPECT_EQ(protokoll, fall.erwartet) << fall.modus << " " << fall.kopie;
        EXPECT_EQ(dialogs.texts(), fall.meldung.isEmpty() ? QStringList {} : QStringList {fall.meldung})
            << fall.modus << " " << fall.kopie;
    }
}

TEST_F(MainfTest, TheDerivationOfStandardLandValuesStartsANewOrOpensAnExistingDerivation)
{
    auto f = angemeldet();
    int wahl = 0;
    QList<Profildialog> profildialoge;
    QStringList protokoll;
    // wahl is read at the moment of the call, so one entry in the link table serves all three
    // triggers and ausloesen() only has to change the variable.
    f->Anbindung.Fenster[QStringLiteral("TForm_BRWAbleitung")] = [&](QWidget *, int) { return wahl; };
    f->Anbindung.Suchprofile = [&](QWidget *, Profildialog &d) {
        // The copy is taken before the fields are overwritten, so it shows what the main window
        // asked for. The values set after it are the user's answer, which the window has to pass
        // on.
        profildialoge << d;
        d.Profil_ID = 41;
        d.Profilname = QStringLiteral("BRW 2024");
        d.Ordner = QStringLiteral("7");
        return true;
    };
    // Notes name, kind and folder, and gives 55 as the id of the profile just saved. It differs
    // from the 41 of the profile dialog, so the list of calls shows which of the two the
    // derivation was started with.
    f->Anbindung.Suchprofil_Neu_Speichern = [&](const QString &name, int art, const QString &ordner, int, bool,
                                                const QStringList &) {
        protokoll << QStringLiteral("neu %1 %2 %3").arg(name).arg(art).arg(ordner);
        return 55;
    };
    f->Anbindung.Bodenrichtwertableitung = [&](QWidget *, int profil) {
        protokoll << QStringLiteral("ableitung %1").arg(profil);
    };
    // Sets the answer of the start dialog and triggers the action, so each step below reads as one
    // choice of the user.
    const auto ausloesen = [&](int w) {
        wahl = w;
        f->Aktion(QStringLiteral("Action_Ausw_BRWAbleitung"))->trigger();
    };
    ausloesen(0); // the start dialog closed without a choice
    EXPECT_TRUE(profildialoge.isEmpty());
    ausloesen(1);
    ASSERT_EQ(profildialoge.size(), 1);
    EXPECT_EQ(profildialoge[0].Profilart, 126);
    EXPECT_EQ(profildialoge[0].Modus, 0);
    EXPECT_EQ(profildialoge[0].Caption, QStringLiteral("Bodenrichtwert Ableitung speichern"));
    EXPECT_EQ(profildialoge[0].Name_Label, QStringLiteral("Name"));
    EXPECT_EQ(profildialoge[0].Liste_Label, QStringLiteral("Vorhandene Ableitungen"));
    EXPECT_EQ(profildialoge[0].Loeschen_Caption, QStringLiteral("Ableitung &löschen"));
    EXPECT_EQ(profildialoge[0].Hilfekontext, 1200050);
    // An existing derivation is opened, not saved: the profile dialog comes in its other mode with
    // its own caption and help page.
    ausloesen(2);
    ASSERT_EQ(profildialoge.size(), 2);
    EXPECT_EQ(profildialoge[1].Modus, 1);
    EXPECT_EQ(profildialoge[1].Caption, QStringLiteral("Bestehende Bodenrichtwert Ableitung öffnen"));
    EXPECT_EQ(profildialoge[1].Hilfekontext, 1300800);
    // A new derivation is saved first under the name and folder from the dialog and then started
    // with the id of the saving, 55. An existing one is started directly with the chosen 41 and
    // saves nothing. The choice 0 left no call at all.
    EXPECT_EQ(protokoll, (QStringList {QStringLiteral("neu BRW 2024 126 7"), QStringLiteral("ableitung 55"),
                                       QStringLiteral("ableitung 41")}));
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(MainfTest, TheKorvelProgramIsStartedWithTheLoginAndTheQueryModeOrTheFaultIsSaid)
{
    auto f = angemeldet();
    const QString programm = db.folder() + QStringLiteral("/korvel_start");
    {
        // An empty file is enough, as the action only checks that the path exists. The start
        // itself goes through Programm_Starten, which is replaced below, so nothing is run.
        QFile datei(programm);
        ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
    }
    // Set directly in the window's switches after the login, since they are read when the action
    // is triggered. The path has a space in it and must still arrive as one argument.
    f->Schalter.Server = QStringLiteral("srv");
    f->Schalter.Pfad = QStringLiteral("/daten/Korvel Daten");
    struct Fall {
        const char *aktion;
        QString pfad;
        bool unix;
        bool startet;
        QStringList argumente; // empty: not started
        QString meldung;
    };
    // The whole argument list as one text, with %1 for the query mode: 1 for Action_NeuWE_SS and 2
    // for Action_NeuWE_FS. It is split at the bars, not at spaces, so the path with its space
    // stays in one piece. The order of the arguments is part of the expectation.
    const QString erwartet = QStringLiteral("\\MDB_BENUTZER:Meier|\\WE_ABFRAGE:%1|\\SERVER:srv|"
                                            "\\PFAD:/daten/Korvel Daten|\\MDB_IMPORT|\\QUENDRA_PFAD:")
                             + QCoreApplication::applicationFilePath() + QStringLiteral("|\\MDB_PASSWORT:geheim");
    // The third row gets as far as the start and is told that it failed, so the arguments are
    // there as well as the message. In the fourth the path does not exist, so the start is not
    // even tried and the list stays empty.
    const Fall faelle[] = {
        {"Action_NeuWE_SS", programm, false, true, erwartet.arg(1).split(QLatin1Char('|')), {}},
        {"Action_NeuWE_FS",
         programm,
         true,
         true,
         (erwartet.arg(2) + QStringLiteral("|\\UNIX")).split(QLatin1Char('|')),
         {}},
        {"Action_NeuWE_SS", programm, false, false, erwartet.arg(1).split(QLatin1Char('|')),
         QStringLiteral("Tarnholt-Korvel konnte nicht gestartet werden.")},
        {"Action_NeuWE_SS",
         db.folder() + QStringLiteral("/fehlt"),
         false,
         true,
         {},
         QStringLiteral("Der Pfad ") + db.folder()
             + QStringLiteral("/fehlt zum Aufruf von Tarnholt-Korvel existiert nicht!")},
    };
    for (const Fall &fall : faelle) {
        QStringList gestartet;
        f->Programm_Starten = [&](const QString &p, const QStringList &argumente) {
            // Compared as files, so a different spelling of the same path is accepted.
            EXPECT_EQ(QFileInfo(p), QFileInfo(programm));
            gestartet = argumente;
            return fall.startet;
        };
        f->Schalter.Korvel_Pfad = fall.pfad;
        f->Schalter.Unix_Pfade = fall.unix;
        dialogs.messages.clear();
        f->Aktion(QString::fromLatin1(fall.aktion))->trigger();
        EXPECT_EQ(gestartet, fall.argumente) << fall.aktion << " " << fall.startet;
        EXPECT_EQ(dialogs.texts(), fall.meldung.isEmpty() ? QStringList {} : QStringList {fall.meldung});
    }
}

TEST_F(MainfTest, AnActionOfASubsystemNotInstalledSaysSoAndOpensNothing)
{
    auto f = angemeldet();
    // One action would open a window, the other a lookup table. Both have to take the caption of
    // the function into the message, so the user learns which part of the installation is absent.
    f->Aktion(QStringLiteral("Action_Stat_Gewos"))->trigger();
    f->Aktion(QStringLiteral("ActionTabBWBodenpreisIndizes"))->trigger();
    EXPECT_EQ(dialogs.texts(),
              (QStringList {QStringLiteral("Die Funktion \"GEWOS\" ist in dieser Installation nicht verfügbar."),
                            QStringLiteral("Die Funktion \"Bodenpreis-Indizes\" ist in dieser Installation nicht "
                                           "verfügbar.")}));
}

// --- link table --------------------------------------------------------------------------------

TEST_F(MainfTest, SharedModulesAndWindowsComeOnlyFromWhatTheSubsystemsRegistered)
{
    const QString auswahlfelder = QStringLiteral("TdmDBXNachschlagErweiterbareAuswahlfelder");
    for (const bool angebunden : {false, true}) {
        SCOPED_TRACE(angebunden ? "registered" : "not linked");
        // Has to be set before angemeldet(), which reads it through fenster(). Both rounds thus
        // start the same window, once with and once without the entries of the subsystems.
        subsystemeAngebunden = angebunden;
        int fenster = 0;
        auto f = angemeldet();
        if (angebunden)
            f->Anbindung.Fenster[QStringLiteral("TForm_Liste_Ort_Strasse")] = [&](QWidget *, int) {
                return ++fenster, 1;
            };
        // the shared data modules of lookup and contract, hooked into the
        // central data module by their factories
        TDM_Datenbanken *dm = DM_Datenbanken;
        // One expression for both rounds: the list must exist when the subsystems are linked and
        // must not when they are not. The casts below also give null for a null pointer, so they
        // need no check of their own.
        EXPECT_EQ(dm->Auswahllisten() != nullptr, angebunden);
        EXPECT_EQ(dynamic_cast<TdmDBXNachschlagErweiterbareAuswahlfelder *>(dm->Auswahllisten()) != nullptr,
                  angebunden);
        EXPECT_EQ(dynamic_cast<TDM_WohnungsTeileigentum *>(dm->Get_Teileigentum_Dienst()) != nullptr, angebunden);
        // a window: opened through the table, or reported as not available
        rechtGeben("CHANGE_NACHSCHLAG");
        // The right was granted just before, because the right is checked ahead of the window.
        // Without it both rounds would end in the refusal and say nothing about the link table.
        f->Aktion(QStringLiteral("ActionTabOrtStrasse"))->trigger();
        EXPECT_EQ(fenster, angebunden ? 1 : 0);
        EXPECT_EQ(dialogs.texts(),
                  angebunden ? QStringList {}
                             : QStringList {QStringLiteral("Die Funktion \"Ort/Gemeinde(teil) - Straße\" ist in "
                                                           "dieser Installation nicht verfügbar.")});
        // at the close the selection lists are unhooked before they go,
        // while the central data module is still there
        int abgemeldet = 0;
        if (angebunden) {
            // The original unhooking is copied out and called from within the replacement, so the
            // close works as usual and is only observed. It counts solely when the selection lists
            // are really gone from the central data module after it.
            const auto abmelden = f->Anbindung.Datenmodule_Abmelden.at(auswahlfelder);
            f->Anbindung.Datenmodule_Abmelden[auswahlfelder] = [&, abmelden](TDM_Datenbanken &d) {
                EXPECT_EQ(&d, dm);
                abmelden(d);
                abgemeldet += d.Auswahllisten() == nullptr ? 1 : 0;
            };
        }
        // Closed explicitly within the round, while the counter and the pointer compared in the
        // handler are still alive. The count of 1 shows that the unhooking ran, and ran once.
        f->close();
        EXPECT_EQ(abgemeldet, angebunden ? 1 : 0);
    }
}

// --- menus -------------------------------------------------------------------------------------

TEST_F(MainfTest, LookupTableActionsOpenTheTableOfTheirCaption)
{
    auto f = angemeldet();
    QList<QStringList> geoeffnet;
    // Records folder, table, group and preset value; the empty answer means that the user chose
    // nothing.
    f->Anbindung.Wert_aus_Nachschlagetabelle_Waehlen = [&](QWidget *, const QString &ordner, const QString &tabelle,
                                                           const QString &gruppe, const QString &vorgabe) {
        geoeffnet << QStringList {ordner, tabelle, gruppe, vorgabe};
        return QString();
    };
    for (const char *a : {"ActionTabBWBodenpreisIndizes", "ActionTabelleQuali", "ActionTabErschliessungsbeitraege"})
        f->Aktion(QString::fromLatin1(a))->trigger();
    ASSERT_EQ(geoeffnet.size(), 3);
    // The folder is compared with itself here, so this line checks only table, group and preset.
    // The folder is checked at the end through QDir, which is not disturbed by a different
    // spelling of the same path.
    EXPECT_EQ(geoeffnet[0], (QStringList {geoeffnet[0][0], QStringLiteral("Bodenpreis-Indizes"), {}, {}}));
    EXPECT_EQ(geoeffnet[1][1], QStringLiteral("Vergleichswerte alphanummerisch"));
    EXPECT_EQ(geoeffnet[2][1], QStringLiteral("Erschließungsbeiträge u.a."));
    EXPECT_TRUE(QDir(geoeffnet[0][0]) == QDir(nachschlagordner())) << geoeffnet[0][0].toStdString();
}

TEST_F(MainfTest, TheIndividualTableMenuListsEachTableKindOnceAndFollowsNewAndDeletedTables)
{
    const QString ordner = db.folder() + QStringLiteral("/Individualtabellen");
    QDir().mkpath(ordner);
    // An ASSERT in this lambda only leaves the lambda, not the test. A file that could not be
    // written therefore shows both here and in the comparison of the menu.
    auto schreibe = [&](const QString &name, const QByteArray &inhalt) {
        QFile d(ordner + QLatin1Char('/') + name);
        ASSERT_TRUE(d.open(QIODevice::WriteOnly));
        d.write(inhalt);
    };
    // The files hold one byte per character: \xe4 is the letter ä in Windows-1252, and the r
    // behind it ends the escape because it is no hexadecimal digit. Only the first Tabellenart
    // line of a file counts, so Zweite must not turn up in the menu.
    schreibe(QStringLiteral("a_1"), "Kopf\r\nTabellenart=M\xe4rkte\r\nTabellenart=Zweite\r\n");
    schreibe(QStringLiteral("b_1"), "Tabellenart=Pacht\n");
    // The same kind as in a_1, which gives no second entry. Together with d_1, which names no
    // kind, the four files leave just the two entries Märkte and Pacht.
    schreibe(QStringLiteral("c_1"), "Tabellenart=M\xe4rkte\n");
    schreibe(QStringLiteral("d_1"), "ohne Art\n");

    auto f = angemeldet();
    // Fetched once and used to the end of the test, so a rebuild has to refill this same menu; a
    // new menu object would leave the pointer behind. The name hides the fixture's function
    // menue(), which is not needed here.
    QMenu *menue = f->Individualtabellen_Menue();
    ASSERT_NE(menue, nullptr);
    // Reads the menu afresh at each call and writes each entry as object name and caption, with a
    // dash for a separator, so number, order and names are compared in one go.
    auto eintraege = [&] {
        QStringList e;
        for (QAction *a : menue->actions())
            e << (a->isSeparator() ? QStringLiteral("-") : a->objectName() + QLatin1Char('=') + a->text());
        return e;
    };
    EXPECT_EQ(eintraege(), (QStringList {QStringLiteral("ActionIndividualtabellenNeu=Individualtabelle &anlegen"),
                                         QStringLiteral("ActionIndividualtabellenDelete=Individualtabelle &löschen"),
                                         QStringLiteral("-"), QStringLiteral("ButtonIndividualEintrag0=Märkte"),
                                         QStringLiteral("ButtonIndividualEintrag1=Pacht")}));
    ASSERT_NE(f->Aktion(QStringLiteral("ActionIndividualEintrag1")), nullptr);

    QStringList geoeffnet;
    f->Anbindung.Wert_aus_Nachschlagetabelle_Waehlen = [&](QWidget *, const QString &o, const QString &tabelle,
                                                           const QString &, const QString &) {
        geoeffnet << QDir(o).absolutePath() + QLatin1Char('|') + tabelle;
        return QString();
    };
    // Index 4 is the second table entry: 0 and 1 are the two fixed entries, 2 is the separator and
    // 3 is Märkte.
    menue->actions().at(4)->trigger();
    EXPECT_EQ(geoeffnet, QStringList {QDir(ordner).absolutePath() + QStringLiteral("|Pacht")});

    // a new table: the editor opens on it and the menu is built anew
    f->Anbindung.Individualtabelle_Neu = [&](QWidget *, QString &name) {
        // The handler behaves like the dialog for a new table: the file is on the disk and its
        // name handed back before it returns true. The window may then open the editor on the name
        // and read the folder again.
        schreibe(QStringLiteral("e_1"), "Tabellenart=Bauland\n");
        name = QStringLiteral("Bauland");
        return true;
    };
    f->Aktion(QStringLiteral("ActionIndividualtabellenNeu"))->trigger();
    EXPECT_EQ(geoeffnet.last(), QDir(ordner).absolutePath() + QStringLiteral("|Bauland"));
    // The two fixed entries are left out by mid(2). The entries are numbered anew from 0 with each
    // rebuild, and the new kind gets the next number after those already there.
    EXPECT_EQ(eintraege().mid(2), (QStringList {QStringLiteral("-"), QStringLiteral("ButtonIndividualEintrag0=Märkte"),
                                                QStringLiteral("ButtonIndividualEintrag1=Pacht"),
                                                QStringLiteral("ButtonIndividualEintrag2=Bauland")}));

    // deleted tables leave the menu
    f->Anbindung.Individualtabelle_Loeschen = [&](QWidget *) {
        QFile::remove(ordner + QStringLiteral("/a_1"));
        QFile::remove(ordner + QStringLiteral("/c_1"));
        QFile::remove(ordner + QStringLiteral("/b_1"));
        QFile::remove(ordner + QStringLiteral("/e_1"));
        return true;
    };
    f->Aktion(QStringLiteral("ActionIndividualtabellenDelete"))->trigger();
    // With no table left the separator goes as well, so only the two fixed entries remain. The
    // actions of the entries have to go with them, or a later look-up by name would find one whose
    // table is no longer there.
    EXPECT_EQ(eintraege().size(), 2);
    EXPECT_EQ(f->Aktion(QStringLiteral("ActionIndividualEintrag0")), nullptr);
    EXPECT_TRUE(dialogs.messages.isEmpty());

    // a picture beside the tables is none and not read; a table file cut
    // short is named, and no entry is made of it
    schreibe(QStringLiteral("foto.png"), test::Bilddatei());
    // The last line has no line end, which is taken as the sign of a file cut short. The half-read
    // kind Kap must not become a menu entry, and the message names the file.
    schreibe(QStringLiteral("Kaputt_1"), "[Tabelle]\r\nTabellenart=Kap");
    // Used here to have the menu built again. The handler set above tries to remove files that are
    // gone already, which does no harm, and answers true, after which the folder is read anew with
    // the two files just written.
    f->Aktion(QStringLiteral("ActionIndividualtabellenDelete"))->trigger();
    EXPECT_EQ(eintraege().size(), 2);
    EXPECT_EQ(dialogs.texts(),
              QStringList {test::Dateiname_In_Meldung(ordner + QStringLiteral("/Kaputt_1"))
                           + QStringLiteral(" endet mitten in einer Zeile (ihrer letzten Zeile fehlt der "
                                            "Zeilenumbruch): Sie ist wohl abgeschnitten und wird nicht gelesen.")});
}

TEST_F(MainfTest, OptionalMenuEntriesFollowTheSwitches)
{
    struct Fall {
        QStringList schalter;
        bool grafik;
        const char *webgis; // null: hidden
        bool korvel;
        bool schnellimport;
    };
    // Without any switch only the graphics settings are offered. Each of the two viewer switches
    // hides them and shows the web GIS entry under its own caption. The other two switches bring
    // their entry independently: \FAST_IMPORT the import acceleration, \WE_PFAD the menu of the
    // other program.
    const Fall faelle[] = {
        {{}, true, nullptr, false, false},
        {{QStringLiteral("\\GMVIEWER_START"), QStringLiteral("\\FAST_IMPORT")},
         false,
         "GIS-GeoMedia (VIEWER)",
         false,
         true},
        {{QStringLiteral("\\WEBGIS_INTERGRAPH_START"), QStringLiteral("\\WE_PFAD:/opt/korvel")},
         false,
         "WebGis-Intergraph",
         true,
         false},
    };
    for (const Fall &fall : faelle) {
        auto f = angemeldet(fall.schalter);
        EXPECT_EQ(f->Aktion(QStringLiteral("ActionEinstGrafikanbindung"))->isVisible(), fall.grafik);
        QAction *webgis = f->Aktion(QStringLiteral("ActionWebGis_Intergraph"));
        EXPECT_EQ(webgis->isVisible(), fall.webgis != nullptr);
        // The caption is only compared when the entry shows, as a null pointer in the table stands
        // for a hidden one and is no text.
        if (fall.webgis) {
            EXPECT_EQ(webgis->text(), QString::fromUtf8(fall.webgis));
        }
        QMenu *korvel = menue(*f, QStringLiteral("Tarnholt-Korvel"));
        ASSERT_NE(korvel, nullptr);
        // A menu is shown or hidden through its menu action. The menu object exists either way, so
        // it is asserted to be found even where it must not be visible.
        EXPECT_EQ(korvel->menuAction()->isVisible(), fall.korvel);
        EXPECT_EQ(f->Aktion(QStringLiteral("ActionImportbeschleunigung"))->isVisible(), fall.schnellimport);
    }
}

// Every entry of the menu "Formbriefe/Erhebungsbögen" is a letter of the
// form letters' declaration, and each template it names is shipped.
TEST_F(MainfTest, EveryFormLetterOfTheMenusHasItsTemplatesShipped)
{
    auto f = angemeldet();
    QMenu *formbriefe = menue(*f, QString::fromUtf8("Formbriefe/Erhebungsbögen"));
    ASSERT_NE(formbriefe, nullptr);
    const QStringList mitgeliefert = documents::Formbrieferzeugung::Mitgelieferte();
    int eintraege = 0;
    // A std::function and not auto, because the lambda has to call itself through its own name to
    // go down into the submenus.
    std::function<void(QMenu *)> durchgehen = [&](QMenu *m) {
        for (QAction *a : m->actions()) {
            if (a->menu()) {
                durchgehen(a->menu());
                continue;
            }
            if (a->isSeparator())
                continue;
            ++eintraege;
            // The object name of the menu action is the key into the declaration. An ASSERT
            // failing in here leaves only the current menu; the count at the end would then differ
            // as well.
            const documents::Formbriefe::Aktion *brief = documents::Formbriefe::Aktion_Von(a->objectName());
            ASSERT_NE(brief, nullptr) << a->objectName().toStdString();
            for (const char *datei : {brief->Anschreiben, brief->Fragebogen, brief->Ausstattung}) {
                // A letter need not use all three templates. Empty names and the two markers for
                // templates still to come name no file and are passed over; the rest must be among
                // the shipped ones, whatever the case of their letters.
                const QString name = QString::fromUtf8(datei);
                if (name.isEmpty() || name == documents::Formbriefe::kNochZuErmitteln
                    || name == documents::Formbriefe::kFehltNoch)
                    continue;
                EXPECT_TRUE(mitgeliefert.contains(name, Qt::CaseInsensitive))
                    << a->objectName().toStdString() << ": " << datei;
            }
        }
    };
    durchgehen(formbriefe);
    // every declared letter but the hotels' (which no menu offers) is there
    EXPECT_EQ(eintraege, int(documents::Formbriefe::Aktionen().size()) - 1);
}

// --- the dialogs of the shell --------------------------------------------------------------

TEST_F(MainfTest, SettingsActionsOpenTheDialogOnTheirPageAndTheSettingsAreReadAgain)
{
    auto f = angemeldet();
    rechtGeben("PROGRAMMEINSTELLUNGEN");
    // The address is kept to show that the settings are read again into the same object. Others
    // hold pointers to it, and they would be left with a dead one if it were replaced after each
    // dialog.
    TModulspezifische_Einstellungen *vorher = f->Modulspezifische_Einstellungen();
    for (const auto &[aktion, seite] : {std::pair {"ActionEinstDatum", "TS_Datum"},
                                        std::pair {"ActionEinstPfadeinstellungen", "TS_Pfadeinstellungen"}}) {
        QString aktiv;
        // A structured binding such as seite could not simply be captured by a lambda before
        // C++20, so it is copied into a variable of the same name.
        beimNaechstenDialog([&, seite = seite](QWidget *w) {
            auto *d = qobject_cast<TQZ_EinstellungenF *>(w);
            if (d && d->Aktive_Seite())
                aktiv = d->Aktive_Seite()->objectName();
            // a value stored while the dialog is open
            modul.Schreibe_RegString(modul.QZ_ModulRegKey, QStringLiteral("Dateiablage"),
                                     QStringLiteral("Textvorlagen"), db.folder() + QLatin1Char('/') + seite);
        });
        f->Aktion(QString::fromLatin1(aktion))->trigger();
        EXPECT_EQ(aktiv, QString::fromLatin1(seite));
        EXPECT_EQ(f->Modulspezifische_Einstellungen(), vorher);
        // The helper rejected the dialog, and still the value written while it was open is found
        // here. So the settings are read again however the dialog is closed. Each page writes its
        // own name as the ending, so the second round cannot pass on the first one's value.
        EXPECT_TRUE(f->Modulspezifische_Einstellungen()->Pfad_Textvorlagen.endsWith(QString::fromLatin1(seite)))
            << f->Modulspezifische_Einstellungen()->Pfad_Textvorlagen.toStdString();
        // The form base class holds a pointer to the window's standard settings. After the
        // settings have been read again it must point to the object the window owns now.
        EXPECT_EQ(TForm_Std::Dienste().Standardeinstellungen, f->Standardeinstellungen.get());
    }
}

TEST_F(MainfTest, HelpActionsOpenTheAboutBoxAndTheCalculator)
{
    auto f = angemeldet();
    QString copyright;
    // Starts at a value the box cannot give, so a box that did not open shows as -1 and not as an
    // empty list.
    int zeilen = -1;
    beimNaechstenDialog([&](QWidget *w) {
        if (auto *box = qobject_cast<TInfoScreenF *>(w)) {
            copyright = box->Copyright;
            zeilen = box->Anzahl_Erweiterungen;
        }
    });
    f->Aktion(QStringLiteral("Action_Hilfe_Info"))->trigger();
    EXPECT_EQ(copyright, f->Versionsdaten.LegalCopyright.left(4));
    EXPECT_EQ(zeilen, 1); // the web export only: no GIS link, no ALKIS interface

    bool rechner = false;
    // Here w may be null as well if no window came up; the cast then gives null and rechner stays
    // false.
    beimNaechstenDialog([&](QWidget *w) { rechner = qobject_cast<TForm_Calculator *>(w) != nullptr; });
    f->Aktion(QStringLiteral("Action_Extras_Taschenrechner"))->trigger();
    EXPECT_TRUE(rechner);
}

TEST_F(MainfTest, AMissingManualIsReported)
{
    auto f = angemeldet();
    // The manual is not installed beside the test program. The message names the file only and
    // leaves out its path, as with the help files.
    f->Aktion(QStringLiteral("ActionStatKriterienBBR"))->trigger();
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.texts()[0], QStringLiteral("Die PDF-Datei \"Statistik BBR.pdf\" kann nicht gefunden werden."));
}

// --- maintenance and GIS entry ----------------------------------------------------------------

TEST_F(MainfTest, MaintenanceNoticeLocksTheMainActionsAndClosesTheProgramAfterFiveMinutes)
{
    auto f = angemeldet();
    const QDateTime start(QDate(2024, 3, 4), QTime(10, 0, 0));
    QDateTime uhr = start;
    // The window asks this function for the time, and it returns the test's variable. Moving uhr
    // forward lets five minutes pass without waiting.
    f->Uhr = [&] { return uhr; };
    MainWindowLink::current().Wartung_Ankuendigen();
    // The deadline is the time of the notice plus five minutes, 10:00:00 becoming 10:05:00.
    // value(0) gives an empty text if no message came, so the check fails without breaking off.
    EXPECT_TRUE(dialogs.texts().value(0).contains(QStringLiteral("Das Programm wird sich in 5min selbst beenden (um "
                                                                 "10:05:00 Uhr)")));
    for (const QString &name : Wartung::Gesperrte_Aktionen())
        EXPECT_FALSE(f->Aktion(name)->isEnabled()) << name.toStdString();
    EXPECT_FALSE(menue(*f, QStringLiteral("Kaufpreiserfassung"))->menuAction()->isEnabled());
    // Closing stays possible during the countdown, while the actions that begin new work are
    // locked.
    EXPECT_TRUE(f->Aktion(QStringLiteral("ActionSchliessen"))->isEnabled());
    EXPECT_TRUE(f->Wartungsreaktion().Timer_Wartung_Close.isActive());

    dialogs.messages.clear();
    // At 10:04:10 there are 50 seconds left, which the reminder gives as 1 min. The timer's
    // handler is called directly, so the test does not depend on when the real timer fires.
    uhr = start.addSecs(4 * 60 + 10);
    f->Wartungsreaktion().Timer_Wartung_CloseTimer();
    // the reminder shows at the next turn of the event loop
    QCoreApplication::sendPostedEvents(&f->Wartungsreaktion());
    EXPECT_EQ(dialogs.texts(),
              QStringList {QStringLiteral("Tarnholt-Quendra wird in 1 min. automatisch beendet (um 10:05:00 Uhr).")});
    EXPECT_FALSE(f->Wartung_Beenden);

    // The deadline is reached exactly, and that is enough to close. The window object itself still
    // exists after this, but its data modules are gone, so nothing may be asked of DM_Datenbanken
    // any more.
    uhr = start.addSecs(5 * 60);
    f->Wartungsreaktion().Timer_Wartung_CloseTimer();
    EXPECT_TRUE(f->Wartung_Beenden);
    EXPECT_EQ(DM_Datenbanken, nullptr); // closed: the data modules are freed
}

TEST_F(MainfTest, TheGisEntryOffersItsTopicAndShowsTheFoundContractsInTheSearchResult)
{
    // Both settings are written before the login, because the start-up decides from them whether
    // the server of the GIS entry is started.
    modul.SetGrafikanbindung_ArtGrafikanbindung(2);
    modul.SetVexaLink_DDEServerAktiv(true);
    auto f = angemeldet();
    auto *gis = dynamic_cast<GisEingang *>(f->GIS_Eingang());
    ASSERT_NE(gis, nullptr);
    EXPECT_TRUE(gis->Server().Aktiv());
    EXPECT_EQ(gis->Server().Thema(), QStringLiteral("QZQuendraServer"));
    // Kept now, since the server that knows the path is gone after the close. The path is then
    // used to show that the socket file was removed and leaves nothing for a later start to trip
    // over.
    const QString socket = gis->Server().Pfad();
    // The macro is carried out by a direct call, without a client on the socket. Its hits have to
    // arrive in the recorded result list as one search, and without any message.
    gis->Makro_Ausfuehren({QStringLiteral("Musterdorf#1#23#0")});
    ASSERT_EQ(suchergebnis.idListen.size(), 1);
    EXPECT_EQ(suchergebnis.idListen[0].first, 222); // contract IDs: the parcels were searched already
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.texts().join(QLatin1Char('|')).toStdString();
    f->close();
    EXPECT_EQ(f->GIS_Eingang(), nullptr);
    EXPECT_FALSE(QFileInfo::exists(socket));
}

TEST_F(MainfTest, ClosingIsHeldOnlyByAWorkWindowThatRefusesToClose)
{
    auto f = angemeldet();
    f->show();
    // a closed child that is only hidden (a wait window on its way out)
    QMdiSubWindow *versteckt = f->mdiArea()->addSubWindow(new QWidget);
    // Without this attribute the child stays in the window area after being hidden. The main
    // window must not take it for an open work window, neither at the refused close nor at the
    // later one.
    versteckt->setAttribute(Qt::WA_DeleteOnClose, false);
    versteckt->hide();
    // a child that refuses, as an open contract whose closing is denied
    struct Verweigert : QWidget {
        bool erlaubt = false;
        // Accepting or ignoring the close event is how Qt lets a window agree to or refuse its
        // closing; the main window has to take the refusal over for itself.
        void closeEvent(QCloseEvent *e) override { erlaubt ? e->accept() : e->ignore(); }
    };
    auto *kind = new Verweigert;
    f->mdiArea()->addSubWindow(kind)->show();
    // close() gives false when the event was ignored. The program then goes on as before, so
    // Beendet() must not have been set on the way.
    EXPECT_FALSE(f->close());
    EXPECT_FALSE(f->Beendet());
    kind->erlaubt = true;
    EXPECT_TRUE(f->close());
}

// "Beenden" ends the program while other top-level windows are about (a
// window of its own, one only hidden): the event loop stops with the main
// window.
TEST_F(MainfTest, EndingStopsTheEventLoopWhateverWindowIsLeft)
{
    auto f = angemeldet();
    f->show();
    // Qt ends the event loop by itself only when the last visible window closes. This one stays
    // open, so the loop can only stop because the action ends it explicitly.
    QWidget eigenes;
    eigenes.show();
    QWidget versteckt;
    versteckt.show();
    versteckt.hide();
    // The action has to run inside the loop, since ending a loop that has not begun has no effect.
    // Naming the window as the context drops the call if the window is gone by then.
    QTimer::singleShot(0, f.get(), [&] { f->Aktion(QStringLiteral("ActionBeenden"))->trigger(); });
    // A way out after five seconds, so a loop that does not stop fails the test and does not hang
    // it. The code 7 differs from the 0 of an ordinary end, which is what the next check looks at.
    QTimer::singleShot(5000, qApp, [] { QCoreApplication::exit(7); });
    EXPECT_EQ(QApplication::exec(), 0);
    EXPECT_TRUE(f->isHidden());
}

// --- outside libraries ------------------------------------------------------------------------------

// A folder holding the test library under the names of the outside libraries.
class Bibliotheken
{
public:
    explicit Bibliotheken(bool mitEintraegen)
    {
        // Two builds of the same test library lie beside the test program: one has the entry
        // functions, the other lacks them. They tell a library that cannot be called from one that
        // cannot be found.
        const QString quelle = QCoreApplication::applicationDirPath() + QStringLiteral("/mainf_plugins/")
                               + (mitEintraegen ? QStringLiteral("libmainf_testplugin_mit.so")
                                                : QStringLiteral("libmainf_testplugin_ohne.so"));
        // One file is copied under the name of each outside library, with lib in front and .so
        // behind, the form in which the loader looks for them on Linux.
        for (const QString &name : {plugins::kQuendraIEX, plugins::kInfodaten, plugins::kDatenkiosk})
            QFile::copy(quelle, m_dir.filePath(QStringLiteral("lib") + name + QStringLiteral(".so")));
        // the library with entries records its calls here
        if (mitEintraegen)
            qputenv("QZ_PLUGIN_PROTOKOLL", protokollDatei().toUtf8());
    }
    QString ordner() const { return m_dir.path(); }
    QString protokollDatei() const { return m_dir.filePath(QStringLiteral("protokoll.txt")); }
    QString protokoll() const
    {
        // A protocol that was not written gives an empty text, so a library that was not called
        // compares as having no calls.
        QFile f(protokollDatei());
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

private:
    QTemporaryDir m_dir;
};

TEST(MainfPlugins, TownInformationIsLoadedByNameAndReportsItsEntryAndResult)
{
    RecordingDialogs dialogs;
    TMainF f;
    // Three folders for three stages: no library at all, a library without the entry, a library
    // that can be called. The protocol variable is set by mit only and is not disturbed by ohne.
    QTemporaryDir leer;
    Bibliotheken ohne(false);
    Bibliotheken mit(true);
    struct Fall {
        QString ordner;
        QString plz;
        QString meldung;
        MessageType art;
    };
    const Fall faelle[] = {
        {leer.path(), QStringLiteral("53111"),
         QStringLiteral("DLL konnte nicht geladen werden.\r\nDie Bibliothek \"libInfodaten.so\" der Schnittstelle "
                        "Infodaten fehlt im Ordner \"%1\". Sie gehört nicht zu Quendra: die Geschäftsstelle erhält "
                        "sie vom Anbieter der Schnittstelle und legt sie dort ab.")
             .arg(leer.path()),
         MessageType::Error},
        {ohne.ordner(), QStringLiteral("53111"), QStringLiteral("Startfunktion konnte in DLL nicht gefunden werden."),
         MessageType::Error},
        {mit.ordner(), QString(), QStringLiteral("DLL wurde nicht erfolgreich beendet."), MessageType::Information},
        {mit.ordner(), QStringLiteral("53111"), QString(), MessageType::Information},
    };
    for (const Fall &fall : faelle) {
        dialogs.messages.clear();
        // The search is limited to the folder of the case, so a library installed on the machine
        // cannot change the outcome.
        f.Bibliotheksordner = {fall.ordner};
        f.Starte_Infodaten(fall.plz, QStringLiteral("Bonn"));
        if (fall.meldung.isEmpty()) {
            EXPECT_TRUE(dialogs.messages.isEmpty());
            continue;
        }
        ASSERT_EQ(dialogs.messages.size(), 1);
        EXPECT_EQ(dialogs.messages[0].text, fall.meldung);
        EXPECT_EQ(dialogs.messages[0].type, fall.art);
    }
    // Only the last two cases reached the entry. The call without a postcode was made as well and
    // is in the protocol; it was the library's result that led to the message that it did not end
    // successfully.
    EXPECT_EQ(mit.protokoll(), QStringLiteral("StarteInfodaten||Bonn|WIN1252\nStarteInfodaten|53111|Bonn|WIN1252\n"));

    // a file of that name that is no library: the file and the loader's reason
    QTemporaryDir kaputt;
    {
        QFile datei(kaputt.filePath(QStringLiteral("libInfodaten.so")));
        ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
        datei.write("keine Bibliothek");
    }
    dialogs.messages.clear();
    f.Bibliotheksordner = {kaputt.path()};
    f.Starte_Infodaten(QStringLiteral("53111"), QStringLiteral("Bonn"));
    ASSERT_EQ(dialogs.messages.size(), 1);
    // Only the beginning is compared, because the reason that follows the colon comes from the
    // system's loader and differs between systems.
    EXPECT_TRUE(dialogs.messages[0].text.startsWith(
        QStringLiteral("DLL konnte nicht geladen werden.\r\nDie Bibliothek \"%1\" lässt sich nicht laden: ")
            .arg(kaputt.filePath(QStringLiteral("libInfodaten.so")))))
        << dialogs.messages[0].text.toStdString();
}

TEST(MainfPlugins, TheShopGetsTheBuildingOfTheObjectKindAndWritesItsResultsBack)
{
    RecordingDialogs dialogs;
    TMainF f;
    Bibliotheken mit(true);
    f.Bibliotheksordner = {mit.ordner()};
    // The contract entry would supply this id. It has to reach the library for some object kinds
    // only, which the two calls below tell apart.
    f.Anbindung.Aktuelles_Gebaeude_ID = [] { return 77; };
    QString wert1 = QStringLiteral("vorher");
    TMainF::Datenkiosk_Werte werte;
    werte.Wert1 = &wert1;
    // Same arguments but for the object kind: with 12 the protocol shows the building 77, with 5
    // it shows 0. The library writes its answer through the pointer in werte, so wert1 has to live
    // until the call returns and no longer holds vorher afterwards.
    f.Starte_Datenkiosk(true, false, true, werte, QStringLiteral("12"));
    f.Starte_Datenkiosk(true, false, true, werte, QStringLiteral("5"));
    EXPECT_EQ(wert1, QStringLiteral("Antwort"));
    EXPECT_EQ(f.Datenkiosk_Ergebnis1, 7);
    EXPECT_EQ(mit.protokoll(), QStringLiteral("StarteDatenkiosk|12|77|4\nStarteDatenkiosk|5|0|4\n"));
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(MainfTest, ContractImportCallsTheMakersLibraryWithTheChosenFile)
{
    Bibliotheken mit(true);
    Bibliotheken ohne(false);
    const QString datei = db.folder() + QStringLiteral("/vertraege.qzx");
    // The chosen file only has to exist; the test library does no more than record its name.
    QFile(datei).open(QIODevice::WriteOnly);
    // Overrides the false written by the constructor, and does so before the login, as the
    // start-up reads it together with the switch \FAST_IMPORT.
    modul.Schreibe_RegBool(modul.QZ_ModulRegKey, QStringLiteral("FastImport"), QStringLiteral("useFastImport"), true);
    auto f = angemeldet({QStringLiteral("\\FAST_IMPORT")});
    rechtGeben("IMPORTIEREN");
    // Replaces the file dialog. It checks that a file to open is asked for, with the ending of the
    // exchange files, and gives back the prepared one.
    f->Dateiauswahl = [&](bool speichern, const QString &endung, const QString &, const QString &) {
        EXPECT_FALSE(speichern);
        EXPECT_EQ(endung, QStringLiteral("qzx"));
        return datei;
    };
    QAction *aktion = f->Aktion(QStringLiteral("ActionDatenImportieren"));
    // The first round calls the entry, the second finds a library without it. One message in all
    // therefore belongs to the second round, and the single protocol line to the first.
    for (const QString &ordner : {mit.ordner(), ohne.ordner()}) {
        f->Bibliotheksordner = {ordner};
        aktion->trigger();
        // The action is locked while it runs and has to be free again after success as well as
        // after failure, or the second round would not start at all.
        EXPECT_TRUE(aktion->isEnabled());
    }
    EXPECT_EQ(dialogs.texts(), QStringList {QStringLiteral("Importfunktion konnte in DLL nicht gefunden werden.")});
    EXPECT_EQ(mit.protokoll(),
              QStringLiteral("StarteImport|%1|1|%2\n").arg(datei, f->Versionsdaten.FileVersion.left(5)));
    EXPECT_TRUE(f->Schnellimport_Aktiv);
    // The folder of the chosen file is kept in the settings for the next import or export.
    // Comparing as QDir leaves a closing slash out of account.
    EXPECT_EQ(QDir(modul.GetImportExport_Pfad()), QDir(db.folder()));
}

TEST(MainfPlugins, TheExportEntryGetsTheContractsOneALine)
{
    Bibliotheken mit(true);
    plugins::Exportaufruf a;
    // The ids are handed over as one text with a line break between them and none at the end, so 3
    // and 8 appear in the protocol as 3, a new line and 8.
    a.IDs = {QStringLiteral("3"), QStringLiteral("8")};
    a.Datei = QStringLiteral("/tmp/aus.qzx");
    a.Version = QStringLiteral("17.3.");
    // The empty first folder holds no library of that name, and the search has to go on to the
    // next folder and find it there.
    EXPECT_EQ(plugins::Starte_Export({QString(), mit.ordner()}, a), plugins::Aufruf::Erfolg);
    EXPECT_EQ(mit.protokoll(), QStringLiteral("StarteExport|3\n8|/tmp/aus.qzx|17.3.\n"));
}

} // namespace

// --- the window ---------------------------------------------------------------------------

TEST_F(MainfTest, OpensMaximisedFirstThenWhereItWasClosed)
{
    // The geometry is stored in the registry beyond the end of a window. Without removing it, a
    // window closed by an earlier test would decide where this first one opens.
    qz::Registry().deleteValue(QStringLiteral("Software\\QZSoftware\\QUENDRA\\Fenster\\MainF"),
                               QStringLiteral("Geometrie"));
    const QRect frei = QApplication::primaryScreen()->availableGeometry();
    // Reckoned from the corner of the usable area, so the place lies on the screen and clear of a
    // panel, and the window need not be moved when it is restored.
    const QRect ort(frei.topLeft() + QPoint(40, 60), QSize(640, 420));
    {
        auto f = angemeldet();
        f->Fenster_Zeigen();
        EXPECT_TRUE(f->isMaximized());
        EXPECT_FALSE(f->windowTitle().startsWith(QLatin1Char(' ')));
        // Brought out of the maximised state first, since the size set next is meant for the
        // normal window and the state is remembered at the close too.
        f->showNormal();
        f->setGeometry(ort);
        // Lets the move and the change of size be carried out before the close stores the
        // geometry; otherwise the place stored could still be the old one.
        QApplication::processEvents();
        f->close();
    }
    auto f = angemeldet();
    f->Fenster_Zeigen();
    EXPECT_FALSE(f->isMaximized());
    EXPECT_EQ(f->geometry(), ort);
    f->close();
}

TEST_F(MainfTest, TheHelpButtonsOfTheToolBarLookDifferent)
{
    auto f = angemeldet();
    QList<QImage> bilder;
    for (const char *name : {"Action_Hilfe_Bedienhinweise", "Action_Hilfe_Fachbezogene", "Action_Hilfe_Gesetze",
                             "Action_Hilfe_Info", "Action_Hilfe_Eigene"}) {
        QAction *a = f->Aktion(QString::fromLatin1(name));
        ASSERT_NE(a, nullptr) << name;
        // All icons are drawn at the same size of 16 by 16, as the comparison of images goes by
        // their pixels. Two actions with different icon files but the same picture would be caught
        // too.
        const QImage bild = a->icon().pixmap(16, 16).toImage();
        EXPECT_FALSE(bild.isNull()) << name;
        // Each picture is compared with all those before it, so every pair among the names is
        // covered once.
        EXPECT_FALSE(bilder.contains(bild)) << name;
        bilder << bild;
    }
}
