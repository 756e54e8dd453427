#pragma once

#include "core/ui/messageboxdialogs.h"

#include <functional>

class QMdiArea;

namespace qz {

// The dialogs of the main program: message boxes and the wait windows,
// centred on the main window, inside its MDI area where asked (while the
// main window is not shown yet, on its own in the middle of the screen).
// A message hides every wait window first, so it is never hidden behind
// one.
class ShellDialogs : public MessageBoxDialogs
{
public:
    explicit ShellDialogs(std::function<QMdiArea *()> mdiArea = {});
    std::unique_ptr<WaitWindow> showWait(const QString &message, WaitPlacement placement) override;
    ModalResult message(const MessageRequest &request) override;
    void databaseError(const QString &message, const QStringList &statement, const QString &error) override;
    bool askPassword(const QString &caption, const QString &prompt, QString &password) override;
    bool askValues(const QString &caption, const QString &prompt, QList<InputField> &fields) override;

private:
    std::function<QMdiArea *()> m_mdiArea;
};

// Hides the wait windows shown now (they close as usual later).
void Wartefenster_Verbergen();

} // namespace qz
