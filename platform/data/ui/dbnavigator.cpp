/*
 * Builds a row of tool buttons from a table and turns their clicks into calls on the dataset of
 * the attached source. Every click passes through click(), which ignores disabled buttons, hands
 * errors to onError and then lets updateButtons() work out again which buttons apply. Events of
 * the source lead to the same recalculation, so the bar also follows moves and edits made
 * elsewhere. Until a source with an active dataset is set, all buttons are disabled.
 */
#include "platform/data/ui/dbnavigator.h"

#include "platform/data/ui/dbtableview.h"
#include "platform/data/ui/editcommit.h"

#include "platform/data/types.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QMessageBox>
#include <QToolButton>

namespace qz::data {

namespace {

// Describes one button. The rows of kKnoepfe must keep the order of DBNavigator::Button, because
// the constructor uses one index for both; text is shown only where pfeil is Qt::NoArrow.
struct Knopf {
    const char *name;
    const char *text;
    Qt::ArrowType pfeil;
    const char *hinweis;
};

// clang-format off
const Knopf kKnoepfe[DBNavigator::ButtonCount] = {
    {"nbFirst",  "|◀", Qt::NoArrow,    "Erster Datensatz"},
    {"nbPrior",  "",   Qt::LeftArrow,  "Vorheriger Datensatz"},
    {"nbNext",   "",   Qt::RightArrow, "Nächster Datensatz"},
    {"nbLast",   "▶|", Qt::NoArrow,    "Letzter Datensatz"},
    {"nbInsert", "+",  Qt::NoArrow,    "Datensatz einfügen"},
    {"nbDelete", "−",  Qt::NoArrow,    "Datensatz löschen"},
    {"nbPost",   "✓",  Qt::NoArrow,    "Änderungen übernehmen"},
    {"nbCancel", "✗",  Qt::NoArrow,    "Änderungen verwerfen"},
};
// clang-format on

} // namespace

DBNavigator::DBNavigator(QWidget *parent)
    : QWidget(parent)
    , onError([](QWidget *w, const QString &message) { QMessageBox::warning(w, QStringLiteral("Fehler"), message); })
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // a row of buttons: wider where there is room, never taller than its
    // buttons want (a dialog's spare height goes to its grid)
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    for (int i = 0; i < ButtonCount; ++i) {
        const Knopf &k = kKnoepfe[i];
        auto *b = new QToolButton(this);
        b->setObjectName(QLatin1String(k.name));
        b->setToolTip(QString::fromUtf8(k.hinweis));
        if (k.pfeil != Qt::NoArrow)
            b->setArrowType(k.pfeil);
        else
            b->setText(QString::fromUtf8(k.text));
        // A click leaves the focus in the editor, so leaving the editor does not write its input;
        // Insert and Post below therefore deal with open input themselves.
        b->setFocusPolicy(Qt::NoFocus);
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        layout->addWidget(b);
        m_buttons[static_cast<size_t>(i)] = b;
        connect(b, &QToolButton::clicked, this, [this, i] { click(static_cast<Button>(i)); });
    }
    updateButtons();
}

void DBNavigator::setDataSource(DataSource *source)
{
    disconnect(m_connection);
    m_source = source;
    if (source)
        m_connection = connect(source, &DataSource::dataEvent, this, [this](DataEvent e, Field *) {
            // Only these three kinds are skipped, so a kind of event added later refreshes the
            // buttons by default.
            if (e != DataEvent::FieldChange && e != DataEvent::UpdateRecord && e != DataEvent::CheckBrowseMode)
                updateButtons();
        });
    updateButtons();
}

