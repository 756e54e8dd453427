// The plausibility check of the open contract.

#include "core/db_utils.h"
#include "core/mainwindowlink.h"
#include "core/plausiprotokoll.h"
#include "core/tdm_datenbanken.h"
#include "core/tmodulspezifische_einstellungen.h"
#include "platform/data/query.h"
#include "platform/firebird/database.h"
#include "platform/firebird/statement.h"
#include "platform/firebird/transaction.h"
#include "tests/support/programmfenster.h"
#include "tests/support/recordingdialogs.h"
#include "tests/support/testdatabase.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QFile>

using namespace qz;

namespace {

// One row for the table PLAUSIBILITAET; regeln assigns the ID from the position in the list.
struct Regel {
    const char *bez;
    const char *beschreibung;
    // Selects the contracts the rule objects to, by their ID. The rule fails when the checked
    // contract is among them.
    const char *sql;
    // An ID of N_PLAUSI_MELDUNGSART. Nothing enforces this here, and one case uses 9, which has no
    // row.
    int meldungsart;
    int aktiv;
};

// Returns every contract, so also the checked one: the rule fails.
const char *const kImmer = "SELECT ID FROM VERTRAGSDATEN";
// No contract has the ID -1, so the result is empty and the rule passes.
const char *const kNie = "SELECT ID FROM VERTRAGSDATEN WHERE ID = -1";
// UNION ALL keeps duplicates, so the checked contract comes back twice.
const char *const kDoppelt = "SELECT ID FROM VERTRAGSDATEN UNION ALL SELECT ID FROM VERTRAGSDATEN";

// Gives each test its own database with contract 1 and three message kinds. Rules are added by
// regeln, the module under test comes from oeffne, and gespeichert reads back what was really
// committed.
class PlausiTest : public ::testing::Test
{
protected:
    PlausiTest()
        : window(db.folder())
    {
        // Must come before admin connects, since admin opens the file under its new name.
        QFile::rename(db.path(), db.folder() + QStringLiteral("/quendra.gdb"));
        admin.setDatabaseName(db.folder() + QStringLiteral("/quendra.gdb"));
        admin.open();
        if (!Table_Exists(admin, QStringLiteral("N_PLAUSI_MELDUNGSART"))) {
            admin.executeImmediate(QStringLiteral("CREATE TABLE N_PLAUSI_MELDUNGSART (ID INTEGER NOT NULL PRIMARY KEY, "
                                                  "BEZ VARCHAR(50), PRIORITAET INTEGER, SORT_ORDER INTEGER)"));
            // A new table is open only to its owner. The rule-test user on the next line gets no
            // more than SELECT.
            admin.executeImmediate(QStringLiteral("GRANT ALL ON N_PLAUSI_MELDUNGSART TO QZDBUSER"));
            admin.executeImmediate(QStringLiteral("GRANT SELECT ON N_PLAUSI_MELDUNGSART TO SQL_TESTER"));
        }
        // The old kinds go first, or the fixed IDs could collide with the primary key. By priority
        // the order is Hinweis 10, Warnung 30, Fehler 50, which differs from both the ID order and
        // the alphabet, so a wrong sort shows.
        for (const char *sql : {
                 "DELETE FROM N_PLAUSI_MELDUNGSART",
                 "INSERT INTO N_PLAUSI_MELDUNGSART (ID, BEZ, PRIORITAET) VALUES (1, 'Fehler', 50)",
                 "INSERT INTO N_PLAUSI_MELDUNGSART (ID, BEZ, PRIORITAET) VALUES (2, 'Hinweis', 10)",
                 "INSERT INTO N_PLAUSI_MELDUNGSART (ID, BEZ, PRIORITAET) VALUES (3, 'Warnung', 30)",
                 "INSERT INTO VERTRAGSDATEN (ID, REG_NR_STR, REG_NR, REG_JAHR) VALUES (1, '17', 17, 2023)",
             })
            admin.executeImmediate(QString::fromUtf8(sql));
    }

