#!/usr/bin/env bash
# Builds the Debian package of Quillon: an optimised build without the tests in
# build-package/, then CPack. Prints the package's path on standard output.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
# shellcheck source=tools/common.sh
source "$root/tools/common.sh"

build=$root/build-package
quillon_install_missing "${QUILLON_BUILD_PACKAGES[@]}" dpkg-dev
quillon_build "$build" -DCMAKE_BUILD_TYPE=Release -DQUILLON_TESTS=OFF -DQUILLON_BENCH=OFF \
  -DQUILLON_SANITIZE=OFF >&2
rm -f "$build"/quillon_*.deb
(cd "$build" && cpack -G DEB >&2)
package=$(ls "$build"/quillon_*.deb)
quillon_say "Built $package"
printf '%s\n' "$package"
