#pragma once

#include "widgets/forms/ui/tanimationpanel.h"

#include <QDialog>

class QLabel;
class TQZBitBtn;

// The cancellable wait window: the wait window with an "&Abbrechen" button
// that lets the person give up a wait. It is used through the routines
// ProgressCancel_Anzeigen / ProgressCancel_Schliessen /
// ProgressCancel_Abgebrochen only: a caller shows it, polls
// ProgressCancel_Abgebrochen while it waits, and closes it.
class TForm_Progress_Cancel : public QDialog
{
    Q_OBJECT
public:
    explicit TForm_Progress_Cancel(QWidget *owner = nullptr);
    ~TForm_Progress_Cancel() override;

    QString Meldung;

    // Hourglass, the bar running, the window moved one height down.
    void Form_Aktivieren();
    void Button_CancelClick();

    QLabel *Label1;
    TAnimationPanel *Panel1;
    TQZBitBtn *Button_Cancel;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void hideEvent(QHideEvent *event) override;
};

// The one global cancellable wait window.
void ProgressCancel_Anzeigen(QWidget *owner, const QString &message);
void ProgressCancel_Schliessen();
// True when no cancellable wait window is shown: after "&Abbrechen", after
// ProgressCancel_Schliessen, or when none was shown.
bool ProgressCancel_Abgebrochen();
TForm_Progress_Cancel *ProgressCancel_Fenster();
