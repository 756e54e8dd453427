/*
 * Opens, checks and closes the connections to the main database and holds the transactions,
 * queries and settings that depend on them. Check_Connection leads through Connect_Datenbanken to
 * DB_Open, which opens the main connection, then the light one, fetches the session number and
 * reads the stored settings; only then is the database version compared. m_verbindungsfehler
 * carries the kind of failure from DB_Open to the choice of message, and Fehlerliste collects the
 * details of logged errors. A login refused because of the password leads once through
 * Repair_DB_User and a second attempt. A third connection with its own user serves SQL tests, and
 * database events are passed on to the main window.
 */
#include "core/tdm_datenbanken.h"

#include "core/abgeleitete_werte.h"
#include "core/anmeldefehler.h"
#include "core/auswahllisten.h"
#include "core/db_utils.h"
#include "core/dialogs.h"
#include "core/dienste_datenbanken.h"
#include "core/mainwindowlink.h"
#include "core/qzdbbenutzer.h"
#include "core/qzexception.h"
#include "core/tdbeinstellungen.h"
#include "core/tmodulspezifische_einstellungen.h"
#include "core/tqzdbsecurity.h"
#include "core/vertragssperre.h"
#include "core/wertebereiche.h"
#include "platform/data/clientdataset.h"
#include "platform/data/datasource.h"
#include "platform/data/memorydataset.h"
#include "platform/data/query.h"
#include "platform/data/sqlconnection.h"
#include "platform/data/storedproc.h"
#include "platform/data/updatesql.h"
#include "platform/firebird/databasename.h"
#include "platform/firebird/error.h"
#include "platform/firebird/eventlistener.h"
#include "platform/firebird/servicemanager.h"
#include "platform/firebird/statement.h"
#include "platform/firebird/transaction.h"
#include "platform/registry/registry.h"
#include "platform/text/ausnahmeprotokoll.h"
#include "schema/indexstatistik.h"
#include "schema/schemaupdater.h"

#include <QCoreApplication>
#include <QDir>

#include <cxxabi.h>
#include <typeinfo>

using namespace qz;

// Set by the constructor and cleared by the destructor, so it is null before the data module
// exists and after it is gone.
TDM_Datenbanken *DM_Datenbanken = nullptr;

namespace {

const QString kVersionSoll = schema::kDatabaseVersion;

// The class name of an exception for the error log.
QString className(const std::exception &e)
{
    // __cxa_demangle allocates the name with malloc, hence the free below, which accepts null as
    // well. If demangling fails, the raw type name is used.
    int status = 0;
    char *name = abi::__cxa_demangle(typeid(e).name(), nullptr, nullptr, &status);
    const QString result = status == 0 && name ? QString::fromLatin1(name) : QString::fromLatin1(typeid(e).name());
    std::free(name);
    return result;
}

// The program's own exception types hand over their text as a QString; only for others is what()
// read, as UTF-8.
QString messageOf(const std::exception &e)
{
    if (auto *d = dynamic_cast<const DatabaseError *>(&e))
        return d->message();
    if (auto *x = dynamic_cast<const qz::Exception *>(&e))
        return x->message();
    return QString::fromUtf8(e.what());
}

} // namespace

