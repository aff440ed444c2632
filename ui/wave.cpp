// SPDX-FileCopyrightText: 2026 The Teploměry developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "wave.h"

#include "littleendian.h"

#include <QFile>

// Loads the whole file, then walks its RIFF chunks from byte 12, keeping the format of the last
// "fmt " chunk until a "data" chunk supplies the samples. A "data" chunk met while no supported
// format is held is skipped like an unknown one.
std::optional<Wave> readWave(const QString &resource)
{
    QFile file(resource);
    const QByteArray wave = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    if (wave.size() < 12 || !wave.startsWith("RIFF") || wave.mid(8, 4) != "WAVE")
        return std::nullopt;
    std::optional<Wave> format;
    for (qsizetype at = 12; at + 8 <= wave.size();) {
        const QByteArray id = wave.mid(at, 4);
        const qsizetype size = littleEndian(wave, at + 4, 4);
        const qsizetype body = at + 8;
        // The loop condition keeps body within the file, so the difference is never negative.
        if (size > wave.size() - body)
            return std::nullopt;
        if (id == "fmt " && size >= 16) {
            const int channels = int(littleEndian(wave, body + 2, 2));
            const int rate = int(littleEndian(wave, body + 4, 4));
            // An unsupported "fmt " chunk also discards an earlier supported one.
            format.reset();
            if (littleEndian(wave, body, 2) == 1 && littleEndian(wave, body + 14, 2) == 16 && channels >= 1
                && channels <= 2 && rate > 0 && rate <= 384000)
                format = Wave {channels, rate, {}};
        } else if (id == "data" && format) {
            const qsizetype frameSize = 2 * format->channels;
            // Drops a trailing partial frame: 10 bytes of stereo, at 4 a frame, keep 8.
            format->samples = wave.mid(body, size / frameSize * frameSize);
            if (format->samples.isEmpty())
                return std::nullopt;
            return format;
        }
        // Chunks start at even offsets, so a 5-byte body is followed by one padding byte.
        at = body + size + (size & 1);
    }
    return std::nullopt;
}
