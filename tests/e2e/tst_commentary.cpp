// SPDX-FileCopyrightText: 2026 The Teploměry developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The commentary buttons on the real program: what the sound server plays
// after a click, restarting and stopping, a double click, the program without
// a sound server, and the buttons lighting up under the pointer. How soon the
// sound comes and goes is measured by bench/click_to_sound.

#include "assets.h"
#include "desktop.h"
#include "expected.h"
#include "pixels.h"
#include "sound.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QScopeGuard>
#include <QTest>

#include <algorithm>
#include <vector>

using namespace Sound;

namespace {

constexpr QPoint origin = Expected::centred;
constexpr QRect commentaryButton = Expected::element("Image21");
constexpr QRect stopButton = Expected::element("Image22");

QString centreOf(QRect button)
{
    return Expected::xdotoolPoint(button.translated(origin).center());
}

void xdotool(const Desktop &desktop, const QString &arguments)
{
    desktop.run(QStringLiteral("xdotool"), arguments.split(u' '));
}

// The lit pixels of a button on the screen.
int orangeRed(const QImage &screen, QRect button)
{
    return Pixels::orangeRedPixels(screen, button.translated(origin));
}

} // namespace

class TestCommentary : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void preparedWhileIdle();
    void playsRestartsAndStops();
    void startsOnceFromTheBeginning_data();
    void startsOnceFromTheBeginning();
    void withoutSoundServerStaysResponsive();
    void speaksItsLanguage_data();
    void speaksItsLanguage();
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

// The sound is made ready while the program sits idle after its start, with
// no input at all, so that the first click sounds as soon as later ones: the
// sound module is in the process and its connection on the sound server.
void TestCommentary::preparedWhileIdle()
{
    Desktop desktop({.sound = true});
    START_PROGRAM(desktop, Expected::centred);
    QTRY_VERIFY_WITH_TIMEOUT(desktop.programHasLoaded("/teplomery-sound.so"), waitLimit);
    const auto connected = [&desktop] {
        return desktop.run(QStringLiteral("pactl"), {QStringLiteral("list"), QStringLiteral("clients")})
            .contains("application.process.binary = \"teplomery\"");
    };
    QTRY_VERIFY_WITH_TIMEOUT(connected(), waitLimit);
}

void TestCommentary::playsRestartsAndStops()
{
    Desktop desktop({.sound = true});
    START_PROGRAM(desktop, Expected::centred);
    Recorder recorder(desktop);
    QVERIFY(recorder.waitFor(ms(200)));
    xdotool(desktop, QStringLiteral("mousemove ") + centreOf(commentaryButton));

    // Each click is placed in the stream at the count of samples received
    // just before xdotool is started, which is never ahead of the click. Each
    // next step waits for the sound the last one must bring.
    const qsizetype firstClick = recorder.received();
    xdotool(desktop, QStringLiteral("click 1"));
    const qsizetype first = recorder.waitForStart(m_recording, m_speech, firstClick);
    QVERIFY2(first >= 0, "the first click played no recording");
    QVERIFY(recorder.waitFor(first + m_speech + ms(1000)));
    const qsizetype secondClick = recorder.received();
    xdotool(desktop, QStringLiteral("click 1"));
    const qsizetype second = recorder.waitForStart(m_recording, m_speech, secondClick);
    QVERIFY2(second >= 0, "the second click played no recording");
    QVERIFY(recorder.waitFor(second + m_speech + ms(1600)));
    const qsizetype stopClick = recorder.received();
    xdotool(desktop, QStringLiteral("mousemove ") + centreOf(stopButton) + QStringLiteral(" click 1"));
    const Samples &heard = recorder.samples();
    const qsizetype secondWindow = stopClick - second - m_speech;
    const double level = rms(heard, second + m_speech, secondWindow);
    // Longer than any pause in the speech, so that only a stop is this quiet.
    const qsizetype silence = ms(1000);
    const qsizetype quiet = recorder.waitForQuiet(stopClick, level / 100, silence);
    QVERIFY2(quiet >= 0, "the stop click left the recording playing");
    qInfo("click to sound: %.1f ms, then %.1f ms; stop click to silence: %.1f ms", toMs(first - firstClick),
          toMs(second - secondClick), toMs(quiet - stopClick));

    // Each click played the recording from its beginning (waitForStart
    // lines that up); the second plays it alone right up to the stop click:
    // two copies at once would match neither.
    const double secondHeard = recorder.waitForPlayed(m_recording, second, m_speech, secondWindow);
    qInfo("%.2f of the second playing heard", secondHeard);
    QVERIFY2(secondHeard >= 0.6, qPrintable(QStringLiteral("%1 of the second playing heard").arg(secondHeard)));
    const double firstGoingOn = correlation(heard.data() + second + m_speech,
                                            m_recording.data() + (second - first) + m_speech, ms(600));
    QVERIFY2(firstGoingOn < 0.3, qPrintable(QStringLiteral("first playing goes on by %1").arg(firstGoingOn)));

    // The second click ends the first playing before it starts the second:
    // nothing is heard in the second playing's lead-in but what the sound
    // server had already mixed of the first for its sink, up to the sink's
    // latency of 80 ms.
    const qsizetype switching = std::min(ms(80), m_speech / 2);
    const double leftOver = rms(heard, second + switching, m_speech - switching);
    QVERIFY2(leftOver < level / 100,
             qPrintable(QStringLiteral("sound of RMS %1, against %2 playing, in the lead-in of the second playing")
                            .arg(leftOver)
                            .arg(level)));

    // The silence after the stop click is the stop's: the recording would go
    // on aloud there.
    const double gain = level / rms(m_recording, m_speech, secondWindow);
    const double wouldBe = gain * rms(m_recording, quiet - second, silence);
    QVERIFY2(wouldBe > level / 4,
             qPrintable(
                 QStringLiteral("the recording is quiet where the silence is: %1 against %2").arg(wouldBe).arg(level)));
}

