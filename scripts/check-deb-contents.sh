#!/usr/bin/env bash
# Checks the Debian package of a build (cpack -G DEB, see packaging/)
# without installing it, so without root:
#   1. lintian finds no error (its warnings are shown);
#   2. its name, version and control fields: the project's version, PROJ,
#      proj-data and Qt's platform plugins named beside the libraries
#      dpkg-shlibdeps found;
#   3. it holds both programs, the man pages, the completion, the desktop
#      entry and icon, the AppStream data and the copyright;
#   4. desktop-file-validate and appstreamcli validate --no-net pass, the
#      AppStream data lists this version, and the man pages have no roff
#      warnings;
#   5. every option of vectrail-cli --help is in its man page and in its
#      bash completion, and the completion offers what it should
#      (tests/packaging/bash_completion_test.sh).
#   scripts/check-deb-contents.sh [BUILD]
# BUILD: build/test by default, where cpack has made the package.
set -euo pipefail
cd "$(dirname "$0")/.."
build="$(realpath "${1:-build/test}")"
version="$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")"
deb="$build/vectrail_${version}_amd64.deb"
[ -f "$deb" ] || { echo "FAIL deb contents: $deb is missing" >&2; exit 1; }

failed=0
fail() {
  echo "FAIL deb contents: $*" >&2
  failed=1
}
work="$(mktemp -d /tmp/vectrail-deb-contents-XXXXXX)"
trap 'rm -rf "$work"' EXIT

# 1. lintian: errors fail, the rest is shown.
if ! lintian --fail-on error --tag-display-limit 0 "$deb" >"$work/lintian" 2>&1; then
  fail "lintian reports errors"
fi
grep -v '^running with root privileges' "$work/lintian" || true

# 2. The control fields.
field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = vectrail ] || fail "Package is $(field Package)"
[ "$(field Version)" = "$version" ] || fail "Version is $(field Version), not $version"
depends="$(field Depends)"
for package in libproj25 proj-data qt6-qpa-plugins fonts-dejavu-core libqt6widgets6 libc6; do
  [[ ", $depends," == *", $package"[\ ,]* ]] || fail "Depends lacks $package: $depends"
done

# 3. The files.
dpkg-deb -x "$deb" "$work/root"
for file in usr/bin/vectrail usr/bin/vectrail-cli \
  usr/share/man/man1/vectrail.1.gz usr/share/man/man1/vectrail-cli.1.gz \
  usr/share/bash-completion/completions/vectrail-cli \
  usr/share/applications/org.example.vectrail.desktop \
  usr/share/icons/hicolor/scalable/apps/vectrail.svg \
  usr/share/metainfo/org.example.vectrail.metainfo.xml \
  usr/share/doc/vectrail/copyright; do
  [ -f "$work/root/$file" ] || fail "/$file is missing"
done

# 4. The validators, the release and the man pages.
desktop-file-validate "$work/root/usr/share/applications/org.example.vectrail.desktop" ||
  fail "desktop-file-validate"
metainfo="$work/root/usr/share/metainfo/org.example.vectrail.metainfo.xml"
appstreamcli validate --no-net "$metainfo" >"$work/appstream" 2>&1 ||
  fail "appstreamcli validate: $(cat "$work/appstream")"
grep -q "<release version=\"$version\" date=\"[0-9-]*\"" "$metainfo" ||
  fail "the AppStream data has no release $version with its date"
for page in vectrail vectrail-cli; do
  gz="$work/root/usr/share/man/man1/$page.1.gz"
  warnings="$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$gz" 2>&1 >/dev/null)"
  [ -z "$warnings" ] || fail "man $page: $warnings"
  zcat "$gz" | grep -q "^\.TH .* \"vectrail $version\"" || fail "man $page does not name $version"
done

# 5. The options of --help, from the program itself, in the man page and
# the completion.
options="$("$build/src/cli/vectrail-cli" --help | grep '^  -' |
  grep -oE '(^|[ ,;])--?[a-z][a-z-]*' | tr -d ' ,;' | sort -u)"
[ -n "$options" ] || fail "no options read from vectrail-cli --help"
man_text="$(zcat "$work/root/usr/share/man/man1/vectrail-cli.1.gz" | sed 's/\\-/-/g')"
completion="$work/root/usr/share/bash-completion/completions/vectrail-cli"
completion_options=" $(sed -n "s/^ *local options='\(.*\)'$/\1/p" "$completion") "
for option in $options; do
  grep -qE -- "(^|[^a-z-])$option([^a-z-]|\$)" <<<"$man_text" ||
    fail "man vectrail-cli lacks $option"
  [[ "$completion_options" == *" $option "* ]] || fail "the bash completion lacks $option"
done
bash tests/packaging/bash_completion_test.sh "$completion" || failed=1

[ "$failed" = 0 ] && echo "PASS deb contents ($(basename "$deb"))"
exit "$failed"
