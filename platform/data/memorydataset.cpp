/*
 * Supplies a dataset whose rows exist only in the base class's buffers: openSource hands over the
 * defined columns and fetchRows has nothing to read, so each opening starts without rows.
 */
#include "platform/data/memorydataset.h"

namespace qz::data {

MemoryDataSet::MemoryDataSet(QObject *parent)
    : DataSet(parent)
{ }

void MemoryDataSet::addFieldDef(const QString &name, FieldType type, int size, int scale)
{
    if (isActive())
        raise(QStringLiteral("Felder können nur bei geschlossener Datenmenge angelegt werden."));
    ColumnDef d;
    d.name = name;
    d.type = type;
    d.size = size;
    d.scale = scale;
    m_defs.push_back(d);
}

void MemoryDataSet::clearFieldDefs()
{
    if (isActive())
        raise(QStringLiteral("Felder können nur bei geschlossener Datenmenge entfernt werden."));
    m_defs.clear();
}

const std::vector<DataSet::ColumnDef> &MemoryDataSet::openSource()
{
    return m_defs;
}

bool MemoryDataSet::fetchRows(int, std::deque<Row> &)
{
    return false;
}

// The definitions in m_defs survive the close, so the reopened dataset has the same columns.
void MemoryDataSet::emptyTable()
{
    checkActive();
    const bool wasOpen = isActive();
    if (!wasOpen)
        return;
    // closing and opening again discards the rows
    disableControls();
    close();
    open();
    enableControls();
}

} // namespace qz::data