void TestCommentary::startsOnceFromTheBeginning_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("click");
    QTest::newRow("click") << ""
                           << "click 1";
    QTest::newRow("double click 60 ms apart") << ""
                                              << "click --repeat 2 --delay 60 1";
    // Apart by more than the lead-in, so that a restart would cut into the speech.
    QTest::newRow("double click 300 ms apart") << ""
                                               << "click --repeat 2 --delay 300 1";
    QTest::newRow("click after a stop click with nothing playing") << "stop"
                                                                   << "click 1";
    QTest::newRow("click after a stop click during playback") << "play, stop"
                                                              << "click 1";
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
    const QString stopClick = QStringLiteral("mousemove ") + centreOf(stopButton) + QStringLiteral(" click 1 ")
        + onCommentary;
    xdotool(desktop, onCommentary);
    double playingLevel = 0;
    if (before.startsWith(QStringLiteral("play"))) {
        const qsizetype sent = recorder.received();
        xdotool(desktop, QStringLiteral("click 1"));
        const qsizetype playing = recorder.waitForStart(m_recording, m_speech, sent);
        QVERIFY2(playing >= 0, "the first click played no recording");
        QVERIFY(recorder.waitFor(playing + m_speech + ms(1000)));
        playingLevel = rms(recorder.samples(), playing + m_speech, ms(1000));
    }
    // X hands the program its clicks in order, so a stop click is always
    // taken first; during playback the silence it brings is waited for.
    if (before.endsWith(QStringLiteral("stop"))) {
        const qsizetype sent = recorder.received();
        xdotool(desktop, stopClick);
        if (playingLevel > 0)
            QVERIFY2(recorder.waitForQuiet(sent, playingLevel / 100, ms(1000)) >= 0,
                     "the stop click left the recording playing");
    }

    // Placed in the stream as in playsRestartsAndStops.
    const qsizetype sent = recorder.received();
    xdotool(desktop, click);
    const qsizetype start = recorder.waitForStart(m_recording, m_speech, sent);
    QVERIFY2(start >= 0, "the click played no recording");
    QVERIFY(recorder.waitFor(start + m_speech + ms(1500)));
    const Samples &heard = recorder.samples();

    // One playing from its start on for 1.5 s of speech: a second playing
    // beside the first would not match, and a restart at the second press of
    // a double click would bring the speech's beginning once more.
    qInfo("click to sound: %.1f ms", toMs(start - sent));
    const double heardShare = recorder.waitForPlayed(m_recording, start, m_speech, ms(1500));
    qInfo("%.2f of the playing heard", heardShare);
    QVERIFY2(heardShare >= 0.6, qPrintable(QStringLiteral("%1 of the playing heard").arg(heardShare)));
    QVERIFY(recorder.waitFor(start + m_speech + ms(1500) + m_speech + ms(1000)));
    QVERIFY2(!startsAgain(heard, m_recording, m_speech, start, start + ms(1500)), "the recording started again");
    const double level = rms(heard, start + m_speech, ms(1500));
    const double early = rms(heard, sent, start + m_speech - sent);
    QVERIFY2(early < level / 100,
             qPrintable(QStringLiteral("sound of RMS %1, against %2 playing, before the recording's speech")
                            .arg(early)
                            .arg(level)));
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
    // What it wrote came before the screen changed, so it is all in the pipe
    // by now and comes in one read.
    QByteArray errors;
    QTRY_VERIFY_WITH_TIMEOUT(!(errors += program.readAllStandardError()).isEmpty(), waitLimit);
    QCOMPARE(QString::fromLocal8Bit(errors).split(u'\n', Qt::SkipEmptyParts).size(), 1);
}

