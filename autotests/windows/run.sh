#!/usr/bin/env bash
# The Windows programs under wine, against the virtual printer on a pseudo-terminal that wine
# sees as a COM port (dosdevices/comN links to it). Each case runs the same command line through
# the Linux program as well and wants the same wire, output and exit status; the wine prefix is
# made once for the whole run. Ends with "N passed, N failed".
#
# usage: autotests/windows/run.sh [LINUX_BUILD [WINDOWS_BUILD]]   (build and build-windows)
set -uo pipefail
cd "$(dirname "$0")/../.."
linux_build=$(realpath "${1:-build}")
windows_build=$(realpath "${2:-build-windows}")
wine=/usr/lib/wine/wine64
case_limit=15  # seconds; no program run may take longer

if [[ ! -x $wine ]]; then
    echo "Installing wine ..." >&2
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq && apt-get install -y -qq --no-install-recommends wine64 >/dev/null
fi
for program in "$linux_build/emulator/kestrel-emu" "$linux_build/tools/kestrel-cli" \
    "$windows_build/kestrel-cli.exe"; do
    [[ -x $program || -f $program ]] || { echo "missing $program: build first" >&2; exit 2; }
done

scratch=$(mktemp -d /tmp/kestrel-wine.XXXXXX)
export WINEPREFIX=$scratch/prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" LANG=C.UTF-8
emulator_pid=
cleanup() {
    [[ -n $emulator_pid ]] && kill "$emulator_pid" 2>/dev/null && wait "$emulator_pid" 2>/dev/null
    WINEPREFIX=$WINEPREFIX /usr/lib/wine/wineserver -k 2>/dev/null
    rm -rf "$scratch"
}
trap cleanup EXIT
trap "exit 130" INT TERM  # so that the printer and the scratch folder go too

started=$(date +%s)
"$wine" wineboot -i >/dev/null 2>&1 || { echo "wineboot failed" >&2; exit 2; }
/usr/lib/wine/wineserver -p  # one server for every program of the run
echo "wine prefix made in $(($(date +%s) - started)) s"

# --- the printer --------------------------------------------------------------------------

# Starts kestrel-emu --fast, reachable as COM$1 under wine and as $scratch/tty under Linux; its
# wire trace (no times) goes to $scratch/emu.trace, control commands to descriptor 3.
start_printer() {
    local com=$1
    shift
    rm -f "$scratch/control" "$scratch/tty" && mkfifo "$scratch/control"
    "$linux_build/emulator/kestrel-emu" --fast --trace-no-times --link "$scratch/tty" "$@" \
        <"$scratch/control" >/dev/null 2>"$scratch/emu.trace" &
    emulator_pid=$!
    exec 3>"$scratch/control"
    for _ in $(seq 100); do [[ -L $scratch/tty ]] && break; sleep 0.05; done
    ln -sfn "$(readlink "$scratch/tty")" "$WINEPREFIX/dosdevices/com$com"
}

stop_printer() {
    exec 3>&-
    kill "$emulator_pid" 2>/dev/null
    wait "$emulator_pid" 2>/dev/null
    emulator_pid=
    rm -f "$WINEPREFIX"/dosdevices/com[0-9]*
}

# --- running the programs ------------------------------------------------------------------

# run_windows NAME ARGS...: $windows_build/NAME.exe under wine; output in $scratch/win.*
run_windows() {
    local program=$1
    shift
    timeout "$case_limit" "$wine" "$windows_build/$program.exe" "$@" \
        >"$scratch/win.out" 2>"$scratch/win.err"
    win_status=$?
    sed -i 's/\r$//' "$scratch/win.out" "$scratch/win.err"
}

# run_linux NAME ARGS...: the Linux program; output in $scratch/lin.*
run_linux() {
    local program=$1
    shift
    timeout "$case_limit" "$linux_build/tools/$program" "$@" >"$scratch/lin.out" 2>"$scratch/lin.err"
    lin_status=$?
}

