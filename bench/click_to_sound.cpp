// Click-to-sound latency of the commentary button, on the real program.
//
//   build/bench/bench_click_to_sound [clicks]
//
// Starts its own Xvfb, openbox and PulseAudio null sink, as the end-to-end
// tests do, records the sink's monitor with parec and clicks the commentary
// button with xdotool, each click followed by a stop click and a pause. A
// click's latency runs from the number of samples received when it was sent
// to where the recording's start lines up in the recorded stream, so it also
// holds xdotool's start and the capture path's delay. Prints the first click
// apart (the player may still be loading), then each of the next clicks
// (20 unless given) and their median, minimum and maximum in ms. A click
// marked * had other sound before the recording's speech, one shown as
// "none" did not start the recording within 500 ms.

#include "desktop.h"
#include "sound.h"

#include <QCoreApplication>
#include <QFile>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <vector>

using namespace Sound;

namespace {

struct Click {
    double latency;
    // Sound heard between the click and the recording's speech, which is
    // only its silent lead-in.
    bool strayBefore;
};

struct Bench {
    Desktop &desktop;
    Recorder &recorder;
    const Samples &recording;
    qsizetype speech;
    QString commentary, stop;

    // One click, or nothing when the recording did not start within 500 ms.
    std::optional<Click> click()
    {
        const qsizetype sent = recorder.received();
        desktop.run(QStringLiteral("xdotool"), {QStringLiteral("click"), QStringLiteral("1")});
        std::optional<Click> result;
        if (recorder.waitFor(sent + ms(500) + speech + ms(600))) {
            const Samples &heard = recorder.samples();
            const qsizetype start = findStart(heard, recording, speech, sent, sent + ms(500));
            if (matchAt(heard, recording, start, speech, ms(600)) > 0.9) {
                const double level = rms(heard, start + speech, ms(600));
                result = Click {toMs(start - sent), rms(heard, sent, start + speech - sent) > level / 100};
            }
        }
        desktop.run(QStringLiteral("xdotool"), (QStringLiteral("mousemove ") + stop + QStringLiteral(" click 1 mousemove ") + commentary).split(u' '));
        // A pause between clicks, as a listener makes.
        QTest::qWait(300);
        return result;
    }
};

QString centre(int x, int y, int width, int height)
{
    return QStringLiteral("%1 %2").arg(172 + x + width / 2).arg(84 + y + height / 2);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int clicks = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;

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
    Recorder recorder(desktop);
    if (!recorder.waitFor(ms(200))) {
        std::fputs("parec records nothing\n", stderr);
        return 1;
    }

    Bench bench {desktop, recorder, recording, speech, centre(560, 520, 94, 27), centre(560, 552, 25, 27)};
    desktop.run(QStringLiteral("xdotool"), (QStringLiteral("mousemove ") + bench.commentary).split(u' '));

    const auto print = [](const std::optional<Click> &click) {
        if (click)
            std::printf(" %.1f%s", click->latency, click->strayBefore ? "*" : "");
        else
            std::printf(" none");
        std::fflush(stdout);
    };
    std::printf("first click:");
    print(bench.click());
    std::printf(" ms\nnext %d clicks:", clicks);
    std::vector<double> latencies;
    int silent = 0, stray = 0;
    for (int i = 0; i < clicks; ++i) {
        const std::optional<Click> click = bench.click();
        print(click);
        if (click) {
            latencies.push_back(click->latency);
            stray += click->strayBefore;
        } else {
            ++silent;
        }
    }
    std::printf(" ms\n");
    if (stray)
        std::printf("* %d with other sound before the recording's speech\n", stray);
    if (latencies.empty()) {
        std::printf("no click started the recording\n");
        return 1;
    }
    std::sort(latencies.begin(), latencies.end());
    const std::size_t n = latencies.size();
    const double median = n % 2 ? latencies[n / 2] : (latencies[n / 2 - 1] + latencies[n / 2]) / 2;
    std::printf("click to sound: median %.1f ms, min %.1f ms, max %.1f ms over %zu clicks", median, latencies.front(),
                latencies.back(), n);
    if (silent)
        std::printf("; %d clicks did not start it within 500 ms", silent);
    std::printf("\n");
    return 0;
}
