#!/usr/bin/env bash
# Checks what Quillon puts on the desktop: the desktop entry and the AppStream
# metainfo against their validators, then the Debian package: built by
# tools/package.sh, unpacked with dpkg -x into a temporary folder, its files and
# dependencies looked at, and its own `quillon --version` run with no display.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
# shellcheck source=tools/common.sh
source "$root/tools/common.sh"

failed=0
fail() { quillon_say "package check: $*"; failed=1; }

quillon_install_missing desktop-file-utils appstream dpkg-dev
desktop-file-validate "$root/app/quillon.desktop" || fail "desktop-file-validate refused the desktop entry"
appstreamcli validate --no-net "$root/app/org.quillon.Quillon.metainfo.xml" >&2 ||
  fail "appstreamcli refused the metainfo"

package=$("$root/tools/package.sh")
unpacked=$(mktemp -d "${TMPDIR:-/tmp}/quillon-package.XXXXXX")
trap 'rm -rf -- "$unpacked"' EXIT
dpkg -x "$package" "$unpacked"
for file in usr/bin/quillon usr/share/applications/quillon.desktop \
  usr/share/icons/hicolor/48x48/apps/quillon.png usr/share/icons/hicolor/scalable/apps/quillon.svg \
  usr/share/metainfo/org.quillon.Quillon.metainfo.xml usr/share/man/man1/quillon.1.gz \
  usr/share/doc/quillon/copyright; do
  [ -s "$unpacked/$file" ] || fail "the package has no $file"
done
gzip -t "$unpacked/usr/share/man/man1/quillon.1.gz" || fail "the manual page is not gzip"
[ ! -e "$unpacked/usr/share/man/man1/quillon.1" ] || fail "the manual page is there uncompressed too"
grep -q '^MimeType=.*application/vnd\.sqlite3;' "$unpacked/usr/share/applications/quillon.desktop" ||
  fail "the desktop entry names no MimeType for collection files"
grep -q '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/$' \
  "$unpacked/usr/share/doc/quillon/copyright" || fail "the copyright file is not in Debian's format"
depends=$(dpkg-deb -f "$package" Depends)
for library in libqt6widgets6 libodbc2; do
  case "$depends" in *"$library"*) ;; *) fail "the package does not depend on $library ($depends)" ;; esac
done
[ "$(dpkg-deb -f "$package" Recommends)" = libsqliteodbc ] || fail "the package does not recommend libsqliteodbc"

version=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$unpacked/usr/bin/quillon" --version) ||
  fail "the packaged quillon --version failed"
[ "$version" = "quillon $(dpkg-deb -f "$package" Version)" ] ||
  fail "the packaged quillon --version says \"$version\""

[ "$failed" -eq 0 ] && quillon_say "package check: $package holds the program, its desktop files and manual page ($version)"
exit "$failed"
