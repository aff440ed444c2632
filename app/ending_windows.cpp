// SPDX-FileCopyrightText: 2026 The Teploměry developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ending.h"

#include <cstdio>
#include <cstdlib>

void exitProcess(int status)
{
    std::fflush(nullptr);
    // As on Unix, the program's static destructors are skipped: they save
    // nothing. MinGW has no quick_exit, and no at_quick_exit handler is
    // registered, so _Exit is the same. It ends in ExitProcess, which still
    // lets each DLL (Qt's, the audio libraries') detach itself.
    std::_Exit(status);
}