// The databases are children of this object, while transactions and queries are held by
// unique_ptr. Members are destroyed before the QObject base deletes its children, so each
// transaction is gone before its database.
TDM_Datenbanken::TDM_Datenbanken(QObject *owner)
    : QObject(owner)
    , IBDatabase_Quendra(new fb::Database(this))
    , SQLConnectionQuendra(new data::SqlConnection(this))
    , IBTransaction_Edit(std::make_unique<fb::Transaction>(IBDatabase_Quendra))
    , IBTransaction_Liste(std::make_unique<fb::Transaction>(IBDatabase_Quendra))
    , IBTransaction_User(std::make_unique<fb::Transaction>(IBDatabase_Quendra))
    , IBTransaction_KP_Auskunft(std::make_unique<fb::Transaction>(IBDatabase_Quendra))
    , IBTransaction_KP_Auskunft_Suche(std::make_unique<fb::Transaction>(IBDatabase_Quendra))
    , IBTransaction_ALKIS(std::make_unique<fb::Transaction>(IBDatabase_Quendra))
    , IBTransaction_Core(std::make_unique<fb::Transaction>(IBDatabase_Quendra))
    , IBEvents1(new fb::EventListener(IBDatabase_Quendra,
                                      {QStringLiteral("QZ_Information"), QStringLiteral("QZ_Wartung")}, this))
    , IBServerProperties1(std::make_unique<fb::ServiceManager>())
    , IBDatabase_SQLTest(new fb::Database(this))
    , IBTransaction_Plausitest(std::make_unique<fb::Transaction>(IBDatabase_SQLTest))
    , IBQuery_Plausitest(std::make_unique<data::Query>(IBDatabase_SQLTest, IBTransaction_Plausitest.get()))
    , IBQuery_Count(std::make_unique<data::Query>(IBDatabase_Quendra, IBTransaction_Liste.get()))
    , IBQuery_Vertragsdaten(std::make_unique<data::Query>(IBDatabase_Quendra, IBTransaction_Edit.get()))
    , IBQueryCore(std::make_unique<data::Query>(IBDatabase_Quendra, IBTransaction_Core.get()))
    , DataSourceCore(new data::DataSource(IBQueryCore.get(), this))
    , Query_Memo(std::make_unique<data::Query>(IBDatabase_Quendra, IBTransaction_Edit.get()))
    , IBQuery_NSL(std::make_unique<data::Query>(IBDatabase_Quendra, IBTransaction_Liste.get()))
{
    setObjectName(QStringLiteral("DM_Datenbanken"));
    DM_Datenbanken = this;
    Anmeldearbeitsplatz = Anmeldefehler::Arbeitsplatz();
    // values and texts the columns cannot hold are refused where they
    // enter: texts beyond WIN1252, their column's length or with a control
    // character, numbers and dates outside their field's declared range
    Wertebereiche::Einschalten();
    IBDatabase_Quendra->setObjectName(QStringLiteral("IBDatabase_Quendra"));
    IBDatabase_Quendra->setSqlDialect(1);
    // Statements without a transaction of their own run in the edit transaction. This includes the
    // settings read through TDBEinstellungen, which joins the database's default transaction.
    IBDatabase_Quendra->setDefaultTransaction(IBTransaction_Edit.get());
    SQLConnectionQuendra->setObjectName(QStringLiteral("SQLConnectionQuendra"));
    IBDatabase_SQLTest->setObjectName(QStringLiteral("IBDatabase_SQLTest"));
    IBDatabase_SQLTest->setDefaultTransaction(IBTransaction_Plausitest.get());
    // the edit transaction reads committed rows and never waits for
    // another workstation's lock
    IBTransaction_Edit->setOptions(fb::TransactionOptions::editing());
    // nor does the holder's name wait for another workstation writing it
    IBTransaction_User->setOptions(fb::TransactionOptions::editing());
    IBTransaction_Liste->setOptions(fb::TransactionOptions::lists());
    IBTransaction_Liste->setDefaultAction(fb::TransactionAction::Rollback);
    IBTransaction_KP_Auskunft_Suche->setOptions(fb::TransactionOptions::lists());
    IBTransaction_KP_Auskunft_Suche->setDefaultAction(fb::TransactionAction::Rollback);
    IBTransaction_Plausitest->setOptions(fb::TransactionOptions::reports());
    IBTransaction_Plausitest->setDefaultAction(fb::TransactionAction::Rollback);
    Erzeuge_Vertrag_Datasets();
    Query_Memo->setObjectName(QStringLiteral("Query_Memo"));
    Query_Memo->sql().setText(QStringLiteral("SELECT ID, TEXT FROM MEMOFELDER WHERE ID = :ID"));
    // Kept as a member because the query receives only a plain pointer to it; the same holds for
    // m_coreUpdate below.
    m_memoUpdate = std::make_unique<data::UpdateSQL>(QStringLiteral("MEMOFELDER"));
    Query_Memo->setUpdateObject(m_memoUpdate.get());
    Query_Memo->generatorField = {QStringLiteral("ID"), QStringLiteral("G_MEMOFELDER")};
    IBQuery_NSL->setObjectName(QStringLiteral("IBQuery_NSL"));
    IBQueryCore->setObjectName(QStringLiteral("IBQueryCore"));
    IBQueryCore->sql().setLines(
        {QStringLiteral("SELECT *"), QStringLiteral("FROM CORE"), QStringLiteral("ORDER BY MELDEZEITPUNKT DESC")});
    m_coreUpdate = std::make_unique<data::UpdateSQL>(QStringLiteral("CORE"));
    m_coreUpdate->setKeysWrittenByServer(true);
    IBQueryCore->setUpdateObject(m_coreUpdate.get());
    IBEvents1->setAutoRegister(true);
    Erzeuge_Suchliste();
    Erzeuge_KP_Auskunft();
    connect(IBEvents1, &fb::EventListener::eventAlert, this,
            [this](const QString &name, int) { IBEvents1EventAlert(name); });
    // a relation id holds for the attachment only
    connect(IBDatabase_Quendra, &fb::Database::disconnected, this, [this] { m_zeilentabellen.clear(); });
    // a connection made anew carries the workstation's name again
    for (fb::Database *d :
         {static_cast<fb::Database *>(IBDatabase_Quendra), static_cast<fb::Database *>(SQLConnectionQuendra)})
        connect(d, &fb::Database::connected, this, [this] { Verbindungen_Benennen(); });

    // Starting values until Lese_Einstellungen replaces them. From then on a missing FOLGE gives
    // an empty text instead of "00".
    GIS_Land = QStringLiteral("00");
    GIS_Folge = QStringLiteral("00");
    BRW_Werte.resize(1);
    Installiere_Feldlogik_A();
    Installiere_Feldlogik_B();
}

