#pragma once

// The exchange file of the extendable selection lists (".qzx", XML): the
// rows of the lookup tables behind chosen selection fields, exported from
// one installation and added to another where they are missing.

#include <QList>
#include <QString>

#include <array>

namespace qz::fb {
class Database;
class Transaction;
} // namespace qz::fb

namespace qz::dbwart {

inline const QString kQuendraDatenbankText = QStringLiteral("Quendra Datenbank");
inline const QString kNachschlageDatenbankText = QStringLiteral("Nachschlage Datenbank");
inline const QString kAustauschWurzel = QStringLiteral("exportdaten_QUENDRA_ErweiterbareAuswahlfelder");

// One lookup table: the database text of the catalogue and the table name.
struct Auswahltabelle {
    QString datenbank, tabelle;
};

// Appends a table unless the list holds it already (both values compared
// trimmed).
void Auswahltabelle_Hinzufuegen(QList<Auswahltabelle> &liste, const QString &datenbank, const QString &tabelle);

class TAuswahlfelderAustausch
{
public:
    // The catalogue lives in the main database; the lookup database may be
    // closed (its tables are then refused).
    TAuswahlfelderAustausch(fb::Database &quendra, fb::Transaction &trQuendra, fb::Database &nachschlag,
                            fb::Transaction &trNachschlag);

    // Writes the rows of the tables (empty ones left out); true when
    // written. A database error raises; no file is written then.
    bool Exportdatei_Schreiben(const QList<Auswahltabelle> &tabellen, const QString &datei);
    // Adds the rows of the file that the target tables lack and commits
    // them, all or none (a failure adds nothing); new rows take their ID
    // from the table's generator and SORT_ORDER after the table's highest.
    // Only tables the catalogue names for a selection field and their own
    // columns are accepted. Errors are shown; true when imported.
    bool Exportdatei_Einlesen(const QString &datei);

    // Rows added by the last import.
    int Hinzugefuegt() const { return m_hinzugefuegt; }

private:
    fb::Database &datenbank(const QString &text) const;
    fb::Transaction &transaktion(const QString &text) const;
    void einlesen(const QString &datei);

    fb::Database &m_quendra;
    fb::Transaction &m_trQuendra;
    fb::Database &m_nachschlag;
    fb::Transaction &m_trNachschlag;
    // the transactions of a running import (main, lookup database)
    std::array<fb::Transaction *, 2> m_import {nullptr, nullptr};
    int m_hinzugefuegt = 0;
};

} // namespace qz::dbwart
