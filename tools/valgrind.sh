#!/usr/bin/env bash
# Runs the real-driver tests under valgrind's memcheck: builds a Debug tree
# without the sanitizers into build-valgrind/, then runs odbc_tests on SQLite
# and on a private PostgreSQL server started for this run only. Fails on any
# memory error and on any definite leak that tests/valgrind.supp does not
# name (it names only leaks inside drivers, the driver manager and Qt). A
# third run takes the server away under open record sets and back again.
# Arguments go to odbc_tests (for example --gtest_filter='Editing.*').
#   tools/valgrind.sh [odbc_tests arguments]
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
# shellcheck source=tools/common.sh
source "$root/tools/common.sh"
# shellcheck source=tools/pg-test-server.sh
source "$root/tools/pg-test-server.sh"

build=$root/build-valgrind
quillon_install_missing "${QUILLON_BUILD_PACKAGES[@]}" libgtest-dev valgrind sqlite3 \
  postgresql odbc-postgresql
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQUILLON_SANITIZE=OFF \
  -DQUILLON_TESTS=ON >/dev/null
cmake --build "$build" --target odbc_tests

trap pg_test_server_stop EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
pg_test_server_start

# Runs odbc_tests under memcheck; $1 names the run, $2 the data source, the
# rest go to odbc_tests. Prints one line of results.
memcheck() {
  local name=$1 kind=$2 rc=0
  shift 2
  local log=$build/valgrind-$name.log out=$build/odbc-$name.out
  QUILLON_TEST_SOURCE=$kind QT_QPA_PLATFORM=offscreen \
    valgrind --tool=memcheck --leak-check=full --errors-for-leak-kinds=definite \
    --error-exitcode=1 --suppressions="$root/tests/valgrind.supp" --num-callers=40 \
    --log-file="$log" "$build/tests/odbc_tests" "$@" >"$out" 2>&1 || rc=$?
  local tests errors definite
  tests=$(grep -E '^\[  (PASSED|FAILED)  \]' "$out" | tr '\n' ' ')
  errors=$(sed -n 's/.*ERROR SUMMARY: \([0-9]*\) errors.*/\1/p' "$log" | tail -n 1)
  definite=$(sed -n 's/.*definitely lost: \([0-9,]* bytes in [0-9,]* blocks\).*/\1/p' "$log" |
    tail -n 1)
  printf 'valgrind %-16s exit %s; %s; errors %s; definitely lost %s (suppressed not counted)\n' \
    "$name" "$rc" "${tests:-no test summary}" "${errors:-?}" "${definite:-0 bytes}"
  if [ "$rc" -ne 0 ]; then
    printf '  see %s and %s\n' "$log" "$out"
    return 1
  fi
}

status=0
memcheck sqlite sqlite "$@" || status=1
memcheck postgresql postgresql "$@" || status=1
# The lost server: the test stops this run's private server and starts it again.
bin=$(pg_test_bin)
owner=""
if [ "$(id -u)" -eq 0 ]; then owner="runuser -u postgres --"; fi
export QUILLON_PG_STOP="$owner $bin/pg_ctl -D $PG_TEST_DIR/data -m fast -w stop >/dev/null"
export QUILLON_PG_START="$owner $bin/pg_ctl -D $PG_TEST_DIR/data -l $PG_TEST_DIR/server.log -w start >/dev/null"
memcheck lost.postgresql postgresql --gtest_filter='LostServer.*' || status=1
exit "$status"
