/*
 * Keeps one global wait window whose disappearance is the cancel signal. The button and the caller
 * both end in ProgressCancel_Schliessen, and ProgressCancel_Abgebrochen merely tests whether the
 * guarded pointer g_progressCancel is null. The click can arrive only while events are processed,
 * so a caller that polls must let the event loop run in between.
 */
#include "widgets/forms/ui/tform_progress_cancel.h"

#include "widgets/controls/ui/tqzbitbtn.h"
#include "widgets/forms/ui/dialogen_platz.h"
#include "widgets/forms/ui/einzelfenster.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QPointer>

TForm_Progress_Cancel::TForm_Progress_Cancel(QWidget *owner)
    : QDialog(owner, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint)
    , Label1(new QLabel(this))
    , Panel1(new TAnimationPanel(this))
    , Button_Cancel(new TQZBitBtn(this))
{
    setObjectName(QStringLiteral("Form_Progress_Cancel"));
    Dialogen_Platz_Machen(this);
    setWindowTitle(QStringLiteral("Bitte warten!"));
    setFixedSize(322, 109);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(8, 8, 305, 13);
    Label1->setAlignment(Qt::AlignCenter);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setGeometry(8, 32, 305, 25);
    Button_Cancel->setObjectName(QStringLiteral("Button_Cancel"));
    Button_Cancel->setGeometry(117, 68, 93, 31);
    Button_Cancel->SetKind(bkCancel);
    Button_Cancel->setText(QStringLiteral("&Abbrechen"));
    connect(Button_Cancel, &QPushButton::clicked, this, &TForm_Progress_Cancel::Button_CancelClick);
}

TForm_Progress_Cancel::~TForm_Progress_Cancel()
{
    Panel1->anhalten();
}

void TForm_Progress_Cancel::showEvent(QShowEvent *event)
{
    // Copied at show time, so Meldung must be set before the window is shown; a later change does
    // not reach the label.
    Label1->setText(Meldung);
    QDialog::showEvent(event);
}

void TForm_Progress_Cancel::closeEvent(QCloseEvent *event)
{
    // Closing a visible window also hides it, so this clean-up and the one in hideEvent can both
    // run for one close.
    unsetCursor();
    Panel1->anhalten();
    QDialog::closeEvent(event);
}

void TForm_Progress_Cancel::hideEvent(QHideEvent *event)
{
    // the cancel button ends the dialog without a close event
    unsetCursor();
    Panel1->anhalten();
    QDialog::hideEvent(event);
}

void TForm_Progress_Cancel::Form_Aktivieren()
{
    setCursor(Qt::WaitCursor);
    Panel1->starten();
    // Relative to the present place: a second call without a new placement moves the window down
    // once more.
    move(x(), y() + height()); // one window height below its place
    QApplication::processEvents();
}

void TForm_Progress_Cancel::Button_CancelClick()
{
    ProgressCancel_Schliessen();
}

namespace {
// A QPointer turns null by itself when the window is deleted, even if its owner deletes it.
QPointer<TForm_Progress_Cancel> g_progressCancel;
}

void ProgressCancel_Schliessen()
{
    Einzelfenster_Schliessen(g_progressCancel);
}

void ProgressCancel_Anzeigen(QWidget *owner, const QString &message)
{
    TForm_Progress_Cancel *w = Einzelfenster_Erzeugen(g_progressCancel, owner, message);
    w->show();
    w->Form_Aktivieren();
}

bool ProgressCancel_Abgebrochen()
{
    return g_progressCancel.isNull();
}

TForm_Progress_Cancel *ProgressCancel_Fenster()
{
    return g_progressCancel;
}
