// SPDX-FileCopyrightText: 2026 The Teploměry developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What the page test and the benchmark share: Debian's Chromium, started so
// that it reaches nothing but the site, and a static server for a staged site
// on 127.0.0.1.
import http from "node:http";
import crypto from "node:crypto";
import fs from "node:fs";
import path from "node:path";
import { spawn } from "node:child_process";
import os from "node:os";
import { chromium } from "playwright-core";
import { findChromium } from "./chromium.mjs";

const types = {
    ".html": "text/html; charset=utf-8",
    ".css": "text/css; charset=utf-8",
    ".js": "text/javascript",
    ".wasm": "application/wasm",
    ".png": "image/png",
    ".txt": "text/plain; charset=utf-8",
    ".zip": "application/zip",
    ".webmanifest": "application/manifest+json",
};

// Chromium's options: WebGL in software, since Qt draws through it, and
// nothing but the site: no updates, sync or prefetching of Google's.
export function launchArguments() {
    const args = [
        "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
        "--disable-background-networking", "--disable-component-update", "--disable-sync", "--no-first-run",
    ];
    if (process.getuid && process.getuid() === 0)
        args.push("--no-sandbox");
    // Windows on a display give their pages to a screen reader there, whether
    // or not Chromium saw one come up.
    if (headed())
        args.push("--force-renderer-accessibility");
    return args;
}

function headed() {
    return process.env.TEPLOMERY_HEADED === "1";
}

// Headless, or with TEPLOMERY_HEADED=1 in windows on $DISPLAY, where a screen
// reader can read them; muted, as Playwright starts it, unless TEPLOMERY_SOUND=1,
// when the sound goes to the sound server that PULSE_SERVER names.
export async function launch() {
    return chromium.launch({
        executablePath: chromiumOrFail(), headless: !headed(), args: launchArguments(),
        ignoreDefaultArgs: process.env.TEPLOMERY_SOUND === "1" ? ["--mute-audio"] : [],
    });
}

function chromiumOrFail() {
    const executablePath = findChromium();
    if (!executablePath)
        throw new Error("Chromium is not installed (chromium on PATH, or TEPLOMERY_CHROMIUM)");
    return executablePath;
}

// Chromium started as a user starts it, and only then reached through
// DevTools: Playwright's own launch turns on focus emulation in every tab,
// which keeps a tab visible when another is in front. Here the tabs of the
// browser's own context hide and show as a user's do. Resolves to
// { browser, context, stop, endpoint }, the last DevTools' address, for
// another client such as Lighthouse.
export async function launchPlain(extraArguments = []) {
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), "teplomery-profile-"));
    const args = [...launchArguments(), "--remote-debugging-port=0", `--user-data-dir=${profile}`, "--window-size=1024,768",
                  ...extraArguments];
    if (!headed())
        args.push("--headless");
    if (process.env.TEPLOMERY_SOUND !== "1")
        args.push("--mute-audio");
    const child = spawn(chromiumOrFail(), [...args, "about:blank"], { stdio: ["ignore", "ignore", "pipe"] });
    const endpoint = await new Promise((resolve, reject) => {
        let said = "";
        child.stderr.on("data", data => {
            said += data;
            const found = said.match(/DevTools listening on (ws:\S+)/);
            if (found)
                resolve(found[1]);
        });
        child.on("exit", () => reject(new Error(`Chromium ended before it listened: ${said.slice(-300)}`)));
    });
    const browser = await chromium.connectOverCDP(endpoint, { noDefaults: true });
    const stop = async () => {
        // Closed as a user closes it, so that it has written its profile when
        // it ends; killed if it has not ended in ten seconds.
        if (child.exitCode === null) {
            const ended = new Promise(resolve => child.once("exit", resolve));
            const killer = setTimeout(() => child.kill("SIGKILL"), 10000);
            const session = await browser.newBrowserCDPSession().catch(() => null);
            await (session ? session.send("Browser.close") : Promise.reject()).catch(() => child.kill());
            await ended;
            clearTimeout(killer);
        }
        await browser.close().catch(() => {});
        // A thrown-away profile that its helpers still write to is no failure of the page's.
        try {
            fs.rmSync(profile, { recursive: true, force: true, maxRetries: 10, retryDelay: 100 });
        } catch (error) {
            process.stderr.write(`left ${profile}: ${error.message}\n`);
        }
    };
    return { browser, context: browser.contexts()[0], stop, endpoint };
}

// Serves the folder on a free port; resolves to { base, server }. Each
// response's path, status, encoding and body bytes go to served, when given.
// server.folder may be changed to serve another folder at the same address;
// with server.breakOff set, the .wasm's download breaks off halfway, its whole
// length announced. By default nothing is cached; with server.nginx set to the
// encodings whose copies it sends (["br", "gzip"], or ["gzip"]), it serves as
// nginx with gzip_static and brotli_static does: the .br or .gz copy beside a
// file, where the browser takes that encoding, with validators and 304 for a
// copy the browser has. With server.inject set to scripts, each page has them first
// in its head, for a browser that runs no script of the test's before the
// page's own, and the service worker keeps the page by that page's hash. The
// server is a proxy too, for a browser that cannot keep to the site itself:
// what it is asked for elsewhere it refuses and keeps in server.outside. As
// a proxy that rewrites a file would, with server.altered set to a file of
// the site it sends that file with one byte changed; with server.workerClock
// set to milliseconds, the service worker's clock is that far off the
// machine's (neither touches the compressed copies). Every answer carries the
// security headers of the README's server lines.
const sha256 = bytes => crypto.createHash("sha256").update(bytes).digest("hex");

