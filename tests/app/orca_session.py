"""The user's side of orca_test.sh: keys pressed with xdotool on the
program's display, and what Orca said after each, read off its debug log.

`check` is a whole session as a blind trader has it: "1,25" typed at five
keys a second into Point A, with what Orca says last telling what the box
holds, the points of example up_move_empty_C_4 typed, Calculate clicked in flat review and its summary heard, Tab
through the whole plan (each stop heard once: its frame when entered, its
name, its value), the banner, two switches clicked in flat review with the
new mode heard and the other switch found there each time, and Close
clicked in flat review. `record` goes through the troubles a screen-reader
user can meet and prints what Orca said, checking nothing; so does `items`,
for the flat review of the empty window, an emptied box, the summaries,
the focus after a click, a bookmark on Calculate and a message.

Usage: orca_session.py <orca.log> <window id> <plan_examples.h> check|record|items|long
"""

import re
import subprocess
import sys
import time

from a11y_client import example, name_of

LOG, WINDOW, EXAMPLES, MODE = sys.argv[1:5]
QUIET = 0.7      # s without new speech that ends an answer
PATIENCE = 10.0  # s an answer may take in all
# The value boxes in their Tab order: name, frame, place in the plan's texts.
STOPS = [("Point A", "Chart Points", 0), ("Point B", "Chart Points", 1),
         ("Point C", "Chart Points", 2), ("Retracement 0.382", "Retracement Levels", 3),
         ("Retracement 0.618", "Retracement Levels", 4), ("Target 1", "Targets", 5),
         ("Target 3", "Targets", 7), ("Target 2", "Targets", 6)]
for column, first in (("risk", 8), ("reward", 11), ("ratio", 14), ("verdict", 17)):
    for row in ((2, 3, 1) if column == "risk" else (1, 3, 2)):
        STOPS.append(("Target %d %s" % (row, column), "Potential Returns", first + row - 1))
failures = []


class Log:
    def __init__(self, path):
        self.file = open(path, encoding="utf-8", errors="replace")
        self.file.seek(0, 2)

    def said(self, count=None):
        """What Orca says from now: until it has said `count` things (its
        echo of keys aside) and then nothing for a moment, or without a
        count until it has been quiet for QUIET s."""
        out = []
        started = last = time.monotonic()
        while True:
            line = self.file.readline()
            now = time.monotonic()
            if line:
                # The echo of a key is logged with a blank before its voice.
                found = re.search(r"SPEECH OUTPUT: '(.*)'( ?)[\[{]", line)
                if found:
                    out.append((found.group(1), found.group(2) == " "))
                    last = now
                continue
            heard = len([text for text, key in out if not key])
            if count is not None:
                if heard >= count and now - last > QUIET / 2:
                    return out
            elif now - last > QUIET and (heard or now - started > 2 * QUIET):
                return out
            if now - started > PATIENCE:
                return out
            time.sleep(0.02)


log = Log(LOG)


def keys(*names):
    subprocess.run(["xdotool", "key", "--delay", "60", *names], check=True)


def say(label, *names, echo=False, count=None):
    """Presses keys; what Orca said, its echo of the keys left out unless
    asked for. With a count, waits for that many things said."""
    if names:
        keys(*names)
    spoken = [text for text, key in log.said(count) if echo or not key]
    print("%-34s %s" % (label, " ".join("'%s'" % s for s in spoken)))
    return spoken


def heard(label, *names, wanted):
    """Presses keys and checks that Orca said what is wanted, no more."""
    expect(label, say(label, *names, count=len(wanted)), wanted)


def expect(label, spoken, wanted):
    if spoken != wanted:
        failures.append("%s: Orca said %r, not %r" % (label, spoken, wanted))


def review_to(name, tries=30):
    """Flat review from the window's top line down to the line that is the
    item `name`; whether it was found."""
    if say("flat review: top left", "KP_Insert+KP_Home", count=1) == [name]:
        return True
    for _ in range(tries):
        spoken = say("flat review: next line", "KP_Page_Up", count=1)
        if spoken == [name]:
            return True
        if not spoken or "Bottom" in " ".join(spoken):
            return False
    return False


def click_in_review(name, count=None):
    """Clicks `name` in flat review; what Orca said. Flat review is left
    afterwards: Orca reviews the window as it was when review began."""
    if not review_to(name):
        failures.append("flat review has no item %r" % name)
        return []
    spoken = say("flat review click on " + name, "KP_Divide", count=count)
    say("leaving flat review", "KP_Subtract", count=1)
    return spoken