TDM_Datenbanken::~TDM_Datenbanken()
{
    Warten_Fenster.reset();
    try {
        // Order matters: first the event registration ends, then the test connection and the count
        // query are closed, and last the connections they depend on.
        IBEvents1->unregisterEvents();
        Disconnect_SQLTest_Datenbank();
        IBQuery_Count->close();
        if (IBDatabase_Quendra->isConnected())
            IBDatabase_Quendra->close();
        if (SQLConnectionQuendra->isConnected())
            SQLConnectionQuendra->close();
    } catch (...) {
        // An exception leaving a destructor would end the program, so it is only logged. The
        // closing steps after the failed one are skipped.
        qz::Ausnahme_Protokollieren("Datenbanken: Schließen beim Abbau");
    }
    BRW_Werte.clear();
    // A data module created later may have taken over the global pointer; only the object it still
    // points to clears it.
    if (DM_Datenbanken == this)
        DM_Datenbanken = nullptr;
}

MainWindowLink &TDM_Datenbanken::mainWindow() const
{
    return MainWindowLink::current();
}

// Adds one entry of three lines: kind and name of the routine, class of the exception, and its
// message. Funktion only chooses between the words "function" and "procedure". Nothing is shown to
// the user here.
void TDM_Datenbanken::Protokolliere_Fehler(const QString &Routine, const std::exception &Fehler, bool Funktion)
{
    Fehlerliste << (Funktion ? QStringLiteral("function TDM_Datenbanken.")
                             : QStringLiteral("procedure TDM_Datenbanken."))
                       + Routine + QStringLiteral("\r\n") + className(Fehler) + QStringLiteral("\r\n")
                       + messageOf(Fehler);
}

// The command that Versionsmeldung tells the administrator to run. The registry value replaces it
// where an installation uses another one.
QString TDM_Datenbanken::Aktualisierungsprogramm()
{
    return Registry().readString(QStringLiteral("Software\\QZSoftware\\Quendra\\Datenbank"),
                                 QStringLiteral("Aktualisierungsprogramm"), QStringLiteral("qzschema einrichten"));
}

// Empty means that the versions match and work may go on; any other result is the finished message
// for the user. A newer database is refused just like an older one, only with different advice.
QString TDM_Datenbanken::Versionsmeldung(const QString &ist, const QString &datei)
{
    const int vergleich = schema::Versionsvergleich(ist, kVersionSoll);
    if (vergleich == 0)
        return QString();
    const QString stand =
        QStringLiteral("(Soll: %1; Ist: %2)")
            .arg(kVersionSoll, ist.trimmed().isEmpty() ? QStringLiteral("keine Angabe") : ist.trimmed());
    if (vergleich > 0)
        return QStringLiteral("Die Datenbank \"%1\" ist neuer als dieses Programm %2: sie wurde von einer neueren "
                              "Programmversion aktualisiert. Bitte arbeiten Sie mit dieser Version weiter (sie wird "
                              "mit ./run.sh aus ihrem Ordner installiert); dieses Programm öffnet die Datenbank nicht.")
            .arg(datei, stand);
    // A single arg call with all three values replaces the placeholders in one pass, so a percent
    // sign with a digit in the file path is not taken for a placeholder.
    return QStringLiteral("Die Datenbank \"%1\" ist nicht auf dem aktuellen Stand %2: sie ist älter als dieses "
                          "Programm, oder ihre letzte Aktualisierung wurde nicht zu Ende geführt. Ein Administrator "
                          "bringt sie mit \"%3\" (oder ./run.sh) und dem Kennwort des Datenbankadministrators (SYSDBA) "
                          "auf den aktuellen Stand; bis dahin öffnet dieses Programm sie nicht.")
        .arg(datei, stand, Aktualisierungsprogramm());
}

QString TDM_Datenbanken::Programm_Benutzer()
{
    return Datenbankbenutzer::kQZDBUser;
}

// --- database files -------------------------------------------------------------

QString TDM_Datenbanken::Get_DB_Dateiname() const
{
    // The folder comes from the running module's settings or, without a main window, from the
    // stored ones. A server name together with a server path overrides both.
    QString folder;
    if (TModulspezifische_Einstellungen *m = mainWindow().Modulspezifische_Einstellungen()) {
        folder = m->GetPfad_Datenbank();
    } else {
        // without a main window: the settings of the module as they are stored
        TModulspezifische_Einstellungen stored;
        stored.QZ_ModulName = QStringLiteral("Quendra");
        stored.Definiere_ModulRegKey();
        folder = stored.GetPfad_Datenbank();
    }
    folder = fb::withFolderSeparator(folder);
    // Both parts must be set, otherwise the local folder stays. "srv" and "/daten/" give
    // "srv:/daten/" before the file name. The path is joined as it stands, so it has to bring its
    // closing separator.
    if (!Server_Name.isEmpty() && !Server_Pfad.isEmpty())
        folder = Server_Name + QLatin1Char(':') + Server_Pfad;
    return folder + schema::kMainDatabaseFile;
}

QString TDM_Datenbanken::Get_Nachschlag_DB_Dateiname() const
{
    // Both databases lie in the same place. The name above ends with the main file's name, so
    // cutting off that many characters leaves folder and server for the lookup file.
    QString name = Get_DB_Dateiname();
    name.chop(schema::kMainDatabaseFile.size());
    return name + schema::kLookupDatabaseFile;
}

// Empty when the name holds no server, that is, for an embedded database; the callers use this to
// tell the two cases apart.
QString TDM_Datenbanken::Datenbankserver() const
{
    return fb::parseDatabaseName(Get_DB_Dateiname()).server;
}

