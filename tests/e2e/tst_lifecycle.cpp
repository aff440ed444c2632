// SPDX-FileCopyrightText: 2026 The Teploměry developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The program's life as seen from outside: a request to end it at any moment
// of its start, a second launch, a first one that was killed, and a platform
// plugin that cannot start.

#include "desktop.h"
#include "expected.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTest>
#include <QThread>

#include <csignal>

using namespace Expected;

namespace {

// Whether the process holds the signal back or has a handler of its own for
// it, from the kernel's account of it.
bool heldOrCaught(qint64 pid, int signal, const QByteArray &fields = "SigBlk: SigCgt:")
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return false;
    bool found = false;
    for (const QByteArray &line : status.readAll().split('\n')) {
        const QByteArray field = line.left(line.indexOf(':') + 1);
        if (!field.isEmpty() && fields.split(' ').contains(field))
            found |= line.mid(field.size()).trimmed().toULongLong(nullptr, 16) >> (signal - 1) & 1;
    }
    return found;
}

QByteArray clientWindows(const Desktop &desktop)
{
    return desktop.run(QStringLiteral("wmctrl"), {QStringLiteral("-l")});
}

} // namespace

class TestLifecycle : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void endRequestDuringStart_data();
    void endRequestDuringStart();
    void catchesEndRequestsWhenUp();
    void secondLaunchBringsFirstToFront();
    void killedFirstDoesNotBlockNext();
    void otherDisplayRunsItsOwn();
    void brokenPlatformPluginSaysWhy();

private:
    Desktop m_desktop;
    int m_held = 0;
    int m_caught = 0;
};

void TestLifecycle::initTestCase()
{
    QCOMPARE(m_desktop.start(), QString());
}

void TestLifecycle::cleanupTestCase()
{
    qInfo("end requests during start: %d met the program's handlers, %d were held back while it loaded", m_caught,
          m_held);
}

void TestLifecycle::endRequestDuringStart_data()
{
    QTest::addColumn<int>("afterExec");
    for (const int milliseconds : {50, 100, 150, 300}) {
        for (int run = 1; run <= 3; ++run)
            QTest::addRow("SIGTERM %d ms after exec, run %d", milliseconds, run) << milliseconds;
    }
}

void TestLifecycle::endRequestDuringStart()
{
    QFETCH(int, afterExec);
    QProcess program;
    program.setProcessEnvironment(m_desktop.environment());
    program.start(programPath(), {});
    // waitForStarted returns once the exec has happened.
    QVERIFY(program.waitForStarted(10000));
    QElapsedTimer sinceExec;
    sinceExec.start();
    // The moment of the request is what is tested here, not a wait for
    // something to happen.
    if (const qint64 left = afterExec - sinceExec.elapsed(); left > 0)
        QThread::msleep(static_cast<unsigned long>(left));
    const bool caught = heldOrCaught(program.processId(), SIGTERM, "SigCgt:");
    ::kill(pid_t(program.processId()), SIGTERM);
    QVERIFY(program.waitForFinished(30000));
    ++(caught ? m_caught : m_held);
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);
}

void TestLifecycle::catchesEndRequestsWhenUp()
{
    m_desktop.startProgram();
    QVERIFY(screenShows(m_desktop, centred, 105));
    // Each caught, and no longer held back once the program runs.
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        QVERIFY2(heldOrCaught(m_desktop.program().processId(), signal, "SigCgt:"), qPrintable(QString::number(signal)));
        QVERIFY2(!heldOrCaught(m_desktop.program().processId(), signal, "SigBlk:"),
                 qPrintable(QString::number(signal)));
    }
    ::kill(pid_t(m_desktop.program().processId()), SIGHUP);
    QVERIFY(m_desktop.program().waitForFinished(30000));
    QCOMPARE(m_desktop.program().exitStatus(), QProcess::NormalExit);
    QCOMPARE(m_desktop.program().exitCode(), 0);
}

