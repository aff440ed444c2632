#include "desktop.h"
#include "expected.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QTest>

using namespace Expected;

namespace {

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
    const auto at = [&random](int left, int top, int width, int height) {
        return QStringList {QString::number(left + random.bounded(width)), QString::number(top + random.bounded(height))};
    };
    QStringList actions;
    for (int step = 0; step < 12; ++step) {
        switch (random.bounded(7)) {
        case 0:
            actions << QStringLiteral("key") << QString::fromLatin1(keys[random.bounded(8)]);
            break;
        case 1: // in the slider's track
            actions << QStringLiteral("mousemove") << at(172 + 626, 84 + 82, 21, 405) << QStringLiteral("click") << QStringLiteral("1");
            break;
        case 2: // a drag along the slider
            actions << QStringLiteral("mousemove") << at(172 + 630, 84 + 90, 12, 390) << QStringLiteral("mousedown") << QStringLiteral("1")
                    << QStringLiteral("mousemove") << at(172 + 630, 84 + 90, 12, 390) << QStringLiteral("mouseup") << QStringLiteral("1");
            break;
        case 3: // a sweep over both buttons and the plate
            actions << QStringLiteral("mousemove") << at(172 + 552, 84 + 512, 110, 70) << QStringLiteral("mousemove")
                    << at(172 + 560, 84 + 520, 94, 27) << QStringLiteral("mousemove") << at(172 + 560, 84 + 552, 25, 27)
                    << QStringLiteral("mousemove") << at(172 + 300, 84 + 300, 200, 200);
            break;
        case 4:
            actions << QStringLiteral("mousemove") << at(172 + 560, 84 + 520, 94, 27) << QStringLiteral("click") << QStringLiteral("1");
            break;
        case 5:
            actions << QStringLiteral("mousemove") << at(172 + 560, 84 + 552, 25, 27) << QStringLiteral("click") << QStringLiteral("1");
            break;
        default: // the black backdrop left of the panel
            actions << QStringLiteral("mousemove") << at(0, 0, 170, 768) << QStringLiteral("click") << QStringLiteral("1");
            break;
        }
    }
    return actions;
}

} // namespace

class TestSoak : public QObject {
    Q_OBJECT

private slots:
    void twoMinutesOfFranticUse();
};

void TestSoak::twoMinutesOfFranticUse()
{
    Desktop desktop({.sound = true});
    START_PROGRAM(desktop, centred);
    QProcess &program = desktop.program();
    const qint64 startKiB = residentKiB(program.processId());

    const quint32 seed = QRandomGenerator::global()->generate();
    qInfo("seed %u", seed);
    QRandomGenerator random(seed);
    const QDeadlineTimer deadline(120'000);
    int bursts = 0;
    while (!deadline.hasExpired() && bursts < 2000 && program.state() == QProcess::Running) {
        // Bursts are a few per second, with a pause as a frantic pupil makes.
        desktop.run(QStringLiteral("xdotool"), burst(random) << QStringLiteral("sleep") << QStringLiteral("0.2"));
        ++bursts;
    }
    qInfo("%d bursts", bursts);
    QCOMPARE(program.state(), QProcess::Running);

    // Alive, answering, on the same place, the slider where the keys put it.
    desktop.run(QStringLiteral("xdotool"), QStringLiteral("mousemove 30 30 key Home").split(u' '));
    QVERIFY(screenShows(desktop, centred, 0, 10000));
    desktop.run(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("End")});
    QVERIFY(screenShows(desktop, centred, 150, 10000));
    QVERIFY(blackOutside(desktop.screenshot(), QRect(centred, QSize(680, 600))));

    const qint64 endKiB = residentKiB(program.processId());
    qInfo("resident %lld KiB at start, %lld KiB after", startKiB, endKiB);
    QVERIFY2(endKiB - startKiB < 12 * 1024, qPrintable(QString::number(endKiB - startKiB)));
}

QTEST_MAIN(TestSoak)
#include "tst_soak.moc"
