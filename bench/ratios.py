#!/usr/bin/env python3
"""Runs a Google Benchmark binary and prints each benchmark's time as a ratio to each baseline measured in
the same round. Every benchmark runs in a process of its own (so none inherits another's allocator
state), the benchmarks taking turns over several rounds; ratios are taken round by round and their
median printed with their range. Benchmarks with arguments are compared with the baseline of the same
arguments.
   ratios.py <benchmark-binary> <baseline-name>[,<baseline-name>...] [--rounds=N] [benchmark args...]"""
import json
import re
import statistics
import subprocess
import sys

binary, baselines = sys.argv[1], sys.argv[2].split(",")
rounds = 5
extra = []
for arg in sys.argv[3:]:
    if arg.startswith("--rounds="):
        rounds = int(arg.split("=", 1)[1])
    else:
        extra.append(arg)
names = subprocess.run([binary, "--benchmark_list_tests", *extra], check=True, capture_output=True, text=True).stdout.split()
extra = [a for a in extra if not a.startswith("--benchmark_filter")]


def measure(name):
    out = subprocess.run([binary, "--benchmark_format=json", "--benchmark_filter=^" + re.escape(name) + "$", *extra],
                         check=True, capture_output=True, text=True).stdout
    b = json.loads(out)["benchmarks"][0]
    return b["real_time"], b["time_unit"], b.get("items_per_second")


times = {name: [] for name in names}
for _ in range(rounds):
    for name in names:
        times[name].append(measure(name))
for name in names:
    args = name[len(name.split("/")[0]):]
    unit = times[name][0][1]
    rates = [t[2] for t in times[name] if t[2]]
    rate = f"  {statistics.median(rates) / 1e6:8.1f} M items/s" if rates else ""
    compared = []
    for baseline in baselines:
        ratios = [t[0] / b[0] for t, b in zip(times[name], times[baseline + args])]
        compared.append(f"x{statistics.median(ratios):6.2f} ({min(ratios):.2f} to {max(ratios):.2f}) of {baseline + args}")
    print(f"{name:34s} {statistics.median(t[0] for t in times[name]):12.3f} {unit}{rate}   " + "   ".join(compared))
