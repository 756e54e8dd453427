#pragma once

#include "platform/data/dataset.h"

namespace qz::data {

// A table in memory: fields defined by addFieldDef, rows appended and
// edited like any dataset; closing empties it.
class MemoryDataSet : public DataSet
{
    Q_OBJECT
public:
    explicit MemoryDataSet(QObject *parent = nullptr);

    void addFieldDef(const QString &name, FieldType type, int size = 0, int scale = 0);
    void clearFieldDefs();
    bool canModify() const override { return true; }
    // Removes every row, leaving the dataset open.
    void emptyTable();

protected:
    const std::vector<ColumnDef> &openSource() override;
    bool fetchRows(int count, std::deque<Row> &out) override;
    void closeSource() override { }

private:
    std::vector<ColumnDef> m_defs;
};

} // namespace qz::data
