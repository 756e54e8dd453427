#pragma once

#include "widgets/forms/ui/tanimationpanel.h"

#include <QDialog>
#include <QPointer>

class QLabel;

// The wait window: "Bitte warten!", one line of message and the endless
// bar. Callers create it, set Meldung, place it (Zentrieren), show it and
// call Form_Aktivieren. The bar is drawn from a timer of the window's own
// thread every 25 ms. The person cannot close it: it has no close button
// and ignores the window manager's close and Escape.
class TForm_Progress : public QDialog
{
    Q_OBJECT
public:
    explicit TForm_Progress(QWidget *owner = nullptr);
    ~TForm_Progress() override;

    QString Meldung;

    // Shows the message and starts the bar; returns when both are painted.
    void Form_Aktivieren();
    // Puts the window in the middle of the rectangle (global coordinates).
    void Zentrieren(const QRect &bereich);
    // Where a wait window of the owner is centred: the owner's window when
    // it is shown, else the free area of the screen.
    static QRect Bezugsflaeche(const QWidget *owner);
    static const Qt::WindowFlags kFensterart;

    QLabel *Label1;
    TAnimationPanel *Panel1;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
};

// The one global wait window of the routine pair.
void Progress_Anzeigen(QWidget *owner, const QString &message);
void Progress_Schliessen();
TForm_Progress *Progress_Fenster();
