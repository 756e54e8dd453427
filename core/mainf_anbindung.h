#pragma once

// What the main window calls in the other subsystems. The main window does
// not know their windows or data modules: each subsystem offers one routine
// in its own folder (qz::<subsystem>::Anbinden in <subsystem>/anbindung.h)
// that fills its part of TMainF_Anbindung; the program calls them on the
// main window's table before the window is shown (apps/quendra), and the
// main window calls through it. A part that stays empty means that the
// subsystem is not part of this installation: the action that needs it says
// so ("Die Funktion ... ist in dieser Installation nicht verfügbar.") and
// does nothing else; a shared data module nobody registered is not created.
//
// Logic libraries include this header too (it lives in core/ for them): it
// needs Qt Core only and names windows and data modules by declaration.

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <utility>

class QObject;
class QWidget;
class TDM_Datenbanken;
class TModulspezifische_Einstellungen;

namespace qz {
class Datenbankdienst;
struct Dienste;
struct GisEingangHooks;
} // namespace qz

namespace qz::mainf {

// --- the work windows the main window asks about ------------------------------------

// The contract entry window (one instance or none).
class Erfassungsfenster
{
public:
    virtual ~Erfassungsfenster() = default;
    virtual bool Sichtbar() const = 0;
    // Set while the window is closing.
    virtual bool Schliesst() const = 0;
    // Whether the focused control is a data-aware edit; then Rechner_Ausfuehren
    // runs the window's calculator action on it.
    virtual bool Rechnerfeld_Aktiv() const = 0;
    virtual void Rechner_Ausfuehren() = 0;
    // Opens a contract for editing (-1: a new one); true for a new contract.
    virtual bool Vertrag_Bearbeiten(int id) = 0;
    virtual void Vertrag_Anzeigen(int id, bool nurLesen) = 0;
    // Opens a contract from a list: editable (resetting its closed status
    // when asked) or read-only.
    virtual void Vertrag_Oeffnen(int id, bool nurLesen, bool abschlussZuruecksetzen)
    {
        Q_UNUSED(abschlussZuruecksetzen);
        if (nurLesen)
            Vertrag_Anzeigen(id, true);
        else
            Vertrag_Bearbeiten(id);
    }
    // Gives an editable contract the next free register number when its own
    // is taken (with a message when meldung is 1); whether it was unique.
    virtual bool Pruefe_RegNr(int meldung) = 0;
    // Its close button.
    virtual void Button_CloseClick() = 0;
    // Stamps the questionnaire into the open contract.
    virtual void Vermerke_Fragebogen() = 0;
};

// The search result window (one instance, created on first use).
class Suchergebnisfenster
{
public:
    virtual ~Suchergebnisfenster() = default;
    virtual bool Sichtbar() const = 0;
    virtual int Suchart() const = 0;
    // The option "Druckauswahldialog aufrufen".
    virtual bool Druckauswahldialog() const = 0;
    virtual void Schliessen() = 0;
    virtual void Starte_Suchart(int modus, int suchart) = 0;
    virtual void Suche_mit_IDListe(int modus, int suchart, const QStringList &zeilen) = 0;
    virtual void Suche_mit_Profil(int modus, int suchart, int profil) = 0;
    virtual void Auswertung_Starten(int modus, int suchart, int schritt, int profil) = 0;
    // Lets the clerk choose rows for an output; false when cancelled. The
    // chosen rows carry DRUCKFLAG 1 in the selection list.
    virtual bool Auswahlliste_Erstellen(int modus, bool &auswahl, const QString &caption) = 0;
    // The table list of the field tree.
    virtual QObject *Tabellenliste() = 0;
    // The statement of the search shown (empty before the first one).
    virtual QStringList Suche_SQL() const = 0;
};

// The register of price information.
class KP_Auskunftfenster
{
public:
    virtual ~KP_Auskunftfenster() = default;
    virtual bool Sichtbar() const = 0;
    virtual void Schliessen() = 0;
    virtual void Zeige_Geschaeftsbuch() = 0;
};

// The statistics module and the window of the statistical evaluations.
class Statistikfenster
{
public:
    virtual ~Statistikfenster() = default;
    virtual bool Sichtbar() const = 0;
    virtual bool Schliesst() const = 0;
    // Its close button.
    virtual void Schliessen() = 0;
    virtual void Nach_Vorne() = 0;
    // The statistics module: a data compilation by name, an analysis by ID.
    virtual void Oeffne_Datenzusammenstellung(const QString &name) { Q_UNUSED(name); }
    virtual void Oeffne_Datenanalyse(int profil) { Q_UNUSED(profil); }
    // The statistical evaluations: the profile, then the start (sizes the
    // window into the MDI area).
    virtual void Setze_Profil(int profil) { Q_UNUSED(profil); }
    virtual void Starten() { }
    // The statistics module on the statement of a search (its contracts
    // become the data of a new compilation).
    virtual void Setze_SQL(const QStringList &sql) { Q_UNUSED(sql); }
};

// The selection object of the result window's field tree.
class Selektionsobjekt
{
public:
    virtual ~Selektionsobjekt() = default;
    virtual void Lade_Profil(int id) = 0;
    // false when there is no default profile
    virtual bool Lade_Standardprofil() = 0;
    virtual void Setze_Suche_SQL(const QStringList &sql) = 0;
    virtual void Setze_Tabellenliste(QObject *liste) = 0;
    virtual void Baum_Aufbauen() = 0;
};

// One run of the market report (owns its data module while it lives).
class Marktberichtslauf
{
public:
    virtual ~Marktberichtslauf() = default;
    struct Start {
        int Modus = 0; // 0 nothing, 1 new report, 2 copy, 3 open
        int Bericht_ID = -1;
        QString Bezeichnung;
        bool Kennung_Gewaehlt = false;
        int Kennung = -1;
    };
    // The start dialog; false unless confirmed.
    virtual bool Start_Dialog(QWidget *besitzer, Start &start) = 0;
    virtual int Kopiere_Bericht(int id, const QString &name, int kennung, bool mitKennung, QStringList &meldungen) = 0;
    // The main form (created by the first of these calls).
    virtual void Oeffne_Bericht(int id) = 0;
    virtual void Neuer_Bericht(const QString &name) = 0;
    virtual void Setze_Kennung(int kennung) = 0;
    virtual int Aktueller_Bericht() const = 0;
    virtual void Hauptformular_Zeigen() = 0;
};

// The export for the web edition: one record per contract, then the file.
class ZKPS_Exporter
{
public:
    virtual ~ZKPS_Exporter() = default;
    // The contracts the run will read, in their order (before the first
    // Lese_Vertrag): an exporter may read their rows ahead in blocks.
    virtual void Vertraege_Ankuendigen(const QStringList &ids) { Q_UNUSED(ids); }
    virtual void Lese_Vertrag(int id) = 0;
    virtual void Erzeuge_Exportdatei(const QString &datei) = 0;
    // The contracts left out because their data could not be read whole
    // (their registrations), for the closing message.
    virtual QStringList Ausgelassen() const { return {}; }
};

// The complete recalculation of one contract (created per contract, freed
// after it).
class Komplettberechnung
{
public:
    virtual ~Komplettberechnung() = default;
    // Whether the module recalculates contracts of this object type.
    virtual bool Objektart_Berechenbar(int art) const = 0;
    // Recalculates the contract; index 0 (the first of a batch) asks for the
    // options or reads them from the central settings and hands them back in
    // optionen, later contracts reuse them. The messages of the run go to
    // meldungen. False on failure or when the options were cancelled.
    virtual bool Neuberechnung_Vertraege(QVariant &optionen, QStringList &meldungen, int index) = 0;
    // Set when the clerk cancelled the options.
    virtual bool Abgebrochen() const = 0;
    // Set when the run kept captured values because an input was missing.
    virtual bool Werte_Belassen() const { return false; }
    // Set when the run changed captured figures from their captured inputs.
    virtual bool Werte_Geaendert() const { return false; }
    // Set when another workstation held the contract (nothing was changed).
    virtual bool Gesperrt() const { return false; }
};

// What the diagram window gets from the result list.
struct Diagrammstart {
    int Gruppe = 0; // a stored diagram group (0: none)
    int Suchart = 0;
    // runs a search kind again in the result list (silent, kind)
    std::function<void(bool, int)> Rueckruf;
    QObject *Ergebnisfenster = nullptr;
    QObject *Suchformular = nullptr; // the criteria window of the kind (may be null)
    // the result list's internal document of the hits
    std::function<void()> Textdokument;
};

// Which choice of contracts the result list shows before an output.
enum class Vertragswahl { Ausgabe, Loeschen, Neuberechnung };

// --- dialogs with arguments and results ----------------------------------------------

// The profile dialog of subsystem 8.
struct Profildialog {
    int Profilart = 0;
    int Modus = 1; // 0 save, 1 open
    QString Caption;
    QString Name_Label;
    QString Liste_Label;
    QString Loeschen_Caption;
    int Hilfekontext = 0;
    // results
    int Profil_ID = 0;
    QString Profilname;
    QString Ordner;
    int Typ = 0;
    QStringList Beschreibung;
};

// The arguments of the import of an older database.
struct Altdatenimport {
    bool Kommandozeile = false;
    QString Datei;
    QString Protokoll;
    // the bounds of the batch run: the first and the last source key (ID)
    int Erste_RegNr = -1;
    int Letzte_RegNr = -1;
    // "\MDB_UNSICHTBAR": the run shows only its position
    bool Unsichtbar = false;
};

// The arguments of the link to the Korvel database.
struct Korvelimport {
    QString Benutzer;
    QString Passwort;
    QString Server;
    QString Pfad;
    QString Einheit_ID;
    bool Unix = false; // \UNIX: paths of the server with "/"
};

// The NHK 2000 determination of one building (subsystem 6): what the opener
// knows of the building. The lookup database is reached through the central
// lookup module with the installation's own settings, so no connection data
// or credentials travel with it.
struct NHK2000_Ermittlung {
    int Modell = 0; // NHK_BASISTABELLE
    int Bezugseinheit = 2; // NHK_BERART
    QString Gebaeude_Bez;
    int Gebaeude_ID = -1;
    QString Grundstueck_PLZ;
    QString Grundstueck_Ort;
    int Baujahr = 0;
    QString Bildpfad; // folder of the building-type pictures
    std::optional<int> AWM_Art; // age-depreciation model of the building
};

// The GIS entry of a run as the main window holds it: the GIS links make it
// (GIS_Eingang_Erzeugen), the main window starts it once and ends it at its
// close.
class GIS_Eingangslauf
{
public:
    // The links the start-up set up.
    struct Stand {
        bool RBGIS_Aktiv = false;
        bool SCGIS_Aktiv = false;
        bool UVGIS_Aktiv = false;
        bool GIS_Basis_Aktiv = false; // a link object of the start-up
        bool CSOGIS_Aktiv = false;
    };
    // A button of a two-button link object: caption and hint.
    struct Knopf {
        QString Text;
        QString Hinweis;
    };

