#pragma once

#include "widgets/controls/qz_colorstringgrid.h"

#include <QColor>
#include <QTableWidget>

#include <functional>

// The string grid of the lookup-table editor and the market-report
// tables. Like a classic string grid its header rows and columns are
// cells of the grid (FixedRows, FixedCols, not editable); the header rows
// are painted in FixedRowColor, the header columns in FixedColColor, the
// data rows alternately in OddRowColor and EvenRowColor, the top-left
// corner in FixedColor. Texts stand 2 pixels right of and below a cell's
// top-left corner, in Arial 10.
class TQZ_ColorStringGrid : public QTableWidget
{
    Q_OBJECT
public:
    explicit TQZ_ColorStringGrid(QWidget *parent = nullptr);

    int ColCount() const { return columnCount(); }
    void SetColCount(int n) { setColumnCount(n); }
    int RowCount() const { return rowCount(); }
    void SetRowCount(int n) { setRowCount(n); }
    int FixedCols() const { return m_fixedCols; }
    void SetFixedCols(int n);
    int FixedRows() const { return m_fixedRows; }
    void SetFixedRows(int n);
    QString Cells(int col, int row) const;
    void SetCells(int col, int row, const QString &text);

    QColor FixedColor() const { return m_fixedColor; }
    void SetFixedColor(const QColor &c);
    QColor FixedRowColor() const { return m_fixedRowColor; }
    void SetFixedRowColor(const QColor &c);
    QColor FixedColColor() const { return m_fixedColColor; }
    void SetFixedColColor(const QColor &c);
    QColor OddRowColor() const { return m_oddRowColor; }
    void SetOddRowColor(const QColor &c);
    QColor EvenRowColor() const { return m_evenRowColor; }
    void SetEvenRowColor(const QColor &c);
    // Kept with the form; colours no cell.
    QColor InterpolColor() const { return m_interpolColor; }
    void SetInterpolColor(const QColor &c);

    // The colour of a cell by the rule above.
    QColor Zellfarbe(int col, int row) const;

    // The window's own drawing of a cell, after the grid's.
    std::function<void(TQZ_ColorStringGrid *, int col, int row, const QRect &rect, QPainter &painter)> OnDrawCell;

private:
    void setColour(QColor &member, const QColor &c);
    void updateFixedFlags();

    int m_fixedCols = 1;
    int m_fixedRows = 1;
    QColor m_fixedColor;
    QColor m_fixedRowColor;
    QColor m_fixedColColor;
    QColor m_oddRowColor;
    QColor m_evenRowColor;
    QColor m_interpolColor;
};
