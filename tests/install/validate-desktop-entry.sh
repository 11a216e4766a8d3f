#!/usr/bin/env bash
# validate-desktop-entry.sh <entry>: desktop-file-validate, with its warnings and hints counted as
# failures too (it prints nothing for a clean entry).
set -euo pipefail
report=$(desktop-file-validate "$1" 2>&1) || { echo "$report"; exit 1; }
[ -z "$report" ] || { echo "$report"; exit 1; }
