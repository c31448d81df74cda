#!/usr/bin/env bash
# One endurance pass (pause 0) against the virtual printer in fast mode, timed against the floor
# the test's own rules set: the one-minute timer wait plus about 100 ms per exchange (each ends
# after one empty read of 100 ms). The ratio should stay at or below 1.05.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD:-build}
work=$(mktemp -d)
trap 'kill "$emulator" 2>/dev/null || true; rm -rf "$work"' EXIT

mkfifo "$work/control"
"$build/emulator/kestrel-emu" --fast <"$work/control" >"$work/emulator.out" &
emulator=$!
exec 3>"$work/control"
for _ in $(seq 50); do [ -s "$work/emulator.out" ] && break; sleep 0.1; done
port=$(head -n 1 "$work/emulator.out")

start=$(date +%s.%N)
"$build/tools/kestrel-endurance" --port "$port" --passes 1 --delay 0 >/dev/null
end=$(date +%s.%N)

echo "show journal" >&3
sleep 0.5
exchanges=$(($(wc -l <"$work/emulator.out") - 1))
awk -v start="$start" -v end="$end" -v n="$exchanges" 'BEGIN {
    wall = end - start; floor = 60 + 0.1 * n
    printf "one pass: %.2f s wall, %d exchanges, floor %.2f s, ratio %.3f\n", wall, n, floor, wall / floor
}'
