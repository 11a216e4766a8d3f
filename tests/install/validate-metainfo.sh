#!/usr/bin/env bash
# validate-metainfo.sh <root>: the AppStream metainfo the package installs, as software centres read
# it: one file, valid by appstreamcli (offline: the screenshots are on the official site), named
# after its component id, launching a desktop entry the package installs.
set -euo pipefail
root=$1
files=("$root"/usr/share/metainfo/*.metainfo.xml)
[ ${#files[@]} -eq 1 ] && [ -f "${files[0]}" ] || { echo "expected one metainfo file, found: ${files[*]}"; exit 1; }
file=${files[0]}
appstreamcli validate --no-net --pedantic "$file"
id=$(sed -n 's|.*<id>\(.*\)</id>.*|\1|p' "$file")
[ "$(basename "$file")" = "$id.metainfo.xml" ] || { echo "$file is not named after its id $id"; exit 1; }
desktop=$(sed -n 's|.*<launchable type="desktop-id">\(.*\)</launchable>.*|\1|p' "$file")
[ -f "$root/usr/share/applications/$desktop" ] || { echo "the launchable $desktop is not installed"; exit 1; }
for tag in name summary description screenshots; do
  grep -q "<$tag[ >]" "$file" || { echo "no <$tag> in $file"; exit 1; }
done
