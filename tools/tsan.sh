#!/usr/bin/env bash
# Builds the engine's tests with ThreadSanitizer into build-tsan/ and runs them
# once: the stand-in's own tests, the unit tests (their held calls run on the
# connections' call threads), the folder import's tests (its scan thread), and
# the ODBC tests on SQLite and on the servers that ./test started (the
# QUILLON_PG_* and QUILLON_MARIADB_* variables; a server skipped on purpose
# with QUILLON_SKIP_POSTGRESQL=1 or QUILLON_SKIP_MARIADB=1 is skipped here
# too). Any report fails the command.
#   tools/tsan.sh
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
# shellcheck source=tools/common.sh
source "$root/tools/common.sh"

build=$root/build-tsan
quillon_install_missing "${QUILLON_BUILD_PACKAGES[@]}" libgtest-dev
# Configured every time: quick on a cache, and it mends a folder whose first
# configuration failed half-way.
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQUILLON_TSAN=ON \
  -DQUILLON_TESTS=ON -DQUILLON_BENCH=OFF >/dev/null
cmake --build "$build" --target fakeodbc_tests unit_tests odbc_tests import_tests

export TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 suppressions=$root/tests/tsan.supp"
export QT_QPA_PLATFORM=offscreen
status=0
run() {
  local name=$1
  shift
  local rc=0 log=$build/tsan-$name.log
  "$@" >"$log" 2>&1 || rc=$?
  if [ "$rc" -eq 77 ]; then
    printf 'tsan %-16s skipped\n' "$name"
  elif [ "$rc" -eq 0 ] && ! grep -q 'WARNING: ThreadSanitizer' "$log"; then
    printf 'tsan %-16s no report\n' "$name"
  else
    status=1
    printf 'tsan %-16s FAILED (exit %s); log %s\n' "$name" "$rc" "$log"
    grep -a -m 20 -A 12 -E 'WARNING: ThreadSanitizer|\[  FAILED  \]' "$log" || true
  fi
}
run fakeodbc "$build/tests/fakeodbc/fakeodbc_tests"
run unit "$build/tests/unit_tests"
run import "$build/tests/import/import_tests"  # the folder scan's own thread
for kind in sqlite postgresql mariadb; do
  run "odbc-$kind" env QUILLON_TEST_SOURCE=$kind "$build/tests/odbc_tests"
done
exit "$status"
