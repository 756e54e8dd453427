#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace qz {
class Auswahllisten;
class Datenbanken_Dienste;
struct Dienste;
class Vertragsmodul;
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
class ClientDataSet;
class DataSource;
class Field;
class MemoryDataSet;
class Query;
class SqlConnection;
class StoredProc;
class UpdateSQL;
} // namespace data
namespace abgeleitet {
class Leser;
struct Figurenstand;
} // namespace abgeleitet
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
    // --- the open contract ------------------------------------------------------
    // The open contract's row (SELECT * FROM VERTRAGSDATEN WHERE ID=:ID) and
    // its child rows, all in the edit transaction.
    std::unique_ptr<qz::data::Query> IBQuery_Vertragsdaten;
    std::unique_ptr<qz::data::Query> IBQuery_UnbebautesBaureifesLand;
    std::unique_ptr<qz::data::Query> IBQuery_FREIE_DEFINITION;
    std::unique_ptr<qz::data::Query> IBQuery_Grundbuch;
    std::unique_ptr<qz::data::Query> IBQuery_Flurstueck;
    std::unique_ptr<qz::data::Query> IBQuery_Nutzungen;
    std::unique_ptr<qz::data::Query> IBQuery_Vertrag_Bemerkung;
    std::unique_ptr<qz::data::Query> IBQuery_Historie_Bemerkung;
    std::unique_ptr<qz::data::Query> IBQuery_Erfassung_Bemerkung;
    std::unique_ptr<qz::data::Query> IBQuery_Gis_Bemerkung;
    std::unique_ptr<qz::data::Query> IBQuery_Bemerkung_UBBL;
    std::unique_ptr<qz::data::Query> IBQuery_Erbbau;
    std::unique_ptr<qz::data::Query> IBQuery_Bemerkung_Erbbau;
    std::unique_ptr<qz::data::Query> IBQuery_HEIMFALL;
    std::unique_ptr<qz::data::Query> IBQuery_ZUS_OBJEKTE;
    std::unique_ptr<qz::data::Query> IBQuery_Vergleichswert;
    std::unique_ptr<qz::data::Query> IBQuery_User;
    qz::data::DataSource *DS_Vertragsdaten;
    qz::data::DataSource *DS_UnbebautesBaureifesLand;
    qz::data::DataSource *DS_FREIE_DEFINITION;
    qz::data::DataSource *DS_Grundbuch;
    qz::data::DataSource *DS_Flurstueck;
    qz::data::DataSource *dS_Nutzungen;
    qz::data::DataSource *DS_Vertrag_Bemerkung;
    qz::data::DataSource *DS_Historie_Bemerkung;
    qz::data::DataSource *DS_Erfassung_Bemerkung;
    qz::data::DataSource *DS_Gis_Bemerkung;
    qz::data::DataSource *DS_Bemerkung_UBBL;
    qz::data::DataSource *DS_Erbbau;
    qz::data::DataSource *DS_Bemerkung_Erbbau;
    qz::data::DataSource *DS_HEIMFALL;
    qz::data::DataSource *DS_ZUS_OBJEKTE;
    qz::data::DataSource *DS_Vergleichswert;

    bool Neuer_Vertrag = false;
    bool Uebernahme_Vertrag = false;
    // The contract taken over at start-up, which may be deleted without
    // the delete right (only that one).
    int Uebernahme_Vertrag_ID = -1;

    bool Open_Vertragsdaten(int ID, bool Read_Only);
    bool Open_Vertragsdaten_Queries1();
    bool Open_Vertragsdaten_Queries2();
    void Erzeuge_Bemerkungen();
    void Erzeuge_Bemerkung_UBBL();
    bool Open_UBBL();
    bool Open_UBBL_Queries();
    void Close_UBBL();
    bool Open_Erbbau();
    bool Open_Erbbau_Queries();
    void Close_Erbbau();
    bool Has_Heimfall() const;
    bool Open_Ext_Objekte();
    void Close_Ext_Objekte();
    bool CheckExtObjekte();
    void Post_Vertrag_Datasets();
    void Commit_Vertrag();
    // The modules' work before the commit (the clean-up) under a savepoint;
    // the error text when it failed and was undone, else empty.
    QString Bereinige_Vor_Commit(int ID);
    void Save_Vertrag();
    // The values of the open contract as its datasets hold them now, for the
    // declaration of the derived figures (core/abgeleitete_werte.h).
    std::unique_ptr<qz::abgeleitet::Leser> Werte();
    // The protocol of the last save: the derived figures it left as captured
    // for want of an input and those it changed although neither they nor
    // an input of theirs were touched (empty when there was nothing to say).
    // Speicherprotokoll_Zeigen shows it (the entry window sets it).
    QStringList Speicherprotokoll;
    // the contract of that save ("12/2020")
    QString Speicherprotokoll_Vertrag;
    std::function<void(const QStringList &)> Speicherprotokoll_Zeigen;
    void Rollback_Vertrag();
    void Close_Vertragsdaten();
    bool Get_Read_Only() const;
    void Set_Read_Only(bool Read_Only);
    bool Vertrag_Locked(int ID);
    // Holds the row lock of the contract and names this user as its holder;
    // false when another workstation holds it (the contract must then not
    // be edited).
    bool Lock_Vertrag(int ID);
    // The holder's row of VERTRAG_USER: made (when missing) before the row
    // lock is taken, and named by the one who took it, each committed at
    // once. A work of this workstation that holds the lock in a transaction
    // of its own (the recalculation) names itself with
    // Halter_Der_Neuberechnung, so that a clerk who finds the contract
    // held is told who holds it.
    void Halter_Anlegen(int ID);
    void Halter_Nennen(int ID, const QString &Name);
    // "<user> (Neuberechnung)", as the column holds it.
    QString Halter_Der_Neuberechnung() const;
    void Get_Vertrag_Gesperrt_Von(int ID, QString &Benutzer);
    // The message that another user edits the contract, naming the user.
    void Melde_Vertrag_Gesperrt(int ID);
    bool Is_Vertrag_Abgeschlossen(int ID);
    void Delete_Vertrag(int ID);
    void Delete_Kaeufer_Verkaeufer(int ID);
    void Set_Vertrag_Caption();
    static int Get_ART_aus_Teilmarkt(int Teilmarkt, int Objektart);
    // The object type as the lists define it: the delivered keys decide;
    // an object kind of a list with keys of its own is taken by its name.
    static int Get_ART_der_Liste(int Teilmarkt, int Objektart, const QString &Objektart_Bez);
    // Whether the pair is one of the delivered lists' object kinds.
    static bool Ist_Standard_Objektart(int Teilmarkt, int Objektart);
    // Get_ART_der_Liste with the name read from the object-kind list.
    int Get_ART_des_Vertrags(int Teilmarkt, int Objektart);
    void Set_ART_aus_Teilmarkt();
    void Init_Freie_Definition();
    void Uebernehme_Freie_Labels();
    void Ensure_Grundbuch_Zeile();
    // The name of an object type as the entry window shows it ("" for 0).
    static QString Objektart_Name(int Art);
    // The entry window's caption while it exists.
    std::function<void(const QString &)> Vertragsfenster_Titel;
    // Finishes the input in progress of the entry window while it exists
    // (its box's check runs as if the box were left): the save and the
    // commit of an editable contract call it first.
    std::function<void()> Vertragsfenster_Eingabe_Abschliessen;

    // Data modules that follow the open contract (buildings, condominium,
    // land features, parties ...) register here.
    void Registriere_Vertragsmodul(qz::Vertragsmodul *Modul);
    void Entferne_Vertragsmodul(qz::Vertragsmodul *Modul);
    // The delivery records of the statistics messages (table CORE).
    std::unique_ptr<qz::data::Query> IBQueryCore;
    qz::data::DataSource *DataSourceCore;
    // One MEMOFELDER row (ID, TEXT), keys from G_MEMOFELDER.
    std::unique_ptr<qz::data::Query> Query_Memo;
    // A free query on the list transaction that its users fill.
    std::unique_ptr<qz::data::Query> IBQuery_NSL;

    // --- state ---------------------------------------------------------------
    QStringList Fehlerliste;
    std::vector<TVertragBRW_WERT> BRW_Werte;
    QString Server_Name;
    QString Server_Pfad;
    // The workstation the login counts failed attempts at
    // (Anmeldefehler::Arbeitsplatz; a test names others).
    QString Anmeldearbeitsplatz;
    QString Benutzer_Name;
    QString Benutzer_Passwort;
    int Session_ID = -1;
    int Server_Generation = 1;
    // The major version of the server: 2 for version 2, 1 for any other.
    int Server_Hauptversion() const { return Server_Generation; }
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
    // Set while a contract is taken over from the valuation database and
    // while rental units are created from an area (bulk writes of units).
    bool Bewertungsimport_Aktiv = false;
    bool Mieteinheiten_aus_Flaeche_Aktiv = false;
    bool Koordinaten_Geaendert = false;
    // Start values of the contract cycle and the search list.
    bool Listen_Erstmals = true;
    bool Massenimport = false;
    // While false a search collects its criteria and opens no hit list (the
    // derivation windows that only need its statement).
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
    // The key of the logged-in user's row (-1 before a login): the rights
    // are read from it anew where they are checked.
    int Angemeldeter_Benutzer = -1;

    // --- login and rights -----------------------------------------------------
    bool Check_Login(const QString &Benutzername, const QString &Passwort);
    int Get_GAA_Kennung() const;
    void Set_GAA_Kennung(int Kennung);
    // Whether the user may work in the sub-market (1-4 need a right).
    bool Hat_Zugang_Teilmarkt(int Teilmarkt) const;
    // Names the program's attachments after the logged-in user and this
    // machine for the administration tool's list of connections (again
    // after a connection is made anew).
    void Verbindungen_Benennen();
    // Reads the logged-in user's rights anew, so that a right an
    // administrator changed meanwhile holds at once (nothing before a login).
    void Rechte_Lesen();
    // Why the user may not open the stored contract for editing, empty when
    // he may: the one check of every way that opens a contract for editing
    // (the rights read anew, the contract's sub-market as stored).
    QString Bearbeitung_Verweigert(int ID);
    // The same check for a caller that read the contract's sub-market as
    // stored itself (the rights read anew).
    QString Bearbeitung_Verweigert_Teilmarkt(int Teilmarkt);
    // Why the user may not delete the stored contract, empty when he may:
    // deleting changes a contract more than editing, so besides the delete
    // right it needs the right of the contract's sub-market as stored (the
    // rights read anew). Delete_Vertrag asks it of every contract but the
    // one taken over at start-up.
    QString Loeschen_Verweigert(int ID);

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
    // The saving's check of the open contract's register number, in the edit
    // transaction after the contract's rows are posted: with the year's row
    // of REGNR_VERGABE locked, the number is compared with every saved
    // contract of its year (and committee code). A number taken meanwhile
    // gives way to the next free one, and the clerk is told the number the
    // contract got. Runs for a new contract and for a changed number only.
    void Sichere_RegNr();

    // --- output list and session selection --------------------------------------
    // The list the outputs read: the hits of the result window (it points
    // this source at the list it holds) or the clerk's choice of them.
    qz::data::DataSource *DS_Ausgabe;
    std::unique_ptr<qz::data::MemoryDataSet> MemoryData_Vertraege_Auswaehlen;
    qz::data::DataSource *DS_Vertraege_Auswaehlen;
    std::unique_ptr<qz::data::MemoryDataSet> mdTabellenliste;
    void Invert_Druckflag();
    // false (after its warning) when the session's rows could not be replaced
    bool Fill_Statistik_Temp(const QString &Suche_SQL_Text, int Session);
    void Fill_Statistik_Temp_Einzel(int Vertrag_ID);
    // Every feature of the run shares the session's rows of STATISTIK_TEMP,
    // and each write of them (above, or by a feature of its own) takes a new
    // mark: a feature keeps the mark of the rows it wrote, writes them anew
    // when another feature wrote since, and removes only rows that are
    // still its own.
    int Statistik_Temp_Stand() const { return m_statistikTempStand; }
    // Notes a write of the session's rows; the new mark.
    int Statistik_Temp_Geschrieben() { return ++m_statistikTempStand; }
    // Deletes the session's rows when they are still those written under
    // the mark `Stand` (in a transaction of its own; a failure is shown as
    // a warning); false when they were not deleted.
    bool Leere_Statistik_Temp(int Stand);
    void Get_Feldauswahl_Wert(int Feld_ID, int Vertrag_ID, QString &Wert);
    void Get_Feldbezeichnung(int Feld_ID, QString &Bezeichnung);
    bool Get_Word_Starten();
    void Show_SQL(const QString &Text);
    void Lade_Tabellenliste();
    void Build_Feldauswahl_SQL(int Tabellen_ID, int Art, QStringList &SQL, const QString &Alias,
                               const QString &Table_Prefix, const QString &Ref_Ergebnis, const QString &Ref_Feld,
                               const QString &Ref_Tabelle, const QString &Feldname, const QString &Bezeichnung);

    // --- plausibility check run -------------------------------------------------
    void Plausi_Pruefung(int Vertrag_ID);
    QStringList Get_Plausi_Meldungsarten();

    // --- purchase-price information log -----------------------------------------
    std::unique_ptr<qz::data::Query> IBQuery_KP_Auskunft;
    std::unique_ptr<qz::data::Query> IBQuery_KP_Auskunft_Suche;
    qz::data::DataSource *DS_KP_Auskunft_Suche;
    void Protokolliere_Kaufpreisauskunft(int Suchart, int Anzahl_Vertraege, int Dokumentart);
    // Count label of the window that shows the list, set while it exists.
    std::function<void(int)> KP_Auskunft_Anzahl_Anzeigen;

    // The lists of the extendable selection fields (lookup subsystem).
    void Set_Auswahllisten(qz::Auswahllisten *listen) { m_auswahllisten = listen; }
    qz::Auswahllisten *Auswahllisten() const { return m_auswahllisten; }

    // --- database files ---------------------------------------------------------
    // The main database: the folder of the settings (a folder of this
    // machine, or one on a server, "host/port:pfad"), or the server and
    // folder of the switches \SERVER: and \PFAD: when both were given.
    QString Get_DB_Dateiname() const;
    QString Get_Nachschlag_DB_Dateiname() const;
    // The server of the main database ("host" or "host/port"); empty for a
    // file the engine on this machine opens.
    QString Datenbankserver() const;

    // --- connections ------------------------------------------------------------
    bool Check_Connection();
    bool Connect_Datenbanken();
    bool DB_Open(const QString &Dateiname, QString &Fehlertext);
    bool dbxDBOpen(const QString &Dateiname, const QString &Benutzer, QString &Fehlertext, const QString &Zeichensatz,
                   const QString &Passwort);
    void Close_DBX();
    void Disconnect_Datenbanken();
    // Disconnects the main database and connects it again (a long import's
    // reconnection).
    void Neu_Verbinden();
    void Get_DB_Version(QString &Version);
    int Get_Session_ID();
    // Sets the workstation up for the database server when the server
    // refuses its database user: an administrator types the password of the
    // server's administrator (SYSDBA); the program users are created where
    // missing, their passwords taken from the server (new ones only when the
    // server keeps none this workstation can take, after a question), and
    // their rights on the main and the lookup database granted.
    void Repair_DB_User();
    // Why the last connection failed: the database is shut down for
    // maintenance, the server refuses this workstation's database user, or
    // the main database has another schema version (their messages were
    // shown already); or the database of the settings was not found (no
    // such file, no server at that address), which the login answers with
    // the settings (Check_Login).
    enum class Verbindungsfehler { Keiner, Wartung, Anmeldung, Version, Nicht_Gefunden };
    Verbindungsfehler Letzter_Verbindungsfehler() const { return m_verbindungsfehler; }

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
    // The main database's statement of the text in the edit transaction,
    // from the attachment's cache: prepared once in the session. Its cursor
    // is the caller's to close.
    qz::fb::Statement &Vorbereitete_Anweisung(const QString &sql);
    // Catalogue tables kept read between contracts (see Vertragssitzung):
    // Tabellenstaende_Pruefen reads, in one statement, the number of rows of
    // the tables named and the key and record version of each row written
    // since the comparisons began, and gives each table whose rows changed
    // since the last comparison a new stand. The lookup lists of
    // the contract run it at each opening, before the land row's defaults
    // and the buildings' lists are read.
    void Tabelle_Beobachten(const QString &Tabelle);
    quint64 Tabellenstand(const QString &Tabelle) const;
    void Tabellenstaende_Pruefen(qz::fb::Transaction &Transaktion);
    std::unique_ptr<qz::data::StoredProc> Create_IBStoredProc();
    std::unique_ptr<qz::fb::Transaction> Create_IBTransaction();
    std::unique_ptr<TIBQueryTransaction> Create_IBQueryTransaction();
    std::unique_ptr<qz::data::Query> Create_SQLQuery();

    int Get_Next_Key(const QString &Prozedur);
    // This module's services as one set (core/dienste.h), for the link
    // routines to hand on to what they make.
    qz::Dienste &Dienste();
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
    // After a mass import of contracts: the statistics of the contract
    // tables' indexes are recomputed, so that the optimiser's plans fit the
    // rows now there. Where the program's user may not, they are marked for
    // the next database update (schema/indexstatistik.h) and the error log
    // says so; the imported contracts stay as they are.
    void Indexstatistik_Nach_Import();
    // The update named in the schema-version message: the command that
    // brings the databases up to date ("qzschema einrichten"), or what the
    // settings name instead.
    static QString Aktualisierungsprogramm();
    // What the program says to a main database of another schema version
    // (`ist`, empty where it carries none): an older one (or one whose
    // update did not finish) and how it is brought up to date, a newer one
    // and which program opens it; empty for the version the program expects.
    static QString Versionsmeldung(const QString &ist, const QString &datei);
    // The database user and password of the program's connection.
    static QString Programm_Benutzer();

