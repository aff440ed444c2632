#include "page.h"

namespace Page {

void enterFullScreen() { }

const bool centredAtEverySize = false;

} // namespace Page