def check():
    typed, shown = example(EXAMPLES, "up_move_empty_C_4")
    subprocess.run(["xdotool", "windowfocus", WINDOW], check=True)
    heard("the window takes the focus",
          wanted=["Vantrel, 4 Decimal Places frame.", "Chart Points panel.", "Point A text."])
    # "1,25" at five keys a second: the comma empties the box, and what
    # Orca says last tells what the box holds, after every key's echo.
    spoken = typed_at_five_keys("1", "comma", "2", "5")
    expect("typing 1,25 at five keys a second: what was heard last of Point A",
           heard_last_of("Point A", spoken), box_text("Point A"))
    keys("BackSpace", "BackSpace")
    say("Point A emptied by its keys")
    for i, text in enumerate(typed):
        if i:
            say("Tab", "Tab", count=2)
        if text:
            say("typing " + text, *["period" if c == "." else c for c in text])
    summary = "notification Calculated. " + ". ".join(
        "Target %d %s, ratio %s, %s" % (row + 1, shown[5 + row], shown[14 + row], shown[17 + row])
        for row in range(3)) + "."
    expect("Calculate clicked in flat review", click_in_review("Calculate", 1), [summary])

    # Tab through the plan, from Point C where the typing ended.
    frame = "Chart Points"
    for name, stop_frame, place in STOPS[3:]:
        wanted = ["%s panel." % stop_frame] if stop_frame != frame else []
        wanted.append("%s text." % name)
        if shown[place]:
            wanted.append("%s selected." % shown[place])
        heard("Tab to " + name, "Tab", wanted=wanted)
        frame = stop_frame
    heard("Tab to the banner", "Tab", wanted=["Learn more about Vantrel push button."])
    heard("Tab back to Point A", "Tab",
          wanted=["Chart Points panel.", "Point A text.", "%s selected." % shown[0]])
    heard("the window's title", "KP_Insert+KP_Enter", wanted=["Vantrel, 4 Decimal Places"])

    # Point A's selected text gives way to the 2-decimal mode's empty box:
    # Orca tells that, then the mode; the 4-decimal mode's plan comes back.
    plan = "plan for %s, %s shown" % (shown[0], shown[1])
    for mode, before, told in (("2 Decimal Places", ["Selection deleted."], "empty"),
                               ("4 Decimal Places", [], plan)):
        wanted = before + ["notification %s: %s." % (mode, told)]
        expect("switched in flat review",
               click_in_review("Switch to " + mode, len(wanted)), wanted)
        heard("the window's title", "KP_Insert+KP_Enter", wanted=["Vantrel, " + mode])
    review_to("Close")
    keys("KP_Divide")


def program_object(name):
    """The program's object of that name, found through AT-SPI."""
    import gi
    gi.require_version("Atspi", "2.0")
    from gi.repository import Atspi

    def find(node):
        if node.get_role() != Atspi.Role.LABEL and name_of(node) == name:
            return node
        for i in range(node.get_child_count()):
            found = find(node.get_child_at_index(i))
            if found:
                return found
        return None

    desktop = Atspi.get_desktop(0)
    for i in range(desktop.get_child_count()):
        app = desktop.get_child_at_index(i)
        if app and app.get_name() == "vantrel":
            return Atspi, find(app)
    return Atspi, None


def record():
    """Each trouble a screen-reader user met, with what Orca said."""
    subprocess.run(["xdotool", "windowfocus", WINDOW], check=True)
    say("the window takes the focus")
    print("-- 1. two switches in flat review, one by Press")
    click_in_review("Switch to 2 Decimal Places")
    say("Tab", "Tab")
    say("Shift+Tab", "shift+Tab")
    found = review_to("Switch to 4 Decimal Places")
    print("flat review has 'Switch to 4 Decimal Places': %s" % found)
    if found:
        say("flat review click", "KP_Divide")
    say("leaving flat review", "KP_Subtract")
    atspi, switch = program_object("Switch to 2 Decimal Places")
    if switch and switch.get_state_set().contains(atspi.StateType.SHOWING):
        atspi.Action.do_action(switch, 0)
        say("Switch to 2 Decimal Places by Press")
    atspi, switch = program_object("Switch to 4 Decimal Places")
    if switch and switch.get_state_set().contains(atspi.StateType.SHOWING):
        atspi.Action.do_action(switch, 0)
        say("Switch to 4 Decimal Places by Press")
    print("-- 3, 4. up_move_empty_C_4 typed, Calculate, Tab through, where am I, Clear")
    say("typing 1.2", "1", "period", "2")
    say("Tab", "Tab")
    say("typing 1.3", "1", "period", "3")
    click_in_review("Calculate")
    for _ in range(4):
        say("Tab", "Tab")
    say("where am I", "KP_Enter")
    click_in_review("Clear")
    print("-- 5. an emptied box")
    for _ in range(25):
        if "Point A text." in say("Tab", "Tab"):
            break
    say("typing 1.2", "1", "period", "2", echo=True)
    say("typing x", "x", echo=True)
    say("typing .", "period", echo=True)
    say("typing 5", "5", echo=True)
    print("-- 6. the banner")
    say("Shift+Tab", "shift+Tab")
    print("-- 7. empty boxes in flat review, a warning")
    say("flat review: top left", "KP_Insert+KP_Home")
    for _ in range(8):
        say("flat review: next line", "KP_Page_Up")
    say("leaving flat review", "KP_Subtract")
    click_in_review("Learn more about Vantrel")
    say("the message box: OK", "Return")
    long_value()


