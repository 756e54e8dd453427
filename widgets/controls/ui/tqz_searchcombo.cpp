#include "widgets/controls/ui/tqz_searchcombo.h"

#include "widgets/controls/searchcriteria.h"

#include <QAbstractItemView>
#include <QFocusEvent>
#include <QLineEdit>
#include <QScrollBar>
#include <QStyledItemDelegate>

namespace {

// The open list shows an item's long name after its text.
class tqzLangnamen final : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem *Option, const QModelIndex &Index) const override
    {
        QStyledItemDelegate::initStyleOption(Option, Index);
        const QString lang = Index.data(TQZ_SearchCombo::kLangnameRolle).toString();
        if (!lang.isEmpty())
            Option->text += QStringLiteral(" – ") + lang;
    }
};

} // namespace

TQZ_SearchCombo::TQZ_SearchCombo(QWidget *parent)
    : QComboBox(parent)
{
    setFocusPolicy(Qt::ClickFocus); // no tab stop
    setCurrentIndex(-1);
    resize(kBreite, 21);
    connect(this, &QComboBox::activated, this, &TQZ_SearchCombo::Auswahl);
}

void TQZ_SearchCombo::Aufklappen()
{
    if (!m_edit)
        return;
    setGeometry(m_edit->x(), y(), m_edit->width() + 18, height());
}

void TQZ_SearchCombo::Zuruecksetzen()
{
    // right beside the edit (2 pixels over its border); the box was widened
    // from the edit's left, so that place is the edit's left plus its width
    // -- also when a value is chosen with the keys without the list open
    setGeometry(m_edit->x() + m_edit->width() - 2, y(), kBreite, height());
}

void TQZ_SearchCombo::Auswahl(int index)
{
    if (!m_edit)
        return;
    Zuruecksetzen();
    m_edit->setText(qz::SearchCriteria::appendValue(m_edit->text(), itemText(index)));
    m_edit->setFocus(Qt::OtherFocusReason);
}

void TQZ_SearchCombo::Verlassen()
{
    if (m_edit && width() > kBreite)
        Zuruecksetzen();
}

void TQZ_SearchCombo::showPopup()
{
    Aufklappen();
    // the list is as wide as its longest entry with its long name
    if (dynamic_cast<tqzLangnamen *>(view()->itemDelegate()))
        view()->setMinimumWidth(view()->sizeHintForColumn(0) + view()->verticalScrollBar()->sizeHint().width() + 8);
    QComboBox::showPopup();
}

void TQZ_SearchCombo::Setze_Langnamen(const QStringList &Langnamen)
{
    bool eine = false;
    for (int i = 0; i < count(); ++i) {
        const QString l = Langnamen.value(i);
        setItemData(i, l.isEmpty() ? QVariant() : QVariant(l), kLangnameRolle);
        eine = eine || !l.isEmpty();
    }
    if (eine && !dynamic_cast<tqzLangnamen *>(view()->itemDelegate()))
        view()->setItemDelegate(new tqzLangnamen(view()));
}

QString TQZ_SearchCombo::Langname(int Index) const
{
    return itemData(Index, kLangnameRolle).toString();
}

void TQZ_SearchCombo::focusOutEvent(QFocusEvent *event)
{
    QComboBox::focusOutEvent(event);
    // the open list takes the focus for a moment: only a real leaving counts
    if (event->reason() != Qt::PopupFocusReason)
        Verlassen();
}
