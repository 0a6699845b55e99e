#!/usr/bin/env bash
# Builds an optimised copy into build-bench/ and runs both benchmarks: the
# engine beside the bare ODBC loops and QODBC on SQLite3 and PostgreSQL
# (quillon_bench), and the program's start-up and artist list
# (quillon_app_bench). Without QUILLON_PG_* (and without
# QUILLON_SKIP_POSTGRESQL=1) it starts a private PostgreSQL server as ./test
# does, and stops it however the run ends.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
# shellcheck source=tools/common.sh
source "$root/tools/common.sh"
# shellcheck source=tools/pg-test-server.sh
source "$root/tools/pg-test-server.sh"

quillon_install_missing "${QUILLON_BUILD_PACKAGES[@]}" libqt6sql6-odbc postgresql odbc-postgresql
quillon_build "$root/build-bench" -DCMAKE_BUILD_TYPE=Release -DQUILLON_TESTS=OFF \
  -DQUILLON_BENCH=ON >/dev/null

trap 'pg_test_server_stop' EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
if [ -z "${QUILLON_PG_HOST:-}" ] && [ "${QUILLON_SKIP_POSTGRESQL:-}" != 1 ]; then
  pg_test_server_start
fi

"$root/build-bench/bench/quillon_bench"
QT_QPA_PLATFORM=offscreen "$root/build-bench/bench/quillon_app_bench"
QT_QPA_PLATFORM=offscreen "$root/build-bench/bench/quillon_find_bench"
