// SPDX-FileCopyrightText: 2026 The Teploměry developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "runtime.h"

// Windows has no runtime folder to set: Qt's runtime location there is in
// the user's own profile.
void provideRuntimeFolder() { }