# Dates and times differ between two runs seconds apart, and with them a frame's bytes and
# checksum; everything else must not. The log's date line is in each system's own format.
timeless() {
    sed -E 's#^[0-9]+[/.][0-9]+[/.][0-9]+ [0-9]+:[0-9]+(:[0-9]+)?( [AP]M)?(\r?)$#<date>\3#
            s/[0-9]{2}([-.:])[0-9]{2}\1[0-9]{2,4}/<t>/g; /<t>/ s/"  [0-9A-F ]+$/"  <bytes>/' "$1"
}

# both PROGRAM COM [PRINTER OPTIONS] -- ARGUMENTS: the Linux program, then the Windows one, each
# on a fresh printer; the word PORT among the arguments stands for the port, LOG for a log file
# with a Cyrillic name ($scratch/журнал-linux.txt, C:\журнал.txt under wine). Output in
# $scratch/{lin,win}.{out,err}, what the printer saw in $scratch/{lin,win}.trace.
both() {
    local program=$1 com=$2 printer=()
    shift 2
    while [[ $1 != -- ]]; do printer+=("$1"); shift; done
    shift
    start_printer "$com" "${printer[@]}"
    local linux=("${@/#PORT/$scratch/tty}")
    run_linux "$program" "${linux[@]/#LOG/$scratch/журнал-linux.txt}"
    stop_printer
    mv "$scratch/emu.trace" "$scratch/lin.trace"
    start_printer "$com" "${printer[@]}"
    local windows=("${@/#PORT/COM$com}")
    run_windows "$program" "${windows[@]/#LOG/C:\\журнал.txt}"
    stop_printer
    mv "$scratch/emu.trace" "$scratch/win.trace"
}
same_status() { test "$win_status" = "$lin_status"; }

passed=0
failed=0
failures=()
check() {  # check DESCRIPTION CONDITION...
    local description=$1
    shift
    if "$@"; then return 0; fi
    echo "    not so: $description" >&2
    case_ok=false
}
same_files() { diff -a -u "$1" "$2" >&2; }
contains() { grep -qF -- "$2" "$1"; }

run_case() {
    local name=$1
    case_ok=true
    local begun=$(date +%s%N)
    "$name"
    local took=$((($(date +%s%N) - begun) / 1000000))
    [[ -n $emulator_pid ]] && stop_printer
    if $case_ok; then
        passed=$((passed + 1))
        echo "PASS $name (${took} ms)"
    else
        failed=$((failed + 1))
        failures+=("$name")
        echo "FAIL $name (${took} ms)"
    fi
}

# --- the cases -----------------------------------------------------------------------------

# One command with Cyrillic data, the printer taking Windows-1251 as it is: the same frame on
# the wire from both programs, the data in Windows-1251, and the same answer and exit status.
cli_cyrillic_frame_as_on_linux() {
    both kestrel-cli 5 --codepage 1251 -- --pass-through 1 PORT 107 'Кулебяка'
    check "exit status $win_status as on Linux ($lin_status)" same_status
    check "the same answer" same_files "$scratch/lin.out" "$scratch/win.out"
    check "the same wire" same_files "$scratch/lin.trace" "$scratch/win.trace"
    # Кулебяка in Windows-1251
    check "the data in Windows-1251" contains "$scratch/win.trace" "CA F3 EB E5 E1 FF EA E0"
}

# A port above COM9 needs the \\.\ prefix; the result as JSON, the code page decided from the
# printer's switches as connecting does.
cli_json_on_com12() {
    both kestrel-cli 12 -- --json PORT 74 X
    check "exit status $win_status as on Linux ($lin_status)" same_status
    check "the same JSON" same_files <(timeless "$scratch/lin.out") <(timeless "$scratch/win.out")
    check "the same wire" same_files <(timeless "$scratch/lin.trace") \
        <(timeless "$scratch/win.trace")
}

