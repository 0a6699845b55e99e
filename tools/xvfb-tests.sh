#!/usr/bin/env bash
# Runs the program's end-to-end tests once more on a real X server: a private
# Xvfb with a window manager (openbox), on Qt's xcb platform instead of the
# offscreen one, so that focus, tool tips, window sizes and the chooser's
# placement are exercised as on a desktop; then the layout tests once more at
# twice the scale on a 1600 x 1000 screen. Skips with a message (status 0) only
# when Xvfb cannot start. Arguments go to the test program (a --gtest_filter),
# which then runs once.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
# shellcheck source=tools/common.sh
source "$root/tools/common.sh"

tests=$root/build/tests/gui/app/app_tests
[ -x "$tests" ] || quillon_die "no $tests: build the tests first"
quillon_install_missing xvfb xauth openbox xdotool

work=$(mktemp -d "${TMPDIR:-/tmp}/quillon-xvfb.XXXXXX")
xvfb_pid='' wm_pid='' display=''
stop_x() {
  [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  wait 2>/dev/null
  xvfb_pid='' wm_pid=''
}
trap 'stop_x; rm -rf -- "$work"' EXIT

# Starts Xvfb with a screen of the given size and openbox on it; sets display.
# Xvfb picks a free display itself and writes its number once it accepts clients.
start_x() {
  rm -f "$work/display"
  Xvfb -displayfd 3 -screen 0 "$1x24" -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    kill -0 "$xvfb_pid" 2>/dev/null || break
    sleep 0.1
  done
  [ -s "$work/display" ] || return 1
  display=:$(head -n 1 "$work/display")
  DISPLAY=$display openbox >"$work/openbox.log" 2>&1 &
  wm_pid=$!
  sleep 1  # the window manager takes over the screen before the first window shows
}

# Runs the tests on the display: NAME=value arguments first go to their
# environment, the rest to the test program.
run_tests() {
  local settings=()
  while [ "$#" -gt 0 ] && [[ $1 == [A-Z]*=* ]]; do
    settings+=("$1")
    shift
  done
  env -u WAYLAND_DISPLAY DISPLAY="$display" QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$work/runtime" \
    ASAN_OPTIONS=halt_on_error=1:print_stacktrace=1:detect_leaks=1 \
    UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
    LSAN_OPTIONS="suppressions=$root/tests/lsan.supp:print_suppressions=0" \
    "${settings[@]}" "$tests" --gtest_brief=1 "$@"
}

mkdir -p "$work/runtime"
chmod 700 "$work/runtime"
if ! start_x 1280x1024; then
  quillon_say "Xvfb pass skipped: Xvfb could not start ($(tail -n 1 "$work/xvfb.log"))"
  exit 0
fi
quillon_say "End-to-end tests under Xvfb ($display) with openbox, on the xcb platform"
status=0
run_tests "$@" || status=1
stop_x

# The window's size and layout once more as on a desktop that scales by 2, on a
# screen of 1600 x 1000; only when no test was named.
if [ "$#" -eq 0 ] && start_x 1600x1000; then
  quillon_say "The layout tests at twice the scale on a 1600 x 1000 screen ($display)"
  run_tests QT_SCALE_FACTOR=2 --gtest_filter='Layout.*:AtTheDesktopScale.*' || status=1
fi
exit "$status"
