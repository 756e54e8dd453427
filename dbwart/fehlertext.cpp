/*
 * Turns exceptions into text for message boxes: the dynamic type selects the wording, and what()
 * read as UTF-8 is the fallback.
 */
#include "dbwart/fehlertext.h"

#include "core/dialogs.h"
#include "dbwart/tdbwart_wartung.h"

#include "platform/firebird/error.h"

namespace qz::dbwart {

QString Fehlertext(const std::exception &e)
{
    if (const auto *w = dynamic_cast<const Wartungsfehler *>(&e))
        return w->detail().isEmpty() ? w->meldung()
                                     : w->meldung() + QStringLiteral("\n\nMeldung des Servers: ") + w->detail();
    if (const auto *f = dynamic_cast<const fb::Error *>(&e))
        return f->germanMessage();
    return QString::fromUtf8(e.what());
}

void Fehler_Anzeigen(const std::function<void()> &handler)
{
    // Catches only exceptions derived from std::exception; anything else thrown by the handler
    // passes through.
    try {
        handler();
    } catch (const std::exception &e) {
        MessageDlg(Fehlertext(e), MessageType::Error, DialogButton::Ok);
    }
}

} // namespace qz::dbwart
