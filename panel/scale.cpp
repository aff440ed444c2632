// SPDX-FileCopyrightText: 2026 The Teploměry developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "scale.h"

#include <QCoreApplication>
#include <QLocale>

#include <cmath>
#include <cstdlib>

namespace Scale {

double valueOn(Unit unit, int celsius)
{
    const double c = celsius;
    switch (unit) {
    case Unit::Fahrenheit:
        return c * 1.8 + 32;
    case Unit::Celsius:
        return c;
    case Unit::Kelvin:
        // The scale's labels use the same whole-degree offset.
        return c + 273;
    }
    return c;
}

QString symbolOf(Unit unit)
{
    switch (unit) {
    case Unit::Fahrenheit:
        return QStringLiteral("°F");
    case Unit::Celsius:
        return QStringLiteral("°C");
    case Unit::Kelvin:
        return QStringLiteral("K");
    }
    return {};
}

QString formatReadout(double value, QChar decimalSeparator)
{
    // std::llround rounds halfway cases away from zero, and a value that rounds
    // to zero hundredths loses its sign.
    const long long hundredths = std::llround(value * 100);
    const long long magnitude = std::llabs(hundredths);
    QString text;
    text.reserve(8);
    if (hundredths < 0)
        text += u'-';
    text += QString::number(magnitude / 100);
    text += decimalSeparator;
    const int fraction = int(magnitude % 100);
    text += QChar(u'0' + fraction / 10);
    text += QChar(u'0' + fraction % 10);
    return text;
}

QString spokenTemperature(int celsius, QChar decimalSeparator)
{
    const auto spoken = [decimalSeparator](double value) {
        QString text = formatReadout(value, decimalSeparator);
        // Every value has at most one significant decimal.
        text.chop(1);
        if (text.endsWith(u'0'))
            text.chop(2);
        return text;
    };
    return QCoreApplication::translate("Scale", "%1 °C, %2 °F, %3 K")
        .arg(spoken(valueOn(Unit::Celsius, celsius)), spoken(valueOn(Unit::Fahrenheit, celsius)),
             spoken(valueOn(Unit::Kelvin, celsius)));
}

QChar decimalSeparatorOf(const QLocale &locale)
{
    const QString symbol = locale.decimalPoint();
    return symbol.isEmpty() ? QChar(u'.') : symbol.front();
}

} // namespace Scale
