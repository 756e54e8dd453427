#pragma once

#include "widgets/controls/ui/tqz_edit.h"
#include "widgets/controls/ui/tqz_feldanbindung.h"

// The typed edit bound to a field: the usual field of the windows for
// numbers and results (most of them calculated and read-only,
// right-aligned). It shows the field's display text, and its edit text
// while it has the focus; typing puts the dataset into edit state, and only
// what the user typed is written into the field, when the edit is left and
// whenever the dataset asks for pending input. Escape drops the input.
class TQZ_DBEdit : public TQZ_Feldanbindung<TQZ_Edit>
{
    Q_OBJECT
    Q_PROPERTY(qz::data::DataSource *DataSource READ DataSource WRITE SetDataSource)
    Q_PROPERTY(QString DataField READ DataField WRITE SetDataField)
    Q_PROPERTY(bool ReadOnly READ ReadOnly WRITE SetReadOnly)
public:
    explicit TQZ_DBEdit(QWidget *parent = nullptr);

    // Read-only by design; the edit is also read-only while its field
    // cannot be changed.
    void SetReadOnly(bool on);
    // The Qt setter on a bound edit means the same: read-only by design, so
    // that the field's edit state does not lift it again.
    void setReadOnly(bool on) { SetReadOnly(on); }

protected:
    void Betreten() override;
    void Verlassen() override;
    bool event(QEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    void Anzeigen();
    void Schreibschutz_Anzeigen();

    bool m_zeigt = false; // the edit shows the field (no user input)
};
