#pragma once

// A run of the house price index delivery: for a reporting year and
// quarter it writes one DatML-RAW-D message (survey 0296) per calendar
// quarter of the reporting window (quarter 1: the four quarters of the
// year before and the first of the year; otherwise the quarter before and
// the reporting quarter), each with the sales records of the chosen record
// types and, for "Transaktionsanzahl" and "Abgabe aller Wohnimmobilien",
// the record of the transaction counts. A file that holds no record is not
// kept; every kept file is registered in table CORE with the contracts it
// holds, which count as delivered once that row is sent.

#include "officialstats/common/tdmdbxstatistischelandesaemter.h"
#include "officialstats/common/tschluesselliste.h"

#include <QDateTime>
#include <QStringList>

#include <functional>
#include <optional>

class TModulspezifische_Einstellungen;
struct HPIVertrag;

namespace qz {
class Datenbankdienst;
}

class THPIExport
{
public:
    struct Eingaben {
        QString Jahr; // as typed
        int Quartal = 1;
        // 0 houses, 1 condominiums, 2 multi-family houses, 3 transaction
        // counts, 4 all residential property
        int Satzart = -1;
        QString RegJahr; // as typed; empty: no filter
        QString Berichtseinheit; // as typed; its first two characters are the state code
        QString PLZ;
        bool Gesperrte = false;
        bool Differenz = false;
        bool Testkennung = false;
        int GAA_Kennung = -1;
        QStringList Schaetzungen; // the estimates of the files in order
    };

    // One message file of the run.
    struct Datei {
        int Jahr = 0;
        int Quartal = 0;
        bool Vorjahr = false;
    };

    struct Ergebnis {
        QStringList Dateien;
        int Core_ID = -1; // the last registered row
    };

    THPIExport(TdmDBXStatistischeLandesaemter &modul, qz::Datenbankdienst &datenbank,
               TModulspezifische_Einstellungen &einstellungen);

    // The first failing input check's message, empty when all pass.
    static QString Pruefe_Eingaben(const Eingaben &e, bool gaaAktiv, bool gaaGewaehlt);
    // The reporting window and the files of a run.
    static void Ermittle_Berichtszeitraum(int jahr, int quartal, QDate &von, QDate &bis);
    static QList<Datei> Dateien(int jahr, int quartal);
    // "HPI_Beb", "HPI_WTE", "HPI_Mehr", "HPI_Tran", "HPI_BebWTEMehr".
    static QString Praefix(int satzart);
    // "_Q<q>V_" for the year before, "_Q<q>_" for the reporting year.
    static QString Quartalskennung(const Datei &d);

    Ergebnis Ausfuehren(const Eingaben &e);

    QStringList Protokoll;
    // the progress bar: its maximum for each selection, and one step per record
    std::function<void(int)> Fortschritt_Maximum;
    std::function<void()> Fortschritt_Schritt;
    // the clock of the file names and headers; now when unset
    std::function<QDateTime()> Uhr;

private:
    bool Schluessel_Laden();
    void Verkauf_Lesen(const qz::data::Query &q, HPIVertrag &v);
    void Flurstueck_Waehlen(HPIVertrag &v);
    QString Nachschlagen(const TSchluesselliste &liste, const QString &schluessel, const QString &wort,
                         const QString &datei, const HPIVertrag &v);
    QString Partei(const TSchluesselliste &typen, const TSchluesselliste &codes, const QString &typ,
                   const QString &wort, const QString &datei, const HPIVertrag &v);

    TdmDBXStatistischeLandesaemter &m_modul;
    qz::Datenbankdienst &m_db;
    TModulspezifische_Einstellungen &m_einstellungen;
    TSchluesselliste m_erwerberTypen, m_veraeussererTypen, m_gemeinden, m_lage, m_geschoss, m_veraeusserer, m_erwerber,
        m_flaechenart;
    Eingaben m_e;
};
