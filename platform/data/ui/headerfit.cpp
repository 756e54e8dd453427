/*
 * Widens header sections that are narrower than their size hint, with one watcher object per
 * horizontal header. Show and font-change events fit the header at once through the event filter.
 * Signals from the header and its model go through schedule() instead, which gathers a burst of
 * changes into one deferred fit. The watcher is a child of its header and is destroyed with it.
 */
#include "platform/data/ui/headerfit.h"

#include <QEvent>
#include <QHeaderView>
#include <QTableView>
#include <QTimer>
#include <QTreeView>

namespace qz::data {

namespace {
constexpr char kWache[] = "qz_headerfit"; // the header is watched
} // namespace

HeaderFit::HeaderFit(QHeaderView *header)
    : QObject(header)
    , m_header(header)
{
    header->installEventFilter(this);
    connect(header, &QHeaderView::sectionCountChanged, this, &HeaderFit::schedule);
    connectModel();
}

void HeaderFit::install(QHeaderView *header)
{
    if (!header || header->orientation() != Qt::Horizontal)
        return;
    if (header->property(kWache).toBool())
        return; // its watcher fits it on each show and change
    header->setProperty(kWache, true);
    new HeaderFit(header);
    // A header already on screen may get no Show event soon, so it is fitted here; a hidden one
    // waits for eventFilter().
    if (header->isVisible())
        fit(header);
}

QHeaderView *HeaderFit::columnHeader(QAbstractItemView *view)
{
    if (auto *t = qobject_cast<QTableView *>(view))
        return t->horizontalHeader();
    if (auto *t = qobject_cast<QTreeView *>(view))
        return t->header();
    return nullptr;
}

void HeaderFit::fit(QHeaderView *header)
{
    if (!header->model())
        return;
    for (int logical = 0; logical < header->count(); ++logical) {
        if (header->isSectionHidden(logical) || header->sectionResizeMode(logical) != QHeaderView::Interactive)
            continue;
        // The stretched section is the last one by visual position, which differs from the logical
        // index once columns have been moved.
        if (header->stretchLastSection() && header->visualIndex(logical) == header->count() - 1)
            continue;
        const int noetig = header->sectionSizeHint(logical);
        if (header->sectionSize(logical) < noetig)
            header->resizeSection(logical, noetig);
    }
}

void HeaderFit::connectModel()
{
    if (m_header->model() == m_model)
        return;
    // If the old model was destroyed, the QPointer is null and there is nothing to disconnect.
    if (m_model)
        disconnect(m_model, nullptr, this, nullptr);
    m_model = m_header->model();
    if (!m_model)
        return;
    connect(m_model, &QAbstractItemModel::modelReset, this, &HeaderFit::schedule);
    connect(m_model, &QAbstractItemModel::layoutChanged, this, &HeaderFit::schedule);
    connect(m_model, &QAbstractItemModel::headerDataChanged, this, &HeaderFit::schedule);
}

// Fits after the changes at hand are done (a grid sets its column widths
// right after resetting its model).
void HeaderFit::schedule()
{
    // A hidden header needs no timer, because its next Show event fits it.
    if (m_pending || !m_header->isVisible())
        return;
    m_pending = true;
    // With this as context, the timer does not fire after the watcher is gone.
    QTimer::singleShot(0, this, [this] {
        m_pending = false;
        if (m_header->isVisible())
            fit(m_header);
    });
}

bool HeaderFit::eventFilter(QObject *watched, QEvent *e)
{
    if (watched == m_header && (e->type() == QEvent::Show || e->type() == QEvent::FontChange)) {
        connectModel(); // the view may have been given another model
        fit(m_header);
    }
    return QObject::eventFilter(watched, e);
}

} // namespace qz::data
