// SPDX-FileCopyrightText: 2026 The Teploměry developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What the Windows tests share: the Windows toolchain's place, Wine's server,
// and waiting for the panel as the Windows build shows it under Wine.
#pragma once

#include "expected.h"

#include <QProcess>
#include <QRect>
#include <QString>

class Desktop;

namespace WineTest {

// Where the panel lies on the tests' screen.
constexpr QPoint origin = Expected::centred;
constexpr QRect closeBox = Expected::element("Image2");

// Why the Windows build cannot be tested here (on CI, or without the
// toolchain), ending in what is therefore not tested; empty when it can.
QString untestable(const QString &consequence);
// Ends every Wine process of a prefix, and waits until they have ended.
void stopWine(const QString &prefix);
void xdotool(const Desktop &desktop, const QString &arguments);

// An area's centre on the screen, as xdotool's mousemove takes it.
QString centreOf(QRect area);

// Waits, with a deadline, for the panel at a position; empty when it came,
// else why not (a screenshot of the failure goes to the temporary folder).
QString waitForPanel(const Desktop &desktop, const QProcess &program, int position, int milliseconds);

} // namespace WineTest
