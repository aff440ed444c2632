// SPDX-FileCopyrightText: 2026 The Teploměry developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Loads the program's site and the floor's in turn (floor, program, floor, …)
// in Chromium and prints, against the targets:
// - on the fast local line, each load in a fresh context without a cache or a
//   service worker, the medians of the bytes transferred and of the time from
//   navigation to the first painted panel;
// - a first visit from a fresh profile to a server that sends brotli and gzip
//   copies as nginx does, and to one that sends gzip only: every file and how
//   often it was sent, the service worker's filling included, and the next
//   visit's bytes;
// - the first panel over a school's line (10 Mbit/s, 40 ms), from a fresh
//   profile each time, against the floor's on the same line;
// - Lighthouse's mobile and desktop presets on each site, served with brotli
//   copies: the performance score, the first and the largest contentful paint
//   (the program's is the panel's still; the floor has none).
//
//   node measure.mjs PROGRAM_SITE FLOOR_SITE [RUNS]
import fs from "node:fs";
import path from "node:path";
import zlib from "node:zlib";
import { lighthouseAudit } from "../../tests/web/audits.mjs";
import { launch, launchPlain, serve, siteContext } from "../../tests/web/browser.mjs";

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

// The page's largest contentful paint, the program's still; null on the floor's page, which has none.
const largestPaint = page => page.evaluate(() => new Promise(resolve => {
    new PerformanceObserver(list => resolve(list.getEntries().at(-1).startTime))
        .observe({ type: "largest-contentful-paint", buffered: true });
    setTimeout(() => resolve(null), 500);
}));

async function site(name, folder) {
    const served = [];
    const { base, server } = await serve(folder, served);
    return { name, folder, base, server, served, times: [], stills: [], raw: [], gzip: [] };
}

const sum = list => list.reduce((total, response) => total + response.bytes, 0);

// A load on the fast local line, in a fresh context of the one browser with
// the cache off. The service worker is kept out: without a cache it could
// only fetch the site again, and what it costs is the first visit's to tell.
async function load(browser, site) {
    const outside = [];
    site.served.length = 0;
    const context = await siteContext(browser, site.base,
        { viewport: { width: 1024, height: 768 }, locale: "cs-CZ", serviceWorkers: "block" }, outside);
    await context.addInitScript(probe);
    const page = await context.newPage();
    await page.goto(site.base + "index.html", { waitUntil: "commit" });
    await page.waitForFunction(() => window.__firstPanel !== undefined, null, { timeout: 180000, polling: 100 });
    site.times.push(await page.evaluate(() => window.__firstPanel));
    // The largest contentful paint, the program's still; none on the floor's page.
    site.stills.push(await largestPaint(page));
    site.raw.push(sum(site.served));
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
const signedMb = bytes => `${bytes < 0 ? "−" : "+"}${mb(Math.abs(bytes))} MB`;

// A first visit as a pupil's browser makes it: a fresh profile with its HTTP
// cache, outside addresses unresolved, over the given line; resolves when the
// panel is painted and, with untilKept, when the service worker has kept the
// site. Resolves to { time, page, stop }.
async function freshVisit(site, { line = null, untilKept = false } = {}) {
    site.served.length = 0;
    const plain = await launchPlain([`--host-resolver-rules=MAP * ~NOTFOUND, EXCLUDE ${new URL(site.base).hostname}`]);
    await plain.context.addInitScript(probe);
    const page = await plain.context.newPage();
    await page.setViewportSize({ width: 1024, height: 768 });
    if (line) {
        const session = await plain.context.newCDPSession(page);
        await session.send("Network.enable");
        await session.send("Network.emulateNetworkConditions", {
            offline: false, latency: line.latency, downloadThroughput: line.bytesPerSecond, uploadThroughput: line.bytesPerSecond,
        });
    }
    await page.goto(site.base + "index.html", { waitUntil: "commit" });
    await page.waitForFunction(() => window.__firstPanel !== undefined, null, { timeout: 300000, polling: 100 });
    const time = await page.evaluate(() => window.__firstPanel);
    const still = await largestPaint(page);
    if (untilKept)
        await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 300000, polling: 100 });
    return { time, still, page, stop: plain.stop };
}

const kb = bytes => (bytes / 1e3).toFixed(1);

// Every file of a first visit and the next one, over a server sending these encodings.
async function firstVisit(site, encodings) {
    site.server.nginx = encodings;
    const visit = await freshVisit(site, { untilKept: true });
    const first = [...site.served];
    site.served.length = 0;
    await visit.page.reload({ waitUntil: "commit" });
    await visit.page.waitForFunction(() => window.__firstPanel !== undefined, null, { timeout: 300000, polling: 100 });
    const next = [...site.served];
    await visit.stop();
    site.server.nginx = null;
    const sent = new Map();
    for (const response of first) {
        const entry = sent.get(response.file) || { times: 0, bytes: 0, encoding: response.encoding };
        entry.bytes += response.bytes;
        entry.times += response.status === 200 ? 1 : 0;
        sent.set(response.file, entry);
    }
    return { sent, first: sum(first), next: sum(next) };
}

