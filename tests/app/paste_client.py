"""The other programs of paste_test.sh. Run as `paste_client.py` it reads
the program through AT-SPI and moves the real pointer and keys (xdotool);
it starts itself as `paste_client.py editor`, a text editor's window (a
GTK text view, which honours a drop taken as a move by deleting what was
dragged) that also owns the desktop's clipboard and selection when told,
in a process of its own so that it answers the program at once whatever
the checking side is waiting for. Into the real window:

- the context menu's Paste, the clipboard holding "1.2" CR LF "3", into
  the empty Point A: Point A becomes "1.2";
- a middle click, the selection holding "1.25" LF "9", into Point B:
  "1.25"; then with only an image there, into Point C holding "1.2345"
  with "34" selected: unchanged, "34" still selected;
- "1.2" LF "3" dragged from the editor onto Point C holding "1.5", offered
  as a move: Point C becomes "1.2", and the editor keeps all of its text.

Usage: paste_client.py
"""

import json
import subprocess
import sys
import time
import warnings

import gi

warnings.filterwarnings("ignore", category=DeprecationWarning)


def fail(message):
    print("FAIL: " + message)
    sys.exit(1)


def editor():
    """The editor: one JSON command a line on standard input, one answer a
    line on standard output."""
    gi.require_version("Gdk", "3.0")
    gi.require_version("Gtk", "3.0")
    from gi.repository import Gdk, GdkPixbuf, GLib, Gtk

    view = Gtk.TextView()
    buffer = view.get_buffer()
    buffer.set_text("1.2\n3")
    window = Gtk.Window(title="Editor")
    window.add(view)
    window.set_default_size(200, 80)
    window.move(600, 100)
    window.show_all()
    drags = []
    view.connect("drag-end", lambda *_: drags.append(True))

    def answer(value):
        print(json.dumps(value), flush=True)

    def command(source, _condition):
        line = source.readline()
        if not line:
            Gtk.main_quit()
            return False
        what, arg = json.loads(line)
        if what == "own":  # [selection, text or None for an image]
            selection = Gdk.SELECTION_CLIPBOARD if arg[0] == "clipboard" else Gdk.SELECTION_PRIMARY
            clipboard = Gtk.Clipboard.get(selection)
            if arg[1] is None:
                pixbuf = GdkPixbuf.Pixbuf.new(GdkPixbuf.Colorspace.RGB, False, 8, 8, 8)
                pixbuf.fill(0x336699ff)
                clipboard.set_image(pixbuf)
            else:
                clipboard.set_text(arg[1], -1)
            answer(True)
        elif what == "select all":  # where to press to drag it, on the screen
            buffer.select_range(buffer.get_start_iter(), buffer.get_end_iter())
            origin = view.get_window(Gtk.TextWindowType.TEXT).get_origin()
            answer([origin.x + 8, origin.y + 8])
        elif what == "state":
            answer({"drags": len(drags),
                    "text": buffer.get_text(buffer.get_start_iter(), buffer.get_end_iter(),
                                            False)})
        return True

    GLib.io_add_watch(sys.stdin, GLib.IO_IN | GLib.IO_HUP, command)
    GLib.idle_add(lambda: answer("ready") and False)
    Gtk.main()


