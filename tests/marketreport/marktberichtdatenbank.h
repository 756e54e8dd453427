/*
 * Gives each test its own attached database and hands the code under test a database service that
 * works on that same attachment. The fixture's helpers insert and read rows directly on the
 * attachment, while new keys come through the service's key lookup, so rows written by a test and
 * by the code draw on one source of IDs. Queries and statements from the service share one
 * long-lived editing transaction; key lookups and separately created transactions stay apart from
 * it. Login and settings are small stand-alone answers that touch no database.
 */
#pragma once

// A fresh main database with the services a market report module and its
// windows are handed, small readers and writers of its rows, and a report
// with an outline to copy.

#include "core/dienste.h"
#include "core/tdbeinstellungen.h"
#include "core/tibquerytransaction.h"
#include "core/tmodulspezifische_einstellungen.h"
#include "platform/data/query.h"
#include "platform/firebird/database.h"
#include "platform/firebird/statement.h"
#include "platform/firebird/transaction.h"
#include "tests/support/anweisungen.h"
#include "tests/support/recordingdialogs.h"
#include "tests/support/testdatabase.h"

#include <gtest/gtest.h>

#include <memory>

namespace qz::test {

// The database service over one attachment; counts the statements it hands
// out that own their transaction (the saves of the entries).
class Testdatenbankdienst final : public Datenbankdienst
{
public:
    // Keeps only a reference to the attachment, so the database has to outlive this service.
    explicit Testdatenbankdienst(fb::Database &db)
        : m_db(db)
        , m_edit(&db, fb::TransactionOptions::editing())
    { }

    fb::Database &Hauptdatenbank() override { return m_db; }
    int Server_Hauptversion() const override { return 1; }
    QStringList Plausi_Meldungsarten() override { return {}; }
    data::SqlConnection *SQL_Verbindung() override { return nullptr; }
    // This query, like those of Create_IBSQL and Create_SQLQuery, runs on the shared m_edit:
    // ending that transaction through one of them ends it for the others too, and none may outlive
    // the service.
    std::unique_ptr<data::Query> Create_IBQuery() override { return std::make_unique<data::Query>(&m_db, &m_edit); }
    std::unique_ptr<fb::Statement> Create_IBSQL() override { return std::make_unique<fb::Statement>(&m_db, &m_edit); }
    std::unique_ptr<data::Query> Create_SQLQuery() override { return std::make_unique<data::Query>(&m_db, &m_edit); }
    std::unique_ptr<fb::Transaction> Create_IBTransaction() override
    {
        auto t = std::make_unique<fb::Transaction>(&m_db, fb::TransactionOptions::editing());
        // With rollback as the default action, a caller has to commit explicitly to keep its work.
        t->setDefaultAction(fb::TransactionAction::Rollback);
        return t;
    }
    std::unique_ptr<TIBQueryTransaction> Create_IBQueryTransaction() override
    {
        ++Eigene_Abfragen;
        return std::make_unique<TIBQueryTransaction>(&m_db);
    }
    // Reads the next key by selecting from the named procedure in a short transaction of its own,
    // so the shared one is left as it was. The name is trimmed, put in upper case and pasted into
    // the SQL, so it has to be a plain identifier: " p_gmb " becomes "SELECT GEN FROM P_GMB".
    int Get_Next_Key(const QString &Prozedur) override
    {
        fb::Transaction t(&m_db);
        t.start();
        fb::Statement s(&m_db, &t);
        s.setSql(QStringLiteral("SELECT GEN FROM ") + Prozedur.trimmed().toUpper());
        s.execute();
        const int k = s.value(0).toInt();
        s.close();
        t.commit();
        return k;
    }
    std::unique_ptr<TDBEinstellungen> DB_Einstellungen() override
    {
        auto e = std::make_unique<TDBEinstellungen>();
        e->setIBDatabase(&m_db);
        return e;
    }

    // Only counts up; for the saves of a single step, compare with the value before it.
    int Eigene_Abfragen = 0;

private:
    fb::Database &m_db;
    fb::Transaction m_edit;
};

// The user "Meier" of session 1 with every right; committee 1 when the
// committee codes are on, none (-1) otherwise.
class Testanmeldung final : public Anmeldedienst
{
public:
    explicit Testanmeldung(bool kennungAktiv)
        : m_kennungAktiv(kennungAktiv)
    { }

