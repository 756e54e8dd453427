#pragma once

#include "widgets/controls/searchcriteria.h"

#include <QLineEdit>

#include <array>
#include <functional>

class QAction;
class QMenu;

// The criteria edit of the search forms. Its menu inserts the operators of
// the criteria language (which ones by SearchType), and its hint spells
// the criteria out in words ("1 BIS 5 ODER  NICHT 7"). OnEnter (caret to
// the end) and OnChange (hint) are its own at creation; a window that
// assigns them replaces them.
class TQZ_SearchEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit TQZ_SearchEdit(QWidget *parent = nullptr);

    QString KompVersion = QStringLiteral("0.1");
    // Kept for the forms that set it: creating and freeing the control
    // cannot fail here, so there is no error to show.
    bool ShowError = false;
    // Whether a stored profile may fill the edit (the criteria forms ask).
    bool AllowLoad = true;

    TQZ_SearchTypes SearchType() const { return m_searchType; }
    void SetSearchType(TQZ_SearchTypes type);
    bool ShowSearchEmpty() const { return m_showSearchEmpty; }
    void SetShowSearchEmpty(bool on);

    std::function<void(TQZ_SearchEdit *)> OnEnter;
    std::function<void(TQZ_SearchEdit *)> OnChange;

    void Eintritt();
    void Hinweis_Aktualisieren();
    void Menue_Sichtbarkeit();
    void Menue_Klick(qz::SearchCriteria::MenuItem item);

    QMenu *Menue() const { return m_menu; }
    QAction *Menuepunkt(qz::SearchCriteria::MenuItem item) const { return m_items[item]; }

protected:
    void focusInEvent(QFocusEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    TQZ_SearchTypes m_searchType = stAllgemein;
    bool m_showSearchEmpty = false;
    QMenu *m_menu;
    std::array<QAction *, qz::SearchCriteria::kMenuItems> m_items {};
};
