#!/usr/bin/env bash
# Builds with AddressSanitizer and UndefinedBehaviorSanitizer and runs the unit tests; any
# report fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
# -O1 as the sanitizers' own advice has it, and line tables only (-g1): their reports still name
# every function and line, and the build takes far less time.
scripts/build.sh build-sanitize -DKESTREL_SANITIZE=ON -DKESTREL_BUILD_GUI=OFF -DKESTREL_BUILD_BENCH=OFF \
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --test-dir build-sanitize --output-on-failure -j2 -L unit --timeout 300
