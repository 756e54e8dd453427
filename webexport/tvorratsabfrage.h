#pragma once

// A query of the export whose rows are read for many keys at once. The
// query keeps its statement for one key (parameter `parameter`); a second
// statement, the block statement, reads the rows of a list of keys in one
// go. Its first column is the key, the others are the columns of the
// statement for one key, in the same order; "%1" stands for the key list.
// After Vorrat_Lesen, opening the query for a key of that list hands out
// the key's rows as read, without a statement of their own; any other key
// is read by the query's own statement as before.

#include "platform/data/query.h"

#include <QString>

#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace qz::webexport {

class TVorratsabfrage : public qz::data::Query
{
public:
    TVorratsabfrage(qz::fb::Database *database, qz::fb::Transaction *transaction, const QString &sql, QString parameter,
                    QString blocksql);
    ~TVorratsabfrage() override;

    // Reads the rows of the keys (the kept rows of earlier keys are
    // dropped). On an error nothing is kept and the error is raised.
    void Vorrat_Lesen(const std::vector<qint64> &schluessel);
    void Vorrat_Leeren();
    bool Vorrat_Haelt(qint64 schluessel) const { return m_schluessel.count(schluessel) > 0; }
    // The whole numbers of a column over every kept row (null values left
    // out), e.g. the keys of the rows the kept rows point to.
    void Vorrat_Werte(const QString &spalte, std::vector<qint64> &werte) const;

    // Keys read per block statement (placeholders of the key list).
    static constexpr int kBlock = 100;

protected:
    const std::vector<ColumnDef> &openSource() override;
    bool fetchRows(int count, std::deque<Row> &out) override;
    void closeSource() override;

private:
    quint64 columnsStamp() const override;
    class Block;

    QString m_parameter;
    std::unique_ptr<Block> m_block;
    // the columns of the kept rows (the block's without the key) and a
    // number for them that changes when they do
    std::vector<ColumnDef> m_spalten;
    quint64 m_spaltenstand = 0;
    std::unordered_set<qint64> m_schluessel;
    std::unordered_map<qint64, std::vector<Row>> m_zeilen;
    // while open on kept rows: those rows (null for a key without rows)
    bool m_gehalten = false;
    const std::vector<Row> *m_aktuell = nullptr;
};

} // namespace qz::webexport