    virtual ~GIS_Eingangslauf() = default;
    // Offers the topic under the service name (the start switches \INGRADA_START
    // and \VERTIS_START choose it) and sets up the links in use; read errors
    // of the settings pass to the caller as qz::Exception.
    virtual void Starten(bool Ingrada_Start, bool Vertis_Start, const QString &Programmpfad,
                         const QString &Dienstname) = 0;
    virtual Stand Anbindungen() const = 0;
    // At close: unhooks the topic and ends the connector program this run
    // started; errors are ignored.
    virtual void Beenden() = 0;
    // The main window's one-second timer.
    virtual void TimerProSekTimer() = 0;
    // What the link object of the start-up shows and does (nothing without
    // one): its row of the about box (title and version; none when it has
    // none), whether it fetches coordinates, its two buttons (empty: it has
    // not two), a contract closed in the entry window.
    virtual std::optional<std::pair<QString, QString>> Infozeile() const = 0;
    virtual bool Koordinatenabruf() const = 0;
    virtual QList<Knopf> Zwei_Knoepfe() const = 0;
    virtual void Vertrag_Geschlossen(bool neuerVertrag, const QString &vertragsId) = 0;
};

// A modal window that needs no more than its owner and a variant number;
// its result is the window's own (a choice number, or nothing).
using Modalfenster = std::function<int(QWidget *besitzer, int variante)>;

struct TMainF_Anbindung {
    // --- modal windows by class name ("TForm_Liste_Ort_Strasse" ...) --------------
    std::map<QString, Modalfenster> Fenster;