void TestCommentary::speaksItsLanguage_data()
{
    QTest::addColumn<QString>("code");
    QTest::newRow("cs") << "cs";
    const QDir languages(QStringLiteral(TEPLOMERY_SOURCE_DIR "/languages"));
    for (const QString &code : languages.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        QTest::newRow(qPrintable(code)) << code;
}

// Each language's program plays that language's own recording: each 100 ms
// of its speech is heard as that recording has it, which another language's
// would not match. The English one is also heard as English words.
void TestCommentary::speaksItsLanguage()
{
    QFETCH(QString, code);
    Assets::setLanguage(code);
    const auto czech = qScopeGuard([] { Assets::setLanguage(QStringLiteral("cs")); });
    const QString resource = Assets::localised(Assets::commentary);
    QVERIFY2(code == QStringLiteral("cs") || resource != QString::fromUtf16(Assets::commentary),
             "the language carries no recording of its own");
    const Samples reference = recording(resource);
    QVERIFY2(reference.size() > size_t(ms(3000)), qPrintable(resource));
    const qsizetype speech = speechStart(reference);

    Desktop desktop({.sound = true});
    START_PROGRAM(desktop, Expected::centred, {QStringLiteral("--language"), code});
    Recorder recorder(desktop);
    QVERIFY(recorder.waitFor(ms(200)));
    xdotool(desktop, QStringLiteral("mousemove ") + centreOf(commentaryButton));
    const qsizetype sent = recorder.received();
    xdotool(desktop, QStringLiteral("click 1"));
    const qsizetype start = recorder.waitForStart(reference, speech, sent);
    QVERIFY2(start >= 0, "the click played no recording of the language");
    const qsizetype length = code == QStringLiteral("en") ? qsizetype(reference.size()) - speech : ms(2000);
    const double heard = recorder.waitForPlayed(reference, start, speech, length);
    qInfo("%.2f of %.1f s of the recording heard", heard, toMs(length) / 1000);
    QVERIFY2(heard >= 0.6, qPrintable(QStringLiteral("%1 of the recording heard").arg(heard)));
    if (code != QStringLiteral("en"))
        return;
    const Samples &samples = recorder.samples();
    const QStringList words = heardInEnglish(Samples(samples.begin() + start,
                                                     samples.begin() + start + speech + length));
    qInfo("pocketsphinx heard: %s", qPrintable(words.join(u' ')));
    QVERIFY2(englishWordsIn(words) >= englishWordsHeard, qPrintable(words.join(u' ')));
    // The same ears hear no English in the Czech recording.
    QVERIFY(englishWordsIn(heardInEnglish(recording())) < englishWordsHeard / 2);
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
    QTRY_VERIFY_WITH_TIMEOUT(orangeRed(desktop.screenshot(), button) > 40, waitLimit);
    QCOMPARE(orangeRed(desktop.screenshot(), other), 0);

    xdotool(desktop, QStringLiteral("mousemove 30 30"));
    QTRY_COMPARE_WITH_TIMEOUT(orangeRed(desktop.screenshot(), button), 0, waitLimit);
}

QTEST_MAIN(TestCommentary)
#include "tst_commentary.moc"