    void regeln(std::initializer_list<Regel> liste)
    {
        // Counts from 1 on each call, so a test that loads a second set of rules empties the table
        // first.
        int id = 0;
        for (const Regel &r : liste) {
            // Each rule is committed on its own, because the module reads the rules over another
            // connection and sees only committed rows.
            fb::Transaction t(&admin);
            t.start();
            fb::Statement s(&admin, &t);
            s.setSql(
                QStringLiteral("INSERT INTO PLAUSIBILITAET (ID, BEZ, BESCHREIBUNG, SQLSTATEMENT, MELDUNGSART, AKTIV) "
                               "VALUES (:ID, :BEZ, :BESCHREIBUNG, :SQLSTATEMENT, :MELDUNGSART, :AKTIV)"));
            s.param(QStringLiteral("ID")).setValue(++id);
            s.param(QStringLiteral("BEZ")).setValue(QString::fromUtf8(r.bez));
            s.param(QStringLiteral("BESCHREIBUNG")).setValue(QString::fromUtf8(r.beschreibung));
            s.param(QStringLiteral("SQLSTATEMENT")).setValue(QString::fromUtf8(r.sql));
            s.param(QStringLiteral("MELDUNGSART")).setValue(r.meldungsart);
            s.param(QStringLiteral("AKTIV")).setValue(r.aktiv);
            s.execute();
            t.commit();
        }
    }

    // PLAUSI_MELDUNGSART and PLAUSI_PRUEFDATUM of the contract as stored.
    QVariantList gespeichert()
    {
        // A new transaction per call, so that it sees what the module has committed since the last
        // one. Edits the module has not committed stay invisible.
        fb::Transaction t(&admin);
        t.start();
        fb::Statement s(&admin, &t);
        // The number of contracts comes along as a third value, so comparing two results also
        // shows whether a rule deleted any.
        s.setSql(QStringLiteral("SELECT PLAUSI_MELDUNGSART, PLAUSI_PRUEFDATUM, (SELECT COUNT(*) FROM VERTRAGSDATEN) "
                                "FROM VERTRAGSDATEN WHERE ID = 1"));
        s.execute();
        // Taken before the statement is closed, as the row is gone afterwards.
        QVariantList werte {s.value(0), s.value(1), s.value(2)};
        s.close();
        t.commit();
        return werte;
    }

    // A module with the contract open for editing or reading.
    std::unique_ptr<TDM_Datenbanken> oeffne(bool nurLesen)
    {
        // The caller owns the module. Null means that the connection or the contract could not be
        // opened, so callers assert on the result first.
        auto dm = std::make_unique<TDM_Datenbanken>();
        if (!dm->Check_Connection())
            return nullptr;
        dm->Benutzer_Name = QStringLiteral("Verwalter");
        if (!dm->Open_Vertragsdaten(1, nurLesen))
            return nullptr;
        return dm;
    }

    // Declared first because the constructor passes its folder to window. Members are destroyed in
    // reverse order, so admin goes before the database it is connected to.
    test::TestDatabase db;
    test::ProgrammFenster window;
    // Supplies the prepared answers and records messages and wait notices, so no test stops at a
    // real dialog.
    test::RecordingDialogs dialogs;
    // A connection apart from the module's own, used to prepare data and to check what was stored.
    fb::Database admin;
};

// Asked before an editable contract is checked, hence the first message wherever a test opens one
// for editing.
const QString kFrage = QStringLiteral("Damit der Vertrag geprüft werden kann, muss dieser gespeichert werden.\r\n"
                                      "Soll der Vertrag nun gespeichert werden?");

} // namespace

TEST_F(PlausiTest, OfferedKindsFollowTheirPriority)
{
    TDM_Datenbanken dm;
    ASSERT_TRUE(dm.Check_Connection());
    // Ascending priority, so the gravest kind comes last.
    EXPECT_EQ(dm.Get_Plausi_Meldungsarten(),
              (QStringList {QStringLiteral("Hinweis"), QStringLiteral("Warnung"), QStringLiteral("Fehler")}));
}

