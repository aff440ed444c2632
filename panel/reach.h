// SPDX-FileCopyrightText: 2026 The Teploměry developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QRect>

#include <vector>

// Where a finger presses the panel's buttons. WCAG 2.5.8 asks of each thing
// to press that it be at least 24 × 24 pixels (CSS pixels in a page), or, if
// smaller, that a circle 24 pixels across on its centre meet no other such
// thing nor another small one's circle. The panel's buttons pass at 100 %;
// zoomed down to fit a phone, the commentary's two lie too close, and there
// each takes presses over a finger's size around itself, towards its
// neighbour only as far as the middle of the gap between them.
namespace Reach {

inline constexpr int finger = 24;

// The rectangle each button takes presses in, given every button's own and
// the other things to press (the slider): its own, or, where that is small
// and crowded, one a finger wide and high that holds it and overlaps no
// other's.
std::vector<QRect> of(const std::vector<QRect> &buttons, const std::vector<QRect> &others);

} // namespace Reach
