#!/usr/bin/env bash
# ./run builds quietly: on a small project of its own, quillon_build with
# QUILLON_QUIET_BUILD=1 says nothing on a first build and on one with nothing to
# do, and still passes on what the compiler says and a failed build's status.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=tools/common.sh
source "$here/../../tools/common.sh"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
QUILLON_ROOT=$work/src
mkdir -p "$QUILLON_ROOT"
cat >"$QUILLON_ROOT/CMakeLists.txt" <<'CMAKE'
cmake_minimum_required(VERSION 3.16)
project(quiet C)
add_executable(quiet main.c)
CMAKE
printf 'int main(void) { return 0; }\n' >"$QUILLON_ROOT/main.c"

fail() { printf 'FAIL: %s\n' "$*" >&2; exit 1; }
export CMAKE_BUILD_PARALLEL_LEVEL=2

out=$(QUILLON_QUIET_BUILD=1 quillon_build "$work/build")
[ -z "$out" ] || fail "a first build said: $out"
out=$(QUILLON_QUIET_BUILD=1 quillon_build "$work/build")
[ -z "$out" ] || fail "a build with nothing to do said: $out"

printf '#warning quiet-build-test-warning\nint main(void) { return 0; }\n' >"$QUILLON_ROOT/main.c"
out=$(QUILLON_QUIET_BUILD=1 quillon_build "$work/build")
[[ $out == *quiet-build-test-warning* ]] || fail "the compiler's warning was not shown: $out"

printf 'int main(void) { return nope; }\n' >"$QUILLON_ROOT/main.c"
status=0
out=$(QUILLON_QUIET_BUILD=1 quillon_build "$work/build") || status=$?
[ "$status" -ne 0 ] || fail "a failed build ended with status 0"
[[ $out == *nope* ]] || fail "the compiler's error was not shown: $out"
echo "quiet build: nothing but the compiler's words"