// --- connections ----------------------------------------------------------------

bool TDM_Datenbanken::Check_Connection()
{
    // An open connection is accepted without repeating the version check or reading the settings
    // again.
    if (IBDatabase_Quendra->isConnected())
        return true;
    return Connect_Datenbanken();
}

void TDM_Datenbanken::Zeige_Verbindungsfehler(const QString &Meldung, fb::Database &Datenbank,
                                              const QString &Fehlertext, bool MitParametern)
{
    // The parameters are listed only on request, which the SQL test connection makes.
    // Connect_Datenbanken shows just the database name.
    QStringList statement {QStringLiteral("DatabaseName = ") + Datenbank.databaseName()};
    if (MitParametern)
        for (const QString &p : Datenbank.params())
            if (!p.startsWith(QLatin1String("password"), Qt::CaseInsensitive)) // never shown
                statement << p;
    Dialogs::current().databaseError(Meldung, statement, Fehlertext);
}

// Does the full work only when the main connection is closed; on an open one it merely determines
// the server generation again. Failures are reported to the user here, except for a database not
// found during login.
bool TDM_Datenbanken::Connect_Datenbanken()
{
    if (!IBDatabase_Quendra->isConnected()) {
        QString fehler;
        // Reset before the attempt because DB_Open sets it only for certain errors; otherwise the
        // reason of an earlier failure would choose the message below.
        m_verbindungsfehler = Verbindungsfehler::Keiner;
        Show_Warten(QStringLiteral("Datenbanken werden geöffnet"));
        try {
            DB_Open(Get_DB_Dateiname(), fehler);
            // Tests the connection and not the result of DB_Open, which can return true although
            // reopening after a repair has failed. The shortened word matches both "password" and
            // "Passwort".
            if (!IBDatabase_Quendra->isConnected() && fehler.toUpper().contains(QLatin1String("PASSWOR"))) {
                // Repair and second attempt happen once, without a loop. If the operator cancels
                // the repair, the second attempt fails as well and the message below follows.
                Disconnect_Datenbanken();
                Repair_DB_User();
                DB_Open(Get_DB_Dateiname(), fehler);
            }
        } catch (...) {
            // The wait window must also go when an exception passes through, since nobody further
            // up knows that it was opened here.
            Close_Warten();
            throw;
        }
        // Closed before the results are evaluated, so that no wait window stands beside the
        // message boxes below.
        Close_Warten();
        if (!IBDatabase_Quendra->isConnected()) {
            const QString datei = Get_DB_Dateiname();
            if (m_verbindungsfehler == Verbindungsfehler::Wartung) {
                MessageDlg(QStringLiteral("Die Datenbank \"%1\" ist zur Wartung heruntergefahren: ein Administrator "
                                          "sichert sie oder stellt sie wieder her. Bitte melden Sie sich wieder an, "
                                          "wenn er die Wartung beendet hat.")
                               .arg(datei),
                           MessageType::Information, DialogButton::Ok);
                // Maintenance is tested first because it needs no repair and no technical details,
                // only a later login.
                return false;
            }
            // During login nothing is shown for a database that cannot be found; the caller learns
            // the reason from m_verbindungsfehler.
            if (m_verbindungsfehler == Verbindungsfehler::Nicht_Gefunden && m_anmeldungVerbindet)
                return false;
            const QString server = Datenbankserver();
            // the server refuses this workstation: said in German, with what
            // sets it up, instead of the engine's English text
            if (!server.isEmpty() && fehler.toUpper().contains(QLatin1String("PASSWOR"))) {
                // Set here because DB_Open has no class of its own for a refused password; callers
                // can then tell this case from a general connection error.
                m_verbindungsfehler = Verbindungsfehler::Anmeldung;
                MessageDlg(QStringLiteral("Der Datenbankserver %1 nimmt die Anmeldung dieses Arbeitsplatzes an der "
                                          "Datenbank \"%2\" nicht an: er kennt das Kennwort des Datenbankbenutzers "
                                          "%3 nicht, das der Arbeitsplatz sendet. Der Arbeitsplatz ist für den Server "
                                          "noch nicht eingerichtet, oder das Kennwort wurde an einem anderen "
                                          "Arbeitsplatz neu vergeben. Ein Administrator richtet ihn ein, indem er beim "
                                          "nächsten Start das Kennwort des Datenbankadministrators (SYSDBA) eingibt.")
                               .arg(server, datei, Programm_Benutzer()),
                           MessageType::Warning, DialogButton::Ok);
                return false;
            }
            // The file is named only when it lies on a server. The engine's own text goes along as
            // the detail of the message.
            const QString meldung =
                !server.isEmpty()
                    ? QStringLiteral(
                          "Eine Verbindung mit dem SQL-Server (Quendra: \"%1\") kann nicht aufgebaut werden.")
                          .arg(datei)
                    : QStringLiteral("Eine Verbindung mit dem SQL-Server (Quendra) kann nicht aufgebaut werden.");
            Zeige_Verbindungsfehler(meldung, *IBDatabase_Quendra, fehler, false);
            return false;
        }
        QString version;
        Get_DB_Version(version);
        // Every difference counts, so the list datasets below are opened only on a database of
        // exactly the expected version.
        if (const QString meldung = Versionsmeldung(version, Get_DB_Dateiname()); !meldung.isEmpty()) {
            m_verbindungsfehler = Verbindungsfehler::Version;
            MessageRequest r;
            r.type = MessageType::Error;
            r.text = meldung;
            Dialogs::current().message(r);
            return false;
        }
        {
            TDBEinstellungen e;
            e.setIBDatabase(IBDatabase_Quendra);
            GAA_Kennung_Aktiv = e.ReadBool(QStringLiteral("GAA_KENNUNG"), QStringLiteral("GAA_KENNUNG"), false);
            Datenschutz_Erfasser =
                e.ReadBool(QStringLiteral("ERFASSER_BEARBEITER"), QStringLiteral("DATENSCHUTZ"), false);
        }
        // Counterpart to Disconnect_Datenbanken, which closes these lists. The object may not
        // exist yet, hence the check.
        if (m_auswahllisten) {
            m_auswahllisten->Open_GAA_Kennungen();
            m_auswahllisten->Open_Vertrag_Listen();
        }
    }
    // the major version of the server; Firebird 3 and later count as 1
    int generation = 1;
    // The version query is a separate login to the server's service manager. Its failure does not
    // spoil the connection that is already open; the generation then counts as 1.
    try {
        generation = Get_Firebird_Version(*IBServerProperties1, Datenbankserver(), Programm_Benutzer(),
                                          Datenbankbenutzer::Passwort(Programm_Benutzer()));
    } catch (...) {
        generation = 1;
    }
    // Version 2 stays 2, while 3, 4 or 5 becomes 1.
    Server_Generation = generation > 2 ? 1 : generation;
    return true;
}

