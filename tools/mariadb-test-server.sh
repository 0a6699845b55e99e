# A private MariaDB server for one test run: its own data folder and unix
# socket, a free port on 127.0.0.1 only, one test user with a password made up
# for this run and rights on the test database and on those whose names start
# with it (the ODBC tests make one per test suite).
# Source it, call mariadb_test_server_start, and call mariadb_test_server_stop
# from an EXIT trap; start exports QUILLON_MARIADB_HOST/PORT/DATABASE/USER/
# PASSWORD, QUILLON_MARIADB_SOCKET and QUILLON_MARIADB_READER/READER_PASSWORD
# (a login that may only read the same databases).
# shellcheck shell=bash

# shellcheck source=tools/ports.sh
source "$(dirname "${BASH_SOURCE[0]}")/ports.sh"

MARIADB_TEST_DIR=""
MARIADB_TEST_PID=""
MARIADB_TEST_FIRST_PORT=13306

mariadb_test_find() {
  local name
  for name in "$@"; do
    if command -v "$name" >/dev/null 2>&1; then
      command -v "$name"
      return 0
    fi
    if [ -x "/usr/sbin/$name" ]; then
      printf '/usr/sbin/%s\n' "$name"
      return 0
    fi
  done
  printf 'error: none of %s found (package mariadb-server)\n' "$*" >&2
  return 1
}

# Whom the server runs as and whom the unix socket lets in as administrator:
# root hands the server to the mysql user and logs in as root; anyone else
# runs it as themselves.
mariadb_test_owner() {
  if [ "$(id -u)" -eq 0 ]; then printf 'mysql\n'; else id -un; fi
}

mariadb_test_admin() {
  if [ "$(id -u)" -eq 0 ]; then printf 'root\n'; else id -un; fi
}


# A unix socket path holds at most 107 bytes, so a long TMPDIR falls back to
# /tmp, as does one the mysql user cannot enter.
mariadb_test_make_dir() {
  local base=${TMPDIR:-/tmp}
  if [ "${#base}" -gt 60 ]; then
    base=/tmp
  elif [ "$(id -u)" -eq 0 ] && ! runuser -u mysql -- test -x "$base"; then
    base=/tmp
  fi
  MARIADB_TEST_DIR=$(mktemp -d "$base/quillon-mariadb.XXXXXX")
  mkdir "$MARIADB_TEST_DIR/data"
  if [ "$(id -u)" -eq 0 ]; then
    chown -R mysql: "$MARIADB_TEST_DIR"
  fi
}

mariadb_test_random_password() {
  od -An -N24 -tx1 /dev/urandom | tr -d ' \n'
}

mariadb_test_client() {
  local client
  client=$(mariadb_test_find mariadb mysql) || return 1
  "$client" --no-defaults --protocol=socket -S "$MARIADB_TEST_DIR/mysqld.sock" \
    -u "$(mariadb_test_admin)" "$@"
}

mariadb_test_install() {
  local install
  install=$(mariadb_test_find mariadb-install-db mysql_install_db) || return 1
  "$install" --no-defaults --datadir="$MARIADB_TEST_DIR/data" --user="$(mariadb_test_owner)" \
    --auth-root-authentication-method=socket --auth-root-socket-user="$(mariadb_test_admin)" \
    --skip-test-db --skip-name-resolve >"$MARIADB_TEST_DIR/install.log" 2>&1 ||
    { cat "$MARIADB_TEST_DIR/install.log" >&2; return 1; }
}

# Waits until the server answers on its socket; fails at once when it exits.
mariadb_test_wait() {
  local tries
  for ((tries = 0; tries < 600; tries++)); do
    kill -0 "$MARIADB_TEST_PID" 2>/dev/null || return 1
    mariadb_test_client -e 'SELECT 1' >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  return 1
}

# Durability is of no use to a server thrown away after the run, so the log
# is not flushed at each commit. The character set is the one Debian's own
# configuration sets, which --no-defaults leaves out. A cover of 20 MiB goes
# to the server and back in one packet: the default limit of 16M closes the
# connection ("Server has gone away", 2006).
mariadb_test_spawn() {
  local server=$1 port=$2
  setsid "$server" --no-defaults --datadir="$MARIADB_TEST_DIR/data" --user="$(mariadb_test_owner)" \
    --socket="$MARIADB_TEST_DIR/mysqld.sock" --pid-file="$MARIADB_TEST_DIR/mysqld.pid" \
    --bind-address=127.0.0.1 --port="$port" --skip-name-resolve \
    --log-error="$MARIADB_TEST_DIR/server.log" --tmpdir="$MARIADB_TEST_DIR" \
    --character-set-server=utf8mb4 --collation-server=utf8mb4_general_ci \
    --innodb-flush-log-at-trx-commit=0 --innodb-doublewrite=0 --innodb-buffer-pool-size=64M \
    --max-allowed-packet=64M </dev/null >"$MARIADB_TEST_DIR/mysqld.out" 2>&1 &
  MARIADB_TEST_PID=$!
}