    // The services of the run's central data module (core/dienste.h), which
    // the link routines hand to the windows and modules they make; null
    // while there is no central data module. Set by the program.
    std::function<qz::Dienste *()> Dienste;

    // --- shared data modules of other subsystems, by class name ----------------------
    // Created at the first show in the order the main window keeps, freed at
    // its close in its own order. A factory that hooks its module into the
    // central data module (Set_Auswahllisten ...) registers the unhooking
    // under the same name; the main window calls it just before it frees
    // the module, while the central data module still exists.
    std::map<QString, std::function<std::unique_ptr<QObject>(TDM_Datenbanken *)>> Datenmodule;
    std::map<QString, std::function<void(TDM_Datenbanken &)>> Datenmodule_Abmelden;
    // The image archive named on the command line (\THPDB:, \THPSERVERNAME:),
    // handed to the text module after the command line was read.
    std::function<void(const QString &Datei, const QString &Server)> THP_Archiv_Setzen;

    // --- work windows (null: none exists; with erzeugen the window is created) -------
    std::function<Erfassungsfenster *(bool erzeugen)> Erfassung;
    // The entry window as a normal form over the owner (the result list in
    // its modal pick mode), created when none exists.
    std::function<Erfassungsfenster *(QWidget *besitzer)> Erfassung_Als_Formular;
    std::function<Suchergebnisfenster *(bool erzeugen)> Suchergebnis;
    std::function<KP_Auskunftfenster *(bool erzeugen)> KP_Auskunft;
    std::function<Statistikfenster *(bool erzeugen)> Statistikmodul;
    std::function<Statistikfenster *(bool erzeugen)> StatistikGMM;

