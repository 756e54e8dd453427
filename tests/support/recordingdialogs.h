#pragma once

#include "core/dialogs.h"

#include <QList>

namespace qz::test {

// Records every message and answers from a script (then with the first
// offered button). Installs itself for its lifetime.
class RecordingDialogs final : public Dialogs
{
public:
    RecordingDialogs() { Dialogs::install(this); }
    ~RecordingDialogs() override { Dialogs::install(nullptr); }

    ModalResult message(const MessageRequest &request) override
    {
        messages << request;
        if (!answers.isEmpty())
            return answers.takeFirst();
        const QList<DialogButton> b = orderedButtons(request.buttons);
        return b.isEmpty() ? ModalResult::None : resultOf(b.first());
    }

    QStringList texts() const
    {
        QStringList t;
        for (const MessageRequest &m : messages)
            t << m.text;
        return t;
    }

    QList<MessageRequest> messages;
    QList<ModalResult> answers;
};

} // namespace qz::test
