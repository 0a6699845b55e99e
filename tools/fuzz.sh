#!/usr/bin/env bash
# Builds the libFuzzer targets with clang into build-fuzz/ and runs each for
# the given number of seconds (default 60) on a copy of its seed corpus, so
# the seeds in the repository stay as written. Prints, per target, the runs
# made and whether it found anything; a finding is kept under
# build-fuzz/findings/<target>/ and makes the command fail.
#   tools/fuzz.sh [seconds]
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
# shellcheck source=tools/common.sh
source "$root/tools/common.sh"

seconds=${1:-60}
case $seconds in
  '' | *[!0-9]*) quillon_die "seconds must be a whole number, not '$seconds'" ;;
esac
build=$root/build-fuzz
targets=(sql errors numbers covers)

quillon_install_missing "${QUILLON_BUILD_PACKAGES[@]}" clang libclang-rt-14-dev
# Configured every time: quick on a cache, and it mends a folder whose first
# configuration failed half-way.
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_CXX_FLAGS=-O1 -DQUILLON_FUZZ=ON -DQUILLON_TESTS=OFF >/dev/null
cmake --build "$build" --target quillon_fuzzers

status=0
for target in "${targets[@]}"; do
  corpus=$build/corpus/$target
  findings=$build/findings/$target
  log=$build/fuzz-$target.log
  rm -rf "$corpus" "$findings"
  mkdir -p "$corpus" "$findings"
  cp "$root/fuzz/corpus/$target/"* "$corpus/"
  rc=0
  ASAN_OPTIONS=detect_leaks=1:halt_on_error=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
    "$build/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=4096 \
    -print_final_stats=1 -artifact_prefix="$findings/" "$corpus" >"$log" 2>&1 || rc=$?
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
  found=$(find "$findings" -type f | wc -l)
  if [ "$rc" -eq 0 ] && [ "$found" -eq 0 ]; then
    printf 'fuzz %-8s %s runs in %s s, no finding\n' "$target" "${runs:-?}" "$seconds"
  else
    status=1
    printf 'fuzz %-8s FINDING after %s runs (exit %s): %s; log %s\n' "$target" "${runs:-?}" \
      "$rc" "$(find "$findings" -type f | tr '\n' ' ')" "$log"
    grep -m 5 -E 'invariant broken|ERROR: AddressSanitizer|runtime error|ERROR: libFuzzer' "$log" || true
  fi
done
exit "$status"
