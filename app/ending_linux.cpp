// SPDX-FileCopyrightText: 2026 The Teploměry developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ending.h"

#include <cstdio>
#include <cstdlib>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

void exitProcess(int status)
{
    std::fflush(nullptr);
    // quick_exit skips the destructors of static objects and the atexit
    // handlers: the cache of decoded pictures, Qt's global objects and the
    // audio libraries' clean-up, which only talks to the sound server once
    // more. None of them saves anything, and the system takes back the
    // memory, files and connections, so ending here is safe and quicker. The
    // leak checker also runs at exit, so a sanitizer build runs it here.
#if defined(__SANITIZE_ADDRESS__)
    __lsan_do_leak_check();
#endif
    std::quick_exit(status);
}
