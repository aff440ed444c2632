// SPDX-FileCopyrightText: 2026 The Teploměry developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "localsocket.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QSocketNotifier>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// The socket's address; false when the path does not fit in one.
bool addressOf(const QString &path, sockaddr_un &address)
{
    const QByteArray name = QFile::encodeName(path);
    address = {};
    address.sun_family = AF_UNIX;
    if (name.isEmpty() || std::size_t(name.size()) >= sizeof address.sun_path)
        return false;
    std::memcpy(address.sun_path, name.constData(), std::size_t(name.size()));
    return true;
}

QString systemError()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

// Takes every call waiting on the listening socket as it comes, and removes
// the socket's file when it closes.
class Listener : public QObject {
public:
    Listener(int socket, QByteArray file, std::function<void()> onCall)
        : m_socket(socket)
        , m_file(std::move(file))
        , m_notifier(socket, QSocketNotifier::Read)
        , m_onCall(std::move(onCall))
    {
        connect(&m_notifier, &QSocketNotifier::activated, this, &Listener::takeCalls);
    }

    ~Listener() override
    {
        m_notifier.setEnabled(false);
        ::close(m_socket);
        ::unlink(m_file.constData());
    }

private:
    void takeCalls()
    {
        for (;;) {
            const int launch = ::accept4(m_socket, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
            if (launch < 0) {
                if (errno == EINTR || errno == ECONNABORTED)
                    continue;
                return; // EAGAIN: all taken; anything else is the next call's to tell
            }
            ::close(launch);
            m_onCall();
        }
    }

    int m_socket;
    QByteArray m_file;
    QSocketNotifier m_notifier;
    std::function<void()> m_onCall;
};

} // namespace

namespace LocalSocket {

std::unique_ptr<QObject> listen(const QString &path, std::function<void()> onCall, QString &error)
{
    sockaddr_un address;
    if (!addressOf(path, address)) {
        error = QStringLiteral("the socket's path is too long: %1").arg(path);
        return nullptr;
    }
    const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (socket < 0) {
        error = systemError();
        return nullptr;
    }
    // A socket left by a killed program would stop the binding; only the
    // holder of the lock gets here, so no live program listens there.
    ::unlink(address.sun_path);
    // The owner alone may connect, whatever the directory allows; the umask,
    // which the other threads share, stays as it is.
    const bool bound = ::bind(socket, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0;
    if (!bound || ::chmod(address.sun_path, 0600) != 0 || ::listen(socket, 16) != 0) {
        error = systemError();
        ::close(socket);
        if (bound)
            ::unlink(address.sun_path);
        return nullptr;
    }
    return std::make_unique<Listener>(socket, QByteArray(address.sun_path), std::move(onCall));
}

bool call(const QString &path, int timeoutMs)
{
    // A listening local socket takes a connection at once, or refuses it at
    // once when nobody listens; only a listener whose queue of calls is full
    // keeps a connection waiting, as long as the send timeout lets it. A
    // socket that is not blocking would be refused there at once, and a zero
    // timeout would wait for ever.
    sockaddr_un address;
    if (!addressOf(path, address))
        return false;
    const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (socket < 0)
        return false;
    const QDeadlineTimer deadline(std::max(timeoutMs, 1));
    int connected = -1;
    do {
        const qint64 left = std::max<qint64>(deadline.remainingTime(), 1);
        const timeval wait {time_t(left / 1000), suseconds_t(left % 1000 * 1000)};
        if (::setsockopt(socket, SOL_SOCKET, SO_SNDTIMEO, &wait, sizeof wait) != 0)
            break;
        connected = ::connect(socket, reinterpret_cast<const sockaddr *>(&address), sizeof address);
    } while (connected != 0 && errno == EINTR && !deadline.hasExpired());
    ::close(socket);
    return connected == 0;
}

} // namespace LocalSocket
