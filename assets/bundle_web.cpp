// SPDX-FileCopyrightText: 2026 The Teploměry developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "bundle.h"

#include <QResource>

// The page puts the language's bundle in the file system before the program
// starts (app/web/page.js); one that did not arrive leaves the language with
// the Czech pictures and no recording, which the page has told of.
void Assets::loadBundle(const QString &code)
{
    QResource::registerResource(QStringLiteral("/languages/%1.rcc").arg(code));
}