signals:
    void Wartung();
    void Information();

private:
    qz::MainWindowLink &mainWindow() const;
    void Lese_Einstellungen();
    QString GAA_Bedingung(int Kennung) const;
    // Set up of the output list and the choice of hits, the plausibility run
    // and the purchase-price log (called by the constructor).
    void Erzeuge_Suchliste();
    void Erzeuge_KP_Auskunft();
    void Zeige_Verbindungsfehler(const QString &Meldung, qz::fb::Database &Datenbank, const QString &Fehlertext,
                                 bool MitParametern);

    qz::Auswahllisten *m_auswahllisten = nullptr;
    std::unique_ptr<qz::Datenbanken_Dienste> m_dienste;
    std::unique_ptr<qz::data::UpdateSQL> m_memoUpdate;
    std::unique_ptr<qz::data::UpdateSQL> m_coreUpdate;
    // the update objects of the contract's datasets (IBUpdateSQL_ + name part)
    std::vector<std::pair<qz::data::Query *, std::unique_ptr<qz::data::UpdateSQL>>> m_vertragUpdates;
    std::vector<qz::Vertragsmodul *> m_vertragsmodule;
    bool m_readOnly = false;
    Verbindungsfehler m_verbindungsfehler = Verbindungsfehler::Keiner;
    // The login is connecting: a database that was not found is answered
    // with the settings, not with the engine's message.
    bool m_anmeldungVerbindet = false;
    int m_statistikTempStand = 0;
    void Erzeuge_Vertrag_Datasets();
    bool Listen_Folgen_Vertrag() const { return !Massenimport || Listen_Erstmals; }
    void Erzeuge_Memo(qz::data::Query &Memo, qz::data::Query &Besitzer, const QString &Spalte);
    // The memo texts of the given keys (a null key reads none), read at
    // once, and in the same statement the contract's sums and condominium
    // values (core/vertragssummen.h); the rows of the memo queries by key.
    using Memozeilen = QHash<qint64, std::deque<std::vector<QVariant>>>;
    Memozeilen Memotexte_Lesen(const QVariantList &IDs, int VertragId);
    // Opens a memo query on its key, with the rows read beforehand when
    // `Gelesen` holds them.
    void Oeffne_Memo(qz::data::Query &Memo, const QVariant &ID, const Memozeilen &Gelesen);
    // The read-only switch without the test for closed tables.
    void Schalte_Read_Only(bool Read_Only);
    // The row lock alone (Lock_Vertrag also names the holder), and the lock
    // taken by another statement that updates the row the same way.
    bool Sperre_Zeile(int ID);
    bool Sperre_Zeile(int ID, qz::fb::Statement &Anweisung);
    // The lock could not be taken again after a save: the contract is
    // opened again for reading, with the message.
    void Sperre_Verloren(int ID);
    void Halter_Ende(bool Festschreiben);
    // The logged-in user's name as the user table holds it.
    QString m_anmeldename;
    // Vertragsfenster_Eingabe_Abschliessen before a save (not from within it).
    void Eingabe_Vor_Speichern_Abschliessen();
    bool m_eingabeAbschluss = false;
    // The sub-market check of the stored contract against the rights as
    // last read (within the caller's read of them).
    QString Teilmarkt_Verweigert(int ID);
    QString Teilmarkt_Meldung(int Teilmarkt) const;
    std::unique_ptr<qz::WaitWindow> Warten_Fenster;
    // wait windows shown while one was held already; closed with it
    std::vector<std::unique_ptr<qz::WaitWindow>> m_weitereWarten;

    // plausibility run, price-information log
    std::unique_ptr<qz::data::UpdateSQL> m_kpAuskunftUpdate;
    // The designation of the decisive message kind of the failed rules.
    QString Plausi_Meldungsart(const QList<int> &Meldungsarten);
    void IBQuery_KP_AuskunftAfterInsert();
    void IBQuery_KP_Auskunft_SucheCalcFields();
    void IBQuery_KP_Auskunft_SucheAfterOpen();

