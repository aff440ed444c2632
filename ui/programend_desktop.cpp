// SPDX-FileCopyrightText: 2026 The Teploměry developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "programend.h"

#include <QCoreApplication>

void ProgramEnd::leaveEventLoop()
{
    QCoreApplication::exit(0);
}
