#!/usr/bin/env bash
# Installs what is missing, builds and starts the tool. Without arguments it starts on the
# built-in virtual printer (--demo); give --port DEVICE (or nothing but the port box) for a
# real one.
set -euo pipefail
cd "$(dirname "$0")"
scripts/build.sh build
if [ $# -eq 0 ]; then
    set -- --demo
fi
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
    echo "kestrel needs a desktop session (DISPLAY or WAYLAND_DISPLAY is not set)." >&2
    echo "Without one, try the command-line client and the virtual printer: see README.md." >&2
    exit 1
fi
exec build/app/kestrel "$@"
