// SPDX-FileCopyrightText: 2026 The Teploměry developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Drives a staged site in headless Chromium for the page test:
//
//   node driver.mjs SITE_FOLDER
//
// (headed, or with sound, as browser.mjs says), or with TEPLOMERY_BROWSER=firefox
// or webkit in that browser (firefox.mjs, webkit.mjs, which carry out the
// commands that need no DevTools), which
// serves the folder on 127.0.0.1, says {"ready": true, "base": URL}, then
// reads one JSON command a line and answers each with one JSON line:
//   {"open": "index.html", "width": 1024, "height": 768, "deviceScaleFactor": 1, "locale": "cs-CZ"}
//   {"open": "index.html", "hideable": true, ...}  in a browser whose tabs hide as a user's do
//                                     (launchPlain), in that browser's own languages
//   {"open": "index.html", "browserArguments": [...], ...}  the same, with Chromium's options
//   {"open": "index.html", "initScript": "...", ...}  with a script of the test's run first in each page
//   {"open": "index.html", "throttle": {"bytesPerSecond": N, "latency": MS}, ...}  over a slow line
//   {"open": "index.html", "nginx": ["br", "gzip"], ...}  from a server that sends those compressed copies as
//                                     nginx does, in a browser with a fresh profile and its HTTP cache on: in
//                                     Chromium one of launchPlain's, where outside addresses do not resolve;
//                                     Firefox and WebKit start so for every page, the server their proxy (but
//                                     MiniBrowser's session under WebDriver is ephemeral, with no HTTP cache)
//   {"served": true}                 → {"value": [{file, status, encoding, bytes}] sent since last asked, or
//                                     since the page was opened
//   {"touch": "start"|"move"|"end", "x": X, "y": Y}   a finger on the page
//   {"console": true}                what the page said on its console since last asked, or since it was
//                                     opened (a page before may speak as it closes)
//   {"breakOff": true}               the .wasm's download breaks off halfway from now on
//   {"alter": "icon-512.png"}        that file is sent with one byte changed from now on ("" for none)
//   {"workerClock": -86400000}       the service worker's clock that far off from now on (0 for none)
//   {"hide": true}, {"show": true}    another tab in front of the page, or the page in front again
//   {"screenshot": "/tmp/a.png"}      the viewport in device pixels, as PNG
//   {"key": "ArrowDown"}
//   {"mouse": "move" | "down" | "up" | "click", "x": 10, "y": 20}
//   {"resize": {"width": 800, "height": 600}}
//   {"evaluate": "document.title"}    → {"value": ...}
//   {"outside": true}                 → {"value": [addresses asked for off the site]}
//   {"server": "stop"} or {"server": FOLDER}   the site goes away, or comes back from FOLDER
//   {"tab": "index.html"}             a new tab of the same browser with the HTTP cache off
//   {"reload": true}
//   {"installability": true}          → {"value": [Chromium's reasons it will not install the page]}
//   {"clicks": 40, "x": 10, "y": 20, "interval": 100}
//                                     → {"value": the most Web Audio sources playing at once after any click}
//   {"axe": true}                     → {"value": [axe-core's violations in the page as it is now]}
//   {"lighthouse": "mobile"|"desktop"} → {"value": {scores, failed, lcp, lcpElement, ...}}: Lighthouse's audit of
//                                     the site in a Chromium of its own, served as nginx serves its brotli copies
//   {"close": true}
// A command that fails answers {"error": "..."}. The page's console goes to
// standard error.
import readline from "node:readline";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { chromium } from "playwright-core";
import { keepToSite, launch, launchArguments, launchPlain, serve, siteContext } from "./browser.mjs";
import { axeViolations, lighthouseAudit } from "./audits.mjs";
import { findChromium } from "./chromium.mjs";
import { mouseAction, watch } from "./pages.mjs";

