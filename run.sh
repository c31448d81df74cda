#!/usr/bin/env bash
# Installs what is missing, builds and starts the tool. Without arguments it starts on the
# built-in virtual printer (--demo); give --port DEVICE (or nothing but the port box) for a
# real one. With no desktop it runs one endurance pass on the virtual printer in the terminal
# instead, and never touches a real printer.
set -euo pipefail
cd "$(dirname "$0")"
scripts/build.sh build
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}${QT_QPA_PLATFORM:-}" ]; then
    if [ $# -eq 0 ]; then
        set -- --demo
    fi
    exec build/app/kestrel "$@"
fi

how_to_go_on() {
    cat <<'TEXT'

The window needs a desktop: on one, ./run.sh starts it on the virtual printer and
./run.sh --port /dev/ttyUSB0 with a real printer (or pick the port in the window).
From here (ssh, a console) a real printer is reached with the command-line tools:
  build/tools/kestrel-cli /dev/ttyUSB0 90 1          one command, its answer
  build/tools/kestrel-endurance --port /dev/ttyUSB0  the endurance test (prints X and Z reports!)
See README.md.
TEXT
}

if [ $# -gt 0 ]; then
    echo "No desktop here (DISPLAY and WAYLAND_DISPLAY are not set), so the window cannot start;" \
        "nothing was sent to any printer." >&2
    how_to_go_on >&2
    exit 1
fi
echo "No desktop here (DISPLAY and WAYLAND_DISPLAY are not set): one endurance pass on the" \
    "built-in virtual printer instead."
status=0
build/tools/kestrel-endurance --demo --passes 1 --delay 0 --timer-wait 2000 || status=$?
how_to_go_on
exit "$status"
