#pragma once

// Keys of new lookup rows from the table's generator (key procedure P_ plus
// the table name). Rows that came in with keys of their own (loaded by the
// index updater, imported lists) may lie above the generator: it is moved
// past the table's highest key first, so a drawn key never collides.

#include <QString>

namespace qz::fb {
class Database;
class Transaction;
} // namespace qz::fb

namespace qz::lookup {

// The next key of the table (an upper-case table name of this program, never
// an outside text).
int Naechster_Schluessel(qz::fb::Database *Datenbank, qz::fb::Transaction *Transaktion, const QString &Tabelle);
// The same for a run of new rows of one writer (an import of a list): the
// table's highest key is read once (its MAX reads the whole table) and
// carried from one row to the next in `Hoechster` (-1 before the first).
int Naechster_Schluessel(qz::fb::Database *Datenbank, qz::fb::Transaction *Transaktion, const QString &Tabelle,
                         qint64 &Hoechster);

// The keys of a run of new rows of one writer whose number it knows (an
// import that counted its rows): the first drawn as Naechster_Schluessel
// draws it, the others reserved in one step of the table's generator, so
// that a long run costs two statements instead of one per row. Naechster()
// gives them in turn, then falls back to one key at a time.
class Schluesselblock
{
public:
    Schluesselblock(qz::fb::Database *Datenbank, qz::fb::Transaction *Transaktion, const QString &Tabelle,
                    qint64 Anzahl);
    int Naechster();

private:
    qz::fb::Database *m_db;
    qz::fb::Transaction *m_t;
    QString m_tabelle;
    qint64 m_hoechster = -1;
    qint64 m_erster = -1; // the first key, until it is given
    qint64 m_weiter = 0; // the reserved keys m_weiter to m_bis
    qint64 m_bis = -1;
};

} // namespace qz::lookup