# Tries ports from the first free one upwards: another run may take the port
# between the probe and the server's bind.
mariadb_test_launch() {
  local server port=$MARIADB_TEST_FIRST_PORT attempt
  server=$(mariadb_test_find mariadbd mysqld) || return 1
  for attempt in 1 2 3 4 5; do
    port=$(quillon_free_port "$port") || return 1
    mariadb_test_spawn "$server" "$port"
    if mariadb_test_wait; then
      QUILLON_MARIADB_PORT=$port
      return 0
    fi
    printf 'MariaDB did not start on port %s (attempt %s)\n' "$port" "$attempt" >&2
    mariadb_test_halt
    port=$((port + 1))
  done
  cat "$MARIADB_TEST_DIR/mysqld.out" "$MARIADB_TEST_DIR/server.log" >&2 || true
  return 1
}

mariadb_test_server_start() {
  local password reader_password
  mariadb_test_make_dir
  password=$(mariadb_test_random_password)
  reader_password=$(mariadb_test_random_password)
  mariadb_test_install || return 1
  mariadb_test_launch || return 1
  # The password goes through standard input, never on a command line. The
  # pattern grant covers quillon_test and every quillon_test_... database.
  mariadb_test_client >/dev/null <<SQL || return 1
CREATE DATABASE quillon_test;
CREATE USER 'quillon_test'@'127.0.0.1' IDENTIFIED BY '$password';
CREATE USER 'quillon_test'@'localhost' IDENTIFIED BY '$password';
GRANT ALL PRIVILEGES ON \`quillon\\_test%\`.* TO 'quillon_test'@'127.0.0.1';
GRANT ALL PRIVILEGES ON \`quillon\\_test%\`.* TO 'quillon_test'@'localhost';
-- A login that may only read the same databases, for the read-only form's tests.
CREATE USER 'quillon_reader'@'127.0.0.1' IDENTIFIED BY '$reader_password';
GRANT SELECT ON \`quillon\\_test%\`.* TO 'quillon_reader'@'127.0.0.1';
SQL
  export QUILLON_MARIADB_HOST=127.0.0.1 QUILLON_MARIADB_PORT QUILLON_MARIADB_DATABASE=quillon_test
  export QUILLON_MARIADB_USER=quillon_test QUILLON_MARIADB_PASSWORD=$password
  export QUILLON_MARIADB_SOCKET=$MARIADB_TEST_DIR/mysqld.sock
  export QUILLON_MARIADB_READER=quillon_reader QUILLON_MARIADB_READER_PASSWORD=$reader_password
  printf 'MariaDB test server on 127.0.0.1:%s (%s)\n' "$QUILLON_MARIADB_PORT" "$MARIADB_TEST_DIR" >&2
}

# Ends the server this script started, by its own process id, and waits for
# it to go.
mariadb_test_halt() {
  [ -n "$MARIADB_TEST_PID" ] || return 0
  local tries
  if kill -0 "$MARIADB_TEST_PID" 2>/dev/null; then
    kill -TERM "$MARIADB_TEST_PID" 2>/dev/null || true
    for ((tries = 0; tries < 600; tries++)); do
      kill -0 "$MARIADB_TEST_PID" 2>/dev/null || break
      sleep 0.1
    done
    if kill -0 "$MARIADB_TEST_PID" 2>/dev/null; then
      printf 'warning: MariaDB test server did not stop cleanly\n' >&2
      kill -KILL "$MARIADB_TEST_PID" 2>/dev/null || true
    fi
  fi
  wait "$MARIADB_TEST_PID" 2>/dev/null || true
  MARIADB_TEST_PID=""
}

# Safe to call more than once, and after a start that failed half-way.
mariadb_test_server_stop() {
  [ -n "$MARIADB_TEST_DIR" ] || return 0
  mariadb_test_halt
  rm -rf -- "$MARIADB_TEST_DIR"
  MARIADB_TEST_DIR=""
}
