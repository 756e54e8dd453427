/*
 * Serves rows for single keys from memory after reading them in blocks of up to 100 keys.
 * Vorrat_Lesen fills the store through the block query; openSource then decides per opening
 * whether the parameter's key is held and sets m_gehalten, which fetchRows, columnsStamp and
 * closeSource follow. Keys outside the store take the base class's normal path.
 */
#include "webexport/tvorratsabfrage.h"

#include "platform/firebird/params.h"

#include <QStringList>

#include <algorithm>

namespace qz::webexport {

// The block statement: a query read straight from its source, without
// fields of its own.
class TVorratsabfrage::Block : public data::Query
{
public:
    using data::Query::Query;
    const std::vector<ColumnDef> &Oeffnen() { return openSource(); }
    void Holen(std::deque<Row> &zeilen) { fetchRows(-1, zeilen); }
    void Schliessen() { closeSource(); }
};

TVorratsabfrage::TVorratsabfrage(fb::Database *database, fb::Transaction *transaction, const QString &sql,
                                 QString parameter, QString blocksql)
    : data::Query(database, transaction)
    , m_parameter(std::move(parameter))
    , m_block(std::make_unique<Block>(database, transaction))
{
    this->sql().setText(sql);
    QStringList platzhalter;
    platzhalter.reserve(kBlock);
    for (int i = 1; i <= kBlock; ++i)
        platzhalter << QStringLiteral(":K%1").arg(i);
    // The block SQL receives a fixed list "(:K1, ..., :K100)", so its text stays the same however
    // many keys a block has.
    m_block->sql().setText(blocksql.arg(QLatin1Char('(') + platzhalter.join(QStringLiteral(", ")) + QLatin1Char(')')));
}

TVorratsabfrage::~TVorratsabfrage()
{
    close();
}

void TVorratsabfrage::Vorrat_Leeren()
{
    // Closing comes first because m_aktuell may still point into m_zeilen.
    close();
    m_schluessel.clear();
    m_zeilen.clear();
}

// The keys must be distinct, since a key appearing in two blocks would have its rows appended
// twice.
void TVorratsabfrage::Vorrat_Lesen(const std::vector<qint64> &schluessel)
{
    Vorrat_Leeren();
    try {
        for (size_t von = 0; von < schluessel.size(); von += kBlock) {
            // With 250 keys the third block has von = 200 and bis = 250: K1 to K50 take keys 200
            // to 249, and K51 to K100 repeat key 200.
            const size_t bis = std::min(schluessel.size(), von + kBlock);
            // the places after the last key repeat the first one
            for (int i = 0; i < kBlock; ++i)
                m_block->paramByName(QStringLiteral("K%1").arg(i + 1))
                    .setAsInteger(schluessel[von + (von + size_t(i) < bis ? size_t(i) : 0)]);
            const std::vector<ColumnDef> &spalten = m_block->Oeffnen();
            if (m_spalten.size() + 1 != spalten.size()) {
                m_spalten.assign(spalten.begin() + 1, spalten.end());
                ++m_spaltenstand;
            }
            std::deque<Row> zeilen;
            m_block->Holen(zeilen);
            m_block->Schliessen();
            for (Row &z : zeilen) {
                if (z.empty() || z.front().isNull())
                    continue;
                const qint64 k = z.front().toLongLong();
                z.erase(z.begin());
                m_zeilen[k].push_back(std::move(z));
            }
            // Keys without rows are recorded too, so opening one later yields an empty result
            // instead of running a statement.
            m_schluessel.insert(schluessel.begin() + qsizetype(von), schluessel.begin() + qsizetype(bis));
        }
    } catch (...) {
        m_block->Schliessen();
        m_schluessel.clear();
        m_zeilen.clear();
        throw;
    }
}

// Appends to `werte` without clearing it; values may repeat and come in no fixed key order. An
// unknown column adds nothing.
void TVorratsabfrage::Vorrat_Werte(const QString &spalte, std::vector<qint64> &werte) const
{
    const auto it = std::find_if(m_spalten.begin(), m_spalten.end(), [&spalte](const ColumnDef &d) {
        return d.name.compare(spalte, Qt::CaseInsensitive) == 0;
    });
    if (it == m_spalten.end())
        return;
    const size_t c = size_t(it - m_spalten.begin());
    for (const auto &[k, zeilen] : m_zeilen)
        for (const Row &z : zeilen)
            if (c < z.size() && !z[c].isNull())
                werte.push_back(z[c].toLongLong());
}

const std::vector<data::DataSet::ColumnDef> &TVorratsabfrage::openSource()
{
    const fb::Param *p = params().find(m_parameter);
    // A null parameter, or a store whose columns were never read, falls through to the query's own
    // statement.
    if (p && !p->isNull() && !m_spalten.empty()) {
        const qint64 k = p->value().toLongLong();
        if (m_schluessel.count(k)) {
            m_gehalten = true;
            const auto it = m_zeilen.find(k);
            m_aktuell = it == m_zeilen.end() ? nullptr : &it->second;
            return m_spalten;
        }
    }
    m_gehalten = false;
    return data::Query::openSource();
}

quint64 TVorratsabfrage::columnsStamp() const
{
    // the statement's own columns are bound at every opening
    return m_gehalten ? m_spaltenstand : 0;
}

bool TVorratsabfrage::fetchRows(int count, std::deque<Row> &out)
{
    if (!m_gehalten)
        return data::Query::fetchRows(count, out);
    if (m_aktuell) {
        // All rows are handed over at once, whatever `count` says, and copied so that the key can
        // be opened again. Clearing m_aktuell prevents a second delivery.
        out.insert(out.end(), m_aktuell->begin(), m_aktuell->end());
        m_aktuell = nullptr;
    }
    return false;
}

void TVorratsabfrage::closeSource()
{
    // The base source was not opened for held rows, so only the local state is reset.
    if (m_gehalten) {
        m_gehalten = false;
        m_aktuell = nullptr;
        return;
    }
    data::Query::closeSource();
}

} // namespace qz::webexport
