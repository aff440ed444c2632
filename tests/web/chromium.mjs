// SPDX-FileCopyrightText: 2026 The Teploměry developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Where Chromium is, for the page test, its driver and the browser benchmark
// alike: where TEPLOMERY_CHROMIUM says, else chromium on PATH.
//
//   node chromium.mjs
//
// prints the path, or exits 1 when there is none. It imports no package, so
// that the page test can ask before it has installed any.
import { findOnPath, printWhenRun } from "./find.mjs";

// Null when there is none.
export function findChromium() {
    return findOnPath("TEPLOMERY_CHROMIUM", "chromium");
}

printWhenRun(import.meta.url, findChromium);
