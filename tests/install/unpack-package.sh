#!/usr/bin/env bash
# unpack-package.sh <cpack> <build folder> <work folder>: builds the Debian package from the build
# folder's installed files (as scripts/package does), checks that its dependencies were computed
# from the libraries the program links and name the fonts it resolves faces to, and unpacks it into <work folder>/root with dpkg -x, so the
# tests see the package's files without touching the machine's own.
set -euo pipefail
cpack=$1
build=$2
work=$3
rm -rf "$work"
mkdir -p "$work"
(cd "$build" && "$cpack" -G DEB -B "$work/package" >"$work/cpack.log") || { cat "$work/cpack.log" >&2; exit 1; }
packages=("$work"/package/tessvane_*_amd64.deb)
[ -f "${packages[0]}" ] || { echo "unpack-package: no tessvane_<version>_amd64.deb was made" >&2; exit 1; }
depends=$(dpkg-deb --field "${packages[0]}" Depends)
echo "Depends: $depends"
grep -q 'libqt6webenginecore6' <<<"$depends" || { echo "unpack-package: the engine library is not a dependency" >&2; exit 1; }
# Fonts are no libraries: the faces the program's font configuration names are dependencies of their own.
for font in fonts-liberation2 fonts-wqy-microhei; do
  grep -qw "$font" <<<"$depends" || { echo "unpack-package: $font is not a dependency" >&2; exit 1; }
done
dpkg -x "${packages[0]}" "$work/root"
[ -f "$work/root/usr/lib/tessvane/fonts/fonts.conf" ] || { echo "unpack-package: no fonts/fonts.conf beside the program" >&2; exit 1; }
