/*
 * Connects Qt's line edit, plain text edit, check box and combo box to a dataset field through the
 * callbacks of a FieldDataLink. Each bind() creates a binding owned by the widget, fills in the
 * callbacks, connects the widget's signals and attaches field and source last. Field values reach
 * the widget through onDataChange, under m_showing so that the resulting signals are not taken for
 * input. Input goes through userChanged(), which asks for edit state and marks the link modified;
 * updateRecord() stores it on focus loss, Return or a finished choice. Database errors of these
 * writes end in guarded().
 */
#include "platform/data/ui/databinding.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>

namespace qz::data {

// The widget must be fully constructed here: inside a base class constructor metaObject() still
// names that base, so widgetWhole() would later stay false and the focus handling in eventFilter()
// would never run.
DataBinding::DataBinding(QWidget *widget)
    : QObject(widget)
    , m_widget(widget)
    , m_art(widget->metaObject())
{
    setObjectName(QStringLiteral("qz_binding"));
    widget->installEventFilter(this);
}

bool DataBinding::widgetWhole() const
{
    // while the widget is destroyed its class shrinks to QWidget: the
    // focus-out of its destruction must not reach the edit that is gone
    return m_widget && m_widget->metaObject() == m_art;
}

DataBinding *DataBinding::of(QWidget *widget)
{
    // Direct children only, so that a bound widget nested inside this one does not lend it its
    // binding.
    return widget ? widget->findChild<DataBinding *>(QStringLiteral("qz_binding"), Qt::FindDirectChildrenOnly)
                  : nullptr;
}

namespace {
DataBinding::ErrorHandler &errorHandler()
{
    static DataBinding::ErrorHandler handler = [](QWidget *w, const QString &message) {
        QMessageBox::warning(w, QStringLiteral("Fehler"), message);
    };
    return handler;
}
} // namespace

void DataBinding::setErrorHandler(ErrorHandler handler)
{
    errorHandler() = std::move(handler);
}

void DataBinding::showError(const QString &message)
{
    errorHandler()(m_widget, message);
}

bool DataBinding::guarded(const std::function<void()> &write)
{
    try {
        write();
        return true;
    } catch (const qz::DatabaseError &e) {
        showError(e.message());
    }
    return false;
}

bool DataBinding::userChanged()
{
    if (m_showing)
        return false;
    // Stays false when edit() throws as well as when it refuses, so both cases put the field's
    // value back.
    bool ok = false;
    guarded([&] { ok = m_link.edit(); });
    if (ok)
        m_link.modified();
    else if (m_link.onDataChange)
        m_link.onDataChange(); // not editable: show the field again
    return ok;
}

void DataBinding::updateReadOnly()
{
    if (m_refreshReadOnly)
        m_refreshReadOnly();
}

bool DataBinding::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_widget && widgetWhole()) {
        // Pending input is written as the focus leaves; if the write fails, the focus comes back
        // and the refresh below is skipped, which keeps the input.
        if (event->type() == QEvent::FocusOut && m_link.isModified()) {
            if (!guarded([this] { m_link.updateRecord(); }))
                m_widget->setFocus();
        } else if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
            // Held to unmodified links, or gaining the focus would replace pending input by the
            // field's value.
            if (!m_link.isModified() && m_link.onDataChange)
                m_link.onDataChange(); // edit text inside, display text outside
        }
    }
    return QObject::eventFilter(watched, event);
}

DataBinding *DataBinding::bind(QLineEdit *edit, DataSource *source, const QString &fieldName)
{
    auto *b = new DataBinding(edit);
    FieldDataLink &l = b->m_link;
    l.onDataChange = [b, edit] {
        Field *f = b->m_link.field();
        b->m_showing = true;
        if (!f)
            edit->clear();
        else
            edit->setText(edit->hasFocus() ? f->text() : f->displayText());
        // (a column of the database refuses a longer text itself, naming
        // its limit, where a limit here would cut a pasted text unseen)
        if (f && f->isText() && f->size() > 0 && f->relation().isEmpty())
            edit->setMaxLength(f->size());
        b->m_showing = false;
        b->updateReadOnly();
    };
    l.onUpdateData = [b, edit] {
        if (Field *f = b->m_link.field())
            f->setText(edit->text());
    };
    // an editor made read-only before it was bound stays so in edit state
    l.setReadOnly(edit->isReadOnly());
    b->m_refreshReadOnly = [b, edit] { edit->setReadOnly(!b->m_link.canModify()); };
    l.onActiveChange = [b] { b->updateReadOnly(); };
    // textEdited stays silent for setText(), unlike textChanged, so only the user's own edits
    // count as input.
    QObject::connect(edit, &QLineEdit::textEdited, b, [b] { b->userChanged(); });
    QObject::connect(edit, &QLineEdit::returnPressed, b, [b] { b->guarded([b] { b->m_link.updateRecord(); }); });
    l.setFieldName(fieldName);
    l.setDataSource(source);
    return b;
}

