#!/usr/bin/env bash
# Installs the Debian package of a build into a fresh Debian 12 root, as a
# user would with apt, and checks it there (needs root):
#   1. apt install ./vectrail_VERSION_amd64.deb pulls in what it needs, and
#      both programs find every library;
#   2. vectrail-cli --version prints the banner, then the version and the
#      license, as the build's program does;
#   3. fixtures convert to the same bytes and statuses as with the build's
#      vectrail-cli (BETA2007 too: PROJ and its grid come with the package);
#   4. man vectrail-cli and man vectrail show the pages; the bash completion
#      loads for vectrail-cli; desktop-file-validate and appstreamcli
#      validate pass on the installed files;
#   5. the window opens on Xvfb from the desktop entry's Exec line, a
#      drawing given for its %f, titled with the banner;
#   6. apt remove vectrail leaves no file of the package behind.
#   sudo scripts/check-deb-package.sh [--here] [BUILD]
# BUILD: build/test by default, where cpack has made the package. The fresh
# root is made by debootstrap (minbase, bookworm, from Debian's mirror) once
# and kept as build/deb-check/bookworm-minbase.tar; each run unpacks it
# anew. --here installs on this machine instead (then removes it again):
# quicker, but the machine's packages hide a missing dependency.
set -euo pipefail
cd "$(dirname "$0")/.."
here=false
if [ "${1:-}" = --here ]; then
  here=true
  shift
fi
build="$(realpath "${1:-build/test}")"
[ "$(id -u)" = 0 ] || { echo "$0 needs root" >&2; exit 2; }
version="$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")"
deb="$build/vectrail_${version}_amd64.deb"
cli="$build/src/cli/vectrail-cli"
for file in "$deb" "$cli"; do
  [ -f "$file" ] || { echo "FAIL deb package: $file is missing" >&2; exit 1; }
done

failed=0
fail() {
  echo "FAIL deb package: $*" >&2
  failed=1
}
die() {
  echo "FAIL deb package: $*" >&2
  exit 1
}

cache=build/deb-check
work="$(mktemp -d /tmp/vectrail-deb-package-XXXXXX)"
if $here; then
  root=
  in_root() { env DEBIAN_FRONTEND=noninteractive "$@"; }
else
  root="$PWD/$cache/root"
  tarball="$cache/bookworm-minbase.tar"
  if [ ! -f "$tarball" ]; then
    source scripts/packages.sh
    bash scripts/install-packages.sh "${DEB_ROOT_CHECK_PACKAGES[@]}"
    rm -rf "$cache/fresh" && mkdir -p "$cache"
    debootstrap --variant=minbase bookworm "$cache/fresh" http://deb.debian.org/debian >/dev/null
    tar -C "$cache/fresh" -cf "$tarball" . && rm -rf "$cache/fresh"
  fi
  rm -rf "$root" && mkdir -p "$root"
  tar -C "$root" -xf "$tarball"
  cp /etc/resolv.conf "$root/etc/resolv.conf"
  mount -t proc proc "$root/proc"
  in_root() {
    chroot "$root" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root \
      LC_ALL=C.UTF-8 DEBIAN_FRONTEND=noninteractive "$@"
  }