// Runs before any script of the page: keeps what the page does with Web
// Audio, for the test to read through __audio(), and suspends its sound on
// __suspendAudio().
const recorder = `(() => {
    const contexts = [];
    const sources = [];
    const entries = new WeakMap();
    if (window.AudioContext) {
        const Original = window.AudioContext;
        window.AudioContext = class extends Original {
            constructor(...options) { super(...options); contexts.push(this); }
        };
    }
    if (window.BaseAudioContext && window.AudioBufferSourceNode) {
        const create = BaseAudioContext.prototype.createBufferSource;
        BaseAudioContext.prototype.createBufferSource = function () {
            const node = create.call(this);
            entries.set(node, { started: false, stopped: false, ended: false, length: 0, sampleRate: 0, offset: 0, context: this });
            sources.push(node);
            node.addEventListener("ended", () => { entries.get(node).ended = true; });
            return node;
        };
        const start = AudioBufferSourceNode.prototype.start;
        AudioBufferSourceNode.prototype.start = function (when, offset, duration) {
            const entry = entries.get(this);
            if (entry) {
                entry.started = true;
                entry.offset = offset || 0;
                entry.length = this.buffer ? this.buffer.length : 0;
                entry.sampleRate = this.buffer ? this.buffer.sampleRate : 0;
            }
            return start.apply(this, arguments);
        };
        const stop = AudioBufferSourceNode.prototype.stop;
        AudioBufferSourceNode.prototype.stop = function () {
            const entry = entries.get(this);
            if (entry && entry.started)
                entry.stopped = true;
            return stop.apply(this, arguments);
        };
    }
    // As the browser does when the tab is hidden long or the device changes.
    window.__suspendAudio = () => Promise.all(contexts.map(context => context.suspend()));
    window.__audio = () => ({
        contexts: contexts.map(context => context.state),
        sources: sources.map(node => {
            const e = entries.get(node);
            return { started: e.started, playing: e.started && !e.stopped && !e.ended, length: e.length,
                     sampleRate: e.sampleRate, offset: e.offset, contextState: e.context.state };
        }),
    });
})();`;

// Runs before any script of the page as well: keeps the custom section
// "teplomery-test" of each WebAssembly module the page compiles, for the test
// to read through __wasmMarks.
const wasmMarks = `(() => {
    window.__wasmMarks = [];
    const keep = result => {
        const module = result instanceof WebAssembly.Module ? result : result && result.module;
        if (module)
            for (const section of WebAssembly.Module.customSections(module, "teplomery-test"))
                window.__wasmMarks.push(new TextDecoder().decode(section));
        return result;
    };
    for (const name of ["compile", "compileStreaming", "instantiate", "instantiateStreaming"]) {
        const original = WebAssembly[name];
        if (original)
            WebAssembly[name] = (...options) => original.apply(WebAssembly, options).then(keep);
    }
})();`;

// Runs before any script of the page: keeps what the page's
// Content-Security-Policy refused, for the test to read through __violations.
const violations = `(() => {
    window.__violations = [];
    document.addEventListener("securitypolicyviolation", event => window.__violations.push(
        \`\${event.effectiveDirective} refused \${event.blockedURI || "inline"} at \${event.sourceFile}:\${event.lineNumber}\`));
})();`;

const folder = process.argv[2];
if (!folder) {
    console.error("usage: node driver.mjs SITE_FOLDER");
    process.exit(2);
}

const served = [];
const { base, server } = await serve(folder, served);
const engine = process.env.TEPLOMERY_BROWSER || "chromium";
// Firefox's or WebKit's commands; Chromium's are run() below.
const other = engine === "chromium" ? null
    : await (await import(`./${engine}.mjs`)).start(base, server, [recorder, wasmMarks, violations]);
const browser = other ? null : await launch();
const outside = [];
let context = null;
let page = null;
// The browser of a hideable page, and the tab in front of it.
let plain = null;
let hider = null;

// The DevTools session that a page's touches go through.
let touchSession = null;

