/*
 * Shows a small wait window with a message and a moving bar, plus one global instance that
 * Progress_Anzeigen() replaces and Progress_Schliessen() removes.
 */
#include "shell/forms/ui/tform_progress.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>

TForm_Progress::TForm_Progress(QWidget *owner)
    : QDialog(owner, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint)
    , Label1(new QLabel(this))
    , Panel1(new TAnimationPanel(this))
{
    setObjectName(QStringLiteral("Form_Progress"));
    setWindowTitle(QStringLiteral("Bitte warten!"));
    setFixedSize(322, 68);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(8, 8, 305, 13);
    Label1->setAlignment(Qt::AlignCenter);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setGeometry(8, 32, 305, 25);
}

TForm_Progress::~TForm_Progress()
{
    Panel1->anhalten();
}

void TForm_Progress::showEvent(QShowEvent *event)
{
    // Meldung is read at show time, so changing it on a visible window leaves the label as it is.
    Label1->setText(Meldung);
    QDialog::showEvent(event);
}

void TForm_Progress::closeEvent(QCloseEvent *event)
{
    unsetCursor();
    Panel1->anhalten();
    QDialog::closeEvent(event);
}

void TForm_Progress::Form_Aktivieren()
{
    setCursor(Qt::WaitCursor);
    Panel1->starten();
    move(x(), y() + height()); // one window height below its place
    // Lets the window paint before the caller goes on with its work; the bar moves only while
    // events are processed.
    QApplication::processEvents();
}

namespace {
QPointer<TForm_Progress> g_progress;
}

void Progress_Schliessen()
{
    if (!g_progress)
        return;
    TForm_Progress *w = g_progress;
    // Cleared before close(), so a nested call finds nothing left to close.
    g_progress = nullptr;
    if (w->isVisible())
        w->close();
    w->deleteLater();
}

void Progress_Anzeigen(QWidget *owner, const QString &message)
{
    Progress_Schliessen();
    g_progress = new TForm_Progress(owner);
    g_progress->Meldung = message;
    g_progress->show();
    g_progress->Form_Aktivieren();
}

TForm_Progress *Progress_Fenster()
{
    return g_progress;
}
