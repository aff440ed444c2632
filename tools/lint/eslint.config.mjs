// SPDX-FileCopyrightText: 2026 The Teploměry developers
// SPDX-License-Identifier: GPL-3.0-or-later
// ESLint's recommended rules for the tree's JavaScript, each file with the
// globals of where it runs: the page and its worker in a browser, the tests'
// drivers and the benchmark under node (with the functions they hand to the
// browser, which see the page's globals too).
import js from "@eslint/js";
import globals from "globals";

export default [
    js.configs.recommended,
    {
        files: ["app/web/page.js"],
        // Qt's loader, qtloader.js, comes first in the page.
        languageOptions: { sourceType: "module", globals: { ...globals.browser, QtLoader: "readonly" } },
    },
    {
        files: ["app/web/language.js"],
        languageOptions: { sourceType: "script", globals: globals.browser },
    },
    {
        files: ["app/web/sw.js"],
        languageOptions: { sourceType: "script", globals: globals.serviceworker },
    },
    {
        files: ["tests/web/**/*.mjs", "bench/web/**/*.mjs"],
        languageOptions: { sourceType: "module", globals: { ...globals.node, ...globals.browser } },
    },
];
