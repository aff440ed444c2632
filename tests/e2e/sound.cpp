// SPDX-FileCopyrightText: 2026 The Teploměry developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "sound.h"

#include "assets.h"
#include "desktop.h"
#include "wave.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <array>
#include <cmath>

namespace Sound {

// Twice the rate, the samples between the given ones set by a windowed sinc
// of 32 taps: as close to the sound server's own resampling as the 100 ms
// comparisons need.
Samples doubled(const Samples &in)
{
    constexpr int taps = 16; // on each side
    std::array<double, taps> h {};
    for (int j = 0; j < taps; ++j) {
        const double x = j + 0.5;
        const double window = 0.42 + 0.5 * std::cos(M_PI * x / taps) + 0.08 * std::cos(2 * M_PI * x / taps);
        h[j] = std::sin(M_PI * x) / (M_PI * x) * window;
    }
    const auto at = [&in](qsizetype i) { return i < 0 || i >= qsizetype(in.size()) ? 0.0 : double(in[i]); };
    Samples out;
    out.reserve(2 * in.size());
    for (qsizetype n = 0; n < qsizetype(in.size()); ++n) {
        out.push_back(in[n]);
        double between = 0;
        for (int j = 0; j < taps; ++j)
            between += h[j] * (at(n - j) + at(n + 1 + j));
        out.push_back(float(between));
    }
    return out;
}

Samples recording(const QString &resource)
{
    const std::optional<Wave> wave = readWave(resource.isEmpty() ? QString::fromUtf16(Assets::commentary) : resource);
    if (!wave || wave->channels != 1 || (wave->rate != rate && 2 * wave->rate != rate))
        return {};
    Samples samples;
    for (qsizetype at = 0; at + 1 < wave->samples.size(); at += 2)
        samples.push_back(float(qint16(quint8(wave->samples[at]) | quint8(wave->samples[at + 1]) << 8)));
    return wave->rate == rate ? samples : doubled(samples);
}

// Where the speech begins, after the recording's lead-in.
qsizetype speechStart(const Samples &samples)
{
    const float peak = std::abs(*std::max_element(samples.begin(), samples.end(),
                                                  [](float a, float b) { return std::abs(a) < std::abs(b); }));
    const auto first = std::find_if(samples.begin(), samples.end(),
                                    [peak](float s) { return std::abs(s) > peak / 50; });
    return first - samples.begin();
}

double rms(const Samples &s, qsizetype from, qsizetype length)
{
    double sum = 0;
    for (qsizetype i = from; i < from + length; ++i)
        sum += double(s[i]) * s[i];
    return std::sqrt(sum / double(length));
}

// Normalised cross-correlation of two stretches at lag zero; with
// meanFree the means are taken out first, as envelopes need.
double correlation(const float *a, const float *b, qsizetype length, bool meanFree)
{
    double meanA = 0, meanB = 0;
    if (meanFree) {
        for (qsizetype i = 0; i < length; ++i) {
            meanA += a[i];
            meanB += b[i];
        }
        meanA /= double(length);
        meanB /= double(length);
    }
    double ab = 0, aa = 0, bb = 0;
    for (qsizetype i = 0; i < length; ++i) {
        const double x = a[i] - meanA, y = b[i] - meanB;
        ab += x * y;
        aa += x * x;
        bb += y * y;
    }
    return aa > 0 && bb > 0 ? ab / std::sqrt(aa * bb) : 0;
}

// How well the recorded sound from `start` on is the recording, over
// [from, from + length) of the recording.
double matchAt(const Samples &recorded, const Samples &reference, qsizetype start, qsizetype from, qsizetype length)
{
    return correlation(recorded.data() + start + from, reference.data() + from, length);
}

// Block RMS values: an envelope coarse enough to line speech up cheaply.
Samples envelope(const Samples &s, qsizetype from, qsizetype blocks, qsizetype block)
{
    Samples levels;
    for (qsizetype b = 0; b < blocks; ++b)
        levels.push_back(float(rms(s, from + b * block, block)));
    return levels;
}

// Where in the recorded stream the recording starts, looked for in [from, to):
// the best 5 ms block by the envelopes of 600 ms of speech, then the best
// sample within two blocks of it by the samples themselves.
qsizetype findStart(const Samples &recorded, const Samples &reference, qsizetype speech, qsizetype from, qsizetype to)
{
    const qsizetype block = ms(5), window = ms(600), blocks = window / block;
    const qsizetype candidates = (to - from) / block;
    const Samples wanted = envelope(reference, speech, blocks, block);
    const Samples heard = envelope(recorded, from + speech, candidates + blocks, block);
    qsizetype coarse = 0;
    double best = -2;
    for (qsizetype c = 0; c < candidates; ++c) {
        if (const double score = correlation(heard.data() + c, wanted.data(), blocks, true); score > best) {
            best = score;
            coarse = from + c * block;
        }
    }
    qsizetype start = coarse;
    best = -2;
    for (qsizetype at = std::max(from, coarse - 2 * block); at <= std::min(to, coarse + 2 * block); ++at) {
        if (const double score = matchAt(recorded, reference, at, speech, ms(300)); score > best) {
            best = score;
            start = at;
        }
    }
    return start;
}

bool startsAgain(const Samples &recorded, const Samples &reference, qsizetype speech, qsizetype start, qsizetype to)
{
    // Past the first start by more than the search around a candidate.
    const qsizetype from = start + ms(20);
    if (to <= from)
        return false;
    return matchAt(recorded, reference, findStart(recorded, reference, speech, from, to), speech, ms(300)) > 0.9;
}

// The words pocketsphinx hears in the English recording.
constexpr std::array englishWords = {"water",   "freezes",  "zero",     "celsius", "fahrenheit", "kelvin",
                                     "hundred", "negative", "absolute", "minus",   "forty"};

QStringList heardInEnglish(const Samples &samples)
{
    QTemporaryDir dir;
    QFile raw(dir.filePath(QStringLiteral("heard.raw")));
    if (!raw.open(QIODevice::WriteOnly))
        return {};
    for (const float sample : samples) {
        const qint16 value = qint16(std::clamp(std::lround(sample), -32768L, 32767L));
        raw.write(reinterpret_cast<const char *>(&value), 2);
    }
    raw.close();
    const QString wav = dir.filePath(QStringLiteral("heard.wav"));
    QProcess sox;
    sox.start(QStringLiteral("sox"),
              {QStringLiteral("-t"), QStringLiteral("raw"), QStringLiteral("-r"), QString::number(rate),
               QStringLiteral("-e"), QStringLiteral("signed"), QStringLiteral("-b"), QStringLiteral("16"),
               QStringLiteral("-c"), QStringLiteral("1"), raw.fileName(), QStringLiteral("-r"), QStringLiteral("16000"),
               wav});
    if (!sox.waitForFinished(30000) || sox.exitCode() != 0)
        return {};
    QProcess recogniser;
    recogniser.start(QStringLiteral("pocketsphinx_continuous"), {QStringLiteral("-infile"), wav});
    if (!recogniser.waitForFinished(120000))
        return {};
    return QString::fromUtf8(recogniser.readAllStandardOutput())
        .split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
}

int englishWordsIn(const QStringList &heard)
{
    return int(std::count_if(englishWords.begin(), englishWords.end(),
                             [&heard](const char *word) { return heard.contains(QLatin1String(word)); }));
}

Recorder::Recorder(const Desktop &desktop)
{
    endsWithTest(m_parec);
    m_parec.setProcessEnvironment(desktop.environment());
    m_parec.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QObject::connect(&m_parec, &QProcess::readyReadStandardOutput, &m_parec, [this] { take(); });
    m_parec.start(QStringLiteral("parec"),
                  {QStringLiteral("-d"), QStringLiteral("out.monitor"), QStringLiteral("--format=s16le"),
                   QStringLiteral("--rate=44100"), QStringLiteral("--channels=1"),
                   QStringLiteral("--latency-msec=10")});
}

Recorder::~Recorder()
{
    m_parec.terminate();
    if (!m_parec.waitForFinished(3000)) {
        m_parec.kill();
        m_parec.waitForFinished(3000);
    }
}

qsizetype Recorder::received()
{
    QCoreApplication::processEvents();
    return qsizetype(m_samples.size());
}

bool Recorder::waitFor(qsizetype count, int milliseconds)
{
    return QTest::qWaitFor([&] { return received() >= count; }, milliseconds);
}

namespace {

struct Lag {
    qsizetype lag = 0;
    double score = -2;
};

// The lag in [from, to], every step samples, at which the recorded stream
// best plays [at, at + length) of the reference.
Lag bestLag(const Samples &recorded, const Samples &reference, qsizetype at, qsizetype length, qsizetype from,
            qsizetype to, qsizetype step)
{
    Lag best;
    for (qsizetype lag = std::max<qsizetype>(0, from); lag <= to; lag += step)
        if (const double score = matchAt(recorded, reference, lag, at, length); score > best.score)
            best = {lag, score};
    return best;
}

// The same over a wide range: every fourth sample, then every sample around
// the best of those.
Lag bestLagWide(const Samples &recorded, const Samples &reference, qsizetype at, qsizetype length, qsizetype from,
                qsizetype to)
{
    const Lag coarse = bestLag(recorded, reference, at, length, from, to, 4);
    return bestLag(recorded, reference, at, length, coarse.lag - 4, coarse.lag + 4, 1);
}

} // namespace

qsizetype Recorder::waitForStart(const Samples &reference, qsizetype speech, qsizetype from, int milliseconds)
{
    // Looked for in overlapping stretches, each once the speech that would
    // prove a start in it has come. The levels find a candidate; the first
    // 100 ms of speech, sample by sample, place it, as a stall of the player
    // later on can mislead the levels.
    const qsizetype stretch = ms(600), step = ms(500), proof = ms(600), near = ms(300), margin = ms(20);
    const QDeadlineTimer deadline(milliseconds);
    from = std::max<qsizetype>(0, from - clickSlack);
    for (qsizetype at = from;; at += step) {
        if (!waitFor(at + stretch + near + speech + proof + margin, int(deadline.remainingTime())))
            return -1;
        const qsizetype candidate = findStart(m_samples, reference, speech, at, at + stretch);
        const Lag start = bestLagWide(m_samples, reference, speech, ms(100), std::max(from, candidate - near),
                                      candidate + near);
        if (start.score > 0.9
            && waitForPlayed(reference, start.lag, speech, proof, int(deadline.remainingTime())) >= 0.6)
            return start.lag;
    }
}

double played(const Samples &recorded, const Samples &reference, qsizetype start, qsizetype from, qsizetype length)
{
    // Each 100 ms piece of the recording is looked for where the last one
    // was heard, and else from a little before that to a second after.
    const qsizetype piece = ms(100), ahead = ms(500), behind = ms(1000), jitter = ms(1);
    const qsizetype pieces = length / piece;
    qsizetype lag = start;
    int heard = 0;
    for (qsizetype at = from; at + piece <= from + length; at += piece) {
        if (lag + behind + at + piece + jitter > qsizetype(recorded.size()))
            break;
        Lag found = bestLag(recorded, reference, at, piece, lag - jitter, lag + jitter, 1);
        if (found.score <= 0.9)
            found = bestLagWide(recorded, reference, at, piece, lag - ahead, lag + behind);
        if (found.score <= 0.9)
            continue;
        lag = found.lag;
        ++heard;
    }
    return pieces ? double(heard) / double(pieces) : -1;
}

double Recorder::waitForPlayed(const Samples &reference, qsizetype start, qsizetype from, qsizetype length,
                               int milliseconds)
{
    // Room for the player to fall behind by two seconds in all.
    if (!waitFor(start + from + length + ms(2000), milliseconds))
        return -1;
    return played(m_samples, reference, start, from, length);
}

qsizetype Recorder::waitForQuiet(qsizetype from, double level, qsizetype length, int milliseconds)
{
    const qsizetype block = ms(5);
    const QDeadlineTimer deadline(milliseconds);
    for (qsizetype at = from;;) {
        if (!waitFor(at + length, int(deadline.remainingTime())))
            return -1;
        qsizetype loud = -1;
        for (qsizetype b = at; b + block <= at + length; b += block)
            if (rms(m_samples, b, block) >= level)
                loud = b;
        if (loud < 0)
            return at;
        at = loud + block;
    }
}

void Recorder::take()
{
    m_pending += m_parec.readAllStandardOutput();
    qsizetype at = 0;
    for (; at + 1 < m_pending.size(); at += 2)
        m_samples.push_back(float(qint16(quint8(m_pending[at]) | quint8(m_pending[at + 1]) << 8)));
    m_pending.remove(0, at);
}

} // namespace Sound
