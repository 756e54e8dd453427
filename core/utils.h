#pragma once

// Releasing objects, temporary files, the program registered for a
// document, processes, environment variables, system error texts and
// message dialogs with own button texts.

#include "core/dialogs.h"
#include "core/efreigabeexception.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <type_traits>

namespace qz::detail {

template <class T>
QString releaseName(T *object)
{
    const QObject *o = nullptr;
    if constexpr (std::is_base_of_v<QObject, T>)
        o = object;
    else if constexpr (std::is_polymorphic_v<T>)
        o = dynamic_cast<const QObject *>(object);
    return o ? o->objectName() : QStringLiteral("???");
}

template <class T>
void release(T *object)
{
    if constexpr (std::is_base_of_v<QObject, T>) {
        if (object->isWidgetType()) {
            // windows go once their pending events are handled
            object->deleteLater();
            return;
        }
    } else if constexpr (std::is_polymorphic_v<T>) {
        if (auto *o = dynamic_cast<QObject *>(object); o && o->isWidgetType()) {
            o->deleteLater();
            return;
        }
    }
    delete object;
}

} // namespace qz::detail

// The one way objects are released: does nothing for null; otherwise sets
// the variable to null first, then releases a widget (a window) deferred
// and any other object at once. A failure raises EFreigabeException; the
// variable is null in any case.
template <class T>
void Freigeben_und_Nil(T *&variable)
{
    if (!variable)
        return;
    T *object = variable;
    variable = nullptr;
    const QString name = qz::detail::releaseName(object);
    try {
        qz::detail::release(object);
    } catch (...) {
        throw EFreigabeException(name);
    }
}

// --- temporary files and documents -----------------------------------------------

// Temp_Dateiname_mit_Praefix("~tm").
QString Temp_Dateiname();
// Creates a new empty file with a unique name beginning with the prefix in
// the temporary folder and returns its full name; empty when none could be
// created.
QString Temp_Dateiname_mit_Praefix(const QString &praefix);
// The program the desktop opens the document with (its executable path),
// "0" when there is none.
QString Finde_Programm_zu_Datei(const QString &dokument);

// --- processes --------------------------------------------------------------------------

// Id of a running process whose executable name contains the text (case
// matters); of several the one with the highest id; 0 when none.
qint64 Finde_Prozess_ID(const QString &text);
// Session of the process, 0 when it cannot be found.
qint64 Session_ID_von_Prozess(qint64 prozessId);
bool Prozess_Existiert(qint64 prozessId);

namespace qz {
struct ProcessEntry {
    qint64 pid = 0;
    QString exeName; // file name of the executable, without folder
};
// The running processes in ascending order of their ids.
QList<ProcessEntry> runningProcesses();
} // namespace qz

// --- environment and errors --------------------------------------------------------

// The value of the variable, empty when it is not set.
QString Lese_Umgebungsvariable(const QString &name);
// Each %NAME% replaced by the variable's value (empty when not set); percent
// signs are never copied; "%%" does not end a name; a name without closing
// percent sign at the end is dropped.
QString Ersetze_Umgebungsvariablen(const QString &text);
// "[Error:<number>] <class text>" for the last system error (errno) or the
// given one: "File Not Found", "Path Not Found", "Access Denied",
// "Insufficient Memory", "Media Is Write Protected", "Device Not Ready",
// "File In Use", "Disk Full", "Corrupt File Or Disk",
// "Not A Windows Or MSDos Program", otherwise "General Failure".
QString Letzter_Windowsfehler_Text();
QString Letzter_Windowsfehler_Text(int fehlernummer);

// --- message dialogs ------------------------------------------------------------------------

// The standard message dialog whose push buttons (in the order the dialog
// holds them) carry the given texts; buttons beyond the list keep their
// captions. Returns the modal result.
qz::ModalResult MessageDlg_Buttontexte(const QString &nachricht, qz::MessageType typ, qz::DialogButtons buttons,
                                       const QStringList &buttontexte);
// The same with the buttons 75 wide and placed evenly from the centre.
qz::ModalResult MessageDlg_Buttontexte_Zentriert(const QString &nachricht, qz::MessageType typ,
                                                 qz::DialogButtons buttons, const QStringList &buttontexte);
