#include "arguments.h"

#include "language.h"

#include <QString>

#include <emscripten/val.h>

#include <cstdio>

CommandLine readArguments(int, char **)
{
    const emscripten::val query = emscripten::val::global("URLSearchParams")
                                      .new_(emscripten::val::global("location")["search"]);
    CommandLine line;
    if (!query.call<bool>("has", std::string("zoom")))
        return line;
    const QString value = QString::fromStdString(query.call<std::string>("get", std::string("zoom")));
    QString error;
    if (const std::optional<StartZoom> zoom = parseZoom(value, error)) {
        line.zoom = *zoom;
    } else {
        // A page that will not start helps nobody: the address's value is
        // ignored, and the console says why.
        const QString message = Language::translate("CommandLine", "teplomery: ?zoom=%1 se nepoužije: %2\n")
                                    .arg(value, error);
        std::fputs(message.toUtf8().constData(), stderr);
    }
    return line;
}
