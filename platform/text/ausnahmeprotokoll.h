#pragma once

#include <QDebug>
#include <QString>

#include <exception>

namespace qz {

// The reason of the exception being handled: its what() text, or a fixed
// text for an exception of no standard type. Called inside a catch block.
inline QString Ausnahmegrund() noexcept
{
    try {
        const std::exception_ptr p = std::current_exception();
        if (!p)
            return QStringLiteral("kein Fehler");
        std::rethrow_exception(p);
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("unbekannter Fehler");
    }
}

// Writes "<wo>: <reason>" of the exception being handled to the program's
// warning log. For a catch block that carries on after a step that may fail
// (closing, rolling back, storing a layout), so that the failure is seen in
// the log without stopping the user's work.
inline void Ausnahme_Protokollieren(const char *wo) noexcept
{
    try {
        qWarning().noquote() << QString::fromUtf8(wo) + QStringLiteral(":") << Ausnahmegrund();
    } catch (...) {
        // the warning log itself failed (no memory): nothing else is left to tell
    }
}

} // namespace qz