    // --- lookup tables and master data ------------------------------------------------
    // The lookup-table editor on a folder, table kind, source and group (both
    // may be empty); the value picked, empty when none.
    std::function<QString(QWidget *besitzer, const QString &ordner, const QString &tabelle, const QString &quelle,
                          const QString &gruppe)>
        Wert_aus_Nachschlagetabelle_Waehlen;
    // The dialog that asks for the name of a new individual table.
    std::function<bool(QWidget *besitzer, QString &tabellenname)> Individualtabelle_Neu;
    // The dialog that deletes an individual table; true when one was deleted.
    std::function<bool(QWidget *besitzer)> Individualtabelle_Loeschen;
    // The kinds of the individual tables in the folder, for the menu; raises
    // qz::Exception naming a table file it cannot read whole.
    std::function<QStringList(const QString &ordner)> Individualtabellen;
    // The general lookup database: opened with the connection data and the
    // probe postcode; closed at the end.
    std::function<void(const QString &server, const QString &ordner, bool unixPfade, const QString &passwort,
                       const QString &benutzer, const QString &probePLZ)>
        Nachschlag_Oeffnen;
    // Closes the lookup database (rolls back, disconnects), and connects it
    // again with the connection of the central data module (false when that
    // fails, after its message); for runs that reconnect both databases.
    std::function<void()> Nachschlag_Schliessen;
    std::function<bool()> Nachschlag_Wieder_Oeffnen;
    // The address and town information data module, connected to the lookup
    // database (null when that failed), and the address window.
    std::function<std::unique_ptr<QObject>()> Infodaten_Oeffnen;
    std::function<void(QWidget *besitzer, const QString &aufrufer)> Kunden_Zeigen;

