# A private PostgreSQL server for one test run: its own data folder, a free
# port on 127.0.0.1 only, one test role with a password made up for this run.
# Source it, call pg_test_server_start, and call pg_test_server_stop from an
# EXIT trap; start exports QUILLON_PG_HOST/PORT/DATABASE/USER/PASSWORD.
# shellcheck shell=bash

# shellcheck source=tools/ports.sh
source "$(dirname "${BASH_SOURCE[0]}")/ports.sh"

PG_TEST_DIR=""
PG_TEST_FIRST_PORT=15432

pg_test_bin() {
  local dir
  dir=$(find /usr/lib/postgresql -mindepth 2 -maxdepth 2 -name bin -type d 2>/dev/null | sort -V | tail -n 1)
  [ -x "$dir/initdb" ] || { printf 'error: no PostgreSQL server binaries under /usr/lib/postgresql\n' >&2; return 1; }
  printf '%s\n' "$dir"
}

# The server refuses to run as root, so root runs it as the postgres user.
pg_test_as_owner() {
  if [ "$(id -u)" -eq 0 ]; then
    runuser -u postgres -- "$@"
  else
    "$@"
  fi
}


pg_test_make_dir() {
  local base=${TMPDIR:-/tmp}
  if [ "$(id -u)" -eq 0 ] && ! runuser -u postgres -- test -x "$base"; then
    base=/tmp
  fi
  PG_TEST_DIR=$(mktemp -d "$base/quillon-pg.XXXXXX")
  mkdir "$PG_TEST_DIR/socket"
  if [ "$(id -u)" -eq 0 ]; then
    chown -R postgres: "$PG_TEST_DIR"
  fi
}

pg_test_random_password() {
  od -An -N24 -tx1 /dev/urandom | tr -d ' \n'
}

# Tries ports from the first free one upwards: another run may take the port
# between the probe and the server's bind.
pg_test_launch() {
  local bin=$1 data=$PG_TEST_DIR/data port=$PG_TEST_FIRST_PORT attempt
  for attempt in 1 2 3 4 5; do
    port=$(quillon_free_port "$port") || return 1
    pg_test_as_owner tee "$data/quillon.conf" >/dev/null <<CONF
listen_addresses = '127.0.0.1'
port = $port
unix_socket_directories = '$PG_TEST_DIR/socket'
fsync = off
synchronous_commit = off
full_page_writes = off
CONF
    if pg_test_as_owner "$bin/pg_ctl" -D "$data" -l "$PG_TEST_DIR/server.log" -w -t 60 \
         start >"$PG_TEST_DIR/pg_ctl.log" 2>&1; then
      QUILLON_PG_PORT=$port
      return 0
    fi
    printf 'PostgreSQL did not start on port %s (attempt %s)\n' "$port" "$attempt" >&2
    port=$((port + 1))
  done
  cat "$PG_TEST_DIR/pg_ctl.log" "$PG_TEST_DIR/server.log" >&2 || true
  return 1
}

pg_test_server_start() {
  local bin password
  bin=$(pg_test_bin) || return 1
  pg_test_make_dir
  password=$(pg_test_random_password)
  pg_test_as_owner "$bin/initdb" -D "$PG_TEST_DIR/data" -U postgres -E UTF8 --no-locale \
    --auth-local=trust --auth-host=scram-sha-256 >"$PG_TEST_DIR/initdb.log" 2>&1 ||
    { cat "$PG_TEST_DIR/initdb.log" >&2; return 1; }
  printf "include_if_exists = 'quillon.conf'\n" |
    pg_test_as_owner tee -a "$PG_TEST_DIR/data/postgresql.conf" >/dev/null
  pg_test_launch "$bin" || return 1
  # The password goes through standard input, never on a command line.
  "$bin/psql" -q -X -v ON_ERROR_STOP=1 -h "$PG_TEST_DIR/socket" -p "$QUILLON_PG_PORT" \
    -U postgres -d postgres >/dev/null <<SQL || return 1
-- CREATEROLE: the share test makes its own roles (tools/share-postgresql.sh).
CREATE ROLE quillon_test LOGIN CREATEROLE PASSWORD '$password';
CREATE DATABASE quillon_test OWNER quillon_test;
SQL
  export QUILLON_PG_HOST=127.0.0.1 QUILLON_PG_PORT QUILLON_PG_DATABASE=quillon_test
  export QUILLON_PG_USER=quillon_test QUILLON_PG_PASSWORD=$password
  printf 'PostgreSQL test server on 127.0.0.1:%s (%s)\n' "$QUILLON_PG_PORT" "$PG_TEST_DIR" >&2
}

# Safe to call more than once, and after a start that failed half-way.
pg_test_server_stop() {
  [ -n "$PG_TEST_DIR" ] || return 0
  local bin
  if [ -f "$PG_TEST_DIR/data/postmaster.pid" ] && bin=$(pg_test_bin); then
    pg_test_as_owner "$bin/pg_ctl" -D "$PG_TEST_DIR/data" -m fast -w -t 60 stop >/dev/null ||
      printf 'warning: PostgreSQL test server did not stop cleanly\n' >&2
  fi
  rm -rf -- "$PG_TEST_DIR"
  PG_TEST_DIR=""
}
