"""The AT-SPI side of wayland_test.sh. Weston's headless backend has no
seat, so no key or pointer reaches a window there: the plan is typed and
the buttons pressed through the program's accessibility interface. Types
example up_move_empty_C_4's chart points, presses Calculate, checks the twenty boxes,
has the caller take a screenshot, and presses Close.

Usage: wayland_client.py <plan_examples.h> <screenshot-command>
"""

import subprocess
import sys
import time
import warnings

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402
from a11y_client import descendants, example, fail, name_of  # noqa: E402

warnings.filterwarnings("ignore", category=DeprecationWarning)
Role = Atspi.Role

# The boxes by their accessible names, in the boxes' fixed order.
BOXES = (["Point A", "Point B", "Point C", "Retracement 0.382", "Retracement 0.618"]
         + ["Target %d" % n for n in (1, 2, 3)]
         + ["Target %d %s" % (n, column) for column in ("risk", "reward", "ratio")
            for n in (1, 2, 3)]
         + ["Target %d verdict" % n for n in (1, 2, 3)])


def until(what, check, seconds=30.0):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        value = check()
        if value:
            return value
        time.sleep(0.05)
    fail("timed out waiting for " + what)


def program():
    desktop = Atspi.get_desktop(0)
    for i in range(desktop.get_child_count()):
        app = desktop.get_child_at_index(i)
        if app and app.get_name() == "vantrel" and app.get_child_count():
            return app
    return None


def press(nodes, name):
    button, = [n for n in nodes if n.get_role() == Role.PUSH_BUTTON and n.get_name() == name]
    Atspi.Action.do_action(button, 0)


def main():
    Atspi.set_timeout(5000, 5000)
    typed, shown = example(sys.argv[1], "up_move_empty_C_4")
    frame = until("the program on the accessibility bus", program, 60).get_child_at_index(0)
    if frame.get_name() != "Vantrel, 4 Decimal Places":
        fail("the top level is named %r" % frame.get_name())
    nodes = list(descendants(frame))
    boxes = {name_of(n): n for n in nodes if n.get_role() == Role.TEXT}
    for name, text in zip(BOXES, typed):
        Atspi.EditableText.set_text_contents(boxes[name], text)
    press(nodes, "Calculate")

    def plan():
        return [Atspi.Text.get_text(boxes[name], 0, -1) for name in BOXES] == shown

    until("the plan of up_move_empty_C_4", plan)
    print("up_move_empty_C_4 calculated on Wayland: the twenty boxes read %r" % shown)
    subprocess.run(sys.argv[2], shell=True, check=True)
    press(nodes, "Close")


main()
