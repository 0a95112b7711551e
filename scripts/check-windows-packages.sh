#!/usr/bin/env bash
# Checks the Windows installer and zip of a MinGW build (the target
# windows_packages, see packaging/windows) under Wine, as a Windows user
# would meet them:
#   1. the MSI and the zip name the project's version, and so does the MSI's
#      ProductVersion;
#   2. msiexec /i ... /qn installs vectrail.exe, vectrail-cli.exe and
#      LICENSE.txt, the same bytes as the zip holds, and nothing else, with
#      an entry under Apps ("vectrail VERSION");
#   3. the installed vectrail-cli.exe prints the banner and the version with
#      the license, and converts fixtures to the same bytes and the same
#      status as the Linux build's vectrail-cli;
#   4. the Start-menu shortcut exists and opens the window (Xvfb);
#   5. msiexec /x ... /qn leaves no file of the program, nor the shortcut,
#      nor the entry under Apps.
#   scripts/check-windows-packages.sh [WINDOWS_BUILD [LINUX_BUILD]]
# WINDOWS_BUILD: build/windows by default; LINUX_BUILD: the build whose
# src/cli/vectrail-cli gives the expected files, build/test by default.
# Uses a Wine prefix of its own (WINDOWS_BUILD/wine-packages).
set -euo pipefail
cd "$(dirname "$0")/.."
build="$(realpath "${1:-build/windows}")"
linux_cli="$(realpath "${2:-build/test}")/src/cli/vectrail-cli"

failed=0
fail() {
  echo "FAIL windows packages: $*" >&2
  failed=1
}
die() {
  echo "FAIL windows packages: $*" >&2
  exit 1
}

version="$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")"
[ -n "$version" ] || die "no project version in $build/CMakeCache.txt"
msi="$build/vectrail-$version.msi"
zip="$build/vectrail-$version-windows-x64.zip"
for file in "$msi" "$zip" "$linux_cli"; do
  [ -f "$file" ] || die "$file is missing"
done

