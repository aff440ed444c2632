// SPDX-FileCopyrightText: 2026 The Teploměry developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "instance.h"

#include "localsocket.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QLockFile>
#include <QStandardPaths>
#include <QSysInfo>
#include <QThread>

#include <cstdio>

namespace {

// The display the program shows on, as a file name: programs on other
// displays do not see each other.
QString displayKey()
{
    QString key = qEnvironmentVariable("WAYLAND_DISPLAY") + u'-' + qEnvironmentVariable("DISPLAY");
    for (QChar &c : key) {
        if (!(c.unicode() < 0x80 && (c.isLetterOrNumber() || c == u'.')))
            c = u'_';
    }
    return key;
}

// A lock naming this very process is one a killed program left behind: its
// process number came round again, as it does on Windows after a restart,
// where the lock lives in the home folder, and at once under Wine.
bool heldBySelf(const QLockFile &lock)
{
    qint64 pid = 0;
    QString host;
    QString application;
    return lock.getLockInfo(&pid, &host, &application) && pid == QCoreApplication::applicationPid()
        && host.compare(QSysInfo::machineHostName(), Qt::CaseInsensitive) == 0; // Windows writes it in capitals
}

} // namespace

Instance::Instance() = default;

Instance::~Instance() = default;

bool Instance::claim()
{
    // The runtime directory is the user's own and lasts as long as the session.
    const QString directory = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (directory.isEmpty() || !QDir().mkpath(directory))
        return true;
    const QString base = directory + QStringLiteral("/teplomery-") + displayKey();
    const QString socketPath = base + QStringLiteral(".socket");
    m_lock = std::make_unique<QLockFile>(base + QStringLiteral(".lock"));
    // Only a dead holder makes the lock stale, never its age.
    m_lock->setStaleLockTime(0);

    if (!m_lock->tryLock(0) && m_lock->error() == QLockFile::LockFailedError && heldBySelf(*m_lock)) {
        m_lock->removeStaleLockFile();
        m_lock->tryLock(0);
    }
    if (m_lock->error() == QLockFile::NoError) {
        QString error;
        m_listener = LocalSocket::listen(
            socketPath, [this] { emit anotherLaunch(); }, error);
        if (!m_listener)
            std::fputs(qPrintable(tr("teplomery: další spuštění se k tomuto nedovolá: %1\n").arg(error)), stderr);
        return true;
    }
    if (m_lock->error() != QLockFile::LockFailedError)
        return true; // Nothing to tell: the runtime directory is unusable, so run alone.

    // The running one listens a moment after taking the lock.
    QDeadlineTimer deadline(1000);
    do {
        if (LocalSocket::call(socketPath, int(std::max<qint64>(1, deadline.remainingTime()))))
            return false;
        QThread::msleep(20);
    } while (!deadline.hasExpired());
    std::fputs(qPrintable(tr("teplomery: program už běží a neodpovídá.\n")), stderr);
    return false;
}
