#!/usr/bin/env bash
# Installs what is missing, builds and starts the tool. Without arguments it starts on the
# built-in virtual printer (--demo); give --port DEVICE (or nothing but the port box) for a
# real one. Where no desktop answers it runs one endurance pass on the virtual printer in the
# terminal instead, and never touches a real printer.
set -euo pipefail
cd "$(dirname "$0")"
scripts/build.sh build

# An X display answers on its socket (or on its TCP port, as ssh -X forwards it).
x_display_reachable() {
    local display=${DISPLAY:-}
    [ -n "$display" ] || return 1
    local host=${display%%:*} number=${display##*:}
    number=${number%%.*}
    [[ $number =~ ^[0-9]+$ ]] || return 1
    if [ -z "$host" ] || [ "$host" = unix ]; then
        [ -S "/tmp/.X11-unix/X$number" ]
    else
        timeout 2 bash -c ": <>/dev/tcp/$host/$((6000 + number))" 2>/dev/null
    fi
}

wayland_reachable() {
    local socket=${WAYLAND_DISPLAY:-}
    [ -n "$socket" ] || return 1
    [[ $socket == /* ]] || socket=${XDG_RUNTIME_DIR:-/nonexistent}/$socket
    [ -S "$socket" ]
}

# Whether the window would find a desktop; a Qt platform that needs none (offscreen, vnc)
# counts as one.
desktop_reachable() {
    local platform=${QT_QPA_PLATFORM:-xcb;wayland}
    case $platform in
        *xcb* | *wayland*)
            { [[ $platform == *xcb* ]] && x_display_reachable; } ||
                { [[ $platform == *wayland* ]] && wayland_reachable; } ;;
        *) true ;;
    esac
}

# What the environment names as the desktop.
desktop_named() {
    local named=()
    for variable in DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM; do
        [ -z "${!variable:-}" ] || named+=("$variable=${!variable}")
    done
    if [ ${#named[@]} -eq 0 ]; then
        echo "DISPLAY and WAYLAND_DISPLAY are not set"
    else
        (IFS=,; echo "${named[*]}" | sed 's/,/, /g')
    fi
}

if desktop_reachable; then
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
    echo "No desktop can be reached here ($(desktop_named)), so the window cannot start;" \
        "nothing was sent to any printer." >&2
    how_to_go_on >&2
    exit 1
fi
echo "No desktop can be reached here ($(desktop_named)): one endurance pass on the" \
    "built-in virtual printer instead, with the quick turnaround (--quick: about half a minute)."
status=0
build/tools/kestrel-endurance --demo --quick --passes 1 --delay 0 --timer-wait 2000 || status=$?
how_to_go_on
exit "$status"
