#include "widgets/forms/ui/tform_progress.h"

#include "widgets/forms/ui/dialogen_platz.h"
#include "widgets/forms/ui/einzelfenster.h"

#include <QApplication>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>
#include <QWindow>

// A title, but neither a close button nor a system menu: the person cannot
// close the window; the program closes it when the work is done.
const Qt::WindowFlags TForm_Progress::kFensterart =
    Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint;

TForm_Progress::TForm_Progress(QWidget *owner)
    : QDialog(owner, kFensterart)
    , Label1(new QLabel(this))
    , Panel1(new TAnimationPanel(this))
{
    setObjectName(QStringLiteral("Form_Progress"));
    Dialogen_Platz_Machen(this);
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
    Label1->setText(Meldung);
    QDialog::showEvent(event);
}

void TForm_Progress::closeEvent(QCloseEvent *event)
{
    // the window manager's close (Alt+F4) is no end of the work
    if (event->spontaneous()) {
        event->ignore();
        return;
    }
    unsetCursor();
    Panel1->anhalten();
    QDialog::closeEvent(event);
}

void TForm_Progress::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        event->ignore(); // no cancel
        return;
    }
    QDialog::keyPressEvent(event);
}

void TForm_Progress::Zentrieren(const QRect &bereich)
{
    QRect r = frameGeometry();
    r.moveCenter(bereich.center());
    move(r.topLeft());
}

void TForm_Progress::Form_Aktivieren()
{
    setCursor(Qt::WaitCursor);
    Label1->setText(Meldung);
    Panel1->starten();
    // the work that follows may hold the event loop: text and bar are
    // painted now, once the window is on the screen
    QElapsedTimer zeit;
    zeit.start();
    while (isVisible() && windowHandle() && !windowHandle()->isExposed() && zeit.elapsed() < 500)
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 20);
    repaint();
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

QRect TForm_Progress::Bezugsflaeche(const QWidget *owner)
{
    if (owner && owner->window()->isVisible())
        return owner->window()->frameGeometry();
    const QScreen *s = owner ? owner->screen() : QGuiApplication::primaryScreen();
    return s ? s->availableGeometry() : QRect();
}

namespace {
QPointer<TForm_Progress> g_progress;
}

void Progress_Schliessen()
{
    Einzelfenster_Schliessen(g_progress);
}

void Progress_Anzeigen(QWidget *owner, const QString &message)
{
    TForm_Progress *w = Einzelfenster_Erzeugen(g_progress, owner, message);
    w->Zentrieren(TForm_Progress::Bezugsflaeche(owner));
    w->show();
    w->Form_Aktivieren();
}

TForm_Progress *Progress_Fenster()
{
    return g_progress;
}
