#include "ending.h"

#include <emscripten.h>

#include <cstdio>

void endProcess(int status)
{
    std::fflush(nullptr);
    // Stops the runtime, whatever keeps it alive, and tells the page.
    emscripten_force_exit(status);
    __builtin_unreachable();
}
