#!/usr/bin/env bash
# Start-up of the program (exec to the first painted board), the processor time it used until then, and
# its peak memory one second after that frame, against a fair baseline: a plain Qt window with a menu bar
# of two menus, a line of text in the same font and the same photograph, maximised. Pairs run alternately
# in one virtual display (after one pair that warms the window manager up), the order within a pair
# switching each time; ratios and memory differences are taken pair by pair, and a pair in which either
# side never showed its frame is left out (and counted).
# Then the same with the photograph four times larger (twice as wide and high, the board sized to it):
# how many more copies of its pixels the program holds than the baseline.
#   bash bench/startup/run.sh [build-folder] [pairs]
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build}
pairs=${2:-11}
cmake --build "$build" --target Settings settings_photo bare_qt_window firstpaint >/dev/null
source scripts/xsession.sh
source bench/startup/pairs.sh
start_virtual_display
export -n WAYLAND_DISPLAY 2>/dev/null || true

photo=products/usbserial/pictures/board.jpg
large="$build/bench/startup/board-4x.jpg"
convert "$photo" -resize 200% -interlace JPEG -sampling-factor 1x1 -quality 92 "$large"

# The block sampled lies on the board's left end, which the instructions window (opening just after
# start-up over the middle of the main window) leaves uncovered. Prints "ms cpu_ms peak_kb".
measure() {
  "$build/bench/startup/firstpaint" --dx -280 "$@" 2>/dev/null | tail -1 |
    sed 's/first_paint_ms=//; s/cpu_ms=//; s/peak_kb=//' || true
}

# run_pairs <n> <program and args> -- <baseline and args>: one line per pair in which both sides showed
# their frame, "program_ms program_cpu_ms program_kb baseline_ms baseline_cpu_ms baseline_kb".
measure_program() { measure "${prog[@]}"; }
measure_baseline() { measure "${bare[@]}"; }
run_pairs() {
  local n=$1; shift
  prog=() bare=()
  while [ "$1" != -- ]; do prog+=("$1"); shift; done
  shift
  bare=("$@")
  interleaved_pairs "$n" measure_program measure_baseline
}

echo "machine load before: $(cut -d' ' -f1-3 /proc/loadavg), $(nproc) cores"
run_pairs 1 "$build/app/Settings" -- "$build/bench/startup/bare_qt_window" "$photo" >/dev/null
startup=$(run_pairs "$pairs" "$build/app/Settings" -- "$build/bench/startup/bare_qt_window" "$photo")
echo "$startup" | awk '{printf "pair %2d  Settings %7.1f ms (cpu %6.1f ms) %7d kB   baseline %7.1f ms (cpu %6.1f ms) %7d kB\n", NR, $1, $2, $3, $4, $5, $6}'
counted=$(echo "$startup" | grep -c . || true)
printf 'first paint / baseline, wall clock (median of %d pairs):     x%s\n' "$counted" "$(echo "$startup" | awk '{print $1 / $4}' | summary)"
printf 'first paint / baseline, processor time (median of %d pairs): x%s\n' "$counted" "$(echo "$startup" | awk '{print $2 / $5}' | summary)"
printf 'peak memory over baseline at first paint + 1 s: %s MB\n' "$(echo "$startup" | awk '{print ($3 - $6) / 1024}' | summary)"

scaling=$(( (pairs + 1) / 2 ))
small=$(run_pairs "$scaling" "$build/bench/startup/settings_photo" "$photo" -- "$build/bench/startup/bare_qt_window" "$photo")
big=$(run_pairs "$scaling" "$build/bench/startup/settings_photo" "$large" -- "$build/bench/startup/bare_qt_window" "$large")
small_mb=$(echo "$small" | awk '{print ($3 - $6) / 1024}' | median)
big_mb=$(echo "$big" | awk '{print ($3 - $6) / 1024}' | median)
# One copy of the pixels more: 4 bytes for each pixel the larger photograph adds.
read -r w1 h1 < <(identify -format '%w %h\n' "$photo")
read -r w4 h4 < <(identify -format '%w %h\n' "$large")
copy_mb=$(echo "($w4 * $h4 - $w1 * $h1) * 4 / 1048576" | bc -l)
printf 'photograph %dx%d: %.2f MB over baseline; %dx%d: %.2f MB; growth %.2f MB = %.2f copies of the added pixels (medians of %d pairs each)\n' \
  "$w1" "$h1" "$small_mb" "$w4" "$h4" "$big_mb" "$(echo "$big_mb - $small_mb" | bc -l)" \
  "$(echo "($big_mb - $small_mb) / $copy_mb" | bc -l)" "$scaling"
echo "machine load after: $(cut -d' ' -f1-3 /proc/loadavg)"
