# SPDX-FileCopyrightText: 2026 The Teploměry developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""A real AT-SPI client against the running program: it starts the program on
the session bus it runs on, finds it, reads and sets the slider and presses
the buttons. Exits 0 when everything holds, else 1 with what did not; the
program never outlives it."""

import os
import subprocess
import sys
import time

import pyatspi


def fail(message):
    print("atspi: " + message, file=sys.stderr)
    sys.exit(1)


def wait_for(what, condition, seconds=30):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        found = condition()
        if found:
            return found
        time.sleep(0.05)
    fail("timed out waiting for " + what)


def application():
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name == "teplomery":
            return app
    return None


def find_all(node, predicate, found=None):
    found = [] if found is None else found
    if predicate(node):
        found.append(node)
    for child in node:
        if child is not None:
            find_all(child, predicate, found)
    return found


def one(app, what, predicate):
    matches = find_all(app, predicate)
    if len(matches) != 1:
        fail("expected one %s, found %d" % (what, len(matches)))
    return matches[0]


def main():
    env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", LC_ALL="C.UTF-8", LANG="C.UTF-8")
    program = subprocess.Popen([sys.argv[1]], env=env)
    try:
        check(program)
    finally:
        # A failed check, or any error on the way, ends the program too.
        if program.poll() is None:
            program.kill()
            program.wait()


def check(program):
    app = wait_for("the program on the accessibility bus", application)

    # The slider is a spin button to assistive technology, whose text says
    # the temperature on all three scales.
    slider = one(app, "temperature control", lambda n: n.getRole() == pyatspi.ROLE_SPIN_BUTTON)
    if slider.name != "Teplota":
        fail("slider name %r" % slider.name)

    def spoken():
        return slider.queryText().getText(0, -1)

    if spoken() != "0 °C, 32 °F, 273 K":
        fail("slider speaks %r" % spoken())
    value = slider.queryValue()
    if value.currentValue != 0:
        fail("slider value %r" % value.currentValue)

    readouts = {}
    for scale in ("Fahrenheit", "Celsius", "Kelvin"):
        readouts[scale] = one(app, scale + " readout", lambda n, s=scale: n.description == s)

    value.currentValue = -40
    wait_for("the readouts at -40 °C", lambda: [readouts[s].name for s in ("Fahrenheit", "Celsius", "Kelvin")]
             == ["-40.00 °F", "-40.00 °C", "233.00 K"])
    wait_for("the slider to speak -40 °C", lambda: spoken() == "-40 °C, -40 °F, 233 K")

    def press(name):
        button = one(app, name + " button", lambda n: n.getRole() == pyatspi.ROLE_PUSH_BUTTON and n.name == name)
        action = button.queryAction()
        names = [action.getName(i) for i in range(action.nActions)]
        if names != ["Press"]:
            fail("%s actions %r" % (name, names))
        if not action.doAction(0):
            fail("%s did not press" % name)

    press("Komentář")
    press("Zastavit komentář")
    if program.poll() is not None:
        fail("the program ended on a commentary press")
    # The close box pressed through its action ends the program as a click does.
    press("Zavřít")
    try:
        status = program.wait(30)
    except subprocess.TimeoutExpired:
        fail("the close box press did not end the program")
    if status != 0:
        fail("exit status %d" % status)
    print("atspi: all checks passed")


main()
