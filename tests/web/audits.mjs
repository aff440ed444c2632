// SPDX-FileCopyrightText: 2026 The Teploměry developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The web's own audits of the page, for the page test and the browser
// benchmark: axe-core in whichever browser the page is open in, and
// Lighthouse in a Chromium of its own, each as the lock file pins it.
import fs from "node:fs";
import { createRequire } from "node:module";
import lighthouse, { desktopConfig } from "lighthouse";
import { launchPlain } from "./browser.mjs";

const require = createRequire(import.meta.url);

// axe-core's script as one expression, for a browser that evaluates only
// expressions (WebKit's WebDriver); true once the page has axe.
const axeScript = `(function () {\n${fs.readFileSync(require.resolve("axe-core/axe.min.js"), "utf8")}\n;return typeof axe === "object"; })()`;

// Every rule that axe runs by default, and the size of what a finger presses
// (WCAG 2.5.8), which it leaves off by default and Lighthouse turns on.
const axeRun = `axe.run(document, { rules: { "target-size": { enabled: true } }, resultTypes: ["violations"] })
    .then(results => results.violations.map(rule => ({
        id: rule.id, impact: rule.impact, help: rule.help,
        nodes: rule.nodes.map(node => ({ target: node.target.join(" "), html: node.html, summary: node.failureSummary })),
    })))`;

// The violations in the page as it is now, through the browser's own evaluate.
export async function axeViolations(evaluate) {
    const { value } = await evaluate({ evaluate: axeScript });
    if (value !== true)
        throw new Error(`axe-core did not load in the page: ${JSON.stringify(value)}`);
    return (await evaluate({ evaluate: axeRun })).value;
}

// Lighthouse's mobile preset (its default: a phone of 412 × 823 CSS pixels,
// a slow 4G line and a slower processor, simulated) or its desktop one, on
// the page at base, in a Chromium that reaches nothing but the site's host.
// Resolves to the categories' scores (null where Lighthouse gives none), the
// audits that cost a score, each with the elements it found, and the largest
// contentful paint: its time and its element.
export async function lighthouseAudit(base, preset) {
    const host = new URL(base).hostname;
    const plain = await launchPlain([`--host-resolver-rules=MAP * ~NOTFOUND, EXCLUDE ${host}`]);
    try {
        const result = await lighthouse(base, { port: Number(new URL(plain.endpoint).port), output: "json", logLevel: "error" },
                                        preset === "desktop" ? desktopConfig : undefined);
        const { lhr } = result;
        if (lhr.runtimeError)
            throw new Error(`Lighthouse: ${lhr.runtimeError.code}: ${lhr.runtimeError.message}`);
        const scores = {};
        const failed = [];
        for (const [id, category] of Object.entries(lhr.categories)) {
            scores[id] = category.score;
            for (const reference of category.auditRefs) {
                const audit = lhr.audits[reference.id];
                if (reference.weight === 0 || audit.score === null || audit.score >= 1 || id === "performance")
                    continue;
                const items = ((audit.details && audit.details.items) || []).map(item => {
                    const node = item.node || {};
                    return [node.selector || item.source?.url || item.url || "", node.snippet || item.selector || "",
                            node.explanation || item.fontSize || ""].filter(Boolean).join(" ");
                });
                failed.push({ category: id, audit: reference.id, title: audit.title, display: audit.displayValue || "", items });
            }
        }
        const lcpElement = lhr.audits["largest-contentful-paint-element"];
        const node = JSON.stringify(lcpElement?.details || {}).match(/"snippet":"((?:[^"\\]|\\.)*)"/);
        const numeric = id => lhr.audits[id]?.numericValue ?? null;
        return {
            scores, failed, lcpElement: node ? JSON.parse(`"${node[1]}"`) : "",
            lcp: numeric("largest-contentful-paint"), fcp: numeric("first-contentful-paint"),
            // Why a category has no score: the warnings, and the audits that could not be made.
            warnings: [...lhr.runWarnings, ...Object.values(lhr.audits).filter(audit => audit.scoreDisplayMode === "error")
                .map(audit => `${audit.id}: ${audit.errorMessage}`)],
        };
    } finally {
        await plain.stop();
    }
}
