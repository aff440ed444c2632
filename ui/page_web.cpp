#include "page.h"

#include <emscripten.h>

namespace {

EM_JS(void, requestFullScreen, (), {
    const page = document.documentElement;
    if (!document.fullscreenElement && page.requestFullscreen)
        page.requestFullscreen().catch(() => {});
});

} // namespace

namespace Page {

void enterFullScreen()
{
    requestFullScreen();
}

const bool centredAtEverySize = true;

} // namespace Page
