#!/usr/bin/env bash
# A night on the bench, compressed: three virtual printers (fast mode) burnt in at once by one
# kestrel-endurance, 100 quick passes each (no pause, a 300 ms clock check, the quick
# turnaround), a log each in a log folder. Reports the runner's peak memory when every printer
# is at the end of pass 10 and of pass 100 (they should stay within 5 %), its open descriptors
# after the first pass and at the last (they should be the same), and its CPU time per exchange.
# Not part of the test run: it takes a few minutes. PASSES=N changes the number of passes.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD:-build}
passes=${PASSES:-100}
work=$(mktemp -d)
emulators=()
runner=
cleanup() {
    [ -n "$runner" ] && kill "$runner" 2>/dev/null
    for pid in "${emulators[@]}"; do kill "$pid" 2>/dev/null; done
    rm -rf "$work"
}
trap cleanup EXIT

ports=()
for i in 1 2 3; do
    mkfifo "$work/control$i"
    "$build/emulator/kestrel-emu" --fast <"$work/control$i" >"$work/emulator$i.out" &
    emulators+=($!)
    eval "exec $((i + 2))>\"$work/control$i\""  # the control line stays open while it serves
    for _ in $(seq 50); do [ -s "$work/emulator$i.out" ] && break; sleep 0.1; done
    ports+=("$(head -n 1 "$work/emulator$i.out")")
done

mkfifo "$work/progress"
start=$(date +%s.%N)
"$build/tools/kestrel-endurance" "${ports[@]}" --passes "$passes" --no-fiscal --delay 0 \
    --timer-wait 300 --quick --log-dir "$work/logs" >"$work/progress" 2>"$work/errors" &
runner=$!

peak() { awk '/^VmHWM/ { print $2 }' "/proc/$runner/status"; }
descriptors() { ls "/proc/$runner/fd" | wc -l; }
cpu_seconds() {
    awk -v ticks="$(getconf CLK_TCK)" '{ sub(/^.*\) /, ""); print ($12 + $13) / ticks }' \
        "/proc/$runner/stat"
}

# Every printer's pass and sub-test, from the plain progress lines.
declare -A pass subtest
all_at() {  # all_at PASS SUBTEST: every printer has reached it
    for port in "${ports[@]}"; do
        local p=${pass[$port]:-0} s=${subtest[$port]:-0}
        if [ "$p" -lt "$1" ] || { [ "$p" -eq "$1" ] && [ "$s" -lt "$2" ]; }; then return 1; fi
    done
}
peak10= peak_last= fds_first= fds_last= cpu= summary=
while IFS= read -r line; do
    if [[ $line =~ ^([^ ]+)\ \ .*проход\ ([0-9]+)/[0-9]+\ \ подтест\ ([0-9]+) ]]; then
        pass[${BASH_REMATCH[1]}]=${BASH_REMATCH[2]}
        subtest[${BASH_REMATCH[1]}]=${BASH_REMATCH[3]}
    fi
    [[ $line == Порт* ]] && summary=1
    [ -n "$summary" ] && echo "$line" >>"$work/summary"
    if [ -z "$fds_first" ] && all_at 2 1; then fds_first=$(descriptors); fi
    if [ -z "$peak10" ] && all_at 10 18; then peak10=$(peak); fi
    # Every printer in its last pass, none finished yet (they keep within a pass of each other).
    if [ -z "$fds_last" ] && all_at "$passes" 1; then fds_last=$(descriptors); fi
    if [ -z "$peak_last" ] && all_at "$passes" 18; then peak_last=$(peak) cpu=$(cpu_seconds); fi
done <"$work/progress"
wait "$runner" && status=0 || status=$?
runner=
end=$(date +%s.%N)

exchanges=$(awk 'NR > 1 { sum += $4 } END { print sum }' "$work/summary")
echo "3 printers x $passes passes: $(awk -v a="$start" -v b="$end" 'BEGIN { printf "%.1f", b - a }') s wall, exit status $status"
cat "$work/summary"
awk -v p10="$peak10" -v p="$peak_last" -v n="$passes" 'BEGIN {
    printf "peak memory: %d KiB at pass 10, %d KiB at pass %d (%+.1f %%)\n", p10, p, n, (p - p10) * 100 / p10 }'
echo "open descriptors: $fds_first after the first pass, $fds_last in the last"
awk -v cpu="$cpu" -v n="$exchanges" 'BEGIN {
    printf "CPU: %.2f s for %d exchanges, %.1f µs per exchange\n", cpu, n, cpu * 1e6 / n }'
