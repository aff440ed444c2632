// SPDX-FileCopyrightText: 2026 The Teploměry developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <memory>

class Application;

// Creates the application object. Where no graphical display can be opened,
// or the platform plugin fails for another reason, the program ends with one
// clear line on stderr, with the plugin's own reason in the second case, and
// exit status 1 instead of the platform's own abort.
std::unique_ptr<Application> openApplication(int &argc, char **argv);