TEST_F(PlausiTest, RunsEveryActiveRuleAndStoresTheDecisiveKind)
{
    struct Fall {
        const char *name;
        std::initializer_list<Regel> regeln;
        // The kind expected in the contract, or nullptr when the field must be null.
        const char *meldungsart;
        // One entry per active rule, in the order of the rules.
        QStringList ergebnisse;
        const char *erfolgreich;
        const char *fehlerhaft;
    };
    // In the first case the inactive rule would fail if it ran, so 2/2 shows that it is neither
    // run nor counted. In the second Fehler with priority 50 beats Hinweis with 10, although the
    // Hinweis rule fails last.
    const Fall faelle[] = {
        {"alle bestanden",
         {{"Preis", "Kaufpreis fehlt", kNie, 1, 1},
          {"Alt", "inaktiv", kImmer, 1, 0},
          {"Datum", "Datum fehlt", kNie, 2, 1}},
         "erfolgreich",
         {QStringLiteral("Erfolgreich"), QStringLiteral("Erfolgreich")},
         "2/2",
         "0/2"},
        // the failed kind with the highest priority decides, not the last
        // failed rule; a rule naming the contract twice fails once
        {"zwei verletzt",
         {{"Preis", "Kaufpreis fehlt", kImmer, 1, 1},
          {"Datum", "Datum fehlt", kNie, 3, 1},
          {"Doppelt", "zweimal", kDoppelt, 2, 1}},
         "Fehler",
         {QStringLiteral("Fehlgeschlagen"), QStringLiteral("Erfolgreich"), QStringLiteral("Fehlgeschlagen")},
         "1/3",
         "2/3"},
        {"ohne bekannte Art",
         {{"Preis", "Kaufpreis fehlt", kImmer, 9, 1}},
         nullptr,
         {QStringLiteral("Fehlgeschlagen")},
         "0/1",
         "1/1"},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        admin.executeImmediate(QStringLiteral("DELETE FROM PLAUSIBILITAET"));
        // The old kind makes a missing write visible: 'alt' would survive in the field.
        admin.executeImmediate(
            QStringLiteral("UPDATE VERTRAGSDATEN SET PLAUSI_MELDUNGSART = 'alt', PLAUSI_PRUEFDATUM = NULL"));
        regeln(f.regeln);
        window.protokolle.clear();
        dialogs.messages.clear();
        // Answers the question to save; the check goes on only after Yes.
        dialogs.answers = {ModalResult::Yes};
        std::unique_ptr<TDM_Datenbanken> dm = oeffne(false);
        ASSERT_TRUE(dm);
        ASSERT_FALSE(dm->Get_Read_Only());
        dm->Plausi_Pruefung(1);

        // ASSERT, because the next line reads the first message.
        ASSERT_EQ(dialogs.texts(), QStringList {kFrage});
        EXPECT_EQ(dialogs.messages[0].type, MessageType::Information);
        EXPECT_TRUE(dialogs.waits.contains(QStringLiteral("Vertrag wird geprüft.")));
        EXPECT_EQ(dialogs.openWaits, 0);
        // The rules run over a connection of their own, which must be closed again after the
        // check.
        EXPECT_FALSE(dm->IBDatabase_SQLTest->isConnected());
        ASSERT_EQ(window.protokolle.size(), 1);
        const TPlausiProtokoll &p = window.protokolle[0];
        EXPECT_EQ(p.Ergebnisse, f.ergebnisse);
        EXPECT_EQ(p.Erfolgreich, QString::fromLatin1(f.erfolgreich));
        EXPECT_EQ(p.Fehlerhaft, QString::fromLatin1(f.fehlerhaft));
        // The number and year with an underscore, since the slash of the title cannot stand in a
        // file name.
        EXPECT_EQ(p.Dateiname_Teil, QStringLiteral("17_2023"));
        EXPECT_EQ(p.Titel, QStringLiteral("Vertrag :17/2023"));
        EXPECT_TRUE(p.Pruefdatum.startsWith(QStringLiteral("Prüfdatum: ")));
        // mid gives an empty list when there are no lines, where an index would be out of range.
        EXPECT_EQ(p.Zeilen.mid(0, 1), QStringList {QStringLiteral("Vertrag: 17/2023")});
        EXPECT_EQ(p.Zeilen[1], p.Pruefdatum);

        // the row stays in edit state until the contract is committed; a
        // failure whose kind is unknown leaves the kind empty
        EXPECT_TRUE(dm->IBQuery_Vertragsdaten->isEditing());
        const data::Field &art = dm->IBQuery_Vertragsdaten->fieldByName(QStringLiteral("PLAUSI_MELDUNGSART"));
        EXPECT_EQ(art.isNull(), f.meldungsart == nullptr);
        // The check only fills the fields; this call brings them into the database, where admin
        // can read them.
        dm->Commit_Vertrag();
        const QVariantList werte = gespeichert();
        if (f.meldungsart) {
            EXPECT_EQ(werte[0].toString(), QString::fromUtf8(f.meldungsart));
        }
        // The check date is stored without a time of day, so it equals today at midnight.
        EXPECT_EQ(werte[1].toDateTime(), QDateTime(QDate::currentDate(), QTime(0, 0)));
        dm->Close_Vertragsdaten();
    }
}

