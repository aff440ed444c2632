// SPDX-FileCopyrightText: 2026 The Teploměry developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "reach.h"

#include <QPointF>
#include <QRectF>

#include <algorithm>
#include <cmath>

namespace Reach {

namespace {

bool small(const QRect &rect)
{
    return rect.width() < finger || rect.height() < finger;
}

QPointF centre(const QRect &rect)
{
    return QRectF(rect).center();
}

// How far a point lies from a rectangle's area, edges as a page has them.
double distance(QPointF point, const QRect &rect)
{
    const QRectF area(rect);
    const double x = std::max({area.left() - point.x(), 0.0, point.x() - area.right()});
    const double y = std::max({area.top() - point.y(), 0.0, point.y() - area.bottom()});
    return std::hypot(x, y);
}

// Grown to a finger about its centre in each direction where it is smaller.
QRect grown(const QRect &rect)
{
    const int width = std::max(rect.width(), finger);
    const int height = std::max(rect.height(), finger);
    return QRect(rect.left() - (width - rect.width()) / 2, rect.top() - (height - rect.height()) / 2, width, height);
}

// The reach moved off a neighbour that it would overlap, across the gap
// between the button and it, to end where the neighbour begins, or at the
// middle of the gap where the neighbour grows too.
QRect clear(QRect reach, const QRect &button, const QRect &neighbour, bool neighbourGrows)
{
    if (!reach.intersects(neighbourGrows ? grown(neighbour) : neighbour))
        return reach;
    // The first row or column of the gap that is the neighbour's.
    const auto theirs = [neighbourGrows](int gapStart, int gapEnd) {
        return neighbourGrows ? (gapStart + gapEnd) / 2 : gapEnd;
    };
    if (neighbour.top() > button.bottom())
        reach.moveBottom(std::min(reach.bottom(), theirs(button.bottom() + 1, neighbour.top()) - 1));
    else if (neighbour.bottom() < button.top())
        reach.moveTop(std::max(reach.top(), theirs(neighbour.bottom() + 1, button.top())));
    else if (neighbour.left() > button.right())
        reach.moveRight(std::min(reach.right(), theirs(button.right() + 1, neighbour.left()) - 1));
    else if (neighbour.right() < button.left())
        reach.moveLeft(std::max(reach.left(), theirs(neighbour.right() + 1, button.left())));
    return reach;
}

} // namespace

std::vector<QRect> of(const std::vector<QRect> &buttons, const std::vector<QRect> &others)
{
    std::vector<QRect> all = buttons;
    all.insert(all.end(), others.begin(), others.end());
    const auto crowded = [&](std::size_t i) {
        if (!small(all[i]))
            return false;
        for (std::size_t j = 0; j < all.size(); ++j) {
            if (j == i)
                continue;
            if (distance(centre(all[i]), all[j]) < finger / 2.0)
                return true;
            const QPointF between = centre(all[i]) - centre(all[j]);
            if (small(all[j]) && std::hypot(between.x(), between.y()) < finger)
                return true;
        }
        return false;
    };
    std::vector<bool> grows(buttons.size());
    for (std::size_t i = 0; i < buttons.size(); ++i)
        grows[i] = crowded(i);
    std::vector<QRect> reaches = buttons;
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        if (!grows[i])
            continue;
        QRect reach = grown(buttons[i]);
        for (std::size_t j = 0; j < all.size(); ++j)
            if (j != i)
                reach = clear(reach, buttons[i], all[j], j < buttons.size() && grows[j]);
        reaches[i] = reach;
    }
    return reaches;
}

} // namespace Reach