public:
    // --- contract field logic: defaults, stamps, prices, ground lease, land values
    // (tdm_datenbanken_feldlogik_vertrag.cpp)
    // Installs the handlers below on the contract's datasets (constructor).
    void Installiere_Feldlogik_A();
    // The office-wide default values; may be null (the fallbacks apply and
    // nothing is learned).
    void Set_DefaultValues(class TDM_DefaultValues *Modul);
    // Services of the land-feature, condominium, land-lookup and buildings
    // modules (core/feldlogikdienste.h); each registers itself, null = none.
    class Besonderheiten_Dienst;
    class Teileigentum_Dienst;
    class UBBL_Listen_Dienst;
    class Gebaeude_Dienst;
    void Set_Besonderheiten_Dienst(Besonderheiten_Dienst *Dienst) { m_besonderheiten = Dienst; }
    void Set_Teileigentum_Dienst(Teileigentum_Dienst *Dienst) { m_teileigentum = Dienst; }
    void Set_UBBL_Listen_Dienst(UBBL_Listen_Dienst *Dienst) { m_ubblListen = Dienst; }
    void Set_Gebaeude_Dienst(Gebaeude_Dienst *Dienst) { m_gebaeude = Dienst; }
    Teileigentum_Dienst *Get_Teileigentum_Dienst() const { return m_teileigentum; }
    Gebaeude_Dienst *Get_Gebaeude_Dienst() const { return m_gebaeude; }
    // The main window: whether the RBGIS or the SC GIS link is in use.
    std::function<bool()> RBGIS_SCGIS_Aktiv;
    // Set by the ALKIS answer import while it writes parcels and uses.
    bool Alkis_Import_Aktiv = false;

    // contract row and land row: defaults, checks, stamps
    void IBQuery_VertragsdatenAfterInsert(qz::data::DataSet &DataSet); // also AfterEdit
    void IBQuery_VertragsdatenBeforePost(qz::data::DataSet &DataSet);
    // The defaults the contract row's empty fields get at each edit (place,
    // type, register number, committee code, flags, public-use fields,
    // check state): set (Setzen), or only whether one of them is still empty.
    bool Vertragsvorgaben(qz::data::DataSet &ds, bool Setzen);
    void IBQuery_VertragsdatenAfterOpen(qz::data::DataSet &DataSet);
    void IBQuery_VertragsdatenBeforeClose(qz::data::DataSet &DataSet);
    // Who changed the contract row and when, posted into the edit transaction.
    void Stemple_Vertrag(qz::data::DataSet &DataSet);
    void IBQuery_VertragsdatenCalcFields(qz::data::DataSet &DataSet);
    static void Leertext_GetText(qz::data::Field &Sender, QString &Text, bool DisplayText);
    void IBQuery_UnbebautesBaureifesLandAfterInsert(qz::data::DataSet &DataSet); // also AfterEdit
    void IBQuery_UnbebautesBaureifesLandAfterPost(qz::data::DataSet &DataSet);
    void IBQuery_UnbebautesBaureifesLandAfterOpen(qz::data::DataSet &DataSet);
    void IBQuery_UnbebautesBaureifesLandNewRecord(qz::data::DataSet &DataSet);
    void IBQuery_VergleichswertAfterInsert(qz::data::DataSet &DataSet); // also AfterEdit
    void IBQuery_VergleichswertAfterOpen(qz::data::DataSet &DataSet);

    // adjusted price and land values
    void IBQuery_VertragsdatenKAUFPREISChange(qz::data::Field &Sender);
    void IBQuery_VertragsdatenGR_GESAMTFLAECHEChange(qz::data::Field &Sender);
    void IBQuery_UnbebautesBaureifesLandSUMME_BESONDERHEITENChange(qz::data::Field &Sender);
    void IBQuery_UnbebautesBaureifesLandKAUFPREIS_BEREINIGTChange(qz::data::Field &Sender);
    void IBQuery_UnbebautesBaureifesLandBRW_WERTChange(qz::data::Field &Sender);
    void IBQuery_UnbebautesBaureifesLandLAGE_ERSCHLIESS_FAKTChange(qz::data::Field &Sender);
    void Calc_Kaufpreis_Bereinigt();
    void Calc_Kaufpreis_Bereinigt_DataSet(qz::data::DataSet &DataSet);
    void Calc_ANP_Zuschlaege();
    bool Get_Abweichende_Teilbereiche(double &Flaeche, double &Wert);
    double Get_Summe_Besonderheiten();
    void Calc_Bodenwert();
    void Calc_Bodenwert_Relativ();
    void Check_RelBodenwert();
    bool Get_Bodenwert_Geaendert(int ID) const;
    bool Calc_BRW_Angepasst();
    void Calc_Regelgrundstueck_Faktor(qz::data::DataSet &DataSet, const QString &Feldname);

    // ground lease
    void IBQuery_ErbbauAfterInsert(qz::data::DataSet &DataSet); // also AfterEdit
    void IBQuery_ErbbauAfterOpen(qz::data::DataSet &DataSet);
    void IBQuery_HEIMFALLNewRecord(qz::data::DataSet &DataSet);
    void IBQuery_ErbbauBODENWERTChange(qz::data::Field &Sender);
    void IBQuery_ErbbauERBBAUZINS_GEZAHLTChange(qz::data::Field &Sender);
    void IBQuery_ErbbauERBBAUZINS_GEZAHLT_QMChange(qz::data::Field &Sender);
    void Copy_Bodenwert_Erbbau();
    void Calc_Erbbauzins_Proz();
    void Calc_Restlaufzeit();

    // uses of agricultural parcels, developing land
    void IBQuery_NutzungenBeforeInsert(qz::data::DataSet &DataSet);
    void IBQuery_NutzungenNewRecord(qz::data::DataSet &DataSet);
    void IBQuery_NutzungenAfterInsert(qz::data::DataSet &DataSet);
    void IBQuery_NutzungenFLAECHEChange(qz::data::Field &Sender);
    void IBQuery_NutzungenAZGZChange(qz::data::Field &Sender);
    void IBQuery_NutzungenAfterPost(qz::data::DataSet &DataSet);
    void IBQuery_NutzungenAfterDelete(qz::data::DataSet &DataSet);
    void IBQuery_NutzungenAfterOpen(qz::data::DataSet &DataSet);
    void Calc_EMZ();
    void Calc_Bonitaet();
    void Calc_Wartezeit();
    void Calc_Risiken();

