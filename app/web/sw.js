// SPDX-FileCopyrightText: 2026 The Teploměry developers
// SPDX-License-Identifier: GPL-3.0-or-later

"use strict";
// Keeps every file of the site, so that the page opens and works without a
// network once it has been opened. How its versions are kept and replaced is
// told in docs/web.md, "Offline and updates". stamp-worker.sh puts the version
// and the files, each with the SHA-256 of its content, in place of the two
// names below, which keep this template plain JavaScript.
const version = self.__TEPLOMERY_VERSION;
const files = self.__TEPLOMERY_FILES;
// Every cache is named by the worker's scope: two copies of the site on one
// host (a school's staging and live folders) keep their versions apart.
const site = `teplomery ${self.registration.scope} `;
const versionPrefix = site + "version ";
const versionCache = versionPrefix + version;
// Which version each open page runs, by the page's client id.
const pageVersions = site + "pages";
// The version of the worker that last took over, by name: the one before
// this worker's, while this one is being filled.
const newestRecord = site + "newest";
// In a version's cache once it is filled whole, holding the name of the
// version before it, which a page still open may run.
const filledMark = "teplomery-filled";
// The caches of the workers from before caches were named by scope.
const unscoped = name => /^teplomery-([0-9a-f]{16}|pages)$/.test(name);
// Each language's files, its bundle and its still, are kept once a page has
// asked for them, so that a visit downloads its own language's alone. The
// pages record the ones they ask for by name in a cache of this name, before
// they register the worker, and tell a worker already there (page.js); each
// later version keeps them too.
const languageFile = name => name.startsWith("languages/");
const askedLanguageFiles = site + "languages";
const keepLanguageFile = "teplomery-keep";
// What the worker tells the pages of a failure, which page.js writes on the
// console: the browser itself says nothing there of a worker that fails.
const failed = "teplomery-worker-failed";

const hex = digest => Array.from(new Uint8Array(digest), byte => byte.toString(16).padStart(2, "0")).join("");

const openPages = () => self.clients.matchAll({ type: "window", includeUncontrolled: true });

// A file of this version under any of its names (the page is both ./ and
// index.html, and is tried first by the addresses it was opened by): from the
// browser's HTTP cache alone, which holds what the page has just downloaded,
// so that a first visit downloads each file once; then once from the server,
// past a cached copy of another version. Throws saying which file, and why.
async function thisVersionOf(names, hash, opened) {
    const tries = [...(names.includes("./") ? opened : []), ...names].map(name => [name, "only-if-cached"]);
    tries.push([names[0], "reload"]);
    let why = "";
    for (const [name, cache] of tries) {
        let response;
        try {
            response = await fetch(new Request(name, { cache, mode: "same-origin" }));
        } catch (error) {
            // Not in the HTTP cache, or no network: the next try says.
            why = `it could not be fetched (${error.message})`;
            continue;
        }
        if (!response.ok) {
            why = `the server answered ${response.status}`;
            continue;
        }
        const got = hex(await crypto.subtle.digest("SHA-256", await response.clone().arrayBuffer()));
        if (got === hash)
            return response;
        why = `its SHA-256 is ${got}, where this version's is ${hash}: something on the way changed it`;
    }
    throw new Error(`${names[0]}: ${why}`);
}

async function fill(kept) {
    const asked = new Set((await (await caches.open(askedLanguageFiles)).keys()).map(request => new URL(request.url).pathname));
    const wanted = name => !languageFile(name) || asked.has(new URL(name, self.registration.scope).pathname);
    const namesOf = new Map();
    for (const [name, hash] of Object.entries(files).filter(([name]) => wanted(name)))
        namesOf.set(hash, [...(namesOf.get(hash) || []), name]);
    const opened = (await openPages()).map(client => client.url);
    await Promise.all(Array.from(namesOf, async ([hash, names]) => {
        const response = await thisVersionOf(names, hash, opened);
        await Promise.all(names.map(name => kept.put(name, response.clone())));
    }));
    const newest = await (await caches.open(newestRecord)).match("version");
    const before = newest ? await newest.text() : "";
    await kept.put(filledMark, new Response(before === versionCache ? "" : before));
}

// The work of an event, whose failure the open pages hear of.
const toldIfFailing = (what, work) => work.catch(async error => {
    for (const client of await openPages())
        client.postMessage({ [failed]: `${what}: ${error && error.message || error}` });
    throw error;
});

self.addEventListener("install", event => {
    event.waitUntil(toldIfFailing(`version ${version} of the site is not kept for use offline`,
        caches.open(versionCache).then(fill).then(() => self.skipWaiting())));
});

// A file of a page's language, kept in this version from the browser's cache
// where the page has just downloaded it.
async function keepAsked(name) {
    await (await caches.open(askedLanguageFiles)).put(name, new Response(""));
    const kept = await caches.open(versionCache);
    if (!await kept.match(name))
        await kept.put(name, await thisVersionOf([name], files[name], []));
}

self.addEventListener("message", event => {
    const name = event.data && event.data[keepLanguageFile];
    if (typeof name === "string" && languageFile(name) && Object.hasOwn(files, name))
        event.waitUntil(toldIfFailing(`${name} is not kept for use offline`, keepAsked(name)));
});

self.addEventListener("activate", event => {
    event.waitUntil(toldIfFailing(`version ${version} of the site did not take over whole`, caches.keys()
        .then(names => Promise.all(names.filter(unscoped).map(name => caches.delete(name))))
        .then(async () => (await caches.open(newestRecord)).put("version", new Response(versionCache)))
        .then(deleteOldVersions)
        .then(() => self.clients.claim())));
});

// Keeps this worker's version and the one before it, which a page still open
// may run, and deletes the others, whether filled or left unfilled by a
// broken fill. The version before is known by name, not by when it was
// filled, which a clock set wrong would tell wrong.
async function deleteOldVersions() {
    const mark = await (await caches.open(versionCache)).match(filledMark);
    const kept = [versionCache, mark ? await mark.text() : ""];
    for (const name of await caches.keys())
        if (name.startsWith(versionPrefix) && !kept.includes(name))
            await caches.delete(name);
}

async function versionOfPage(clientId) {
    if (!clientId)
        return null;
    const entry = await (await caches.open(pageVersions)).match(clientId);
    return entry ? entry.text() : null;
}

// Forgets the versions of the pages that have closed; the page being opened
// is not among the browser's clients yet.
async function forgetClosedPages(opening) {
    const open = new Set((await self.clients.matchAll({ includeUncontrolled: true })).map(client => client.id));
    const entries = await caches.open(pageVersions);
    for (const request of await entries.keys()) {
        const clientId = new URL(request.url).pathname.split("/").pop();
        if (!open.has(clientId) && clientId !== opening)
            await entries.delete(request);
    }
}

// A page opened now runs this worker's version; one already open keeps the
// version it opened with.
async function respond(event) {
    let name = versionCache;
    if (event.request.mode === "navigate") {
        if (event.resultingClientId)
            await (await caches.open(pageVersions)).put(event.resultingClientId, new Response(name));
    } else {
        name = (await versionOfPage(event.clientId)) || name;
    }
    // Matched without opening the cache, which would make an empty one of a
    // version deleted since.
    const hit = await caches.match(event.request, { cacheName: name, ignoreSearch: true });
    return hit || fetch(event.request);
}

self.addEventListener("fetch", event => {
    if (event.request.method !== "GET")
        return;
    event.respondWith(respond(event));
    if (event.request.mode === "navigate")
        event.waitUntil(forgetClosedPages(event.resultingClientId));
});
