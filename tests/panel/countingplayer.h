// SPDX-FileCopyrightText: 2026 The Teploměry developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "soundplayer.h"

#include <QStringList>

// Stands in for the sound player and notes what the buttons ask of it.
class CountingPlayer : public SoundPlayer {
public:
    void play(const QString &resource) override { plays.append(resource); }
    void stop() override { ++stops; }

    QStringList plays;
    int stops = 0;
};