TEST_F(PlausiTest, ProtocolLinesOfAFailingRun)
{
    regeln({{"Preis", "Kaufpreis fehlt", kImmer, 1, 1},
            {"Datum", "Datum fehlt", kNie, 3, 1},
            {"Doppelt", "zweimal", kDoppelt, 2, 1}});
    dialogs.answers = {ModalResult::Yes};
    std::unique_ptr<TDM_Datenbanken> dm = oeffne(false);
    ASSERT_TRUE(dm);
    dm->Plausi_Pruefung(1);
    ASSERT_EQ(window.protokolle.size(), 1);
    const TPlausiProtokoll &p = window.protokolle[0];
    // The date line is taken from the protocol itself, because it changes from day to day.
    QStringList erwartet {
        QStringLiteral("Vertrag: 17/2023"),           p.Pruefdatum, QStringLiteral("Erfolgreiche Prüfungen: 1/3"),
        QStringLiteral("Fehlerhafte Prüfungen: 2/3"), QString(),    QStringLiteral("durchgeführte Prüfungen: ")};
    const char *const regelzeilen[][3] = {{"Preis", "Kaufpreis fehlt", "--> Prüfung fehlgeschlagen!"},
                                          {"Datum", "Datum fehlt", "--> Prüfung erfolgreich!"},
                                          {"Doppelt", "zweimal", "--> Prüfung fehlgeschlagen!"}};
    int r = 0;
    // Each rule adds five lines: a blank one, its number, name, description and verdict. With the
    // six lines of the head that makes 21.
    for (const auto &z : regelzeilen)
        erwartet << QString() << QString::number(++r) + QLatin1Char('.')
                 << QStringLiteral("Prüfungsname: ") + QString::fromUtf8(z[0])
                 << QStringLiteral("Beschreibung: ") + QString::fromUtf8(z[1]) << QString::fromUtf8(z[2]);
    // Compares the whole list, so an additional line, such as a count of rules that could not run,
    // would fail here.
    EXPECT_EQ(p.Zeilen, erwartet);
    EXPECT_EQ(p.Pruefungen, (QStringList {QStringLiteral("Preis: Kaufpreis fehlt"),
                                          QStringLiteral("Datum: Datum fehlt"), QStringLiteral("Doppelt: zweimal")}));
}

TEST_F(PlausiTest, ReadOnlyContractIsCheckedWithoutChange)
{
    regeln({{"Preis", "Kaufpreis fehlt", kImmer, 1, 1}});
    std::unique_ptr<TDM_Datenbanken> dm = oeffne(true);
    ASSERT_TRUE(dm);
    ASSERT_TRUE(dm->Get_Read_Only());
    // Read before the check, so that the comparison at the end covers kind, date and number of
    // contracts.
    const QVariantList vorher = gespeichert();
    dm->Plausi_Pruefung(1);
    EXPECT_TRUE(dialogs.messages.isEmpty()); // no save question
    ASSERT_EQ(window.protokolle.size(), 1);
    // The failure is reported as usual; only storing it is left out.
    EXPECT_EQ(window.protokolle[0].Fehlerhaft, QStringLiteral("1/1"));
    EXPECT_FALSE(dm->IBQuery_Vertragsdaten->isEditing());
    dm->Close_Vertragsdaten();
    EXPECT_EQ(gespeichert(), vorher);
}

