/*
 * Edits the lower and upper bounds of classes directly in a view, reading and writing the class
 * list rather than the model. createEditor picks the editor by value type, setEditorData fills it,
 * and setModelData checks the new value before storing it and reporting the row through Geaendert.
 * The list is fetched through m_liste on each call, and a null list means there is nothing to
 * edit. Dates travel as day numbers counted from kNullpunkt, so all three editors share one
 * double.
 */
#include "statistics/ui/tklassengrenzendelegate.h"

#include "core/dialogs.h"
#include "statistics/klassenbildung.h"
#include "statistics/tstatistikmodulklassenliste.h"

#include <QCalendarWidget>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QKeyEvent>
#include <QSpinBox>

#include <cmath>
#include <limits>

namespace {

// day numbers since 30.12.1899
const QDate kNullpunkt(1899, 12, 30);

} // namespace

TKlassengrenzenDelegate::TKlassengrenzenDelegate(QObject *parent, std::function<TStatistikmodulKlassenliste *()> liste)
    : QStyledItemDelegate(parent)
    , m_liste(std::move(liste))
{ }

QWidget *TKlassengrenzenDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &,
                                               const QModelIndex &index) const
{
    // Returning nullptr keeps the cell read-only. The null test must come first, as the later
    // conditions dereference the list.
    TStatistikmodulKlassenliste *liste = m_liste();
    const bool unten = index.column() == 2;
    if (!liste || (index.column() != 2 && index.column() != 3)
        || !qz::statistics::Grenze_Bearbeitbar(*liste, index.row(), unten))
        return nullptr;
    QWidget *e;
    switch (liste->Get_Klasse(index.row())->Werttyp()) {
    case 0: {
        auto *s = new QSpinBox(parent);
        // The range has to be widened because a spin box otherwise limits its value to 0 to 99,
        // which would alter a larger or negative bound on loading.
        s->setRange(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
        e = s;
        break;
    }
    case 1: {
        auto *s = new QDoubleSpinBox(parent);
        s->setRange(-1e15, 1e15);
        s->setDecimals(4);
        e = s;
        break;
    }
    default: {
        auto *d = new QDateEdit(parent);
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
        e = d;
    }
    }
    e->setObjectName(QStringLiteral("Grenzeditor"));
    return e;
}

void TKlassengrenzenDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    TStatistikmodulKlassenliste *liste = m_liste();
    if (!liste)
        return;
    // Whole numbers are rounded to the nearest, while for dates the fraction is cut off, so 2.75
    // shows day 2 and not day 3.
    const double v = qz::statistics::Grenze(*liste, index.row(), index.column() == 2);
    if (auto *s = qobject_cast<QSpinBox *>(editor))
        s->setValue(int(std::nearbyint(v)));
    else if (auto *s = qobject_cast<QDoubleSpinBox *>(editor))
        s->setValue(v);
    else if (auto *d = qobject_cast<QDateEdit *>(editor))
        d->setDate(kNullpunkt.addDays(qint64(std::trunc(v))));
}

void TKlassengrenzenDelegate::setModelData(QWidget *editor, QAbstractItemModel *, const QModelIndex &index) const
{
    TStatistikmodulKlassenliste *liste = m_liste();
    if (!liste)
        return;
    double v = 0;
    if (auto *s = qobject_cast<QSpinBox *>(editor))
        v = s->value();
    else if (auto *s = qobject_cast<QDoubleSpinBox *>(editor))
        v = s->value();
    else if (auto *d = qobject_cast<QDateEdit *>(editor))
        v = double(kNullpunkt.daysTo(d->date()));
    const bool unten = index.column() == 2;
    const QString grund = qz::statistics::Grenze_Pruefen(*liste, index.row(), unten, v);
    // An empty reason means the bound is accepted. A reason made only of blanks refuses it without
    // a message; in both refusals the list stays as it was.
    if (!grund.isEmpty()) {
        if (!grund.trimmed().isEmpty())
            qz::MessageDlg(grund, qz::MessageType::Information, qz::DialogButton::Ok);
        return;
    }
    qz::statistics::Grenze_Setzen(*liste, index.row(), unten, v);
    // The model is not touched here, so this callback is the only notice that the row has a new
    // bound. It is optional and runs after the value is stored.
    if (Geaendert)
        Geaendert(index.row());
}

bool TKlassengrenzenDelegate::eventFilter(QObject *editor, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(event);
        auto *w = qobject_cast<QWidget *>(editor);
        const bool offen = qobject_cast<QDateEdit *>(editor) && qobject_cast<QDateEdit *>(editor)->calendarWidget()
                           && qobject_cast<QDateEdit *>(editor)->calendarWidget()->isVisible();
        // The keypad flag is masked out because arrow keys may carry it; with Shift, Ctrl or Alt
        // the key goes on to the base class.
        if (w && !offen && (k->key() == Qt::Key_Up || k->key() == Qt::Key_Down)
            && (k->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            // The value must be committed before the editor closes. Returning true keeps the arrow
            // from also stepping the spin box or date.
            emit commitData(w);
            emit closeEditor(w, QAbstractItemDelegate::NoHint);
            return true;
        }
    }
    return QStyledItemDelegate::eventFilter(editor, event);
}
