/*
 * Draws keys for new rows from a Firebird table's generator and moves that generator past keys
 * already in the table. Naechster_Schluessel does this for one key; Schluesselblock starts with
 * the same step, reserves the rest at once and later falls back to single draws. The highest known
 * key is carried along between them.
 */
#include "lookup/generatorschluessel.h"

#include "platform/firebird/statement.h"

#include <QRegularExpression>

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace qz::lookup {

namespace {

// An empty result and NULL both read as 0, so MAX(ID) of an empty table counts as known and is not
// read again.
qint64 generatorschluessel_wert(fb::Database *db, fb::Transaction *t, const QString &sql)
{
    fb::Statement s(db, t);
    s.setSql(sql);
    s.execute();
    const qint64 wert = s.eof() || s.isNull(0) ? 0 : s.asInteger(0);
    s.close();
    return wert;
}

} // namespace

int Naechster_Schluessel(fb::Database *Datenbank, fb::Transaction *Transaktion, const QString &Tabelle)
{
    qint64 hoechster = -1;
    return Naechster_Schluessel(Datenbank, Transaktion, Tabelle, hoechster);
}

int Naechster_Schluessel(fb::Database *Datenbank, fb::Transaction *Transaktion, const QString &Tabelle,
                         qint64 &Hoechster)
{
    // The name becomes part of the SQL text below, hence the check before the first statement.
    static const QRegularExpression name(QStringLiteral("^[A-Z][A-Z0-9_]{0,28}$"));
    if (!name.match(Tabelle).hasMatch())
        throw std::invalid_argument("kein Tabellenname");
    const qint64 schluessel =
        generatorschluessel_wert(Datenbank, Transaktion, QStringLiteral("SELECT GEN FROM P_") + Tabelle);
    if (Hoechster < 0)
        Hoechster = generatorschluessel_wert(Datenbank, Transaktion, QStringLiteral("SELECT MAX(ID) FROM ") + Tabelle);
    // With the highest key 120 and 100 drawn, the step is 21 and the generator at 100 gives 121.
    if (schluessel > Hoechster) {
        Hoechster = schluessel;
        return static_cast<int>(schluessel);
    }
    // the generator lags behind rows keyed elsewhere: one step past the
    // highest key (the step is a number of our own)
    Hoechster = generatorschluessel_wert(
        Datenbank, Transaktion,
        QStringLiteral("SELECT GEN_ID(G_%1, %2) FROM RDB$DATABASE").arg(Tabelle).arg(Hoechster - schluessel + 1));
    return static_cast<int>(Hoechster);
}

Schluesselblock::Schluesselblock(fb::Database *Datenbank, fb::Transaction *Transaktion, const QString &Tabelle,
                                 qint64 Anzahl)
    : m_db(Datenbank)
    , m_t(Transaktion)
    , m_tabelle(Tabelle)
{
    // The members then keep their start values, m_weiter 0 above m_bis -1, and Naechster() draws
    // singly.
    if (Anzahl <= 0)
        return;
    m_erster = Naechster_Schluessel(Datenbank, Transaktion, Tabelle, m_hoechster);
    if (Anzahl > 1) {
        // one step reserves them all; keys another writer drew meanwhile lie
        // between the first and the block, never in it
        m_bis = generatorschluessel_wert(
            Datenbank, Transaktion,
            QStringLiteral("SELECT GEN_ID(G_%1, %2) FROM RDB$DATABASE").arg(Tabelle).arg(Anzahl - 1));
        // For 5 keys with 101 drawn first, the step of 4 ends at 105 and m_weiter is 102.
        m_weiter = m_bis - (Anzahl - 2);
        m_hoechster = std::max(m_hoechster, m_bis);
    }
}

int Schluesselblock::Naechster()
{
    if (m_erster >= 0)
        return static_cast<int>(std::exchange(m_erster, -1));
    if (m_weiter <= m_bis)
        return static_cast<int>(m_weiter++);
    return Naechster_Schluessel(m_db, m_t, m_tabelle, m_hoechster);
}

} // namespace qz::lookup
