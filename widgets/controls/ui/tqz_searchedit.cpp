/*
 * Offers the criteria operators in a context menu and keeps the tooltip in step with the text. The
 * menu is built once; later changes of the search type or the empty switch only show or hide its
 * items. A chosen operator changes the text, which runs OnChange and so renews the hint.
 */
#include "widgets/controls/ui/tqz_searchedit.h"

#include <QContextMenuEvent>
#include <QMenu>

using qz::SearchCriteria;

TQZ_SearchEdit::TQZ_SearchEdit(QWidget *parent)
    : QLineEdit(parent)
    , m_menu(new QMenu(this))
{
    // m_items is indexed by the enum value, so the separator takes a slot too and the menu follows
    // the enum's order.
    for (int i = 0; i < SearchCriteria::kMenuItems; ++i) {
        const auto item = static_cast<SearchCriteria::MenuItem>(i);
        if (item == SearchCriteria::MenuTrenner) {
            m_items[i] = m_menu->addSeparator();
            continue;
        }
        QAction *a = m_menu->addAction(SearchCriteria::menuCaption(item));
        connect(a, &QAction::triggered, this, [this, item] { Menue_Klick(item); });
        m_items[i] = a;
    }
    m_items[SearchCriteria::MenuKopieren]->setShortcut(QKeySequence(QStringLiteral("Ctrl+C")));
    m_items[SearchCriteria::MenuAusschneiden]->setShortcut(QKeySequence(QStringLiteral("Ctrl+X")));
    m_items[SearchCriteria::MenuEinfuegen]->setShortcut(QKeySequence(QStringLiteral("Ctrl+V")));
    Menue_Sichtbarkeit();

    OnEnter = [](TQZ_SearchEdit *edit) { edit->Eintritt(); };
    OnChange = [](TQZ_SearchEdit *edit) { edit->Hinweis_Aktualisieren(); };
    // OnChange is read at each change, so a newly assigned handler works without reconnecting and
    // an empty one switches the hint off.
    connect(this, &QLineEdit::textChanged, this, [this] {
        if (OnChange)
            OnChange(this);
    });
}

void TQZ_SearchEdit::SetSearchType(TQZ_SearchTypes type)
{
    m_searchType = type;
    Menue_Sichtbarkeit();
}

void TQZ_SearchEdit::SetShowSearchEmpty(bool on)
{
    m_showSearchEmpty = on;
    Menue_Sichtbarkeit();
}

void TQZ_SearchEdit::Eintritt()
{
    // after the focus arrived (a click would place the caret afterwards)
    end(false);
}

void TQZ_SearchEdit::Hinweis_Aktualisieren()
{
    setToolTip(SearchCriteria::hint(text()));
}

void TQZ_SearchEdit::Menue_Sichtbarkeit()
{
    for (int i = 0; i < SearchCriteria::kMenuItems; ++i)
        m_items[i]->setVisible(
            SearchCriteria::menuItemVisible(static_cast<SearchCriteria::MenuItem>(i), m_searchType, m_showSearchEmpty));
}

void TQZ_SearchEdit::Menue_Klick(SearchCriteria::MenuItem item)
{
    switch (item) {
    case SearchCriteria::MenuLoeschen: clear(); break;
    // Copy, cut and paste return at once, leaving the caret and selection as the edit's own
    // functions left them; the caret goes to the end only after clearing or an operator.
    case SearchCriteria::MenuKopieren: copy(); return;
    case SearchCriteria::MenuAusschneiden: cut(); return;
    case SearchCriteria::MenuEinfuegen: paste(); return;
    case SearchCriteria::MenuTrenner: return;
    default: {
        const QString neu = SearchCriteria::insertOperator(text(), SearchCriteria::menuInsertion(item));
        // setText() would clear the undo history, so it is left out when the insertion changes
        // nothing.
        if (neu != text())
            setText(neu);
        break;
    }
    }
    end(false);
}

void TQZ_SearchEdit::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    if (OnEnter)
        OnEnter(this);
}

void TQZ_SearchEdit::contextMenuEvent(QContextMenuEvent *event)
{
    // Takes the place of QLineEdit's standard context menu.
    m_menu->exec(event->globalPos());
}
