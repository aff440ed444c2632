"use strict";
// Keeps every file of the site, so that the page opens and works without a
// network once it has been opened. Each version of the site has a cache of its
// own, filled whole before that version is used; the page hands over to a
// newer version only before its program starts (index.html), so one page never
// runs files of two versions. stamp-worker.sh writes the version and the files.
const version = "@VERSION@";
const files = @FILES@;
const cache = `teplomery-${version}`;

self.addEventListener("install", event => {
    // Past the browser's HTTP cache, so that what is kept is this version.
    event.waitUntil(caches.open(cache)
        .then(kept => kept.addAll(files.map(file => new Request(file, { cache: "reload" })))));
});

self.addEventListener("activate", event => {
    event.waitUntil(caches.keys()
        .then(names => Promise.all(names
            .filter(name => name.startsWith("teplomery-") && name !== cache)
            .map(name => caches.delete(name))))
        .then(() => self.clients.claim()));
});

self.addEventListener("message", event => {
    if (event.data === "take over")
        self.skipWaiting();
});

self.addEventListener("fetch", event => {
    if (event.request.method !== "GET")
        return;
    event.respondWith(caches.open(cache)
        .then(kept => kept.match(event.request, { ignoreSearch: true }))
        .then(hit => hit || fetch(event.request)));
});