export LANG=C.UTF-8 LC_ALL=C.UTF-8 WINEPREFIX="$build/wine-packages" WINEDEBUG=-all
unset DISPLAY WAYLAND_DISPLAY
work="$(mktemp -d /tmp/vectrail-windows-packages-XXXXXX)"
xvfb=
cleanup() {
  wineserver -k 2>/dev/null || true
  wineserver -w 2>/dev/null || true
  if [ -n "$xvfb" ]; then kill "$xvfb" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT
# A step that fails without a word of its own is named.
trap 'echo "FAIL windows packages: line $LINENO: $BASH_COMMAND" >&2' ERR

# Every file of the program in the Wine's C: drive, the Installer's own
# copies included. Searched from within the drive: the prefix's own path
# may hold a folder named vectrail (the clone's, by default).
program_files() {
  [ -d "$WINEPREFIX/drive_c" ] || return 0
  (cd "$WINEPREFIX/drive_c" &&
    find . \( -iname '*vectrail*' -o -ipath './*/vectrail/*' \) -print | sort)
}
apps_entry() {
  wine reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall' /s 2>/dev/null |
    tr -d '\r' | grep -E "DisplayName +REG_SZ +vectrail" || true
}

# A Wine that has never seen the program: one left by a failed run is
# made anew.
if [ -d "$WINEPREFIX" ] && [ -n "$(program_files)" ]; then rm -rf "$WINEPREFIX"; fi
if [ ! -d "$WINEPREFIX" ]; then
  wineboot --init >/dev/null 2>&1
  # wineboot returns before the new prefix's set-up has ended; a program
  # run meanwhile may fail as its server goes down.
  wineserver -w 2>/dev/null || true
fi

# 1. Names and the MSI's own version.
product_version="$(msiinfo export "$msi" Property | tr -d '\r' | sed -n 's/^ProductVersion\t//p')"
[ "$product_version" = "$version" ] ||
  fail "the MSI's ProductVersion is \"$product_version\", not $version"

# 2. Install; the files against the zip's.
mkdir -p "$work/zip"
unzip -q "$zip" -d "$work/zip"
zipped="$work/zip/vectrail-$version-windows-x64"
[ "$(cd "$work/zip" && find . -type f | sort)" = "$(printf '%s\n' \
  "./vectrail-$version-windows-x64/LICENSE.txt" \
  "./vectrail-$version-windows-x64/vectrail-cli.exe" \
  "./vectrail-$version-windows-x64/vectrail.exe")" ] ||
  fail "the zip does not hold exactly vectrail.exe, vectrail-cli.exe and LICENSE.txt in one folder"
wine msiexec /i "$(winepath -w "$msi")" /qn || die "msiexec /i failed"
installed="$WINEPREFIX/drive_c/Program Files/vectrail"
[ "$(cd "$installed" && find . | sort)" = "$(printf '%s\n' . ./LICENSE.txt ./vectrail-cli.exe ./vectrail.exe)" ] ||
  fail "Program Files/vectrail holds: $(cd "$installed" && find . | sort | tr '\n' ' ')"
for file in vectrail.exe vectrail-cli.exe LICENSE.txt; do
  cmp -s "$installed/$file" "$zipped/$file" || fail "the installed $file is not the zip's"
done
cmp -s "$installed/LICENSE.txt" LICENSE || fail "LICENSE.txt is not the LICENSE"
apps_entry | grep -Eq "REG_SZ +vectrail $version\$" ||
  fail "no entry \"vectrail $version\" under Apps (the Uninstall key): $(apps_entry)"

# 3. The installed command line.
cli="$installed/vectrail-cli.exe"
wine "$cli" --version | tr -d '\r' >"$work/version"
"$linux_cli" --version >"$work/linux-version"
cmp -s "$work/version" "$work/linux-version" ||
  fail "--version: $(cat "$work/version") differs from Linux's $(cat "$work/linux-version")"
grep -qx "vectrail $version, MIT License, .*" "$work/version" ||
  fail "--version does not name $version and the MIT License: $(cat "$work/version")"
# Each row: the fixture and the options.
conversions=(
  "r12_polylines.dxf"
  "r12_polylines.dxf -f osm -n"
  "survey_points.dxf -s UTM32 -f kml --points --heights"
  "r2010_utf8.dxf -f geojson"
)
mkdir -p "$work/windows" "$work/linux"
cp tests/data/dxf/*.dxf "$work/"
for row in "${conversions[@]}"; do
  read -r -a words <<<"$row"
  rm -rf "$work/windows"/* "$work/linux"/*
  (cd "$work" && wine "$cli" -o windows "${words[@]}" >windows.out 2>&1) ||
    fail "$row: vectrail-cli.exe failed: $(cat "$work/windows.out")"
  (cd "$work" && "$linux_cli" -o linux "${words[@]}" >linux.out 2>&1) ||
    fail "$row: Linux's vectrail-cli failed: $(cat "$work/linux.out")"
  tr -d '\r' <"$work/windows.out" | cmp -s - "$work/linux.out" ||
    fail "$row: the status differs: $(cat "$work/windows.out")"
  [ -n "$(ls "$work/linux")" ] || fail "$row: nothing written"
  diff -r "$work/linux" "$work/windows" >/dev/null || fail "$row: the outputs differ"
done

# 4. The shortcut, and the window it opens, titled with the banner.
shortcut="$(find "$WINEPREFIX/drive_c" -path '*/Start Menu/Programs/vectrail.lnk' -print -quit)"
if [ -z "$shortcut" ]; then
  fail "no Start-menu shortcut vectrail.lnk"
else
  # A Wine server of the display's: the one the installs started has none.
  wineserver -k 2>/dev/null || true
  wineserver -w 2>/dev/null || true
  Xvfb -displayfd 1 -screen 0 1280x800x24 -nolisten tcp >"$work/display" 2>/dev/null &
  xvfb=$!
  until [ -s "$work/display" ]; do sleep 0.1; done
  export DISPLAY=":$(cat "$work/display")"
  banner="$(head -1 "$work/version")"
  wine start /unix "$shortcut"
  window=
  for _ in $(seq 60); do
    window="$(xdotool search --name "^$banner\$" || true)"
    [ -n "$window" ] && break
    sleep 0.5
  done
  [ -n "$window" ] || fail "the shortcut did not open the window \"$banner\""
  wineserver -k 2>/dev/null || true
  wineserver -w 2>/dev/null || true
  unset DISPLAY
fi

# 5. Uninstall: nothing left.
wine msiexec /x "$(winepath -w "$msi")" /qn || fail "msiexec /x failed"
left="$(program_files)"
[ -z "$left" ] || fail "left after uninstalling: $left"
[ -z "$(apps_entry)" ] || fail "the entry under Apps stays: $(apps_entry)"

[ "$failed" = 0 ] && echo "PASS windows packages (vectrail-$version.msi, $(basename "$zip"))"
exit "$failed"
