#!/usr/bin/env bash
# Loads the schema (data/schema.sql, or data/schema-mariadb.sql on MariaDB)
# and data/sample.sql into an empty database and checks that the program's own
# statements run on it and that the sample holds the cases the tests and a
# first-time user rely on.
#   tools/check-data.sh sqlite       a temporary SQLite file (sqlite3 CLI)
#   tools/check-data.sh postgresql   a schema of its own, rolled back, on the
#                                    server named by QUILLON_PG_* (psql)
#   tools/check-data.sh mariadb      a database of its own, dropped after, on
#                                    the server named by QUILLON_MARIADB_* (mariadb)
# Exit status: 0 good, 1 a check failed, 77 a server skipped on purpose.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
kind=${1:?usage: check-data.sh sqlite|postgresql|mariadb}

# Each check prints a line starting "FAIL:" only when it does not hold. The
# first two statements are the ones the program sends, written the same way.
# Only SQL all three dialects read alike: no "||", which MariaDB takes for OR.
checks() {
  cat <<'SQL'
SELECT ArtistID,FirstName,LastName,Note FROM Artist ORDER BY ArtistID;
SELECT AlbumID,AlbumCounter,ArtistID,GroupID,AlbumTitle,LabelCo,YearReleased,Notes,MusicType FROM Album WHERE ArtistID = 1 ORDER BY AlbumID;
SELECT 'FAIL: fewer than 12 artists' WHERE (SELECT COUNT(*) FROM Artist) < 12;
SELECT 'FAIL: fewer than 40 albums' WHERE (SELECT COUNT(*) FROM Album) < 40;
SELECT 'FAIL: no artist without albums' WHERE NOT EXISTS
  (SELECT 1 FROM Artist WHERE ArtistID NOT IN (SELECT ArtistID FROM Album));
SELECT 'FAIL: album of an unknown artist', AlbumID FROM Album
  WHERE ArtistID NOT IN (SELECT ArtistID FROM Artist);
SELECT 'FAIL: no album released before 1970' WHERE NOT EXISTS
  (SELECT 1 FROM Album WHERE YearReleased < '1970-01-01 00:00:00');
SELECT 'FAIL: no album released after 2000' WHERE NOT EXISTS
  (SELECT 1 FROM Album WHERE YearReleased > '2001-01-01 00:00:00');
SELECT 'FAIL: no NULL AlbumCounter' WHERE NOT EXISTS (SELECT 1 FROM Album WHERE AlbumCounter IS NULL);
SELECT 'FAIL: no NULL GroupID' WHERE NOT EXISTS (SELECT 1 FROM Album WHERE GroupID IS NULL);
SELECT 'FAIL: no NULL Notes' WHERE NOT EXISTS (SELECT 1 FROM Album WHERE Notes IS NULL);
SELECT 'FAIL: no NULL LabelCo' WHERE NOT EXISTS (SELECT 1 FROM Album WHERE LabelCo IS NULL);
SELECT 'FAIL: no CJK album title' WHERE NOT EXISTS (SELECT 1 FROM Album WHERE AlbumTitle = '東京の夜');
SELECT 'FAIL: no album title of more than 128 characters' WHERE NOT EXISTS
  (SELECT 1 FROM Album WHERE LENGTH(AlbumTitle) > 128);
SELECT 'FAIL: no name with an accent that moves it in the sorted list' WHERE NOT EXISTS
  (SELECT 1 FROM Artist WHERE FirstName = 'Émile');
SELECT 'FAIL: AlbumIDs of different lengths do not sort as text'
  WHERE (SELECT COUNT(DISTINCT LENGTH(AlbumID)) FROM Album) <> 1;
SQL
}

run_sqlite() {
  db=$(mktemp "${TMPDIR:-/tmp}/quillon-check.XXXXXX")
  trap 'rm -f -- "$db"' EXIT
  cat "$root/data/schema.sql" "$root/data/covers.sql" "$root/data/sample.sql" \
    "$root/data/sample-covers.sql" <(checks) | sqlite3 -bail "$db"
}

# require_server NAME PREFIX SKIP: fails, or skips when SKIP=1, unless every
# PREFIX_ variable of the server is set.
require_server() {
  local name=$1 prefix=$2 skip=$3 var
  for var in HOST PORT DATABASE USER PASSWORD; do
    var=${prefix}_$var
    if [ -z "${!var:-}" ]; then
      if [ "${!skip:-}" = 1 ]; then
        echo "$name skipped ($skip=1): $var is not set"
        exit 77
      fi
      echo "$var is not set: the $name check needs the server that ./test starts;" \
           "set $skip=1 to skip it on purpose" >&2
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
    cat "$root/data/schema.sql" "$root/data/covers-postgresql.sql" "$root/data/sample.sql"
    checks
    printf 'ROLLBACK;\n'
  } | PGPASSWORD=$QUILLON_PG_PASSWORD PGCLIENTENCODING=UTF8 psql -X -q -A -t -v ON_ERROR_STOP=1 \
        -h "$QUILLON_PG_HOST" -p "$QUILLON_PG_PORT" -U "$QUILLON_PG_USER" -d "$QUILLON_PG_DATABASE"
}

# The client reads the password from a pipe of its own, never a command line;
# --defaults-file also keeps the machine's client settings out.
# shellcheck disable=SC2120  # the EXIT trap below passes -e
mariadb_client() {
  mariadb --defaults-file=<(printf '[client]\npassword=%s\n' "$QUILLON_MARIADB_PASSWORD") \
    --protocol=tcp -h "$QUILLON_MARIADB_HOST" -P "$QUILLON_MARIADB_PORT" -u "$QUILLON_MARIADB_USER" \
    --batch --skip-column-names --default-character-set=utf8mb4 "$@"
}

run_mariadb() {
  # A database of its own, named after the test database so that the test
  # user's rights cover it; a definition commits at once, so it is dropped
  # instead of rolled back.
  local database=${QUILLON_MARIADB_DATABASE}_check_$$
  # shellcheck disable=SC2064  # the name is fixed now, the local is gone at exit
  trap "mariadb_client -e 'DROP DATABASE IF EXISTS $database' || true" EXIT
  {
    printf 'CREATE DATABASE %s;\nUSE %s;\n' "$database" "$database"
    cat "$root/data/schema-mariadb.sql" "$root/data/covers-mariadb.sql" "$root/data/sample.sql" \
      "$root/data/sample-covers.sql"
    checks
  } | mariadb_client
}

case $kind in
  sqlite) output=$(run_sqlite) ;;
  postgresql)
    require_server PostgreSQL QUILLON_PG QUILLON_SKIP_POSTGRESQL
    output=$(run_postgresql)
    ;;
  mariadb)
    require_server MariaDB QUILLON_MARIADB QUILLON_SKIP_MARIADB
    output=$(run_mariadb)
    ;;
  *) echo "unknown kind: $kind" >&2; exit 2 ;;
esac

if grep '^FAIL:' <<<"$output"; then
  exit 1
fi
echo "data/ loads on $kind and the sample holds its cases"
