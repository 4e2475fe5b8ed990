#!/bin/bash
# Installs a build into a scratch DESTDIR as a package would (prefix /usr),
# checks that every file a desktop needs is in its place, and runs the
# standard validators over the desktop entry, the AppStream data and the
# manual pages.
#
# Usage: check_install.sh BUILD_FOLDER
set -euo pipefail

build=${1:?usage: check_install.sh BUILD_FOLDER}
app_id=org.example.Pruner
failures=0

fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

destdir=$(mktemp -d "${TMPDIR:-/tmp}/pruner-install.XXXXXX")
trap 'rm -rf "$destdir"' EXIT

DESTDIR=$destdir cmake --install "$build" --prefix /usr >/dev/null
root=$destdir/usr

expected=(
    bin/pruner
    bin/prune
    share/pruner/ReadMe.txt
    "share/applications/$app_id.desktop"
    "share/metainfo/$app_id.metainfo.xml"
    "share/icons/hicolor/scalable/apps/$app_id.svg"
    share/man/man1/pruner.1
    share/man/man1/prune.1
)
for size in 16 22 24 32 48 64 128 256; do
    expected+=("share/icons/hicolor/${size}x${size}/apps/$app_id.png")
done
for file in "${expected[@]}"; do
    [ -s "$root/$file" ] || fail "$file is missing or empty"
done
for program in bin/pruner bin/prune; do
    [ -x "$root/$program" ] || fail "$program is not executable"
done

# Each PNG must really be the size its folder names.
for size in 16 22 24 32 48 64 128 256; do
    png=$root/share/icons/hicolor/${size}x${size}/apps/$app_id.png
    [ -s "$png" ] || continue
    # The PNG header holds the width and height as big-endian numbers at bytes 16 and 20.
    read -r width height < <(od -An -tu1 -j16 -N8 "$png" |
        awk '{ print $1*16777216 + $2*65536 + $3*256 + $4, $5*16777216 + $6*65536 + $7*256 + $8 }')
    if [ "$width" != "$size" ] || [ "$height" != "$size" ]; then
        fail "${size}x${size} icon is ${width}x${height}"
    fi
done

# The installed data folder is where View ReadMe looks for the guide.
cmp -s "$root/share/pruner/ReadMe.txt" "$(dirname "$0")/../../resources/ReadMe.txt" ||
    fail "share/pruner/ReadMe.txt differs from the guide in resources/"

# Validators: any complaint fails the check, not only errors.
desktop=$root/share/applications/$app_id.desktop
if [ -s "$desktop" ]; then
    if ! output=$(desktop-file-validate "$desktop" 2>&1) || [ -n "$output" ]; then
        fail "desktop-file-validate: $output"
    fi
    grep -q '^Exec=pruner %[fFuU]$' "$desktop" ||
        fail "the desktop entry does not pass a file to pruner"
    grep -q "^Icon=$app_id\$" "$desktop" ||
        fail "the desktop entry does not name the installed icon"
fi

metainfo=$root/share/metainfo/$app_id.metainfo.xml
if [ -s "$metainfo" ]; then
    output=$(appstreamcli validate --no-net "$metainfo" 2>&1) ||
        fail "appstreamcli validate: $output"
fi

for page in pruner prune; do
    manual=$root/share/man/man1/$page.1
    [ -s "$manual" ] || continue
    if ! output=$(groff -man -ww -z "$manual" 2>&1) || [ -n "$output" ]; then
        fail "groff on $page.1: $output"
    fi
    if ! output=$(MANWIDTH=80 man --warnings -l "$manual" 2>&1 >/dev/null) || [ -n "$output" ]; then
        fail "man on $page.1: $output"
    fi
done

if [ "$failures" -gt 0 ]; then
    echo "$failures problem(s) in the installed layout" >&2
    exit 1
fi
echo "installed layout: ${#expected[@]} files in place;" \
    "desktop entry, AppStream data and manual pages valid"
