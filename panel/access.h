// SPDX-FileCopyrightText: 2026 The Teploměry developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "scale.h"

#include <QString>

class QWidget;
class TForm1;

// How the program's windows and elements meet assistive technology (a screen
// reader such as Orca on AT-SPI): the temperature control, the readouts with
// their units, the picture buttons, a panel whose decorative pictures and
// shapes stay out of the way of pointer review, and the window as a named
// frame.
namespace Access {

// A readout's name for assistive technology: the number shown and its unit,
// "212,00 °F".
QString readoutName(const QString &shown, Scale::Unit unit);

// Installs the program's accessible interfaces; safe to call more than once.
void install();

// Shows the panel's readable and usable elements to a page's own layer of
// plain elements, kept in step with the slider, and lets that layer press the
// buttons. On the desktop the platform's bridge reads the interfaces itself,
// and this does nothing.
void mirrorToPage(TForm1 *panel);

// Makes a top-level window the program's frame under this name, whatever its
// caption says.
void nameFrame(QWidget *window, const QString &name);

} // namespace Access