DataBinding *DataBinding::bind(QPlainTextEdit *edit, DataSource *source, const QString &fieldName)
{
    auto *b = new DataBinding(edit);
    FieldDataLink &l = b->m_link;
    l.onDataChange = [b, edit] {
        Field *f = b->m_link.field();
        // setPlainText() emits textChanged, which would otherwise come back through userChanged()
        // and ask for edit state merely because a row is shown.
        b->m_showing = true;
        edit->setPlainText(f ? f->asString() : QString());
        b->m_showing = false;
        b->updateReadOnly();
    };
    l.onUpdateData = [b, edit] {
        if (Field *f = b->m_link.field())
            f->setAsString(edit->toPlainText());
    };
    // an editor made read-only before it was bound stays so in edit state
    l.setReadOnly(edit->isReadOnly());
    b->m_refreshReadOnly = [b, edit] { edit->setReadOnly(!b->m_link.canModify()); };
    l.onActiveChange = [b] { b->updateReadOnly(); };
    QObject::connect(edit, &QPlainTextEdit::textChanged, b, [b] { b->userChanged(); });
    l.setFieldName(fieldName);
    l.setDataSource(source);
    return b;
}

DataBinding *DataBinding::bind(QCheckBox *box, DataSource *source, const QString &fieldName,
                               const QString &valueChecked, const QString &valueUnchecked)
{
    auto *b = new DataBinding(box);
    FieldDataLink &l = b->m_link;
    l.onDataChange = [b, box, valueChecked] {
        Field *f = b->m_link.field();
        b->m_showing = true;
        // A null value or a missing field leaves the box unchecked. Text is compared without case:
        // with valueChecked "Y" a stored "y" ticks the box, while "N" or an unexpected "X" does
        // not.
        box->setChecked(f && !f->isNull()
                        && (f->dataType() == FieldType::Boolean
                                ? f->asBoolean()
                                : f->asString().compare(valueChecked, Qt::CaseInsensitive) == 0));
        b->m_showing = false;
        b->updateReadOnly();
    };
    l.onUpdateData = [b, box, valueChecked, valueUnchecked] {
        Field *f = b->m_link.field();
        if (!f)
            return;
        if (f->dataType() == FieldType::Boolean)
            f->setAsBoolean(box->isChecked());
        else
            f->setAsString(box->isChecked() ? valueChecked : valueUnchecked);
    };
    // A check box has no read-only mode, so it is disabled instead; with no field it stays
    // enabled.
    b->m_refreshReadOnly = [b, box] { box->setEnabled(b->m_link.canModify() || !b->m_link.field()); };
    l.onActiveChange = [b] { b->updateReadOnly(); };
    QObject::connect(box, &QCheckBox::toggled, b, [b] {
        // False for a refused click: onDataChange has then restored the tick, and the toggled
        // signal of that restoration stopped at m_showing.
        if (b->userChanged())
            b->guarded([b] { b->m_link.updateRecord(); }); // a click is a finished input
    });
    l.setFieldName(fieldName);
    l.setDataSource(source);
    return b;
}

DataBinding *DataBinding::bind(QComboBox *box, DataSource *source, const QString &fieldName)
{
    auto *b = new DataBinding(box);
    FieldDataLink &l = b->m_link;
    l.onDataChange = [b, box] {
        Field *f = b->m_link.field();
        b->m_showing = true;
        const QString text = f ? f->text() : QString();
        // A box that is not editable can show only its own items: findText() gives -1 for a value
        // that is missing, and the box then shows no selection.
        if (box->isEditable())
            box->setEditText(text);
        else
            box->setCurrentIndex(box->findText(text));
        b->m_showing = false;
        b->updateReadOnly();
    };
    l.onUpdateData = [b, box] {
        if (Field *f = b->m_link.field())
            f->setText(box->currentText());
    };
    b->m_refreshReadOnly = [b, box] { box->setEnabled(b->m_link.canModify() || !b->m_link.field()); };
    l.onActiveChange = [b] { b->updateReadOnly(); };
    QObject::connect(box, &QComboBox::currentTextChanged, b, [b] { b->userChanged(); });
    // Qt emits activated after the text has changed, so a newly chosen item has already been
    // through userChanged() when it is written. Typing alone does not write.
    QObject::connect(box, qOverload<int>(&QComboBox::activated), b,
                     [b] { b->guarded([b] { b->m_link.updateRecord(); }); });
    l.setFieldName(fieldName);
    l.setDataSource(source);
    return b;
}

} // namespace qz::data
