#!/usr/bin/env bash
# Shares a collection on a PostgreSQL server: creates the tables (data/schema.sql
# and the covers' data/covers-postgresql.sql),
# optionally the sample (data/sample.sql), a role whose members may read and
# write the albums and one whose members may only read them, and makes the
# users named members. Run it as a user who may create roles (or the owner of
# the database); everything after -- goes to psql (host, port, database, user).
#
#   tools/share-postgresql.sh [--sample] [--schema NAME] [--editors ROLE]
#       [--readers ROLE] [--editor USER]... [--reader USER]... -- PSQL-ARGS
#
# The roles default to quillon_editors and quillon_readers and are made without
# a login; the users must exist (CREATE ROLE alice LOGIN, then \password alice
# in psql). Tables that are there already are kept as they are, with their rows.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
# shellcheck source=tools/common.sh
source "$root/tools/common.sh"

sample=0 schema=public editors=quillon_editors readers=quillon_readers
editor_users=() reader_users=()
while [ $# -gt 0 ]; do
  case $1 in
    --sample) sample=1 ;;
    --schema) schema=$2; shift ;;
    --editors) editors=$2; shift ;;
    --readers) readers=$2; shift ;;
    --editor) editor_users+=("$2"); shift ;;
    --reader) reader_users+=("$2"); shift ;;
    --) shift; break ;;
    -h|--help) sed -n '2,14p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) quillon_die "unknown option $1 (try --help)" ;;
  esac
  shift
done

# Names reach SQL only as psql variables quoted by psql itself (:"name" and
# :'name'), never pasted into the text.
run_psql() { psql -X -q -v ON_ERROR_STOP=1 -v schema="$schema" -v editors="$editors" \
  -v readers="$readers" "$@"; }

# The user's name as a psql variable: in psql's single quotes a quote is
# doubled and a backslash escaped; a line break would end the command.
grant_member() {
  local role=$1 user=$2
  case $user in *$'\n'*) quillon_die "a user name holds a line break" ;; esac
  user=${user//\\/\\\\}
  user=${user//\'/\'\'}
  printf "\\set member '%s'\nGRANT :\"%s\" TO :\"member\";\n" "$user" "$role"
}

exists=$(run_psql -At "$@" <<'SQL'
SELECT count(*) FROM information_schema.tables
 WHERE table_schema = :'schema' AND table_name IN ('artist', 'album');
SQL
)

{
  cat <<'SQL'
SET client_min_messages = warning;
CREATE SCHEMA IF NOT EXISTS :"schema";
SET search_path TO :"schema";
SELECT format('CREATE ROLE %I NOLOGIN', r) FROM unnest(ARRAY[:'editors', :'readers']) AS r
 WHERE NOT EXISTS (SELECT FROM pg_roles WHERE rolname = r) \gexec
SQL
  if [ "$exists" = 0 ]; then
    cat "$root/data/schema.sql" "$root/data/covers-postgresql.sql"
    [ "$sample" = 1 ] && cat "$root/data/sample.sql"
  fi
  cat <<'SQL'
GRANT USAGE ON SCHEMA :"schema" TO :"editors", :"readers";
GRANT SELECT ON artist, album TO :"editors", :"readers";
GRANT INSERT, UPDATE, DELETE ON artist, album TO :"editors";
REVOKE INSERT, UPDATE, DELETE ON artist, album FROM :"readers";
SELECT format('GRANT SELECT ON albumcover TO %I, %I', :'editors', :'readers'),
       format('GRANT INSERT, UPDATE, DELETE ON albumcover TO %I', :'editors'),
       format('REVOKE INSERT, UPDATE, DELETE ON albumcover FROM %I', :'readers')
 WHERE to_regclass('albumcover') IS NOT NULL \gexec
SQL
  for user in "${editor_users[@]}"; do grant_member editors "$user"; done
  for user in "${reader_users[@]}"; do grant_member readers "$user"; done
} | run_psql -1 "$@"

if [ "$exists" = 0 ]; then
  quillon_say "Created the tables in schema $schema$([ "$sample" = 1 ] && echo ' with the sample')"
else
  quillon_say "The tables in schema $schema were there already; kept as they are"
fi
quillon_say "Role $editors may read and write the albums, $readers may only read them"
