// SPDX-FileCopyrightText: 2026 The Teploměry developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDir>
#include <QFileInfo>
#include <QString>

// The toolchains of the Windows and browser builds: where they lie (the
// variable names another prefix than the default under the home folder), and
// whether one is whole. Its prefix holds the file with its recipe only once
// everything is installed (tools/toolchain.sh); tests/CMakeLists.txt reads
// the names from tools/places.sh.
namespace Toolchains {

inline QString prefix(const char *variable, const char *homeDefault)
{
    const QString set = qEnvironmentVariable(variable);
    return set.isEmpty() ? QDir::home().filePath(QLatin1String(homeDefault)) : set;
}

inline QString windowsPrefix()
{
    return prefix("TEPLOMERY_MINGW_PREFIX", TEPLOMERY_MINGW_DEFAULT);
}

inline QString webPrefix()
{
    return prefix("TEPLOMERY_WASM_PREFIX", TEPLOMERY_WASM_DEFAULT);
}

inline bool ready(const QString &prefix)
{
    return QFileInfo(QDir(prefix).filePath(QStringLiteral(TEPLOMERY_RECIPE_FILE))).isFile();
}

} // namespace Toolchains
