#pragma once

#include "desktop.h"

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>

#include "zoom.h"

// What the screen must show, against the panel rendered offscreen here.
namespace Expected {

inline constexpr QPoint centred {172, 84}; // the panel's place on a 1024 × 768 screen

// The panel as the program must show it at a slider position.
QImage panel(int position, Zoom zoom = {});

// Pixels of the screen that differ from the panel placed at origin, the slider
// left out: its focus frame is the platform's to draw.
int differences(const QImage &screen, QPoint origin, const QImage &panel, Zoom zoom = {});

bool blackOutside(const QImage &screen, QRect panel);

// Waits, with a deadline, until the screen shows the panel at that position.
bool screenShows(const Desktop &desktop, QPoint origin, int position, int milliseconds = waitLimit, Zoom zoom = {});

// Starts the desktop and the program; empty when the panel came up at its
// start position, else what went wrong.
QString startProgram(Desktop &desktop, QPoint origin = centred);

} // namespace Expected

// In a test: starts the desktop and the program, and fails unless the panel
// comes up at its start position.
#define START_PROGRAM(desktop, origin)                                                                                 \
    do {                                                                                                               \
        const QString failure = Expected::startProgram(desktop, origin);                                               \
        QVERIFY2(failure.isEmpty(), qPrintable(failure));                                                              \
    } while (false)
