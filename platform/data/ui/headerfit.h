#pragma once

#include <QObject>
#include <QPointer>

class QAbstractItemModel;
class QAbstractItemView;
class QHeaderView;

namespace qz::data {

// Keeps every section of a grid's column header at least as wide as its
// caption needs, so that no title shows clipped. It acts while the header
// is visible: when it is shown and when captions, columns or the model
// change; a column the user narrows by hand stays as narrow until then.
// Sections the header sizes itself (stretched, sized to contents) are left
// to it.
class HeaderFit : public QObject
{
public:
    // Watches the header (once; a second call only fits it again).
    static void install(QHeaderView *header);
    // The column header of a table or tree view; null for other views.
    static QHeaderView *columnHeader(QAbstractItemView *view);
    // Widens the sections narrower than their caption now.
    static void fit(QHeaderView *header);

protected:
    bool eventFilter(QObject *watched, QEvent *e) override;

private:
    explicit HeaderFit(QHeaderView *header);
    void connectModel();
    void schedule();

    QHeaderView *m_header;
    QPointer<QAbstractItemModel> m_model;
    bool m_pending = false;
};

} // namespace qz::data
