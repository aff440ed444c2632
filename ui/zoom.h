// SPDX-FileCopyrightText: 2026 The Teploměry developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

// The panel's size in layout pixels, which are the pixels of a zoom of 100 %.
inline constexpr QSize panelLayoutSize {680, 600};

// A zoom of the panel, from its layout pixels to the pixels its widgets are
// laid out in. Every element is placed from its layout rectangle
// through the same rounding of each edge, so elements that touch at 100 %
// still touch at every zoom, and 200 % doubles every edge exactly.
class Zoom {
public:
    // The steps the keys and the wheel go through.
    static constexpr int steps[] = {50, 67, 75, 80, 90, 100, 110, 125, 150, 175, 200, 250, 300, 400};
    static constexpr int minPercent = 50;
    static constexpr int maxPercent = 400;

    constexpr Zoom() = default;
    constexpr explicit Zoom(int percent)
        : m_percent(percent)
    {
    }

    constexpr int percent() const { return m_percent; }
    constexpr qreal factor() const { return m_percent / 100.0; }
    // Whole-number zooms repeat pixels; the others scale smoothly.
    constexpr bool isWhole() const { return m_percent % 100 == 0; }

    constexpr int map(int length) const { return (length * m_percent + 50) / 100; }
    constexpr QPoint map(QPoint point) const { return {map(point.x()), map(point.y())}; }
    constexpr QSize map(QSize size) const { return {map(size.width()), map(size.height())}; }
    constexpr QRect map(const QRect &rect) const
    {
        return QRect(map(rect.topLeft()), QPoint(map(rect.x() + rect.width()) - 1, map(rect.y() + rect.height()) - 1));
    }
    // The layout pixel whose zoomed rectangle holds this pixel.
    constexpr int unmap(int pixel) const
    {
        const int scaled = 100 * pixel + 49;
        return scaled >= 0 ? scaled / m_percent : -((m_percent - 1 - scaled) / m_percent);
    }

    constexpr bool operator==(const Zoom &) const = default;

private:
    int m_percent = 100;
};

namespace ZoomSteps {

// The area the panel may take on a screen: all of it, or with a margin of
// 2 % of the screen on each side.
QSize withMargin(QSize screen);

bool fits(Zoom zoom, QSize panel, QSize area);

// The largest step at which a panel of this size fits the area; the smallest
// step where none does.
Zoom largestFitting(QSize panel, QSize area);

// The zoom itself where a panel of this size fits the area at it, else the
// largest step at which it fits: the largest zoom up to this one that fits.
Zoom fitted(Zoom zoom, QSize panel, QSize area);

// The next step up (direction 1) or down (-1) from the zoom, or the zoom itself
// where that step would not fit the area or there is none.
Zoom next(Zoom zoom, int direction, QSize panel, QSize area);

} // namespace ZoomSteps
