#!/usr/bin/env bash
# unpack-package.sh <build folder> <work folder>: builds the Debian package from the build folder's
# installed files (as scripts/package does) and unpacks it into <work folder>/root with dpkg -x, so
# the tests see the package's files without touching the machine's own.
set -euo pipefail
build=$1
work=$2
rm -rf "$work"
mkdir -p "$work"
(cd "$build" && cpack -G DEB -B "$work/package" >"$work/cpack.log") || { cat "$work/cpack.log" >&2; exit 1; }
packages=("$work"/package/tessvane_*_amd64.deb)
[ -f "${packages[0]}" ] || { echo "unpack-package: no tessvane_<version>_amd64.deb was made" >&2; exit 1; }
dpkg-deb --field "${packages[0]}" Depends
dpkg -x "${packages[0]}" "$work/root"
