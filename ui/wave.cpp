// SPDX-FileCopyrightText: 2026 The Teploměry developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "wave.h"

#include "littleendian.h"

#include <QFile>

#include <algorithm>
#include <array>

namespace {

// Loads a whole RIFF/WAVE file into memory and walks its chunks in file order until it reaches
// sample data it can use. The format chunk must come before the data chunk, since it settles how
// the data is read, and a frame count counts only if it has been met by then. PCM data is copied,
// while IMA ADPCM goes through the block decoder, which writes the same little-endian 16-bit
// layout.
constexpr quint32 pcm = 1;
constexpr quint32 imaAdpcm = 0x11;

// IMA ADPCM's step sizes, and how each code's magnitude moves through them.
constexpr std::array<int, 89> steps = {7,     8,     9,     10,    11,    12,    13,    14,    16,    17,
                                       19,    21,    23,    25,    28,    31,    34,    37,    41,    45,
                                       50,    55,    60,    66,    73,    80,    88,    97,    107,   118,
                                       130,   143,   157,   173,   190,   209,   230,   253,   279,   307,
                                       337,   371,   408,   449,   494,   544,   598,   658,   724,   796,
                                       876,   963,   1060,  1166,  1282,  1411,  1552,  1707,  1878,  2066,
                                       2272,  2499,  2749,  3024,  3327,  3660,  4026,  4428,  4871,  5358,
                                       5894,  6484,  7132,  7845,  8630,  9493,  10442, 11487, 12635, 13899,
                                       15289, 16818, 18500, 20350, 22385, 24623, 27086, 29794, 32767};
constexpr std::array<int, 8> moves = {-1, -1, -1, -1, 2, 4, 6, 8};

void append(QByteArray &samples, int sample)
{
    // Masking makes negative samples come out in two's complement: -2 is stored as fe ff.
    samples.append(char(sample & 0xff));
    samples.append(char(sample >> 8 & 0xff));
}

// Mono IMA ADPCM in Microsoft's blocks: each a 16-bit first sample, the step
// index, a reserved byte, then 4-bit codes, low nibble first. Empty where a
// block's header is out of range.
QByteArray decodeImaAdpcm(QByteArrayView data, qsizetype blockAlign)
{
    QByteArray samples;
    // An upper bound: each code byte yields two samples of two bytes, and a four-byte header only
    // one sample.
    samples.reserve(data.size() * 4);
    for (qsizetype block = 0; block + 4 <= data.size(); block += blockAlign) {
        int predicted = qint16(littleEndian(data, block, 2));
        int index = quint8(data[block + 2]);
        // The index comes from the file as any byte value, so it is checked before it reaches the
        // step table; later moves are clamped.
        if (index >= int(steps.size()))
            return {};
        append(samples, predicted);
        // The last block may be shorter than the others.
        const qsizetype end = std::min(block + blockAlign, data.size());
        for (qsizetype at = block + 4; at < end; ++at) {
            for (const int code : {quint8(data[at]) & 0xf, quint8(data[at]) >> 4}) {
                const int step = steps[index];
                // Each part is shifted, and so truncated, on its own. With step 7, code 5 gives 0
                // + 7 + 1 = 8, and code 13 gives -8.
                int delta = step >> 3;
                if (code & 4)
                    delta += step;
                if (code & 2)
                    delta += step >> 1;
                if (code & 1)
                    delta += step >> 2;
                predicted = std::clamp(predicted + (code & 8 ? -delta : delta), -32768, 32767);
                // The new index takes effect with the next code: from index 0, code 5 moves it to
                // 4, so the next step is 11.
                index = std::clamp(index + moves[code & 7], 0, int(steps.size()) - 1);
                append(samples, predicted);
            }
        }
    }
    return samples;
}

} // namespace

std::optional<Wave> readWave(const QString &resource)
{
    QFile file(resource);
    // A file that cannot be opened reads as empty and fails the size check below.
    const QByteArray wave = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    if (wave.size() < 12 || !wave.startsWith("RIFF") || wave.mid(8, 4) != "WAVE")
        return std::nullopt;
    std::optional<Wave> format;
    quint32 encoding = 0;
    qsizetype blockAlign = 0;
    qsizetype frames = -1; // as the fact chunk gives it, where there is one
    for (qsizetype at = 12; at + 8 <= wave.size();) {
        const QByteArray id = wave.mid(at, 4);
        const qsizetype size = littleEndian(wave, at + 4, 4);
        const qsizetype body = at + 8;
        // Compared with the bytes left, so every later read of the body stays inside the file.
        if (size > wave.size() - body)
            return std::nullopt;
        if (id == "fmt " && size >= 16) {
            encoding = littleEndian(wave, body, 2);
            const int channels = int(littleEndian(wave, body + 2, 2));
            const int rate = int(littleEndian(wave, body + 4, 4));
            blockAlign = littleEndian(wave, body + 12, 2);
            const quint32 bits = littleEndian(wave, body + 14, 2);
            // A later format chunk replaces an earlier one, even if it is not supported.
            format.reset();
            // A block longer than its four-byte header also keeps the decoder's loop advancing.
            const bool known = (encoding == pcm && bits == 16 && channels >= 1 && channels <= 2)
                || (encoding == imaAdpcm && bits == 4 && channels == 1 && blockAlign > 4);
            if (known && rate > 0 && rate <= 384000)
                format = Wave {encoding == pcm ? channels : 1, rate, {}};
        } else if (id == "fact" && size >= 4) {
            frames = littleEndian(wave, body, 4);
        } else if (id == "data" && format) {
            if (encoding == pcm) {
                const qsizetype frameSize = 2 * format->channels;
                // Drops a trailing partial frame: 10 bytes of stereo keep 8.
                format->samples = wave.mid(body, size / frameSize * frameSize);
            } else {
                format->samples = decodeImaAdpcm(QByteArrayView(wave).sliced(body, size), blockAlign);
                // The last block is filled up; the fact chunk tells how far.
                if (frames >= 0 && 2 * frames < format->samples.size())
                    format->samples.truncate(2 * frames);
            }
            // Also catches a bad block header and a frame count of zero, so a returned recording
            // has at least one frame.
            if (format->samples.isEmpty())
                return std::nullopt;
            return format;
        }
        // Chunks are padded to an even length: a body of 5 bytes takes 6.
        at = body + size + (size & 1);
    }
    return std::nullopt;
}
