#!/usr/bin/env bash
# Builds an optimised copy into build-bench/ and runs the benchmarks: the
# engine beside the bare ODBC loops and QODBC on SQLite3, PostgreSQL and
# MariaDB (quillon_bench), and the program's start-up and artist list
# (quillon_app_bench) with the list's sort beside the byte sort it replaced
# (quillon_sort_bench), the folder import of 10,000 music files
# (quillon_import_bench). Without QUILLON_PG_* (and without
# QUILLON_SKIP_POSTGRESQL=1) it starts a private PostgreSQL server as ./test
# does, and a MariaDB one likewise, and stops them however the run ends.
#
# QUILLON_BENCH_BUSY=1 measures a busy machine: both benchmarks pinned to two
# cores (QUILLON_BENCH_CORES, default 0,1) with two busy processes on the same
# cores, as a user compiling meets it. QUILLON_BENCH_CORES alone pins without
# the load (the two-core idle figures).
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
# shellcheck source=tools/common.sh
source "$root/tools/common.sh"
# shellcheck source=tools/pg-test-server.sh
source "$root/tools/pg-test-server.sh"
# shellcheck source=tools/mariadb-test-server.sh
source "$root/tools/mariadb-test-server.sh"

quillon_install_missing "${QUILLON_BUILD_PACKAGES[@]}" libqt6sql6-odbc postgresql odbc-postgresql \
  mariadb-server odbc-mariadb ffmpeg
quillon_build "$root/build-bench" -DCMAKE_BUILD_TYPE=Release -DQUILLON_TESTS=OFF \
  -DQUILLON_BENCH=ON >/dev/null

busy_pids=()
stop_busy() {
  local pid
  for pid in "${busy_pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  busy_pids=()
}
trap 'stop_busy; mariadb_test_server_stop; pg_test_server_stop' EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
if [ -z "${QUILLON_PG_HOST:-}" ] && [ "${QUILLON_SKIP_POSTGRESQL:-}" != 1 ]; then
  pg_test_server_start
fi
# The scan and the idle re-read's bench measure MariaDB too.
if [ -z "${QUILLON_MARIADB_HOST:-}" ] && [ "${QUILLON_SKIP_MARIADB:-}" != 1 ]; then
  mariadb_test_server_start
fi

pin=()
cores=${QUILLON_BENCH_CORES:-}
[ "${QUILLON_BENCH_BUSY:-0}" = 1 ] && cores=${cores:-0,1}
if [ -n "$cores" ]; then
  pin=(taskset -c "$cores")
  echo "Pinned to cores $cores"
fi
if [ "${QUILLON_BENCH_BUSY:-0}" = 1 ]; then
  for _ in 1 2; do
    "${pin[@]}" bash -c 'while :; do :; done' &
    busy_pids+=("$!")
  done
  echo "Busy: two processes spinning on the same cores"
fi

"${pin[@]}" "$root/build-bench/bench/quillon_bench"
QT_QPA_PLATFORM=offscreen "${pin[@]}" "$root/build-bench/bench/quillon_app_bench"
# The list's sort in the language-neutral order and in two tailored ones.
for locale in C.UTF-8 fr_FR.UTF-8 sv_SE.UTF-8; do
  LC_ALL=$locale "${pin[@]}" "$root/build-bench/bench/quillon_sort_bench"
done
"${pin[@]}" "$root/build-bench/bench/quillon_reread_bench"
QT_QPA_PLATFORM=offscreen "${pin[@]}" "$root/build-bench/bench/quillon_find_bench"
"${pin[@]}" "$root/build-bench/bench/quillon_import_bench"