private:
    QPointer<QObject> m_defaultValues;
    // The land row's conversion defaults of the store, read at the first
    // edit that needs one and held while the contract is open (dropped when
    // the land row writes its settings back).
    std::optional<QHash<QString, QString>> m_landvorgaben;
    quint64 m_landvorgabenStand = 0; // the store's stand when it was read
    struct Beobachtet {
        QString tabelle;
        // the number of rows, and key and record version of each row written
        // since the comparisons began (see Tabellenstaende_Pruefen)
        qint64 zeilen = -1;
        QString juengere;
        quint64 stand = 0;
    };
    std::vector<Beobachtet> m_beobachtet;
    quint64 m_staende = 0;
    QString m_beobachtungsabfrage;
    const QHash<QString, QString> &Landvorgaben();
    Besonderheiten_Dienst *m_besonderheiten = nullptr;
    Teileigentum_Dienst *m_teileigentum = nullptr;
    UBBL_Listen_Dienst *m_ubblListen = nullptr;
    Gebaeude_Dienst *m_gebaeude = nullptr;
    // the derived figures of the open contract as it was opened or last saved
    std::unique_ptr<qz::abgeleitet::Figurenstand> m_figurenVorher;
    QSet<QString> m_figurenGemeldet;
    void Figuren_Merken();
    // The protocol lines of the save now in progress (read in the edit
    // transaction after the datasets were posted).
    void Figuren_Pruefen();
    void Speicherprotokoll_Melden();
    // relation id -> name of the tables whose open rows are read again after
    // the contract's clean-up wrote them; read once per attachment
    std::vector<std::pair<int, QString>> m_zeilentabellen;
    bool m_bonitaetLaeuft = false;