# Ports that cannot be opened: exit status 4 and the reason in words. Each entry: the port, then
# after "|" what standard error must say.
cli_port_refusals() {
    local refusals=(
        'COM7|Устройства COM7 (\\.\COM7) нет в системе. Последовательные порты в системе: COM'
        'printer|«printer» — не имя порта'
        '\\.\NUL|\\.\NUL — не последовательный порт.'
    )
    local refusal
    for refusal in "${refusals[@]}"; do
        run_windows kestrel-cli "${refusal%%|*}" 74 X
        check "${refusal%%|*}: exit status 4, not $win_status" test "$win_status" = 4
        check "${refusal%%|*}: the reason" contains "$scratch/win.err" "${refusal#*|}"
    done
}

# A printer that says nothing: the link gives up after fifty empty reads of 100 ms.
cli_silent_printer_times_out() {
    start_printer 5
    echo "silent 1" >&3
    sleep 0.2
    local begun=$(date +%s%N)
    run_windows kestrel-cli --pass-through 1 COM5 74 X
    local took=$((($(date +%s%N) - begun) / 1000000))
    check "exit status 2 (timeout), not $win_status" test "$win_status" = 2
    check "rfTimeout said" contains "$scratch/win.err" "rfTimeout"
    check "about 5 s of silence, not $took ms" test "$took" -ge 4800 -a "$took" -le 8000
}

# A service operation with its record as JSON, as the Linux program gives it.
service_json_as_on_linux() {
    both kestrel-service 5 -- --json PORT report x
    check "exit status $win_status as on Linux ($lin_status)" same_status
    check "the same JSON" same_files <(timeless "$scratch/lin.out") <(timeless "$scratch/win.out")
    check "the same wire" same_files <(timeless "$scratch/lin.trace") \
        <(timeless "$scratch/win.trace")
}

# A whole endurance pass: the same wire as the Linux runner's, the same log, a clean end, the
# log file saved under a Cyrillic name.
endurance_pass_as_on_linux() {
    both kestrel-endurance 5 -- --quick --delay 0 --timer-wait 1200 PORT --log LOG
    check "exit status 0 on both, not $win_status and $lin_status" \
        test "$win_status$lin_status" = 00
    check "the same log" same_files <(timeless "$scratch/lin.out") <(timeless "$scratch/win.out")
    check "the same wire" same_files <(timeless "$scratch/lin.trace") \
        <(timeless "$scratch/win.trace")
    check "the same log file, Windows-1251 and CR LF" same_files \
        <(timeless "$scratch/журнал-linux.txt") <(timeless "$WINEPREFIX/drive_c/журнал.txt")
}

# The printer's terminal goes away during the run, as an adapter pulled out: said once, the run
# stopped with status 3.
endurance_lost_port() {
    start_printer 5
    # Hung up once the run is under way (its first request seen), however long wine takes to start.
    (
        for _ in $(seq 300); do grep -q '^->' "$scratch/emu.trace" && break; sleep 0.05; done
        sleep 0.5 && echo hangup >&3
    ) &
    local unplugging=$!
    run_windows kestrel-endurance --quick --delay 0 --timer-wait 5000 COM5
    wait "$unplugging"
    check "exit status 3, not $win_status" test "$win_status" = 3
    check "the loss said" contains "$scratch/win.err" \
        "Потеряна связь с регистратором: порт COM5 недоступен"
}

endurance_demo_refused() {
    run_windows kestrel-endurance --demo
    check "exit status 2, not $win_status" test "$win_status" = 2
    check "said why" contains "$scratch/win.err" "Нет виртуального регистратора"
}

all_cases=(cli_cyrillic_frame_as_on_linux cli_json_on_com12 cli_port_refusals
    cli_silent_printer_times_out service_json_as_on_linux
    endurance_pass_as_on_linux endurance_lost_port endurance_demo_refused)
for name in ${CASES:-${all_cases[@]}}; do  # CASES="a b": only those
    run_case "$name"
done
echo "windows: $passed passed, $failed failed"
[[ $failed == 0 ]]
