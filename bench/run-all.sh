#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Platewise developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the benchmarks, makes the databases, runs everything and writes bench/RESULTS.md.
#   bench/run-all.sh           all three scales, medians of several repetitions, and platewise-mkdb also
#                              on 1,000,000 foods (about a quarter of an hour)
#   bench/run-all.sh --smoke   the sample only, one short run each; writes bench/out/RESULTS-smoke.md
# PLATEWISE_BENCH_BUILD chooses the build directory (default: build-bench, the bench preset of
# CMakePresets.json, Release); a folder that is not configured yet is configured with that preset.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${PLATEWISE_BENCH_BUILD:-$root/build-bench}"
[[ $build == /* ]] || build=$PWD/$build
targets=(platewise-data platewise-mkdb platewise-loader platewise-bench-lookup platewise-bench-gui
    platewise-bench-startup platewise-bench-userdata)

# The presets are read from the top of the checkout.
cd "$root"
if [ -z "${PLATEWISE_BENCH_BUILD:-}" ]; then
    cmake --preset bench >/dev/null
    cmake --build --preset bench -j 2
else
    # Another build (the test command's build/): used as it is configured.
    [ -f "$build/CMakeCache.txt" ] || cmake --preset bench -B "$build" >/dev/null
    cmake --build "$build" -j 2 --target "${targets[@]}"
fi

for tool in mdb-export mdb-sql python3; do
    command -v "$tool" >/dev/null || { echo "run-all.sh: $tool is missing" >&2; exit 1; }
done
exec python3 "$root/bench/run_benchmarks.py" --build "$build" "$@"
