// SPDX-FileCopyrightText: 2026 The Teploměry developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "programend.h"

#include "page.h"

#include <QApplication>
#include <QWidget>

#include <cstdio>

void ProgramEnd::leaveEventLoop()
{
    // Nothing is shown after the request.
    for (QWidget *window : QApplication::topLevelWidgets())
        window->hide();
    // The line that starts the program again, in the program's language.
    Page::tellEnded(QCoreApplication::translate("Page", "Spustit znovu"));
    std::fflush(nullptr);
    // The loop stops, and the runtime stays: stopping it here runs the exit
    // handlers under Qt's feet, and a callback the browser still holds then
    // traps in the torn-down program.
    QCoreApplication::exit(0);
}
