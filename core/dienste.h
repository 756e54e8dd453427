#pragma once

// The services of the main program that a module or window is handed when it
// is made (constructor parameters), in place of the central data module's
// whole public face. The central data module provides one set of them
// (TDM_Datenbanken::Dienste()); the link routines of the subsystems take it
// from there and hand on what each piece uses. Tests hand in the same set
// over their own database, or implementations of their own.

#include <QString>
#include <QStringList>

#include <exception>
#include <memory>

class QObject;

class TDBEinstellungen;
class TIBQueryTransaction;
class TModulspezifische_Einstellungen;

namespace qz {
namespace fb {
class Database;
class Statement;
class Transaction;
} // namespace fb
namespace data {
class DataSet;
class DataSource;
class Query;
class SqlConnection;
} // namespace data
class Auswahllisten;

// The main database: queries, statements and transactions on it, keys and
// the settings table.
class Datenbankdienst
{
public:
    virtual ~Datenbankdienst() = default;
    // The attachment to the main database.
    virtual fb::Database &Hauptdatenbank() = 0;
    // A query / a statement in the edit transaction (the transaction of the
    // open contract); the caller frees it.
    virtual std::unique_ptr<data::Query> Create_IBQuery() = 0;
    virtual std::unique_ptr<fb::Statement> Create_IBSQL() = 0;
    // A transaction of the caller's own, rolled back when it is freed
    // without a commit.
    virtual std::unique_ptr<fb::Transaction> Create_IBTransaction() = 0;
    // A query that owns its transaction.
    virtual std::unique_ptr<TIBQueryTransaction> Create_IBQueryTransaction() = 0;
    // A query on the read-committed connection for lookups; the caller frees
    // it.
    virtual std::unique_ptr<data::Query> Create_SQLQuery() = 0;
    // The next key of a table from its key procedure ("p_" + table name).
    virtual int Get_Next_Key(const QString &Prozedur) = 0;
    // The settings table EINSTELLUNGEN on the main database; the caller
    // frees it.
    virtual std::unique_ptr<TDBEinstellungen> DB_Einstellungen() = 0;
    // The major version of the server (2 for version 2, 1 for any other).
    virtual int Server_Hauptversion() const = 0;
    // The kinds of check messages (N_PLAUSI_MELDUNGSART) by priority.
    virtual QStringList Plausi_Meldungsarten() = 0;
    // The read-committed connection of the lookups (Create_SQLQuery's); null
    // where a set of services has none.
    virtual data::SqlConnection *SQL_Verbindung() = 0;
};

// The rights of a program user (table BENUTZER).
enum class Benutzerrecht {
    Change_Auswahl,
    Change_Nachschlag,
    Aktualisieren,
    Zugang_Unbebaut,
    Zugang_Bebaut,
    Zugang_Erbbau,
    Zugang_WTE,
    Vertrag_Sperren,
    Vertrag_Loeschen,
    Vertraege_Loeschen,
    Vertraege_Neuberechnen,
    Neuberechnen_Gesperrte,
    Exportieren,
    Importieren,
    Koordinaten,
    Programmeinstellungen,
    Suchprofile_SQL,
    Suchprofil_SQL_Edit,
};

// The logged-in user of this run: name, session, rights and the committee
// (Gutachterausschuss) the user works for.
class Anmeldedienst
{
public:
    virtual ~Anmeldedienst() = default;
    virtual QString Benutzer_Name() const = 0;
    // The session number of this run (STATISTIK_TEMP, temporary rows).
    virtual int Session_ID() const = 0;
    virtual bool Hat_Recht(Benutzerrecht Recht) const = 0;
    // Whether the user may work in the sub-market (1-4 need a right).
    virtual bool Hat_Zugang_Teilmarkt(int Teilmarkt) const = 0;
    // Whether contracts are counted per committee code, and the code of the
    // session (-1 while the codes are off).
    virtual bool GAA_Kennung_Aktiv() const = 0;
    virtual int Get_GAA_Kennung() const = 0;
    // Whether the names of the entering and editing clerks are kept private.
    virtual bool Datenschutz_Erfasser() const = 0;
};

// The datasets of the open contract that its pages and dialogs bind to, all
// in the edit transaction.
enum class Vertragsmenge {
    Vertragsdaten, // VERTRAGSDATEN
    Grundbuch,
    Flurstueck,
    Nutzungen,
    UnbebautesBaureifesLand, // the land row UNBEBAURLAND
    Bemerkung_UBBL,
    Erbbau,
    Bemerkung_Erbbau,
    Heimfall,
    Vergleichswert,
};

// The steps of the field logic on the open contract that its pages start
// (each changes nothing on a read-only contract).
enum class Vertragsschritt {
    Bodenwert_Relativ, // BODENWERT_RELATIV and the condominium's relative price
    RelBodenwert_Pruefen, // the warning when it differs from the standard land value
    ANP_Zuschlaege, // the sum of the single contributions
    Wartezeit, // the sums of developing land
    Risiken,
    Bonitaet, // the soil quality of agricultural land
    Restlaufzeit, // of the hereditary building right
    Erbbauzins_Proz,
    Bodenwert_Erbbau, // the land value taken over into the hereditary building right
    UBBL_Schliessen, // closes the land row and its remark
    Flurstuecke_Oeffnen, // the parcels of the current land-register row
    Flurstueck_Daten, // the parcel's fields from its cadastral district
    Gemarkungsschluessel, // the district's key from its name
    Gemarkung_aus_Schluessel, // and back
    Bodenwert, // the land value of the land row
    Kaufpreis_Bereinigt, // the adjusted price of the land row
};

// The open contract of the entry window.
class Vertragssitzung
{
public:
    virtual ~Vertragssitzung() = default;
    // The ID of the open contract; -1 without one.
    virtual int Offene_Vertrags_ID() const = 0;
    // Whether the open contract may be changed (asked before every write).
    virtual bool Get_Read_Only() const = 0;
    // The open contract's row (VERTRAGSDATEN), in the edit transaction.
    virtual data::Query &Vertragsdaten() = 0;
    // A dataset of the open contract and the data source the controls bind to.
    virtual data::Query &Menge(Vertragsmenge Menge) = 0;
    virtual data::DataSource &Quelle(Vertragsmenge Menge) = 0;
    virtual void Rechnen(Vertragsschritt Schritt) = 0;
    // Opens the land row / the row of the hereditary building right (with
    // its remark); false when that failed.
    virtual bool Open_UBBL() = 0;
    virtual bool Open_Erbbau() = 0;
    // Whether the hereditary building right has reversion rows.
    virtual bool Has_Heimfall() const = 0;
    // Whether another workstation holds the contract (its row lock).
    virtual bool Vertrag_Locked(int ID) = 0;
    // Whether another contract of the year (not the open one) has the
    // register number (without leading zeros, case does not count; with
    // committee codes on and a code of 0 or more only that code's
    // contracts); also true for a number without leading digit or of zeros.
    virtual bool Check_RegNr_Doppelt(const QString &Nummer, int Jahr, int Kennung) = 0;
    // The check of the contract's values (its protocol window shows them).
    virtual void Plausi_Pruefung(int Vertrag_ID) = 0;
    // The location features of the land row from a standard land value.
    virtual void Set_Lagemerkmale(const QString &Lagequalitaet, const QString &Bodenpreisindex_Gebiet,
                                  const QString &Gebietsgliederung, const QString &Verfahrensgebiet) = 0;
    // The form of address of a party, added to its list when it is new.
    virtual void Check_Anrede(const QString &Anrede) = 0;
    // The errors of the last operations on the contract, for its protocol.
    virtual QStringList &Fehlerliste() = 0;
    // The selection lists of the first page (sub-market, object kind,
    // committee codes); null while none are loaded.
    virtual qz::Auswahllisten *Auswahllisten() const = 0;
    // The modules that registered with the central data module as the open
    // contract's condominium record and as its buildings, for the pages that
    // show their rows; null without them.
    virtual QObject *Teileigentum_Modul() const = 0;
    virtual QObject *Gebaeude_Modul() const = 0;

