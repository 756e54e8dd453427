/*
 * Connects as SYSDBA to two Firebird databases and looks after what works on them: transactions,
 * datasets, pending log lines and a second connection to the main database. Both sides run through
 * the same verbinden, trennen and schreibeLog, which receive a Verbindung record pointing at the
 * members of one side. Opening keeps the password and the full database name, because the log is
 * written with them after the connection has been closed, and Teste_SQL reuses the name for its
 * own connection. Closing the main database ends its datasets first, then disconnects, then writes
 * the log.
 */
#include "dbwart/tdm_dbwart.h"

#include "core/db_utils.h"
#include "core/dialogs.h"
#include "core/feldauswahltabellen.h"
#include "core/plausiregel.h"
#include "core/qzdbbenutzer.h"
#include "core/qzexception.h"
#include "dbwart/allgemein.h"
#include "dbwart/programmbenutzer.h"
#include "dbwart/statistik_dyn.h"
#include "dbwart/tdoppelauswahl.h"
#include "dbwart/tplausidaten.h"
#include "dbwart/tqzdblog.h"
#include "platform/data/query.h"
#include "platform/data/updatesql.h"
#include "platform/firebird/database.h"
#include "platform/firebird/eventlistener.h"
#include "platform/firebird/statement.h"
#include "platform/firebird/transaction.h"
#include "platform/firebird/transactionoptions.h"
#include "platform/text/ausnahmeprotokoll.h"

