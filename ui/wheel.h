// SPDX-FileCopyrightText: 2026 The Teploměry developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Whole notches in a run of wheel turns. A wheel's notch is 120 eighths of a
// degree; a touchpad sends smaller turns, which add up to notches.
class WheelNotches {
public:
    // The notches this turn completes: positive up, negative down.
    int add(int eighths)
    {
        m_left += eighths;
        const int notches = m_left / 120;
        m_left -= notches * 120;
        return notches;
    }

private:
    int m_left = 0;
};
