// SPDX-FileCopyrightText: 2026 The Teploměry developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "startzoom.h"

#include <QString>

#include <optional>

// The program's options: --zoom fit or --zoom N, --help and --version.
struct CommandLine {
    StartZoom zoom;
    // Set where the program ends here: after the help or the version on
    // stdout (0), or after a message on stderr about a bad option (2).
    std::optional<int> exitStatus;
};

// Read before the display is opened, so that the help and the messages work
// without one.
CommandLine parseCommandLine(int argc, char **argv);

// The start zoom that --zoom's value asks for; empty, with the reason in
// error, for a value it does not take.
std::optional<StartZoom> parseZoom(const QString &value, QString &error);
