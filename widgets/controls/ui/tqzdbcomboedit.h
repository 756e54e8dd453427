#pragma once

#include "widgets/controls/ui/lookupcomboedit.h"

#include <QPointer>

namespace qz::data {
class DataSet;
}

// Extendable selection field whose list is a dataset of a lookup data
// module (DataSourceListe with the columns DatafieldID, DatafieldListe and
// DatafieldSort, usually ID, BEZ and SORT_ORDER). The user's list changes
// are written into that dataset and posted when the field is left; the
// data module owns the dataset's transaction.
class TQZDBComboEdit : public qz::LookupComboEdit
{
    Q_OBJECT
    Q_PROPERTY(qz::data::DataSource *DataSourceListe READ DataSourceListe WRITE SetDataSourceListe)
public:
    explicit TQZDBComboEdit(QWidget *parent = nullptr);

    // Cleared when the data source goes away.
    qz::data::DataSource *DataSourceListe() const { return m_listSource; }
    void SetDataSourceListe(qz::data::DataSource *source) { m_listSource = source; }

    // Reads the rows of the open list dataset.
    void Liste_Laden() override;
    // Writes the user's changes into the open list dataset (not read-only,
    // with changes only).
    void Liste_Speichern() override;

private:
    qz::data::DataSet *Listendaten() const;

    QPointer<qz::data::DataSource> m_listSource;
};
