// SPDX-FileCopyrightText: 2026 The Teploměry developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What the browsers' modules share, with no package imported, so that the
// page test can ask where a browser is before it has installed any.
import fs from "node:fs";
import path from "node:path";
import { execFileSync } from "node:child_process";
import { fileURLToPath } from "node:url";

// Where the environment variable says, else the command on PATH; null when
// there is none.
export function findOnPath(variable, command) {
    const set = process.env[variable];
    if (set)
        return fs.existsSync(set) ? set : null;
    try {
        return execFileSync("sh", ["-c", `command -v ${command}`], { encoding: "utf8" }).trim();
    } catch {
        return null;
    }
}

// Run as a script (node MODULE.mjs), a module prints where its browser is,
// or exits 1 when there is none.
export function printWhenRun(moduleUrl, find) {
    if (!process.argv[1] || path.resolve(process.argv[1]) !== fileURLToPath(moduleUrl))
        return;
    const found = find();
    if (!found)
        process.exit(1);
    console.log(found);
}

// Firefox and WebKit draw WebGL with Mesa's llvmpipe, in software, on a
// machine that runs the three browsers' tests side by side among other
// builds: a few threads for drawing, and a longer sound buffer than a
// desktop's, keep the recording playing without gaps.
export const quieterMachine = { LP_NUM_THREADS: "2", PULSE_LATENCY_MSEC: "250" };
