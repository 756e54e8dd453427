#pragma once

// The figures the committee delivers for the national real-estate market
// report: a table with one row per committee (or per market segment) and a
// fixed number of columns, for a year, its half-years or quarters, or a
// range of contract dates. The columns are not programmed: each is a row of
// a definition table (STATISTIK_DYN, STATISTIK_DYN_Laender,
// STATISTIK_DYN_MARKTSEGMENTE) that the administration tool maintains, with
// a statement returning SPALTENWERT, a default value and a number format.
//
// The statements run as the administrators wrote them, with their
// placeholders resolved, in a read-only transaction of the run's own: a
// statement that tries to write fails like any faulty one and marks only
// its cell. Committee IDs, dates, postcodes, segment and Gemarkung names are
// bound as parameters, never spliced into the text.

#include "officialstats/reports/tzyklus.h"

#include <QDate>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <map>
#include <memory>

namespace qz {
class Datenbankdienst;
namespace fb {
class Statement;
class Transaction;
} // namespace fb
} // namespace qz

enum class IMBD_Modus { Deutschland, Laender, Marktsegmente };

class TImmobilienmarktbericht
{
public:
    TImmobilienmarktbericht(qz::Datenbankdienst &datenbank, IMBD_Modus modus, bool kennungenAktiv);
    ~TImmobilienmarktbericht();

    IMBD_Modus Modus() const { return m_modus; }
    bool Modus_Laender() const { return m_modus == IMBD_Modus::Laender; }
    bool Modus_Marktsegmente() const { return m_modus == IMBD_Modus::Marktsegmente; }

    // By mode: the definition table, the settings section, the dialog's
    // caption, the protocol's caption and the prefix of the file name.
    static QString Definitionstabelle(IMBD_Modus modus);
    static QString Einstellungsabschnitt(IMBD_Modus modus);
    static QString Titel(IMBD_Modus modus);
    static QString Protokolltitel(IMBD_Modus modus);
    static QString Praefix(IMBD_Modus modus);

    // What a run is asked for.
    struct Auftrag {
        bool Nach_Jahr = true; // else the contract-date range
        QString Jahr_Text; // the year field as typed (the first column, the file name)
        QString Zyklus = QStringLiteral("Jahr"); // "Jahr", "Halbjahr", "Quartal"
        QDate Von, Bis; // the contract-date range
        // the chosen committee's ID; -1 for "Alle"
        int Gewaehlt = -1;
        QString PLZ; // trimmed; empty: none
        bool CSV = false;
        bool XLS = false;
    };

    // The committees (IDs and names, in the list's order), and in the
    // segment mode the segments in the order of their first appearance.
    void Zeilen_Laden();
    QStringList Kennung_IDs;
    QStringList Kennung_Namen;
    QStringList Segmente;
    // The row keys of a run: committee IDs, or the segment names.
    QStringList Zeilen_IDs() const { return Modus_Marktsegmente() ? Segmente : Kennung_IDs; }

    // The checks of "Bericht erzeugen", in order: the error text, empty when
    // the inputs are sound; von and bis get the range.
    static QString Eingaben_Pruefen(const Auftrag &a, QDate &von, QDate &bis);
    // The number of contracts of the range.
    int Zaehle_Vertraege(const QDate &von, const QDate &bis);

    TZyklus Erzeuge_Zeitraeume(const Auftrag &a) const;
    // GESAMTSPALTEN (default 775; a text that is no number raises) and
    // CSVTRENNER (default ";") of the mode's section.
    void Lese_Einstellungen();
    // Whether a column of the report is defined (after Lese_Einstellungen).
    bool Spalten_Definiert() const;
    // Why a report without defined columns writes no file.
    static QString Ohne_Spalten();
    int Spaltenanzahl = 775;
    QString CSV_Trenner = QStringLiteral(";");

    // Computes the values and formats of one period and returns the column
    // protocol (entries 1 ... Spaltenanzahl at index 0 ...).
    QList<TSpalte> Berechne_Zeitraum(TZyklusElement &element, const Auftrag &a);

    // A column statement with its placeholders resolved: the text and the
    // parameters that are set.
    struct Anweisung {
        QString SQL;
        bool Daten = false; // StartDatum and EndDatum bound
        QMap<QString, QVariant> Parameter;
    };
    // The committee modes (placeholders @GAA@ and @SELDATUM@); idgaa: the
    // committee the row binds (when committee codes are in use).
    static Anweisung Setze_SQL_Gutachterausschuss(const QString &sql, bool kennungenAktiv, int idgaa,
                                                  const QString &plz, const QDate &von, const QDate &bis);
    // The segment mode (placeholders @SEGMENT@ and @SELDATUM@); the
    // segment's Gemarkung names are bound one parameter each.
    static Anweisung Setze_SQL_Marktsegment(const QString &sql, const QString &segment, const QStringList &gemarkungen,
                                            const QDate &von, const QDate &bis);
    // The Gemarkung names of a segment (N_MARKTSEGMENTE_GEMARKUNG).
    QStringList Ermittle_Gemarkungen(const QString &segment);

    // The lines of a CSV file of a period: the cells of each row joined by
    // the separator, numbers with the German decimal comma.
    QStringList CSV_Zeilen(const TZyklusElement &element) const;
    // The output path without extension: the statistics folder as stored,
    // the mode's prefix and the year text.
    QString Dateiname(const QString &statistikordner, const QString &jahrText) const;
    // Writes "<name>.csv" (code page 1252, CR LF) from the single period;
    // asks before it replaces a file. The file written, empty when none.
    QString Schreibe_CSV(const TZyklus &zyklus, const QString &dateiname);
    // Writes "<name>.xlsx", one sheet per period, the last period leftmost;
    // asks before it replaces a file. The file written, empty when none.
    // Raises qz::Exception with the message of a failed transfer or save.
    QString Schreibe_XLS(const TZyklus &zyklus, const QString &dateiname);

    // The progress of a period: the number of cells, the text of the
    // current cell, one step per cell.
    std::function<void(int)> Fortschritt_Maximum;
    std::function<void(const QString &)> Fortschritt_Meldung;
    std::function<void()> Fortschritt_Schritt;

private:
    struct Definition {
        QString Bez, SQL, Vorgabewert, Format;
    };
    void Definitionen_Laden();
    // Runs a resolved statement and gives the cell's value and format.
    void Spaltenwert(const Anweisung &anweisung, QVariant &wert, QString &format);
    qz::fb::Statement &Vorbereitet(const QString &sql);

    qz::Datenbankdienst &m_db;
    IMBD_Modus m_modus;
    bool m_kennungenAktiv;
    std::map<int, QList<Definition>> m_definitionen;
    std::unique_ptr<qz::fb::Transaction> m_lesend;
    std::map<QString, std::unique_ptr<qz::fb::Statement>> m_anweisungen;
    QMap<QString, QStringList> m_gemarkungen;
};
