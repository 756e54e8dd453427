#pragma once

#include "core/ui/messageboxdialogs.h"

#include <functional>

class QMdiArea;

namespace qz {

// The dialogs of the main program: message boxes and the wait windows,
// inside the main window's MDI area where asked.
class ShellDialogs : public MessageBoxDialogs
{
public:
    explicit ShellDialogs(std::function<QMdiArea *()> mdiArea = {});
    std::unique_ptr<WaitWindow> showWait(const QString &message, WaitPlacement placement) override;

private:
    std::function<QMdiArea *()> m_mdiArea;
};

} // namespace qz