public:
    // --- contract field logic: land register, take-over lists, attached objects,
    // location features (tdm_datenbanken_feldlogik_grundstueck.cpp)
    // Installs the handlers below on the contract's datasets (constructor).
    void Installiere_Feldlogik_B();
    // The lookup lists of districts and parcels, the choice lists of the
    // land pages and the photo and document window
    // (core/feldlogikdienste_grundstueck.h); each registers itself, null = none.
    class Kataster_Dienst;
    class UBBL_Filter_Dienst;
    class Externe_Objekte_Dienst;
    void Set_Kataster_Dienst(Kataster_Dienst *Dienst) { m_kataster = Dienst; }
    void Set_UBBL_Filter_Dienst(UBBL_Filter_Dienst *Dienst) { m_ubblFilter = Dienst; }
    void Set_Externe_Objekte_Dienst(Externe_Objekte_Dienst *Dienst) { m_externeObjekte = Dienst; }
    // The entry window's land-register and cadastre buttons: the glyph with
    // the tick when their dataset holds rows. Set while the window shows.
    std::function<void(bool Gefuellt)> Grundbuch_Button_Anzeigen;
    std::function<void(bool Gefuellt)> Kataster_Button_Anzeigen;

    // land register and parcels; the values of the last posted parcel
    // (proposals for the next one, also in the next contract)
    QString Letzte_Gemarkung;
    QString Letzter_Gemarkungsschluessel;
    QString Letzte_Flur;
    void IBQuery_GrundbuchAfterInsert(qz::data::DataSet &DataSet); // also AfterEdit
    void IBQuery_GrundbuchNewRecord(qz::data::DataSet &DataSet);
    void IBQuery_GrundbuchBeforePost(qz::data::DataSet &DataSet);
    void IBQuery_GrundbuchAfterPost(qz::data::DataSet &DataSet);
    void IBQuery_GrundbuchAfterDelete(qz::data::DataSet &DataSet);
    void IBQuery_GrundbuchAfterOpen(qz::data::DataSet &DataSet);
    void DS_GrundbuchDataChange(qz::data::DataSource &Sender, qz::data::Field *Field);
    void IBQuery_FlurstueckBeforeInsert(qz::data::DataSet &DataSet);
    void IBQuery_FlurstueckNewRecord(qz::data::DataSet &DataSet);
    void IBQuery_FlurstueckAfterInsert(qz::data::DataSet &DataSet); // also AfterEdit
    // Stored parcels of the open contract under all its land-register entries.
    int Anzahl_Flurstuecke();
    void IBQuery_FlurstueckBeforePost(qz::data::DataSet &DataSet);
    void IBQuery_FlurstueckAfterPost(qz::data::DataSet &DataSet);
    void IBQuery_FlurstueckAfterDelete(qz::data::DataSet &DataSet);
    void IBQuery_FlurstueckAfterOpen(qz::data::DataSet &DataSet);
    void IBQuery_FlurstueckCalcFields(qz::data::DataSet &DataSet);
    void IBQuery_FlurstueckGK_RChange(qz::data::Field &Sender);
    void IBQuery_FlurstueckGK_HChange(qz::data::Field &Sender);
    void Open_Flurstuecke();
    void Calc_Grundstuecksflaechen();
    void Set_GIS_Infotext();
    void Set_Hauptflurstueck();
    void Update_Grundbuch_Button();
    void Update_Kataster_Button();
    void Set_Gemarkung_aus_Schluessel();
    void Set_Gemarkungsschluessel();
    void Set_Flurstueck_Daten();
    // ID of the first land-register entry of the contract that matches the
    // criteria taking part; -1 when there is none, and then a new entry with
    // those criteria is appended and current.
    void Find_Grundbuch(int &ID, const QString &Bezirk, bool Mit_Bezirk, const QString &Band, bool Mit_Band,
                        const QString &Blatt, bool Mit_Blatt, const QString &LfdNr, bool Mit_LfdNr);
    void Ensure_Grundbuch(const QString &Bezirk, bool Mit_Bezirk, const QString &Band, bool Mit_Band,
                          const QString &Blatt, bool Mit_Blatt, const QString &LfdNr, bool Mit_LfdNr);
    bool Flurstueck_Vorhanden(const QString &Gemarkung, const QString &Flur, const QString &Zaehler,
                              const QString &Nenner);
    // The contract's first parcel with exactly this district, Flur and
    // number (an empty value matches an empty column): its key and that of
    // its land-register row; -1 when there is none.
    int Flurstueck_Schluessel(const QString &Gemarkung, const QString &Flur, const QString &Zaehler,
                              const QString &Nenner, int &ID_Grundbuch);

    // the name of a kind of real estate of the reference values
    void Get_IRW_Immobilienart_Bez(int ID, QString &Bezeichnung);

    // attached objects
    void IBQuery_ZUS_OBJEKTEAfterInsert(qz::data::DataSet &DataSet); // also AfterEdit
    void IBQuery_ZUS_OBJEKTECalcFields(qz::data::DataSet &DataSet);
    void IBQuery_ZUS_OBJEKTEAfterOpen(qz::data::DataSet &DataSet);
    void IBQuery_ZUS_OBJEKTEAfterScroll(qz::data::DataSet &DataSet);
    void IBQuery_ZUS_OBJEKTEAfterPost(qz::data::DataSet &DataSet);
    void Zeige_Objekt_Info();

    // choice lists, location features, salutation, questionnaire stamp,
    // market-data notice
    void IBQuery_UnbebautesBaureifesLandBRW_ARTChange(qz::data::Field &Sender);
    void IBQuery_UnbebautesBaureifesLandNUTZUNGSART_OBENChange(qz::data::Field &Sender);
    void IBQuery_UnbebautesBaureifesLandQUARTIERCHARAKTER1Change(qz::data::Field &Sender);
    void IBQuery_UnbebautesBaureifesLandSIEDLUNGSCHARAKTER1Change(qz::data::Field &Sender);
    void Set_Lagemerkmale(const QString &Lagequalitaet, const QString &Bodenpreisindex_Gebiet,
                          const QString &Gebietsgliederung, const QString &Verfahrensgebiet);
    void Check_Anrede(const QString &Anrede);
    // Stamps the sender (or, with a questionnaire sent before, the reminder)
    // into the contract row; false, with a warning, when that failed.
    bool Setze_Fragebogen_Stempel(int Vertrag_ID, const QString &Fragebogen_Datum);
    void Get_Datenkiosk_Hinweis(int Auftrag_ID, int Gebaeude_ID, QString &Hinweis);

