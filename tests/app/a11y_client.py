"""The assistive-technology side of a11y_test.sh: finds the running program
on the accessibility bus and uses it through AT-SPI alone. It checks the
tree's roles, names and label relations, asks for the word at the end of a
filled box (which must answer at once, the program answering afterwards),
sets, inserts and pastes texts with line breaks through EditableText (each
taking the paste rule: the first line, in place of what it replaces),
types the chart points of example up_move_empty_C_4 through EditableText, presses
Calculate through its action and reads the plan back through Text, checks
that the outer frame's new name is announced after a mode switch, switches
twice more as a screen reader sees it (its cache of states kept up to date
by the events alone), and finally presses Close.

With `de`, the program started in German: its names and the press
action's description, then Close.

Usage: a11y_client.py <plan_examples.h> [de]
"""

import re
import sys
import time
import warnings

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

CALL_TIMEOUT_MS = 5000  # a call the program does not answer fails after this
Role = Atspi.Role
# The calls used here are the ones every screen reader still makes.
warnings.filterwarnings("ignore", category=DeprecationWarning)


def fail(message):
    print("FAIL: " + message)
    sys.exit(1)


def example(header, name):
    """The typed points and shown texts of one example of plan_examples.h."""
    source = open(header, encoding="utf-8").read()
    found = re.search(
        r'PlanExample\{\s*"%s",\s*(?:true|false),\s*\{([^}]*)\},\s*\{([^}]*)\}\}' % name,
        source)
    if not found:
        fail("no example %s in %s" % (name, header))
    words = {"kTradeText": "Trade", "kDontTradeText": "Dont Trade"}

    def texts(group):
        items = [item.strip() for item in group.split(",")]
        return [words.get(item, item.strip('"')) for item in items]

    return texts(found.group(1)), texts(found.group(2))


def wait_for(what, check, seconds=30.0):
    """Polls check() until it holds, handling AT-SPI events meanwhile."""
    context = GLib.MainContext.default()
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        while context.iteration(False):
            pass
        if check():
            return
        time.sleep(0.02)
    fail("timed out waiting for " + what)


def descendants(node):
    for i in range(node.get_child_count()):
        child = node.get_child_at_index(i)
        yield child
        yield from descendants(child)


def find_application():
    found = []

    def present():
        desktop = Atspi.get_desktop(0)
        found[:] = [desktop.get_child_at_index(i) for i in range(desktop.get_child_count())]
        found[:] = [app for app in found if app and app.get_name() == "vantrel"]
        return bool(found)

    wait_for("the program on the accessibility bus", present, 60)
    return found[0]


def name_of(node):
    """What a screen reader calls an object: its name, or its label's."""
    if node.get_name():
        return node.get_name()
    for relation in node.get_relation_set():
        if relation.get_relation_type() == Atspi.RelationType.LABELLED_BY:
            return relation.get_target(0).get_name()
    return ""


def only(nodes, role, name):
    matches = [n for n in nodes if n.get_role() == role and name_of(n) == name]
    if len(matches) != 1:
        fail("%d objects with role %s named %r" % (len(matches), role.value_nick, name))
    return matches[0]


def text_of(node):
    return Atspi.Text.get_text(node, 0, -1)


def press(node):
    names = [Atspi.Action.get_action_name(node, i) for i in range(Atspi.Action.get_n_actions(node))]
    if names != ["Press"]:
        fail("%r offers the actions %r, not just Press" % (node.get_name(), names))
    Atspi.Action.do_action(node, 0)


