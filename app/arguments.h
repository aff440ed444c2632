// SPDX-FileCopyrightText: 2026 The Teploměry developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "commandline.h"

// What the program is asked at its start: on the desktop its command line; in
// a page its address, where ?zoom=150 or ?zoom=fit asks what --zoom does.
CommandLine readArguments(int argc, char **argv);
