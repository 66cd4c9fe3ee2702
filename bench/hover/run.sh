#!/usr/bin/env bash
# Hovering a circle until its popup is mapped and painted (XTest moves the pointer, X damage tells when
# the content reaches the screen), and the resident memory that each of four pinned popups adds.
#   bash bench/hover/run.sh [build-folder]
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build}
cmake --build "$build" --target Settings hover >/dev/null
source scripts/xsession.sh
start_virtual_display
export -n WAYLAND_DISPLAY 2>/dev/null || true
echo "machine load before: $(cut -d' ' -f1-3 /proc/loadavg), $(nproc) cores"
"$build/bench/hover/hover" "$build/app/Settings"
echo "machine load after: $(cut -d' ' -f1-3 /proc/loadavg)"