def check_tree(app):
    frames = [app.get_child_at_index(i) for i in range(app.get_child_count())]
    if [(f.get_role(), f.get_name()) for f in frames] != [(Role.FRAME,
                                                           "Vantrel, 4 Decimal Places")]:
        fail("the program's top level: %r" % [(f.get_role_name(), f.get_name()) for f in frames])
    nodes = list(descendants(frames[0]))

    def named(role):
        return sorted(name_of(n) for n in nodes if n.get_role() == role)

    expected = {
        Role.SECTION: ["4 Decimal Places"],
        Role.PANEL: ["Chart Points", "Potential Returns", "Retracement Levels", "Targets"],
        Role.PUSH_BUTTON: ["Calculate", "Clear", "Close", "Learn more about Vantrel",
                           "Switch to 2 Decimal Places", "Switch to 4 Decimal Places"],
        Role.IMAGE: ["Vantrel logo"],
        Role.TEXT: sorted(["Point A", "Point B", "Point C", "Retracement 0.382",
                           "Retracement 0.618", "Target 1", "Target 2", "Target 3"]
                          + ["Target %d %s" % (row, column) for row in (1, 2, 3)
                             for column in ("risk", "reward", "ratio", "verdict")]),
    }
    for role, names in expected.items():
        if named(role) != names:
            fail("%s objects: %r, not %r" % (role.value_nick, named(role), names))
    # Each box by its own name, as voice control and inspectors find it.
    own = sorted(n.get_name() for n in nodes if n.get_role() == Role.TEXT)
    if own != expected[Role.TEXT]:
        fail("the boxes' own names: %r" % own)
    if any(n.get_role() == Role.FILLER for n in nodes):
        fail("a filler in the window")

    def related(node, relation):
        return sorted(name_of(r.get_target(i)) for r in node.get_relation_set()
                      if r.get_relation_type() == relation for i in range(r.get_n_targets()))

    labelled_by, label_for = Atspi.RelationType.LABELLED_BY, Atspi.RelationType.LABEL_FOR
    # A caption beside empty boxes is unnamed: each box says its own name.
    for box, labels in (("Point B", [""]), ("Retracement 0.618", []), ("Target 1 risk", [])):
        if related(only(nodes, Role.TEXT, box), labelled_by) != labels:
            fail("%s is labelled by %r" % (box, related(only(nodes, Role.TEXT, box), labelled_by)))
    risks = ["Target 1 risk", "Target 2 risk", "Target 3 risk"]
    if related(only(nodes, Role.LABEL, "Risk"), label_for) != risks:
        fail("Risk labels %r" % related(only(nodes, Role.LABEL, "Risk"), label_for))
    if frames[0].get_description() != "4 Decimal Places":
        fail("the window's description is %r, not the mode" % frames[0].get_description())
    print("tree: frame 'Vantrel, 4 Decimal Places' described '4 Decimal Places', a section and "
          "four panels named, six push buttons, twenty text boxes each found by its own name, "
          "labels related")
    return frames[0], nodes


def check_word_at_end(frame, box):
    if not Atspi.EditableText.set_text_contents(box, "1.2481"):
        fail("Point A took no text")
    wait_for("Point A to hold 1.2481", lambda: text_of(box) == "1.2481")
    started = time.monotonic()
    for boundary in (Atspi.TextBoundaryType.WORD_START, Atspi.TextBoundaryType.SENTENCE_START):
        try:
            piece = Atspi.Text.get_text_at_offset(box, 6, boundary)
        except GLib.Error as error:
            fail("no answer to the %s at the end of 1.2481: %s" % (boundary.value_nick, error))
        got = (piece.content, piece.start_offset, piece.end_offset)
        if got != ("1.2481", 0, 6):
            fail("the %s at the end of 1.2481 is %r" % (boundary.value_nick, got))
    elapsed = time.monotonic() - started
    run = Atspi.Text.get_attribute_run(box, 0, False)
    if (run.start_offset, run.end_offset) != (0, 6):
        fail("the attribute run of 1.2481 is %r" % ((run.start_offset, run.end_offset),))
    if frame.get_name() != "Vantrel, 4 Decimal Places" or Atspi.Text.get_character_count(box) != 6:
        fail("the program stopped answering")
    print("word and sentence at the end of 1.2481 answered in %.1f ms; attribute run 0..6"
          % (elapsed * 1000))


