#!/usr/bin/env python3
"""Min and median of each benchmark over its repetitions, as rows of the
table in bench/README.md.

    taskset -c 0,1 build/bench/bench/stitchora_bench --benchmark_repetitions=5 \
        --benchmark_out=run.json --benchmark_out_format=json
    bench/summarize.py run.json [more.json ...]
"""
import json
import statistics
import sys


def main(paths):
    runs = {}
    units = {}
    for path in paths:
        with open(path) as f:
            for b in json.load(f)["benchmarks"]:
                if b.get("run_type") != "iteration" or b.get("error_occurred"):
                    continue
                runs.setdefault(b["run_name"], []).append(b["real_time"])
                units[b["run_name"]] = b["time_unit"]
    for name, times in runs.items():
        print(f"| {name} | {min(times):.3g} / {statistics.median(times):.3g} {units[name]} | {len(times)} |")


if __name__ == "__main__":
    main(sys.argv[1:])
