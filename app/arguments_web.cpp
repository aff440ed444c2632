// SPDX-FileCopyrightText: 2026 The Teploměry developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "arguments.h"

#include "language.h"
#include "page.h"

#include <QString>

#include <cstdio>

CommandLine readArguments(int, char **)
{
    // As the desktop's --language: an unknown code leaves the browser's
    // languages to decide, and the console says why.
    const QString asked = Page::addressParameter(QStringLiteral("lang")).value_or(QString());
    if (!Language::choose(asked)) {
        const QString message = Language::translate("CommandLine",
                                                    "teplomery: ?lang=%1 se nepoužije: program má jen %2\n")
                                    .arg(asked, Language::known().join(QStringLiteral(", ")));
        std::fputs(message.toUtf8().constData(), stderr);
    }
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
