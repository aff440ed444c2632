#pragma once

// What the backdrop asks of a browser when it runs in a page. On the desktop
// the backdrop covers the screen itself and none of it applies.
namespace Page {

// Puts the page in full screen. The browser allows it only from inside a
// user's gesture, so only a click's own handler calls it.
void enterFullScreen();

// A page keeps the panel centred in its browser window at every size; on the
// desktop a screen that grows leaves the panel where it is.
extern const bool centredAtEverySize;

} // namespace Page
