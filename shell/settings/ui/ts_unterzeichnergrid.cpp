/*
 * Shows editable text cells in a table with its own editing keys, and provides the hint box that
 * goes with it. Keys reach Taste in two ways: from keyPressEvent while no cell editor is open, and
 * from the delegate Zelleneditor while one is. Taste then moves the current cell or changes rows
 * through Zelle and Setze_Zelle, which let a cell without an item pass as empty text. Apart from
 * Left and Right, Gittertaste has to name the same key and modifier pairs as Taste, or a key would
 * work in only one of the two states.
 */
#include "shell/settings/ui/ts_unterzeichnergrid.h"

#include "core/dialogs.h"
#include "core/tstandardeinstellungen.h"
#include "core/ui/settingsappearance.h"
#include "shell/settings/ui/tqz_einstellungenf.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QStyledItemDelegate>

namespace {

// The cell editor hands the grid's own keys to the grid after keeping the
// text typed so far.
class Zelleneditor : public QStyledItemDelegate
{
public:
    explicit Zelleneditor(TS_UnterzeichnerGrid *grid)
        : QStyledItemDelegate(grid)
        , m_grid(grid)
    { }

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::KeyPress) {
            auto *k = static_cast<QKeyEvent *>(e);
            const bool pfeil = k->key() == Qt::Key_Left || k->key() == Qt::Key_Right;
            auto *editor = qobject_cast<QWidget *>(o);
            // The keypad's Enter carries KeypadModifier, which would spoil the exact comparison in
            // Gittertaste.
            if (!pfeil && editor && Gittertaste(k->key(), k->modifiers() & ~Qt::KeypadModifier)) {
                // The typed text must be in the cell before Taste runs: with Alt+Page Down the row
                // is swapped by its cell texts, and text still in the editor would miss the move.
                emit commitData(editor);
                emit closeEditor(editor, QAbstractItemDelegate::NoHint);
                m_grid->Taste(k->key(), k->modifiers());
                return true;
            }
        }
        return QStyledItemDelegate::eventFilter(o, e);
    }

private:
    static bool Gittertaste(int key, Qt::KeyboardModifiers m)
    {
        switch (key) {
        case Qt::Key_Return:
        case Qt::Key_Enter: return m == Qt::NoModifier || m == Qt::ShiftModifier;
        case Qt::Key_PageDown:
        case Qt::Key_PageUp: return m == Qt::AltModifier;
        case Qt::Key_Delete:
        case Qt::Key_Insert: return m == Qt::ControlModifier;
        default: return false;
        }
    }

    TS_UnterzeichnerGrid *m_grid;
};

} // namespace

TS_UnterzeichnerGrid::TS_UnterzeichnerGrid(const QStringList &titel, const QList<int> &breiten, QWidget *parent)
    : QTableWidget(0, static_cast<int>(titel.size()), parent)
{
    setHorizontalHeaderLabels(titel);
    for (int i = 0; i < breiten.size() && i < columnCount(); ++i)
        setColumnWidth(i, breiten[i]);
    QHeaderView *kopf = horizontalHeader();
    kopf->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    kopf->setHighlightSections(false);
    kopf->setSectionsClickable(false);
    // the header row in the button colour, its text 4 pixels from the left
    kopf->setStyleSheet(QStringLiteral("QHeaderView::section { background-color: palette(button); "
                                       "padding-left: 4px; border: 0px; border-right: 1px solid palette(mid); "
                                       "border-bottom: 1px solid palette(mid); }"));
    verticalHeader()->setVisible(false);
    verticalHeader()->setDefaultSectionSize(22);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    // A default only; a page may set other triggers, as TS_Unterzeichner does to take over the
    // double click.
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                    | QAbstractItemView::AnyKeyPressed);
    setTabKeyNavigation(true);
    // setItemDelegate does not take ownership; the delegate lives as long as the grid because the
    // grid is its parent.
    setItemDelegate(new Zelleneditor(this));
}

void TS_UnterzeichnerGrid::Setze_Zeilen(const QStringList &spalte0, const QStringList &spalte1)
{
    // With three texts in spalte0 and two in spalte1, n is 3 and value(2) of the shorter list
    // yields an empty text.
    const int n = static_cast<int>(std::max(spalte0.size(), spalte1.size()));
    Leere_Zeilen(n);
    for (int i = 0; i < n; ++i) {
        Setze_Zelle(i, 0, spalte0.value(i));
        Setze_Zelle(i, 1, spalte1.value(i));
    }
}

void TS_UnterzeichnerGrid::Leere_Zeilen(int anzahl)
{
    // setRowCount alone would keep the texts of the rows that remain.
    clearContents();
    setRowCount(anzahl);
}

QString TS_UnterzeichnerGrid::Zelle(int zeile, int spalte) const
{
    const QTableWidgetItem *i = item(zeile, spalte);
    return i ? i->text() : QString();
}

