// What the page test and the benchmark share: Debian's Chromium, started so
// that it reaches nothing but the site, and a static server for a staged site
// on 127.0.0.1.
import http from "node:http";
import fs from "node:fs";
import path from "node:path";
import { execFileSync } from "node:child_process";
import { chromium } from "playwright-core";

const types = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript",
    ".wasm": "application/wasm",
    ".png": "image/png",
    ".txt": "text/plain; charset=utf-8",
    ".zip": "application/zip",
    ".webmanifest": "application/manifest+json",
};

// Chromium on PATH, or where TEPLOMERY_CHROMIUM says; null when there is none.
export function findChromium() {
    if (process.env.TEPLOMERY_CHROMIUM)
        return fs.existsSync(process.env.TEPLOMERY_CHROMIUM) ? process.env.TEPLOMERY_CHROMIUM : null;
    try {
        return execFileSync("sh", ["-c", "command -v chromium"], { encoding: "utf8" }).trim();
    } catch {
        return null;
    }
}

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
    if (!headless())
        args.push("--force-renderer-accessibility");
    return args;
}

// Headless, or with TEPLOMERY_HEADED=1 in windows on $DISPLAY, where a window
// manager can minimise them and a screen reader can read them.
export function headless() {
    return process.env.TEPLOMERY_HEADED !== "1";
}

export async function launch() {
    const executablePath = findChromium();
    if (!executablePath)
        throw new Error("Chromium is not installed (chromium on PATH, or TEPLOMERY_CHROMIUM)");
    return chromium.launch({ executablePath, headless: headless(), args: launchArguments() });
}

// Serves the folder on a free port; resolves to { base, server }. Each
// response's path and size go to served, when given. server.folder may be
// changed to serve another folder at the same address.
export function serve(folder, served = null) {
    const server = http.createServer((request, response) => {
        const root = server.folder;
        const name = decodeURIComponent(new URL(request.url, "http://x").pathname);
        let file = path.join(root, name);
        if (!file.startsWith(root)) {
            response.writeHead(403).end();
            return;
        }
        if (fs.existsSync(file) && fs.statSync(file).isDirectory())
            file = path.join(file, "index.html");
        fs.readFile(file, (error, body) => {
            if (error) {
                response.writeHead(404).end();
                return;
            }
            response.writeHead(200, {
                "Content-Type": types[path.extname(file)] || "application/octet-stream",
                "Content-Length": body.length,
                "Cache-Control": "no-store",
            });
            response.end(body);
            if (served)
                served.push({ file: path.relative(root, file), bytes: body.length });
        });
    });
    server.folder = path.resolve(folder);
    return new Promise(resolve => {
        server.listen(0, "127.0.0.1", () => resolve({ base: `http://127.0.0.1:${server.address().port}/`, server }));
    });
}

// A browser context that loads only from base: any other address is refused
// and kept in outside.
export async function siteContext(browser, base, options, outside) {
    const context = await browser.newContext(options);
    await context.route("**", route => {
        const url = route.request().url();
        if (url.startsWith(base) || url.startsWith("data:") || url.startsWith("blob:"))
            return route.continue();
        outside.push(url);
        return route.abort();
    });
    return context;
}