private:
    // The statements of the contract lock, prepared once (last member: they
    // go before the transactions they run in).
    struct Sperranweisungen;
    std::unique_ptr<Sperranweisungen> m_sperren;
    Sperranweisungen &Sperren();
    Kataster_Dienst *m_kataster = nullptr;
    UBBL_Filter_Dienst *m_ubblFilter = nullptr;
    Externe_Objekte_Dienst *m_externeObjekte = nullptr;
    // set while a closing ends in a rollback of the edit transaction
    bool m_schliessenVerwirft = false;
    // The commit wrote the closing stamp before the clean-up, so that the
    // clean-up has the last word: the closing of the datasets stamps no more.
    bool m_gestempelt = false;
    // the contract row's reading (its read serial) whose edit gave its
    // empty codes their defaults: a stamp that changes nothing on that
    // reading needs no further edit
    quint64 m_vorgabenGelesen = 0;
    // The register number of the open contract as it was read or last
    // saved (number, year, committee code; empty for a new contract), and
    // the number the opening proposed for a new one.
    QString m_regNrGesichert;
    QString m_regNrVorschlag;
    QString RegNr_Schluessel() const;
    void Merke_RegNr();
};

// The one instance of the run; set by its constructor, cleared by its
// destructor.
extern TDM_Datenbanken *DM_Datenbanken;
