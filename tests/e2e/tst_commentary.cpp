// The commentary buttons on the real program: what the sound server plays
// after a click, how soon, restarting and stopping, a double click, the
// program without a sound server, and the buttons lighting up under the pointer.

#include "desktop.h"
#include "expected.h"
#include "sound.h"

#include <QCoreApplication>
#include <QFile>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <vector>

using namespace Sound;

namespace {

constexpr QPoint origin(172, 84);
constexpr QRect commentaryButton(560, 520, 94, 27);
constexpr QRect stopButton(560, 552, 25, 27);

QString centreOf(QRect button)
{
    const QPoint centre = button.translated(origin).center();
    return QStringLiteral("%1 %2").arg(centre.x()).arg(centre.y());
}

void xdotool(const Desktop &desktop, const QString &arguments)
{
    desktop.run(QStringLiteral("xdotool"), arguments.split(u' '));
}

// Pixels in a button's rectangle near the orange-red of a lit button, RGB(200,48,0).
int orangeRed(const QImage &screen, QRect button)
{
    int count = 0;
    const QRect onScreen = button.translated(origin);
    for (int y = onScreen.top(); y <= onScreen.bottom(); ++y) {
        for (int x = onScreen.left(); x <= onScreen.right(); ++x) {
            const QRgb p = screen.pixel(x, y);
            count += std::abs(qRed(p) - 200) < 45 && std::abs(qGreen(p) - 48) < 45 && qBlue(p) < 60;
        }
    }
    return count;
}

} // namespace

class TestCommentary : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void playsRestartsAndStops();
    void startsOnceFromTheBeginning_data();
    void startsOnceFromTheBeginning();
    void withoutSoundServerStaysResponsive();
    void buttonsLightUnderPointer_data();
    void buttonsLightUnderPointer();

private:
    Samples m_recording;
    qsizetype m_speech = 0;
};


void TestCommentary::initTestCase()
{
    m_recording = recording();
    QVERIFY(m_recording.size() > size_t(ms(3000)));
    m_speech = speechStart(m_recording);
    QVERIFY(m_speech < ms(1000));
}

