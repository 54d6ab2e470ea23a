#!/usr/bin/env python3
"""The end of `make test`: the time of each part of the suite and the five slowest game runs.

Reads CTest's JUnit file (each entry's time) and the run-time-ms.txt that the in-game harness
writes beside each game run's log (tests/integration/sim_harness.cpp). The parts run side by
side in the Wine slots, so each part's figure is the sum of its entries and the wall time of the
whole is given apart.
"""
import argparse
import os
import sys
import xml.etree.ElementTree as ElementTree

PARTS = ("build", "unit", "integration", "robustness", "checks")


def part_of(test):
    if test.startswith("integration"):
        return "integration"
    if test.startswith("robustness"):
        return "robustness"
    if test in ("layers", "plugin_binary", "package"):
        return "checks"
    return "unit"  # the unit suites and the Wine desktop they need


def entry_times(junit):
    try:
        root = ElementTree.parse(junit).getroot()
    except (OSError, ElementTree.ParseError):
        return []
    return [(case.get("name", "?"), float(case.get("time", "0") or 0)) for case in root.iter("testcase")]


def slowest_runs(folder, since, count=5):
    runs = []
    try:
        names = os.listdir(folder)
    except OSError:
        return runs
    for name in names:
        path = os.path.join(folder, name, "run-time-ms.txt")
        try:
            if os.path.getmtime(path) < since:
                continue
            with open(path) as file:
                runs.append((int(file.read().strip() or 0) / 1000.0, name))
        except (OSError, ValueError):
            continue
    return sorted(runs, reverse=True)[:count]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--junit", required=True)
    parser.add_argument("--runs", required=True)
    parser.add_argument("--since", required=True, help="a file made when the tests started")
    parser.add_argument("--build-seconds", type=int, default=0)
    parser.add_argument("--test-seconds", type=int, default=0)
    args = parser.parse_args()

    totals = dict.fromkeys(PARTS, 0.0)
    totals["build"] = float(args.build_seconds)
    entries = entry_times(args.junit)
    for name, seconds in entries:
        totals[part_of(name)] += seconds
    since = os.path.getmtime(args.since) if os.path.exists(args.since) else 0

    print("\nTime of each part (the test parts run two at a time; each figure is the sum of its entries):")
    for part in PARTS:
        print(f"  {part:<12} {totals[part]:8.0f} s")
    print(f"  {'tests, wall':<12} {args.test_seconds:8d} s")
    print(f"  {'in all, wall':<12} {args.build_seconds + args.test_seconds:8d} s")
    longest = sorted(entries, key=lambda entry: entry[1], reverse=True)[:5]
    if longest:
        print("Longest entries:")
        for name, seconds in longest:
            print(f"  {seconds:8.0f} s  {name}")
    runs = slowest_runs(args.runs, since)
    if runs:
        print("Five slowest game runs:")
        for seconds, name in runs:
            print(f"  {seconds:8.0f} s  {name}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
