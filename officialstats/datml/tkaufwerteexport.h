#pragma once

// A run of the purchase-values statistics: for a report year (and, for
// building land, a quarter) it selects the contracts of one kind, turns
// each into a record of a DatML-RAW-D message ("0239" building land with
// records SA-Bauland, "0240" agricultural land with records
// SA-landwirtschaftliche-Fläche), writes the file into the statistics
// folder and registers it, with the contracts it holds, as a row of table
// CORE. The contracts count as delivered once that row is sent.
//
// The run reports through its protocol lines and the installed dialogs;
// database and file errors end it as exceptions (no file and no CORE row
// are left behind then).

#include "officialstats/common/tschluesselliste.h"

#include <QDate>
#include <QDateTime>
#include <QStringList>

#include <functional>
#include <map>
#include <memory>
#include <optional>

class TdmDBXStatistischeLandesaemter;
class TModulspezifische_Einstellungen;
struct Kaufwertvertrag;

namespace qz {
class Datenbankdienst;
namespace fb {
class Statement;
class Transaction;
} // namespace fb
} // namespace qz

class TKaufwerteExport
{
public:
    enum class Satzart { Bauland = 0, Landwirtschaft = 1 };

    struct Eingaben {
        QString Jahr; // as typed
        int Quartal = 1;
        Satzart Art = Satzart::Bauland;
        QString Empfaenger, Berichtseinheit, PLZ;
        bool Gesperrte = false; // closed contracts only
        bool Differenz = false; // contracts not yet delivered only
        bool Testkennung = false;
        int GAA_Kennung = -1;
        QString GAA_Name; // the chosen committee's designation (file name)
    };

    struct Ergebnis {
        QString Datei; // empty when none was written
        int Core_ID = -1;
        int Selektiert = 0;
        int Geschrieben = 0;
    };

    TKaufwerteExport(TdmDBXStatistischeLandesaemter &modul, qz::Datenbankdienst &datenbank,
                     TModulspezifische_Einstellungen &einstellungen);
    ~TKaufwerteExport();

    // The first failing input check's message, empty when all pass.
    static QString Pruefe_Eingaben(const Eingaben &e, bool gaaAktiv, bool gaaGewaehlt);
    static void Ermittle_Quartalszeitraum(int jahr, int quartal, const QString &empfaenger, QDate &von, QDate &bis);
    // "<folder><committee>_ub_<ddMMyyyy>.xml" ("_lf_" for agricultural land);
    // a name already taken gets the time added.
    static QString Dateiname(const QString &ordner, const QString &gaaName, Satzart art, const QDateTime &jetzt);

    // Runs the export; the protocol is emptied at the start.
    Ergebnis Ausfuehren(const Eingaben &e);

    QStringList Protokoll;
    // the progress bar: its maximum, and one step per contract
    std::function<void(int)> Fortschritt_Maximum;
    std::function<void()> Fortschritt_Schritt;
    // the time of the run (file name, message header); now when unset
    std::optional<QDateTime> Zeitpunkt;

private:
    void Vertrag_Lesen(Kaufwertvertrag &v);
    void Flurstueck_Waehlen(Kaufwertvertrag &v);
    void Nutzungen_Summieren(Kaufwertvertrag &v);
    void Gemeindeschluessel(Kaufwertvertrag &v);
    std::optional<QString> Art_Wohnbauflaeche(int artNutzung, int bauweise);
    QString Status(const QString &typ, bool erwerber);
    QString Umfang_Transaktion(int id, const QString &empfaenger);
    QString Landw_Nutzung(int nutzungB, const QString &empfaenger);
    // the BEZ of a lookup row (cached for the run)
    QString Bezeichnung(const QString &tabelle, int id);
    int Zaehle(const QString &sql, int id);

    TdmDBXStatistischeLandesaemter &m_modul;
    qz::Datenbankdienst &m_db;
    TModulspezifische_Einstellungen &m_einstellungen;
    std::unique_ptr<qz::fb::Transaction> m_lesen;
    std::map<std::pair<QString, int>, QString> m_bezeichnungen;
    std::map<int, bool> m_wohnbau;
    TSchluesselliste m_gemeinden;
    TSchluesselliste m_nutzungen;
    Eingaben m_e;
};
