// SPDX-FileCopyrightText: 2026 The Teploměry developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "display.h"

#include "application.h"
#include "language.h"

#include <QList>
#include <QStringList>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

QtMessageHandler previousHandler = nullptr;

struct Message {
    QtMsgType type;
    QByteArray category;
    QString text;
};

// What was said while the platform plugin was being opened.
QList<Message> heldBack;

bool fromPlatform(const Message &message)
{
    return message.category.startsWith("qt.qpa.");
}

// What the platform plugins say when there is no display to connect to; any
// other failure of theirs is a broken installation, and says so.
bool noDisplayIn(const QList<Message> &messages)
{
    return std::any_of(messages.cbegin(), messages.cend(), [](const Message &message) {
        return message.text.contains(QLatin1StringView("could not connect to display"))
            || message.text.contains(QLatin1StringView("Failed to create wl_display"));
    });
}

void whileOpening(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type != QtFatalMsg) {
        heldBack.append({type, QByteArray(context.category), message});
        return;
    }
    if (noDisplayIn(heldBack)) {
        std::fputs(Language::translate("Display",
                                       "teplomery: tento program potřebuje grafický displej (X11 nebo Wayland) "
                                       "a žádný se nepodařilo otevřít.\n")
                       .toLocal8Bit()
                       .constData(),
                   stderr);
    } else {
        QStringList reasons;
        for (const Message &said : std::as_const(heldBack))
            reasons.append(said.text.simplified());
        const QString reason = reasons.isEmpty() ? message.simplified() : reasons.join(u"; ");
        const QString line
            = Language::translate("Display", "teplomery: grafickou platformu se nepodařilo spustit: %1\n").arg(reason);
        std::fputs(line.toLocal8Bit().constData(), stderr);
    }
    std::fflush(stderr);
    std::_Exit(1);
}

} // namespace

std::unique_ptr<Application> openApplication(int &argc, char **argv)
{
    // On the accessibility bus from the start, so that a screen reader
    // started later still finds the program: Qt reads the bus's enabled state
    // only once.
    if (!qEnvironmentVariableIsSet("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"))
        qputenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");

    previousHandler = qInstallMessageHandler(whileOpening);
    auto application = std::make_unique<Application>(argc, argv);
    qInstallMessageHandler(previousHandler);
    // Opened after all: the platform plugin's own account of what it tried
    // would only be noise, anything else is passed on.
    for (const Message &said : std::as_const(heldBack)) {
        if (!fromPlatform(said) && previousHandler)
            previousHandler(said.type, QMessageLogContext(nullptr, 0, nullptr, said.category.constData()), said.text);
    }
    heldBack.clear();
    return application;
}
