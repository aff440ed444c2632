#include "runtime.h"

// A page's file system lives only as long as the page, and nothing of the
// program is kept in it: there is no runtime folder to give.
void provideRuntimeFolder()
{
}
