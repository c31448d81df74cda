#!/usr/bin/env bash
# Configures and builds into build/ (or the directory given), with the packages in place.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/ensure-packages.sh
build_dir=${1:-build}
shift || true
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
cmake --build "$build_dir"
