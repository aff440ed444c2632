// SPDX-FileCopyrightText: 2026 The Teploměry developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "assets.h"
#include "bundle.h"

#include <QFile>

namespace {

QString &language()
{
    static QString code = QStringLiteral("cs");
    return code;
}

} // namespace

namespace Assets {

QString localised(const char16_t *asset)
{
    const QString path = QString::fromUtf16(asset);
    // Only the file name is kept: under "cs", :/pictures/title.jpg is sought as
    // :/languages/cs/title.jpg, whatever folder it came from.
    const QString own = QStringLiteral(":/languages/%1/%2").arg(language(), path.section(u'/', -1));
    return QFile::exists(own) ? own : path;
}

void setLanguage(const QString &code)
{
    // Paths handed out earlier keep the previous language; only later localised() calls see this
    // one.
    language() = code;
    loadBundle(code);
}

} // namespace Assets
