// SPDX-FileCopyrightText: 2026 The Teploměry developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ending.h"

#include <emscripten.h>
#include <emscripten/eventloop.h>

#include <cstdio>

void exitProcess(int status)
{
    std::fflush(nullptr);
    // Only an entry that ends before its loop comes here: in a page the loop
    // never returns, and the close box hands over to the page instead.
    emscripten_force_exit(status);
    // The page's loader lets an exit return; nothing after it goes on.
    emscripten_unwind_to_js_event_loop();
}
