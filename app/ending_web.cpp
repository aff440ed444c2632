#include "ending.h"

#include <emscripten.h>
#include <emscripten/eventloop.h>

#include <cstdio>

void endProcess(int status)
{
    std::fflush(nullptr);
    // Stops the runtime, whatever keeps it alive, and tells the page.
    emscripten_force_exit(status);
    // The page's loader lets an exit return; nothing after it goes on.
    emscripten_unwind_to_js_event_loop();
}
