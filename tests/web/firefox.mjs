// SPDX-FileCopyrightText: 2026 The Teploměry developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The page test's commands in Debian's Firefox ESR, over WebDriver BiDi with
// puppeteer-core: where TEPLOMERY_FIREFOX says, else firefox-esr on PATH.
//
//   node firefox.mjs
//
// prints the path, or exits 1 when there is none. Puppeteer is imported only
// when the browser starts, so that the page test can ask before it has
// installed any.
//
// Firefox has WebGL only on a display, so it runs in windows on $DISPLAY,
// and plays to the sound server that PULSE_SERVER names: without a sound
// device its AudioContext never starts. It keeps to the site as WebKit does:
// the test's server is its proxy for every address, refusing and keeping
// any off the site, the service worker's and Firefox's own among them.
import { findOnPath, printWhenRun, quieterMachine } from "./find.mjs";
import { mouseAction, watch } from "./pages.mjs";

// Null when there is none.
export function find() {
    return findOnPath("TEPLOMERY_FIREFOX", "firefox-esr");
}

// Firefox's preferences for a browser that reaches nothing but the site
// through that proxy, 127.0.0.1's other ports included, and makes no
// connections of its own: its remote settings (whose server's preference a
// release honours only with MOZ_DISABLE_NONLOCAL_CONNECTIONS set, and which
// a fresh profile otherwise fetches at once), its checks for a captive
// portal and the connectivity, DNS prefetching and DNS over HTTPS.
function keptToSite(base) {
    const { hostname, port } = new URL(base);
    return {
        "network.proxy.type": 1, "network.proxy.http": hostname, "network.proxy.http_port": Number(port),
        "network.proxy.ssl": hostname, "network.proxy.ssl_port": Number(port),
        "network.proxy.allow_hijacking_localhost": true, "network.proxy.no_proxies_on": "",
        "services.settings.server": "data:,#remote-settings-dummy/v1",
        "network.captive-portal-service.enabled": false, "network.connectivity-service.enabled": false,
        "network.dns.disablePrefetch": true, "network.trr.mode": 5,
    };
}

// Resolves to the function that carries out one command of driver.mjs's
// protocol, with the scripts run first in each page; its close() ends the
// browser.
export async function start(base, server, initScripts) {
    const { default: puppeteer } = await import("puppeteer-core");
    let browser = null;
    let page = null;
    let hider = null;
    const said = [];

    // A page that tells the test what it says.
    async function prepare(tab, command) {
        watch(tab, said);
        for (const script of [...initScripts, command.initScript].filter(Boolean))
            await tab.evaluateOnNewDocument(script);
    }

    async function closeBrowser() {
        if (browser)
            await browser.close();
        browser = page = hider = null;
    }

    async function run(command) {
        if ("open" in command) {
            // A browser of its own for each page, in the page's languages,
            // with a profile of its own (its HTTP cache on), nothing kept
            // from the one before.
            await closeBrowser();
            server.outside.length = 0;
            said.length = 0;
            browser = await puppeteer.launch({
                browser: "firefox", executablePath: find(), headless: false,
                extraPrefsFirefox: {
                    "intl.accept_languages": command.locale || "cs-CZ",
                    // A longer sound buffer than a desktop's, as Firefox
                    // draws WebGL in software here, on a machine busy with
                    // other tests: the recording plays without gaps.
                    "media.cubeb_latency_playback_ms": 250,
                    ...keptToSite(base),
                },
                env: { ...process.env, ...quieterMachine, MOZ_DISABLE_NONLOCAL_CONNECTIONS: "1" },
            });
            // The first tab takes no default viewport: it is set here.
            [page] = await browser.pages();
            await prepare(page, command);
            await page.setViewport({
                width: command.width || 1024, height: command.height || 768,
                deviceScaleFactor: command.deviceScaleFactor || 1,
            });
            await page.goto(new URL(command.open, base).href);
            return {};
        }
        if ("close" in command) {
            await closeBrowser();
            return {};
        }
        if ("console" in command)
            return { value: said.splice(0) };
        if ("outside" in command)
            return { value: [...server.outside] };
        if (!page)
            throw new Error("no page open");
        if ("screenshot" in command) {
            await page.screenshot({ path: command.screenshot });
            return {};
        }
        if ("key" in command) {
            // Playwright's names, "Shift+Tab" among them.
            const keys = command.key.split("+").map(key => key === "Space" ? " " : key);
            const pressed = keys.pop();
            for (const key of keys)
                await page.keyboard.down(key);
            await page.keyboard.press(pressed);
            for (const key of keys.reverse())
                await page.keyboard.up(key);
            return {};
        }
        if ("mouse" in command) {
            await mouseAction(page.mouse, command);
            return {};
        }
        if ("resize" in command) {
            await page.setViewport({ ...page.viewport(), ...command.resize });
            return {};
        }
        if ("evaluate" in command)
            return { value: await page.evaluate(command.evaluate) };
        if ("tab" in command) {
            const viewport = page.viewport();
            page = await browser.newPage();
            await prepare(page, {});
            await page.setViewport(viewport);
            await page.setCacheEnabled(false);
            await page.goto(new URL(command.tab, base).href);
            return {};
        }
        if ("reload" in command) {
            await page.reload();
            return {};
        }
        if ("hide" in command) {
            hider = await browser.newPage();
            await hider.bringToFront();
            return {};
        }
        if ("show" in command) {
            await page.bringToFront();
            await hider.close();
            hider = null;
            return {};
        }
        throw new Error(`no such command in Firefox: ${JSON.stringify(command)}`);
    }
    run.close = closeBrowser;
    return run;
}

printWhenRun(import.meta.url, find);
