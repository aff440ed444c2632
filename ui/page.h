// SPDX-FileCopyrightText: 2026 The Teploměry developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

// The one bridge between the program and the web page it runs in: what the
// program tells the page and asks of it, and what the page asks of the
// program. On the desktop there is no page and none of it applies; the page's
// side of the bridge is app/web/page.js.
namespace Page {

// A page keeps the panel centred in its browser window at every size; on the
// desktop a screen that grows leaves the panel where it is.
extern const bool centredAtEverySize;

// Puts the page in full screen. The browser allows it only from inside a
// user's gesture, so only a click's own handler calls it.
void enterFullScreen();

// The value of a parameter in the page's address (?zoom=150), if it has one.
std::optional<QString> addressParameter(const QString &name);

// Shows the page's own layer for assistive technology the panel's readable
// and usable elements, a JSON array in the panel's order.
void showAccessLayer(const QByteArray &elements);

// What the layer's activation of the element of an id does, and what its
// setting of that element's value does.
void onAccessPress(std::function<void(const QString &id)> press);
void onAccessValue(std::function<void(const QString &id, int value)> set);

// The language the program speaks, as a BCP 47 code ("cs", "en"), for the
// page's own texts and its screen reader's voice.
void setLanguage(const QString &code);

// The program has ended: the panel is gone, and the page offers to start it
// again with a line of this text.
void tellEnded(const QString &startAgain);

} // namespace Page
