#pragma once

#include "platform/data/datasetmodel.h"
#include "platform/data/datasource.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QTableView>

#include <functional>
#include <utility>

namespace qz::data {

// One column of a grid's column collection.
struct GridColumn {
    QString fieldName;
    int width = -1; // pixels; -1: the grid's default width
    QString title; // empty: the field's display label
    bool visible = true;
};

// A grid over a data source: its current row is the dataset's cursor,
// both ways.
class DBTableView : public QTableView
{
    Q_OBJECT
public:
    explicit DBTableView(QWidget *parent = nullptr);

    void setDataSource(DataSource *source);
    DataSource *dataSource() const { return m_source; }
    DataSetModel *dataModel() const { return m_model; }

    // The column collection: columns by display position (0 = leftmost,
    // hidden columns included). Widths of hidden columns are kept.
    int gridColumnCount() const;
    QString fieldNameAt(int position) const;
    int widthAt(int position) const;
    void setWidthAt(int position, int width);
    QString titleAt(int position) const; // as shown
    void setTitleAt(int position, const QString &title);
    bool isVisibleAt(int position) const;
    void setVisibleAt(int position, bool visible);
    // Takes the column out at `from` and puts it in at `to`, the columns
    // between moving up by one; std::out_of_range for a position outside.
    void moveColumn(int from, int to);
    // All columns in display order (title: the column's own, empty when it
    // shows the field's label).
    QList<GridColumn> columnLayout() const;
    // Replaces the columns by the list, in its order; an empty list gives
    // the default columns (every visible field of the open dataset).
    void setColumnLayout(const QList<GridColumn> &columns);

    // Each cell's value is posted as its editor closes, so that what
    // follows the rows (sums under the grid) follows every edit; a row the
    // dataset refuses stays in editing until the row is left.
    void setPostAfterEdit(bool on) { m_postAfterEdit = on; }

    // A value the field refused while an editor closed: the message naming
    // the column by its title, taken (empty when none waits). The view
    // shows it once the editor is closed; a caller that writes an open
    // editor itself (Offene_Eingaben_Uebernehmen) raises it.
    QString takeRefusal() { return std::exchange(m_refusal, QString()); }
    // How a grid shows a refused value (one for the process; a message box
    // by default, the programs show it as their other messages).
    using RefusalHandler = std::function<void(QWidget *, const QString &)>;
    static void setRefusalHandler(RefusalHandler handler);

protected:
    void commitData(QWidget *editor) override;
    // Tab and Backtab move on from the edited cell also when posting it
    // rebuilt the rows or moved the row (the editor is gone then).
    void closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint) override;

private:
    static RefusalHandler &refusalHandler();
    int logicalAt(int position) const;
    void followDataSet();
    void currentRowChanged(const QModelIndex &current, const QModelIndex &previous);

    QPointer<DataSource> m_source;
    DataSetModel *m_model;
    bool m_syncing = false;
    bool m_postAfterEdit = false;
    // the column of the current cell before the rows were rebuilt: the cell
    // the dataset's row is shown in afterwards
    int m_lastColumn = 0;
    bool m_committing = false;
    bool m_movedWhileCommitting = false;
    QString m_refusal;
    QHash<int, int> m_hiddenWidths; // logical column -> width while hidden
};

} // namespace qz::data
