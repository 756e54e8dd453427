/*
 * Shows a wait window for as long as the returned object lives: its constructor opens a
 * TForm_Progress, its destructor closes it.
 */
#include "shell/forms/ui/shelldialogs.h"

#include "shell/forms/ui/tform_progress.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

namespace qz {

namespace {

class ProgressWait final : public WaitWindow
{
public:
    ProgressWait(const QString &message, QMdiArea *area)
    {
        m_form = new TForm_Progress(area ? area->window() : nullptr);
        // Must be set before show(), because the form copies it to its label in the show event.
        m_form->Meldung = message;
        if (area) {
            m_form->setWindowFlags(Qt::Tool);
            m_sub = area->addSubWindow(m_form, Qt::Tool);
            // The sub-window would otherwise delete itself on closing; here the destructor
            // decides.
            m_sub->setAttribute(Qt::WA_DeleteOnClose, false);
            m_sub->show();
        } else {
            m_form->show();
        }
        m_form->Form_Aktivieren();
    }

    ~ProgressWait() override
    {
        if (m_form)
            m_form->close();
        // The sub-window is the form's parent and takes it along. Both pointers turn null if the
        // main window destroyed them earlier.
        if (m_sub)
            m_sub->deleteLater();
        else if (m_form)
            m_form->deleteLater();
    }

private:
    QPointer<TForm_Progress> m_form;
    QPointer<QMdiSubWindow> m_sub;
};

} // namespace

ShellDialogs::ShellDialogs(std::function<QMdiArea *()> mdiArea)
    : m_mdiArea(std::move(mdiArea))
{ }

std::unique_ptr<WaitWindow> ShellDialogs::showWait(const QString &message, WaitPlacement placement)
{
    QMdiArea *area = placement == WaitPlacement::MdiChild && m_mdiArea ? m_mdiArea() : nullptr;
    return std::make_unique<ProgressWait>(message, area);
}

} // namespace qz
