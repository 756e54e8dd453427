#pragma once

#include <QString>
#include <QVariant>

#include <vector>

namespace qz::data {

class DataSet;
class Field;

// Keeps the row a dataset stands on across a walk over its rows: the one
// way to walk a dataset that a window may show, so that the row the clerk's
// grid highlights is the dataset's current row again once the walk ends,
// however it ends (finished, left with break or return, cancelled, or by an
// exception). The row is found again by its key (the fields given, else the
// field "ID" when the dataset has one) or, without a key, by its position;
// a row the walk deleted leaves the dataset on the row that took its place.
// A dataset that was closed or empty when the guard began is left alone.
//
// The guard may also hold the bound controls still (DisableControls) while
// it lives; it leaves them alone by default, since detail datasets follow
// their master through the same events and a walk over a master may read
// its details.
//
// The walk itself starts with Walk, which keeps the row and moves to the
// first row:
//
//     for (data::Walk walk(liste); !liste.eof(); liste.next())
//         ...
//
// A check over the sources (test_zeilenwege) fails on a walk over a dataset
// that does not go through these guards, unless the function walks a
// dataset it made itself.
class RowKeeper
{
public:
    enum class Controls { Leave, Disable };

    explicit RowKeeper(DataSet &dataSet, Controls controls = Controls::Leave, const QString &keyFields = QString());
    ~RowKeeper();
    RowKeeper(const RowKeeper &) = delete;
    RowKeeper &operator=(const RowKeeper &) = delete;

    // The walk chose the row to stay on (a row it found): nothing is
    // restored; the controls are enabled again all the same.
    void release() { m_kept = false; }
    // The row (1-based) the dataset stood on when the guard began; 0 without one.
    int recNo() const { return m_recNo; }

private:
    void restore();

    DataSet &m_dataSet;
    bool m_disabled = false;
    bool m_kept = false;
    int m_recNo = 0;
    std::vector<Field *> m_keyFields;
    QVariantList m_key;
    QString m_keyNames;
};

// A walk over a dataset from its first row that keeps the row (see above).
class Walk : public RowKeeper
{
public:
    explicit Walk(DataSet &dataSet, Controls controls = Controls::Leave, const QString &keyFields = QString());
};

} // namespace qz::data
