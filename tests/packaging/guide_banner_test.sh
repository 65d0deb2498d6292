#!/usr/bin/env bash
# The installed program's banner opens the installed user guide: under
# Xvfb, in a private freedesktop environment whose only program for web
# pages (text/html) is a recorder, a click on the banner hands the
# recorder the installed guide (GIO passes a local file's URL on as its
# path), and no message shows.
# Usage: guide_banner_test.sh <vantrel> <guide-url>
# Needs Xvfb, x11-utils, xdotool, shared-mime-info and a C++ compiler (the
# controls' places, from the control table).
set -euo pipefail
app=$1 url=$2
. "$(dirname "$0")/../app/xsession.sh"
scratch=$(mktemp -d)
trap 'xsession_stop; rm -rf "$scratch"' EXIT
xsession_start

mkdir -p "$scratch/data/applications" "$scratch/config" "$scratch/sys" "$scratch/home"
ln -s /usr/share/mime "$scratch/sys/mime"
cat >"$scratch/recorder.sh" <<EOS
#!/bin/sh
printf '%s\n' "\$@" >"$scratch/record.part" && mv "$scratch/record.part" "$scratch/record"
EOS
chmod +x "$scratch/recorder.sh"
printf '[Desktop Entry]\nType=Application\nName=Recorder\nExec=%s %%u\nMimeType=text/html;\n' \
  "$scratch/recorder.sh" >"$scratch/data/applications/vantrel-test-recorder.desktop"
printf '[Default Applications]\ntext/html=vantrel-test-recorder.desktop\n' \
  >"$scratch/config/mimeapps.list"
export HOME=$scratch/home XDG_DATA_HOME=$scratch/data XDG_CONFIG_HOME=$scratch/config
export XDG_DATA_DIRS=$scratch/sys XDG_CONFIG_DIRS=$scratch/none TMPDIR=$scratch

"$app" &
APP_PID=$!
wid=$(xsession_wait_window Vantrel)
xsession_click_control "$wid" Picture1
# A busy machine may take long to start the recorder.
wait_until 60 test -f "$scratch/record" || { echo "the banner opened nothing in 60 s"; exit 1; }
got=$(cat "$scratch/record")
[ "$got" = "$url" ] || [ "file://$got" = "$url" ] ||
  { echo "the banner opened '$got', not '$url'"; exit 1; }
if xwininfo -root -tree | grep -qE '"(Browser Not Found|URL FAILED)"'; then
  echo "a message showed"
  exit 1
fi
xsession_click_control "$wid" lblClose
xsession_wait_exit "$APP_PID" 60 || { echo "the program did not end"; exit 1; }
APP_PID=
echo "the banner opened $got"