// The headers that the README tells a school to send, read from its nginx
// lines, so that the page is tested under what schools copy.
const securityHeaders = (() => {
    const readme = fs.readFileSync(new URL("../../README.md", import.meta.url), "utf8");
    const headers = {};
    for (const [, name, value] of readme.matchAll(/^ +add_header (\S+) "?(.*?)"? always;$/gm))
        headers[name] = value;
    if (!headers["Content-Security-Policy"] || !headers["X-Content-Type-Options"])
        throw new Error("the README's nginx lines send no Content-Security-Policy or X-Content-Type-Options");
    return headers;
})();

// The policy, allowing the test's own scripts put first in a page, by their
// hashes, and nothing else besides.
function securityHeadersWith(scripts) {
    if (!scripts.length)
        return securityHeaders;
    const hashes = scripts.map(script => `'sha256-${crypto.createHash("sha256").update(script).digest("base64")}'`);
    const policy = securityHeaders["Content-Security-Policy"].replace(/script-src ([^;]*)/, `script-src $1 ${hashes.join(" ")}`);
    return { ...securityHeaders, "Content-Security-Policy": policy };
}

// The worker's Date that far off the real one, put first in the worker.
const clockOff = milliseconds => `((Real, off) => {
    self.Date = class extends Real {
        constructor(...time) { super(...(time.length ? time : [Real.now() + off])); }
        static now() { return Real.now() + off; }
    };
})(Date, ${milliseconds});\n`;

// A page with the test's scripts first, and the service worker knowing that page by its hash.
function injected(file, body, scripts) {
    const inject = scripts.map(script => `<script>${script}</script>`).join("\n");
    const withScripts = page => Buffer.from(String(page).replace("<head>", `<head>\n${inject}`));
    if (file.endsWith(".html"))
        return withScripts(body);
    const page = path.join(path.dirname(file), "index.html");
    if (path.basename(file) !== "sw.js" || !fs.existsSync(page))
        return body;
    const original = fs.readFileSync(page);
    return Buffer.from(String(body).replaceAll(sha256(original), sha256(withScripts(original))));
}

export function serve(folder, served = null) {
    const server = http.createServer((request, response) => {
        const root = server.folder;
        const address = new URL(request.url, "http://x");
        if (request.url.startsWith("http://") && address.host !== `127.0.0.1:${server.address().port}`) {
            server.outside.push(request.url);
            response.writeHead(403).end();
            return;
        }
        const name = decodeURIComponent(address.pathname);
        let file = path.join(root, name);
        if (!file.startsWith(root)) {
            response.writeHead(403).end();
            return;
        }
        if (fs.existsSync(file) && fs.statSync(file).isDirectory())
            file = path.join(file, "index.html");
        const accepted = (request.headers["accept-encoding"] || "").split(",").map(each => each.trim().split(";")[0]);
        const encoding = (server.nginx || []).find(each => accepted.includes(each)
            && fs.existsSync(file + (each === "br" ? ".br" : ".gz")));
        const sent = encoding ? file + (encoding === "br" ? ".br" : ".gz") : file;
        fs.readFile(sent, (error, body) => {
            if (error) {
                response.writeHead(404).end();
                return;
            }
            if (server.inject && !encoding)
                body = injected(file, body, server.inject);
            if (server.altered && !encoding && path.relative(root, file) === server.altered)
                body[body.length >> 1] ^= 0xff;
            if (server.workerClock && !encoding && path.basename(file) === "sw.js")
                body = Buffer.concat([Buffer.from(clockOff(server.workerClock)), body]);
            const headers = {
                "Content-Type": types[path.extname(file)] || "application/octet-stream",
                ...securityHeadersWith(server.inject || []),
            };
            let status = 200;
            if (server.nginx) {
                const { mtime, size } = fs.statSync(sent);
                Object.assign(headers, {
                    "ETag": `"${Math.floor(mtime / 1000).toString(16)}-${size.toString(16)}"`,
                    "Last-Modified": mtime.toUTCString(), "Vary": "Accept-Encoding",
                }, encoding ? { "Content-Encoding": encoding } : {});
                if (request.headers["if-none-match"] === headers.ETag)
                    status = 304;
            } else {
                headers["Cache-Control"] = "no-store";
            }
            if (status === 200)
                headers["Content-Length"] = body.length;
            response.writeHead(status, headers);
            if (server.breakOff && file.endsWith(".wasm")) {
                response.write(body.subarray(0, body.length >> 1), () => response.destroy());
                return;
            }
            response.end(status === 200 ? body : undefined);
            if (served)
                served.push({ file: path.relative(root, file), status, encoding: encoding || "", bytes: status === 200 ? body.length : 0 });
        });
    });
    server.on("connect", (request, socket) => {
        server.outside.push(`https://${request.url}`);
        socket.end("HTTP/1.1 403 Forbidden\r\n\r\n");
    });
    server.folder = path.resolve(folder);
    server.outside = [];
    return new Promise(resolve => {
        server.listen(0, "127.0.0.1", () => resolve({ base: `http://127.0.0.1:${server.address().port}/`, server }));
    });
}

// A browser context that loads only from base: any other address is refused
// and kept in outside.
export async function siteContext(browser, base, options, outside) {
    const context = await browser.newContext(options);
    await keepToSite(context, base, outside);
    return context;
}

export async function keepToSite(context, base, outside) {
    await context.route("**", route => {
        const url = route.request().url();
        if (url.startsWith(base) || url.startsWith("data:") || url.startsWith("blob:"))
            return route.continue();
        outside.push(url);
        return route.abort();
    });
}
