#pragma once

#include "platform/data/datasource.h"

#include <QPointer>
#include <QWidget>

#include <array>
#include <functional>

class QToolButton;

namespace qz::data {

class DBTableView;

// The button bar of a data source: first, prior, next, last, insert,
// delete, post and cancel. The buttons follow the dataset's position and
// state; bound editors write their pending input before a row is posted
// or left, as the dataset asks them. After an insert the focus goes to the
// first editable cell of the new row in the grid of the same data source,
// so that typing fills the new row.
class DBNavigator : public QWidget
{
    Q_OBJECT
public:
    enum Button { First, Prior, Next, Last, Insert, Delete, Post, Cancel, ButtonCount };

    explicit DBNavigator(QWidget *parent = nullptr);

    void setDataSource(DataSource *source);
    DataSource *dataSource() const { return m_source; }

    QToolButton *button(Button b) const { return m_buttons[static_cast<size_t>(b)]; }
    // What a click on the button does (also when it is disabled: nothing).
    void click(Button b);
    // Hides insert, delete, post and cancel: the bar only moves through the
    // rows.
    void browseOnly();

    // The grid that takes the focus after an insert; without one, the first
    // visible grid of the window on the same data source.
    void setGrid(DBTableView *grid);
    DBTableView *grid() const;

    // Asked before a row is deleted; null: the row is deleted at once.
    std::function<bool()> confirmDelete;
    // Shows the error of an operation (default: a warning box).
    std::function<void(QWidget *, const QString &)> onError;

private:
    void updateButtons();
    void focusNewRow(DBTableView &grid);
    DataSet *dataSet() const { return m_source ? m_source->dataSet() : nullptr; }

    QPointer<DataSource> m_source;
    QPointer<DBTableView> m_grid;
    QMetaObject::Connection m_connection;
    std::array<QToolButton *, ButtonCount> m_buttons {};
};

} // namespace qz::data
