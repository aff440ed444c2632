// SPDX-FileCopyrightText: 2026 The Teploměry developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "signals.h"

#include "ending.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QObject>
#include <QWinEventNotifier>

#include <windows.h>

// Windows asks a program to end in two ways: console control events (Ctrl+C,
// Ctrl+Break, the console closed, log-off, shut-down), delivered on a thread
// of their own, and, at log-off and shut-down, WM_QUERYENDSESSION and then
// WM_ENDSESSION to every top-level window.

namespace {

HANDLE requested = nullptr; // set by the console handler, waited for by the event loop
volatile LONG anyRequest = 0;

BOOL WINAPI onConsoleEvent(DWORD event)
{
    InterlockedExchange(&anyRequest, 1);
    SetEvent(requested);
    switch (event) {
    case CTRL_C_EVENT:
    case CTRL_BREAK_EVENT:
        return TRUE;
    default:
        // For the others Windows ends the process as soon as this returns, so
        // wait here for the program to end itself; Windows cuts the wait short
        // after a few seconds in any case.
        Sleep(INFINITE);
        return TRUE;
    }
}

// Log-off and shut-down: the query already ends the program. Windows may
// end the process as soon as the window procedure returns, before the event
// loop runs again, and does end it after WM_ENDSESSION; so the handler runs
// right here, and the process ends inside the message with the status 0
// that the handler asks for. The program keeps nothing that would need more.
class EndSessionFilter : public QObject, public QAbstractNativeEventFilter {
public:
    EndSessionFilter(QObject *context, std::function<void()> handler)
        : QObject(context)
        , m_handler(std::move(handler))
    {
        QCoreApplication::instance()->installNativeEventFilter(this);
    }
    ~EndSessionFilter() override
    {
        if (QCoreApplication *application = QCoreApplication::instance())
            application->removeNativeEventFilter(this);
    }

    bool nativeEventFilter(const QByteArray &type, void *message, qintptr *) override
    {
        const auto *msg = static_cast<const MSG *>(message);
        if (type != "windows_generic_MSG")
            return false;
        // A WM_ENDSESSION that says the session goes on changes nothing.
        if (msg->message != WM_QUERYENDSESSION && !(msg->message == WM_ENDSESSION && msg->wParam))
            return false;
        m_handler();
        exitProcess(0);
    }

private:
    std::function<void()> m_handler;
};

} // namespace

void catchTerminationRequests()
{
    // A manual-reset event stays set, so a request that comes while the
    // program starts still wakes the loop once it runs.
    requested = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    if (requested)
        SetConsoleCtrlHandler(onConsoleEvent, TRUE);
}

bool terminationRequested()
{
    return InterlockedCompareExchange(&anyRequest, 0, 0) != 0;
}

void onTerminationRequest(QObject *context, std::function<void()> handler)
{
    new EndSessionFilter(context, handler);
    if (!requested)
        return;
    auto *notifier = new QWinEventNotifier(requested, context);
    QObject::connect(notifier, &QWinEventNotifier::activated, context, [handler = std::move(handler)] {
        ResetEvent(requested);
        handler();
    });
}
