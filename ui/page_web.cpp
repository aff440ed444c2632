// SPDX-FileCopyrightText: 2026 The Teploměry developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "page.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <emscripten.h>
#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <string>

// Each name that passes between the program and the page is written here
// once, and once in app/web/page.js.

namespace {

// Both stay empty until Page::onAccessPress and Page::onAccessValue fill them; they live at file
// level because the functions bound for JavaScript are free functions with no object to hold them.
std::function<void(const QString &)> accessPress;
std::function<void(const QString &, int)> accessValue;

// clang-format off
EM_JS(void, requestFullScreen, (), {
    const page = document.documentElement;
    if (!document.fullscreenElement && page.requestFullscreen)
        page.requestFullscreen().catch(error => console.warn(`Teploměry: no full screen: ${error}`));
});
// clang-format on

// An event on the page's document, with a JSON detail.
// clang-format off
EM_JS(void, dispatchToPage, (const char *name, const char *detail), {
    document.dispatchEvent(new CustomEvent(UTF8ToString(name), {detail: JSON.parse(UTF8ToString(detail))}));
});
// clang-format on

void tell(const char *event, const QByteArray &detail)
{
    // Listeners run before dispatchEvent returns and the script copies the text first, so the
    // bytes need to last only for this call. The detail must be valid JSON, or JSON.parse throws.
    dispatchToPage(event, detail.constData());
}

void pressFromPage(const std::string &id)
{
    // The page may call before a handler is set, and calling an empty std::function would fail.
    if (accessPress)
        accessPress(QString::fromStdString(id));
}

void valueFromPage(const std::string &id, int value)
{
    if (accessValue)
        accessValue(QString::fromStdString(id), value);
}

} // namespace

EMSCRIPTEN_BINDINGS(teplomery_page)
{
    emscripten::function("teplomeryPress", &pressFromPage);
    emscripten::function("teplomerySetValue", &valueFromPage);
}

namespace Page {

const bool centredAtEverySize = true;

void enterFullScreen()
{
    // Returns before the browser has decided; a refusal reaches only the console.
    requestFullScreen();
}

std::optional<QString> addressParameter(const QString &name)
{
    const emscripten::val query
        = emscripten::val::global("URLSearchParams").new_(emscripten::val::global("location")["search"]);
    const std::string key = name.toStdString();
    // Asked first because get() gives null for an absent name, which is no string. A bare ?zoom is
    // present and yields an empty string.
    if (!query.call<bool>("has", key))
        return std::nullopt;
    // Of repeated parameters the first counts: ?zoom=150&zoom=200 gives "150".
    return QString::fromStdString(query.call<std::string>("get", key));
}

void showAccessLayer(const QByteArray &elements)
{
    tell("teplomery-access", elements);
}

void onAccessPress(std::function<void(const QString &)> press)
{
    accessPress = std::move(press);
}

void onAccessValue(std::function<void(const QString &, int)> set)
{
    accessValue = std::move(set);
}

void setLanguage(const QString &code)
{
    // QJsonDocument does the quoting and escaping, so any text stays parseable: cs goes out as
    // {"lang":"cs"}.
    tell("teplomery-language", QJsonDocument(QJsonObject {{"lang", code}}).toJson(QJsonDocument::Compact));
}

void tellEnded(const QString &startAgain)
{
    tell("teplomery-ended", QJsonDocument(QJsonObject {{"again", startAgain}}).toJson(QJsonDocument::Compact));
}

} // namespace Page
