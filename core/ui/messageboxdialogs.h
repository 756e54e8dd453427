#pragma once

#include "core/dialogs.h"

class QWidget;

namespace qz {

// Dialogs as message boxes, for the programs.
class MessageBoxDialogs : public Dialogs
{
public:
    ModalResult message(const MessageRequest &request) override;
};

} // namespace qz
