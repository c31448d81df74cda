#!/usr/bin/env bash
# Fuzzes the receiver for the given number of seconds (default 60) when clang is installed.
# New inputs land in a scratch folder; the kept corpus in autotests/fuzz/corpus is only read.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
if ! command -v clang++ >/dev/null 2>&1; then
    echo "clang++ is not installed: fuzz run skipped"
    exit 0
fi
# clang without its fuzzer runtime cannot build the target: say so rather than fail.
probe=$(mktemp -d)
echo 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }' \
    >"$probe/probe.cpp"
if ! clang++ -fsanitize=fuzzer "$probe/probe.cpp" -o "$probe/probe" >/dev/null 2>&1; then
    rm -rf "$probe"
    echo "clang++ cannot link libFuzzer here (libclang-rt missing?): fuzz run skipped"
    exit 0
fi
rm -rf "$probe"
scripts/ensure-packages.sh
# The link is instrumented too, so the fuzzer sees its branches.
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DKESTREL_BUILD_FUZZ=ON -DKESTREL_BUILD_GUI=OFF -DKESTREL_BUILD_BENCH=OFF \
    -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined" \
    -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null
cmake --build build-fuzz --target receiver_fuzz
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
build-fuzz/autotests/receiver_fuzz -max_total_time="$seconds" -print_final_stats=1 \
    -artifact_prefix="$scratch/" "$scratch" autotests/fuzz/corpus
