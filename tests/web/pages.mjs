// SPDX-FileCopyrightText: 2026 The Teploměry developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What a page of Playwright's (Chromium) and one of puppeteer's (Firefox)
// are told and asked alike.

// Keeps what the page says on its console, and the errors it leaves
// unhandled, in said; each goes to standard error as well.
export function watch(tab, said) {
    tab.on("console", message => {
        // Puppeteer's "warn" is Playwright's "warning", as the test reads it.
        const type = message.type() === "warn" ? "warning" : message.type();
        said.push(`${type}: ${message.text()}`);
        process.stderr.write(`page: ${message.text()}\n`);
    });
    tab.on("pageerror", error => {
        said.push(`unhandled: ${error.message}`);
        process.stderr.write(`page error: ${error.message}\n`);
    });
}

// {"mouse": "move" | "down" | "up" | "click", "x": X, "y": Y} with the page's mouse.
export async function mouseAction(mouse, command) {
    if (command.mouse === "move")
        await mouse.move(command.x, command.y);
    else if (command.mouse === "click")
        await mouse.click(command.x, command.y);
    else if (command.mouse === "down" || command.mouse === "up")
        await mouse.move(command.x, command.y).then(() => mouse[command.mouse]());
    else
        throw new Error(`no mouse action ${command.mouse}`);
}
