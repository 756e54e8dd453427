#pragma once

#include <QFlags>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace qz {

// How logic talks to the person in front of it. Logic never opens a window
// itself: it calls the installed Dialogs, which the programs implement with
// message boxes and the tests with a recorder that gives scripted answers.

enum class MessageType { Information, Warning, Error, Confirmation, Custom };

enum class DialogButton {
    Yes = 0x1,
    No = 0x2,
    Ok = 0x4,
    Cancel = 0x8,
    Abort = 0x10,
    Retry = 0x20,
    Ignore = 0x40,
    All = 0x80,
    NoToAll = 0x100,
    YesToAll = 0x200,
};
Q_DECLARE_FLAGS(DialogButtons, DialogButton)

// What a dialog returned; None when it was closed without a button.
enum class ModalResult { None, Ok, Cancel, Abort, Retry, Ignore, Yes, No, All, NoToAll, YesToAll };

struct MessageRequest {
    QString text;
    MessageType type = MessageType::Information;
    DialogButtons buttons = DialogButton::Ok;
    // Texts for the push buttons in the order the dialog holds them
    // (Yes, No, Ok, Cancel, Abort, Retry, Ignore, All, NoToAll, YesToAll);
    // buttons beyond the list keep their captions.
    QStringList buttonTexts;
    bool centredButtons = false; // buttons 75 wide, evenly placed from the centre
    QString caption; // empty: the caption of the message type
    // The button Enter presses; none: the first offered.
    std::optional<DialogButton> defaultButton;
};

// A value asked for in a form: its label, the longest text it takes (0:
// any) and the value, which the answer replaces.
struct InputField {
    QString label;
    QString value;
    int maxLength = 0;
};

// A shown wait window ("Bitte warten!"); closed when destroyed.
class WaitWindow
{
public:
    virtual ~WaitWindow() = default;
};

enum class WaitPlacement {
    Screen, // its own window, moved one window height below the centre
    MdiChild, // a tool window inside the main window
};

class Dialogs
{
public:
    virtual ~Dialogs() = default;
    virtual ModalResult message(const MessageRequest &request) = 0;
    // The connection error window: the message, the statement lines (the
    // database name and connection parameters) and the database's text.
    virtual void databaseError(const QString &message, const QStringList &statement, const QString &error);
    // Asks for a secret the program does not keep (an administrator
    // password); false when the person cancels.
    virtual bool askPassword(const QString &caption, const QString &prompt, QString &password);
    // Asks for several values in one form under the text `prompt`; the
    // fields take the answers. False when the person cancels (or nobody
    // can be asked).
    virtual bool askValues(const QString &caption, const QString &prompt, QList<InputField> &fields);

    // Shows a wait window with the message until the returned object is
    // destroyed.
    virtual std::unique_ptr<WaitWindow> showWait(const QString &message,
                                                 WaitPlacement placement = WaitPlacement::Screen);

    // The installed implementation (never null: without one, messages go
    // to the log and the first offered button is the answer).
    static Dialogs &current();
    // Installs an implementation (not owned); null restores the default.
    static void install(Dialogs *dialogs);
};

// The buttons of a request in the order a dialog holds them.
QList<DialogButton> orderedButtons(DialogButtons buttons);
ModalResult resultOf(DialogButton button);
// German caption of a message type ("Information", "Warnung", "Fehler", "Bestätigung").
QString captionOf(MessageType type);
// German caption of a standard button, with its shortcut mark ("&Ja", "OK", "&Abbrechen").
QString captionOf(DialogButton button);

// Shorthands of the classic calls.
void ShowMessage(const QString &text);
ModalResult MessageDlg(const QString &text, MessageType type, DialogButtons buttons);
ModalResult MessageDlg(const QString &text, MessageType type, DialogButtons buttons, DialogButton defaultButton);

// What a command says when the module it reaches is not part of this
// installation (nothing registered for it), and that message as information.
QString Funktion_Nicht_Verfuegbar_Text();
void Funktion_Nicht_Verfuegbar();

} // namespace qz

Q_DECLARE_OPERATORS_FOR_FLAGS(qz::DialogButtons)