    // The contract's rows the cadastre imports write, in the edit
    // transaction: its land row (UNBEBAURLAND), its land-register rows
    // (GRUNDBUCH), the parcels of the current land-register row
    // (FLURSTUECKE) and the uses of the current parcel (NUTZUNGEN).
    data::Query &Land() { return Menge(Vertragsmenge::UnbebautesBaureifesLand); }
    data::Query &Grundbuch() { return Menge(Vertragsmenge::Grundbuch); }
    data::Query &Flurstuecke() { return Menge(Vertragsmenge::Flurstueck); }
    data::Query &Nutzungen() { return Menge(Vertragsmenge::Nutzungen); }
    // The key of the contract's first land-register row that matches the
    // values taking part; -1 when none does, and then a row with those
    // values is appended, posted and current.
    virtual void Find_Grundbuch(int &ID, const QString &Bezirk, bool Mit_Bezirk, const QString &Band, bool Mit_Band,
                                const QString &Blatt, bool Mit_Blatt, const QString &LfdNr, bool Mit_LfdNr) = 0;
    // The same without the key: the matching row exists afterwards.
    virtual void Ensure_Grundbuch(const QString &Bezirk, bool Mit_Bezirk, const QString &Band, bool Mit_Band,
                                  const QString &Blatt, bool Mit_Blatt, const QString &LfdNr, bool Mit_LfdNr) = 0;
    // Whether the open contract holds the parcel (numerator and denominator
    // trimmed; an empty denominator is not compared).
    virtual bool Existiert_Flurstueck(const QString &Gemarkung, const QString &Flur, const QString &Nenner,
                                      const QString &Zaehler) = 0;
    // The key of the open contract's parcel with exactly this district, Flur
    // and number (an empty value matches an empty column) and the key of its
    // land-register row; -1 when the contract holds none.
    virtual int Flurstueck_Schluessel(const QString &Gemarkung, const QString &Flur, const QString &Zaehler,
                                      const QString &Nenner, int &ID_Grundbuch) = 0;
    // While set, adding a use appends no parcel row of its own (an import
    // writes parcel and uses itself).
    virtual void Setze_Nutzungen_Import(bool Aktiv) = 0;
    // Saves the open contract (its rows posted, the edit transaction committed and kept).
    virtual void Save_Vertrag() = 0;
    // The hint on the data-kiosk assumptions stored for a building of a contract.
    virtual QString Datenkiosk_Hinweis(int Vertrag_ID, int Gebaeude_ID) = 0;
    // The factor of the standard plot's sizes into the column of a land row.
    virtual void Regelgrundstueck_Faktor(data::DataSet &Land, const QString &Feldname) = 0;
    // Whether the standard plot's sizes are set up (a method of the area conversion).
    virtual bool Grdst_Regelgr() const = 0;
    // The adjusted price of a land row (the open contract's or one read like it).
    virtual void Kaufpreis_Bereinigt(data::DataSet &Land) = 0;
    // An error of a routine into the errors of the contract (Fehlerliste).
    virtual void Protokolliere_Fehler(const QString &Routine, const std::exception &Fehler, bool Funktion) = 0;
    // The user whose workstation holds the contract (VERTRAG_USER).
    virtual void Get_Vertrag_Gesperrt_Von(int ID, QString &Benutzer) = 0;
    // The register number and year of a contract.
    virtual void Get_RegNr_von_ID(int ID, QString &Nummer, int &Jahr) = 0;
    // Catalogue tables a module keeps read between contracts: named once,
    // their rows are compared at each opening of a contract, and the stand
    // of a table changes when its rows changed on any workstation (0 while
    // no opening compared them: then the module reads the table each time).
    virtual void Tabelle_Beobachten(const QString &Tabelle) { (void)Tabelle; }
    virtual quint64 Tabellenstand(const QString &Tabelle) const
    {
        (void)Tabelle;
        return 0;
    }
};

// The hits of a search as the window that shows them holds them (the search
// engine's own list, handed to the window with the request that ran).
class Trefferquelle
{
public:
    virtual ~Trefferquelle() = default;
    // The hits; null while the list is not open.
    virtual data::DataSet *Treffer() = 0;
    // The statement the list was last opened with, as it ran (empty before).
    virtual QStringList Anweisung() const = 0;
};

// The contract list of the last search (the result window's hits).
class Suchlistendienst
{
public:
    virtual ~Suchlistendienst() = default;
    // The statement the list was opened with (empty before a search).
    virtual QStringList Get_Suche_SQL() const = 0;
    // The number of hits in the list (0 without a search).
    virtual int Get_Suche_Anzahl() const = 0;
    // Writes the IDs the statement selects into STATISTIK_TEMP for the
    // session; false (after its warning) when that failed.
    virtual bool Fill_Statistik_Temp(const QString &Suche_SQL_Text, int Session) = 0;
    // The contract list of the last search; null while none is open.
    virtual data::DataSet *Liste() = 0;
    // A session number of its own for a selection in STATISTIK_TEMP (from
    // p_SESSION); -1 when none could be drawn.
    virtual int Neue_Session_ID() = 0;
    // The result window names the hits it holds (one window at a time);
    // Abmelden forgets them when they are still the ones named.
    virtual void Treffer_Anmelden(Trefferquelle *Quelle) = 0;
    virtual void Treffer_Abmelden(Trefferquelle *Quelle) = 0;
    // While false a search collects its criteria and opens no hit list (the derivation windows).
    virtual void Suchliste_Oeffnen_Erlauben(bool Erlaubt) = 0;
    // The list the outputs read (the result window's hits or the clerk's choice of them); null without one.
    virtual data::DataSet *Ausgabe() = 0;
};

// The shared "Bitte warten!" window.
class Wartedienst
{
public:
    virtual ~Wartedienst() = default;
    virtual void Show_Warten(const QString &Meldung) = 0;
    virtual void Close_Warten() = 0;
};

// The per-user settings of the main program (registry).
class Einstellungsdienst
{
public:
    virtual ~Einstellungsdienst() = default;
    // Never null: without a main window the defaults answer.
    virtual TModulspezifische_Einstellungen &Modulspezifische_Einstellungen() = 0;
};

// One set of the services, as the link routines hand it on.
struct Dienste {
    Datenbankdienst &Datenbank;
    Anmeldedienst &Anmeldung;
    Vertragssitzung &Vertrag;
    Suchlistendienst &Suchliste;
    Wartedienst &Warten;
    Einstellungsdienst &Einstellungen;
};

} // namespace qz
