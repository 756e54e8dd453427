/*
 * Binds the date edit to a dataset field through a data link. Callbacks of the link bring field
 * values in through DataChange and switch the read-only state through EditingChange. User input
 * first puts the dataset into edit state in Aenderung_Beginnen and is then marked on the link in
 * Aenderung_Erfolgt. Leaving the edit asks the link to update the record, and UpdateData turns the
 * text into a date and writes or clears the field only where it differs.
 */
#include "widgets/controls/ui/tbmdbdateedit.h"

#include "core/dialogs.h"
#include "platform/data/datasource.h"
#include "platform/data/field.h"
#include "platform/firebird/error.h"
#include "widgets/controls/dateinput.h"
#include "widgets/controls/ui/qzdatenfeld.h"

#include <QKeyEvent>

using qz::data::FieldDataLink;

TBmDbDateEdit::TBmDbDateEdit(QWidget *parent)
    : TBmDateEdit(parent)
{
    setObjectName(QStringLiteral("BmDbDateEdit"));
    // The edit starts read-only; EditingChange lifts this once the link is editing and may be
    // modified.
    setReadOnly(true);
    m_link.onDataChange = [this] { DataChange(); };
    m_link.onUpdateData = [this] { UpdateData(); };
    m_link.onEditingChange = [this] { EditingChange(); };
    m_link.onActiveChange = [this] { EditingChange(); };
    DataChange();
}

TBmDbDateEdit::~TBmDbDateEdit()
{
    // The link is destroyed after this body, so its callbacks are removed first and cannot reach a
    // half-destroyed edit.
    m_link.onDataChange = nullptr;
    m_link.onUpdateData = nullptr;
    m_link.onEditingChange = nullptr;
    m_link.onActiveChange = nullptr;
}

void TBmDbDateEdit::SetDataSource(qz::data::DataSource *source)
{
    // Drops the watch on the previous source; otherwise its later destruction would also detach
    // the new one.
    if (m_sourceGone)
        disconnect(m_sourceGone);
    if (source)
        m_sourceGone = connect(source, &QObject::destroyed, this, [this] { SetDataSource(nullptr); });
    m_link.setDataSource(source);
    EditingChange();
}

void TBmDbDateEdit::SetDataField(const QString &name)
{
    m_link.setFieldName(name);
    EditingChange();
}

void TBmDbDateEdit::SetReadOnly(bool on)
{
    m_link.setReadOnly(on);
    EditingChange();
}

// A missing field and a null field both give an invalid date, the base class's sign for none. Two
// empty values therefore compare equal in UpdateData.
QDate TBmDbDateEdit::fieldDate() const
{
    qz::data::Field *f = m_link.field();
    if (!f || f->isNull())
        return QDate();
    return f->asDate();
}

void TBmDbDateEdit::showError(const QString &message)
{
    qz::MessageDlg(message, qz::MessageType::Error, qz::DialogButton::Ok);
}

void TBmDbDateEdit::DataChange()
{
    const bool active = m_link.isActive();
    // Only the popup needs its option tested: the clear and validate buttons exist only while
    // their options are set.
    enableButtons(active && isEnabled(), active && isEnabled() && (Options() & doCanPopup), active && isEnabled());
    // an empty field also empties the date value, so that no date of
    // another row is written back into it
    SetDate(fieldDate());
    // SetDate marks the line edit as modified, but a value loaded from the field is not user
    // input.
    setModified(false);
    if (m_link.isEditing() && hasFocus())
        Maske_Anzeigen();
}

void TBmDbDateEdit::EditingChange()
{
    setReadOnly(!(m_link.isEditing() && m_link.canModify()));
}

bool TBmDbDateEdit::Aenderung_Beginnen()
{
    // Stays false when edit() throws, so an error shown to the user also counts as a refusal.
    bool ok = false;
    try {
        ok = m_link.edit();
    } catch (const qz::DatabaseError &e) {
        showError(e.message());
    }
    if (!ok)
        DataChange(); // not editable: the field's value again
    return ok;
}

void TBmDbDateEdit::Aenderung_Erfolgt()
{
    if (m_link.isEditing())
        m_link.modified();
}

void TBmDbDateEdit::keyPressEvent(QKeyEvent *event)
{
    if (m_link.canModify()) {
        // Escape discards the pending input through the link. It is accepted here and does not
        // travel on to the window.
        if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
            m_link.reset();
            setValid(true);
            selectAll();
            event->accept();
            return;
        }
        const QString t = event->text();
        const bool ctrl = event->modifiers() & Qt::ControlModifier;
        // Keys that change the text. The line edit is read-only until the dataset edits and would
        // drop them, so editing has to begin before the base class sees the key. "+", "-" and "h"
        // are absent because the base class calls Aenderung_Beginnen for them itself.
        const bool edits = event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete
                           || event->matches(QKeySequence::Paste) || event->matches(QKeySequence::Cut)
                           || (event->key() == Qt::Key_Insert && event->modifiers() == Qt::ShiftModifier)
                           || (!ctrl && !t.isEmpty() && (t[0].isDigit() || t[0] == qz::DateInput::separator()));
        if (edits && !m_link.isEditing() && !Aenderung_Beginnen()) {
            event->accept();
            return;
        }
    }
    TBmDateEdit::keyPressEvent(event);
}

void TBmDbDateEdit::Verlassen()
{
    if (!Text_Uebernehmen(true))
        return; // no date: nothing is written, the text stays for correction
    // The link's own flag decides, not that of the line edit, which SetDate has just set. Passing
    // through an untouched edit thus writes nothing.
    if (!m_link.isModified())
        return;
    try {
        m_link.updateRecord();
    } catch (const qz::data::DataSetError &e) {
        // a refused date names the field by the caption beside it
        const QString name = qz::Beschriftung_von(this);
        showError(name.isEmpty() ? e.message() : e.messageFor(name));
        // Brings the user back to the refused value.
        setFocus(Qt::OtherFocusReason);
    } catch (const qz::DatabaseError &e) {
        showError(e.message());
        setFocus(Qt::OtherFocusReason);
    }
}

void TBmDbDateEdit::UpdateData()
{
    // A field that may not be modified is no error here; the edit just shows the field's value
    // again.
    if (!m_link.canModify()) {
        DataChange();
        return;
    }
    // No message is requested, because the exception below carries the text to the caller.
    if (!Text_Uebernehmen()) {
        // the person's text stays; the caller of the dataset hears why
        selectAll();
        setFocus(Qt::OtherFocusReason);
        throw qz::data::DataSetError(Fehlertext());
    }
    if (Date() == fieldDate())
        return; // nothing changed
    // Date() returns a copy, so the new value survives even if the edit is reloaded while the
    // field is being written.
    if (Date().isValid())
        Setze_Felddatum(Date());
    else
        Feld_Leeren();
    setValid(true);
}

void TBmDbDateEdit::Setze_Felddatum(const QDate &date)
{
    SetDate(date);
    if (!date.isValid()) {
        Feld_Leeren();
        return;
    }
    // Compared before edit(), so that an equal date does not put the dataset into edit state.
    if (date == fieldDate())
        return;
    qz::data::Field *f = m_link.field();
    if (!f || !m_link.edit())
        return;
    f->setAsDate(date);
    m_link.modified();
}

void TBmDbDateEdit::Feld_Leeren()
{
    qz::data::Field *f = m_link.field();
    // An already empty field ends here, before edit() is called.
    if (!f || f->isNull() || !m_link.edit())
        return;
    f->clear();
    m_link.modified();
}
