#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace qz {
class Auswahllisten;
class MainWindowLink;
class WaitWindow;
namespace fb {
class Database;
class EventListener;
class ServiceManager;
class Statement;
class Transaction;
} // namespace fb
namespace data {
class DataSet;
class DataSource;
class Field;
class Query;
class SqlConnection;
class StoredProc;
class UpdateSQL;
} // namespace data
} // namespace qz

class TIBQueryTransaction;

// One entry of the land-value change list of the contract field logic.
struct TVertragBRW_WERT {
    int ID = 0;
    double Letzter_BRW = 0;
    bool Geaendert = false;
};

// The central data module of the main program: the two connections to the
// main database with their transactions, the session number of this run,
// the database settings read at connect time, the database events of the
// administration tool, the shared wait window and the factories of queries,
// statements, transactions and keys. Exactly one instance exists,
// DM_Datenbanken.
class TDM_Datenbanken : public QObject
{
    Q_OBJECT
public:
    explicit TDM_Datenbanken(QObject *owner = nullptr);
    ~TDM_Datenbanken() override;

    // --- components ---------------------------------------------------------
    qz::fb::Database *IBDatabase_Quendra;
    qz::data::SqlConnection *SQLConnectionQuendra;
    std::unique_ptr<qz::fb::Transaction> IBTransaction_Edit;
    std::unique_ptr<qz::fb::Transaction> IBTransaction_Liste;
    std::unique_ptr<qz::fb::Transaction> IBTransaction_User;
    std::unique_ptr<qz::fb::Transaction> IBTransaction_KP_Auskunft;
    std::unique_ptr<qz::fb::Transaction> IBTransaction_KP_Auskunft_Suche;
    std::unique_ptr<qz::fb::Transaction> IBTransaction_ALKIS;
    std::unique_ptr<qz::fb::Transaction> IBTransaction_Core;
    qz::fb::EventListener *IBEvents1;
    std::unique_ptr<qz::fb::ServiceManager> IBServerProperties1;
    qz::fb::Database *IBDatabase_SQLTest;
    std::unique_ptr<qz::fb::Transaction> IBTransaction_Plausitest;
    std::unique_ptr<qz::data::Query> IBQuery_Plausitest;
    std::unique_ptr<qz::data::Query> IBQuery_Count;
    // The open contract's row (SELECT * FROM VERTRAGSDATEN WHERE ID=:ID).
    std::unique_ptr<qz::data::Query> IBQuery_Vertragsdaten;
    // The delivery records of the statistics messages (table CORE).
    std::unique_ptr<qz::data::Query> IBQueryCore;
    qz::data::DataSource *DataSourceCore;
    // One MEMOFELDER row (ID, TEXT), keys from G_MEMOFELDER.
    std::unique_ptr<qz::data::Query> Query_Memo;
    // A free query on the list transaction that its users fill.
    std::unique_ptr<qz::data::Query> IBQuery_NSL;

    // --- state ---------------------------------------------------------------
    QStringList Fehlerliste;
    QStringList Suche_SQL;
    std::vector<TVertragBRW_WERT> BRW_Werte;
    QString Server_Name;
    QString Server_Pfad;
    QString Benutzer_Name;
    QString Benutzer_Passwort;
    int Session_ID = -1;
    int Server_Generation = 1;
    bool GAA_Kennung_Aktiv = false;
    bool Datenschutz_Erfasser = false;
    QString GIS_Land;
    QString GIS_Folge;
    bool GIS_Use_Land = false;
    bool Grdst_Regelgr = false;
    bool Alkis_Copy_Files_Local = false;
    QString Pfad_Hilfedatei;
    QString Pfad_Logo;
    bool Logo_Aktiv = false;
    QString Hilfe_TopicID;
    QString Hilfe_Tooltip;
    int BRW_Stichtag = 0;
    bool Hauptflurstueck_Setzen = false;
    int Hauptflurstueck_Einstellung = -1;
    bool Flur_Auto_Fuellen = false;
    bool GMB_Master = false;
    bool Erbbauzins_In_Berechnung = false;
    bool Kopieren_Aktiv = false;
    bool Koordinaten_Geaendert = false;
    // Start values of the contract cycle and the search list.
    bool Listen_Erstmals = true;
    bool Massenimport = false;
    bool Kein_Aufraeumen = false;
    bool Suchliste_Oeffnen_Erlaubt = true;

    // --- rights of the logged-in user (false until a login) -------------------
    bool Recht_Change_Auswahl = false;
    bool Recht_Change_Nachschlag = false;
    bool Recht_Aktualisieren = false;
    bool Recht_Zugang_Unbebaut = false;
    bool Recht_Zugang_Bebaut = false;
    bool Recht_Zugang_Erbbau = false;
    bool Recht_Zugang_WTE = false;
    bool Recht_Vertrag_Sperren = false;
    bool Recht_Vertrag_Loeschen = false;
    bool Recht_Vertraege_Loeschen = false;
    bool Recht_Vertraege_Neuberechnen = false;
    bool Recht_Neuberechnen_Gesperrte = false;
    bool Recht_Exportieren = false;
    bool Recht_Importieren = false;
    bool Recht_Koordinaten = false;
    bool Recht_Programmeinstellungen = false;
    bool Recht_Suchprofile_SQL = false;
    bool Recht_Suchprofil_SQL_Edit = false;
    int ID_Selektionsprofil = 0;
    int Aktuelle_GAA_Kennung = -1;

