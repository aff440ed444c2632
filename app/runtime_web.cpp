// SPDX-FileCopyrightText: 2026 The Teploměry developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "runtime.h"

// A page's file system lives only as long as the page, and nothing of the
// program is kept in it: there is no runtime folder to give.
void provideRuntimeFolder() { }
