// SPDX-FileCopyrightText: 2026 The Teploměry developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "runtime.h"

#include <QByteArray>
#include <QDir>
#include <QFile>

#include <cerrno>

#include <sys/stat.h>
#include <unistd.h>

void provideRuntimeFolder()
{
    if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
        return;
    // One fixed name per user, so that a second launch finds the first's
    // lock. The temporary folder is everyone's: a folder of that name is used
    // only when it is a real folder of this user's that no one else may
    // enter, else Qt's own choice and its warning stand.
    const QByteArray path = QFile::encodeName(QDir::tempPath()) + "/teplomery-runtime-"
        + QByteArray::number(::getuid());
    if (::mkdir(path.constData(), 0700) != 0 && errno != EEXIST)
        return;
    struct stat status { };
    if (::lstat(path.constData(), &status) != 0 || !S_ISDIR(status.st_mode) || status.st_uid != ::getuid()
        || (status.st_mode & 07777) != 0700)
        return;
    qputenv("XDG_RUNTIME_DIR", path);
}