def typed_at_five_keys(*names):
    """Keys typed at five a second; all Orca said, each as (text, whether
    it is the echo of a key)."""
    subprocess.run(["xdotool", "key", "--delay", "200", *names], check=True)
    spoken = log.said()
    print("%-34s %s" % ("typing " + " ".join(names), " ".join("'%s'" % t for t, _ in spoken)))
    return spoken


def items():
    """What Orca says at each thing a blind trader met: flat review of the
    empty window, typing 1,25 at five keys a second, the summary after
    Calculate, the focus after a click in flat review, two switches,
    Calculate reached through a bookmark, and the Missing Values message."""
    subprocess.run(["xdotool", "windowfocus", WINDOW], check=True)
    say("the window takes the focus")
    print("-- 1. names: flat review of the empty window")
    review_all()
    print("-- 4. typing 1,25 at five keys a second into Point A")
    typed_at_five_keys("1", "comma", "2", "5")
    print("Point A holds %r" % box_text("Point A"))
    say("where am I", "KP_Enter")
    print("-- 6. Calculate with 25, 1.3")
    say("Tab", "Tab")
    say("typing 1.3", "1", "period", "3")
    click_in_review("Calculate")
    print("-- 1. names: flat review of the plan")
    review_all()
    print("-- 3. the focus after a click in flat review")
    say("where am I", "KP_Enter")
    print("-- 5. two switches")
    click_in_review("Switch to 2 Decimal Places")
    click_in_review("Switch to 4 Decimal Places")
    say("where am I", "KP_Enter")
    print("-- 7. Calculate through a bookmark on its line")
    review_to("Calculate")
    say("bookmark set", "KP_Insert+alt+1")
    say("leaving flat review", "KP_Subtract")
    say("Tab", "Tab")
    say("bookmark: go to", "KP_Insert+1")
    say("click", "KP_Divide")
    say("leaving flat review", "KP_Subtract")
    say("where am I", "KP_Enter")
    print("-- 2. Clear, then Calculate: the message")
    click_in_review("Clear")
    review_to("Calculate")
    say("flat review click on Calculate", "KP_Divide")
    say("the message: OK", "Return")
    say("where am I", "KP_Enter")
    print("-- 2. the banner without a browser: a warning")
    review_to("Learn more about Vantrel")
    say("flat review click on the banner", "KP_Divide")
    say("the message: OK", "Return")
    say("where am I", "KP_Enter")


def review_all():
    """Flat review from the top line to the bottom one, then left."""
    say("flat review: top left", "KP_Insert+KP_Home")
    for _ in range(16):
        if "Bottom" in " ".join(say("flat review: next line", "KP_Page_Up")):
            break
    say("leaving flat review", "KP_Subtract")


def heard_last_of(name, spoken):
    """What a listener takes a box to hold from what Orca said: the text
    the last notice about it said it held, then the keys echoed after it.
    At five keys a second the notice comes after the last key's echo; on
    a slow machine it may come between keys, and is then right too."""
    notice = re.compile(r"notification %s emptied: not a number\. %s now (.*)\.$" % (name, name))
    told = None
    for text, key in spoken:
        found = notice.match(text)
        if found:
            told = "" if found.group(1) == "empty" else found.group(1)
        elif key and told is not None:
            told += {"comma": ",", "period": ".", "dot": "."}.get(text.strip(), text.strip())
    return told


def box_text(name):
    atspi, box = program_object(name)
    return atspi.Text.get_text(box, 0, -1) if box else None


def long_value():
    """A long value in Point A, then flat review."""
    print("-- 2. a long value")
    atspi, point_a = program_object("Point A")
    if point_a:
        atspi.set_timeout(60000, 60000)
        atspi.EditableText.set_text_contents(point_a, "1." + "0" * 3998)
        say("4,000 characters in Point A")
        say("flat review: top left", "KP_Insert+KP_Home")
        for _ in range(3):
            say("flat review: next line", "KP_Page_Up")


if MODE == "check":
    check()
elif MODE == "items":
    items()
elif MODE == "long":
    subprocess.run(["xdotool", "windowfocus", WINDOW], check=True)
    say("the window takes the focus")
    long_value()
else:
    record()
if failures:
    print("FAIL: " + "\nFAIL: ".join(failures))
    sys.exit(1)