namespace qz::dbwart {

namespace {
const QString kWartung = QStringLiteral("QZ_Wartung");
const QString kZeichensatz = QStringLiteral("WIN1252");
} // namespace

// One of the two databases: its connection, file, label in messages and
// pending log lines.
struct TDM_DBWart::Verbindung {
    // The pointers refer to members of the data module and own nothing, so a record must not be
    // used after the module is gone.
    fb::Database *db;
    fb::Transaction *tr;
    QString datei;
    QString bezeichnung;
    QStringList *log;
    QString name; // the database name of the last connection
};

TDM_DBWart::TDM_DBWart(QObject *parent)
    : QObject(parent)
    , m_quendra(std::make_unique<fb::Database>())
    , m_nachschlag(std::make_unique<fb::Database>())
    , m_trQuendra(std::make_unique<fb::Transaction>(m_quendra.get()))
    , m_trNachschlag(std::make_unique<fb::Transaction>(m_nachschlag.get()))
    , m_trProgrammzugang(std::make_unique<fb::Transaction>(m_quendra.get()))
    , m_programmzugangUpdate(std::make_unique<data::UpdateSQL>(QStringLiteral("BENUTZERVERWALTUNG")))
    , m_programmzugang(std::make_unique<data::Query>(m_quendra.get(), m_trProgrammzugang.get()))
    , m_ereignisse(std::make_unique<fb::EventListener>(m_quendra.get(), QStringList {kWartung}))
    , m_sqlQuendra(std::make_unique<fb::Database>())
    , m_trSqlQuendra(std::make_unique<fb::Transaction>(m_sqlQuendra.get()))
{
    // Dialect 1 has to be set before the connection is opened. It decides how Firebird reads the
    // SQL text: double quotes delimit strings there and DATE carries a time. Teste_SQL sets the
    // same dialect, so a statement is tested under the rules it will later run with.
    for (fb::Database *db : {m_quendra.get(), m_nachschlag.get(), m_sqlQuendra.get()})
        db->setSqlDialect(1);
    // the second connection reads what others committed, without waiting for locks
    m_trSqlQuendra->setOptions(fb::TransactionOptions::editing());
    m_trSqlQuendra->setDefaultAction(fb::TransactionAction::Commit);
    m_sqlQuendra->setDefaultTransaction(m_trSqlQuendra.get());
    // a transaction still active when its connection closes is committed
    for (fb::Transaction *t : {m_trQuendra.get(), m_trNachschlag.get(), m_trProgrammzugang.get()})
        t->setDefaultAction(fb::TransactionAction::Commit);
    // the program users are edited without waiting for another workstation's lock
    m_trProgrammzugang->setOptions(fb::TransactionOptions::editing());
    m_quendra->setDefaultTransaction(m_trQuendra.get());
    m_nachschlag->setDefaultTransaction(m_trNachschlag.get());
    m_programmzugang->setObjectName(QStringLiteral("IBQuery_Quendra_Programmzugang"));
    m_programmzugang->sql().setText(QStringLiteral("select * from BENUTZERVERWALTUNG"));
    m_programmzugang->setUpdateObject(m_programmzugangUpdate.get());
    m_programmzugang->generatorField = {QStringLiteral("ID"), QStringLiteral("G_BENUTZERVERWALTUNG")};
    Richte_Programmzugang_Ein(*m_programmzugang);
    m_ereignisse->setAutoRegister(true);
    // The signal is passed on for the one registered event name; the count that comes with it is
    // ignored.
    connect(m_ereignisse.get(), &fb::EventListener::eventAlert, this, [this](const QString &name, int) {
        if (name == kWartung)
            emit Wartung(name);
    });
    // The enum value is the array index here and in Statistik_Dyn, so the values must stay within
    // 0 to 2 and differ from each other. Close_Quendra dereferences each slot without a check,
    // which means that a slot left unfilled would crash there.
    for (StatistikDynArt art : {StatistikDynArt::Allgemein, StatistikDynArt::Laender, StatistikDynArt::Marktsegmente})
        m_statistikDyn[static_cast<int>(art)] = std::make_unique<TStatistikDynSpalten>(*m_quendra, art);
    m_plausi = std::make_unique<TPlausiDaten>(*m_quendra);
    m_doppelauswahl = std::make_unique<TDoppelauswahl>(*m_quendra);
    // The name starts empty and is filled by the first successful connection. Until then
    // schreibeLog drops its lines, as it would not know which database they belong to.
    m_vQuendra = std::make_unique<Verbindung>(
        Verbindung {m_quendra.get(), m_trQuendra.get(), kQuendraDatei, QStringLiteral("Quendra"), &m_logQuendra, {}});
    m_vNachschlag = std::make_unique<Verbindung>(Verbindung {m_nachschlag.get(),
                                                             m_trNachschlag.get(),
                                                             kNachschlagDatei,
                                                             QStringLiteral("Allgemeine Nachschlagelisten"),
                                                             &m_logNachschlag,
                                                             {}});
}

TDM_DBWart::~TDM_DBWart()
{
    // An exception leaving a destructor would end the program, hence the catch around the whole
    // sequence. It has to run here in the body, while the members it uses still exist.
    try {
        Close_Programmzugang();
        Close_Quendra();
        Close_Nachschlag();
    } catch (...) {
        // the end of the run closes what is left without a word
    }
}

bool TDM_DBWart::verbinden(Verbindung &v, bool remote, const QString &server, const QString &passwort,
                           const QString &ordner)
{
    // Stored before the early return, so the password of the latest call counts even when the
    // connection is already open. Both databases share this one field, and schreibeLog logs in
    // with it.
    m_passwort = passwort;
    if (v.db->isConnected())
        return true;
    // With remote set, server " srv1 " and folder "D:\Daten\" give "srv1:D:\Daten\", to which the
    // file name is appended. Without remote the folder stands alone and the server is ignored.
    const QString ort = remote ? server.trimmed() + QLatin1Char(':') + ordner : ordner;
    const QString name = ort + v.datei;
    // The order matters: the error window below shows entries 0 and 2 and replaces entry 1, the
    // password, by a mask. Anyone adding or moving a parameter must adjust those indices.
    const QStringList parameter {QStringLiteral("user_name=") + kSysdba, QStringLiteral("password=") + m_passwort,
                                 QStringLiteral("lc_ctype=") + kZeichensatz};
    try {
        v.db->setDatabaseName(name);
        v.db->setParams(parameter);
        v.db->open();
    } catch (const std::exception &e) {
        const QString meldung =
            remote ? QStringLiteral("Eine Verbindung mit dem SQL-Server (%1) auf \"%2\" kann nicht aufgebaut werden.")
                         .arg(v.bezeichnung, ort)
                   : QStringLiteral("Eine Verbindung mit dem SQL-Server (%1) kann nicht aufgebaut werden.")
                         .arg(v.bezeichnung);
        Dialogs::current().databaseError(meldung,
                                         {QStringLiteral("DatabaseName = ") + name, parameter.at(0),
                                          QStringLiteral("password=*****"), parameter.at(2)},
                                         QString::fromUtf8(e.what()));
        return false;
    }
    // Set only after a successful open and kept when the connection closes, because trennen writes
    // the log after disconnecting. Clearing the list makes the log start with this connection;
    // lines collected before it are dropped.
    v.name = name;
    v.log->clear();
    // Only the main database has a second connection. Its outcome does not change the result, so
    // true means that the first connection stands.
    if (v.db == m_quendra.get())
        oeffneZweiteVerbindung(name, parameter);
    return true;
}

void TDM_DBWart::oeffneZweiteVerbindung(const QString &name, const QStringList &parameter)
{
    try {
        // A second connection left over from an earlier session is closed first, so that the new
        // name and parameters take effect with the open below.
        if (m_sqlQuendra->isConnected())
            m_sqlQuendra->close();
        m_sqlQuendra->setDatabaseName(name);
        m_sqlQuendra->setParams(parameter);
        m_sqlQuendra->open();
    } catch (const std::exception &) {
        // a refused second connection is noticed by the queries on it
    }
}

bool TDM_DBWart::Open_Quendra(bool remote, const QString &server, const QString &passwort, const QString &ordner)
{
    return verbinden(*m_vQuendra, remote, server, passwort, ordner);
}

bool TDM_DBWart::Open_Nachschlag(bool remote, const QString &server, const QString &passwort, const QString &ordner)
{
    return verbinden(*m_vNachschlag, remote, server, passwort, ordner);
}

// Pending lines are written even if the connection was already closed. The log uses a connection
// of its own, made from the stored name and password, and therefore does not need v.db to be open.
void TDM_DBWart::trennen(Verbindung &v)
{
    if (v.db->isConnected())
        v.db->close();
    if (!v.log->isEmpty())
        schreibeLog(v);
}

void TDM_DBWart::Close_Quendra()
{
    // Whatever works on the main connection is closed before the connection itself, since posting
    // a pending edit still needs it. Queries handed out by Create_IBQuery are not known here and
    // remain the business of their owners.
    Close_Programmzugang();
    m_plausi->Close_Plausi(false);
    // Closing posts open edits into the transaction of the lists, and the rollback right after
    // discards them together with whatever the dialog had not committed. Data meant to last must
    // be committed before this point.
    m_doppelauswahl->CloseDoppelauswahl();
    m_doppelauswahl->Rollback();
    for (auto &spalten : m_statistikDyn)
        spalten->Schliessen();
    trennen(*m_vQuendra);
    if (m_sqlQuendra->isConnected())
        m_sqlQuendra->close();
}

void TDM_DBWart::Close_Nachschlag()
{
    trennen(*m_vNachschlag);
}

void TDM_DBWart::schreibeLog(Verbindung &v)
{
    // The lines are copied and the list is emptied before anything is written. If writing throws
    // halfway, a later call finds an empty list and cannot enter the first lines a second time;
    // the price is that the remaining ones are lost.
    const QStringList zeilen = *v.log;
    v.log->clear();
    if (zeilen.isEmpty() || v.name.isEmpty())
        return;
    TQZDBLog log(kZeichensatz, m_passwort, kSysdba, v.name);
    for (const QString &zeile : zeilen)
        log.Schreibe_Eintrag(zeile, kVersion);
}

void TDM_DBWart::Schreibe_Log_Quendra()
{
    schreibeLog(*m_vQuendra);
}

void TDM_DBWart::Schreibe_Log_Nachschlag()
{
    schreibeLog(*m_vNachschlag);
}

// All queries made here share m_trQuendra, so a commit or rollback on it affects the work of each
// of them. They also hold plain pointers to the module's connection and must not outlive the
// module.
std::unique_ptr<data::Query> TDM_DBWart::Create_IBQuery() const
{
    return std::make_unique<data::Query>(m_quendra.get(), m_trQuendra.get());
}

// These queries run in a different connection and transaction than those of Create_IBQuery, so
// they see changes made there only after those have been committed.
std::unique_ptr<data::Query> TDM_DBWart::Create_SQLQuery() const
{
    return std::make_unique<data::Query>(m_sqlQuendra.get(), m_trSqlQuendra.get());
}

TStatistikDynSpalten &TDM_DBWart::Statistik_Dyn(StatistikDynArt art) const
{
    return *m_statistikDyn[static_cast<int>(art)];
}

void TDM_DBWart::Open_Programmzugang()
{
    Eigenen_Datensatz_Oeffnen(*m_programmzugang, *m_trProgrammzugang);
}

void TDM_DBWart::Close_Programmzugang()
{
    Eigenen_Datensatz_Schliessen(*m_programmzugang, *m_trProgrammzugang);
}

// Closing the dataset is what commits, which is why it is closed and opened again. The ID is taken
// after the post and before the close, while there is still a current row to read it from. With
// the dataset closed the call does nothing.
void TDM_DBWart::Programmzugang_Festschreiben()
{
    data::Query &q = *m_programmzugang;
    if (!q.isActive())
        return;
    Post_DataSet(q);
    const QVariant id = q.fieldByName(QStringLiteral("ID")).value();
    Close_Programmzugang();
    Open_Programmzugang();
    q.locate(QStringLiteral("ID"), id);
}

bool TDM_DBWart::Teste_SQL(const QStringList &zeilen, const std::optional<QString> &plausiRegel)
{
    // This is the name of the last successful connection, so Open_Quendra must have succeeded once
    // before a statement can be tested.
    const QString name = m_vQuendra->name;
    const QStringList parameter {QStringLiteral("user_name=") + Datenbankbenutzer::kSqlTester,
                                 QStringLiteral("password=")
                                     + Datenbankbenutzer::Passwort(Datenbankbenutzer::kSqlTester),
                                 QStringLiteral("lc_ctype=") + kZeichensatz};
    // A separate connection makes the statement run with the rights of the test user; on the
    // module's own connections it would have those of SYSDBA.
    fb::Database test;
    test.setSqlDialect(1);
    bool gelungen = false;
    try {
        test.setDatabaseName(name);
        test.setParams(parameter);
        test.open();
    } catch (const std::exception &e) {
        // In "C:\Daten\" the colon stands at index 1 and the name counts as local; in
        // "srv1:D:\Daten\" the first colon is at index 4 and the name counts as remote. Without a
        // colon the index is -1, again local.
        const int trenner = name.indexOf(QLatin1Char(':'));
        // a drive letter is no server
        const bool entfernt = trenner > 1;
        const QString meldung =
            entfernt
                ? QStringLiteral("Eine Verbindung mit dem SQL-Server (Quendra) auf \"%1\" kann nicht aufgebaut werden.")
                      .arg(name.left(name.size() - kQuendraDatei.size()))
                : QStringLiteral("Eine Verbindung mit dem SQL-Server (Quendra) kann nicht aufgebaut werden.");
        Dialogs::current().databaseError(meldung,
                                         {QStringLiteral("DatabaseName = ") + name, parameter.at(0),
                                          QStringLiteral("password=*****"), parameter.at(2)},
                                         QString::fromUtf8(e.what()));
        return false;
    }
    // connected: what fails now is the statement, said as the check of the
    // contracts says it
    QString fehler;
    // Transaction and statement live inside this block, so they are destroyed before the test
    // connection is closed further down, also when the statement throws.
    try {
        fb::Transaction tr(&test);
        tr.setOptions(fb::TransactionOptions::editing());
        fb::Statement s(&test, &tr);
        s.setSql(zeilen.join(QLatin1Char('\n')));
        s.execute();
        // An empty optional means a plain statement without this demand. An optional holding an
        // empty string is still a rule, merely one without a name, and needs the column.
        if (plausiRegel && s.columnIndex(plausi::kIdSpalte) < 0)
            fehler = plausi::Ohne_Id_Spalte();
        s.close();
        // The rollback comes even after success, so a test leaves nothing behind. Success is
        // recorded after it, which makes an error during the rollback count as a failure too.
        tr.rollback();
        gelungen = fehler.isEmpty();
    } catch (const std::exception &e) {
        fehler = plausi::Regelfehler(e);
    }
    // The verdict is already fixed here. Trouble while disconnecting goes to the log and does not
    // turn a good statement into a bad one.
    try {
        if (test.isConnected())
            test.close();
    } catch (...) {
        qz::Ausnahme_Protokollieren("SQL-Test: Trennen der Testverbindung");
    }
    if (gelungen) {
        MessageDlg(QStringLiteral("SQL-Statement erfolgreich geprüft!"), MessageType::Information, DialogButton::Ok);
    } else {
        const QString kopf =
            plausiRegel && !plausiRegel->trimmed().isEmpty()
                ? QStringLiteral("Das SQL-Statement der Prüfung \"%1\" ist fehlerhaft:").arg(plausiRegel->trimmed())
                : QStringLiteral("Das SQL-Statement ist fehlerhaft:");
        MessageDlg(kopf + QStringLiteral("\r\n\r\n") + fehler, MessageType::Error, DialogButton::Ok);
    }
    return gelungen;
}

Feld_SQL TDM_DBWart::Erzeuge_Feld_SQL(int feldId)
{
    Feld_SQL ergebnis;
    if (feldId == 0)
        return ergebnis;
    // The catalogue row is read in a short transaction of its own, finished before the statement
    // is built, so neither an early return nor the exception below leaves it open.
    fb::Transaction tr(m_quendra.get());
    tr.setOptions(fb::TransactionOptions::lists());
    fb::Statement q(m_quendra.get(), &tr);
    q.setSql(QStringLiteral("SELECT a.ID_N_FELDAUSWAHL_TABELLEN, a.BEZEICHNUNG, a.FELDNAME, a.ART, a.REF_TABELLE, "
                            "a.REF_FELD, a.REF_ERGEBNIS, b.Table_Prefix, b.TABELLE "
                            "FROM N_FELDAUSWAHL_FELD a, N_FELDAUSWAHL_TABELLEN b "
                            "Where a.ID=:ID AND  b.ID=a.ID_N_FELDAUSWAHL_TABELLEN"));
    q.param(QStringLiteral("ID")).setValue(feldId);
    q.execute();
    // An ID without a row, or one whose table entry is missing from the join, gives the same empty
    // result as ID 0 and raises no error.
    if (q.eof()) {
        q.close();
        tr.commit();
        return ergebnis;
    }
    // The values are copied into local strings because they are needed after the cursor has been
    // closed.
    const auto text = [&q](const char *n) { return q.value(QString::fromLatin1(n)).toString(); };
    const int tabelle = q.value(QStringLiteral("ID_N_FELDAUSWAHL_TABELLEN")).toInt();
    const int art = q.value(QStringLiteral("ART")).toInt();
    const QString prefix = text("TABLE_PREFIX");
    ergebnis.tabelle = text("TABELLE");
    ergebnis.feldname = text("FELDNAME");
    // Prefix "ab " and field "Nummer" give "ABNUMMER". The cut at 30 characters stays below
    // Firebird's classic limit of 31 for identifiers; two long names that differ only after that
    // point would get the same alias.
    const QString alias = (prefix.trimmed() + ergebnis.feldname.trimmed()).toUpper().left(30);
    const QString refTabelle = text("REF_TABELLE"), refFeld = text("REF_FELD"), refErgebnis = text("REF_ERGEBNIS");
    const QString bezeichnung = text("BEZEICHNUNG");
    q.close();
    tr.commit();

    Feldauswahl_Tabellen tabellen = Feldauswahl_Tabellen_Laden(*m_quendra);
    Feldauswahl_Tabelle *t = Feldauswahl_Tabelle_Finden(tabellen, tabelle);
    if (!t)
        throw qz::Exception(QStringLiteral("Es wird auf eine nicht existierende Tabelle (") + QString::number(tabelle)
                            + QStringLiteral(") verwiesen!"));
    // The mark is set in the list loaded for this call, and t points into that list, so tabellen
    // must stay alive and unchanged until the statement is built.
    t->auswahl = true;
    // The reference values are passed as result, field, table, which is not the order they were
    // read in. All are strings, so the compiler would not notice a swap.
    ergebnis.sql = Feldauswahl_Feld_SQL(tabellen, tabelle, art, alias, refErgebnis, refFeld, refTabelle,
                                        ergebnis.feldname, bezeichnung);
    return ergebnis;
}

} // namespace qz::dbwart
