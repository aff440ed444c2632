// SPDX-FileCopyrightText: 2026 The Teploměry developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "desktop.h"

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <string_view>

#include "scene.h"
#include "zoom.h"

// What the screen must show, against the panel rendered offscreen here.
namespace Expected {

// An element's rectangle on the panel at 100 %, by its name in the scene; a
// name the scene does not have does not compile.
consteval QRect element(std::string_view name)
{
    for (const Scene::Element &element : Scene::elements)
        if (element.name == name)
            return QRect(element.left, element.top, element.width, element.height);
    throw "no element of that name in the scene";
}

// The background covers the whole panel.
inline constexpr QSize panelSize = element("Image1").size();

// Where the panel at this zoom lies on the screen: centred, or at the edge
// where it is larger than the screen.
constexpr QPoint centredOn(QSize screen, Zoom zoom = {})
{
    const QSize panel = zoom.map(panelSize);
    return {std::max(0, (screen.width() - panel.width()) / 2), std::max(0, (screen.height() - panel.height()) / 2)};
}

// The panel's place on a desktop's default screen, and what it covers of it.
inline constexpr QSize defaultScreen = Desktop::Options {}.screen;
inline constexpr QPoint centred = centredOn(defaultScreen);
inline constexpr QRect panelOnScreen {centred, panelSize};

// An element's rectangle on that screen.
consteval QRect onScreen(std::string_view name)
{
    return element(name).translated(centred);
}

// The slider and 4 pixels around it, where the platform may draw its focus
// frame.
inline constexpr QRect sliderWithFrame = element("TrackBar1").adjusted(-4, -4, 4, 4);

// The point to aim at in a rectangle: its middle, rounded down.
constexpr QPoint middleOf(QRect rect)
{
    return rect.topLeft() + QPoint(rect.width() / 2, rect.height() / 2);
}

// A point as xdotool's mousemove takes it, "x y".
inline QString xdotoolPoint(QPoint at)
{
    return QStringLiteral("%1 %2").arg(at.x()).arg(at.y());
}

// The panel as the program must show it at a slider position.
QImage panel(int position, Zoom zoom = {});

// Pixels of the screen that differ from the panel placed at origin, the slider
// left out: its focus frame is the platform's to draw.
int differences(const QImage &screen, QPoint origin, const QImage &panel, Zoom zoom = {});

bool blackOutside(const QImage &screen, QRect panel);

// Waits, with a deadline, until the screen shows the panel at that position.
bool screenShows(const Desktop &desktop, QPoint origin, int position, int milliseconds = waitLimit, Zoom zoom = {});

// Starts the desktop and the program with the arguments given; empty when
// the panel came up at its start position, else what went wrong. A program
// asked for another language shows that language's pictures where the
// panel here does too (Assets::setLanguage).
QString startProgram(Desktop &desktop, QPoint origin = centred, const QStringList &arguments = {});

} // namespace Expected

// In a test: starts the desktop and the program, and fails unless the panel
// comes up at its start position.
#define START_PROGRAM(desktop, ...)                                                                                    \
    do {                                                                                                               \
        const QString failure = Expected::startProgram(desktop, __VA_ARGS__);                                          \
        QVERIFY2(failure.isEmpty(), qPrintable(failure));                                                              \
    } while (false)
