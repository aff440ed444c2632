// SPDX-FileCopyrightText: 2026 The Teploměry developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The page's side of the bridge to the program (its other side is
// ui/page_web.cpp): the black backdrop, the download's progress, what the
// page says when the program cannot run, the start-again line, and the layer
// for screen readers. Each name that passes between the
// two is written once here and once there.

const ended = "teplomery-ended";
const accessLayer = "teplomery-access";
const language = "teplomery-language";
const pressAccessElement = "teplomeryPress";
const setAccessValue = "teplomerySetValue";

const canvas = document.getElementById("screen");
const loading = document.getElementById("loading");
const endedLine = document.getElementById("ended");
const access = document.getElementById("access");
const still = document.getElementById("still");

// The browser's languages, first first, as the program reads a system's:
// en-GB becomes en_GB.
const languages = (navigator.languages && navigator.languages.length ? navigator.languages : [navigator.language || "cs"])
    .map(language => language.replace("-", "_"));

// What the page says when the program cannot run, in the program's
// language: what happened, and what to try. The Czech texts are marked for
// lupdate, which puts them in each language's .ts file beside the
// program's; staging puts each language's translations in the page
// (tools/web/page-texts.sh).
const QT_TRANSLATE_NOOP = (context, text) => text;
const failures = Object.assign(JSON.parse(document.getElementById("page-texts")?.textContent || "{}"), {
    cs: {
        graphics: QT_TRANSLATE_NOOP("Page", "Tento prohlížeč teď nekreslí grafiku, kterou program potřebuje (WebGL je vypnuté nebo nepodporované). Zkuste jiný prohlížeč nebo zapněte hardwarovou akceleraci."),
        download: QT_TRANSLATE_NOOP("Page", "Program se nepodařilo stáhnout celý. Zkontrolujte připojení a načtěte stránku znovu."),
        browser: QT_TRANSLATE_NOOP("Page", "Tento prohlížeč program nespustí (neumí WebAssembly). Zkuste novější nebo jiný prohlížeč."),
        stopped: QT_TRANSLATE_NOOP("Page", "Program nečekaně skončil. Načtěte stránku znovu."),
    },
});
// The program's language, as language.js chose it before the first paint.
const programLanguage = document.documentElement.lang;
// A language without its texts (a page staged without them) falls back to
// English, and that to Czech.
const pageLanguage = [programLanguage, "en"].find(code => code in failures) || "cs";
const failure = document.getElementById("failure");
const fail = (what, details) => {
    console.error(details);
    loading.hidden = true;
    canvas.hidden = true;
    still.hidden = true;
    access.hidden = true;
    document.documentElement.lang = pageLanguage;
    failure.textContent = failures[pageLanguage][what];
    failure.hidden = false;
};
// The loader's words for what went wrong, as Qt's qtloader.js puts them.
const failureOf = error => {
    const text = String(error);
    if (text.includes("WebGL"))
        return "graphics";
    if (text.includes("WebAssembly is not supported"))
        return "browser";
    return "download";
};

// The download of the program as it arrives, for the progress bar: its
// length where the server gives it for the bytes as they come (no
// compression), else the size the site was staged with.
const stagedBytes = Number(document.querySelector("meta[name=teplomery-wasm-bytes]")?.content) || 0;
const showProgress = (received, total) => {
    if (!total) {
        loading.removeAttribute("aria-valuenow");
        loading.classList.add("unknown");
        return;
    }
    const percent = Math.min(100, Math.floor(received * 100 / total));
    loading.setAttribute("aria-valuenow", percent);
    loading.style.setProperty("--done", `${percent}%`);
};
// The bytes are counted as they arrive, whether or not the loader reads them yet.
const counted = response => {
    if (!response.ok || !response.body)
        return response;
    const length = response.headers.get("Content-Encoding") ? 0 : Number(response.headers.get("Content-Length"));
    const total = length || stagedBytes;
    let received = 0;
    showProgress(0, total);
    const arriving = response.body.pipeThrough(new TransformStream({
        transform(chunk, controller) {
            received += chunk.byteLength;
            showProgress(received, total);
            controller.enqueue(chunk);
        },
    }, undefined, new ByteLengthQueuingStrategy({ highWaterMark: 1 << 30 })));
    return new Response(arriving, { status: response.status, statusText: response.statusText, headers: response.headers });
};
// The program's module is asked for at once: the loader first checks for
// WebGL, which a browser just started takes a second or more to answer, and
// the download would wait for it. The loader's own fetch of it takes the one
// asked for here. Its run-time is not preloaded: WebKit ran the preloaded
// copy of the version before after an update.
const program = "teplomery";
const plainFetch = window.fetch.bind(window);
const early = new Map([`${program}.wasm`].map(file => {
    const response = plainFetch(file).then(counted);
    // Its failure is the loader's to report, when it asks.
    response.catch(() => {});
    return [file, response];
}));
window.fetch = (resource, options) => {
    const asked = early.get(String(resource));
    if (asked && !options) {
        early.delete(String(resource));
        return asked;
    }
    return plainFetch(resource, options);
};