// Opens both connections with the same user and password. If the light one fails, the main one is
// closed again, so the program does not go on with half a login. True does not promise a session
// number: when that is missing, only a message appears.
bool TDM_Datenbanken::DB_Open(const QString &Dateiname, QString &Fehlertext)
{
    Fehlertext.clear();
    const QString passwort = Datenbankbenutzer::Passwort(Programm_Benutzer());
    try {
        // Name and parameters are set for a new login, so a connection still open is closed first.
        if (IBDatabase_Quendra->isConnected())
            IBDatabase_Quendra->close();
        IBDatabase_Quendra->setDatabaseName(Dateiname);
        IBDatabase_Quendra->setParams({QStringLiteral("user_name=") + Programm_Benutzer(),
                                       QStringLiteral("password=") + passwort, QStringLiteral("lc_ctype=WIN1252")});
        IBDatabase_Quendra->open();
    } catch (const std::exception &e) {
        Protokolliere_Fehler(QStringLiteral("DB_Open"), e);
        // Connect_Datenbanken searches this text for the password error, so the engine's message
        // has to stay in it unchanged.
        Fehlertext = className(e) + QStringLiteral(": ") + messageOf(e);
        if (const auto *f = dynamic_cast<const fb::Error *>(&e)) {
            // Shutdown is tested before the input/output errors, so maintenance is not reported as
            // a missing file. Other error codes leave the value unchanged.
            if (f->isDatabaseShutdown())
                m_verbindungsfehler = Verbindungsfehler::Wartung;
            else if (f->hasCode(fb::Error::IoError) || f->isConnectionLost())
                m_verbindungsfehler = Verbindungsfehler::Nicht_Gefunden;
        }
        return false;
    }
    if (!dbxDBOpen(Dateiname, Programm_Benutzer(), Fehlertext, QStringLiteral("WIN1252"), passwort)) {
        try {
            IBDatabase_Quendra->close();
        } catch (...) {
            // A failure while closing is only logged; Fehlertext keeps the actual reason, which
            // came from dbxDBOpen.
            qz::Ausnahme_Protokollieren("DB_Open: Schließen nach fehlgeschlagener Anmeldung");
        }
        return false;
    }
    Session_ID = Get_Session_ID();
    // -1 is the failure value of Get_Session_ID. The connection is closed, users and rights are
    // completed and the number is asked for once more. For an embedded database Repair_DB_User
    // returns at once, which leaves a plain reconnect.
    if (Session_ID == -1) {
        try {
            IBDatabase_Quendra->close();
            Repair_DB_User();
            IBDatabase_Quendra->open();
        } catch (const std::exception &e) {
            Protokolliere_Fehler(QStringLiteral("DB_Open"), e);
        }
        // The reopening above may have failed; without a connection the number stays -1 and the
        // message below appears.
        if (IBDatabase_Quendra->isConnected())
            Session_ID = Get_Session_ID();
        if (Session_ID == -1)
            MessageDlg(QStringLiteral("Eindeutige Session ID kann nicht ermittelt werden."), MessageType::Error,
                       DialogButton::Ok);
    }
    // After a failed reopening there is nothing to read from, and the values loaded earlier stay
    // in place.
    if (IBDatabase_Quendra->isConnected())
        Lese_Einstellungen();
    return true;
}

