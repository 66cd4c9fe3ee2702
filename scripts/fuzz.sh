#!/usr/bin/env bash
# Builds the fuzz targets (clang, in build-fuzz, as scripts/test.sh does) and runs each for SECONDS seconds
# (600 unless given), one after another, over the corpus and seeds its test names; naming targets runs only
# those. A target that finds a fault starts again on its corpus for the rest of its time, up to five findings.
# At the end it prints per target the executions, the coverage (cov: edges, ft: features), the findings and
# the seconds run; each finding's input is in build-fuzz/fuzz/findings/<target>/, each run's output in
# build-fuzz/fuzz/logs/<target>.log. Exits 1 when there was a finding.
#   scripts/fuzz.sh [SECONDS] [TARGET...]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-600}
[ $# -eq 0 ] || shift
build=build-fuzz

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DSETTINGS_FUZZ=ON -DSETTINGS_WITH_QT=OFF -DSETTINGS_BENCH=OFF -DSETTINGS_WERROR=ON >/dev/null
ctest --test-dir "$build" -R '^fuzz_corpora$' --output-on-failure >/dev/null

# Each target's test command: the target, then its arguments, one a line; the short run's limits are dropped.
commands=$(ctest --test-dir "$build" -L fuzz --show-only=json-v1 | python3 -c '
import json, sys
for test in json.load(sys.stdin)["tests"]:
    if test["name"] == "fuzz_corpora":
        continue
    limits = ("-runs=", "-max_total_time=", "-rss_limit_mb=")
    print("\t".join([test["name"]] + [a for a in test["command"] if not a.startswith(limits)]))
')
targets=("$@")
[ ${#targets[@]} -gt 0 ] || mapfile -t targets < <(cut -f1 <<<"$commands")
cmake --build "$build" -j "$(nproc)" --target "${targets[@]}"

report=()
any_finding=0
for target in "${targets[@]}"; do
  line=$(awk -F'\t' -v t="$target" '$1 == t' <<<"$commands")
  [ -n "$line" ] || { echo "no fuzz target named $target" >&2; exit 2; }
  IFS=$'\t' read -r -a command <<<"$line"
  command=("${command[@]:1}")
  findings_dir="$build/fuzz/findings/$target"
  log="$build/fuzz/logs/$target.log"
  mkdir -p "$findings_dir" "$(dirname "$log")"
  : >"$log"
  echo "== $target for $seconds s"
  start=$(date +%s)
  executions=0 findings=0 coverage="cov: 0 ft: 0"
  while :; do
    left=$((seconds - ($(date +%s) - start)))
    [ "$left" -gt 0 ] && [ "$findings" -lt 5 ] || break
    status=0
    "${command[@]}" -max_total_time="$left" -timeout=25 -print_final_stats=1 -artifact_prefix="$findings_dir/" \
      >"$log.run" 2>&1 || status=$?
    cat "$log.run" >>"$log"
    run=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log.run")
    executions=$((executions + ${run:-0}))
    coverage=$(grep -o 'cov: [0-9]* ft: [0-9]*' "$log.run" | tail -1 || true)
    if [ "$status" -ne 0 ]; then
      findings=$((findings + 1))
      any_finding=1
      echo "$target: finding (status $status): $(grep -m1 -E '^(SUMMARY|==[0-9]+==ERROR)' "$log.run" || true)"
    fi
  done
  rm -f "$log.run"
  report+=("$(printf '%-26s %14d  %-22s %8d %8d' "$target" "$executions" "${coverage:-cov: ? ft: ?}" "$findings" \
    $(($(date +%s) - start)))")
done

printf '\n%-26s %14s  %-22s %8s %8s\n' target executions coverage findings seconds
printf '%s\n' "${report[@]}"
exit "$any_finding"
