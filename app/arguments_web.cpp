// SPDX-FileCopyrightText: 2026 The Teploměry developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "arguments.h"

#include "language.h"
#include "page.h"

#include <QString>

#include <cstdio>

CommandLine readArguments(int, char **)
{
    CommandLine line;
    const std::optional<QString> parameter = Page::addressParameter(QStringLiteral("zoom"));
    if (!parameter)
        return line;
    const QString value = *parameter;
    QString error;
    if (const std::optional<StartZoom> zoom = parseZoom(value, error)) {
        line.zoom = *zoom;
    } else {
        // A page that will not start helps nobody: the address's value is
        // ignored, and the console says why.
        const QString message
            = Language::translate("CommandLine", "teplomery: ?zoom=%1 se nepoužije: %2\n").arg(value, error);
        std::fputs(message.toUtf8().constData(), stderr);
    }
    return line;
}