void DBNavigator::click(Button b)
{
    DataSet *ds = dataSet();
    if (!ds || !button(b)->isEnabled())
        return;
    try {
        switch (b) {
        case First: ds->first(); break;
        case Prior: ds->prior(); break;
        case Next: ds->next(); break;
        case Last: ds->last(); break;
        case Insert: {
            // the grid takes the focus first, so that what the control left
            // behind does on leaving it is done before the new row exists
            QPointer<DBTableView> g = grid();
            if (g && (!g->isEnabled() || !g->isVisible()))
                g = nullptr;
            if (g)
                g->setFocus(Qt::OtherFocusReason);
            ds->insert();
            // Tested again because the QPointer becomes null if a handler run during insert()
            // destroys the grid.
            if (g)
                focusNewRow(*g);
            break;
        }
        case Delete:
            if (!confirmDelete || confirmDelete())
                ds->deleteRecord();
            break;
        case Post:
            // a cell still being edited belongs to the row that is posted
            Offene_Eingaben_Uebernehmen(window());
            // Not reached when taking over the open input throws: the error is then reported below
            // and nothing is posted.
            ds->post();
            break;
        case Cancel: ds->cancel(); break;
        case ButtonCount: break;
        }
    } catch (const Abort &) {
        // stopped by a handler without a message
    } catch (const std::exception &e) {
        const auto *db = dynamic_cast<const qz::DatabaseError *>(&e);
        onError(this, db ? db->message() : QString::fromUtf8(e.what()));
    }
    updateButtons();
}

void DBNavigator::browseOnly()
{
    for (Button b : {Insert, Delete, Post, Cancel})
        button(b)->hide();
}

void DBNavigator::setGrid(DBTableView *grid)
{
    m_grid = grid;
}

DBTableView *DBNavigator::grid() const
{
    if (m_grid)
        return m_grid;
    // Without this, a missing source would match any visible grid that has no source either, since
    // both pointers are null.
    if (!m_source)
        return nullptr;
    const auto grids = window()->findChildren<DBTableView *>();
    for (DBTableView *g : grids)
        if (g->dataSource() == m_source && g->isVisible())
            return g;
    return nullptr;
}

void DBNavigator::focusNewRow(DBTableView &g)
{
    const DataSet *ds = dataSet();
    const QAbstractItemModel *m = g.model();
    const int row = ds ? ds->currentRow() : -1;
    // The grid's model may not show the dataset's row; then the current cell stays where it is.
    if (row < 0 || row >= m->rowCount())
        return;
    // the first editable cell as the columns are shown
    const QHeaderView *h = g.horizontalHeader();
    // Positions follow the header as the user arranged it: if logical column 2 was dragged to the
    // front, position 0 gives 2 and that column is tried first.
    for (int position = 0; position < h->count(); ++position) {
        const int column = h->logicalIndex(position);
        const QModelIndex cell = m->index(row, column);
        if (!h->isSectionHidden(column) && m->flags(cell).testFlag(Qt::ItemIsEditable)) {
            // The row is already the dataset's current one, so the grid's currentRowChanged()
            // returns without moving the cursor again.
            g.setCurrentIndex(cell);
            return;
        }
    }
}

void DBNavigator::updateButtons()
{
    const DataSet *ds = dataSet();
    const bool aktiv = ds && ds->isActive() && (!m_source || m_source->isEnabled());
    const bool bearbeitet = aktiv && ds->isEditing();
    const bool leer = !aktiv || ds->isEmpty();
    const bool aenderbar = aktiv && ds->canModify();
    // Being at the first row counts only outside editing: on record 1 First and Prior are disabled
    // while browsing but enabled while that row is edited.
    const bool amAnfang = leer || (!bearbeitet && ds->recNo() <= 1);
    // The last known row is the end only once everything is fetched: at record 50 of 50 Next stays
    // enabled while allFetched() is false.
    const bool amEnde = leer || (!bearbeitet && ds->recNo() >= ds->recordCount() && ds->allFetched());
    button(First)->setEnabled(aktiv && !amAnfang);
    button(Prior)->setEnabled(aktiv && !amAnfang);
    button(Next)->setEnabled(aktiv && !amEnde);
    button(Last)->setEnabled(aktiv && !amEnde);
    button(Insert)->setEnabled(aenderbar);
    button(Delete)->setEnabled(aenderbar && !leer);
    button(Post)->setEnabled(bearbeitet);
    button(Cancel)->setEnabled(bearbeitet);
}

} // namespace qz::data
