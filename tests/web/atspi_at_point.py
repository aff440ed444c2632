# SPDX-FileCopyrightText: 2026 The Teploměry developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""Asks the browser what lies under each point of its page, as a touch screen
reader and Orca's mouse review ask: from the page's document down, each
element's getAccessibleAtPoint, for as long as it names a child; a control's
own text is the control, as its children are only its presentation (a button
is read whole, never its label alone). Prints one
JSON object: the page's top left corner on the screen, and for each point the
deepest element found, its role, name and text (null where the page itself
is all there is).

    python3 atspi_at_point.py TITLE READY [X Y]...

The points are in the page's own CSS pixels (the page at a zoom of 1). They
are asked once the page's tree holds an element named READY, as the browser
builds it after the page has shown. Exits 1 if none shows within 30 s."""

import json
import sys
import time

import pyatspi


def fail(message):
    print("atspi: " + message, file=sys.stderr)
    sys.exit(1)


def documents(node, title, found):
    if node.getRole() == pyatspi.ROLE_DOCUMENT_WEB and node.name == title and node.getState().contains(
            pyatspi.STATE_SHOWING):
        found.append(node)
        return found
    for child in node:
        if child is not None:
            documents(child, title, found)
    return found


def named(node, name):
    if node.name == name:
        return True
    return any(child is not None and named(child, name) for child in node)


def text_of(node):
    try:
        text = node.queryText()
    except NotImplementedError:
        return ""
    return text.getText(0, -1).replace("\ufffc", "").strip()


# The roles whose children are their presentation alone.
CONTROLS = {pyatspi.ROLE_PUSH_BUTTON, pyatspi.ROLE_SLIDER}


def ancestors(node, document):
    while node is not None and node != document:
        yield node
        node = node.parent


def at(document, x, y):
    path = [document]
    for _ in range(50):
        child = path[-1].queryComponent().getAccessibleAtPoint(x, y, pyatspi.DESKTOP_COORDS)
        if child is None or child == path[-1]:
            break
        path.append(child)
    if len(path) == 1:
        return None
    # Chromium answers with the deepest element at once: its control, if it
    # has one, is found among its parents.
    node = path[-1]
    for parent in ancestors(path[-1], document):
        if parent.getRole() in CONTROLS:
            node = parent
    return {"role": node.getRoleName(), "name": node.name, "text": text_of(node)}


def position(document):
    """The page's top left corner on the screen, once the page has one.
    Firefox gives its document no place; the page's root, which fills it,
    has one."""
    for node in [document, *document]:
        if node is not None:
            left, top = node.queryComponent().getPosition(pyatspi.DESKTOP_COORDS)
            if left >= 0:
                return left, top
    return None


def main():
    title, ready, numbers = sys.argv[1], sys.argv[2], [int(n) for n in sys.argv[3:]]
    deadline = time.monotonic() + 30
    while True:
        found = []
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None:
                documents(app, title, found)
        origin = position(found[0]) if len(found) == 1 else None
        if origin and named(found[0], ready):
            break
        if time.monotonic() > deadline:
            fail("%d pages titled %r show, %s, with nothing named %r" % (len(found), title,
                                                                        "placed" if origin else "none placed", ready))
        time.sleep(0.1)
    document = found[0]
    left, top = origin
    if numbers:
        at(document, left + numbers[0], top + numbers[1])
    points = [at(document, left + x, top + y) for x, y in zip(numbers[0::2], numbers[1::2])]
    print(json.dumps({"origin": [left, top], "points": points}, ensure_ascii=False))


main()
