#pragma once

#include <QDialog>

class QKeyEvent;
class QShowEvent;

namespace qz::dbwart {

// Base of the administration tool's windows: Enter moves to the next field
// (Shift+Enter back; in a table to the next column of the same row, from
// the last back to the first; a multi-line text keeps its Enter), F1 opens
// the tool's help file at the active control's help context (the int
// property "HelpContext" of it or of its parent). Nested help calls of
// one form are ignored. On a screen smaller than 800 x 600 the window is
// enlarged to its share of the screen when first shown; the mouse wheel
// over a lookup list with the focus steps through it (Mausrad_Einrichten,
// done by the first window and by the main window).
// The mouse wheel of the whole tool, set up once: over a lookup list with
// the focus it steps like the arrow keys; over a list or spin box without
// the focus it scrolls the page and changes no value.
void Mausrad_Einrichten();

class TForm_Std : public QDialog
{
    Q_OBJECT
public:
    explicit TForm_Std(QWidget *owner = nullptr);
    ~TForm_Std() override;

    // Empty hooks called at the end of construction and first in
    // destruction.
    virtual void Erweiterte_Rechte_Initialisieren() { }
    virtual void Erweiterte_Rechte_Freigeben() { }

    void Starte_Hilfe(QObject *sender);
    // The tool has no subject help file: nothing is shown.
    void Starte_Fachhilfe(QObject *sender) { Q_UNUSED(sender) }

    // The help file beside the program.
    static QString Hilfedatei();
    // Opens the help file at a context (the desktop's viewer); a missing
    // file is reported.
    static void Hilfe_Oeffnen(int kontext);
    static int Hilfekontext(const QObject *sender);

    int Hilfe_Aufrufe = 0;

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void showEvent(QShowEvent *e) override;

private:
    bool m_angepasst = false;
};

// Moves the focus on Enter as the base form does; true when the key was
// taken. Used by the tool's plain dialogs as well.
bool Enter_Weiter(QWidget *fenster, QKeyEvent *e);

} // namespace qz::dbwart
