// SPDX-FileCopyrightText: 2026 The Teploměry developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QImage>
#include <QRect>
#include <QRgb>

#include <cstdlib>

// The colours the tests look for on screen and in the pictures, each with the
// one tolerance that JPEG and the platform's blending call for.
namespace Pixels {

inline constexpr QRgb mercury = qRgb(153, 0, 0);
inline constexpr QRgb orangeRed = qRgb(200, 48, 0); // a lit button

// Every channel within the tolerance.
inline bool near(QRgb actual, QRgb expected, int tolerance)
{
    return std::abs(qRed(actual) - qRed(expected)) <= tolerance
        && std::abs(qGreen(actual) - qGreen(expected)) <= tolerance
        && std::abs(qBlue(actual) - qBlue(expected)) <= tolerance;
}

inline bool isMercury(QRgb pixel)
{
    return near(pixel, mercury, 8);
}

inline bool isOrangeRed(QRgb pixel)
{
    return near(pixel, orangeRed, 40);
}

// Pixels of the area, inside the image, that the test accepts.
template <typename Test>
int count(const QImage &image, QRect area, Test accepts)
{
    int found = 0;
    area &= image.rect();
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            found += accepts(image.pixel(x, y));
    return found;
}

inline int orangeRedPixels(const QImage &image, QRect area)
{
    return count(image, area, isOrangeRed);
}

} // namespace Pixels