TEST_F(PlausiTest, NothingHappensWithoutActiveRulesOrWithoutSaving)
{
    struct Fall {
        const char *name;
        ModalResult antwort;
        // The complete list of messages in order, so an unexpected one fails too.
        QStringList meldungen;
        QStringList warten;
    };
    const QString keine = QStringLiteral("Es sind keine aktiven Prüfbedingungen vorhanden, auf die der Vertrag geprüft "
                                         "werden kann.");
    // With Yes the check starts, shows its wait notice and then finds no active rule. With No it
    // ends at the question, before any wait notice.
    const Fall faelle[] = {
        {"keine aktive Regel", ModalResult::Yes, {kFrage, keine}, {QStringLiteral("Vertrag wird geprüft.")}},
        {"nicht speichern", ModalResult::No, {kFrage}, {}},
    };
    // One inactive rule serves both cases, as neither changes the rules.
    regeln({{"Alt", "inaktiv", kImmer, 1, 0}});
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        std::unique_ptr<TDM_Datenbanken> dm = oeffne(false);
        ASSERT_TRUE(dm);
        dialogs.messages.clear();
        // Has to be emptied for each case, since the list is compared as a whole below.
        dialogs.waits.clear();
        dialogs.answers = {f.antwort};
        dm->Plausi_Pruefung(1);
        EXPECT_EQ(dialogs.texts(), f.meldungen);
        EXPECT_EQ(dialogs.waits, f.warten);
        EXPECT_EQ(dialogs.openWaits, 0);
        EXPECT_TRUE(window.protokolle.isEmpty());
        EXPECT_FALSE(dm->IBQuery_Vertragsdaten->isEditing());
        EXPECT_FALSE(dm->IBDatabase_SQLTest->isConnected());
        dm->Close_Vertragsdaten();
    }
}

TEST_F(PlausiTest, RuleThatWritesIsNamedAndChangesNothing)
{
    // a rule is SQL of the office: it runs under the rule-test user, who
    // may only read, in a read-only transaction
    regeln({{"Boese", "schreibt", "DELETE FROM VERTRAGSDATEN", 1, 1}});
    admin.executeImmediate(QStringLiteral("UPDATE VERTRAGSDATEN SET PLAUSI_MELDUNGSART = 'alt'"));
    dialogs.answers = {ModalResult::Yes};
    std::unique_ptr<TDM_Datenbanken> dm = oeffne(false);
    ASSERT_TRUE(dm);
    // Includes the number of contracts, which the DELETE of the rule would lower.
    const QVariantList vorher = gespeichert();
    dm->Plausi_Pruefung(1);
    EXPECT_EQ(dialogs.openWaits, 0);
    EXPECT_FALSE(dm->IBDatabase_SQLTest->isConnected());
    ASSERT_EQ(window.protokolle.size(), 1);
    // A refused statement is a result of its own, neither passed nor failed.
    EXPECT_EQ(window.protokolle[0].Ergebnisse, QStringList {QStringLiteral("Nicht ausführbar")});
    // The question to save and one message about the rule; the next line reads the second.
    ASSERT_EQ(dialogs.messages.size(), 2);
    EXPECT_TRUE(dialogs.messages[1].text.contains(QStringLiteral("Prüfung \"Boese\": Das SQL-Statement darf Daten nur "
                                                                 "lesen")))
        << dialogs.messages[1].text.toStdString();
    // no rule ran: the check has no result, the contract keeps its last one
    EXPECT_FALSE(dm->IBQuery_Vertragsdaten->isEditing());
    dm->Close_Vertragsdaten();
    EXPECT_EQ(gespeichert(), vorher);
}

