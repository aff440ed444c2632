// SPDX-FileCopyrightText: 2026 The Teploměry developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// A recording as 16-bit PCM, mono or stereo: as its WAVE container holds it,
// or decoded from mono IMA ADPCM.
struct Wave {
    int channels = 0;
    int rate = 0;
    QByteArray samples; // interleaved, little-endian, whole frames only

    int frames() const { return int(samples.size() / (2 * channels)); }
};

// The recording in the resource or file; empty where it is missing, is not a
// WAVE file, or holds another format.
std::optional<Wave> readWave(const QString &resource);