// Runs with every successful DB_Open, so a reconnect also picks up values that another workstation
// has changed meanwhile. A missing entry gives the default written beside it.
void TDM_Datenbanken::Lese_Einstellungen()
{
    TDBEinstellungen e;
    e.setIBDatabase(IBDatabase_Quendra);
    GIS_Land = e.ReadString(QStringLiteral("GIS"), QStringLiteral("LAND"), QStringLiteral("00"));
    GIS_Folge = e.ReadString(QStringLiteral("GIS"), QStringLiteral("FOLGE"), QString());
    GIS_Use_Land = e.ReadBool(QStringLiteral("GIS"), QStringLiteral("USE_LAND"), false);
    Grdst_Regelgr = e.ReadBool(QStringLiteral("GRDST_REGELGR"), QStringLiteral("GRDST_REGELGR"), false);
    Alkis_Copy_Files_Local = e.ReadBool(QStringLiteral("AlkisEinstellungen"), QStringLiteral("CopyFilesLocal"), false);
    Pfad_Hilfedatei = e.ReadString(QStringLiteral("HILFEDATEI"), QStringLiteral("PFAD_HILFEDATEI"), QString());
    Pfad_Logo = e.ReadString(QStringLiteral("HILFEDATEI"), QStringLiteral("PFAD_LOGO"), QString());
    Logo_Aktiv = e.ReadBool(QStringLiteral("HILFEDATEI"), QStringLiteral("LOGO_AKTIV"), false);
    Hilfe_TopicID = e.ReadString(QStringLiteral("HILFEDATEI"), QStringLiteral("TOPICID"), QString());
    Hilfe_Tooltip = e.ReadString(QStringLiteral("HILFEDATEI"), QStringLiteral("TOOLTIP"), QString());
    BRW_Stichtag = e.ReadInteger(QStringLiteral("BRW"), QStringLiteral("STICHTAG"), 0);
    Hauptflurstueck_Setzen = e.ReadBool(QStringLiteral("ERFASSUNG"), QStringLiteral("HAUPTFLURSTUECK_SETZEN"), false);
    // The default is -1 and not 0, so a missing entry can be told from a stored 0.
    Hauptflurstueck_Einstellung =
        e.ReadInteger(QStringLiteral("ERFASSUNG"), QStringLiteral("HAUPTFLURSTUECK_EINSTELLUNG"), -1);
    Flur_Auto_Fuellen = e.ReadBool(QStringLiteral("ERFASSUNG"), QStringLiteral("FLUR_AUTO_FUELLEN"), false);
}

bool TDM_Datenbanken::dbxDBOpen(const QString &Dateiname, const QString &Benutzer, QString &Fehlertext,
                                const QString &Zeichensatz, const QString &Passwort)
{
    Q_UNUSED(Zeichensatz); // the connection speaks UTF8; the columns stay WIN1252
    // The settings below apply to a new login, so an old connection is closed before they change.
    Close_DBX();
    try {
        SQLConnectionQuendra->setDatabaseName(Dateiname);
        SQLConnectionQuendra->setUserName(Benutzer);
        SQLConnectionQuendra->setPassword(Passwort);
        SQLConnectionQuendra->setSqlDialect(1);
        SQLConnectionQuendra->open();
    } catch (const std::exception &e) {
        Protokolliere_Fehler(QStringLiteral("dbxDBOpen"), e);
        // Written only on failure; on success the caller's text stays untouched. Unlike in
        // DB_Open, the class name is not put in front.
        Fehlertext = messageOf(e);
        return false;
    }
    return true;
}

void TDM_Datenbanken::Close_DBX()
{
    if (SQLConnectionQuendra->isConnected())
        SQLConnectionQuendra->close();
}

// Closes from the outside in: lists, light connection, count query, main connection. Each stage
// catches its own errors, so a failure in one does not keep the next from closing. The SQL test
// connection is not touched.
void TDM_Datenbanken::Disconnect_Datenbanken()
{
    if (m_auswahllisten) {
        try {
            m_auswahllisten->Close_GAA_Kennungen();
            m_auswahllisten->Close_Vertrag_Listen();
        } catch (const std::exception &e) {
            Protokolliere_Fehler(QStringLiteral("Disconnect_Datenbanken"), e, false);
        }
    }
    try {
        Close_DBX();
    } catch (...) {
        qz::Ausnahme_Protokollieren("Disconnect_Datenbanken: Schließen der DBX-Verbindung");
    }
    try {
        // The query is closed before the database it reads from.
        IBQuery_Count->close();
        if (IBDatabase_Quendra->isConnected())
            IBDatabase_Quendra->close();
    } catch (...) {
        qz::Ausnahme_Protokollieren("Disconnect_Datenbanken: Schließen der Datenbank");
    }
}

// With the connection closed, Check_Connection goes through the whole opening again, including
// settings and version check. The result is dropped because Connect_Datenbanken reports failures
// to the user itself.
void TDM_Datenbanken::Neu_Verbinden()
{
    Disconnect_Datenbanken();
    Check_Connection();
}

// Leaves Version empty when the database holds no such entry; Versionsmeldung then shows "keine
// Angabe".
void TDM_Datenbanken::Get_DB_Version(QString &Version)
{
    TDBEinstellungen e;
    e.setIBDatabase(IBDatabase_Quendra);
    Version = e.ReadString(QStringLiteral("DATENBANK"), QStringLiteral("VERSION"), QString());
}

