#!/usr/bin/env bash
# Checks a built Debian package: its contents and dependencies, its desktop entry, lintian's
# verdict (no errors, the programs built hardened), and (as root)
# that it installs with apt-get, that the installed programs work against each other and that
# the manual pages open, and that it removes cleanly.
set -euo pipefail
package=$(realpath "$1")
export DEBIAN_FRONTEND=noninteractive
fail() { echo "check-package: $*" >&2; exit 1; }

contents=$(dpkg-deb -c "$package")
for path in bin/kestrel bin/kestrel-cli bin/kestrel-endurance bin/kestrel-emu bin/kestrel-service \
    share/applications/kestrel.desktop share/icons/hicolor/scalable/apps/kestrel.svg \
    share/man/man1/kestrel.1.gz share/man/man1/kestrel-cli.1.gz \
    share/man/man1/kestrel-endurance.1.gz share/man/man1/kestrel-emu.1.gz \
    share/man/man1/kestrel-service.1.gz \
    share/doc/kestrel/copyright share/doc/kestrel/changelog.gz; do
    grep -q " \./usr/$path\$" <<<"$contents" || fail "/usr/$path is not in the package"
done
info=$(dpkg-deb -I "$package")
version=$(dpkg-deb -f "$package" Version)
[ "$(basename "$package")" = "kestrel_${version}_amd64.deb" ] || fail "named $(basename "$package")"
depends=$(dpkg-deb -f "$package" Depends)
for library in libc6 libstdc++6 libqt6widgets6 qt6-qpa-plugins; do
    grep -q "$library" <<<"$depends" || fail "Depends lacks $library: $depends"
done
echo "$info" | sed -n '/Package:/,$p'

unpacked=$(mktemp -d)
trap 'rm -rf "$unpacked"' EXIT
dpkg-deb -x "$package" "$unpacked"
desktop-file-validate "$unpacked/usr/share/applications/kestrel.desktop"

# Debian's own checks: no errors, and every program built with the hardening flags.
if ! command -v lintian >/dev/null && [ "$(id -u)" -eq 0 ]; then
    apt-get install -y -q --no-install-recommends lintian >/dev/null
fi
if command -v lintian >/dev/null; then
    findings=$(lintian --display-info --tag-display-limit 0 "$package" 2>&1 || true)
    [ -z "$findings" ] || echo "$findings"
    ! grep -qE '^(E: |[A-Z]: .*hardening-)' <<<"$findings" || fail "lintian: errors or hardening tags"
else
    echo "check-package: lintian is not installed (not root), so the package is not linted"
fi

if [ "$(id -u)" -ne 0 ]; then
    echo "check-package: not root, so the package is not installed here"
    exit 0
fi
apt-get install -y -q "$package"
for program in kestrel kestrel-cli kestrel-endurance kestrel-emu kestrel-service; do
    [ "$(/usr/bin/$program --version)" = "$program $version" ] || fail "$program --version"
    man -w "$program" | grep -q "^/usr/share/man/man1/$program.1.gz$" || fail "no manual for $program"
    MANWIDTH=80 man "$program" | grep -q -- "--version" || fail "man $program does not open"
done

# The installed virtual printer and the installed client talk over a pseudo-terminal.
printer_output=$(mktemp)
/usr/bin/kestrel-emu --fast < /dev/null > "$printer_output" &
printer=$!
for _ in $(seq 50); do [ -s "$printer_output" ] && break; sleep 0.1; done
device=$(head -1 "$printer_output")
status=0
/usr/bin/kestrel-cli "$device" 90 1 || status=$?
kill "$printer"
wait "$printer" || true
rm -f "$printer_output"
[ "$status" -eq 0 ] || fail "kestrel-cli against kestrel-emu ended with $status"

# The menu entry's command starts the window and keeps it up (offscreen: CI has no display).
command=$(sed -n 's/^Exec=//p' /usr/share/applications/kestrel.desktop)
status=0
QT_QPA_PLATFORM=offscreen timeout 5 $command --demo || status=$?
[ "$status" -eq 124 ] || fail "the menu entry's '$command' ended with $status instead of running"

apt-get remove -y -q kestrel
for program in kestrel kestrel-cli kestrel-endurance kestrel-emu kestrel-service; do
    [ ! -e "/usr/bin/$program" ] || fail "/usr/bin/$program is left after removing"
done
echo "check-package: $(basename "$package") is sound"