void TS_UnterzeichnerGrid::Setze_Zelle(int zeile, int spalte, const QString &text)
{
    if (QTableWidgetItem *i = item(zeile, spalte))
        i->setText(text);
    else
        setItem(zeile, spalte, new QTableWidgetItem(text));
}

void TS_UnterzeichnerGrid::Zeilen_Tauschen(int a, int b)
{
    // Only the texts change places and the items stay where they are, so a missing item on either
    // side needs no special case.
    for (int s = 0; s < columnCount(); ++s) {
        const QString t = Zelle(a, s);
        Setze_Zelle(a, s, Zelle(b, s));
        Setze_Zelle(b, s, t);
    }
}

// True means the key was one of the grid's own, even if nothing could move, such as Alt+Page Up in
// row 0; the callers then stop handling it.
bool TS_UnterzeichnerGrid::Taste(int key, Qt::KeyboardModifiers modifiers)
{
    const Qt::KeyboardModifiers m = modifiers & ~Qt::KeypadModifier;
    const int letzte = columnCount() - 1;
    int z = currentRow();
    int s = currentColumn();
    // An empty grid has no cell to act on; only Ctrl+Insert works there and makes row 0.
    if (rowCount() == 0 && key != Qt::Key_Insert)
        return false;
    if (z < 0)
        z = 0;
    if (s < 0)
        s = 0;
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (m == Qt::NoModifier) {
            if (s < letzte) {
                setCurrentCell(z, s + 1);
            } else {
                // The new row must exist before it can become current. With 18 rows and the
                // current cell (17, 1), row 18 is added and the current cell becomes (18, 0).
                if (z == rowCount() - 1)
                    insertRow(rowCount());
                setCurrentCell(z + 1, 0);
            }
            return true;
        }
        if (m == Qt::ShiftModifier) {
            if (s > 0)
                setCurrentCell(z, s - 1);
            else if (z > 0)
                setCurrentCell(z - 1, letzte);
            return true;
        }
        return false;
    case Qt::Key_PageDown:
        if (m != Qt::AltModifier)
            return false;
        if (z < rowCount() - 1) {
            Zeilen_Tauschen(z, z + 1);
            setCurrentCell(z + 1, s);
        }
        return true;
    case Qt::Key_PageUp:
        if (m != Qt::AltModifier)
            return false;
        if (z > 0) {
            Zeilen_Tauschen(z, z - 1);
            setCurrentCell(z - 1, s);
        }
        return true;
    case Qt::Key_Delete:
        if (m != Qt::ControlModifier)
            return false;
        if (qz::MessageDlg(QStringLiteral("Möchten Sie die aktuelle Zeile wirklich löschen?"),
                           qz::MessageType::Confirmation, qz::DialogButton::Yes | qz::DialogButton::No)
            == qz::ModalResult::Yes) {
            for (int i = 0; i <= letzte; ++i)
                Setze_Zelle(z, i, QString());
            setCurrentCell(z, 0);
        }
        return true;
    case Qt::Key_Insert:
        if (m != Qt::ControlModifier)
            return false;
        // With row 3 current, the new row becomes 3 and the old one moves to 4. The row count in
        // the next line already includes the new row.
        insertRow(std::min(z, rowCount()));
        setCurrentCell(std::min(z, rowCount() - 1), 0);
        return true;
    case Qt::Key_Left:
    case Qt::Key_Right:
        if (m != Qt::NoModifier)
            return false;
        if (state() != QAbstractItemView::EditingState)
            edit(currentIndex().isValid() ? currentIndex() : model()->index(z, s));
        return true;
    default: return false;
    }
}

void TS_UnterzeichnerGrid::Anfang_Fokussieren()
{
    setFocus();
    if (rowCount() > 0)
        setCurrentCell(0, 0);
}

void TS_UnterzeichnerGrid::keyPressEvent(QKeyEvent *e)
{
    // Keys pressed during editing have been through Zelleneditor already. What Taste declines,
    // such as a letter that starts the editor, goes on to QTableWidget.
    if (state() != QAbstractItemView::EditingState && Taste(e->key(), e->modifiers())) {
        e->accept();
        return;
    }
    QTableWidget::keyPressEvent(e);
}

TS_Hinweistext::TS_Hinweistext(const QString &text, QWidget *parent)
    : QLabel(text, parent)
{
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setMargin(4);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Einfaerben(nullptr);
}

void TS_Hinweistext::Einfaerben(const TStandardeinstellungen *standard)
{
    if (standard) {
        TQZ_EinstellungenF::Hinweisfarben_Setzen(this, *standard);
        return;
    }
    // the default hint colours until the settings are there
    QPalette p = palette();
    p.setColor(QPalette::Window, qz::toQColor(qz::kClYellow));
    p.setColor(QPalette::WindowText, qz::toQColor(qz::kClBlack));
    // A child label paints its Window colour only with this switched on.
    setAutoFillBackground(true);
    setPalette(p);
}
