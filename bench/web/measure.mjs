// SPDX-FileCopyrightText: 2026 The Teploměry developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Loads the program's site and the floor's in turn (floor, program, floor, …)
// in one headless Chromium, each load in a fresh context without a cache, and
// prints the medians of the bytes transferred and of the time from
// navigation to the first painted panel, against the targets.
//
//   node measure.mjs PROGRAM_SITE FLOOR_SITE [RUNS]
import fs from "node:fs";
import path from "node:path";
import zlib from "node:zlib";
import { launch, serve, siteContext } from "../../tests/web/browser.mjs";

// Runs before the page's scripts: after every animation frame's callbacks
// (where Qt draws) reads the canvas at the page's centre, where both panels
// are, and keeps the time of the first frame in which it is not black. Read
// in the same frame, before the browser clears the WebGL drawing buffer.
const probe = `(() => {
    const reader = document.createElement("canvas").getContext("2d", { willReadFrequently: true });
    const painted = () => {
        const canvas = document.querySelector("canvas#screen");
        if (!canvas || !canvas.width)
            return false;
        const scale = canvas.width / innerWidth;
        reader.clearRect(0, 0, 1, 1);
        reader.drawImage(canvas, Math.floor(innerWidth / 2 * scale), Math.floor(innerHeight / 2 * scale), 1, 1, 0, 0, 1, 1);
        const [r, g, b] = reader.getImageData(0, 0, 1, 1).data;
        return r + g + b > 0;
    };
    const original = window.requestAnimationFrame.bind(window);
    window.requestAnimationFrame = callback => original(time => {
        callback(time);
        if (window.__firstPanel === undefined && painted())
            window.__firstPanel = performance.now();
    });
})();`;

const [programSite, floorSite, runsText] = process.argv.slice(2);
if (!programSite || !floorSite) {
    console.error("usage: node measure.mjs PROGRAM_SITE FLOOR_SITE [RUNS]");
    process.exit(2);
}
const runs = Number(runsText || 5);

// The gzip size of a served file: its .gz copy where the site has one.
function gzipBytes(folder, file) {
    const copy = path.join(folder, file + ".gz");
    return fs.existsSync(copy) ? fs.statSync(copy).size : zlib.gzipSync(fs.readFileSync(path.join(folder, file)), { level: 9 }).length;
}

async function site(name, folder) {
    const served = [];
    const { base, server } = await serve(folder, served);
    return { name, folder, base, server, served, times: [], raw: [], gzip: [] };
}

async function load(browser, site) {
    const outside = [];
    site.served.length = 0;
    const context = await siteContext(browser, site.base, { viewport: { width: 1024, height: 768 }, locale: "cs-CZ" }, outside);
    await context.addInitScript(probe);
    const page = await context.newPage();
    await page.goto(site.base + "index.html", { waitUntil: "commit" });
    await page.waitForFunction(() => window.__firstPanel !== undefined, null, { timeout: 180000, polling: 100 });
    site.times.push(await page.evaluate(() => window.__firstPanel));
    site.raw.push(site.served.reduce((sum, response) => sum + response.bytes, 0));
    site.gzip.push(site.served.reduce((sum, response) => sum + gzipBytes(site.folder, response.file), 0));
    await context.close();
    if (outside.length)
        console.error(`${site.name} asked for ${outside.join(", ")}`);
}

const median = values => {
    const sorted = [...values].sort((a, b) => a - b);
    const middle = sorted.length >> 1;
    return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};
const mb = bytes => (bytes / 1e6).toFixed(2);

const floor = await site("floor", floorSite);
const program = await site("teplomery", programSite);
const browser = await launch();
// One load of each first, not counted: Chromium's own start-up (its GPU
// process, its first WebGL context) would fall on the first site alone.
for (const each of [floor, program]) {
    await load(browser, each);
    for (const list of [each.times, each.raw, each.gzip])
        list.length = 0;
}
for (let run = 0; run < runs; ++run) {
    for (const each of [floor, program])
        await load(browser, each);
    console.error(`run ${run + 1}/${runs}: floor ${floor.times.at(-1).toFixed(0)} ms, teplomery ${program.times.at(-1).toFixed(0)} ms`);
}
await browser.close();
floor.server.close();
program.server.close();

const time = { floor: median(floor.times), program: median(program.times) };
const raw = { floor: median(floor.raw), program: median(program.raw) };
const gzip = { floor: median(floor.gzip), program: median(program.gzip) };
const ratio = time.program / time.floor;
const extra = gzip.program - gzip.floor;
const row = (...cells) => console.log(cells.map((cell, i) => String(cell).padEnd(i ? 14 : 26)).join(""));
console.log(`Medians of ${runs} loads each, 1024 × 768, from 127.0.0.1, no cache:`);
row("", "floor", "teplomery", "program/floor", "target", "");
row("first panel (ms)", time.floor.toFixed(0), time.program.toFixed(0), `${ratio.toFixed(2)} ×`, "≤ 1.30 ×", ratio <= 1.3 ? "met" : "MISSED");
row("transfer, raw (MB)", mb(raw.floor), mb(raw.program), `+${mb(raw.program - raw.floor)} MB`, "", "");
row("transfer, gzip (MB)", mb(gzip.floor), mb(gzip.program), `+${mb(extra)} MB`, "≤ +1.50 MB", extra <= 1.5e6 ? "met" : "MISSED");
