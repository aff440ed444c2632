#include "instance.h"

#include <QLockFile>

// Every tab runs a program of its own, and a page cannot reach another tab's:
// each one is the only one.

Instance::Instance() = default;

Instance::~Instance() = default;

bool Instance::claim()
{
    return true;
}
