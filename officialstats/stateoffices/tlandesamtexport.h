#pragma once

// A run of the purchase-value statistics for the state statistics offices
// of Saxony, Mecklenburg-Vorpommern and Thuringia: for a report year (and,
// for building land, a quarter) it selects the contracts of one kind, maps
// their codes through the office's key tables and writes the delivery into
// the statistics folder: fixed-width text files in code page 1252 for
// Saxony and Thuringia, a workbook (.xls) for Mecklenburg-Vorpommern. The
// contracts written are recorded in the difference table TLS_PROTOKOLL.
//
// The run reports through its protocol lines and the installed dialogs
// (key tables, overwriting, closing message with the contracts delivered
// and left out); a run that delivers no contract writes no file and says
// why. Database and file errors end it as exceptions. A text file keeps the
// contracts written before such an error, and they are recorded; a workbook
// is then not saved.

#include "officialstats/common/tdmdbxstatistischelandesaemter.h"
#include "officialstats/common/tschluesselliste.h"
#include "officialstats/stateoffices/landesamtcodes.h"
#include "officialstats/stateoffices/landesamtsaetze.h"

#include <QDate>
#include <QStringList>

#include <functional>
#include <map>
#include <optional>

class TModulspezifische_Einstellungen;
struct Landesamtvertrag;

namespace qz {
class Datenbankdienst;
namespace data {
class Query;
}
} // namespace qz

class TLandesamtExport
{
public:
    using Land = qz::officialstats::landesamt::Land;
    enum class Satzart { Bauland = 0, Landwirtschaft = 1 };

    struct Eingaben {
        Land Bundesland = Land::Sachsen;
        Satzart Art = Satzart::Bauland;
        QString Jahr; // as typed
        int Quartal = 1; // Bavaria: the delivery 1 to 5
        QString KreisSchluessel; // Bavaria: the district of the file name
        int GAA_Kennung = -1; // -1: all committees
        bool Gesperrte = false; // closed contracts only
        bool Differenz = false; // contracts not yet delivered only
        qz::officialstats::landesamt::Angaben Angaben;
    };

    TLandesamtExport(TdmDBXStatistischeLandesaemter &modul, qz::Datenbankdienst &datenbank,
                     TModulspezifische_Einstellungen &einstellungen);
    ~TLandesamtExport();

    // The state's folder in the statistics folder (Lieferordner) + the
    // prefix ("ub"/"lf"; Thuringia with the committee in front,
    // Mecklenburg-Vorpommern with "_", Saarland building land "ub_") +
    // ddMMyyyy + ".txt" or ".xls"; Bavaria "<district>-<year>-<delivery>.xls".
    static QString Dateiname(const Eingaben &e, const QString &ordner, const QDate &heute);
    // The folder of a state's deliveries: named as its key-table folder.
    static QString Lieferordner(Land land, const QString &ordner);
    // The folder of the office's key tables below the system folder.
    static QString Schluesselordner(Land land);
    // The message on the first required field of the state's dialog that is
    // empty (Bezirk, Melder, Nr. d. Steuerliste, Kreisschlüssel); empty
    // when all are filled. A run does not start without them.
    static QString Pruefe_Eingaben(const Eingaben &e);

    // Runs the export and gives the file written (empty when none). The
    // protocol is emptied once the key tables are loaded.
    QString Ausfuehren(const Eingaben &e);

    QStringList Protokoll;
    std::function<void(int)> Fortschritt_Maximum;
    std::function<void()> Fortschritt_Schritt;
    // the day of the run (file and sheet names); today when unset
    std::optional<QDate> Heute;

private:
    enum class Tabelle {
        Gemarkung,
        Gemeinde,
        Parteitypen,
        Bauland_Parteien,
        Verkaeufer,
        Erwerber,
        Freitext3,
        Art_Baul_Nutz,
        Nutzungsart,
        Gebietslage,
    };

    bool Schluesseltabellen_Laden(bool bauland);
    void Vertrag_Lesen(const qz::data::Query &q, bool bauland, Landesamtvertrag &v);
    // The codes of the contract; false when it is not delivered (with the
    // protocol lines its rules name).
    bool Codes_Ermitteln(Landesamtvertrag &v, bool bauland);
    // As Codes_Ermitteln; a contract left out without a line of its rules
    // gets one.
    bool Pruefen(Landesamtvertrag &v, bool bauland);
    // The kind of plot and of building area, with the lines of the state
    // for an area that cannot be determined.
    bool Baucodes(Landesamtvertrag &v, const QString &nr);
    bool Codes_Bayern(Landesamtvertrag &v);
    bool Codes_Saarland(Landesamtvertrag &v, bool bauland);
    // The party's code; false (with the line "<rolle> \"<designation>\"
    // konnte in Schlüsseltabelle<tabelle> nicht gefunden werden.") when
    // the designation is missing or, with leer_meldet, its code is blank.
    bool Partei_Pruefen(const QString &nr, const QString &typ, Tabelle parteien, const QString &rolle,
                        const QString &tabelle, bool leer_meldet, QString &code);
    bool Nachschlagen(Tabelle t, const QString &schluessel, QString &wert) const;
    QString Parteicode(const QString &typ, Tabelle parteien, QString &bezeichnung) const;
    // The run's delivery as the folder's list of deliveries names it.
    QString Lieferung() const;
    // Asks before a file of the name is replaced, naming what it holds.
    bool Ueberschreiben(const QString &datei) const;
    QString Textdatei(const QString &datei, bool bauland);
    QString Mappe(const QString &datei, bool bauland);
    void Schritt();
    // The closing message of a written file with the run's counts.
    void Geschrieben_Melden(const QString &datei, const QString &anzahl) const;
    // The line and message of a run that delivers no contract, naming the
    // older file of the name that stays.
    void Nichts_Geliefert(int ausgelassen, const QString &datei);
    // The criteria of the run's selection; its count sets the progress.
    TdmDBXStatistischeLandesaemter::Kriterien Kriterien_Zaehlen(TdmDBXStatistischeLandesaemter::Auswahl auswahl);

    TdmDBXStatistischeLandesaemter &m_modul;
    qz::Datenbankdienst &m_db;
    TModulspezifische_Einstellungen &m_einstellungen;
    std::map<Tabelle, TSchluesselliste> m_tabellen;
    Eingaben m_e;
    QDate m_von, m_bis;
    QDate m_heute;
};
