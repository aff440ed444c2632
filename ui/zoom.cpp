// SPDX-FileCopyrightText: 2026 The Teploměry developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "zoom.h"

namespace ZoomSteps {

bool fits(Zoom zoom, QSize panel, QSize area)
{
    const QSize zoomed = zoom.map(panel);
    return zoomed.width() <= area.width() && zoomed.height() <= area.height();
}

QSize withMargin(QSize screen)
{
    // At least 2 % on each side, so the margin is rounded up.
    return {screen.width() - 2 * ((screen.width() * 2 + 99) / 100),
            screen.height() - 2 * ((screen.height() * 2 + 99) / 100)};
}

Zoom largestFitting(QSize panel, QSize area)
{
    Zoom found(Zoom::steps[0]);
    for (const int percent : Zoom::steps)
        if (fits(Zoom(percent), panel, area))
            found = Zoom(percent);
    return found;
}

Zoom fitted(Zoom zoom, QSize panel, QSize area)
{
    return fits(zoom, panel, area) ? zoom : largestFitting(panel, area);
}

Zoom next(Zoom zoom, int direction, QSize panel, QSize area)
{
    // A zoom between steps, as given on the command line, goes to the step
    // beside it.
    Zoom found = zoom;
    for (const int percent : Zoom::steps) {
        if (direction > 0 && percent > zoom.percent()) {
            found = Zoom(percent);
            break;
        }
        if (direction < 0 && percent < zoom.percent())
            found = Zoom(percent);
    }
    return fits(found, panel, area) ? found : zoom;
}

} // namespace ZoomSteps
