// SPDX-FileCopyrightText: 2026 The Teploměry developers
// SPDX-License-Identifier: GPL-3.0-or-later
// How soon the commentary buttons are heard, on the real program.
//
//   build-test/bench/bench_click_to_sound [rounds]
//
// Starts its own Xvfb, openbox and PulseAudio null sink, as the end-to-end
// tests do, records the sink's monitor with parec and drives the buttons with
// xdotool. Each round (20 unless given) clicks the commentary button, clicks
// it again during the playing, and then clicks the stop button. A click is
// placed in the recorded stream at the number of samples received when it was
// sent, so each figure also holds xdotool's start and the capture path's
// delay. Three figures per round, each with its median, minimum, maximum and
// target:
//   click to sound    click to where the recording's start lines up
//   restart silence   second click to where the first playing falls silent
//                     (the second one's lead-in is silent)
//   stop silence      stop click to where the sound falls silent for good
// The first round, once the program has loaded its sound module while idle,
// is printed apart. A click marked * had other sound before the recording's
// speech. Exits 1 when the program cannot be driven at all, 0 otherwise
// whatever the figures.

#include "desktop.h"
#include "expected.h"
#include "sound.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <vector>

using namespace Sound;

namespace {

struct Round {
    double clickToSound;
    bool strayBefore; // sound between the click and the recording's speech
    double restartSilence;
    double stopSilence;
};

struct Bench {
    Desktop &desktop;
    Recorder &recorder;
    const Samples &recording;
    qsizetype speech;
    QString commentary, stop;

    void xdotool(const QString &arguments) const { desktop.run(QStringLiteral("xdotool"), arguments.split(u' ')); }

    // Where the sound before `until` last stopped, looking back from there
    // through the quiet 5 ms blocks, but not back past `from`.
    qsizetype fellSilent(qsizetype from, qsizetype until, double level) const
    {
        const qsizetype block = ms(5);
        qsizetype at = until;
        while (at - block >= from && rms(recorder.samples(), at - block, block) < level)
            at -= block;
        return at;
    }

    // One round, or nothing when a click did not bring what it should, which
    // is then said.
    std::optional<Round> round()
    {
        const auto missed = [](const char *what) {
            std::printf("  %s\n", what);
            return std::nullopt;
        };
        const qsizetype sent = recorder.received();
        xdotool(QStringLiteral("click 1"));
        const qsizetype first = recorder.waitForStart(recording, speech, sent);
        if (first < 0 || !recorder.waitFor(first + speech + ms(1000)))
            return missed("the click started no recording");
        const double level = rms(recorder.samples(), first + speech, ms(1000));
        Round result {};
        result.clickToSound = toMs(first - sent);
        result.strayBefore = rms(recorder.samples(), sent, first + speech - sent) > level / 100;

        const qsizetype again = recorder.received();
        xdotool(QStringLiteral("click 1"));
        const qsizetype second = recorder.waitForStart(recording, speech, again);
        if (second < 0 || !recorder.waitFor(second + speech + ms(1000)))
            return missed("the second click did not start the recording again");
        result.restartSilence = toMs(fellSilent(again, second + speech, level / 100) - again);

        const qsizetype stopped = recorder.received();
        xdotool(QStringLiteral("mousemove ") + stop + QStringLiteral(" click 1 mousemove ") + commentary);
        // Longer than any pause in the speech.
        const qsizetype quiet = recorder.waitForQuiet(stopped, level / 100, ms(1000));
        if (quiet < 0)
            return missed("the stop click left the recording playing");
        result.stopSilence = toMs(quiet - stopped);
        return result;
    }
};

// Where a button on the desktop's screen is clicked.
QString centre(QRect button)
{
    return Expected::xdotoolPoint(Expected::middleOf(button));
}

void summarise(const char *what, std::vector<double> figures, double target)
{
    std::sort(figures.begin(), figures.end());
    const std::size_t n = figures.size();
    const double median = n % 2 ? figures[n / 2] : (figures[n / 2 - 1] + figures[n / 2]) / 2;
    std::printf("%-16s median %6.1f ms, min %6.1f ms, max %6.1f ms   target: every one < %.0f ms  %s\n", what, median,
                figures.front(), figures.back(), target, figures.back() < target ? "pass" : "FAIL");
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;

    const Samples recording = Sound::recording();
    if (recording.empty()) {
        std::fputs("the recording is not in the resources\n", stderr);
        return 1;
    }
    const qsizetype speech = speechStart(recording);

    Desktop desktop({.sound = true});
    if (const QString failure = desktop.start(); !failure.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(failure));
        return 1;
    }
    desktop.startProgram();
    if (desktop.window().isEmpty()) {
        std::fputs("the program did not come up\n", stderr);
        return 1;
    }
    QElapsedTimer idle;
    idle.start();
    Recorder recorder(desktop);
    if (!recorder.waitFor(ms(200))) {
        std::fputs("parec records nothing\n", stderr);
        return 1;
    }

    // A pupil looks at the panel before the first click; meanwhile, with no
    // input, the program prepares its sound.
    while (!desktop.programHasLoaded("/teplomery-sound.so") && idle.elapsed() < waitLimit)
        QThread::msleep(10);
    std::printf("sound module seen loaded %lld ms after the window showed%s\n", idle.elapsed(),
                desktop.programHasLoaded("/teplomery-sound.so") ? "" : " (not loaded: gave up)");

    Bench bench {desktop,
                 recorder,
                 recording,
                 speech,
                 centre(Expected::onScreen("Image21")),
                 centre(Expected::onScreen("Image22"))};
    bench.xdotool(QStringLiteral("mousemove ") + bench.commentary);

    const auto print = [](const std::optional<Round> &round) {
        if (round)
            std::printf("  click to sound %.1f%s, restart silence %.1f, stop silence %.1f ms\n", round->clickToSound,
                        round->strayBefore ? "*" : "", round->restartSilence, round->stopSilence);
        std::fflush(stdout);
    };
    std::printf("first round:\n");
    print(bench.round());
    std::printf("next %d rounds:\n", rounds);
    std::vector<double> toSound, restart, stop;
    int failed = 0, stray = 0;
    for (int i = 0; i < rounds; ++i) {
        const std::optional<Round> round = bench.round();
        print(round);
        if (!round) {
            ++failed;
            continue;
        }
        toSound.push_back(round->clickToSound);
        restart.push_back(round->restartSilence);
        stop.push_back(round->stopSilence);
        stray += round->strayBefore;
    }
    if (toSound.empty()) {
        std::printf("no round completed\n");
        return 1;
    }
    std::printf("over %zu rounds", toSound.size());
    if (failed)
        std::printf(" (%d did not complete)", failed);
    if (stray)
        std::printf(", %d with other sound before the recording's speech", stray);
    std::printf(":\n");
    summarise("click to sound", toSound, 150);
    summarise("restart silence", restart, 100);
    summarise("stop silence", stop, 100);
    return 0;
}
