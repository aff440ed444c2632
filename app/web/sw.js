"use strict";
// Keeps every file of the site, so that the page opens and works without a
// network once it has been opened. Each version of the site has a cache of its
// own, filled whole before it counts. A page takes the newest whole version
// when it opens, and every file it asks for later comes from that same
// version, so one page never runs files of two versions; the version before
// the newest stays kept for a page still open. Any version of this worker
// serves the newest version it finds, so a new one is used at the next visit,
// whether or not the browser has let the new worker take over yet (Chromium
// can hold a waiting worker back while an old page is open, skipWaiting or
// not). stamp-worker.sh writes the version and the files.
const version = "@VERSION@";
const files = @FILES@;
const prefix = "teplomery-";
const cache = prefix + version;
// Marks a cache as filled whole, with the time it was.
const whole = "teplomery-whole";
// Which version each open page runs, by the page's client id.
const pins = "teplomery-pages";

self.addEventListener("install", event => {
    // Past the browser's HTTP cache, so that what is kept is this version.
    event.waitUntil(caches.open(cache)
        .then(kept => kept.addAll(files.map(file => new Request(file, { cache: "reload" })))
            .then(() => kept.put(whole, new Response(String(Date.now())))))
        .then(() => self.skipWaiting()));
});

self.addEventListener("activate", event => {
    event.waitUntil(forgetUnused({ leftovers: true }).then(() => self.clients.claim()));
});

const isVersion = name => name.startsWith(prefix) && name !== pins;

// The versions kept whole, newest first.
async function wholeVersions() {
    const found = [];
    for (const name of (await caches.keys()).filter(isVersion)) {
        const mark = await (await caches.open(name)).match(whole);
        if (mark)
            found.push({ name, time: Number(await mark.text()) });
    }
    return found.sort((a, b) => b.time - a.time).map(version => version.name);
}

async function newest() {
    return (await wholeVersions())[0] || null;
}

async function pinnedFor(client) {
    if (!client)
        return null;
    const pin = await (await caches.open(pins)).match(client);
    return pin ? pin.text() : null;
}

// Keeps the newest version and the one before, which a page still open may
// run, and drops older ones; a cache being filled is left alone, unless this
// worker has just been filled and taken over (leftovers of a broken fill).
// Forgets the pages that have closed.
async function forgetUnused({ leftovers = false, opening = "" } = {}) {
    const all = await wholeVersions();
    const kept = all.slice(0, 2);
    for (const name of (await caches.keys()).filter(isVersion))
        if (!kept.includes(name) && (leftovers || all.includes(name)))
            await caches.delete(name);
    const open = new Set((await self.clients.matchAll({ includeUncontrolled: true })).map(client => client.id));
    const pinned = await caches.open(pins);
    for (const request of await pinned.keys()) {
        const client = new URL(request.url).pathname.split("/").pop();
        if (!open.has(client) && client !== opening)
            await pinned.delete(request);
    }
}

async function respond(event) {
    let name;
    if (event.request.mode === "navigate") {
        name = await newest();
        if (name && event.resultingClientId)
            await (await caches.open(pins)).put(event.resultingClientId, new Response(name));
    } else {
        name = (await pinnedFor(event.clientId)) || (await newest());
    }
    const hit = name ? await (await caches.open(name)).match(event.request, { ignoreSearch: true }) : undefined;
    return hit || fetch(event.request);
}

self.addEventListener("fetch", event => {
    if (event.request.method !== "GET")
        return;
    event.respondWith(respond(event));
    if (event.request.mode === "navigate")
        event.waitUntil(forgetUnused({ opening: event.resultingClientId }));
});
