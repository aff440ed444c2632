// SPDX-FileCopyrightText: 2026 The Teploměry developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "bundle.h"

// Every language's pictures and recording are built into the program.
void Assets::loadBundle(const QString &) { }