def main():
    gi.require_version("Atspi", "2.0")
    from gi.repository import Atspi

    Role = Atspi.Role
    side = subprocess.Popen([sys.executable, __file__, "editor"], stdin=subprocess.PIPE,
                            stdout=subprocess.PIPE, text=True)

    def ask(what, arg=None):
        side.stdin.write(json.dumps([what, arg]) + "\n")
        side.stdin.flush()
        return json.loads(side.stdout.readline())

    def wait_for(what, check, seconds=30.0):
        deadline = time.monotonic() + seconds
        while not check():
            if time.monotonic() > deadline:
                fail("timed out waiting for " + what)
            time.sleep(0.05)

    def xdotool(*args):
        subprocess.run(["xdotool", *[str(a) for a in args]], check=True)

    def descendants(node):
        for i in range(node.get_child_count()):
            child = node.get_child_at_index(i)
            yield child
            yield from descendants(child)

    boxes = {}

    def present():
        desktop = Atspi.get_desktop(0)
        for i in range(desktop.get_child_count()):
            app = desktop.get_child_at_index(i)
            if app and app.get_name() == "vantrel":
                boxes.update({n.get_name(): n for n in descendants(app)
                              if n.get_role() == Role.TEXT})
        return "Point C" in boxes

    def text_of(box):
        return Atspi.Text.get_text(box, 0, -1)

    def centre(box):
        r = Atspi.Component.get_extents(box, Atspi.CoordType.SCREEN)
        return r.x + r.width // 2, r.y + r.height // 2

    def put(box, text):
        Atspi.EditableText.set_text_contents(box, text)
        wait_for("%r in %s" % (text, box.get_name()), lambda: text_of(box) == text)

    def expect(box, text, what, seconds=15):
        deadline = time.monotonic() + seconds
        while text_of(box) != text:
            if time.monotonic() > deadline:
                fail("%s: %s holds %r, not %r" % (what, box.get_name(), text_of(box), text))
            time.sleep(0.05)
        print("%s: %s holds %r" % (what, box.get_name(), text))

    if json.loads(side.stdout.readline()) != "ready":
        fail("the editor did not start")
    Atspi.set_timeout(5000, 5000)
    wait_for("the program on the accessibility bus", present, 60)
    pa, pb, pc = boxes["Point A"], boxes["Point B"], boxes["Point C"]

    # The context menu's Paste, by its access key once the menu is up.
    ask("own", ["clipboard", "1.2\r\n3"])
    def windows():
        return subprocess.run(["xdotool", "search", "--onlyvisible", "--class", "vantrel"],
                              capture_output=True, text=True).stdout.split()

    shown = len(windows())
    xdotool("mousemove", *centre(pa), "click", 3)
    wait_for("the menu", lambda: len(windows()) > shown)
    xdotool("key", "p")
    expect(pa, "1.2", "the context menu's Paste of 1.2 CR LF 3")

    # A middle click pastes the selection, where it holds a text.
    ask("own", ["primary", "1.25\n9"])
    xdotool("mousemove", *centre(pb), "click", 2)
    expect(pb, "1.25", "a middle click with 1.25 LF 9 selected")
    put(pc, "1.2345")
    Atspi.Text.set_selection(pc, 0, 3, 5)
    ask("own", ["primary", None])
    xdotool("mousemove", *centre(pc), "click", 2)
    put(pb, "7")  # handled after the click: the click has been
    expect(pc, "1.2345", "a middle click with only an image selected")
    selected = Atspi.Text.get_selection(pc, 0)
    if (selected.start_offset, selected.end_offset) != (3, 5):
        fail("Point C's selection is %r after the click, not 3..5"
             % ((selected.start_offset, selected.end_offset),))
    print("and its selection, 34, stays")

    # A drag from the editor, which offers a move; the box takes a copy,
    # as its new value.
    put(pc, "1.5")
    sx, sy = ask("select all")
    tx, ty = centre(pc)
    xdotool("mousemove", sx, sy, "mousedown", 1)
    for step in range(1, 21):
        xdotool("mousemove", sx + (tx - sx) * step // 20, sy + (ty - sy) * step // 20)
        time.sleep(0.05)
    xdotool("mouseup", 1)
    wait_for("the editor's drag to end", lambda: ask("state")["drags"] > 0)
    expect(pc, "1.2", "1.2 LF 3 dropped from the editor onto 1.5")
    source = ask("state")["text"]
    if source != "1.2\n3":
        fail("the editor holds %r after the drop: the drop was taken as a move" % source)
    print("the editor still holds '1.2\\n3': the drop was a copy")
    side.stdin.close()
    side.wait(10)


if __name__ == "__main__":
    editor() if sys.argv[1:] == ["editor"] else main()
