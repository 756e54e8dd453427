#pragma once

#include "platform/data/ui/dbtableview.h"
#include "widgets/controls/tcheckcolumn.h"

#include <QList>

// The data grid of the selection and grouping lists: its check columns
// (TCheckColumn::Check) show a check box instead of the field's value, and
// a click into such a cell or Space toggles the field and posts the row.
// While a check column is current the cells open no text editor. Down on
// the last row appends a row only with AllowAppend.
class TCheckDBGrid : public qz::data::DBTableView
{
    Q_OBJECT
public:
    explicit TCheckDBGrid(QWidget *parent = nullptr);

    // Whether moving down past the last row appends a row.
    bool AllowAppend = false;

    // The column settings, by the column's place in the column list (the
    // model's column); created as the columns come.
    TCheckColumn *Columns(int column);
    // The settings of the current column (null without one).
    TCheckColumn *SelectedColumn();

    // Toggles the field of the current column in the current row; nothing
    // when the column is read-only.
    void Umschalten();

protected:
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    bool istCheckSpalte(int column);
    void ColEnter();
    void ColExit();
    void CellClick(const QModelIndex &index);
    bool amEnde() const;

    QList<TCheckColumn *> m_columns;
    bool m_editingWasOn = false;
    bool m_editingSwitchedOff = false;
    EditTriggers m_editTriggers;
};
