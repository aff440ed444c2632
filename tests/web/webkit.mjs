// SPDX-FileCopyrightText: 2026 The Teploměry developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The page test's commands in WebKitGTK's MiniBrowser, over W3C WebDriver
// (Debian's webkit2gtk-driver): MiniBrowser where TEPLOMERY_MINIBROWSER says,
// else where libwebkit2gtk-4.1-0 puts it.
//
//   node webkit.mjs
//
// prints the path, or exits 1 when there is none or no WebKitWebDriver.
//
// WebDriver has no scripts run before the page's, no console and no say in
// the browser's requests: the test's server puts the scripts first in the
// page, one of them keeps what the page says on its console, and the server
// is the browser's proxy, refusing any request that leaves the site.
import fs from "node:fs";
import net from "node:net";
import os from "node:os";
import path from "node:path";
import { execFileSync, spawn } from "node:child_process";
import { printWhenRun, quieterMachine } from "./find.mjs";

// Null when there is none.
export function find() {
    const browser = process.env.TEPLOMERY_MINIBROWSER || "/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser";
    try {
        execFileSync("sh", ["-c", "command -v WebKitWebDriver"], { stdio: "ignore" });
    } catch {
        return null;
    }
    return fs.existsSync(browser) ? browser : null;
}

// Keeps what the page says on its console and the rejections it leaves
// unhandled, for __takeSaid().
const consoleKeeper = `(() => {
    const said = [];
    for (const [method, type] of [["log", "log"], ["info", "info"], ["debug", "debug"], ["warn", "warning"],
                                  ["error", "error"]]) {
        const original = console[method];
        console[method] = (...parts) => {
            said.push(type + ": " + parts.map(String).join(" "));
            return original.apply(console, parts);
        };
    }
    addEventListener("error", event => said.push("unhandled: " + event.message));
    addEventListener("unhandledrejection", event => said.push("unhandled rejection: " + String(event.reason)));
    window.__takeSaid = () => said.splice(0);
})();`;

// WebDriver's codes of the keys the test presses, by Playwright's names.
const keyCodes = {
    ArrowDown: "\uE015", ArrowUp: "\uE013", End: "\uE010", Home: "\uE011", Tab: "\uE004", Shift: "\uE008",
    Enter: "\uE007", Space: " ",
};

// MiniBrowser's toolbar above the page.
const toolbar = 38;

function freePort() {
    return new Promise((resolve, reject) => {
        const probe = net.createServer().once("error", reject);
        probe.listen(0, "127.0.0.1", () => {
            const { port } = probe.address();
            probe.close(() => resolve(port));
        });
    });
}

// The page's languages are MiniBrowser's locale, which glibc makes only from
// a compiled locale: compiled here, in a folder of the driver's own.
function localeFor(locales, tag) {
    const name = `${tag.replace("-", "_")}.UTF-8`;
    if (!fs.existsSync(path.join(locales, name)))
        execFileSync("localedef", ["-i", tag.replace("-", "_"), "-f", "UTF-8", path.join(locales, name)]);
    return name;
}

