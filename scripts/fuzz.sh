#!/usr/bin/env bash
# Fuzzes the receiver and what a person types, for the given number of seconds in all (default
# 60, shared between the targets). New inputs land in a scratch folder; the kept corpora in
# autotests/fuzz are only read. Installs clang and its fuzzer runtime when missing (as root).
# Under CI=true no run may be skipped: a target that cannot be built or run fails the script.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
targets=(receiver_fuzz:autotests/fuzz/corpus typed_input_fuzz:autotests/fuzz/typed_input_corpus)

# Without clang's fuzzer a developer's machine skips the run with a note; CI fails instead.
cannot_fuzz() {
    if [ "${CI:-}" = true ]; then
        echo "$1: fuzz run failed (CI=true, no fuzz run may be skipped)" >&2
        exit 1
    fi
    echo "$1: fuzz run skipped"
    exit 0
}

KESTREL_WITH_GUI=0 KESTREL_WITH_FUZZ=1 scripts/ensure-packages.sh ||
    cannot_fuzz "clang, its fuzzer runtime or the build's packages could not be installed"
probe=$(mktemp -d)
trap 'rm -rf "$probe"' EXIT
echo 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }' \
    >"$probe/probe.cpp"
clang++ -fsanitize=fuzzer "$probe/probe.cpp" -o "$probe/probe" >/dev/null 2>&1 ||
    cannot_fuzz "clang++ cannot link libFuzzer here (libclang-rt-dev missing?)"

# The libraries are instrumented too, so the fuzzers see their branches.
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DKESTREL_BUILD_FUZZ=ON -DKESTREL_BUILD_GUI=OFF -DKESTREL_BUILD_BENCH=OFF \
    -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined" \
    -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null
cmake --build build-fuzz --target "${targets[@]%%:*}"

each=$(( seconds / ${#targets[@]} ))
[ "$each" -ge 1 ] || each=1
for target in "${targets[@]}"; do
    name=${target%%:*}
    corpus=${target#*:}
    scratch="$probe/$name"
    mkdir -p "$scratch"
    echo "== $name, $each s"
    "build-fuzz/autotests/$name" -max_total_time="$each" -print_final_stats=1 \
        -artifact_prefix="$scratch/" "$scratch" "$corpus"
done
