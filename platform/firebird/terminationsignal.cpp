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

void takeSignals()
{
    struct sigaction action { };
    action.sa_handler = onTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGINT, &action, nullptr);
    ::sigaction(SIGTERM, &action, nullptr);
}

} // namespace

void interceptTerminationSignals(std::function<void()> onSignal)
{
    handler() = std::move(onSignal);
    if (signalPipe[0] >= 0) {
        takeSignals();
        return;
    }
    // the client library sets its own handlers up when it starts: let it
    // start first, then take the signals over (its first attachment sets
    // them up once more: see reclaimTerminationSignals)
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
    takeSignals();
}

void reclaimTerminationSignals()
{
    // the library keeps the handler it found and calls it after its own,
    // which would still cut every attachment first
    if (signalPipe[0] >= 0 && !terminationSignalsIntercepted())
        takeSignals();
}

bool terminationSignalsIntercepted()
{
    if (signalPipe[0] < 0)
        return false;
    for (int signal : {SIGINT, SIGTERM}) {
        struct sigaction now { };
        if (::sigaction(signal, nullptr, &now) != 0 || (now.sa_flags & SA_SIGINFO) != 0
            || now.sa_handler != onTerminationSignal)
            return false;
    }
    return true;
}

} // namespace qz::fb