fi
cleanup() {
  if [ -n "$root" ]; then
    umount "$root/proc" 2>/dev/null || true
    rm -rf "$root"
  else
    in_root apt-get remove -y vectrail >/dev/null 2>&1 || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT
# What the checks in the root see: /tmp/vectrail-check.
check_dir="$root/tmp/vectrail-check"
mkdir -p "$check_dir"
cp "$deb" tests/data/dxf/*.dxf "$check_dir/"

# 1. Install, as a user would.
if ! $here; then in_root apt-get update >/dev/null || die "apt-get update in the fresh root"; fi
in_root apt-get install -y "/tmp/vectrail-check/$(basename "$deb")" >"$work/install" 2>&1 ||
  die "apt install ./$(basename "$deb"): $(tail -5 "$work/install")"
in_root dpkg-query -L vectrail | while read -r path; do
  [ -f "$root$path" ] && echo "$path"
done >"$work/files"
for program in vectrail vectrail-cli; do
  missing="$(in_root ldd "/usr/bin/$program" | grep 'not found' || true)"
  [ -z "$missing" ] || fail "$program lacks: $missing"
done

# 2. The version.
in_root vectrail-cli --version >"$work/version" || fail "vectrail-cli --version failed"
"$cli" --version | cmp -s - "$work/version" ||
  fail "vectrail-cli --version: $(cat "$work/version")"
grep -qx "vectrail $version, MIT License, .*" "$work/version" ||
  fail "--version does not name $version and the MIT License"

# 3. Conversions, each row the fixture and its options, against the build's.
conversions=(
  "r12_polylines.dxf"
  "r12_polylines.dxf -f osm -n -d BETA2007"
  "survey_points.dxf -s UTM32 -f kml --points --heights"
  "r2010_utf8.dxf -f geojson"
)
mkdir -p "$work/expected"
cp tests/data/dxf/*.dxf "$work/"
for row in "${conversions[@]}"; do
  read -r -a words <<<"$row"
  rm -rf "$work/expected"/* "$check_dir/out" && mkdir -p "$check_dir/out"
  (cd "$work" && "$cli" -o expected "${words[@]}" >expected.status 2>&1) ||
    fail "$row: the build's vectrail-cli failed: $(cat "$work/expected.status")"
  in_root sh -c 'cd /tmp/vectrail-check && vectrail-cli -o out "$@"' sh "${words[@]}" \
    >"$work/installed.status" 2>&1 ||
    fail "$row: the installed vectrail-cli failed: $(cat "$work/installed.status")"
  cmp -s "$work/expected.status" "$work/installed.status" ||
    fail "$row: the status differs: $(cat "$work/installed.status")"
  [ -n "$(ls "$work/expected")" ] || fail "$row: nothing written"
  diff -r "$work/expected" "$check_dir/out" >/dev/null || fail "$row: the outputs differ"
done

# 4. Pages, completion and validators, with the tools a user would have.
in_root apt-get install -y --no-install-recommends man-db bash-completion \
  desktop-file-utils appstream xvfb xauth xdotool >"$work/tools" 2>&1 ||
  die "installing the checking tools: $(tail -5 "$work/tools")"
for page in vectrail-cli vectrail; do
  in_root env MANWIDTH=80 man -P cat "$page" 2>/dev/null | grep -Eq "^ *$page +- +convert +DXF" ||
    fail "man $page does not show its page"
done
in_root bash -c 'source /usr/share/bash-completion/bash_completion &&
  _completion_loader vectrail-cli; complete -p vectrail-cli' >"$work/complete" 2>&1 ||
  true
grep -q -- "-F _vectrail_cli vectrail-cli" "$work/complete" ||
  fail "bash does not load the completion of vectrail-cli: $(cat "$work/complete")"
desktop=/usr/share/applications/org.example.vectrail.desktop
in_root desktop-file-validate "$desktop" || fail "desktop-file-validate $desktop"
in_root appstreamcli validate --no-net /usr/share/metainfo/org.example.vectrail.metainfo.xml \
  >"$work/appstream" 2>&1 || fail "appstreamcli validate: $(cat "$work/appstream")"

# 5. The window from the desktop entry's Exec line, %f the drawing.
exec_line="$(sed -n 's/^Exec=//p' "$root$desktop")"
[ -n "$exec_line" ] || fail "$desktop has no Exec line"
banner="$(head -1 "$work/version")"
in_root sh -c '
  Xvfb :71 -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb=$!
  export DISPLAY=:71
  for _ in $(seq 50); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.2; done
  eval "$1" >/tmp/vectrail-check/window.log 2>&1 &
  app=$!
  found=1
  for _ in $(seq 60); do
    if xdotool search --name "^$2\$" >/dev/null 2>&1; then found=0; break; fi
    sleep 0.5
  done
  kill $app $xvfb 2>/dev/null
  wait $app $xvfb 2>/dev/null
  exit $found' sh "${exec_line//%f//tmp/vectrail-check/r12_polylines.dxf}" "$banner" ||
  fail "\"$exec_line\" did not open the window: $(cat "$check_dir/window.log")"

# 6. Remove: nothing of the package is left.
in_root apt-get remove -y vectrail >"$work/remove" 2>&1 ||
  fail "apt remove vectrail: $(tail -5 "$work/remove")"
status="$(in_root dpkg-query -W -f='${Status}' vectrail 2>/dev/null || true)"
case "$status" in
  "" | "unknown ok not-installed" | "deinstall ok not-installed") ;;
  *) fail "after apt remove the package is \"$status\"" ;;
esac
[ -s "$work/files" ] || fail "the package listed no files"
while read -r path; do
  [ ! -e "$root$path" ] || fail "left after apt remove: $path"
done <"$work/files"

[ "$failed" = 0 ] && echo "PASS deb package ($(basename "$deb")$($here && echo ', on this machine' || echo ', in a fresh Debian 12 root'))"
exit "$failed"
