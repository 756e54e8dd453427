#pragma once

// The delivery of the active search result to IRIS.NRW, the real-estate
// information system of North Rhine-Westphalia: one workbook (.xlsx) with
// the sheet "etw" (condominiums, 37 columns) or "efh" (single-family
// houses, 38 columns). Every contract of the search's selection of the
// chosen kind becomes one row by the rules of the column table; a contract
// that fails a rule is named in the protocol and left out, and the rows
// after it move up. The selection is written into STATISTIK_TEMP anew at
// every run, under a session number of the run's own.

#include "officialstats/common/tschluesselliste.h"

#include <QDateTime>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>

class TModulspezifische_Einstellungen;

namespace qz {
class Datenbankdienst;
class Suchlistendienst;
namespace fb {
class Statement;
class Transaction;
} // namespace fb
} // namespace qz

class TIrisNRWExport
{
public:
    struct Eingaben {
        bool ETW = true; // condominiums, else single-family houses
        bool GemeindeDirekt = true; // else per contract from GemeindeListe.xml
        QString Gemeindekennzeichen, Gemeinde, Gutachterausschusskennziffer, Bezeichnung, Bezugssystem, ZusatzRW;
        bool BRWListe = true; // the zone numbers through BRWListe.txt
        bool Sondereigentume_In_Anlage = true; // else in the building
        QString Datei;
        // the word processor's major version (-1: not a number); below 12
        // a remark is cut to 900 characters
        int Word_Version = -1;
    };

    TIrisNRWExport(qz::Datenbankdienst &datenbank, qz::Suchlistendienst &suchliste,
                   TModulspezifische_Einstellungen &einstellungen);
    ~TIrisNRWExport();

    // The proposed file: "<folder><yyyyMMdd_HHmm>_etw.xlsx".
    static QString Vorgeschlagener_Name(const QString &ordner, const QDateTime &jetzt);
    // "_etw" and "_efh" swapped in a file name, regardless of case.
    static QString Art_Im_Namen(const QString &datei, bool etw);

    // Runs the delivery: asks before it replaces an existing file (No
    // writes nothing), asks for the committee's values the office needs
    // when they are empty (keeping the answers in the settings and in
    // Einstellung()) and reports a file that cannot be written. True when
    // the workbook was written.
    bool Ausfuehren(const Eingaben &e);

    // The protocol lines of this run (the dialog keeps those of all runs).
    QStringList Protokoll;
    // The rows of the sheet as written (the header first; none without
    // contracts) and the number format of each column.
    QList<QVariantList> Zeilen;
    QStringList Formate;

    std::function<void(int)> Fortschritt_Maximum;
    std::function<void()> Fortschritt_Schritt;

    // --- for the column rules -----------------------------------------------------------
    struct Kontext;
    // The first value of a statement with one integer parameter.
    QVariant Erster_Wert(const char *name, const QString &sql, int id);
    // The values of the first row of such a statement (empty: no row).
    QVariantList Erste_Zeile(const char *name, const QString &sql, int id);
    // All first-column texts of a statement with one integer parameter.
    QStringList Werte(const char *name, const QString &sql, int id);
    const Eingaben &Einstellung() const { return m_e; }
    bool Verkaufsumstand(const QString &text) const;
    const QStringList &Verkaufsumstaende() const { return m_verkaufsumstaende; }
    TSchluesselliste &Tabelle(const QString &name) { return *m_tabellen.at(name); }

private:
    bool Schluessel_Laden();
    bool Datei_Freigeben();
    bool Angaben_Erfragen();
    bool Mappe_Schreiben(QString &fehler);

    qz::Datenbankdienst &m_db;
    qz::Suchlistendienst &m_suchliste;
    TModulspezifische_Einstellungen &m_einstellungen;
    Eingaben m_e;
    QStringList m_verkaufsumstaende, m_nebengebaeude;
    std::map<QString, std::unique_ptr<TSchluesselliste>> m_tabellen;
    std::unique_ptr<qz::fb::Transaction> m_transaktion;
    std::map<const char *, std::unique_ptr<qz::fb::Statement>> m_anweisungen;
};
