/*
 * Paints a table cell by cell through one item delegate, which asks the grid for the background of
 * each cell by its column and row. Header cells are ordinary items whose flags allow neither
 * editing nor selecting, so the flags are worked out again when a fixed count changes or the model
 * gains rows or columns. The colours are kept in the grid and not in the items, so a new colour
 * needs only a repaint of the viewport.
 */
#include "widgets/controls/ui/tqz_colorstringgrid.h"

#include "core/ui/settingsappearance.h"

#include <QGuiApplication>
#include <QHeaderView>
#include <QPainter>
#include <QScreen>
#include <QStyledItemDelegate>

namespace {

// Fills a cell with the grid's colour for it and writes its text 2 pixels
// in from the top-left corner.
class ColourDelegate : public QStyledItemDelegate
{
public:
    explicit ColourDelegate(TQZ_ColorStringGrid *grid)
        : QStyledItemDelegate(grid)
        , m_grid(grid)
    { }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const int col = index.column();
        const int row = index.row();
        painter->save();
        // The base class's paint is not called, so the delegate gives a selected cell no colour of
        // its own; only the focus is marked, further down.
        painter->fillRect(option.rect, m_grid->Zellfarbe(col, row));
        painter->setFont(m_grid->font());
        painter->setPen(option.palette.color(QPalette::Text));
        const QFontMetrics fm(m_grid->font());
        // a text wider than its cell breaks between its words where the row
        // is tall enough, else it ends in an ellipsis instead of being cut
        const QString text = index.data().toString();
        // A cell of 80 x 40 pixels leaves 76 x 36 inside. A text 100 wide that wraps to two lines
        // of 16 needs 32 and is wrapped; in a row 20 high only 16 are left, so it becomes one line
        // shortened to 76. The height of 10000 just gives the measuring room enough. Drawing at a
        // point means the baseline, hence the added ascent.
        const QRect innen = option.rect.adjusted(2, 2, -2, -2);
        if (fm.horizontalAdvance(text) > innen.width()
            && fm.boundingRect(QRect(0, 0, innen.width(), 10000), Qt::TextWordWrap, text).height() <= innen.height())
            painter->drawText(innen, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text);
        else
            painter->drawText(option.rect.topLeft() + QPoint(2, 2 + fm.ascent()),
                              fm.elidedText(text, Qt::ElideRight, option.rect.width() - 4));
        if (option.state & QStyle::State_HasFocus) {
            QStyleOptionFocusRect focus;
            focus.rect = option.rect;
            focus.palette = option.palette;
            m_grid->style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, m_grid);
        }
        // Called before restore(), so a pen or font set by the handler does not carry over to the
        // next cell.
        if (m_grid->OnDrawCell)
            m_grid->OnDrawCell(m_grid, col, row, option.rect, *painter);
        painter->restore(); // the grid's font again
    }

private:
    TQZ_ColorStringGrid *m_grid;
};

} // namespace

TQZ_ColorStringGrid::TQZ_ColorStringGrid(QWidget *parent)
    : QTableWidget(5, 5, parent)
{
    setFont(QFont(QStringLiteral("Arial"), 10));
    horizontalHeader()->hide();
    verticalHeader()->hide();
    setItemDelegate(new ColourDelegate(this));
    m_fixedColor = palette().color(QPalette::Button);
    const QScreen *screen = QGuiApplication::primaryScreen();
    const bool fewColours = screen && screen->depth() <= 8; // at most 256 colours
    if (fewColours) {
        m_fixedColColor = QColor(255, 0, 0);
        m_fixedRowColor = QColor(0, 0, 255);
        m_evenRowColor = QColor(255, 255, 255);
        m_oddRowColor = QColor(0, 128, 0);
    } else {
        // values as the settings keep them (blue in the high byte)
        m_fixedColColor = qz::toQColor(0x9182F7);
        // By that byte order 0xFFD5AA is blue 255, green 213 and red 170, a light blue.
        m_fixedRowColor = qz::toQColor(0xFFD5AA);
        m_evenRowColor = qz::toQColor(0xDFFFFF);
        m_oddRowColor = qz::toQColor(0xDEFFBD);
    }
    m_interpolColor = QColor(0, 128, 0);
    // New rows and columns shift the old cells: a row inserted at 0 moves the former header row to
    // row 1, where its cells must become editable again.
    connect(model(), &QAbstractItemModel::rowsInserted, this, &TQZ_ColorStringGrid::updateFixedFlags);
    connect(model(), &QAbstractItemModel::columnsInserted, this, &TQZ_ColorStringGrid::updateFixedFlags);
    updateFixedFlags();
    viewport()->update();
}

