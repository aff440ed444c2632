// SPDX-FileCopyrightText: 2026 The Teploměry developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Where Chromium is, for the page test, its driver and the browser benchmark
// alike: where TEPLOMERY_CHROMIUM says, else chromium on PATH.
//
//   node chromium.mjs
//
// prints the path, or exits 1 when there is none. It imports no package, so
// that the page test can ask before it has installed any.
import fs from "node:fs";
import path from "node:path";
import { execFileSync } from "node:child_process";
import { fileURLToPath } from "node:url";

// Null when there is none.
export function findChromium() {
    const set = process.env.TEPLOMERY_CHROMIUM;
    if (set)
        return fs.existsSync(set) ? set : null;
    try {
        return execFileSync("sh", ["-c", "command -v chromium"], { encoding: "utf8" }).trim();
    } catch {
        return null;
    }
}

if (process.argv[1] && path.resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
    const found = findChromium();
    if (!found)
        process.exit(1);
    console.log(found);
}
