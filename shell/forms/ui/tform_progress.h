#pragma once

#include "shell/forms/ui/tanimationpanel.h"

#include <QDialog>
#include <QPointer>

class QLabel;

// The wait window: "Bitte warten!", one line of message and the endless
// bar. Callers create it, set Meldung, show it and call Form_Aktivieren.
// The bar is drawn from a timer of the window's own thread every 25 ms.
class TForm_Progress : public QDialog
{
    Q_OBJECT
public:
    explicit TForm_Progress(QWidget *owner = nullptr);
    ~TForm_Progress() override;

    QString Meldung;

    void Form_Aktivieren();

    QLabel *Label1;
    TAnimationPanel *Panel1;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
};

// The one global wait window of the routine pair.
void Progress_Anzeigen(QWidget *owner, const QString &message);
void Progress_Schliessen();
TForm_Progress *Progress_Fenster();
