#pragma once

#include "platform/data/fielddatalink.h"
#include "widgets/controls/ui/tbmdateedit.h"

namespace qz::data {
class DataSource;
class Field;
} // namespace qz::data

// The date edit bound to a date field of a dataset. It shows the field's
// date, is read-only unless the dataset edits (typing a digit, Backspace,
// Delete, pasting or cutting, "+", "-", "h", the calendar and the clear
// button first put the dataset into edit state), and writes into the field
// only what the person changed: when the edit is left and whenever the
// dataset asks for pending input. An emptied edit clears the field;
// merely entering and leaving an empty edit writes nothing. A text that is
// no date is not written: the edit keeps it in the error colour and the
// dataset's caller gets the error.
class TBmDbDateEdit : public TBmDateEdit
{
    Q_OBJECT
public:
    explicit TBmDbDateEdit(QWidget *parent = nullptr);
    ~TBmDbDateEdit() override;

    qz::data::DataSource *DataSource() const { return m_link.dataSource(); }
    void SetDataSource(qz::data::DataSource *source);
    QString DataField() const { return m_link.fieldName(); }
    void SetDataField(const QString &name);
    bool ReadOnly() const { return m_link.isReadOnly(); }
    void SetReadOnly(bool on);
    qz::data::Field *Field() const { return m_link.field(); }
    qz::data::FieldDataLink &DataLink() { return m_link; }

    // Shows the field's value and enables the buttons by the link.
    void DataChange();
    // Read-only unless the dataset edits.
    void EditingChange();
    // Writes the edit's date into the field (the dataset asks, or the
    // edit is left).
    void UpdateData();
    // Sets the date and writes it into the field when it differs.
    void Setze_Felddatum(const QDate &date);
    // Clears the field when it holds a value.
    void Feld_Leeren();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    bool Aenderung_Beginnen() override;
    void Aenderung_Erfolgt() override;
    void Verlassen() override;

private:
    QDate fieldDate() const;
    void showError(const QString &message);

    qz::data::FieldDataLink m_link;
    QMetaObject::Connection m_sourceGone;
};
