#pragma once

// What the two Rhineland-Palatinate deliveries (statistics office, finance
// administration) share: their services, the protocol, the key tables of
// a folder below "Schluesseltabellen/" and the output file, which takes
// the place of an older one of its name only when it is complete.

#include "officialstats/common/tschluesselliste.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <map>

class QIODevice;
class TdmDBXStatistischeLandesaemter;
class TModulspezifische_Einstellungen;

namespace qz {
class Datenbankdienst;
}

class TRLPExportlauf
{
public:
    QStringList Protokoll;

protected:
    TRLPExportlauf(TdmDBXStatistischeLandesaemter &modul, qz::Datenbankdienst &datenbank,
                   TModulspezifische_Einstellungen &einstellungen, const QString &schluesselordner);
    ~TRLPExportlauf() = default;
    TRLPExportlauf(const TRLPExportlauf &) = delete;
    TRLPExportlauf &operator=(const TRLPExportlauf &) = delete;

    // Where a key table comes from: a lookup table of the main database (a
    // name beginning "N_", ID to BEZ), an XML file of the key-table folder
    // (with its base node and entry element) or a tab-separated text file
    // there.
    struct Schluesselquelle {
        QString name {};
        QString basis {}; // XML only
        QString element {};
        QString gezeigt {}; // the lookup table's name in the message when it differs
    };
    // Loads the list from its source; false after the message "Tabelle ...",
    // "XML-Datei ..." or "Text-Datei kann nicht geladen werden. (…) {…}".
    bool Schluesseltabelle_Laden(TSchluesselliste &liste, const Schluesselquelle &quelle);
    // The value of a key in a loaded table; false (the value empty) when the
    // table lacks it.
    template <class Tabelle>
    static bool Suchen(const std::map<Tabelle, TSchluesselliste> &tabellen, Tabelle t, const QString &schluessel,
                       QString &wert)
    {
        bool gefunden = false;
        wert.clear();
        const auto it = tabellen.find(t);
        if (it != tabellen.end())
            it->second.Wert_Suchen(schluessel, gefunden, wert);
        if (!gefunden)
            wert.clear();
        return gefunden;
    }

    // The protocol's head: the file and the record kind.
    void Protokoll_Beginnen(const QString &datei, const QString &satzart);
    // Writes the file (the path as the dialog shows it) of `lieferung` into
    // the statistics folder through the writer given and says "Export
    // abgeschlossen." with the count of contracts delivered and left out; the
    // folder's list of deliveries notes it. A run that delivers no contract
    // writes no file and says why, naming an older file of the name that
    // stays; an older file of another delivery is replaced only when the
    // clerk agrees. False when nothing was written. Errors of the file end
    // the run as exceptions and leave an older file as it was.
    bool Ausgabe_Schreiben(const QString &datei, const QString &lieferung,
                           const std::function<void(QIODevice &)> &schreiben);
    // The writer counts each contract it reads: delivered or left out.
    void Ausgegeben() { ++m_ausgegeben; }
    void Ausgelassen() { ++m_ausgelassen; }
    // One record line, ended by CR LF, into the file of the run.
    void Zeile_Schreiben(QIODevice &datei, const QByteArray &zeile) const;
    // A delivery as the folder's list of deliveries names it: "<kind>,
    // <quarter>. Quartal <year>" and the committee, when there is one.
    static QString Lieferung(const QString &art, int quartal, const QString &jahr, const QString &gaaName);
    // The contract in a protocol line: "\"<register number>/<year>\" ".
    static QString Nummer(const QString &regNr, const QString &regJahr);
    // The folder given with its separator, and the name.
    static QString Im_Ordner(const QString &ordner, const QString &name);

    TdmDBXStatistischeLandesaemter &m_modul;
    qz::Datenbankdienst &m_db;
    TModulspezifische_Einstellungen &m_einstellungen;

private:
    QString m_schluesselordner;
    QString m_datei;
    int m_ausgegeben = 0;
    int m_ausgelassen = 0;
};