int TDM_Datenbanken::Get_Session_ID()
{
    try {
        // in a transaction of its own, ended at once: the edit transaction
        // would stay running from the connection on and hold back the
        // removal of old row versions in the whole database
        std::unique_ptr<fb::Transaction> t = Create_IBTransaction();
        t->start();
        std::unique_ptr<data::StoredProc> p = Create_IBStoredProc();
        // Assigned before prepare, so that the procedure runs in the short transaction and not in
        // the default one.
        p->setTransaction(t.get());
        p->setStoredProcName(QStringLiteral("p_SESSION"));
        p->prepare();
        p->execProc();
        // The output values follow the inputs in the parameter list, so the first output has the
        // index inputCount: with no inputs that is 0, with two it is 2.
        const int id = static_cast<int>(p->params()[p->inputCount()].asInteger());
        // The procedure is freed while its transaction still runs. If an exception occurs, the
        // reverse order of declaration gives the same sequence.
        p.reset();
        t->commit();
        return id;
    } catch (const std::exception &e) {
        Protokolliere_Fehler(QStringLiteral("Get_Session_ID"), e);
        return -1;
    }
}

// Sets up this workstation for the database server with the help of the administrator's password.
// There is no result: on cancel, refusal or error the method simply returns, and the caller finds
// out by logging in again.
void TDM_Datenbanken::Repair_DB_User()
{
    // an embedded database needs no users on a server
    const fb::DatabaseName datenbank = fb::parseDatabaseName(Get_DB_Dateiname());
    if (!datenbank.onServer())
        return;
    // the administrator password is never kept by the program: the
    // operator types it for this repair
    QString dba;
    if (!Dialogs::current().askPassword(
            QStringLiteral("Arbeitsplatz einrichten"),
            QStringLiteral("Der Datenbankserver %1 nimmt die Anmeldung dieses Arbeitsplatzes nicht an: er ist für den "
                           "Server noch nicht eingerichtet, oder das Kennwort seines Datenbankbenutzers wurde an einem "
                           "anderen Arbeitsplatz neu vergeben. Zum Einrichten geben Sie bitte das Kennwort des "
                           "Datenbankadministrators (SYSDBA) ein:")
                .arg(datenbank.server),
            dba)
        || dba.isEmpty())
        return;
    TQZDBSecurity security(nullptr, dba, datenbank.server, true);
    // Only the path without the server name is passed, since the object already knows the host
    // from its constructor.
    security.setDatenbank(datenbank.path);
    if (!security.Init_Verbindung()) {
        MessageDlg(QStringLiteral("Der Datenbankserver %1 hat das Kennwort des Datenbankadministrators nicht "
                                  "angenommen; der Arbeitsplatz ist nicht eingerichtet.")
                       .arg(datenbank.server),
                   MessageType::Warning, DialogButton::Ok);
        // Without the administrator's login nothing can be changed, so the method ends before
        // users or rights are touched.
        return;
    }
    try {
        // Missing users are created first, because the passwords and rights below are given to
        // these users.
        if (!security.Alle_User_Vorhanden())
            security.Erzeuge_User();
        const TQZDBSecurity::Einrichtung e = security.Arbeitsplatz_Einrichten();
        // The question appears only when the server has users without a password to take over. New
        // passwords shut out workstations that know the old ones, so they are assigned only after
        // an explicit yes.
        if (!e.ohneKopie.isEmpty()
            && MessageDlg(QStringLiteral("Der Datenbankserver hält für die Datenbankbenutzer %1 kein Kennwort bereit, "
                                         "das dieser Arbeitsplatz übernehmen kann (eine Einrichtung mit einer älteren "
                                         "Version, oder das Kennwort des Datenbankadministrators wurde außerhalb von "
                                         "DBWart geändert). Sollen sie neue Kennwörter erhalten? Arbeitsplätze, die "
                                         "die bisherigen kennen, melden sich danach erst wieder an, wenn sie ebenso "
                                         "eingerichtet sind.")
                              .arg(e.ohneKopie.join(QStringLiteral(", "))),
                          MessageType::Confirmation, DialogButton::Yes | DialogButton::No)
                   == ModalResult::Yes)
            security.Passwoerter_Neu_Vergeben(e.ohneKopie);
        // the paths on the server: the security object addresses the host
        for (const QString &name : {Get_DB_Dateiname(), Get_Nachschlag_DB_Dateiname()}) {
            // Checked for each file separately, since the lookup database may lack rights that the
            // main database already has. Rights are granted only where something is missing.
            const QString pfad = fb::parseDatabaseName(name).path;
            if (!security.Rechte_Vollstaendig(pfad))
                security.Vergebe_Rechte(pfad);
        }
    } catch (const std::exception &e) {
        // Logged and shown but not passed on, so that the caller still makes its second attempt to
        // connect.
        Protokolliere_Fehler(QStringLiteral("Repair_DB_User"), e, false);
        MessageDlg(QStringLiteral("Der Arbeitsplatz konnte nicht eingerichtet werden: %1").arg(messageOf(e)),
                   MessageType::Warning, DialogButton::Ok);
    }
}

