#pragma once

// A run of the delivery to the Rhineland-Palatinate statistics office: the
// sales recorded (DATUM_ERSTELLT) in one quarter, written as fixed-width
// records in code page 850 into the statistics folder ("bv0005.q<quarter>j
// <year>.txt" for building land, "kwlgde.q…" for agricultural land). The
// party and municipality codes come from the key tables of
// "Schluesseltabellen/StatLandesamtRLP/"; a code the tables lack only adds
// its protocol line.
//
// The run reports through its protocol and the installed dialogs (key
// tables, "Export abgeschlossen." after the file was written); database
// and file errors end it as exceptions and leave an older file of the name
// as it was.

#include "officialstats/rlp/trlpexportlauf.h"

#include <QDate>
#include <QStringList>

#include <map>

class QIODevice;
struct RLP_Landesamtvertrag;

class TStatLandesamtRLPExport : public TRLPExportlauf
{
public:
    enum class Satzart { Baulandpreise = 0, Landwirtschaft = 1 };

    struct Eingaben {
        Satzart Art = Satzart::Baulandpreise;
        QString Jahr; // as typed
        int Quartal = 1;
        int GAA_Kennung = -1; // -1: all committees
        QString GAA_Name; // its designation, empty for all
        QString Datei; // the path the dialog shows
    };

    TStatLandesamtRLPExport(TdmDBXStatistischeLandesaemter &modul, qz::Datenbankdienst &datenbank,
                            TModulspezifische_Einstellungen &einstellungen);

    // The statistics folder + "bv0005." or "kwlgde." + "q<quarter>j<year>.txt".
    static QString Dateiname(Satzart art, int quartal, const QString &jahr, const QString &ordner);

    // Runs the export into e.Datei; true when the file was written. The
    // protocol is emptied once the common key tables are loaded.
    bool Ausfuehren(const Eingaben &e);

private:
    enum class Tabelle { Parteitypen, Gemeinden, Groessenklassen, Erwerber, Veraeusserer };

    bool Tabelle_Laden(Tabelle t, const QString &datei);
    QString Nachschlagen(Tabelle t, const QString &schluessel, bool &gefunden) const;
    QString Nummer(const RLP_Landesamtvertrag &v) const;
    // False (with its line) when the table lacks the district key.
    bool Ermittle_Gemeinde(RLP_Landesamtvertrag &v);
    // The seller's and the buyer's code (lines for designations the tables
    // lack); false when one is missing.
    bool Ermittle_Parteien(RLP_Landesamtvertrag &v, const QString &verkaeufer, const QString &kaeufer);
    // Reads the first parcel's district key; gives the parcels' IDs.
    QList<int> Flurstuecke_Lesen(RLP_Landesamtvertrag &v);
    void Bauland(QIODevice &datei);
    void Landwirtschaft(QIODevice &datei);
    void Zu_Breit(const RLP_Landesamtvertrag &v, const QString &feld);

    std::map<Tabelle, TSchluesselliste> m_tabellen;
    Eingaben m_e;
    QDate m_von, m_bis;
};
