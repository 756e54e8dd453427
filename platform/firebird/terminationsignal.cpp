#include "platform/firebird/terminationsignal.h"

#include "platform/firebird/error.h"
#include "platform/firebird/fbapi_p.h"

#include <QSocketNotifier>

#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace qz::fb {

namespace {

int signalPipe[2] = {-1, -1};

void onTerminationSignal(int)
{
    const int saved = errno;
    const char c = 1;
    [[maybe_unused]] const ssize_t n = ::write(signalPipe[1], &c, 1);
    errno = saved;
}

std::function<void()> &handler()
{
    static std::function<void()> h;
    return h;
}

} // namespace

void interceptTerminationSignals(std::function<void()> onSignal)
{
    handler() = std::move(onSignal);
    if (signalPipe[0] >= 0)
        return;
    // the client library sets its own handlers up when it starts: let it
    // start first, then take the signals over
    detail::master();
    if (::pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) != 0)
        throw DatabaseError(
            QStringLiteral("Die Signalbehandlung der Datenbankschnittstelle konnte nicht eingerichtet werden."));
    auto *notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read);
    QObject::connect(notifier, &QSocketNotifier::activated, [] {
        char buffer[16];
        while (::read(signalPipe[0], buffer, sizeof buffer) > 0) { }
        if (handler())
            handler()();
    });
    struct sigaction action { };
    action.sa_handler = onTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGINT, &action, nullptr);
    ::sigaction(SIGTERM, &action, nullptr);
}

} // namespace qz::fb