bool TDM_Datenbanken::Check_SQLTest_Connection()
{
    if (IBDatabase_SQLTest->isConnected())
        return true;
    return Connect_SQLTest_Datenbank();
}

// Independent of the main connection: it uses the same file, but another user and another
// transaction. It opens when first needed and stays open until Disconnect_SQLTest_Datenbank.
bool TDM_Datenbanken::Connect_SQLTest_Datenbank()
{
    if (IBDatabase_SQLTest->isConnected())
        return true;
    QString fehler;
    if (SQLTest_DB_Open(Get_DB_Dateiname(), fehler))
        return true;
    // Shows the login parameters too, because the user differs from the program's usual one;
    // Zeige_Verbindungsfehler leaves out the password.
    Zeige_Verbindungsfehler(QStringLiteral("Eine Verbindung mit dem SQL-Server (Quendra) kann nicht aufgebaut werden."),
                            *IBDatabase_SQLTest, fehler, true);
    return false;
}

bool TDM_Datenbanken::SQLTest_DB_Open(const QString &Dateiname, QString &Fehlertext)
{
    Fehlertext.clear();
    try {
        if (IBDatabase_SQLTest->isConnected())
            IBDatabase_SQLTest->close();
        IBDatabase_SQLTest->setDatabaseName(Dateiname);
        // Logs in as the test user, so the server applies that user's rights to the statements
        // tried here and not those of the program's user.
        IBDatabase_SQLTest->setParams(
            {QStringLiteral("user_name=") + Datenbankbenutzer::kSqlTester,
             QStringLiteral("password=") + Datenbankbenutzer::Passwort(Datenbankbenutzer::kSqlTester),
             QStringLiteral("lc_ctype=WIN1252")});
        IBDatabase_SQLTest->open();
    } catch (const std::exception &e) {
        // Handed back only to the caller, which shows it; unlike in DB_Open, no entry goes into
        // Fehlerliste.
        Fehlertext = messageOf(e);
        return false;
    }
    return true;
}

void TDM_Datenbanken::Disconnect_SQLTest_Datenbank()
{
    if (IBDatabase_SQLTest->isConnected())
        IBDatabase_SQLTest->close();
}

void TDM_Datenbanken::IBEvents1EventAlert(const QString &EventName)
{
    // The main window answers with a box that waits, and the maintenance
    // countdown may end the program from within it: the answer runs from
    // the event loop, not inside the event's delivery, so that no delivery
    // is left half done on the data module the end frees.
    if (EventName == QLatin1String("QZ_Wartung")) {
        // The signal goes out at once, within the delivery; only the call to the main window
        // waits. That call is tied to the application object and captures nothing, so it does not
        // need this data module to exist any more.
        emit Wartung();
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [] { MainWindowLink::current().Wartung_Ankuendigen(); },
            Qt::QueuedConnection);
    } else if (EventName == QLatin1String("QZ_Information")) {
        emit Information();
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [] { MainWindowLink::current().Information_Anzeigen(); },
            Qt::QueuedConnection);
    }
}

// --- shared wait window ------------------------------------------------------------

void TDM_Datenbanken::Show_Warten(const QString &Meldung)
{
    // A silent import shows no windows; Close_Warten makes the same check.
    if (mainWindow().Stiller_Import())
        return;
    // a window already held stays; callers ask Is_Warten_Aktiv first
    std::unique_ptr<WaitWindow> w = Dialogs::current().showWait(Meldung, WaitPlacement::MdiChild);
    // The first window is the one Is_Warten_Aktiv asks about. Further ones are only kept alive, so
    // that they stay visible until Close_Warten.
    if (!Warten_Fenster)
        Warten_Fenster = std::move(w);
    else
        m_weitereWarten.push_back(std::move(w));
}

void TDM_Datenbanken::Close_Warten()
{
    if (mainWindow().Stiller_Import())
        return;
    // Closes all wait windows together, without counting the calls: after two Show_Warten a single
    // Close_Warten is enough, and it also ends a window that another caller opened.
    Warten_Fenster.reset();
    m_weitereWarten.clear();
}

bool TDM_Datenbanken::Is_Warten_Aktiv() const
{
    return Warten_Fenster != nullptr;
}

// Brings the index statistics up to date after a bulk load. Firebird does not recompute the
// selectivity of an index as rows are inserted, and its optimizer would go on planning with the
// old figures.
void TDM_Datenbanken::Indexstatistik_Nach_Import()
{
    // Without a connection there is nothing to do; the import itself does not depend on this step.
    if (!IBDatabase_Quendra || !IBDatabase_Quendra->isConnected())
        return;
    try {
        QString fehler;
        // A false result and an exception are treated alike: an entry in Fehlerliste, no message
        // box and nothing passed on, because the imported data is already in place. The Exception
        // object is built only to carry the text.
        if (!schema::Indexstatistik_Nach_Massenladen(*IBDatabase_Quendra, &fehler))
            Protokolliere_Fehler(
                QStringLiteral("Indexstatistik_Nach_Import"),
                Exception(fehler + QStringLiteral(" (die nächste Datenbankaktualisierung holt es nach)")), false);
    } catch (const std::exception &e) {
        Protokolliere_Fehler(QStringLiteral("Indexstatistik_Nach_Import"), e, false);
    }
}
