// SPDX-FileCopyrightText: 2026 The Teploměry developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "arguments.h"

CommandLine readArguments(int argc, char **argv)
{
    return parseCommandLine(argc, argv);
}
