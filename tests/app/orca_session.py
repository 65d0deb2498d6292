"""The user's side of orca_test.sh: keys pressed with xdotool on the
program's display, and what Orca said after each, read off its debug log.

Usage: orca_session.py <orca.log> <window id> <plan_examples.h> check|record
"""

import re
import subprocess
import sys
import time

LOG, WINDOW, EXAMPLES, MODE = sys.argv[1:5]
QUIET = 0.8     # s without new speech that ends an answer
PATIENCE = 8.0  # s an answer may take in all


class Log:
    def __init__(self, path):
        self.file = open(path, encoding="utf-8", errors="replace")
        self.file.seek(0, 2)

    def said(self, first=None):
        """What Orca says from now until it has been quiet for QUIET s."""
        out = []
        started = last = time.monotonic()
        while True:
            line = self.file.readline()
            now = time.monotonic()
            if line:
                found = re.search(r"SPEECH OUTPUT: '(.*)'", line)
                if found:
                    out.append(found.group(1))
                    last = now
                continue
            if now - last > QUIET and (out or now - started > 2 * QUIET) or now - started > PATIENCE:
                return out
            time.sleep(0.02)


log = Log(LOG)


def keys(*names):
    subprocess.run(["xdotool", "key", "--clearmodifiers", "--delay", "60", *names], check=True)


def say(label, *names):
    keys(*names)
    spoken = log.said()
    print("%-28s %s" % (label, " ".join("'%s'" % s for s in spoken)))
    return spoken