async function closePage() {
    if (plain) {
        await plain.stop();
        plain = null;
    } else if (context) {
        await context.close();
    }
    context = page = hider = touchSession = null;
}

// What the page has said on its console, and the errors it left unhandled,
// since the last {"console": true} or since it was opened.
const said = [];


async function run(command) {
    if ("open" in command) {
        await closePage();
        outside.length = 0;
        said.length = 0;
        const viewport = { width: command.width || 1024, height: command.height || 768 };
        if (command.nginx) {
            // Routing would turn the HTTP cache off, so the outside is kept
            // away by the resolver instead, and noted here.
            plain = await launchPlain([`--host-resolver-rules=MAP * ~NOTFOUND, EXCLUDE ${new URL(base).hostname}`]);
            context = plain.context;
            context.on("request", request => {
                const url = request.url();
                if (!url.startsWith(base) && !url.startsWith("data:") && !url.startsWith("blob:"))
                    outside.push(url);
            });
        } else if (command.hideable || command.browserArguments) {
            plain = await launchPlain(command.browserArguments || []);
            context = plain.context;
            await keepToSite(context, base, outside);
        } else {
            context = await siteContext(browser, base, {
                viewport, deviceScaleFactor: command.deviceScaleFactor || 1, locale: command.locale || "cs-CZ",
            }, outside);
        }
        await context.addInitScript(recorder);
        await context.addInitScript(wasmMarks);
        await context.addInitScript(violations);
        if (command.initScript)
            await context.addInitScript(command.initScript);
        page = await context.newPage();
        if (plain)
            await page.setViewportSize(viewport);
        watch(page, said);
        if (command.throttle) {
            // A school line: the bandwidth in bytes per second, and a delay.
            const session = await context.newCDPSession(page);
            await session.send("Network.enable");
            await session.send("Network.emulateNetworkConditions", {
                offline: false, latency: command.throttle.latency, downloadThroughput: command.throttle.bytesPerSecond,
                uploadThroughput: command.throttle.bytesPerSecond,
            });
        }
        await page.goto(new URL(command.open, base).href);
        return {};
    }
    if ("close" in command) {
        await closePage();
        await browser.close();
        server.close();
        return {};
    }
    if ("console" in command)
        return { value: said.splice(0) };
    if (!page)
        throw new Error("no page open");
    if ("screenshot" in command) {
        await page.screenshot({ path: command.screenshot, scale: "device" });
        return {};
    }
    if ("key" in command) {
        await page.keyboard.press(command.key);
        return {};
    }
    if ("mouse" in command) {
        await mouseAction(page.mouse, command);
        return {};
    }
    if ("touch" in command) {
        // One finger, through Chromium's own touch input.
        touchSession = touchSession || await page.context().newCDPSession(page);
        const type = { start: "touchStart", move: "touchMove", end: "touchEnd" }[command.touch];
        if (!type)
            throw new Error(`no touch action ${command.touch}`);
        await touchSession.send("Input.dispatchTouchEvent", {
            type, touchPoints: command.touch === "end" ? [] : [{ x: command.x, y: command.y }],
        });
        return {};
    }
    if ("resize" in command) {
        await page.setViewportSize(command.resize);
        return {};
    }
    if ("evaluate" in command)
        return { value: await page.evaluate(command.evaluate) };
    if ("accessibility" in command) {
        // The tree a screen reader meets, as Chromium's DevTools protocol gives it.
        const session = await page.context().newCDPSession(page);
        const { nodes } = await session.send("Accessibility.getFullAXTree");
        await session.detach();
        const property = (node, name) => ((node.properties || []).find(p => p.name === name) || { value: {} }).value.value;
        return {
            value: nodes.filter(node => !node.ignored && node.role && ["slider", "button"].includes(node.role.value))
                .map(node => ({
                    role: node.role.value, name: node.name ? node.name.value : "",
                    value: node.value ? node.value.value : null, focused: property(node, "focused") === true,
                    min: property(node, "valuemin"), max: property(node, "valuemax"),
                })),
        };
    }
    if ("tab" in command) {
        page = await context.newPage();
        watch(page, said);
        const session = await context.newCDPSession(page);
        await session.send("Network.enable");
        await session.send("Network.setCacheDisabled", { cacheDisabled: true });
        await page.goto(new URL(command.tab, base).href);
        return {};
    }
    if ("reload" in command) {
        await page.reload();
        return {};
    }
    if ("installability" in command) {
        // Chromium installs nothing from a private window, which every other
        // context here is: this one keeps a profile, thrown away after.
        const profile = fs.mkdtempSync(path.join(os.tmpdir(), "teplomery-profile-"));
        const own = await chromium.launchPersistentContext(profile, {
            executablePath: findChromium(), headless: true, args: launchArguments(),
        });
        try {
            const tab = await own.newPage();
            await tab.goto(base);
            await tab.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 60000 });
            const session = await own.newCDPSession(tab);
            const { installabilityErrors } = await session.send("Page.getInstallabilityErrors");
            return { value: installabilityErrors.map(error => error.errorId) };
        } finally {
            await own.close();
            fs.rmSync(profile, { recursive: true, force: true });
        }
    }
    if ("hide" in command) {
        hider = await context.newPage();
        return {};
    }
    if ("show" in command) {
        await page.bringToFront();
        await hider.close();
        hider = null;
        return {};
    }
    if ("outside" in command)
        return { value: [...outside] };
    throw new Error(`unknown command ${JSON.stringify(command)}`);
}

