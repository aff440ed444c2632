/*
 * Turns SIGTERM and SIGINT into a plain call from the event loop: the signal handler writes a byte
 * to one end of a socket pair, and a notifier on the other end reads it and calls the given
 * function.
 */
#include "signals.h"

#include <QObject>
#include <QtGlobal>

#ifdef Q_OS_UNIX
#include <QSocketNotifier>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {

int wakeUp[2] = {-1, -1};

void onSignal(int)
{
    // Only async-signal-safe work here; the event loop does the rest.
    const char byte = 1;
    [[maybe_unused]] const auto written = ::write(wakeUp[0], &byte, 1);
}

} // namespace

void onTerminationSignals(QObject *context, std::function<void()> handler)
{
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, wakeUp) != 0)
        return;
    auto *notifier = new QSocketNotifier(wakeUp[1], QSocketNotifier::Read, context);
    QObject::connect(notifier, &QSocketNotifier::activated, context, [handler = std::move(handler)] {
        // One byte is taken per activation; any left wake the notifier again, so two signals give
        // two calls.
        char byte;
        [[maybe_unused]] const auto read = ::read(wakeUp[1], &byte, 1);
        handler();
    });
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &action, nullptr);
    ::sigaction(SIGINT, &action, nullptr);
}

#else

void onTerminationSignals(QObject *, std::function<void()>)
{
    // Elsewhere the platform's default ending of the process stands.
}

#endif