    QString Benutzer_Name() const override { return QStringLiteral("Meier"); }
    int Session_ID() const override { return 1; }
    bool Hat_Recht(Benutzerrecht) const override { return true; }
    bool Hat_Zugang_Teilmarkt(int) const override { return true; }
    bool GAA_Kennung_Aktiv() const override { return m_kennungAktiv; }
    int Get_GAA_Kennung() const override { return m_kennungAktiv ? 1 : -1; }
    bool Datenschutz_Erfasser() const override { return false; }

private:
    bool m_kennungAktiv;
};

// Module settings of their own, as they stand when made.
class Testeinstellungen final : public Einstellungsdienst
{
public:
    TModulspezifische_Einstellungen m;
    // Returns a reference, so a caller's change is still there on the next call.
    TModulspezifische_Einstellungen &Modulspezifische_Einstellungen() override { return m; }
};

class MarktberichtDB : public ::testing::Test
{
protected:
    MarktberichtDB()
        : db(datei.attach())
        , dienst(*db)
    { }

    void ausfuehren(const QString &sql, const QVariantList &parameter = {}) { Ausfuehren(*db, sql, parameter); }

    QList<QVariantList> zeilen(const QString &sql, const QVariantList &parameter = {})
    {
        return Zeilen(*db, sql, parameter);
    }

    // First column of the first row. Without a row both value(0) calls fall back to defaults and
    // the result is an invalid QVariant, whose toInt() is 0.
    QVariant wert(const QString &sql, const QVariantList &parameter = {})
    {
        return zeilen(sql, parameter).value(0).value(0);
    }

    // Takes the bare table name and adds the prefix: "GEBAEUDE" asks the procedure P_GEBAEUDE.
    int schluessel(const char *tabelle)
    {
        return dienst.Get_Next_Key(QStringLiteral("P_") + QString::fromLatin1(tabelle));
    }

    // A search profile of the free selection with a committee criterion
    // and one more value; its ID.
    int profil(const QString &name, const QString &kennung = QStringLiteral("GAA Alt"))
    {
        // Fetched beforehand because both criteria rows refer to it; their own IDs are needed
        // nowhere else and come from the generator inside the INSERT.
        const int id = schluessel("SUCHPROFILE");
        ausfuehren(
            QStringLiteral("INSERT INTO SUCHPROFILE (ID, BEZEICHNUNG, ART, SUCHPROFILTYP) VALUES (?, ?, 209, 1)"),
            {id, name});
        ausfuehren(QStringLiteral("INSERT INTO SUCHFELDER (ID, ID_SUCHPROFILE, FORMULAR, KOMPONENTE, WERT) VALUES "
                                  "(GEN_ID(G_SUCHFELDER, 1), ?, 'Form_Suchen_FreieSelektion', 'SE_GAAKennung', ?)"),
                   {id, kennung});
        ausfuehren(QStringLiteral("INSERT INTO SUCHFELDER (ID, ID_SUCHPROFILE, FORMULAR, KOMPONENTE, WERT) VALUES "
                                  "(GEN_ID(G_SUCHFELDER, 1), ?, 'Form_Suchen_FreieSelektion', 'SE_Jahr', '2020')"),
                   {id});
        return id;
    }

    // An outline row; its ID.
    int eintrag(const QVariant &bericht, const QVariant &eltern, int lfdNr, const QString &text, int art = 0,
                const QVariant &profil1 = {}, const QVariant &profil2 = {}, int automatisch = 1, int aktiv = 1)
    {
        const int id = schluessel("GMB_INHALTSVERZEICHNIS");
        // The values bind by position: aktiv goes before automatisch here, the reverse of the
        // parameter list, and swapping the two ints would still compile. The "Std " prefix keeps
        // the standard text distinguishable from the individual one.
        ausfuehren(QStringLiteral("INSERT INTO GMB_INHALTSVERZEICHNIS (ID, ID_GMB, ID_GMB_INHALTSVERZEICHNIS, "
                                  "LFD_NR, ART, UNTERTYP, AKTIV, AUTOMATISCHER_EINTRAG, TEXT_INDIVIDUELL, "
                                  "TEXT_STANDARD, NR_STANDARD, ID_SUCHPROFIL, ID_SUCHPROFIL_DETAIL, ZEITRAUM, "
                                  "CBZEITRAUM) VALUES (?, ?, ?, ?, ?, 1, ?, ?, ?, ?, '1', ?, ?, 5, 1)"),
                   {id, bericht, eltern, lfdNr, art, aktiv, automatisch, text, QStringLiteral("Std ") + text, profil1,
                    profil2});
        return id;
    }

    // Declaration order matters: datei makes the attachment, db owns it and dienst refers to it,
    // so they are built in this order and destroyed in reverse.
    TestDatabase datei;
    std::unique_ptr<fb::Database> db;
    Testdatenbankdienst dienst;
    RecordingDialogs dialoge;
};

} // namespace qz::test
