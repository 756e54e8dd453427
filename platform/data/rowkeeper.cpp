#include "platform/data/rowkeeper.h"

#include "platform/data/dataset.h"
#include "platform/text/ausnahmeprotokoll.h"

#include <algorithm>

namespace qz::data {

RowKeeper::RowKeeper(DataSet &dataSet, Controls controls, const QString &keyFields)
    : m_dataSet(dataSet)
{
    if (controls == Controls::Disable) {
        dataSet.disableControls();
        m_disabled = true;
    }
    if (!dataSet.isActive() || dataSet.isEmpty())
        return;
    m_recNo = dataSet.recNo();
    if (m_recNo <= 0)
        return;
    m_kept = true;
    m_keyNames = keyFields;
    if (m_keyNames.isEmpty() && dataSet.findField(QStringLiteral("ID")))
        m_keyNames = QStringLiteral("ID");
    for (const QString &name : m_keyNames.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        m_key << dataSet.fieldByName(name.trimmed()).value();
}

RowKeeper::~RowKeeper()
{
    if (m_kept) {
        try {
            restore();
        } catch (...) {
            qz::Ausnahme_Protokollieren("Datenmenge: Rückkehr auf die Zeile nach einem Durchlauf");
        }
    }
    if (m_disabled)
        m_dataSet.enableControls();
}

void RowKeeper::restore()
{
    DataSet &ds = m_dataSet;
    // a row left in editing would be posted or dropped by the move: the
    // walk's own code decides about it
    if (!ds.isActive() || ds.isEditing())
        return;
    auto stay = [&ds](int recNo) {
        if (ds.recNo() != recNo || ds.eof())
            ds.setRecNo(recNo);
    };
    if (!m_key.isEmpty()) {
        const QStringList names = m_keyNames.split(QLatin1Char(';'), Qt::SkipEmptyParts);
        // most walks leave the rows as they were: the row is where it stood
        bool same = m_recNo <= ds.recordCount();
        for (int i = 0; same && i < names.size(); ++i) {
            const Field *f = ds.findField(names.at(i).trimmed());
            same = f && ds.valueAt(m_recNo - 1, *f) == m_key.at(i);
        }
        if (same) {
            stay(m_recNo);
            return;
        }
        if (ds.locate(m_keyNames, m_key))
            return;
    }
    if (ds.isEmpty())
        return;
    // the row is gone (or the dataset has no key): the row in its place
    ds.setRecNo(m_recNo);
    if (ds.recNo() != m_recNo || ds.eof())
        ds.setRecNo(std::max(1, std::min(m_recNo, ds.recordCount())));
}

Walk::Walk(DataSet &dataSet, Controls controls, const QString &keyFields)
    : RowKeeper(dataSet, controls, keyFields)
{
    dataSet.first();
}

} // namespace qz::data
