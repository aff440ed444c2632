// The page's side of the bridge to the program (its other side is
// ui/page_web.cpp): the black backdrop, the loading line, the start-again
// line, and the layer for screen readers. Each name that passes between the
// two is written once here and once there.

const ended = "teplomery-ended";
const accessLayer = "teplomery-access";
const pressAccessElement = "teplomeryPress";

const canvas = document.getElementById("screen");
const loading = document.getElementById("loading");
const endedLine = document.getElementById("ended");
const access = document.getElementById("access");

// The browser's languages, first first, as the program reads a system's:
// en-GB becomes en_GB.
const languages = (navigator.languages && navigator.languages.length ? navigator.languages : [navigator.language || "cs"])
    .map(language => language.replace("-", "_"));

const loader = QtLoader({
    canvasElements: [canvas],
    environment: { LANG: languages[0] + ".UTF-8", LANGUAGE: languages.join(":") },
    showLoader: () => { loading.hidden = false; },
    showCanvas: () => {
        loading.hidden = true;
        canvas.hidden = false;
        // The keys go to the program without a click first, until the
        // temperature's spin button takes them.
        canvas.focus();
        return canvas;
    },
    showError: text => { loading.hidden = true; console.error(text); },
    showExit: () => { loading.hidden = true; },
});

// The program has ended: the panel goes, and one line starts it again.
document.addEventListener(ended, event => {
    canvas.hidden = true;
    access.hidden = true;
    const link = endedLine.querySelector("a");
    link.textContent = event.detail.again;
    link.href = location.href;
    endedLine.hidden = false;
});

// The panel's readable and usable elements as plain ones, for screen readers:
// the temperature as a spin button whose text is the temperature on all three
// scales, the buttons as buttons, the rest as text. Keys on the spin button go
// to the program as if pressed on it; a button's activation does what its
// click does.
const forwarded = event => {
    canvas.dispatchEvent(new KeyboardEvent(event.type, {
        key: event.key, code: event.code, location: event.location, repeat: event.repeat,
        ctrlKey: event.ctrlKey, shiftKey: event.shiftKey, altKey: event.altKey, metaKey: event.metaKey,
        bubbles: true, cancelable: true,
    }));
    event.preventDefault();
};
const make = element => {
    if (element.role === "spinbutton") {
        const control = document.createElement("div");
        control.setAttribute("role", "spinbutton");
        control.tabIndex = 0;
        control.addEventListener("keydown", forwarded);
        control.addEventListener("keyup", forwarded);
        return control;
    }
    if (element.role === "button") {
        const button = document.createElement("button");
        button.type = "button";
        button.addEventListener("click", () => loader.module()[pressAccessElement](element.index));
        return button;
    }
    return document.createElement("p");
};
document.addEventListener(accessLayer, event => {
    event.detail.forEach((element, i) => {
        let shown = access.children[i];
        if (!shown) {
            shown = access.appendChild(make(element));
            if (element.role === "spinbutton")
                shown.focus();
        }
        if (element.role === "spinbutton") {
            shown.setAttribute("aria-label", element.name);
            shown.setAttribute("aria-valuemin", element.min);
            shown.setAttribute("aria-valuemax", element.max);
            shown.setAttribute("aria-valuenow", element.now);
            shown.setAttribute("aria-valuetext", element.text);
        } else {
            shown.textContent = element.name;
        }
    });
});

loader.loadEmscriptenModule("teplomery");
// The service worker keeps the site for use without a network; how its
// versions change is told in docs/web.md.
if ("serviceWorker" in navigator)
    navigator.serviceWorker.register("sw.js").then(registration => registration.update()).catch(() => {});
