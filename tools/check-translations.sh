#!/usr/bin/env bash
# Every text the program shows has an entry in each shipped translation
# (translations/*.ts): lupdate, run over the sources into a copy of each file,
# must find no new text. When it does, refresh the files with
#   cmake --build build --target update_translations
# and translate the new entries (a text left untranslated shows in English).
# Usage: tools/check-translations.sh LUPDATE
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
lupdate=${1:?usage: $0 path-to-lupdate}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# The layers that show text, as app/CMakeLists.txt gives them to lupdate.
sources=("$root"/app/*.cpp "$root"/albums/*.cpp "$root"/dbview/*.cpp "$root"/platform/ui/*.cpp
         "$root"/app/*.h "$root"/albums/*.h "$root"/dbview/*.h "$root"/platform/ui/*.h)
status=0
for ts in "$root"/translations/*.ts; do
  copy="$scratch/$(basename "$ts")"
  cp "$ts" "$copy"
  report=$("$lupdate" -no-obsolete -locations none "${sources[@]}" -ts "$copy" 2>&1)
  if ! grep -q '(0 new and' <<<"$report"; then
    echo "$(basename "$ts") lacks texts of the sources: $(grep -o 'Found.*' <<<"$report")" >&2
    diff <(grep -o '<source>.*' "$ts") <(grep -o '<source>.*' "$copy") | grep '^>' >&2 || true
    status=1
  fi
done
[ "$status" -eq 0 ] || echo "Refresh them: cmake --build build --target update_translations" >&2
exit "$status"
