#!/usr/bin/env bash
# Installs the Debian packages the build needs, only when one is missing.
set -euo pipefail

# dpkg-dev: dpkg-buildflags gives Debian's hardening flags to every build.
packages=(g++ cmake ninja-build googletest libgtest-dev libgmock-dev libbenchmark-dev locales
    dpkg-dev)
# qt6-translations-l10n: Qt's Russian texts, built into the window.
if [ "${KESTREL_WITH_GUI:-1}" = 1 ]; then
    packages+=(qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins qt6-translations-l10n libgl-dev
        fonts-dejavu-core)
fi
# The Debian package: dpkg-shlibdeps for its dependencies, and what checks it.
if [ "${KESTREL_WITH_PACKAGING:-0}" = 1 ]; then
    packages+=(file desktop-file-utils man-db)
fi
# The fuzz runs: clang and its fuzzer runtime.
if [ "${KESTREL_WITH_FUZZ:-0}" = 1 ]; then
    packages+=(clang libclang-rt-dev)
fi

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$package")
    fi
done

if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    if [ "$(id -u)" -ne 0 ]; then
        echo "Run as root (or install these packages yourself): ${missing[*]}" >&2
        exit 1
    fi
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -q
    apt-get install -y -q "${missing[@]}"
fi
