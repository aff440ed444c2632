// SPDX-FileCopyrightText: 2026 The Teploměry developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "signals.h"

// A page is ended by its tab, which takes the program with it: no request
// from outside ever reaches the program.

void catchTerminationRequests() { }

bool terminationRequested()
{
    return false;
}

void onTerminationRequest(QObject *, std::function<void()>) { }