// What the language has of its own, its pictures with words and its
// recording, in one bundle (assets/CMakeLists.txt), asked for at once beside
// the program and handed to it before it starts; without it the program
// starts all the same, with the Czech pictures and no recording.
const bundle = `languages/${programLanguage}.rcc`;
const bundleBytes = plainFetch(bundle).then(response => {
    if (!response.ok)
        throw new Error(`the server answered ${response.status}`);
    return response.arrayBuffer();
});
// Its failure is told when the program would take it.
bundleBytes.catch(() => {});
const handBundle = module => {
    module.addRunDependency(bundle);
    bundleBytes.then(bytes => {
        module.FS_createPath("/", "languages", true, true);
        module.FS_createDataFile("/languages", `${programLanguage}.rcc`, new Uint8Array(bytes), true, false, false);
    }, error => console.warn(`Teploměry: ${bundle} did not arrive, the panel stays without its words and commentary: ${error}`))
        .finally(() => module.removeRunDependency(bundle));
};

// A site that cannot be kept says so on the console: the worker's failures,
// which it tells the page as the browser does not, name the file and why.
const workerFailed = "teplomery-worker-failed";
const keepLanguageFile = "teplomery-keep";
if ("serviceWorker" in navigator)
    navigator.serviceWorker.addEventListener("message", event => {
        if (event.data && event.data[workerFailed])
            console.warn(`Teploměry: ${event.data[workerFailed]}`);
    });

// The service worker keeps the site for use without a network; how its
// versions change is told in docs/web.md. It comes once the panel is up and
// the page idle, so that it takes the files this load has just downloaded
// from the browser's cache rather than downloading them beside it, and keeps
// its work off the first frame.
let kept = false;
const keepForOffline = () => {
    if (kept || !("serviceWorker" in navigator))
        return;
    kept = true;
    const whenIdle = window.requestIdleCallback || (callback => setTimeout(callback, 200));
    // The worker keeps the languages' files, bundles and stills, that the
    // pages ask for alone (sw.js): asked for in its record before it is
    // registered, a first visit's are kept with the rest of the site; a
    // worker already there is told, and keeps them too.
    const own = [bundle, still.getAttribute("src")].filter(Boolean);
    const asked = caches.open(`teplomery ${new URL(".", location.href).href} languages`)
        .then(record => Promise.all(own.map(name => record.put(name, new Response(""))))).catch(() => {});
    whenIdle(() => asked.then(() => navigator.serviceWorker.register("sw.js")).then(
        registration => registration.update().catch(error => console.warn(
            `Teploměry: no newer version of the site looked for (is there a network?): sw.js: ${error}`)),
        error => console.warn(`Teploměry: the site is not kept for use offline: sw.js: ${error}`)));
    navigator.serviceWorker.ready.then(registration => {
        for (const name of own)
            registration.active.postMessage({ [keepLanguageFile]: name });
    });
};

// The panel's still in the page's language (languages/<code>.png, drawn at
// staging by tools/web/panel-still, chosen by language.js) lies over the
// canvas where the program will draw the panel, from the page's first
// paint. It goes once the canvas shows the panel, read from the canvas
// in the animation frame in which the program has drawn it, so that no frame
// shows neither and nothing moves: in that frame, where the still has been
// painted or has not come; else once it has been, within a second. Painted
// is as the browser reports its largest contentful paint, where it does (a
// still hidden before that report counts for none); elsewhere two frames
// after it is decoded.
// A zoom asked in the address the program alone knows: there the page shows
// no still, nor where there is none.
const frame = window.requestAnimationFrame.bind(window);
if (new URLSearchParams(location.search).has("zoom") || (still.complete && !still.naturalWidth))
    still.hidden = true;
still.addEventListener("error", () => { still.hidden = true; });
let stillPainted = false;
const painted = () => { stillPainted = true; };
if (PerformanceObserver.supportedEntryTypes.includes("largest-contentful-paint"))
    new PerformanceObserver(list => {
        if (list.getEntries().some(entry => entry.element === still))
            painted();
    }).observe({ type: "largest-contentful-paint", buffered: true });
else
    still.decode().then(() => frame(() => frame(painted)), () => {});
