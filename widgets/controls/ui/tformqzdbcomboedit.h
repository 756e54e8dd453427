#pragma once

#include "widgets/controls/ui/qztypes.h"

#include <QFont>
#include <QWidget>

#include <functional>

class QFontMetrics;
class QListWidget;
class TQZNachschlageliste;

// The drop-down list of a selection field: a borderless popup window with
// one list box. It is placed below the field (above it near the screen's
// lower edge) and closes on a choice, on Alt+Down or Tab, or when it loses
// the focus; OnClose then tells the field. While the list may be changed
// (Erweiterbar, not Nur_Lesen, Stil not cstComboList) the Alt keys of the
// field move, delete and add entries here too.
class tFormQZDBComboEdit : public QWidget
{
    Q_OBJECT
public:
    explicit tFormQZDBComboEdit(QWidget *besitzer);

    QListWidget *ListBox;

    QWidget *Besitzer; // the selection field
    TQZNachschlageliste *Liste = nullptr; // the field's list, not owned
    bool Erweiterbar = true;
    bool Nur_Lesen = false;
    TQZComboStyle Stil = cstStandard;
    QString Text; // the field's text when opened
    int DropDownCount = 8;
    int DropDownWidth = 0;
    bool DropDownWidthAuto = false;
    bool Abgebrochen = true; // closed without a choice
    std::function<void(QWidget *sender)> Bei_Rueckgaengig; // reloads the field's list
    std::function<void()> OnClose;

    // Fills the list box from the list, places and shows the window below
    // the field and selects the line of the field's text.
    void Anzeigen(QWidget *edit, const QFont &font);
    void Liste_Fuellen();
    bool Liste_Aenderbar() const { return Erweiterbar && !Nur_Lesen && Stil != cstComboList; }
    // Closes the window; cancelled unless a choice was made.
    void Schliessen(bool abgebrochen);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    bool Taste(QKeyEvent *e);
    void Zeile_Waehlen(const QString &text);

    bool m_schliesst = false;
    bool m_schonGezeigt = false;
};

// Width of the widest text + 6, the width a drop-down list needs for it.
int Max_Textbreite(const QFontMetrics &metrics, const QStringList &texte);
