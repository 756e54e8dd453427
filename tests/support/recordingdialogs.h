#pragma once

#include "core/dialogs.h"

#include <QList>
#include <QMap>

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

    std::unique_ptr<WaitWindow> showWait(const QString &message, WaitPlacement placement) override
    {
        struct Shown final : WaitWindow {
            RecordingDialogs *owner;
            explicit Shown(RecordingDialogs *o)
                : owner(o)
            {
                ++owner->openWaits;
            }
            ~Shown() override { --owner->openWaits; }
        };
        waits << message;
        waitPlacements << placement;
        return std::make_unique<Shown>(this);
    }

    void databaseError(const QString &message, const QStringList &statement, const QString &error) override
    {
        databaseErrors << QStringList {message, statement.join(QLatin1Char('\n')), error};
    }

    bool askPassword(const QString &, const QString &prompt, QString &password) override
    {
        passwordPrompts << prompt;
        if (passwordAnswer.isNull())
            return false;
        password = passwordAnswer;
        return true;
    }

    // Records the prompt and the labels; the next scripted answer (label to
    // value) fills the fields it names. Without one the form is cancelled.
    bool askValues(const QString &, const QString &prompt, QList<InputField> &fields) override
    {
        QStringList labels;
        for (const InputField &f : fields)
            labels << f.label;
        valuePrompts << prompt;
        askedFields << labels;
        if (valueAnswers.isEmpty())
            return false;
        const QMap<QString, QString> answer = valueAnswers.takeFirst();
        for (InputField &f : fields)
            if (answer.contains(f.label))
                f.value = answer.value(f.label);
        return true;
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
    QStringList waits; // messages of the wait windows shown
    QList<WaitPlacement> waitPlacements;
    int openWaits = 0; // wait windows shown and not yet closed
    QList<QStringList> databaseErrors; // message, statement, error
    QStringList passwordPrompts;
    QString passwordAnswer; // null: the prompt is cancelled
    QStringList valuePrompts;
    QList<QStringList> askedFields; // the labels of each form asked
    QList<QMap<QString, QString>> valueAnswers;
};

} // namespace qz::test
