# Shell helpers shared by ./run and ./test. Source it; it only defines things.
# shellcheck shell=bash

QUILLON_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# What building needs on Debian 12. ./run and ./test add their own extras.
# libxkbcommon-dev: Qt's own CMake files look for it, and say so on every
# configure when it is missing.
# shellcheck disable=SC2034  # used by the scripts that source this file
QUILLON_BUILD_PACKAGES=(cmake ninja-build g++ unixodbc-dev unixodbc odbcinst libsqliteodbc
                        qt6-base-dev qt6-tools-dev qt6-l10n-tools libx11-dev libxkbcommon-dev
                        libicu-dev libtag1-dev)

quillon_say() { printf '%s\n' "$*" >&2; }
quillon_die() { quillon_say "error: $*"; exit 1; }

# Runs a command as root: directly when we are root, through sudo otherwise.
quillon_as_root() {
  if [ "$(id -u)" -eq 0 ]; then
    "$@"
  elif command -v sudo >/dev/null 2>&1; then
    sudo "$@"
  else
    quillon_die "need root to run: $* (install sudo or run as root)"
  fi
}

# Installs those of the given Debian packages that are not installed yet. The
# dpkg-query check alone runs on a machine that has everything.
quillon_install_missing() {
  local missing=() pkg
  for pkg in "$@"; do
    if [ "$(dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null)" != "install ok installed" ]; then
      missing+=("$pkg")
    fi
  done
  [ "${#missing[@]}" -eq 0 ] && return 0
  quillon_say "Installing missing packages: ${missing[*]}"
  quillon_as_root env DEBIAN_FRONTEND=noninteractive apt-get update -q
  quillon_as_root env DEBIAN_FRONTEND=noninteractive \
    apt-get install -y -q --no-install-recommends "${missing[@]}"
}

# Runs a command with what it says (both streams) on standard output, except the
# lines that match the pattern; its status is the command's.
quillon_without_lines() {
  local pattern=$1
  shift
  local statuses
  "$@" 2>&1 | { grep -v -E -e "$pattern" || true; }
  statuses=("${PIPESTATUS[@]}")
  return "${statuses[0]}"
}

# What cmake and ninja say of their progress even at their quietest.
QUILLON_PROGRESS_LINES='^(-- (Configuring done|Generating done|Build files have been written to: .*)|ninja: no work to do\.)$'

# Configures and builds the tree into the given folder; further arguments are
# cmake cache options. Ninja is chosen only for a new folder, because cmake
# refuses to switch the generator of an existing one. With QUILLON_QUIET_BUILD=1
# (./run) cmake says only its warnings and errors and ninja shows no progress:
# what the compiler says still shows.
quillon_build() {
  local build=$1
  shift
  local generator=() quiet=() build_quiet=()
  if [ ! -f "$build/CMakeCache.txt" ] && command -v ninja >/dev/null 2>&1; then
    generator=(-G Ninja)
  fi
  if [ "${QUILLON_QUIET_BUILD:-0}" != 1 ]; then
    cmake -S "$QUILLON_ROOT" -B "$build" "${generator[@]}" "$@" || return
    cmake --build "$build"
    return
  fi
  quiet=(quillon_without_lines "$QUILLON_PROGRESS_LINES")
  "${quiet[@]}" cmake -S "$QUILLON_ROOT" -B "$build" "${generator[@]}" --log-level=WARNING "$@" || return
  if grep -q '^CMAKE_GENERATOR:INTERNAL=Ninja$' "$build/CMakeCache.txt"; then
    build_quiet=(-- --quiet)
  fi
  "${quiet[@]}" cmake --build "$build" "${build_quiet[@]}"
}