    // --- contract capture, documents ---------------------------------------------------
    std::function<bool(QWidget *besitzer, const QString &vorgabe, int &kennung)> GAA_Kennung_Waehlen;
    std::function<bool(QWidget *besitzer, const QString &aktion)> Fragebogen_RTF;
    // The current building of the buildings module (0 without).
    std::function<int()> Aktuelles_Gebaeude_ID;
    // What the entry window and the land features ask of the buildings
    // module: the NHK kind of the current building, the cost value, and
    // the rental areas on a change of the object kind.
    std::function<int()> Gebaeude_NHK_Berechnungsart;
    std::function<void()> Gebaeude_Sachwert_Berechnen;
    std::function<void(int Art)> Gebaeude_Mietflaechen_Leeren;
    std::function<void()> Gebaeude_Wohnungs_Teileigentum_Wechseln;
    // The NHK 2000 dialog of a building: true with the weighted NHK 2000 per
    // unit (the building's NHK_BASIS) after OK.
    std::function<bool(QWidget *besitzer, const NHK2000_Ermittlung &gebaeude, double &ergebnis)> NHK2000_Ermitteln;
    // The NHK 2010 dialog of the current building (Gebaeudeteil 0) or of one
    // part of its building mix (1, 2) with the quantity of its reference
    // unit: the modal result (1 OK) with the rounded NHK 2010 value and the
    // area the object-size assistant determined (0 without).
    std::function<int(QWidget *besitzer, int gebaeudeteil, double bezugsgroesse, double &nhkGerundet,
                      double &flaecheObjektgroesse)>
        NHK2010_Ermitteln;

    // --- search and profiles --------------------------------------------------------------
    std::function<bool(QWidget *besitzer, Profildialog &dialog)> Suchprofile;
    std::function<int(const QString &name, int profilart, const QString &ordner, int typ, bool flag,
                      const QStringList &beschreibung)>
        Suchprofil_Neu_Speichern;
    std::function<bool(QWidget *besitzer, int &profil)> SuchprofileSQL;
    std::function<bool(QWidget *besitzer, int profilart, int modus, int &profil)> ProfileAllgemein;
    std::function<std::unique_ptr<Selektionsobjekt>(QObject *baum)> Selektion_Erzeugen;
    // The field choice of the result list's grid on its selection object
    // (TSelektion_Hilfsklasse); true on OK.
    std::function<bool(QWidget *besitzer, QObject *selektion)> Selektion_Feldauswahl;

    // --- outputs of the result list ---------------------------------------------------------
    // They read the hits through the central data module's DS_Ausgabe (the
    // rows whose DRUCKFLAG is not 0). Unset: the result list says that the
    // function is not available.
    // The choice of contracts on DS_Vertraege_Auswaehlen (check column
    // title: empty keeps "Drucken"); true on OK, with the photo option's
    // answer when it is offered. The choice before a deletion asks nothing
    // itself: the result list asks, naming the number of contracts.
    std::function<bool(QWidget *besitzer, Vertragswahl art, bool fotoOption, bool &fotosExportieren,
                       const QString &titel)>
        Vertraege_Auswaehlen;
    // The document generator on the hits (document kind 1 internal, 2
    // external, 3 list; the search kind it lays out for), shown modally.
    std::function<void(QWidget *besitzer, int dokumentart, int suchart)> Textdokument_Suchergebnis;
    // The data-analysis export of contracts (mode 1 the current field
    // selection, 0 the stored export profiles).
    std::function<void(QWidget *besitzer, int modus, const QList<int> &ids, int hilfekontext)> Datenanalyse;
    std::function<void(QWidget *besitzer, const Diagrammstart &start)> Diagramm;
    // The purchase-price map with contracts (IDs joined by ","), handed on
    // as an ID list to the GIS kinds that take one (mitIDListe).
    std::function<void(QWidget *besitzer, const QString &ids, bool mitIDListe)> Kaufpreiskarte;
    // The exchange file of the graphics viewer with the contracts.
    std::function<void(const QStringList &ids)> Grafiksystem_Vertraege;
    // The comparison-price export of the valuation product (4 condominiums,
    // -1 land values).
    std::function<void(QWidget *besitzer, int exportart)> Export_Talvo;
    std::function<std::unique_ptr<Komplettberechnung>(QObject *besitzer, int vertragId)> Komplettberechnung_Erzeugen;

