// SPDX-FileCopyrightText: 2026 The Teploměry developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Ends the process with the status, once Qt has torn down its windows and
// the display connection.
[[noreturn]] void exitProcess(int status);
