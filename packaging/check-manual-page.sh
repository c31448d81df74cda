#!/usr/bin/env bash
# Checks a program against its manual page: the options --help names and those the manual
# describes are the same, --help goes to standard output with status 0, --version says the
# project's version, and the page renders without warnings.
set -euo pipefail
program=$1
page=$2
version=$3
name=$(basename "$program")

help=$("$program" --help)
[ -n "$help" ] || { echo "$name --help printed nothing on standard output"; exit 1; }
[ "$("$program" --version)" = "$name $version" ] || {
    echo "$name --version says '$("$program" --version)', not '$name $version'"; exit 1; }

manual=$(sed 's/\\-/-/g' "$page")
# The options the manual describes (its examples may show other programs' options).
described=$(sed -n '/^\.SH OPTIONS/,/^\.SH [^O]/p' <<<"$manual")
status=0
for option in $(grep -oE -- '--[a-z0-9][a-z0-9-]*' <<<"$help" | sort -u); do
    if ! grep -qF -- "$option" <<<"$manual"; then
        echo "$name: $option is in --help but not in the manual page"
        status=1
    fi
done
for option in $(grep -oE -- '--[a-z0-9][a-z0-9-]*' <<<"$described" | sort -u); do
    if ! grep -qF -- "$option" <<<"$help"; then
        echo "$name: $option is in the manual page but not in --help"
        status=1
    fi
done
if command -v man >/dev/null; then
    warnings=$(MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null || true)
    [ -z "$warnings" ] || { echo "$name manual page: $warnings"; status=1; }
fi
exit $status
