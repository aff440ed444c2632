// SPDX-FileCopyrightText: 2026 The Teploměry developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "signals.h"

#include <QObject>
#include <QSocketNotifier>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {

int wakeUp[2] = {-1, -1};
volatile std::sig_atomic_t requested = 0;

constexpr int terminationSignals[] = {SIGTERM, SIGINT, SIGHUP};

void onSignal(int)
{
    // Only async-signal-safe work here; the event loop does the rest. The
    // socket does not block, so a burst of signals cannot stall the handler.
    requested = 1;
    const char byte = 1;
    [[maybe_unused]] const auto written = ::write(wakeUp[0], &byte, 1);
}

} // namespace

void catchTerminationRequests()
{
    // Without the socket a request could not wake the loop; the default
    // ending by the signal then stands.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, wakeUp) != 0)
        return;
    struct sigaction action { };
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigset_t held;
    sigemptyset(&held);
    for (const int signal : terminationSignals) {
        ::sigaction(signal, &action, nullptr);
        sigaddset(&held, signal);
    }
    // The launcher holds them back while the libraries load; one that came
    // meanwhile is handled now.
    ::sigprocmask(SIG_UNBLOCK, &held, nullptr);
}

bool terminationRequested()
{
    return requested != 0;
}

void onTerminationRequest(QObject *context, std::function<void()> handler)
{
    if (wakeUp[1] < 0)
        return;
    // Bytes written before the notifier exists wait in the socket and wake
    // the loop at once.
    auto *notifier = new QSocketNotifier(wakeUp[1], QSocketNotifier::Read, context);
    QObject::connect(notifier, &QSocketNotifier::activated, context, [handler = std::move(handler)] {
        char bytes[64];
        while (::read(wakeUp[1], bytes, sizeof bytes) > 0) { }
        handler();
    });
}