def check_set_text(nodes):
    """A screen reader's edits come in as a paste: the first line of the
    text, cut at CR, LF or CR LF; a text the change rule would empty
    empties the box. PasteText pastes the program's clipboard, filled here
    by CopyText from a result box."""
    pa, pb = only(nodes, Role.TEXT, "Point A"), only(nodes, Role.TEXT, "Point B")
    rew = only(nodes, Role.TEXT, "Target 1 reward")
    steps = [
        ("SetTextContents 1.2 LF 3", lambda: Atspi.EditableText.set_text_contents(pa, "1.2\n3"),
         pa, "1.2"),
        ("InsertText 5 CR LF 7 at 3", lambda: Atspi.EditableText.insert_text(pa, 3, "5\r\n7", 4),
         pa, "1.25"),
        ("SetTextContents 1.2x CR 3", lambda: Atspi.EditableText.set_text_contents(pa, "1.2x\r3"),
         pa, ""),
        ("SetTextContents 9.5 CR LF in a result box",
         lambda: Atspi.EditableText.set_text_contents(rew, "9.5\r\nx"), rew, "9.5"),
        ("CopyText of the result box, PasteText into Point B at 0",
         lambda: Atspi.EditableText.copy_text(rew, 0, 3)
         and Atspi.EditableText.paste_text(pb, 0), pb, "9.5"),
    ]
    for what, edit, box, text in steps:
        edit()
        wait_for("%s to leave %r" % (what, text), lambda: text_of(box) == text, 10)
    for box in (pa, pb, rew):
        Atspi.EditableText.set_text_contents(box, "")
    print("set-text through AT-SPI: " + "; ".join("%s leaves %r" % (what, text)
                                                  for what, _, _, text in steps))


def check_plan(nodes, header):
    typed, shown = example(header, "up_move_empty_C_4")
    boxes = {name_of(n): n for n in nodes if n.get_role() == Role.TEXT}
    order = ["Point A", "Point B", "Point C", "Retracement 0.382", "Retracement 0.618",
             "Target 1", "Target 2", "Target 3"]
    order += ["Target %d %s" % (row, column) for column in ("risk", "reward", "ratio")
              for row in (1, 2, 3)]
    order += ["Target %d verdict" % row for row in (1, 2, 3)]
    for name, text in zip(order, typed):
        Atspi.EditableText.set_text_contents(boxes[name], text)
    press(only(nodes, Role.PUSH_BUTTON, "Calculate"))
    wait_for("the plan of up_move_empty_C_4",
             lambda: [text_of(boxes[name]) for name in order] == shown)
    labelled_by = Atspi.RelationType.LABELLED_BY
    captions = [r.get_target(0).get_name() for r in boxes["Point B"].get_relation_set()
                if r.get_relation_type() == labelled_by]
    if captions != ["Point B"]:
        fail("filled Point B is labelled by %r" % captions)
    print("up_move_empty_C_4 typed through EditableText, Calculate pressed: "
          "the twenty boxes read %r" % shown)


def check_mode_name(nodes):
    fr2 = only(nodes, Role.SECTION, "4 Decimal Places")
    announced = []

    def on_name(event):
        if event.source == fr2:
            announced.append(event.source.get_name())

    listener = Atspi.EventListener.new(on_name)
    listener.register("object:property-change:accessible-name")
    wait_for("the listener to settle", lambda: True, 0.3)
    press(only(nodes, Role.PUSH_BUTTON, "Switch to 2 Decimal Places"))
    wait_for("the outer frame's new name", lambda: "2 Decimal Places" in announced)
    listener.deregister("object:property-change:accessible-name")
    if fr2.get_name() != "2 Decimal Places":
        fail("the outer frame is named %r after the switch" % fr2.get_name())
    print("switched to 2 decimals: the outer frame announced its name '2 Decimal Places'")


