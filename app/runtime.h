// SPDX-FileCopyrightText: 2026 The Teploměry developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Gives the program a runtime folder of its own where the session has none
// (XDG_RUNTIME_DIR unset, as for root on a bare machine), so that Qt finds
// one without a warning and the one-instance lock still has its place.
// Called before the application object is made.
void provideRuntimeFolder();