// The commands that are the same in every browser, the server's and those
// made of others.
async function carryOut(command) {
    const inBrowser = other || run;
    if ("open" in command) {
        // What the browser before asks for as it goes, a look for a newer
        // worker that was under way, is not what this page was sent.
        await (other ? other.close() : closePage());
        served.length = 0;
        server.nginx = command.nginx || null;
    }
    if ("served" in command)
        return { value: served.splice(0) };
    if ("axe" in command)
        return { value: await axeViolations(inBrowser) };
    if ("lighthouse" in command) {
        const plain = server.nginx;
        server.nginx = ["br", "gzip"];
        try {
            return { value: await lighthouseAudit(base, command.lighthouse) };
        } finally {
            server.nginx = plain;
        }
    }
    if ("breakOff" in command) {
        server.breakOff = command.breakOff;
        return {};
    }
    if ("alter" in command) {
        server.altered = command.alter;
        return {};
    }
    if ("workerClock" in command) {
        server.workerClock = command.workerClock;
        return {};
    }
    if ("server" in command) {
        if (command.server === "stop") {
            await new Promise(resolve => { server.close(resolve); server.closeAllConnections(); });
        } else {
            server.folder = path.resolve(command.server);
            if (!server.listening)
                await new Promise(resolve => server.listen(new URL(base).port, "127.0.0.1", resolve));
        }
        return {};
    }
    if ("clicks" in command) {
        let most = 0;
        for (let i = 0; i < command.clicks; ++i) {
            const due = Date.now() + command.interval;
            await inBrowser({ mouse: "click", x: command.x, y: command.y });
            const { value } = await inBrowser({ evaluate: "__audio().sources.filter(source => source.playing).length" });
            most = Math.max(most, value);
            await new Promise(resolve => setTimeout(resolve, Math.max(0, due - Date.now())));
        }
        return { value: most };
    }
    return inBrowser(command);
}

console.log(JSON.stringify({ ready: true, base }));
for await (const line of readline.createInterface({ input: process.stdin })) {
    if (!line.trim())
        continue;
    let answer;
    let command = {};
    try {
        command = JSON.parse(line);
        answer = await carryOut(command);
    } catch (error) {
        answer = { error: String(error.message || error).split("\n")[0] };
    }
    console.log(JSON.stringify(answer));
    if ("close" in command)
        break;
}
if (other) {
    await other.close();
} else {
    await closePage();
    if (browser.isConnected())
        await browser.close();
}
server.close();
