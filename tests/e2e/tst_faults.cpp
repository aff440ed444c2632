// SPDX-FileCopyrightText: 2026 The Teploměry developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "desktop.h"
#include "expected.h"
#include "sound.h"

#include <QTest>

using namespace Expected;

namespace {

using namespace Sound;

// The pointer leaves the button again, so that the screen shows it unlit.
const QStringList commentaryClick = QStringLiteral("mousemove %1 click 1 mousemove 30 30")
                                        .arg(xdotoolPoint(middleOf(onScreen("Image21"))))
                                        .split(u' ');

bool playing(const Desktop &desktop)
{
    return !desktop
                .run(QStringLiteral("pactl"),
                     {QStringLiteral("list"), QStringLiteral("short"), QStringLiteral("sink-inputs")})
                .trimmed()
                .isEmpty();
}

} // namespace

class TestFaults : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void soundComesBack();
    void displayGoesAway();

private:
    // Clicks the commentary and fails unless the server then plays the
    // recording from its start.
    void clickPlaysRecording(Desktop &desktop);

    Samples m_recording;
    qsizetype m_speech = 0;
};

void TestFaults::initTestCase()
{
    m_recording = recording();
    QVERIFY(m_recording.size() > size_t(ms(3000)));
    m_speech = speechStart(m_recording);
}

void TestFaults::clickPlaysRecording(Desktop &desktop)
{
    Recorder recorder(desktop);
    QVERIFY(recorder.waitFor(ms(200)));
    const qsizetype sent = recorder.received();
    desktop.run(QStringLiteral("xdotool"), commentaryClick);
    const qsizetype start = recorder.waitForStart(m_recording, m_speech, sent);
    QVERIFY2(start >= 0, "the click played no recording");
    const double heard = recorder.waitForPlayed(m_recording, start, m_speech, ms(1500));
    QVERIFY2(heard >= 0.6, qPrintable(QStringLiteral("%1 of the playing heard").arg(heard)));
}

void TestFaults::soundComesBack()
{
    // Started before any sound server, as at a login where the program comes first.
    Desktop desktop;
    START_PROGRAM(desktop, centred);
    QProcess &program = desktop.program();
    desktop.run(QStringLiteral("xdotool"), commentaryClick);
    desktop.run(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("Down")});
    QVERIFY(screenShows(desktop, centred, 106));

    // A server that starts later is used at the next click, without a restart.
    QCOMPARE(desktop.startSound(), QString());
    clickPlaysRecording(desktop);
    if (QTest::currentTestFailed())
        return;

    // Gone during playback and back again: the next click plays once more.
    desktop.run(QStringLiteral("xdotool"), commentaryClick);
    QVERIFY(QTest::qWaitFor([&] { return playing(desktop); }, waitLimit));
    desktop.killSound();
    desktop.run(QStringLiteral("xdotool"), commentaryClick);
    desktop.run(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("Down")});
    QVERIFY(screenShows(desktop, centred, 107));
    QCOMPARE(desktop.startSound(), QString());
    clickPlaysRecording(desktop);
    QCOMPARE(program.state(), QProcess::Running);

    // Each failure is told once, however many clicks meet it.
    const QStringList lines = QString::fromLocal8Bit(program.readAllStandardError()).split(u'\n', Qt::SkipEmptyParts);
    QVERIFY2(!lines.isEmpty() && lines.size() <= 3, qPrintable(lines.join(u'\n')));
    for (qsizetype i = 1; i < lines.size(); ++i)
        QVERIFY2(lines[i] != lines[i - 1], qPrintable(lines.join(u'\n')));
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
