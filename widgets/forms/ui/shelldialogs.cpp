#include "widgets/forms/ui/shelldialogs.h"

#include "widgets/forms/ui/tform_progress.h"

#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

#include <algorithm>
#include <vector>

namespace qz {

namespace {

class ProgressWait;
// the wait windows shown now, for hiding them before a message
std::vector<ProgressWait *> g_warten;

// Keeps the MDI frame of a wait window open against the person: only the
// program ends it.
class Schliessschutz final : public QObject
{
public:
    using QObject::QObject;
    bool freigegeben = false;

protected:
    bool eventFilter(QObject *objekt, QEvent *ereignis) override
    {
        if (ereignis->type() == QEvent::Close && !freigegeben) {
            ereignis->ignore();
            return true;
        }
        return QObject::eventFilter(objekt, ereignis);
    }
};

class ProgressWait final : public WaitWindow
{
public:
    ProgressWait(const QString &message, QWidget *hauptfenster, QMdiArea *area)
    {
        // inside the MDI area only when the main window is on the screen
        if (area && !area->window()->isVisible())
            area = nullptr;
        m_form = new TForm_Progress(hauptfenster);
        m_form->Meldung = message;
        if (area) {
            m_area = area;
            m_vorher = area->activeSubWindow();
            m_form->setWindowFlags(Qt::Widget);
            m_sub = area->addSubWindow(m_form, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
            m_sub->setAttribute(Qt::WA_DeleteOnClose, false);
            m_sub->setWindowTitle(m_form->windowTitle());
            m_schutz = new Schliessschutz(m_sub);
            m_sub->installEventFilter(m_schutz);
            m_sub->adjustSize();
            QRect r = m_sub->frameGeometry();
            r.moveCenter(area->viewport()->rect().center());
            m_sub->move(r.topLeft());
            m_sub->show();
            m_sub->raise();
        } else {
            m_form->Zentrieren(TForm_Progress::Bezugsflaeche(hauptfenster));
            m_form->show();
        }
        // known before its painting lets other work run, which may show a message
        g_warten.push_back(this);
        m_form->Form_Aktivieren();
    }

    ~ProgressWait() override
    {
        std::erase(g_warten, this);
        if (m_schutz)
            m_schutz->freigegeben = true;
        if (m_form)
            m_form->close();
        // the frame goes at once: its deletion waits for the event loop, a
        // message shown meanwhile would find it still there
        if (m_sub) {
            const bool aktiv = m_area && m_area->activeSubWindow() == m_sub;
            m_sub->hide();
            m_sub->deleteLater();
            // the area would bring up another of its windows: the one the
            // person worked in before stays in front
            if (aktiv && m_vorher && m_vorher->isVisible())
                m_area->setActiveSubWindow(m_vorher);
        } else if (m_form)
            m_form->deleteLater();
    }

    void verbergen()
    {
        if (m_sub)
            m_sub->hide();
        else if (m_form)
            m_form->hide();
    }

private:
    QPointer<TForm_Progress> m_form;
    QPointer<QMdiSubWindow> m_sub;
    QPointer<Schliessschutz> m_schutz;
    // the MDI area and the window active in it before the wait window
    QPointer<QMdiArea> m_area;
    QPointer<QMdiSubWindow> m_vorher;
};

} // namespace

void Wartefenster_Verbergen()
{
    for (ProgressWait *w : g_warten)
        w->verbergen();
    if (TForm_Progress *p = Progress_Fenster())
        p->hide();
}

ShellDialogs::ShellDialogs(std::function<QMdiArea *()> mdiArea)
    : m_mdiArea(std::move(mdiArea))
{ }

std::unique_ptr<WaitWindow> ShellDialogs::showWait(const QString &message, WaitPlacement placement)
{
    QMdiArea *area = m_mdiArea ? m_mdiArea() : nullptr;
    QWidget *hauptfenster = area ? area->window() : nullptr;
    return std::make_unique<ProgressWait>(message, hauptfenster, placement == WaitPlacement::MdiChild ? area : nullptr);
}

ModalResult ShellDialogs::message(const MessageRequest &request)
{
    Wartefenster_Verbergen();
    return MessageBoxDialogs::message(request);
}

void ShellDialogs::databaseError(const QString &message, const QStringList &statement, const QString &error)
{
    Wartefenster_Verbergen();
    MessageBoxDialogs::databaseError(message, statement, error);
}

bool ShellDialogs::askPassword(const QString &caption, const QString &prompt, QString &password)
{
    Wartefenster_Verbergen();
    return MessageBoxDialogs::askPassword(caption, prompt, password);
}

bool ShellDialogs::askValues(const QString &caption, const QString &prompt, QList<InputField> &fields)
{
    Wartefenster_Verbergen();
    return MessageBoxDialogs::askValues(caption, prompt, fields);
}

} // namespace qz