    // --- statistics, diagrams, derivations ------------------------------------------------
    std::function<bool(QWidget *besitzer, int startmodus, double &wert)> Formelassistent;
    std::function<bool(QWidget *besitzer, int &gruppe, int &suchart)> Diagrammgruppe_Oeffnen;
    std::function<void(QWidget *besitzer, int profil)> Bodenrichtwertableitung;
    // The conversion of the sale prices of contracts (IDs in list order) to
    // their standard land value: the choice of contracts, the settings and
    // the run with its protocol.
    std::function<void(QWidget *besitzer, const QList<int> &vertraege)> Anpassung_an_BRW;
    std::function<std::unique_ptr<Marktberichtslauf>()> Marktbericht;
    // The data module of the statistics-office exports (for one run).
    std::function<std::unique_ptr<QObject>()> Statistische_Landesaemter;
    std::function<void(QWidget *besitzer, int datensatz, const QString &passwort, const QString &benutzer)> Core;

    // --- cadastre and GIS -------------------------------------------------------------------
    // The kind of the current ALKIS settings loaded from the main database
    // (0 ALKIS, 1 CPA, 2 IBR, 3 SW), -1 without; may raise.
    std::function<int(qz::Datenbankdienst &datenbank)> ALKIS_Art;
    // Whether the entry window shows its ALKIS buttons: the current
    // variant's settings are loaded and switched on (AKTIV).
    std::function<bool()> ALKIS_Aktiv;
    // The current ALKIS interface marked for the about box: false without
    // one; may raise (the about box then shows no row).
    std::function<bool(QString &name, QString &version)> ALKIS_Infozeile;
    // The GIS links fill the readers of the purchase-price map and the
    // factories of their link objects into the hooks of the GIS entry
    // before the start-up creates it; the main window fills the rest.
    std::function<void(qz::GisEingangHooks &hooks)> GIS_Hooks;
    // The GIS entry of the run on the main window's module settings and
    // central data module (null: nothing is searched), with the hooks the
    // main window filled; made by the GIS links, started by the main window.
    std::function<std::unique_ptr<GIS_Eingangslauf>(TModulspezifische_Einstellungen &einstellungen,
                                                    TDM_Datenbanken *datenmodul, const qz::GisEingangHooks &hooks)>
        GIS_Eingang_Erzeugen;
    // What the entry window calls in the GIS links: show contracts (IDs
    // separated by commas) in the configured GIS (button 0 "Grafiksystem",
    // 1 and 2 the two buttons of a two-button link), the XML graphics
    // system, and the WebOffice edit mode with the open contract.
    std::function<void(QWidget *besitzer, const QString &vertragsIds, int knopf)> GIS_Vertraege_Zeigen;
    std::function<void(QWidget *besitzer)> XML_Grafiksystem;
    std::function<void(QWidget *besitzer)> WebOffice_Vertrag_Schreiben;

    // --- exports and outside databases --------------------------------------------------------
    std::function<int(const Korvelimport &import)> Korvel_Importiere_Vertrag;
    // After a contract taken over from Korvel was stored: its sold unit.
    std::function<void(const QString &einheit)> Korvel_Aktualisiere_Einheit;
    // The synchronisation into the Oracle database; with the flag it does
    // nothing unless it is switched on.
    std::function<void(bool nurWennEingeschaltet)> Starte_Oracle_Abgleich;
    std::function<void(QWidget *besitzer, const Altdatenimport &import)> Altdatenimport_Zeigen;
    std::function<std::unique_ptr<ZKPS_Exporter>(const QString &zielordner, bool auswahl)> ZKPS_Export;
};

// Registers a shared data module that needs no more than the central data
// module (its constructor takes TDM_Datenbanken *) under its class name.
template <class Modul>
void Datenmodul_Eintragen(TMainF_Anbindung &anbindung, const QString &name)
{
    anbindung.Datenmodule[name] = [](TDM_Datenbanken *dm) -> std::unique_ptr<QObject> {
        return std::make_unique<Modul>(dm);
    };
}

// Registers a shared data module made from the services of the run under
// its class name; without a central data module none is made.
void Datenmodul_Aus_Diensten(TMainF_Anbindung &anbindung, const QString &name,
                             std::function<std::unique_ptr<QObject>(qz::Dienste &dienste)> erzeugen);

} // namespace qz::mainf