export async function start(base, server, initScripts) {
    let driver = null;
    const locales = fs.mkdtempSync(path.join(os.tmpdir(), "teplomery-locales-"));
    // However the driver's script ends, WebKitWebDriver ends with it.
    process.on("exit", () => {
        if (driver)
            driver.kill();
        fs.rmSync(locales, { recursive: true, force: true });
    });
    let session = null;
    let endpoint = "";

    async function call(method, where, body) {
        const response = await fetch(`${endpoint}/session${where}`, {
            method, headers: { "Content-Type": "application/json" }, body: body && JSON.stringify(body),
        });
        const { value } = await response.json();
        if (value && value.error)
            throw new Error(`${value.error}: ${value.message}`);
        return value;
    }

    // Ending the driver leaves MiniBrowser running: the session goes first.
    async function closeBrowser() {
        if (session)
            await call("DELETE", `/${session}`).catch(() => {});
        if (driver && driver.exitCode === null) {
            const ended = new Promise(resolve => driver.once("exit", resolve));
            driver.kill();
            await ended;
        }
        driver = session = null;
    }

    const inSession = (method, where, body) => call(method, `/${session}${where}`, body);
    const actions = list => inSession("POST", "/actions", { actions: list });
    const evaluate = expression => inSession("POST", "/execute/sync", { script: `return (${expression});`, args: [] });

    // The window's size for a page of that size, its toolbar added. The page
    // takes its new size a moment after the window: on a busy machine it still
    // had the old one when asked at once (a loaded run's resize).
    async function sizePage(width, height) {
        await inSession("POST", "/window/rect", { width, height: height + toolbar });
        for (const due = Date.now() + 30000; ;) {
            const [innerWidth, innerHeight] = await evaluate("[innerWidth, innerHeight]");
            if (innerWidth === width && innerHeight === height)
                return;
            if (Date.now() > due)
                throw new Error(`the page is ${innerWidth}×${innerHeight}, not ${width}×${height}`);
            await new Promise(resolve => setTimeout(resolve, 100));
        }
    }

    async function run(command) {
        if ("open" in command) {
            // A browser of its own for each page, at its pixel ratio and in
            // its languages, with nothing kept from the one before.
            await closeBrowser();
            server.outside.length = 0;
            server.inject = [consoleKeeper, ...initScripts, command.initScript].filter(Boolean);
            const port = await freePort();
            endpoint = `http://127.0.0.1:${port}`;
            const language = localeFor(locales, command.locale || "cs-CZ");
            // Its output through the driver's own, so that a driver left
            // behind holds no pipe of the test's open.
            driver = spawn("WebKitWebDriver", [`--port=${port}`], {
                stdio: ["ignore", "pipe", "pipe"],
                env: {
                    ...process.env, ...quieterMachine, GDK_SCALE: String(command.deviceScaleFactor || 1),
                    LOCPATH: locales, LANG: language, LC_ALL: language,
                },
            });
            driver.stdout.pipe(process.stderr);
            driver.stderr.pipe(process.stderr);
            const proxy = new URL(base).host;
            for (const due = Date.now() + 30000; !session;) {
                try {
                    ({ sessionId: session } = await call("POST", "", {
                        capabilities: { alwaysMatch: {
                            "webkitgtk:browserOptions": { binary: find(), args: ["--automation", `--proxy=http://${proxy}`] },
                            // Within the page test's wait for an answer, not five minutes.
                            timeouts: { pageLoad: 50000 },
                        } },
                    }));
                } catch (error) {
                    if (Date.now() > due)
                        throw error;
                    await new Promise(resolve => setTimeout(resolve, 100));
                }
            }
            await sizePage(command.width || 1024, command.height || 768);
            await inSession("POST", "/url", { url: new URL(command.open, base).href });
            return {};
        }
        if ("close" in command) {
            await closeBrowser();
            return {};
        }
        if ("outside" in command)
            return { value: [...server.outside] };
        if (!session)
            throw new Error("no page open");
        if ("console" in command)
            return { value: await evaluate("window.__takeSaid ? __takeSaid() : []") };
        if ("screenshot" in command) {
            fs.writeFileSync(command.screenshot, Buffer.from(await inSession("GET", "/screenshot"), "base64"));
            return {};
        }
        if ("key" in command) {
            const keys = command.key.split("+").map(key => keyCodes[key] || key);
            await actions([{
                type: "key", id: "keyboard", actions: [
                    ...keys.map(value => ({ type: "keyDown", value })),
                    ...keys.reverse().map(value => ({ type: "keyUp", value })),
                ],
            }]);
            return {};
        }
        if ("mouse" in command) {
            const press = {
                move: [], click: ["pointerDown", "pointerUp"], down: ["pointerDown"], up: ["pointerUp"],
            }[command.mouse];
            if (!press)
                throw new Error(`no mouse action ${command.mouse}`);
            await actions([{
                type: "pointer", id: "mouse", parameters: { pointerType: "mouse" }, actions: [
                    { type: "pointerMove", x: command.x, y: command.y, origin: "viewport", duration: 0 },
                    ...press.map(type => ({ type, button: 0 })),
                ],
            }]);
            return {};
        }
        if ("resize" in command) {
            await sizePage(command.resize.width, command.resize.height);
            return {};
        }
        if ("evaluate" in command)
            return { value: await evaluate(command.evaluate) };
        if ("tab" in command) {
            // MiniBrowser shows no tab that WebDriver opens, so the page is
            // opened anew where it was. The server says no-store to
            // everything, so no HTTP cache has the site.
            await inSession("POST", "/url", { url: "about:blank" });
            await inSession("POST", "/url", { url: new URL(command.tab, base).href });
            return {};
        }
        if ("reload" in command) {
            await inSession("POST", "/refresh", {});
            return {};
        }
        throw new Error(`no such command in WebKit: ${JSON.stringify(command)}`);
    }
    run.close = closeBrowser;
    return run;
}

printWhenRun(import.meta.url, find);
