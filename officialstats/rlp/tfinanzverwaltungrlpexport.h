#pragma once

// A run of the quarterly delivery of purchase prices to the finance
// administration of Rhineland-Palatinate: the contracts recorded
// (DATUM_ERSTELLT) in the quarter, of one record type F1 to F5, one line
// each in code page 1252, written as "f<type><tax office>2<quarter>.dat"
// into the statistics folder. The codes come from the lookup tables and
// the key tables of "Schluesseltabellen/FinanzverwaltungRLP/"; a value
// that cannot be mapped gets its replacement and one protocol line.
//
// The run reports through its protocol and the installed dialogs (key
// tables, "Export abgeschlossen." after the file was written); database
// and file errors end it as exceptions and leave an older file of the name
// as it was.

#include "officialstats/rlp/finanzrlpsaetze.h"
#include "officialstats/rlp/trlpexportlauf.h"

#include <QDate>
#include <QStringList>

#include <map>

class QIODevice;

namespace qz::data {
class Query;
}

class TFinanzverwaltungRLPExport : public TRLPExportlauf
{
public:
    struct Eingaben {
        int Satzart = 1; // 1 to 5
        QString Jahr; // as typed
        int Quartal = 1;
        int GAA_Kennung = -1; // -1: all committees
        QString GAA_Name; // its designation, empty for all
        int Session = -1; // the session number of the F3 work rows
        QString Datei; // the path the dialog shows
    };

    TFinanzverwaltungRLPExport(TdmDBXStatistischeLandesaemter &modul, qz::Datenbankdienst &datenbank,
                               TModulspezifische_Einstellungen &einstellungen);

    // The statistics folder + "f" + record type + the tax office right-aligned
    // in 4 characters + "2" + quarter + ".dat" (characters that would name
    // another folder are left out of the tax office).
    static QString Dateiname(int satzart, const QString &finanzamt, int quartal, const QString &ordner);
    // The first and last day of the quarter of the year (German dates);
    // "Ungültige Angabe für Quartal." for another quarter.
    static void Get_Zeitraum(const QString &jahr, int quartal, QDate &von, QDate &bis);

    // Runs the export into e.Datei; true when the file was written. The
    // protocol is emptied once the key tables are loaded.
    bool Ausfuehren(const Eingaben &e);

    enum class Tabelle {
        Art_Baul_Nutz,
        Typ_Baul_Nutz,
        Planungsrecht,
        Bauweise_Liste,
        Entwicklungsstufe_Liste,
        Erschl_Beitrag_Liste,
        Kaeufer_Typ,
        ZulaessigeNutzung,
        Erwerber,
        Gebaeudeart,
        Bereich,
        Bauweise,
        Entwicklungszustand,
        ErschlBeitrag,
        Anpassungsklausel,
        Verfahrensgebiet,
        Gemeinbedarf,
        Gemeinden,
        Finanzaemter,
        Grundstuecksart,
        GrundstuecksartF3,
        GemeinbedarfF4,
        GrundstuecksartF4,
        Veraeusserer,
    };

private:
    bool Tabellen_Laden();
    bool Gefunden(Tabelle t, const QString &schluessel, QString &wert) const;
    void Vertrag_Lesen(const qz::data::Query &q, RLP_Finanzvertrag &v);
    // Whether the contract becomes a record of the run's type (F4: with its
    // special code).
    bool Aufnehmen(RLP_Finanzvertrag &v);
    QString Feldwert(const qz::officialstats::rlp::Finanzfeld &f, const RLP_Finanzvertrag &v);
    void Schreiben(QIODevice &datei, qz::data::Query &q);

    std::map<Tabelle, TSchluesselliste> m_tabellen;
    Eingaben m_e;
    // the record being built lacks its municipality or tax office
    bool m_ohneAmt = false;
};