    // --- login and rights -----------------------------------------------------
    bool Check_Login(const QString &Benutzername, const QString &Passwort);
    int Get_GAA_Kennung() const;
    void Set_GAA_Kennung(int Kennung);
    // Whether the user may work in the sub-market (1-4 need a right).
    bool Hat_Zugang_Teilmarkt(int Teilmarkt) const;

    // --- register numbers -----------------------------------------------------
    void Get_Last_RegNr(int &Nummer, int &Jahr, int Kennung, int Jahr_Gesucht);
    void Get_Last_RegNr2(int &Nummer, int &Jahr, int Kennung, int Jahr_Gesucht);
    bool Get_Next_RegNr(int &Nummer, int &Jahr, int Kennung, int Jahr_Gesucht);
    bool Get_Next_RegNr2(int &Nummer, int &Jahr, int Kennung, int Jahr_Gesucht);
    bool RegNr_Exists(int Nummer, int Jahr, int Kennung);
    bool Check_RegNr_Str(const QString &Nummer, int Jahr, bool Alle_Vertraege, int Kennung);
    bool Check_RegNr_Doppelt(const QString &Nummer, int Jahr, int Kennung);
    bool Check_RegNr_Doppelt_Neu(const QString &Nummer, int Jahr, int Kennung);
    void Get_RegNr_von_ID(int ID, QString &Nummer, int &Jahr);
    // The ID of the open contract; -1 without one.
    int Offene_Vertrags_ID() const;

    // The lists of the extendable selection fields (lookup subsystem).
    void Set_Auswahllisten(qz::Auswahllisten *listen) { m_auswahllisten = listen; }
    qz::Auswahllisten *Auswahllisten() const { return m_auswahllisten; }

    // --- database files ---------------------------------------------------------
    QString Get_DB_Dateiname() const;
    QString Get_Nachschlag_DB_Dateiname() const;

    // --- connections ------------------------------------------------------------
    bool Check_Connection();
    bool Connect_Datenbanken();
    bool DB_Open(const QString &Dateiname, QString &Fehlertext);
    bool dbxDBOpen(const QString &Dateiname, const QString &Benutzer, QString &Fehlertext, const QString &Zeichensatz,
                   const QString &Passwort);
    void Close_DBX();
    void Disconnect_Datenbanken();
    void Get_DB_Version(QString &Version);
    int Get_Session_ID();
    void Repair_DB_User();

    bool Check_SQLTest_Connection();
    bool Connect_SQLTest_Datenbank();
    bool SQLTest_DB_Open(const QString &Dateiname, QString &Fehlertext);
    void Disconnect_SQLTest_Datenbank();

    void IBEvents1EventAlert(const QString &EventName);

    // --- shared wait window ------------------------------------------------------
    void Show_Warten(const QString &Meldung);
    void Close_Warten();
    bool Is_Warten_Aktiv() const;

    // --- factories (the caller frees what it gets) ------------------------------
    std::unique_ptr<qz::data::Query> Create_IBQuery();
    std::unique_ptr<qz::fb::Statement> Create_IBSQL();
    std::unique_ptr<qz::data::StoredProc> Create_IBStoredProc();
    std::unique_ptr<qz::fb::Transaction> Create_IBTransaction();
    std::unique_ptr<TIBQueryTransaction> Create_IBQueryTransaction();
    std::unique_ptr<qz::data::Query> Create_SQLQuery();

    int Get_Next_Key(const QString &Prozedur);
    int Get_Next_Key_DBX(const QString &Prozedur);
    int Get_Anzahl(const QString &Tabelle, const QString &Bedingung, const QString &Bedingung2 = QString());
    // The statement of the key readers for a procedure name.
    static QString Next_Key_SQL(const QString &Prozedur);

    // --- dataset helpers ----------------------------------------------------------
    void Set_Zahlenfeld_Filter(qz::data::DataSet &DataSet);
    static void Zahlenfeld_SetText(qz::data::Field &Field, const QString &Text);
    static void PLZ_SetText(qz::data::Field &Field, const QString &Text);
    void Set_Anzeigeformate_Ertrag(qz::data::DataSet &DataSet);

    // The technical error log entry of a routine.
    void Protokolliere_Fehler(const QString &Routine, const std::exception &Fehler, bool Funktion = true);
    // The update program named in the schema-version message.
    static QString Aktualisierungsprogramm();
    // The database user and password of the program's connection.
    static QString Programm_Benutzer();

signals:
    void Wartung();
    void Information();

private:
    qz::MainWindowLink &mainWindow() const;
    void Lese_Einstellungen();
    QString GAA_Bedingung(int Kennung) const;
    void Zeige_Verbindungsfehler(const QString &Meldung, qz::fb::Database &Datenbank, const QString &Fehlertext,
                                 bool MitParametern);

    qz::Auswahllisten *m_auswahllisten = nullptr;
    std::unique_ptr<qz::data::UpdateSQL> m_memoUpdate;
    std::unique_ptr<qz::data::UpdateSQL> m_coreUpdate;
    std::unique_ptr<qz::WaitWindow> Warten_Fenster;
    // wait windows shown while one was held already; closed with it
    std::vector<std::unique_ptr<qz::WaitWindow>> m_weitereWarten;
};

// The one instance of the run; set by its constructor, cleared by its
// destructor.
extern TDM_Datenbanken *DM_Datenbanken;