// One rule with broken SQL among good ones: it is named in German with its
// fault (message, protocol and tree), every other rule still runs and
// counts, and the contract takes the result of the rules that ran when one
// of them failed; when none failed, the contract keeps its last result.
TEST_F(PlausiTest, BrokenRuleIsNamedAndTheOthersStillRun)
{
    struct Fall {
        const char *name;
        std::initializer_list<Regel> regeln;
        QStringList ergebnisse;
        const char *erfolgreich;
        const char *fehlerhaft;
        const char *meldungsart; // nullptr: the stored result stays
    };
    // NICHTDA begins at character 50, the position the expected message names. Changing the text
    // before it changes that message.
    const char *const kKaputt = "SELECT VERTRAGSDATEN.ID FROM VERTRAGSDATEN WHERE NICHTDA = 1";
    // Rules that cannot run still count in the total. The first case has one passed, one failed
    // and one not runnable out of 3, the second one passed and two not runnable.
    const Fall faelle[] = {
        {"eine verletzt",
         {{"Preis", "Kaufpreis fehlt", kImmer, 1, 1},
          {"Kaputt", "Spalte fehlt", kKaputt, 1, 1},
          {"Datum", "Datum fehlt", kNie, 3, 1}},
         {QStringLiteral("Fehlgeschlagen"), QStringLiteral("Nicht ausführbar"), QStringLiteral("Erfolgreich")},
         "1/3",
         "1/3",
         "Fehler"},
        {"keine verletzt",
         {{"Kaputt", "Spalte fehlt", kKaputt, 1, 1},
          {"Ohne ID", "keine Spalte ID", "SELECT REG_NR FROM VERTRAGSDATEN", 1, 1},
          {"Datum", "Datum fehlt", kNie, 3, 1}},
         {QStringLiteral("Nicht ausführbar"), QStringLiteral("Nicht ausführbar"), QStringLiteral("Erfolgreich")},
         "1/3",
         "0/3",
         nullptr},
    };
    const QString kaputt = QStringLiteral("Die Spalte \"NICHTDA\" gibt es nicht (Zeile 1, Spalte 50).");
    // This rule is valid SQL and runs, but without a column ID its rows cannot be matched with the
    // contract.
    const QString ohneId =
        QStringLiteral("Das SQL-Statement liefert keine Spalte \"ID\" mit den Verträgen, die es beanstandet.");
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        admin.executeImmediate(QStringLiteral("DELETE FROM PLAUSIBILITAET"));
        admin.executeImmediate(
            QStringLiteral("UPDATE VERTRAGSDATEN SET PLAUSI_MELDUNGSART = 'alt', PLAUSI_PRUEFDATUM = NULL"));
        regeln(f.regeln);
        window.protokolle.clear();
        dialogs.messages.clear();
        dialogs.answers = {ModalResult::Yes};
        std::unique_ptr<TDM_Datenbanken> dm = oeffne(false);
        ASSERT_TRUE(dm);
        dm->Plausi_Pruefung(1);

        ASSERT_EQ(window.protokolle.size(), 1);
        const TPlausiProtokoll &p = window.protokolle[0];
        EXPECT_EQ(p.Ergebnisse, f.ergebnisse);
        EXPECT_EQ(p.Erfolgreich, QString::fromLatin1(f.erfolgreich));
        EXPECT_EQ(p.Fehlerhaft, QString::fromLatin1(f.fehlerhaft));
        EXPECT_TRUE(p.Pruefungen.contains(QStringLiteral("Kaputt: Spalte fehlt - ") + kaputt))
            << p.Pruefungen.join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(p.Zeilen.contains(QStringLiteral("--> Prüfung nicht ausführbar: ") + kaputt));
        // 1 or 2, from the expected results. It also tells the cases apart below, because only the
        // second contains the rule without an ID.
        const int nicht = int(f.ergebnisse.count(QStringLiteral("Nicht ausführbar")));
        EXPECT_TRUE(p.Zeilen.contains(QStringLiteral("Nicht ausführbare Prüfungen: %1/3").arg(nicht)));
        // the question to save, then the rules that could not run
        ASSERT_EQ(dialogs.messages.size(), 2);
        const QString &meldung = dialogs.messages[1].text;
        // Two broken rules still lead to a single warning that names both.
        EXPECT_EQ(dialogs.messages[1].type, MessageType::Warning);
        EXPECT_TRUE(meldung.contains(QStringLiteral("Prüfung \"Kaputt\": ") + kaputt)) << meldung.toStdString();
        EXPECT_EQ(meldung.contains(QStringLiteral("Prüfung \"Ohne ID\": ") + ohneId), nicht == 2);
        // These words begin the database server's own error text, which must not reach the user.
        EXPECT_FALSE(meldung.contains(QStringLiteral("Dynamic SQL"))) << meldung.toStdString();

        // Only a failed rule puts the row into edit state, so the second case has nothing to
        // commit.
        if (dm->IBQuery_Vertragsdaten->isEditing())
            dm->Commit_Vertrag();
        const QVariantList werte = gespeichert();
        if (f.meldungsart) {
            EXPECT_EQ(werte[0].toString(), QString::fromUtf8(f.meldungsart));
            EXPECT_EQ(werte[1].toDateTime(), QDateTime(QDate::currentDate(), QTime(0, 0)));
        } else {
            // Kind and date are as set before the run: passed rules alone do not replace the last
            // result while others could not run.
            EXPECT_EQ(werte[0].toString(), QStringLiteral("alt"));
            EXPECT_TRUE(werte[1].isNull());
        }
        dm->Close_Vertragsdaten();
    }
}
