// SPDX-FileCopyrightText: 2026 The Teploměry developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Ends the program with status 0 from inside the event loop. On the desktop
// the loop returns and the entry ends the process; a page has no loop that
// returns, so there the panel goes and the page offers to start again.
namespace ProgramEnd {

void leaveEventLoop();

} // namespace ProgramEnd
