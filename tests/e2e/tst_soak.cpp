// SPDX-FileCopyrightText: 2026 The Teploměry developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "desktop.h"
#include "expected.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QTest>

using namespace Expected;

namespace {

// A number from the environment, or the fallback when it is unset or not a number.
qint64 fromEnvironment(const char *name, qint64 fallback)
{
    bool ok = false;
    const qint64 value = qEnvironmentVariable(name).toLongLong(&ok);
    return ok ? value : fallback;
}

// Resident memory of a process, in KiB.
qint64 residentKiB(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLongLong();
    return -1;
}

// One burst of random but valid input, on screen coordinates: every key of the
// slider, clicks and drags in its track, sweeps over the buttons, commentary and
// stop clicks, clicks on the black backdrop; never the close box.
QStringList burst(QRandomGenerator &random)
{
    static const char *const keys[] = {"Up", "Down", "Left", "Right", "Prior", "Next", "Home", "End"};
    const auto at = [&random](QRect area) {
        return QStringList {QString::number(area.left() + random.bounded(area.width())),
                            QString::number(area.top() + random.bounded(area.height()))};
    };
    // The slider clear of its edges, and for a drag clear of its ends too.
    constexpr QRect slider = onScreen("TrackBar1");
    constexpr QRect track = slider.adjusted(2, 2, -2, -2);
    constexpr QRect alongTrack = slider.adjusted(6, 10, -7, -9);
    constexpr QRect commentary = onScreen("Image21");
    constexpr QRect stop = onScreen("Image22");
    constexpr QRect awayFromButtons = QRect(300, 300, 200, 200).translated(centred);
    // The black backdrop left of the panel, a little clear of it.
    constexpr QRect backdrop(0, 0, centred.x() - 2, defaultScreen.height());
    QStringList actions;
    for (int step = 0; step < 12; ++step) {
        switch (random.bounded(7)) {
        case 0:
            actions << QStringLiteral("key") << QString::fromLatin1(keys[random.bounded(8)]);
            break;
        case 1: // in the slider's track
            actions << QStringLiteral("mousemove") << at(track) << QStringLiteral("click") << QStringLiteral("1");
            break;
        case 2: // a drag along the slider
            actions << QStringLiteral("mousemove") << at(alongTrack) << QStringLiteral("mousedown")
                    << QStringLiteral("1") << QStringLiteral("mousemove") << at(alongTrack) << QStringLiteral("mouseup")
                    << QStringLiteral("1");
            break;
        case 3: // a sweep over both buttons and the plate
            actions << QStringLiteral("mousemove") << at(onScreen("Image9")) << QStringLiteral("mousemove")
                    << at(commentary) << QStringLiteral("mousemove") << at(stop) << QStringLiteral("mousemove")
                    << at(awayFromButtons);
            break;
        case 4:
            actions << QStringLiteral("mousemove") << at(commentary) << QStringLiteral("click") << QStringLiteral("1");
            break;
        case 5:
            actions << QStringLiteral("mousemove") << at(stop) << QStringLiteral("click") << QStringLiteral("1");
            break;
        default:
            actions << QStringLiteral("mousemove") << at(backdrop) << QStringLiteral("click") << QStringLiteral("1");
            break;
        }
    }
    return actions;
}

// How long the soak runs, in seconds.
qint64 soakSeconds()
{
    return fromEnvironment("TEPLOMERY_SOAK_SECONDS", 20);
}

} // namespace

class TestSoak : public QObject {
    Q_OBJECT

public:
    // QtTest stops a test function after five minutes unless told otherwise;
    // a long soak gets its own length and five minutes more.
    static void initMain()
    {
        if (!qEnvironmentVariableIsSet("QTEST_FUNCTION_TIMEOUT"))
            qputenv("QTEST_FUNCTION_TIMEOUT", QByteArray::number((soakSeconds() + 300) * 1000));
    }

private slots:
    void franticUse();
};

// Random bursts of input for TEPLOMERY_SOAK_SECONDS (20 unless set), from the
// seed TEPLOMERY_SOAK_SEED (a fresh one unless set); the seed is printed
// first, so a failing run can be replayed with the same input.
void TestSoak::franticUse()
{
    Desktop desktop({.sound = true});
    START_PROGRAM(desktop, centred);
    QProcess &program = desktop.program();
    const qint64 startKiB = residentKiB(program.processId());

    const auto seed = quint32(fromEnvironment("TEPLOMERY_SOAK_SEED", QRandomGenerator::global()->generate()));
    const qint64 seconds = soakSeconds();
    qInfo("TEPLOMERY_SOAK_SEED=%u TEPLOMERY_SOAK_SECONDS=%lld", seed, seconds);
    QRandomGenerator random(seed);
    const QDeadlineTimer deadline(seconds * 1000);
    int bursts = 0;
    while (!deadline.hasExpired() && program.state() == QProcess::Running) {
        // The pause belongs to the input, not to the test: bursts come a few a
        // second, as a frantic pupil makes them. Nothing waits on it.
        desktop.run(QStringLiteral("xdotool"), burst(random) << QStringLiteral("sleep") << QStringLiteral("0.2"));
        ++bursts;
    }
    qInfo("%d bursts in %lld s", bursts, seconds);
    QCOMPARE(program.state(), QProcess::Running);

    // Alive, answering, on the same place, the slider where the keys put it.
    desktop.run(QStringLiteral("xdotool"), QStringLiteral("mousemove 30 30 key Home").split(u' '));
    QVERIFY(screenShows(desktop, centred, 0));
    desktop.run(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("End")});
    QVERIFY(screenShows(desktop, centred, 150));
    QVERIFY(blackOutside(desktop.screenshot(), panelOnScreen));

    const qint64 endKiB = residentKiB(program.processId());
    qInfo("resident %lld KiB at start, %lld KiB after", startKiB, endKiB);
    QVERIFY2(endKiB - startKiB < 12 * 1024, qPrintable(QString::number(endKiB - startKiB)));
}

QTEST_MAIN(TestSoak)
#include "tst_soak.moc"
