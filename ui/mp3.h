// SPDX-FileCopyrightText: 2026 The Teploměry developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArrayView>

// The sample rate of an MPEG audio stream, as its first frame's header gives
// it after any ID3v2 tag; 0 where the data starts with no frame.
int mp3SampleRate(QByteArrayView data);
