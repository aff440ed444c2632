// SPDX-FileCopyrightText: 2026 The Teploměry developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "localsocket.h"

#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <future>
#include <thread>
#include <vector>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

// The socket a later launch calls the running program on.
class TestLocalSocket : public QObject {
    Q_OBJECT

private slots:
    void call_data();
    void call();
};

namespace {

// Connections that nobody takes, until the listener's queue is full; closed
// with the list.
class Queued {
public:
    explicit Queued(const QString &path)
    {
        sockaddr_un address {};
        address.sun_family = AF_UNIX;
        const QByteArray name = QFile::encodeName(path);
        std::copy(name.begin(), name.end(), address.sun_path);
        for (int i = 0; i < 1000; ++i) {
            const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
            if (::connect(socket, reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0) {
                ::close(socket);
                m_full = true;
                return;
            }
            m_sockets.push_back(socket);
        }
    }
    ~Queued()
    {
        for (const int socket : m_sockets)
            ::close(socket);
    }
    Queued(const Queued &) = delete;
    Queued &operator=(const Queued &) = delete;

    bool full() const { return m_full && !m_sockets.empty(); }

private:
    std::vector<int> m_sockets;
    bool m_full = false;
};

} // namespace

void TestLocalSocket::call_data()
{
    QTest::addColumn<bool>("listening");
    QTest::addColumn<bool>("queueFull");
    // Whether the program takes its calls while this one waits.
    QTest::addColumn<bool>("takesCalls");
    QTest::addColumn<int>("timeoutMs");
    QTest::addColumn<bool>("taken");
    QTest::newRow("nobody listens") << false << false << false << 100 << false;
    QTest::newRow("listening") << true << false << false << 100 << true;
    QTest::newRow("busy, then free in time") << true << true << true << 10000 << true;
    QTest::newRow("busy beyond the timeout") << true << true << false << 100 << false;
}

void TestLocalSocket::call()
{
    QFETCH(bool, listening);
    QFETCH(bool, queueFull);
    QFETCH(bool, takesCalls);
    QFETCH(int, timeoutMs);
    QFETCH(bool, taken);

    const QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("socket"));
    int calls = 0;
    std::unique_ptr<QObject> listener;
    if (listening) {
        QString error;
        listener = LocalSocket::listen(
            path, [&calls] { ++calls; }, error);
        QVERIFY2(listener, qPrintable(error));
    }
    // No event is handled until the call is made, so nothing is taken.
    std::unique_ptr<Queued> queued;
    if (queueFull) {
        queued = std::make_unique<Queued>(path);
        QVERIFY(queued->full());
    }
    const int waiting = calls;

    std::atomic<bool> calling = false;
    std::future<bool> result = std::async(std::launch::async, [&] {
        calling = true;
        return LocalSocket::call(path, timeoutMs);
    });
    if (takesCalls) {
        // Without handling events, so that the queue stays full: a call that
        // gives up at once has ended within this, one that waits for room
        // has not, and gets it once the program takes its calls.
        while (!calling)
            std::this_thread::yield();
        if (result.wait_for(std::chrono::milliseconds(50)) != std::future_status::ready)
            QTRY_VERIFY_WITH_TIMEOUT(result.wait_for(std::chrono::seconds(0)) == std::future_status::ready, 10000);
    }
    QCOMPARE(result.get(), taken);
    if (taken)
        QTRY_VERIFY(calls > waiting);
}

QTEST_GUILESS_MAIN(TestLocalSocket)
#include "tst_localsocket.moc"