void TestCommentary::playsRestartsAndStops()
{
    Desktop desktop({.sound = true});
    START_PROGRAM(desktop, Expected::centred);
    Recorder recorder(desktop);
    QVERIFY(recorder.waitFor(ms(200)));
    xdotool(desktop, QStringLiteral("mousemove ") + centreOf(commentaryButton));

    // Each click is placed in the stream at the count of samples received
    // just before xdotool is started. That count is never ahead of the click:
    // it leaves out what is still on its way from the sink through parec, and
    // the click reaches the program only after xdotool has started and the X
    // server has passed it on. Onset minus count is therefore the latency plus
    // those delays; the one error the other way is the null sink rendering
    // ahead by its latency, which parec's 10 ms request keeps that short.
    const qsizetype firstClick = recorder.received();
    xdotool(desktop, QStringLiteral("click 1"));
    QVERIFY(recorder.waitFor(firstClick + ms(1000)));
    const qsizetype secondClick = recorder.received();
    xdotool(desktop, QStringLiteral("click 1"));
    QVERIFY(recorder.waitFor(secondClick + ms(1600)));
    const qsizetype stopClick = recorder.received();
    xdotool(desktop, QStringLiteral("mousemove ") + centreOf(stopButton) + QStringLiteral(" click 1"));
    QVERIFY(recorder.waitFor(stopClick + ms(800)));
    const Samples &heard = recorder.samples();

    const qsizetype first = findStart(heard, m_recording, m_speech, firstClick, std::min(firstClick + ms(500), secondClick));
    const qsizetype second = findStart(heard, m_recording, m_speech, secondClick, secondClick + ms(500));
    qInfo("click to sound: %.1f ms, then %.1f ms", toMs(first - firstClick), toMs(second - secondClick));

    // The first click plays the recording, soon.
    const qsizetype firstWindow = std::min(ms(600), second - first - m_speech);
    const double firstMatch = matchAt(heard, m_recording, first, m_speech, firstWindow);
    QVERIFY2(firstMatch > 0.9, qPrintable(QStringLiteral("first playing matches by %1").arg(firstMatch)));
    QVERIFY2(first - firstClick < ms(150), qPrintable(QStringLiteral("first sound %1 ms after the click").arg(toMs(first - firstClick))));

    // The second starts it again from the beginning and plays it alone right
    // up to the stop click: two copies at once would match neither.
    const qsizetype secondWindow = stopClick - second - m_speech;
    const double secondMatch = matchAt(heard, m_recording, second, m_speech, secondWindow);
    QVERIFY2(secondMatch > 0.9, qPrintable(QStringLiteral("second playing matches by %1").arg(secondMatch)));
    const double firstGoingOn = correlation(heard.data() + second + m_speech, m_recording.data() + (second - first) + m_speech, ms(600));
    QVERIFY2(firstGoingOn < 0.3, qPrintable(QStringLiteral("first playing goes on by %1").arg(firstGoingOn)));
    const double beforeStop = matchAt(heard, m_recording, second, stopClick - second - ms(200), ms(200));
    QVERIFY2(beforeStop > 0.8, qPrintable(QStringLiteral("before the stop click matches by %1").arg(beforeStop)));
    const double level = rms(heard, second + m_speech, secondWindow);

    // The second click ends the first playing as a stop click would: from
    // 100 ms after it on, nothing but the second playing's lead-in.
    const qsizetype quietFrom = secondClick + ms(100);
    const double leftOver = rms(heard, quietFrom, second + m_speech - quietFrom);
    QVERIFY2(leftOver < level / 100, qPrintable(QStringLiteral("sound of RMS %1, against %2 playing, after the second click")
                                                    .arg(leftOver).arg(level)));
    QVERIFY2(second - secondClick < ms(150), qPrintable(QStringLiteral("second sound %1 ms after the click").arg(toMs(second - secondClick))));

    // From 100 ms after the stop click on, silence where the recording would
    // go on aloud.
    const double gain = level / rms(m_recording, m_speech, secondWindow);
    const double wouldBe = gain * rms(m_recording, stopClick - second + ms(100), ms(500));
    QVERIFY2(wouldBe > level / 4, qPrintable(QStringLiteral("the recording is quiet after the stop click: %1").arg(wouldBe)));
    const double after = rms(heard, stopClick + ms(100), ms(500));
    QVERIFY2(after < wouldBe / 100, qPrintable(QStringLiteral("sound of RMS %1 after the stop click, against %2 playing").arg(after).arg(wouldBe)));
}

void TestCommentary::startsOnceFromTheBeginning_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("click");
    QTest::newRow("click") << "" << "click 1";
    QTest::newRow("double click 60 ms apart") << "" << "click --repeat 2 --delay 60 1";
    // Apart by more than the lead-in, so that a restart would cut into the speech.
    QTest::newRow("double click 300 ms apart") << "" << "click --repeat 2 --delay 300 1";
    QTest::newRow("click after a stop click with nothing playing") << "stop" << "click 1";
    QTest::newRow("click after a stop click during playback") << "play, stop" << "click 1";
}

