#pragma once

#include "platform/data/datasource.h"

#include <QPointer>
#include <QWidget>

#include <array>
#include <functional>

class QToolButton;

namespace qz::data {

// The button bar of a data source: first, prior, next, last, insert,
// delete, post and cancel. The buttons follow the dataset's position and
// state; bound editors write their pending input before a row is posted
// or left, as the dataset asks them.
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

    // Asked before a row is deleted; null: the row is deleted at once.
    std::function<bool()> confirmDelete;
    // Shows the error of an operation (default: a warning box).
    std::function<void(QWidget *, const QString &)> onError;

private:
    void updateButtons();
    DataSet *dataSet() const { return m_source ? m_source->dataSet() : nullptr; }

    QPointer<DataSource> m_source;
    QMetaObject::Connection m_connection;
    std::array<QToolButton *, ButtonCount> m_buttons {};
};

} // namespace qz::data