const reader = document.createElement("canvas").getContext("2d", { willReadFrequently: true });
const panelDrawn = () => {
    const box = still.getBoundingClientRect();
    const scale = canvas.width / (canvas.clientWidth || 1);
    if (!canvas.width)
        return false;
    reader.clearRect(0, 0, 1, 1);
    reader.drawImage(canvas, Math.floor((box.x + box.width / 2) * scale), Math.floor((box.y + box.height / 2) * scale),
                     1, 1, 0, 0, 1, 1);
    const [red, green, blue] = reader.getImageData(0, 0, 1, 1).data;
    return red + green + blue > 0;
};
const stillGoes = () => {
    still.hidden = true;
    window.requestAnimationFrame = frame;
};
const stillGoesWhenPainted = until => {
    if (stillPainted || performance.now() > until)
        stillGoes();
    else
        frame(() => stillGoesWhenPainted(until));
};
// The program draws in its animation frames' callbacks, and the canvas keeps
// what it drew for reading only until that frame is shown; it shows it until
// the program draws again.
window.requestAnimationFrame = callback => frame(time => {
    callback(time);
    if (still.hidden || canvas.hidden || window.requestAnimationFrame === frame || !panelDrawn())
        return;
    window.requestAnimationFrame = frame;
    if (still.complete)
        stillGoesWhenPainted(performance.now() + 1000);
    else
        stillGoes();
});

// Qt's platform plugin puts a text input of its own on the page, off screen,
// for a touch screen's keyboard, where there is text to type; the panel has
// none. It is kept out of screen readers' way and out of Tab's.
new MutationObserver(records => {
    for (const record of records)
        for (const added of record.addedNodes)
            if (added instanceof HTMLInputElement && !access.contains(added)) {
                added.setAttribute("aria-hidden", "true");
                added.tabIndex = -1;
            }
}).observe(document.body, { childList: true, subtree: true });

const loader = QtLoader({
    canvasElements: [canvas],
    // The language whose bundle it has first: the program's choice agrees.
    environment: { LANG: languages[0] + ".UTF-8", LANGUAGE: [programLanguage, ...languages].join(":") },
    preRun: handBundle,
    showLoader: () => { loading.hidden = false; },
    showCanvas: () => {
        loading.hidden = true;
        canvas.hidden = false;
        // The keys go to the program without a click first, until the
        // temperature's range takes them.
        canvas.focus();
        return canvas;
    },
    showError: error => fail(failureOf(error), error),
    showExit: crashed => {
        loading.hidden = true;
        if (crashed)
            fail("stopped", loader.exitText);
    },
});

// The program has ended: the panel goes, and one line starts it again,
// with the keyboard on it.
document.addEventListener(ended, event => {
    canvas.hidden = true;
    still.hidden = true;
    access.hidden = true;
    const link = endedLine.querySelector("a");
    link.textContent = event.detail.again;
    link.href = location.href;
    endedLine.hidden = false;
    link.focus();
});

// The page speaks the program's language, so that a screen reader reads the
// names with the right voice.
document.addEventListener(language, event => {
    document.documentElement.lang = event.detail.lang;
});

// The panel's readable and usable elements as plain ones, for screen readers,
// each lying over its element on the panel, transparent, and handing the
// pointer on to the program: the temperature as a range whose text is
// the temperature on all three scales, the buttons as buttons, the rest as
// text. The program sends them in their tab order. The keys that the slider
// takes go from the range to the program as if pressed on the panel; the
// others, Tab among them, do what they do on any page. A screen reader's
// adjustment of the range sets the temperature; a button's activation does
// what its click does.
const sliderKeys = new Set(["ArrowUp", "ArrowDown", "ArrowLeft", "ArrowRight", "PageUp", "PageDown", "Home", "End"]);
const zoomKeys = new Set(["+", "=", "-", "0"]);
const takenByTheSlider = event => sliderKeys.has(event.key)
    || ((event.ctrlKey || event.metaKey) && (zoomKeys.has(event.key) || event.code === "NumpadAdd" || event.code === "NumpadSubtract"));
