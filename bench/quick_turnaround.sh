#!/usr/bin/env bash
# One endurance pass (pause 0, a 1 s timer wait) against the virtual printer in fast mode, with
# the default turnaround and with the quick one. The quick pass should take well under half the
# time of the default one.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD:-build}
work=$(mktemp -d)
trap 'kill "$emulator" 2>/dev/null || true; rm -rf "$work"' EXIT

"$build/emulator/kestrel-emu" --fast >"$work/emulator.out" </dev/null &
emulator=$!
for _ in $(seq 50); do [ -s "$work/emulator.out" ] && break; sleep 0.1; done
port=$(head -n 1 "$work/emulator.out")

pass() {
    local start end
    start=$(date +%s.%N)
    "$build/tools/kestrel-endurance" --port "$port" --passes 1 --delay 0 --timer-wait 1000 "$@" \
        >/dev/null
    end=$(date +%s.%N)
    awk -v s="$start" -v e="$end" 'BEGIN { print e - s }'
}

default=$(pass)
quick=$(pass --quick)
awk -v d="$default" -v q="$quick" 'BEGIN {
    printf "one pass: default %.2f s, quick %.2f s, quick/default %.3f (well under 0.5 wanted)\n",
           d, q, q / d
}'
