// SPDX-FileCopyrightText: 2026 The Teploměry developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QPainter>
#include <QRegion>

// Paints a region one rectangle at a time, each the whole clip while it is
// painted. Under a clip of more than one rectangle, as where opaque elements
// above cut a region into bands, Qt fills and draws through its clipped path
// row by row; under a clip of one rectangle it takes the plain one.
template <typename Paint>
void paintByBands(QPainter &painter, const QRegion &region, Paint paint)
{
    if (region.rectCount() == 1) {
        paint(region.boundingRect());
        return;
    }
    for (const QRect &band : region) {
        painter.setClipRect(band);
        paint(band);
    }
}
