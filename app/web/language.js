// SPDX-FileCopyrightText: 2026 The Teploměry developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Chooses the program's language before the page's first paint, so that the
// panel's still shows that language's words from the start and the page
// speaks it: ?lang=uk asks for one as the desktop's --language does, else the
// browser's first that the site has a bundle of decides, and a browser
// listing none of them gets English, the international default. The program
// chooses from the same lists (app/language.cpp), and page.js takes the
// choice from the page's lang.
"use strict";
{
    const site = (document.querySelector("meta[name=teplomery-languages]")?.content || "").split(" ");
    const browser = navigator.languages && navigator.languages.length ? navigator.languages : [navigator.language || "cs"];
    const asked = new URLSearchParams(location.search).get("lang");
    const code = [asked, ...browser.map(language => language.slice(0, 2))].find(code => site.includes(code)) || "en";
    document.documentElement.lang = code;
    // Each language's still lies beside its bundle (tools/web/package.sh).
    document.getElementById("still").src = `languages/${code}.png`;
}
