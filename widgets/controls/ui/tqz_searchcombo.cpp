#include "widgets/controls/ui/tqz_searchcombo.h"

#include "widgets/controls/searchcriteria.h"

#include <QFocusEvent>
#include <QLineEdit>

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
    QComboBox::showPopup();
}

void TQZ_SearchCombo::focusOutEvent(QFocusEvent *event)
{
    QComboBox::focusOutEvent(event);
    // the open list takes the focus for a moment: only a real leaving counts
    if (event->reason() != Qt::PopupFocusReason)
        Verlassen();
}
