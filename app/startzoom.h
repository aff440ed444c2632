// SPDX-FileCopyrightText: 2026 The Teploměry developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The zoom the panel starts at: 100 % (lowered on a screen smaller than the
// panel), the largest step that fits with a margin, or a given percentage.
struct StartZoom {
    enum Kind { Default, Fit, Percent };
    Kind kind = Default;
    int percent = 100;
};
