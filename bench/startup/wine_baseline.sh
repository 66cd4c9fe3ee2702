#!/usr/bin/env bash
# Start-up of Settings.exe under Wine against a fair Win32 program (bare_win32_window.exe: the same
# compiler, flags, static runtime and libjpeg-turbo; a maximised window with a menu bar of three menus, the
# title's line in Tahoma and the photograph centred), both in the Windows build's prefix: exec to the
# photograph painted (the first frame of a block on the board's left end, which the instructions window
# leaves uncovered), and the peak memory of the process running the .exe one second after that frame.
# Pairs run alternately in one virtual display, the order within a pair switching each time, after one
# pair that is dropped; the ratio and the memory difference are taken pair by pair, and a pair in which
# either side never showed its frame is left out (and counted). Two states of Wine, each with a persistent
# wineserver:
#   warm   Wine's desktop process and services kept running between runs by a resident program, as in a
#          user's session where another program is open;
#   fresh  no program of the prefix left running between runs: Wine ends its desktop process after each,
#          and the next run starts it afresh (the persistent server keeps the services).
#   bash bench/startup/wine_baseline.sh [linux-build] [windows-build] [pairs] [program.exe]
# The program measured is the Windows build's app/Settings.exe unless another .exe is named (an older
# build's, to compare). BASELINE names the baseline's .exe in bench/startup with its arguments, to measure
# the baseline doing more of the program's work: "bare_win32_window_themed.exe --instructions" adds the
# program's manifest and its instructions window (rich text, a themed button) at the first tick.
set -euo pipefail
cd "$(dirname "$0")/../.."
source bench/wine_session.sh
source bench/startup/pairs.sh
build=${1:-build}
windows=${2:-build-windows-x64}
pairs=${3:-15}
program=${4:-$windows/app/Settings.exe}
read -r -a baseline_command <<<"${BASELINE:-bare_win32_window.exe}"
baseline=$windows/bench/startup/${baseline_command[0]}
resident=$windows/bench/startup/resident.exe
cmake --build "$build" --target firstpaint >/dev/null
cmake --build "$windows" --target Settings "$(basename "$baseline" .exe)" resident >/dev/null
start_wine_session "$windows"

# The pid of the prefix's desktop process (explorer.exe /desktop), if it runs.
desktop_process() {
  local pid
  for pid in $(pgrep -f '^C:\\windows\\system32\\explorer\.exe /desktop' || true); do
    { tr '\0' '\n' <"/proc/$pid/environ" | grep -qxF "WINEPREFIX=$WINEPREFIX" && echo "$pid"; } 2>/dev/null || true
  done
}

# Waits until the desktop process has ended, as Wine ends it once no program of the prefix is left (the
# persistent server keeps the services).
wait_for_desktop_to_end() {
  for _ in $(seq 300); do
    [ -z "$(desktop_process)" ] && return
    sleep 0.05
  done
  echo "Wine's desktop process did not end" >&2
}

# Prints "ms peak_kb" of one start under the state's conditions.
measure() {
  local exe=$1
  shift
  [ "$state" = fresh ] && wait_for_desktop_to_end
  with_wine_for "$windows" "$build/bench/startup/firstpaint" --dx -280 --exe "$(basename "$exe")" "$loader" "$exe" "$@" \
    2>/dev/null | tail -1 | sed 's/first_paint_ms=//; s/cpu_ms=[^ ]* //; s/peak_kb=//' || true
}

measure_program() { measure "$program"; }
measure_baseline() { measure "$baseline" "${baseline_command[@]:1}"; }
# One line per pair in which both sides showed their frame: "program_ms program_kb baseline_ms baseline_kb".
run_pairs() { interleaved_pairs "$1" measure_program measure_baseline; }

report() {
  local results=$1 counted
  counted=$(echo "$results" | grep -c . || true)
  echo "$results" | awk '{printf "pair %2d  %s %7.1f ms %7d kB   baseline %7.1f ms %7d kB   x%.2f\n", NR, name, $1, $2, $3, $4, $1 / $3}' \
    name="$(basename "$program")"
  printf '  exec to photograph painted, %s / baseline (median of %d pairs): x%s; medians %s against %s ms\n' \
    "$(basename "$program")" "$counted" "$(echo "$results" | awk '{print $1 / $3}' | summary)" \
    "$(echo "$results" | awk '{print $1}' | median)" "$(echo "$results" | awk '{print $3}' | median)"
  printf '  peak memory at first paint + 1 s over baseline: %s MB; medians %.1f against %.1f MB\n' \
    "$(echo "$results" | awk '{print ($2 - $4) / 1024}' | summary)" \
    "$(echo "$results" | awk '{print $2 / 1024}' | median)" "$(echo "$results" | awk '{print $4 / 1024}' | median)"
}

echo "machine load before: $(cut -d' ' -f1-3 /proc/loadavg), $(nproc) cores; $($loader --version), $loader"
echo "program: $program ($(stat -c %s "$program") bytes); baseline: $baseline ${baseline_command[*]:1}"

state=warm
with_wine_for "$windows" "$loader" "$resident" &
resident_pid=$!
run_pairs 1 >/dev/null
[ -n "$(desktop_process)" ] || echo "the desktop process is not running: the resident program did not keep it" >&2
echo "== Wine warm: persistent wineserver, desktop process and services kept running by $(basename "$resident")"
report "$(run_pairs "$pairs")"
# Ends the resident program with everything else of the prefix, and starts a server again.
wineserver -k || true
wait "$resident_pid" || true
wineserver -p

state=fresh
run_pairs 1 >/dev/null
echo "== Wine fresh: persistent wineserver and services, the desktop process started afresh by each run"
report "$(run_pairs "$pairs")"
echo "machine load after: $(cut -d' ' -f1-3 /proc/loadavg)"