const floor = await site("floor", floorSite);
const program = await site("teplomery", programSite);
const browser = await launch();
// One load of each first, not counted: Chromium's own start-up (its GPU
// process, its first WebGL context) would fall on the first site alone.
for (const each of [floor, program]) {
    await load(browser, each);
    for (const list of [each.times, each.stills, each.raw, each.gzip])
        list.length = 0;
}
for (let run = 0; run < runs; ++run) {
    for (const each of [floor, program])
        await load(browser, each);
    console.error(`run ${run + 1}/${runs}: floor ${floor.times.at(-1).toFixed(0)} ms, teplomery ${program.times.at(-1).toFixed(0)} ms`);
}
await browser.close();

const time = { floor: median(floor.times), program: median(program.times) };
const raw = { floor: median(floor.raw), program: median(program.raw) };
const gzip = { floor: median(floor.gzip), program: median(program.gzip) };
const ratio = time.program / time.floor;
const extra = gzip.program - gzip.floor;
const row = (...cells) => console.log(cells.map((cell, i) => String(cell).padEnd(i ? 14 : 26)).join(""));
console.log(`Medians of ${runs} loads each, 1024 × 768, from 127.0.0.1, no cache, no service worker:`);
row("", "floor", "teplomery", "program/floor", "target", "");
const still = each => (each.stills.every(value => value !== null) ? median(each.stills).toFixed(0) : "none");
row("largest contentful (ms)", still(floor), still(program), "", "", "");
row("first panel (ms)", time.floor.toFixed(0), time.program.toFixed(0), `${ratio.toFixed(2)} ×`, "≤ 1.30 ×", ratio <= 1.3 ? "met" : "MISSED");
row("transfer, raw (MB)", mb(raw.floor), mb(raw.program), signedMb(raw.program - raw.floor), "", "");
row("transfer, gzip (MB)", mb(gzip.floor), mb(gzip.program), signedMb(extra), "≤ +1.50 MB", extra <= 1.5e6 ? "met" : "MISSED");

// Lighthouse on each site, as a school serves it, with brotli copies.
const audits = Math.min(runs, 3);
console.log(`\nLighthouse (simulated throttling), brotli and gzip copies, medians of ${audits}:`);
row("", "preset", "performance", "FCP (ms)", "LCP (ms)", "");
for (const each of [floor, program]) {
    each.server.nginx = ["br", "gzip"];
    for (const preset of ["mobile", "desktop"]) {
        const found = [];
        for (let run = 0; run < audits; ++run)
            found.push(await lighthouseAudit(each.base, preset));
        const middle = take => {
            const values = found.map(take);
            return values.some(value => value === null) ? "none" : median(values).toFixed(0);
        };
        row(each.name, preset, middle(audit => audit.scores.performance === null ? null : audit.scores.performance * 100),
            middle(audit => audit.fcp), middle(audit => audit.lcp), "");
    }
    each.server.nginx = null;
}

// A class's first visits: the program's site alone, as a school serves it.
const budgets = { "br,gzip": 3.0e6, gzip: 3.6e6 };
for (const encodings of [["br", "gzip"], ["gzip"]]) {
    const visit = await firstVisit(program, encodings);
    const budget = budgets[encodings.join(",")];
    const twice = [...visit.sent].filter(([, entry]) => entry.times > 1).map(([file]) => file);
    console.log(`\nFirst visit from a fresh profile, a server sending ${encodings.join(" and ")} copies:`);
    for (const [file, entry] of [...visit.sent].sort((a, b) => b[1].bytes - a[1].bytes))
        console.log(`  ${file.padEnd(24)}${kb(entry.bytes).padStart(9)} kB  ${entry.encoding || "plain"}, sent ${entry.times} ×`);
    console.log(`  ${"in all".padEnd(24)}${mb(visit.first).padStart(9)} MB  target ≤ ${mb(budget)} MB: ${visit.first <= budget ? "met" : "MISSED"}`);
    console.log(`  each file sent once: ${twice.length ? `MISSED (${twice.join(", ")})` : "met"}`);
    console.log(`  the next visit: ${kb(visit.next)} kB, target < 50 kB: ${visit.next < 50e3 ? "met" : "MISSED"}`);
}

// The first panel over a school's line, floor and program in turn, each from a fresh profile.
const schoolLine = { bytesPerSecond: 10e6 / 8, latency: 40 };
const slow = { floor: [], program: [] };
const slowStills = { floor: [], program: [] };
for (const each of [floor, program])
    each.server.nginx = ["br", "gzip"];
for (let run = 0; run < runs; ++run) {
    for (const [name, each] of [["floor", floor], ["program", program]]) {
        const visit = await freshVisit(each, { line: schoolLine });
        slow[name].push(visit.time);
        slowStills[name].push(visit.still);
        await visit.stop();
    }
    console.error(`school line ${run + 1}/${runs}: floor ${slow.floor.at(-1).toFixed(0)} ms, teplomery ${slow.program.at(-1).toFixed(0)} ms`);
}
floor.server.close();
program.server.close();
const slowRatio = median(slow.program) / median(slow.floor);
console.log(`\nFirst panel over 10 Mbit/s and 40 ms, brotli and gzip copies, fresh profiles, medians of ${runs}:`);
row("", "floor", "teplomery", "program/floor", "target", "");
const slowStill = name => (slowStills[name].every(value => value !== null) ? median(slowStills[name]).toFixed(0) : "none");
row("largest contentful (ms)", slowStill("floor"), slowStill("program"), "", "", "");
row("first panel (ms)", median(slow.floor).toFixed(0), median(slow.program).toFixed(0), `${slowRatio.toFixed(2)} ×`, "≤ 0.80 ×",
    slowRatio <= 0.8 ? "met" : "MISSED");