void TQZ_ColorStringGrid::SetFixedCols(int n)
{
    // A negative count becomes 0. There is no upper limit: a count of columnCount() or more makes
    // every cell a header cell.
    m_fixedCols = std::max(0, n);
    updateFixedFlags();
    viewport()->update();
}

void TQZ_ColorStringGrid::SetFixedRows(int n)
{
    m_fixedRows = std::max(0, n);
    updateFixedFlags();
    viewport()->update();
}

QString TQZ_ColorStringGrid::Cells(int col, int row) const
{
    // The arguments are column first, QTableWidget takes the row first. A cell without an item
    // reads as an empty text.
    const QTableWidgetItem *it = item(row, col);
    return it ? it->text() : QString();
}

void TQZ_ColorStringGrid::SetCells(int col, int row, const QString &text)
{
    QTableWidgetItem *it = item(row, col);
    if (!it) {
        it = new QTableWidgetItem;
        // A new item is editable by default, so a header cell loses that before it enters the
        // table, which then owns the item.
        if (row < m_fixedRows || col < m_fixedCols)
            it->setFlags(Qt::ItemIsEnabled);
        setItem(row, col, it);
    }
    it->setText(text);
}

void TQZ_ColorStringGrid::updateFixedFlags()
{
    // header cells are not edited (empty ones get an item so that they
    // keep their flags)
    for (int r = 0; r < rowCount(); ++r)
        for (int c = 0; c < columnCount(); ++c) {
            const bool fixed = r < m_fixedRows || c < m_fixedCols;
            QTableWidgetItem *it = item(r, c);
            if (!it) {
                // A data cell without an item can stay so, since QTableWidget treats empty cells
                // as editable.
                if (!fixed)
                    continue;
                it = new QTableWidgetItem;
                setItem(r, c, it);
            }
            const Qt::ItemFlags flags =
                fixed ? Qt::ItemIsEnabled : (Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable);
            // setFlags reports an item change even for equal flags; the comparison avoids needless
            // signals.
            if (it->flags() != flags)
                it->setFlags(flags);
        }
}

QColor TQZ_ColorStringGrid::Zellfarbe(int col, int row) const
{
    switch (qz::Zellfarbe_von(col, row, m_fixedCols, m_fixedRows)) {
    case qz::Zellfarbe::Ecke: return m_fixedColor;
    case qz::Zellfarbe::Kopfzeile: return m_fixedRowColor;
    case qz::Zellfarbe::Kopfspalte: return m_fixedColColor;
    case qz::Zellfarbe::Ungerade: return m_oddRowColor;
    case qz::Zellfarbe::Gerade: return m_evenRowColor;
    }
    // Reached only for a value outside the named ones; the switch has no default.
    return m_evenRowColor;
}

void TQZ_ColorStringGrid::setColour(QColor &member, const QColor &c)
{
    // The member comes in by reference, so the colour setters share this one path of storing and
    // repainting.
    member = c;
    viewport()->update();
}

void TQZ_ColorStringGrid::SetFixedColor(const QColor &c)
{
    setColour(m_fixedColor, c);
}

void TQZ_ColorStringGrid::SetFixedRowColor(const QColor &c)
{
    setColour(m_fixedRowColor, c);
}

void TQZ_ColorStringGrid::SetFixedColColor(const QColor &c)
{
    setColour(m_fixedColColor, c);
}

void TQZ_ColorStringGrid::SetOddRowColor(const QColor &c)
{
    setColour(m_oddRowColor, c);
}

void TQZ_ColorStringGrid::SetEvenRowColor(const QColor &c)
{
    setColour(m_evenRowColor, c);
}

void TQZ_ColorStringGrid::SetInterpolColor(const QColor &c)
{
    setColour(m_interpolColor, c);
}
