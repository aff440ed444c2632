#include "runtime.h"

// Windows has no runtime folder to set: Qt's runtime location there is in
// the user's own profile.
void provideRuntimeFolder()
{
}
