#!/usr/bin/env bash
# Loads data/schema.sql and data/sample.sql into an empty database and
# checks that the program's own statements run on it and that the sample holds
# the cases the tests and a first-time user rely on.
#   tools/check-data.sh sqlite       a temporary SQLite file (sqlite3 CLI)
#   tools/check-data.sh postgresql   a schema of its own, rolled back, on the
#                                    server named by QUILLON_PG_* (psql)
# Exit status: 0 good, 1 a check failed, 77 PostgreSQL skipped on purpose.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
kind=${1:?usage: check-data.sh sqlite|postgresql}

# Each check prints a line starting "FAIL:" only when it does not hold. The
# first two statements are the ones the program sends, written the same way.
checks() {
  cat <<'SQL'
SELECT ArtistID,FirstName,LastName,Note FROM Artist ORDER BY ArtistID;
SELECT AlbumID,AlbumCounter,ArtistID,GroupID,AlbumTitle,LabelCo,YearReleased,Notes,MusicType FROM Album WHERE ArtistID = 1 ORDER BY AlbumID;
SELECT 'FAIL: fewer than 12 artists' WHERE (SELECT COUNT(*) FROM Artist) < 12;
SELECT 'FAIL: fewer than 40 albums' WHERE (SELECT COUNT(*) FROM Album) < 40;
SELECT 'FAIL: no artist without albums' WHERE NOT EXISTS
  (SELECT 1 FROM Artist WHERE ArtistID NOT IN (SELECT ArtistID FROM Album));
SELECT 'FAIL: album of an unknown artist ' || AlbumID FROM Album
  WHERE ArtistID NOT IN (SELECT ArtistID FROM Artist);
SELECT 'FAIL: no album released before 1970' WHERE NOT EXISTS
  (SELECT 1 FROM Album WHERE YearReleased < '1970-01-01 00:00:00');
SELECT 'FAIL: no album released after 2000' WHERE NOT EXISTS
  (SELECT 1 FROM Album WHERE YearReleased > '2001-01-01 00:00:00');
SELECT 'FAIL: no NULL AlbumCounter' WHERE NOT EXISTS (SELECT 1 FROM Album WHERE AlbumCounter IS NULL);
SELECT 'FAIL: no NULL GroupID' WHERE NOT EXISTS (SELECT 1 FROM Album WHERE GroupID IS NULL);
SELECT 'FAIL: no NULL Notes' WHERE NOT EXISTS (SELECT 1 FROM Album WHERE Notes IS NULL);
SELECT 'FAIL: no NULL LabelCo' WHERE NOT EXISTS (SELECT 1 FROM Album WHERE LabelCo IS NULL);
SELECT 'FAIL: AlbumIDs of different lengths do not sort as text'
  WHERE (SELECT COUNT(DISTINCT LENGTH(AlbumID)) FROM Album) <> 1;
SQL
}

run_sqlite() {
  db=$(mktemp "${TMPDIR:-/tmp}/quillon-check.XXXXXX")
  trap 'rm -f -- "$db"' EXIT
  cat "$root/data/schema.sql" "$root/data/sample.sql" <(checks) | sqlite3 -bail "$db"
}

require_server() {
  local var
  for var in QUILLON_PG_HOST QUILLON_PG_PORT QUILLON_PG_DATABASE QUILLON_PG_USER QUILLON_PG_PASSWORD; do
    if [ -z "${!var:-}" ]; then
      if [ "${QUILLON_SKIP_POSTGRESQL:-}" = 1 ]; then
        echo "PostgreSQL skipped (QUILLON_SKIP_POSTGRESQL=1): $var is not set"
        exit 77
      fi
      echo "$var is not set: the PostgreSQL check needs the server that ./test starts;" \
           "set QUILLON_SKIP_POSTGRESQL=1 to skip it on purpose" >&2
      exit 1
    fi
  done
}

run_postgresql() {
  # A schema of its own, inside a transaction that is never committed, so the
  # check neither meets nor leaves tables in the shared database.
  local schema=check_$$
  {
    printf 'BEGIN;\nCREATE SCHEMA %s;\nSET LOCAL search_path TO %s;\n' "$schema" "$schema"
    cat "$root/data/schema.sql" "$root/data/sample.sql"
    checks
    printf 'ROLLBACK;\n'
  } | PGPASSWORD=$QUILLON_PG_PASSWORD psql -X -q -A -t -v ON_ERROR_STOP=1 \
        -h "$QUILLON_PG_HOST" -p "$QUILLON_PG_PORT" -U "$QUILLON_PG_USER" -d "$QUILLON_PG_DATABASE"
}

case $kind in
  sqlite) output=$(run_sqlite) ;;
  postgresql) require_server; output=$(run_postgresql) ;;
  *) echo "unknown kind: $kind" >&2; exit 2 ;;
esac

if grep '^FAIL:' <<<"$output"; then
  exit 1
fi
echo "data/ loads on $kind and the sample holds its cases"