void TestLifecycle::secondLaunchBringsFirstToFront()
{
    Desktop desktop;
    START_PROGRAM(desktop, centred);
    // Another program's window over the middle of the panel.
    QProcess other;
    other.setProcessEnvironment(desktop.environment());
    other.start(QStringLiteral("xmessage"),
                {QStringLiteral("-center"), QStringLiteral("-geometry"), QStringLiteral("500x200"),
                 QStringLiteral("A window over the panel")});
    QVERIFY(other.waitForStarted(10000));
    QVERIFY(QTest::qWaitFor([&] { return differences(desktop.screenshot(), centred, panel(105)) > 10000; }, waitLimit));
    const QByteArray windows = clientWindows(desktop);

    QProcess second;
    second.setProcessEnvironment(desktop.environment());
    QElapsedTimer took;
    took.start();
    second.start(programPath(), {});
    QVERIFY(second.waitForFinished(30000));
    qInfo("the second launch ended after %lld ms", took.elapsed());
    QCOMPARE(second.exitStatus(), QProcess::NormalExit);
    QCOMPARE(second.exitCode(), 0);
    QCOMPARE(second.readAllStandardError(), QByteArray());

    // The first is in front, the slider focused, and no window was added.
    QVERIFY(screenShows(desktop, centred, 105));
    desktop.run(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("Down")});
    QVERIFY(screenShows(desktop, centred, 106));
    QCOMPARE(clientWindows(desktop), windows);
    QCOMPARE(desktop.program().state(), QProcess::Running);
    other.kill();
    other.waitForFinished(5000);
}

void TestLifecycle::killedFirstDoesNotBlockNext()
{
    Desktop desktop;
    START_PROGRAM(desktop, centred);
    ::kill(pid_t(desktop.program().processId()), SIGKILL);
    QVERIFY(desktop.program().waitForFinished(10000));
    QCOMPARE(desktop.program().exitStatus(), QProcess::CrashExit);

    // Its lock is left behind and names a process that is gone.
    QProcess &next = desktop.startProgram();
    QVERIFY(screenShows(desktop, centred, 105));
    QCOMPARE(next.state(), QProcess::Running);
    desktop.run(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("Down")});
    QVERIFY(screenShows(desktop, centred, 106));
}

void TestLifecycle::otherDisplayRunsItsOwn()
{
    // The same user's runtime directory on two displays.
    Desktop first, second;
    START_PROGRAM(first, centred);
    QCOMPARE(second.start(), QString());
    QProcessEnvironment sameUser;
    sameUser.insert(QStringLiteral("XDG_RUNTIME_DIR"), first.environment().value(QStringLiteral("XDG_RUNTIME_DIR")));
    second.startProgram(sameUser);
    QVERIFY(screenShows(second, centred, 105));
    QCOMPARE(second.program().state(), QProcess::Running);
    QCOMPARE(first.program().state(), QProcess::Running);
}

void TestLifecycle::brokenPlatformPluginSaysWhy()
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("nonexistent"));
    // In English, the words looked for below.
    env.insert(QStringLiteral("LANGUAGE"), QStringLiteral("en"));
    QProcess program;
    program.setProcessEnvironment(env);
    program.start(programPath(), {});
    QVERIFY(program.waitForFinished(30000));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 1);
    const QStringList lines = QString::fromLocal8Bit(program.readAllStandardError()).split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 1);
    // The program's words, then Qt's own reason.
    QVERIFY2(lines.first().startsWith(QStringLiteral("teplomery: the graphical platform could not be started: ")),
             qPrintable(lines.first()));
    QVERIFY2(lines.first().contains(QStringLiteral("Could not find the Qt platform plugin \"nonexistent\"")),
             qPrintable(lines.first()));
    QVERIFY(!lines.first().contains(QStringLiteral("needs a graphical display")));
}

QTEST_MAIN(TestLifecycle)
#include "tst_lifecycle.moc"
