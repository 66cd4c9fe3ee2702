#!/usr/bin/env bash
# Hovering under Wine: Settings.exe against the fair Win32 window doing the same work on a hover (an owned
# tool window with the connector's picture, text and three buttons, shown and activated;
# bench/startup/bare_win32_window.cpp), both built with the program's compiler, flags and runtime. Runs of
# `hover` alternate between the two, the order switching each time; each run hovers 30 times and gives
# the median and 95th percentile of pointer move -> popup mapped and painted (X damage), and the median
# processor time of the process running the .exe meanwhile. Wine's state: one persistent wineserver, and
# Wine's desktop process kept running by a resident program (as in a user's session; the program under
# test keeps it running anyway while it hovers).
#   bash bench/hover/wine.sh [linux-build] [windows-build] [pairs]
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build}
windows=${2:-build-windows-x64}
pairs=${3:-5}
cmake --build "$build" --target hover >/dev/null
cmake --build "$windows" --target Settings bare_win32_window resident >/dev/null
source bench/wine_session.sh
source bench/startup/pairs.sh
start_wine_session "$windows"
program=$windows/app/Settings.exe
baseline=$windows/bench/startup/bare_win32_window.exe

# Prints "painted_median painted_p95 cpu_median" of one run of `hover` on the .exe given.
measure() {
  local exe=$1
  shift
  with_wine_for "$windows" "$build/bench/hover/hover" --exe "$(basename "$exe")" "$@" "$loader" "$exe" 2>/dev/null |
    awk '/mapped and painted/ {painted = $(NF-5) " " $(NF-1)} /processor time/ {cpu = $(NF-5)}
         END {if (painted != "") print painted, cpu}' || true
}
measure_program() { measure "$program"; }
measure_baseline() { measure "$baseline" --baseline; }

echo "machine load before: $(cut -d' ' -f1-3 /proc/loadavg), $(nproc) cores; $($loader --version), $loader"
echo "program: $program; baseline: $baseline"
with_wine_for "$windows" "$loader" "$windows/bench/startup/resident.exe" &
results=$(interleaved_pairs "$pairs" measure_program measure_baseline)
echo "== Wine warm: persistent wineserver, desktop process kept running"
echo "$results" | awk '{printf "pair %2d  Settings.exe median %6.2f ms  p95 %6.2f ms  cpu %6.2f ms   baseline median %6.2f ms  p95 %6.2f ms  cpu %6.2f ms   x%.2f\n", NR, $1, $2, $3, $4, $5, $6, $1 / $4}'
printf '  hover to popup painted, Settings.exe / baseline (median of %d pairs): x%s\n' \
  "$(echo "$results" | grep -c . || true)" "$(echo "$results" | awk '{print $1 / $4}' | summary)"
printf '  medians: Settings.exe %s ms (p95 %s ms, processor %s ms), baseline %s ms (p95 %s ms, processor %s ms)\n' \
  "$(echo "$results" | awk '{print $1}' | median)" "$(echo "$results" | awk '{print $2}' | median)" \
  "$(echo "$results" | awk '{print $3}' | median)" "$(echo "$results" | awk '{print $4}' | median)" \
  "$(echo "$results" | awk '{print $5}' | median)" "$(echo "$results" | awk '{print $6}' | median)"
echo "machine load after: $(cut -d' ' -f1-3 /proc/loadavg)"
