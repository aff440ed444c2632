// SPDX-FileCopyrightText: 2026 The Teploměry developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "page.h"

namespace Page {

const bool centredAtEverySize = false;

void enterFullScreen() { }

// With no address to read, the answer is the same empty optional that a page gives for an absent
// parameter, so callers need no desktop case.
std::optional<QString> addressParameter(const QString &)
{
    return std::nullopt;
}

void showAccessLayer(const QByteArray &) { }

void onAccessPress(std::function<void(const QString &)>) { }

void onAccessValue(std::function<void(const QString &, int)>) { }

void setLanguage(const QString &) { }

void tellEnded(const QString &) { }

} // namespace Page
