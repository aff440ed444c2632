// SPDX-FileCopyrightText: 2026 The Teploměry developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "mp3.h"

int mp3SampleRate(QByteArrayView data)
{
    qsizetype at = 0;
    // An ID3v2 tag: its size in the 7 low bits of four bytes, then a footer
    // of ten bytes where its flags say so.
    if (data.size() >= 10 && data.first(3) == "ID3") {
        qsizetype size = 0;
        for (int i = 6; i < 10; ++i)
            size = size << 7 | (quint8(data[i]) & 0x7f);
        at = 10 + size + (quint8(data[5]) & 0x10 ? 10 : 0);
    }
    if (at + 4 > data.size())
        return 0;
    const quint8 first = data[at], second = data[at + 1], third = data[at + 2];
    const int version = second >> 3 & 3; // 3 MPEG-1, 2 MPEG-2, 0 MPEG-2.5, 1 reserved
    const int layer = second >> 1 & 3;   // 0 reserved
    const int bitrate = third >> 4;      // 15 invalid
    const int rate = third >> 2 & 3;     // 3 reserved
    if (first != 0xff || (second & 0xe0) != 0xe0 || version == 1 || layer == 0 || bitrate == 15 || rate == 3)
        return 0;
    constexpr int mpeg1Rates[] = {44100, 48000, 32000};
    return mpeg1Rates[rate] >> (version == 3 ? 0 : version == 2 ? 1 : 2);
}
