#!/usr/bin/env bash
# Renders every page of the main window and both secondary windows to PNG files in the folder
# given (default: screenshots/), offscreen, connected to a virtual printer.
set -euo pipefail
cd "$(dirname "$0")/.."
folder=${1:-screenshots}
scripts/build.sh build >/dev/null
QT_QPA_PLATFORM=offscreen build/tools/kestrel-screenshots "$folder"
echo "Screenshots in $folder"
