// SPDX-FileCopyrightText: 2026 The Teploměry developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

#include <memory>

// What the commentary needs of a sound player: a play request returns at once
// and plays the recording from its start in the background, replacing any
// sound the program is playing; a stop request silences it at once. A
// recording that cannot be played is silently skipped; a sound output that is
// missing is looked for again at the next play.
class SoundPlayer {
public:
    virtual ~SoundPlayer() = default;
    // Gets ready to play the recording without delay; playing works without it.
    virtual void prepare(const QString &resource) { Q_UNUSED(resource) }
    virtual void play(const QString &resource) = 0;
    virtual void stop() = 0;
};

// The system's sound player: on the desktop one that loads the program's
// sound module, in a page the browser's Web Audio.
std::unique_ptr<SoundPlayer> systemSoundPlayer();
