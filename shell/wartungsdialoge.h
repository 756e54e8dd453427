#pragma once

// The dialogs while the maintenance countdown ends the program: nobody may
// be there to answer, so no box waits. Each message goes to the program's
// protocol instead, and a question takes the answer its box would take on
// Enter (its default button, else the first it offers). Installed for the
// time of the closing; the dialogs before it come back afterwards.

#include "core/dialogs.h"

#include <functional>

namespace qz {

class Wartungsdialoge final : public Dialogs
{
public:
    // Protokoll writes one line to the program's protocol.
    explicit Wartungsdialoge(std::function<void(const QString &)> Protokoll);
    ~Wartungsdialoge() override;
    Wartungsdialoge(const Wartungsdialoge &) = delete;
    Wartungsdialoge &operator=(const Wartungsdialoge &) = delete;

    ModalResult message(const MessageRequest &request) override;

private:
    std::function<void(const QString &)> m_protokoll;
    Dialogs *m_vorher;
};

} // namespace qz
