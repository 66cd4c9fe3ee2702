#!/usr/bin/env bash
# Start-up of the 32-bit Windows program under Wine against the Linux program: exec to the first painted
# board, wall-clock time. Pairs run alternately in one virtual display (after one pair that warms the
# window manager and Wine up), the order within a pair switching each time; the ratio is taken pair by
# pair, and a pair in which either side never showed its frame is left out (and counted). Wine runs in
# the Windows build's prefix with a persistent wineserver, as it does for a user once its first program
# has started. Processor time is not compared: Wine's part of the work runs in its server and its
# desktop process as well as in the program's own.
#   bash bench/startup/wine.sh [linux-build] [windows-build] [pairs]
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build}
windows=${2:-build-windows-x86}
pairs=${3:-11}
cmake --build "$build" --target Settings firstpaint >/dev/null
cmake --build "$windows" --target Settings >/dev/null
source bench/wine_session.sh
source bench/startup/pairs.sh
start_wine_session "$windows"

# The block sampled lies on the board's left end, which the instructions window (opening just after
# start-up over the middle of the main window) leaves uncovered on both platforms. Prints milliseconds.
measure() {
  "$@" 2>/dev/null | tail -1 | sed 's/first_paint_ms=//; s/ .*//' || true
}

firstpaint=$build/bench/startup/firstpaint
measure_windows() { measure with_wine_for "$windows" "$firstpaint" --dx -280 "$loader" "$windows/app/Settings.exe"; }
measure_linux() { measure "$firstpaint" --dx -280 "$build/app/Settings"; }
# One line per pair in which both sides showed their frame: "windows_ms linux_ms".
run_pairs() { interleaved_pairs "$1" measure_windows measure_linux; }

echo "machine load before: $(cut -d' ' -f1-3 /proc/loadavg), $(nproc) cores"
run_pairs 1 >/dev/null
startup=$(run_pairs "$pairs")
echo "$startup" | awk '{printf "pair %2d  Settings.exe under Wine %7.1f ms   Linux Settings %7.1f ms\n", NR, $1, $2}'
printf 'first paint under Wine / on Linux, wall clock (median of %d pairs): x%s\n' "$(echo "$startup" | grep -c .)" \
  "$(echo "$startup" | awk '{print $1 / $2}' | summary)"
echo "machine load after: $(cut -d' ' -f1-3 /proc/loadavg)"
