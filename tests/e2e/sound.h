// SPDX-FileCopyrightText: 2026 The Teploměry developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "desktop.h"

#include <QByteArray>
#include <QProcess>
#include <QStringList>

#include <utility>
#include <vector>

// What the sound server plays, and the sums that line it up with the
// recording the program carries.
namespace Sound {

using Samples = std::vector<float>;

inline constexpr int rate = 44100;

constexpr qsizetype ms(int milliseconds)
{
    return qsizetype(milliseconds) * rate / 1000;
}

inline double toMs(qsizetype samples)
{
    return samples * 1000.0 / rate;
}

// The samples of a recording the program carries (the Czech one unless
// named), at the rate of the sound server's stream; empty where it is missing.
Samples recording(const QString &resource = {});

// Where the speech begins, after the recording's lead-in.
qsizetype speechStart(const Samples &samples);

double rms(const Samples &s, qsizetype from, qsizetype length);

// Normalised cross-correlation of two stretches at lag zero; with meanFree the
// means are taken out first, as envelopes need.
double correlation(const float *a, const float *b, qsizetype length, bool meanFree = false);

// How well the recorded sound from start on is the recording, over
// [from, from + length) of the recording.
double matchAt(const Samples &recorded, const Samples &reference, qsizetype start, qsizetype from, qsizetype length);

// The count of samples received just before a click does not quite bound
// where its sound lands in the stream: the server has put the start of a
// playing up to 4 ms before it. Starts are looked for from this much earlier.
inline constexpr qsizetype clickSlack = ms(20);

// Where in the recorded stream the recording starts, looked for in [from, to).
qsizetype findStart(const Samples &recorded, const Samples &reference, qsizetype speech, qsizetype from, qsizetype to);

// What share of the stretch [from, from + length) of the recording, played
// from start on, the recorded stream holds in order: 1 when all of it, near
// 0 for another sound or two playings at once. A player that falls behind on
// a loaded machine puts silence in the stream and plays on after it, which
// still counts; so would a restart, which startsAgain tells.
double played(const Samples &recorded, const Samples &reference, qsizetype start, qsizetype from, qsizetype length);

// Whether the recording's speech begins once more in the recorded stream in
// (start, to) after the playing that began at start.
bool startsAgain(const Samples &recorded, const Samples &reference, qsizetype speech, qsizetype start, qsizetype to);

// What Debian's English speech recogniser, pocketsphinx, hears in the
// samples: its words; empty where it could not run.
QStringList heardInEnglish(const Samples &samples);

// How many of the English commentary's words were heard, and how many of them
// must come through; in any other recording it hears English nonsense.
int englishWordsIn(const QStringList &heard);
inline constexpr int englishWordsHeard = 9;

// What the sound server plays, as parec hears it on the sink's monitor. Read
// as it arrives, so that the number of samples received tells where in the
// stream the present moment is.
class Recorder {
public:
    explicit Recorder(const Desktop &desktop);
    ~Recorder();

    qsizetype received();
    bool waitFor(qsizetype count, int milliseconds = waitLimit);
    const Samples &samples() const { return m_samples; }

    // Waits until the recording starts playing after from, the count of
    // samples received just before the click, and enough of its speech has
    // come to line it up; where it starts, or -1.
    qsizetype waitForStart(const Samples &reference, qsizetype speech, qsizetype from, int milliseconds = waitLimit);

    // Waits for the samples and tells played(); -1 when they did not come.
    double waitForPlayed(const Samples &reference, qsizetype start, qsizetype from, qsizetype length,
                         int milliseconds = waitLimit);

    // Waits until, somewhere after from, every 5 ms of a stretch of the given
    // length stays below the RMS level; where that stretch begins, or -1.
    qsizetype waitForQuiet(qsizetype from, double level, qsizetype length, int milliseconds = waitLimit);

private:
    void take();

    QProcess m_parec;
    QByteArray m_pending;
    Samples m_samples;
};

} // namespace Sound
