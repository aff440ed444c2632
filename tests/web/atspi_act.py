# SPDX-FileCopyrightText: 2026 The Teploměry developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""Does to the browser's control of the given name what a screen reader does
through AT-SPI: sets a slider's value, as an adjustment (a touch screen
reader's swipe) does, or presses a button, as an activation (a double tap)
does. Exits 0 once the browser took it; else 1 with what did not.

    python3 atspi_act.py slider NAME VALUE
    python3 atspi_act.py button NAME"""

import sys
import time

import pyatspi

ROLES = {"slider": pyatspi.ROLE_SLIDER, "button": pyatspi.ROLE_PUSH_BUTTON}


def fail(message):
    print("atspi: " + message, file=sys.stderr)
    sys.exit(1)


def controls(node, role, name, found):
    if node.getRole() == role and node.name == name:
        found.append(node)
    for child in node:
        if child is not None:
            controls(child, role, name, found)
    return found


def took(control, kind, value):
    if kind == "slider":
        control.queryValue().currentValue = value
        return control.queryValue().currentValue == value
    return control.queryAction().doAction(0)


def main():
    kind, name = sys.argv[1], sys.argv[2]
    value = float(sys.argv[3]) if kind == "slider" else None
    deadline = time.monotonic() + 30
    while time.monotonic() < deadline:
        found = []
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None:
                controls(app, ROLES[kind], name, found)
        if len(found) == 1 and took(found[0], kind, value):
            return
        time.sleep(0.1)
    fail("no one %s named %r took %s" % (kind, name, "the value %r" % value if kind == "slider" else "a press"))


main()
