/*
 * Turns a question or notice from program logic into a MessageRequest and passes it to whichever
 * Dialogs object is installed at that moment, or to a logging fallback when there is none. The
 * free functions fill a request and go through Dialogs::current(). The base class answers
 * password, value and wait requests without showing anything, so an implementation has to supply
 * only message(). Button order, results and captions come from the tables below.
 */
#include "core/dialogs.h"

#include <QDebug>

namespace qz {

namespace {

// Without a window system: log the message, answer with the first button.
class LogDialogs final : public Dialogs
{
public:
    // The default button of the request is not consulted. A request for Cancel and Ok answers Ok,
    // because Ok precedes Cancel in orderedButtons(); Yes and No answers Yes. An empty set of
    // buttons gives None.
    ModalResult message(const MessageRequest &request) override
    {
        qWarning().noquote() << captionOf(request.type) << ":" << request.text;
        const QList<DialogButton> buttons = orderedButtons(request.buttons);
        return buttons.isEmpty() ? ModalResult::None : resultOf(buttons.first());
    }
};

// Not owned: an implementation must be taken out with install(nullptr) before it is destroyed,
// because current() dereferences this pointer.
Dialogs *g_installed = nullptr;

class NoWaitWindow final : public WaitWindow
{ };

} // namespace

void Dialogs::databaseError(const QString &message, const QStringList &statement, const QString &error)
{
    MessageRequest r;
    r.text = message + QStringLiteral("\n\n") + statement.join(QLatin1Char('\n')) + QStringLiteral("\n\n") + error;
    r.type = MessageType::Error;
    r.caption = QStringLiteral("Fehler");
    // The parameter message hides the method of the same name, so the call needs this->. The
    // request keeps its default Ok button and the answer is dropped.
    this->message(r);
}

bool Dialogs::askPassword(const QString &, const QString &, QString &)
{
    return false; // nobody to ask
}

bool Dialogs::askValues(const QString &, const QString &, QList<InputField> &)
{
    return false; // nobody to ask
}

std::unique_ptr<WaitWindow> Dialogs::showWait(const QString &, WaitPlacement)
{
    return std::make_unique<NoWaitWindow>();
}

// The fallback is built on the first call and kept until the program ends. Callers should fetch
// the reference anew each time, since install() can change the answer.
Dialogs &Dialogs::current()
{
    static LogDialogs fallback;
    return g_installed ? *g_installed : fallback;
}

void Dialogs::install(Dialogs *dialogs)
{
    g_installed = dialogs;
}

// The order comes from the table, not from how the flags were combined: Cancel, No and Yes come
// out as Yes, No, Cancel. A new button must be added to the table, or it is left out of the list.
QList<DialogButton> orderedButtons(DialogButtons buttons)
{
    static const DialogButton order[] = {
        DialogButton::Yes,   DialogButton::No,     DialogButton::Ok,  DialogButton::Cancel,  DialogButton::Abort,
        DialogButton::Retry, DialogButton::Ignore, DialogButton::All, DialogButton::NoToAll, DialogButton::YesToAll};
    QList<DialogButton> out;
    for (DialogButton b : order)
        if (buttons.testFlag(b))
            out << b;
    return out;
}

// The two enums number their values differently (Yes is 1 as a button but 6 as a result), so a
// cast cannot replace this switch.
ModalResult resultOf(DialogButton button)
{
    switch (button) {
    case DialogButton::Yes: return ModalResult::Yes;
    case DialogButton::No: return ModalResult::No;
    case DialogButton::Ok: return ModalResult::Ok;
    case DialogButton::Cancel: return ModalResult::Cancel;
    case DialogButton::Abort: return ModalResult::Abort;
    case DialogButton::Retry: return ModalResult::Retry;
    case DialogButton::Ignore: return ModalResult::Ignore;
    case DialogButton::All: return ModalResult::All;
    case DialogButton::NoToAll: return ModalResult::NoToAll;
    case DialogButton::YesToAll: return ModalResult::YesToAll;
    }
    return ModalResult::None;
}

QString captionOf(DialogButton b)
{
    switch (b) {
    case DialogButton::Yes: return QStringLiteral("&Ja");
    case DialogButton::No: return QStringLiteral("&Nein");
    case DialogButton::Ok: return QStringLiteral("OK");
    case DialogButton::Cancel: return QStringLiteral("Abbrechen");
    case DialogButton::Abort: return QStringLiteral("&Abbrechen");
    case DialogButton::Retry: return QStringLiteral("&Wiederholen");
    case DialogButton::Ignore: return QStringLiteral("&Ignorieren");
    case DialogButton::All: return QStringLiteral("&Alle");
    case DialogButton::NoToAll: return QStringLiteral("N&ein für alle");
    case DialogButton::YesToAll: return QStringLiteral("Ja für &alle");
    }
    return QString();
}

QString captionOf(MessageType type)
{
    switch (type) {
    case MessageType::Information: return QStringLiteral("Information");
    case MessageType::Warning: return QStringLiteral("Warnung");
    case MessageType::Error: return QStringLiteral("Fehler");
    case MessageType::Confirmation: return QStringLiteral("Bestätigung");
    case MessageType::Custom: return QString();
    }
    return QString();
}

// The Custom type has an empty caption, and the request keeps its single Ok button.
void ShowMessage(const QString &text)
{
    MessageRequest r;
    r.text = text;
    r.type = MessageType::Custom;
    Dialogs::current().message(r);
}

ModalResult MessageDlg(const QString &text, MessageType type, DialogButtons buttons)
{
    MessageRequest r;
    r.text = text;
    r.type = type;
    r.buttons = buttons;
    return Dialogs::current().message(r);
}

ModalResult MessageDlg(const QString &text, MessageType type, DialogButtons buttons, DialogButton defaultButton)
{
    MessageRequest r;
    r.text = text;
    r.type = type;
    r.buttons = buttons;
    r.defaultButton = defaultButton;
    return Dialogs::current().message(r);
}

QString Funktion_Nicht_Verfuegbar_Text()
{
    return QStringLiteral("Diese Funktion steht in dieser Installation nicht zur Verfügung.");
}

void Funktion_Nicht_Verfuegbar()
{
    MessageDlg(Funktion_Nicht_Verfuegbar_Text(), MessageType::Information, DialogButton::Ok);
}

} // namespace qz
