#!/usr/bin/env bash
# Runs the lost-server test on a PostgreSQL server of its own, which the test
# stops and starts again; other tests never share this server.
# Usage: lost-server.sh <test binary> [gtest filter]
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
# shellcheck source=tools/pg-test-server.sh
source "$root/tools/pg-test-server.sh"
trap pg_test_server_stop EXIT
PG_TEST_FIRST_PORT=25432
pg_test_server_start
bin=$(pg_test_bin)
owner=""
if [ "$(id -u)" -eq 0 ]; then owner="runuser -u postgres --"; fi
export QUILLON_PG_STOP="$owner $bin/pg_ctl -D $PG_TEST_DIR/data -m fast -w stop >/dev/null"
export QUILLON_PG_START="$owner $bin/pg_ctl -D $PG_TEST_DIR/data -l $PG_TEST_DIR/server.log -w start >/dev/null"
# The test must have run, not merely been filtered to nothing.
output=$(QUILLON_TEST_SOURCE=postgresql "$1" --gtest_filter="${2:-LostServer.*}" 2>&1) || status=$?
printf '%s\n' "$output"
[ "${status:-0}" -eq 0 ] || exit "$status"
grep -q '^\[  PASSED  \] 1 test' <<<"$output"
