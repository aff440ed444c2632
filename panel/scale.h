// SPDX-FileCopyrightText: 2026 The Teploměry developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QChar>
#include <QString>

#include <algorithm>

class QLocale;

// The one temperature that the slider sets, as three equal mercury columns and
// three readouts. Plain arithmetic on the slider position: no widgets, no state.
namespace Scale {

inline constexpr int minPosition = 0;
inline constexpr int maxPosition = 150;
inline constexpr int startPosition = 105; // 0 °C

enum class Unit { Fahrenheit, Celsius, Kelvin };

struct Column {
    int top;
    int height;
};

// Two pixels per degree Celsius; every column's bottom edge stays at y = 480.
inline constexpr int columnTopAtMin = 100;
inline constexpr int pixelsPerPosition = 2;
inline constexpr int columnBottom = 480;

constexpr Column columnAt(int position)
{
    const int top = pixelsPerPosition * position + columnTopAtMin;
    return {top, columnBottom - top};
}

// The position whose column top is at this height of the panel or the pixel
// above it, held to the slider's range: the inverse of columnAt.
constexpr int positionAt(int y)
{
    return std::clamp((y - columnTopAtMin) / pixelsPerPosition, minPosition, maxPosition);
}

constexpr int celsiusAt(int position)
{
    return 105 - position;
}

double valueOn(Unit unit, int celsius);

// The unit's symbol, "°F".
QString symbolOf(Unit unit);

// Fixed point with two decimals, rounded half away from zero, never "-0.00".
QString formatReadout(double value, QChar decimalSeparator);

// The temperature as a screen reader says it, on all three scales, with a
// decimal only where there is one: "-18 °C, -0,4 °F, 255 K".
QString spokenTemperature(int celsius, QChar decimalSeparator);

// The first character of the locale's decimal symbol, a point when it has none.
QChar decimalSeparatorOf(const QLocale &locale);

} // namespace Scale
