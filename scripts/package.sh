#!/usr/bin/env bash
# Builds the Debian package kestrel_<version>_amd64.deb from the build in the folder given
# (build/ by default, built first when needed): the programs, the desktop entry and icon, the
# manual pages, installed under /usr, with the dependencies dpkg-shlibdeps finds in the binaries.
# Prints the package's path.
set -euo pipefail
cd "$(dirname "$0")/.."
export KESTREL_WITH_PACKAGING=1
build_dir=${1:-build}
scripts/build.sh "$build_dir" >&2
rm -f "$build_dir"/kestrel_*.deb
(cd "$build_dir" && cpack -G DEB >&2)
ls "$PWD/$build_dir"/kestrel_*_amd64.deb
