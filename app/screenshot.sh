#!/usr/bin/env bash
# Takes the README's pictures of the main window: the program offscreen on a
# fresh copy of the sample collection, reached through ODBC files of its own
# (your data sources are never read), saved by quillon_screenshot.
#
#   app/screenshot.sh [--scale N] [--wider PIXELS] [FILE.png]
#                                       (default: app/art/main-window.png)
#   app/screenshot.sh --readme          the pictures of the README
#   app/screenshot.sh --import-dialog   only the import's preview (app/art/import-dialog.png)
#
# Builds into build-screenshot/ first. Needs no display.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
# shellcheck source=tools/common.sh
source "$root/tools/common.sh"

options=()
while [ $# -ge 2 ] && { [ "$1" = --scale ] || [ "$1" = --wider ]; }; do
  options+=("$1" "$2")
  shift 2
done
readme=0
if [ "${1:-}" = --readme ]; then readme=1; shift; fi
if [ "${1:-}" = --import-dialog ]; then readme=2; shift; fi
out=$(realpath -m "${1:-$root/app/art/main-window.png}")
build=$root/build-screenshot

quillon_install_missing "${QUILLON_BUILD_PACKAGES[@]}" sqlite3
quillon_build "$build" -DQUILLON_TESTS=OFF -DQUILLON_BENCH=OFF -DCMAKE_BUILD_TYPE=Release

# A short folder name keeps the whole database path on the connection line.
scratch=$(mktemp -d /tmp/qshot.XXXXXX)
trap 'rm -rf -- "$scratch"' EXIT
driver=$(find /usr/lib -name libsqlite3odbc.so -print -quit 2>/dev/null)
[ -n "$driver" ] || quillon_die "the SQLite3 ODBC driver (libsqliteodbc) is not installed"
printf '[SQLite3]\nDescription = SQLite3 ODBC Driver\nDriver = %s\n' "$driver" >"$scratch/odbcinst.ini"
printf '[Book CDs]\nDriver = SQLite3\nDatabase = %s\n' "$scratch/cds.db" >"$scratch/odbc.ini"
mkdir -m 0700 "$scratch/runtime"

shoot() {  # FILE.png and the tool's options
  local file=$1
  shift
  cat "$root/data/schema.sql" "$root/data/covers.sql" "$root/data/sample.sql" "$root/data/sample-covers.sql" | sqlite3 -bail "$scratch/cds.db.new"
  mv -f "$scratch/cds.db.new" "$scratch/cds.db"
  QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$scratch/runtime" \
    ODBCSYSINI="$scratch" ODBCINI="$scratch/odbc.ini" \
    "$build/app/quillon_screenshot" "$@" "$file" "Book CDs" 2> >(grep -v 'does not support' >&2)
  quillon_say "Saved $file"
}

# The preview of File, Import CSV...: albums the sample holds, new ones, a row left out.
shoot_import_dialog() {
  cat >"$scratch/albums.csv" <<'CSV'
ArtistID,FirstName,LastName,Note,AlbumID,AlbumCounter,GroupID,AlbumTitle,LabelCo,YearReleased,Notes,MusicType
1,Miriam,Oakes,Folk singer from the Welsh borders,BC0001,1,1,Borderland Songs,Larkspur Records,1966-04-18,"Debut, recorded live to two-track",Folk
1,Miriam,Oakes,Folk singer from the Welsh borders,BC0002,2,1,The Wool Road,Larkspur Records,1968-10-07,,Folk
,Ana,Ferreira,Fado from Coimbra,AF0001,1,,Saudade na Ponte,Casa do Fado,1979-03-02,,Fado
,Ana,Ferreira,Fado from Coimbra,AF0002,2,,Noites de Coimbra,Casa do Fado,1983-11-20,"Live, with guitarra",Fado
,Ana,Ferreira,Fado from Coimbra,AF0003,3,,Rio Mondego,Casa do Fado,03/1987,,Fado
,,The Lantern Choir,,LC0001,1,,First Light,,2020-06-01,,Choral
CSV
  shoot "$root/app/art/import-dialog.png" --import-csv "$scratch/albums.csv"
}

if [ "$readme" = 1 ]; then
  shoot "$root/app/art/main-window.png"
  shoot "$root/app/art/main-window-wide.png" --wider 280
  shoot "$root/app/art/main-window-2x.png" --scale 2
  shoot_import_dialog
elif [ "$readme" = 2 ]; then
  shoot_import_dialog
else
  shoot "$out" "${options[@]}"
fi
