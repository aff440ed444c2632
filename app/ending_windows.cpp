#include "ending.h"

#include <cstdio>
#include <cstdlib>

void endProcess(int status)
{
    std::fflush(nullptr);
    // As on Unix, the static destructors and the audio libraries' clean-up
    // are skipped: they save nothing. MinGW has no quick_exit, and no
    // at_quick_exit handler is registered, so _Exit is the same.
    std::_Exit(status);
}
