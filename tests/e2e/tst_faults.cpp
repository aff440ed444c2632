#include "desktop.h"
#include "expected.h"

#include <QTest>

using namespace Expected;

namespace {

// The pointer leaves the button again, so that the screen shows it unlit.
const QStringList commentaryClick = QStringLiteral("mousemove %1 %2 click 1 mousemove 30 30").arg(172 + 600).arg(84 + 530).split(u' ');

bool playing(const Desktop &desktop)
{
    return !desktop.run(QStringLiteral("pactl"), {QStringLiteral("list"), QStringLiteral("short"), QStringLiteral("sink-inputs")})
                .trimmed()
                .isEmpty();
}

} // namespace

class TestFaults : public QObject {
    Q_OBJECT

private slots:
    void soundServerDiesDuringPlayback();
    void displayGoesAway();
};

void TestFaults::soundServerDiesDuringPlayback()
{
    Desktop desktop({.sound = true});
    START_PROGRAM(desktop, centred);
    desktop.run(QStringLiteral("xdotool"), commentaryClick);
    QVERIFY(QTest::qWaitFor([&] { return playing(desktop); }, waitLimit));

    desktop.killSound();
    // The program goes on: the slider still answers, and a click on the
    // commentary without a server neither hangs nor ends it.
    desktop.run(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("Down")});
    QVERIFY(screenShows(desktop, centred, 106));
    desktop.run(QStringLiteral("xdotool"), commentaryClick);
    desktop.run(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("Down")});
    QVERIFY(screenShows(desktop, centred, 107));

    // A server that comes back may play the later clicks or leave them silent;
    // either way the program answers.
    QCOMPARE(desktop.startSound(), QString());
    desktop.run(QStringLiteral("xdotool"), commentaryClick);
    desktop.run(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("Down")});
    QVERIFY(screenShows(desktop, centred, 108));
    QCOMPARE(desktop.program().state(), QProcess::Running);
}

void TestFaults::displayGoesAway()
{
    Desktop desktop;
    START_PROGRAM(desktop, centred);
    desktop.killDisplay();
    QProcess &program = desktop.program();
    QVERIFY(program.waitForFinished(waitLimit));
    // Ended by itself with a word on stderr, not by a signal or a core dump.
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QVERIFY(program.exitCode() != 0);
    const QString errors = QString::fromLocal8Bit(program.readAllStandardError());
    QVERIFY2(errors.contains(QStringLiteral("X11 connection broke")) || errors.contains(QStringLiteral("display")),
             qPrintable(errors));
}

QTEST_MAIN(TestFaults)
#include "tst_faults.moc"