void TestCommentary::startsOnceFromTheBeginning()
{
    QFETCH(QString, before);
    QFETCH(QString, click);
    Desktop desktop({.sound = true});
    START_PROGRAM(desktop, Expected::centred);
    Recorder recorder(desktop);
    QVERIFY(recorder.waitFor(ms(200)));
    const QString onCommentary = QStringLiteral("mousemove ") + centreOf(commentaryButton);
    const QString stopClick = QStringLiteral("mousemove ") + centreOf(stopButton) + QStringLiteral(" click 1 ") + onCommentary;
    xdotool(desktop, onCommentary);
    if (before.startsWith(QStringLiteral("play"))) {
        xdotool(desktop, QStringLiteral("click 1"));
        QVERIFY(recorder.waitFor(recorder.received() + ms(1000)));
    }
    if (before.endsWith(QStringLiteral("stop"))) {
        xdotool(desktop, stopClick);
        QVERIFY(recorder.waitFor(recorder.received() + ms(500)));
    }

    // Placed in the stream as in playsRestartsAndStops.
    const qsizetype sent = recorder.received();
    xdotool(desktop, click);
    QVERIFY(recorder.waitFor(sent + ms(2200)));
    const Samples &heard = recorder.samples();

    // One playing from its start on for 1.5 s of speech: a restart at the
    // second press of a double click, or a second playing beside the first,
    // would not match.
    const qsizetype start = findStart(heard, m_recording, m_speech, sent, sent + ms(500));
    qInfo("click to sound: %.1f ms", toMs(start - sent));
    const double match = matchAt(heard, m_recording, start, m_speech, ms(1500));
    QVERIFY2(match > 0.9, qPrintable(QStringLiteral("playing matches by %1").arg(match)));
    const double level = rms(heard, start + m_speech, ms(1500));
    const double early = rms(heard, sent, start + m_speech - sent);
    QVERIFY2(early < level / 100, qPrintable(QStringLiteral("sound of RMS %1, against %2 playing, before the recording's speech")
                                                 .arg(early).arg(level)));
    QVERIFY2(start - sent < ms(150), qPrintable(QStringLiteral("sound %1 ms after the click").arg(toMs(start - sent))));
}

void TestCommentary::withoutSoundServerStaysResponsive()
{
    Desktop desktop;
    START_PROGRAM(desktop, Expected::centred);
    QProcess &program = desktop.program();
    xdotool(desktop, QStringLiteral("mousemove ") + centreOf(commentaryButton) + QStringLiteral(" click 1"));
    xdotool(desktop, QStringLiteral("mousemove ") + centreOf(stopButton) + QStringLiteral(" click 1"));
    xdotool(desktop, QStringLiteral("mousemove ") + centreOf(commentaryButton) + QStringLiteral(" click 1"));
    xdotool(desktop, QStringLiteral("mousemove 30 30"));
    xdotool(desktop, QStringLiteral("key Down"));

    QVERIFY(Expected::screenShows(desktop, origin, 106));
    QCOMPARE(program.state(), QProcess::Running);
    // What it wrote came before the screen changed; take in what is in the pipe.
    QCoreApplication::processEvents();
    const QString errors = QString::fromLocal8Bit(program.readAllStandardError());
    QCOMPARE(errors.split(u'\n', Qt::SkipEmptyParts).size(), 1);
}

void TestCommentary::buttonsLightUnderPointer_data()
{
    QTest::addColumn<QRect>("button");
    QTest::addColumn<QRect>("other");
    QTest::newRow("commentary") << commentaryButton << stopButton;
    QTest::newRow("stop") << stopButton << commentaryButton;
}

void TestCommentary::buttonsLightUnderPointer()
{
    QFETCH(QRect, button);
    QFETCH(QRect, other);
    Desktop desktop;
    START_PROGRAM(desktop, Expected::centred);
    QCOMPARE(orangeRed(desktop.screenshot(), button), 0);

    xdotool(desktop, QStringLiteral("mousemove ") + centreOf(button));
    QTRY_VERIFY_WITH_TIMEOUT(orangeRed(desktop.screenshot(), button) > 40, 5000);
    QCOMPARE(orangeRed(desktop.screenshot(), other), 0);

    xdotool(desktop, QStringLiteral("mousemove 30 30"));
    QTRY_COMPARE_WITH_TIMEOUT(orangeRed(desktop.screenshot(), button), 0, 5000);
}

QTEST_MAIN(TestCommentary)
#include "tst_commentary.moc"