const forwarded = event => {
    if (!takenByTheSlider(event))
        return;
    canvas.dispatchEvent(new KeyboardEvent(event.type, {
        key: event.key, code: event.code, location: event.location, repeat: event.repeat,
        ctrlKey: event.ctrlKey, shiftKey: event.shiftKey, altKey: event.altKey, metaKey: event.metaKey,
        bubbles: true, cancelable: true,
    }));
    event.preventDefault();
};
// Once the panel has had a click, the keys go straight to the program, which
// would keep Tab for itself: Tab leaves the panel for the layer as on any page.
window.addEventListener("keydown", event => {
    if (event.key === "Tab" && event.target === canvas)
        event.stopImmediatePropagation();
}, true);
// Each element of the layer is the program's element of that id, whatever
// its place in the program's list, so that a press or a value goes to the
// element the reader found even when the list has changed since.
const make = element => {
    if (element.role === "range") {
        const control = document.createElement("input");
        control.type = "range";
        control.step = 1;
        // Upright, as the panel's slider stands.
        control.setAttribute("aria-orientation", "vertical");
        control.addEventListener("keydown", forwarded);
        control.addEventListener("keyup", forwarded);
        control.addEventListener("input", () => loader.module()[setAccessValue](element.id, Number(control.value)));
        return control;
    }
    if (element.role === "button") {
        const button = document.createElement("button");
        button.type = "button";
        // A press that the program had from the pointer is its own click.
        button.addEventListener("click", () => {
            if (!pointerPressed)
                loader.module()[pressAccessElement](element.id);
        });
        return button;
    }
    return document.createElement("p");
};
// The layer's elements take the pointer, so that a touch screen reader finds
// each under the finger (the browser's hit test passes over what lets the
// pointer through), and hand all of it on to the program as the panel would
// have had it: the program keeps one input path, and what it refuses the
// browser does, as under the panel. The pointer's crossings between the
// panel and the layer are kept from the program, to which they are moves
// within the panel.
const handedOn = ["pointerdown", "pointermove", "pointerup", "pointercancel", "wheel",
                  "touchstart", "touchmove", "touchend", "touchcancel"];
const copyOf = event => {
    if (!event.type.startsWith("touch"))
        return new event.constructor(event.type, event);
    const { ctrlKey, shiftKey, altKey, metaKey } = event;
    return new TouchEvent(event.type, {
        bubbles: true, cancelable: event.cancelable, composed: true, view: window, ctrlKey, shiftKey, altKey, metaKey,
        touches: Array.from(event.touches), targetTouches: Array.from(event.targetTouches),
        changedTouches: Array.from(event.changedTouches),
    });
};
const inLayer = node => node instanceof Node && node !== access && access.contains(node);
// Set while a press of the pointer's is under way: a button's click that
// follows is the program's, which had the press.
let pointerPressed = false;
for (const type of handedOn)
    access.addEventListener(type, event => {
        if (type === "pointerdown")
            pointerPressed = true;
        if (!canvas.dispatchEvent(copyOf(event)))
            event.preventDefault();
    }, { passive: false });
for (const type of ["pointerup", "pointercancel"])
    window.addEventListener(type, () => setTimeout(() => { pointerPressed = false; }), true);
// Never a press of the layer's own: no focus moves, no range is dragged.
access.addEventListener("mousedown", event => event.preventDefault());
for (const type of ["pointerenter", "pointerleave"]) {
    window.addEventListener(type, event => {
        if (event.target === canvas && inLayer(event.relatedTarget))
            event.stopImmediatePropagation();
    }, true);
    access.addEventListener(type, event => {
        if (event.target.parentNode === access && event.relatedTarget !== canvas && !inLayer(event.relatedTarget))
            canvas.dispatchEvent(copyOf(event));
    }, true);
}
// The program's cursor, over the layer as over the panel.
new MutationObserver(() => { access.style.cursor = canvas.style.cursor; })
    .observe(canvas, { attributes: true, attributeFilter: ["style"] });

const shownById = new Map();
document.addEventListener(accessLayer, event => {
    keepForOffline();
    const ids = new Set(event.detail.map(element => element.id));
    for (const [id, shown] of shownById)
        if (!ids.has(id)) {
            shown.remove();
            shownById.delete(id);
        }
    event.detail.forEach((element, i) => {
        let shown = shownById.get(element.id);
        const made = !shown;
        if (made)
            shownById.set(element.id, shown = make(element));
        // In the program's order, which is the tab order; an element already
        // in its place stays, and keeps the focus.
        if (access.children[i] !== shown)
            access.insertBefore(shown, access.children[i] || null);
        if (made && element.role === "range")
            shown.focus({ focusVisible: false });
        const [x, y, width, height] = element.rect;
        Object.assign(shown.style, { left: `${x}px`, top: `${y}px`, width: `${width}px`, height: `${height}px` });
        if (element.role === "range") {
            shown.setAttribute("aria-label", element.name);
            shown.min = element.min;
            shown.max = element.max;
            shown.value = element.now;
            shown.setAttribute("aria-valuetext", element.text);
        } else {
            shown.textContent = element.name;
        }
    });
});

loader.loadEmscriptenModule(program);
