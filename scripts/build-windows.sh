#!/usr/bin/env bash
# Cross-builds kestrel-cli.exe, kestrel-service.exe and kestrel-endurance.exe for 64-bit Windows
# into build-windows/ (or the directory given), statically linked, and the ZIP of the three with
# a README (kestrel-VERSION-windows-x64.zip). Installs Debian's mingw-w64 cross compiler (posix
# threads) first when it is missing.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${1:-build-windows}
if ! command -v x86_64-w64-mingw32-g++-posix >/dev/null; then
    echo "Installing the mingw-w64 cross compiler ..." >&2
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq --no-install-recommends g++-mingw-w64-x86-64-posix >/dev/null
fi
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/mingw-w64.cmake" -DKESTREL_BUILD_GUI=OFF \
    -DKESTREL_BUILD_BENCH=OFF "${launcher[@]}" >/dev/null
cmake --build "$build_dir" --target kestrel-cli kestrel-service kestrel-endurance
for program in kestrel-cli kestrel-service kestrel-endurance; do
    cp "$build_dir/tools/$program.exe" "$build_dir/"
done
(cd "$build_dir" && cpack -G ZIP >/dev/null)
ls -1 "$build_dir"/*.exe "$build_dir"/*.zip
