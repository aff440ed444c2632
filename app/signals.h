// SPDX-FileCopyrightText: 2026 The Teploměry developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <functional>

class QObject;

// Requests from outside to end the program: on Unix SIGTERM, SIGINT (Ctrl+C
// in the terminal) and SIGHUP (the terminal closed).

// Catches them from here on; called first thing in main, so that a request
// that comes while the program starts is remembered instead of killing it.
void catchTerminationRequests();

// Whether a request has come already.
bool terminationRequested();

// Calls the handler from the event loop for each request, the first time as
// soon as the loop runs when one has come already.
void onTerminationRequest(QObject *context, std::function<void()> handler);
