# SPDX-FileCopyrightText: 2026 The Teploměry developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""Sets the value of the browser's slider of the given name through AT-SPI,
as a screen reader's adjustment does, and exits 0 once the browser took it;
else 1 with what did not.

    python3 atspi_set_value.py NAME VALUE"""

import sys
import time

import pyatspi


def fail(message):
    print("atspi: " + message, file=sys.stderr)
    sys.exit(1)


def sliders(node, name, found):
    if node.getRole() == pyatspi.ROLE_SLIDER and node.name == name:
        found.append(node)
    for child in node:
        if child is not None:
            sliders(child, name, found)
    return found


def main():
    name, value = sys.argv[1], float(sys.argv[2])
    deadline = time.monotonic() + 30
    while time.monotonic() < deadline:
        found = []
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None:
                sliders(app, name, found)
        if len(found) == 1:
            found[0].queryValue().currentValue = value
            if found[0].queryValue().currentValue == value:
                return
        time.sleep(0.1)
    fail("no one slider named %r took the value %r" % (name, value))


main()
