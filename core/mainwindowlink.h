#pragma once

#include <QString>

class TModulspezifische_Einstellungen;
class TStandardeinstellungen;
struct TPlausiProtokoll;

namespace qz {

// What the core asks of the main window. The main window implements it and
// hands itself to the central data module; without a main window (tests,
// tools) a quiet default answers.
class MainWindowLink
{
public:
    virtual ~MainWindowLink() = default;

    // Maintenance notifications of the administration tool.
    virtual void Wartung_Ankuendigen() { }
    virtual void Information_Anzeigen() { }
    // First panel of the status bar.
    virtual void Set_Statuszeile(const QString &text) { Q_UNUSED(text); }
    // Login results.
    virtual void Set_Benutzer_ID(int id) { Q_UNUSED(id); }
    virtual void Set_Rechteverwaltung(bool on) { Q_UNUSED(on); }
    // The silent import mode of the command line (no wait windows, no questions).
    virtual bool Stiller_Import() const { return false; }
    // The per-user settings of the main program; null: the defaults.
    virtual ::TModulspezifische_Einstellungen *Modulspezifische_Einstellungen() { return nullptr; }
    // The display settings of the workstation (staff list ...); null: none.
    virtual ::TStandardeinstellungen *Anzeigeeinstellungen() { return nullptr; }
    // The user's right to change extendable selection lists.
    virtual bool Get_Change_Auswahl() const { return false; }
    // The ID of the logged-in program user; raises qz::Exception
    // "Die ID des Benutzers wurde noch nicht eingetragen." before a login.
    virtual int Get_Benutzer_ID() const;
    // The program runs with \SHOW_SQL: show an SQL text (modal).
    virtual bool Show_SQL_Aktiv() const { return false; }
    virtual void Zeige_SQL(const QString &text) { Q_UNUSED(text); }
    // The protocol window of a plausibility run (modal).
    virtual void Zeige_Plausi_Protokoll(const TPlausiProtokoll &protokoll) { Q_UNUSED(protokoll); }
    // The entry window closes a contract: the active GIS link of the
    // settings table is told (new contract or not, the contract's ID).
    virtual void Vertrag_Geschlossen_Melden(bool neu, int id)
    {
        Q_UNUSED(neu);
        Q_UNUSED(id);
    }
    // Opens the settings dialog on its path page (modal).
    virtual void Zeige_Pfadeinstellungen() { }

    // What the contract entry window asks of the main window's state.
    struct Erfassungsumgebung {
        bool Wartung_Beendet = false; // the maintenance timer shuts the program down
        bool WebOffice_Start = false; // started with the VertiGIS WebOffice switch
        QString Korvel_Einheit; // the unit of the contract taken over from Korvel
        bool CSOGIS_Aktiv = false;
        bool GIS_Link_Aktiv = false; // a GIS link object of the settings table
        bool GIS_Koordinatenabruf = false; // ... that offers the coordinate request
        bool GIS_Zwei_Knoepfe = false; // ... that is a link with two buttons
        QString Knopf1_Text, Knopf1_Hinweis, Knopf2_Text, Knopf2_Hinweis;
        bool VADIR_Aktiv = false;
        bool RBGIS_Aktiv = false;
    };
    virtual Erfassungsumgebung Erfassung_Umgebung() const { return {}; }

    // The installed link (never null).
    static MainWindowLink &current();
    static void install(MainWindowLink *link);
};

} // namespace qz
