#pragma once

#include "platform/data/fielddatalink.h"

#include <QObject>
#include <QPointer>
#include <QVariant>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QWidget;

namespace qz::data {

// Binds a standard editor to a field. Each binding is a child of its
// widget and lives as long as the widget. The editor shows the field
// (display text while it has no focus, edit text while it has), puts the
// dataset into edit state when the user types, and writes into the field
// only what the user changed: when it loses focus and whenever the dataset
// asks for pending input. Errors of the assignment (an invalid number)
// are shown and the editor keeps the input and the focus.
class DataBinding : public QObject
{
    Q_OBJECT
public:
    FieldDataLink &link() { return m_link; }
    QWidget *widget() const { return m_widget; }

    static DataBinding *bind(QLineEdit *edit, DataSource *source, const QString &field);
    static DataBinding *bind(QPlainTextEdit *edit, DataSource *source, const QString &field);
    // A check box writes valueChecked or valueUnchecked ("1" / "0").
    static DataBinding *bind(QCheckBox *box, DataSource *source, const QString &field,
                             const QString &valueChecked = QStringLiteral("1"),
                             const QString &valueUnchecked = QStringLiteral("0"));
    // A combo box writes its text (editable) or the text of the item chosen.
    static DataBinding *bind(QComboBox *box, DataSource *source, const QString &field);

    static DataBinding *of(QWidget *widget);

    // How errors of an assignment are shown (a warning box by default;
    // tests record them instead).
    using ErrorHandler = std::function<void(QWidget *, const QString &)>;
    static void setErrorHandler(ErrorHandler handler);

protected:
    explicit DataBinding(QWidget *widget);
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showError(const QString &message);
    // runs a write and reports its error
    bool guarded(const std::function<void()> &write);
    void updateReadOnly();
    // The user changed the editor: edit state and pending input, or the
    // field's value again when it cannot be changed.
    bool userChanged();

    FieldDataLink m_link; // a member, not a child object
    QPointer<QWidget> m_widget;
    // the widget's class when it was bound (see widgetWhole)
    const QMetaObject *m_art;
    bool widgetWhole() const;
    bool m_showing = false; // the binding itself changes the editor
    std::function<void()> m_refreshReadOnly;
};

} // namespace qz::data