def check_switches_as_cached(nodes):
    """Two more switches by Press, and states read from libatspi's cache, which
    (inside Atspi.event_main) only the program's events update: what a
    screen reader that keeps its own cache, as Orca does, believes."""
    lbl2 = only(nodes, Role.PUSH_BUTTON, "Switch to 2 Decimal Places")
    lbl4 = only(nodes, Role.PUSH_BUTTON, "Switch to 4 Decimal Places")
    window = nodes[0].get_parent()
    while window.get_role() != Role.FRAME:
        window = window.get_parent()
    events = []
    wanted = ("object:state-changed:showing", "object:state-changed:visible")

    def on_event(event):
        if event.source in (lbl2, lbl4):
            events.append((event.source.get_name(), event.type.split(":")[-1], event.detail1))
        elif event.source.get_role() == Role.NOTIFICATION and event.detail1:
            events.append(("notification", event.source.get_name()))

    listener = Atspi.EventListener.new(on_event)
    for kind in wanted:
        listener.register(kind)

    def showing_and_visible(node):
        states = node.get_state_set()
        return states.contains(Atspi.StateType.SHOWING) and states.contains(Atspi.StateType.VISIBLE)

    failures = []
    seen = {}

    def steps():
        # The first read fills the cache; from then on only events change it.
        seen["before"] = (showing_and_visible(lbl2), showing_and_visible(lbl4))
        yield 0.3
        for pressed, shown, mode, told in (
                (lbl4, lbl2, "4 Decimal Places", "4 Decimal Places: plan for 1.2, 1.3 shown"),
                (lbl2, lbl4, "2 Decimal Places", "2 Decimal Places: empty")):
            del events[:]
            press(pressed)
            yield 1.0
            hidden_name, shown_name = pressed.get_name(), shown.get_name()
            expected = [(hidden_name, "showing", 0), (shown_name, "showing", 1),
                        (hidden_name, "visible", 0), (shown_name, "visible", 1),
                        ("notification", told)]
            if sorted(events, key=str) != sorted(expected, key=str):
                failures.append("after pressing %r the events were %r, not %r"
                                % (hidden_name, events, expected))
            if not showing_and_visible(shown) or showing_and_visible(pressed):
                failures.append("after pressing %r: %r showing and visible %s, %r %s"
                                % (hidden_name, shown_name, showing_and_visible(shown),
                                   hidden_name, showing_and_visible(pressed)))
            if (window.get_name(), window.get_description()) != ("Vantrel, " + mode, mode):
                failures.append("the window is %r, described %r, after pressing %r"
                                % (window.get_name(), window.get_description(), hidden_name))

    step = steps()

    def advance():
        try:
            GLib.timeout_add(int(next(step) * 1000), advance)
        except StopIteration:
            Atspi.event_quit()
        return False

    GLib.timeout_add(10, advance)
    GLib.timeout_add(15000, lambda: failures.append("timed out") or Atspi.event_quit())
    Atspi.event_main()
    for kind in wanted:
        listener.deregister(kind)
    if seen.get("before") != (False, True):
        failures.append("before the switches: showing and visible %r" % (seen.get("before"),))
    if failures:
        fail("; ".join(failures))
    print("two switches by Press: each time the shown switch became showing and visible, the "
          "hidden one neither, by the events alone; the new mode announced, in the window's name and description")


def check_german(app):
    """The window started in German: its names, and the press action's
    description, through the bridge as a screen reader gets them."""
    frames = [app.get_child_at_index(i) for i in range(app.get_child_count())]
    if [f.get_name() for f in frames] != ["Vantrel, 4 Dezimalstellen"]:
        fail("the German program's top level: %r" % [f.get_name() for f in frames])
    nodes = list(descendants(frames[0]))
    expected = {
        Role.PANEL: ["Chartpunkte", "Kursziele", "Mögliche Erträge", "Retracements"],
        Role.PUSH_BUTTON: ["Auf 2 Stellen wechseln", "Auf 4 Stellen wechseln", "Berechnen",
                           "Löschen", "Mehr über Vantrel erfahren", "Schließen"],
        Role.IMAGE: ["Vantrel-Logo"],
    }
    for role, names in expected.items():
        found = sorted(name_of(n) for n in nodes if n.get_role() == role)
        if found != names:
            fail("German %s objects: %r, not %r" % (role.value_nick, found, names))
    for box in ("Punkt A", "Retracement 0.382", "Ziel 1 Risiko", "Ziel 3 Trade ja/nein"):
        only(nodes, Role.TEXT, box)
    close = only(nodes, Role.PUSH_BUTTON, "Schließen")
    described = Atspi.Action.get_action_description(close, 0)
    if described != "Löst die Aktion aus":
        fail("the German press action is described as %r" % described)
    print("in German: frame 'Vantrel, 4 Dezimalstellen', four panels, six push buttons and the "
          "boxes named in German, the action 'Press' described as %r" % described)
    press(close)


def main():
    Atspi.set_timeout(CALL_TIMEOUT_MS, CALL_TIMEOUT_MS)
    app = find_application()
    if sys.argv[2:] == ["de"]:
        check_german(app)
        return
    frame, nodes = check_tree(app)
    check_word_at_end(frame, only(nodes, Role.TEXT, "Point A"))
    check_set_text(nodes)
    check_plan(nodes, sys.argv[1])
    check_mode_name(nodes)
    check_switches_as_cached(nodes)
    press(only(nodes, Role.PUSH_BUTTON, "Close"))


if __name__ == "__main__":
    main()
