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

export async function launch() {
    const executablePath = findChromium();
    if (!executablePath)
        throw new Error("Chromium is not installed (chromium on PATH, or TEPLOMERY_CHROMIUM)");
    const args = [
        // Qt draws through WebGL, which headless Chromium has only in software.
        "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
        // Nothing but the site: no updates, sync or prefetching of Google's.
        "--disable-background-networking", "--disable-component-update", "--disable-sync", "--no-first-run",
    ];
    if (process.getuid && process.getuid() === 0)
        args.push("--no-sandbox");
    return chromium.launch({ executablePath, headless: true, args });
}

// Serves the folder on a free port; resolves to { base, server }. Each
// response's path and size go to served, when given.
export function serve(folder, served = null) {
    const root = path.resolve(folder);
    const server = http.createServer((request, response) => {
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
