#pragma once

#include <functional>

class QObject;

// Calls the handler from the event loop when the process is asked to
// terminate (SIGTERM, or SIGINT from the terminal's Ctrl+C).
void onTerminationSignals(QObject *context, std::function<void()> handler);
