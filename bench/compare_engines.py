#!/usr/bin/env python3
"""Prints each script-engine benchmark's CPU time on LuaJIT beside PUC Lua 5.1.

Usage: compare_engines.py LUAJIT_DIR PUC_DIR NAME...  (each DIR holds NAME.json, Google
Benchmark's JSON output). "PUC/LuaJIT" above 1 means LuaJIT is faster.
"""
import json
import sys

SCALE = {"ns": 1.0, "us": 1e3, "ms": 1e6, "s": 1e9}


def load(path):
    with open(path) as f:
        runs = json.load(f)["benchmarks"]
    return {r["name"]: r["cpu_time"] * SCALE[r["time_unit"]] for r in runs if r.get("run_type", "iteration") == "iteration"}


def shown(ns):
    for unit, size in (("ms", 1e6), ("us", 1e3)):
        if ns >= size:
            return f"{ns / size:.3f} {unit}"
    return f"{ns:.1f} ns"


def main():
    luajit_dir, puc_dir, names = sys.argv[1], sys.argv[2], sys.argv[3:]
    print(f"{'benchmark':<58} {'LuaJIT':>14} {'PUC Lua':>14} {'PUC/LuaJIT':>11}")
    for name in names:
        luajit, puc = load(f"{luajit_dir}/{name}.json"), load(f"{puc_dir}/{name}.json")
        for bench, time in luajit.items():
            if bench in puc and time > 0:
                print(f"{name + ': ' + bench:<58} {shown(time):>14} {shown(puc[bench]):>14} {puc[bench] / time:>10.2f}x")


if __name__ == "__main__":
    main()
