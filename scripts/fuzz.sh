#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Platewise developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the libFuzzer targets (clang; the fuzz preset of CMakePresets.json, into build-fuzz/) and runs
# each for a given time, after replaying the regression inputs of earlier findings. Seeds: fuzz/corpus/,
# databases made by our writer, the real Access files of tests/data/access and the streams the loading
# helper makes of them.
#
#   scripts/fuzz.sh [SECONDS_PER_TARGET] [TARGET...]     default: 15 seconds, every target
#
# The targets, and what is built, are those of the fuzz build preset.
#
# 0 seconds only builds, writes the seeds and replays the regression inputs. PLATEWISE_FUZZ_PREPARED=1
# skips the build and the seeds (for several runs of this script at once on one build).
# Environment: PLATEWISE_FUZZ_BUILD (another folder for the fuzz preset; default build-fuzz),
# PLATEWISE_FUZZ_JOBS (parallel jobs per target, default 1), PLATEWISE_FUZZ_SEED (libFuzzer's random
# seed: a fixed seed makes a run repeat the same inputs), ASAN_OPTIONS (default for the runs, not the
# replays: malloc_context_size=0). Exit code 1 when a target finds a fault; the
# input is then in $PLATEWISE_FUZZ_BUILD/findings/TARGET/.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-15}
shift || true
targets=("$@")
# What the fuzz build preset of CMakePresets.json builds, the one list of the fuzz targets: the targets
# (fuzz_NAME, run in this order), their replay programs, the loading helper and the seed writer.
mapfile -t preset < <(python3 -c '
import json
for preset in json.load(open("CMakePresets.json"))["buildPresets"]:
    if preset["name"] == "fuzz":
        print("\n".join(preset["targets"]))
')
[ ${#preset[@]} -gt 0 ] || { echo "fuzz.sh: no fuzz build preset in CMakePresets.json" >&2; exit 2; }
if [ ${#targets[@]} -eq 0 ]; then
    for target in "${preset[@]}"; do
        if [[ $target == fuzz_* && $target != *_replay ]]; then
            targets+=("$target")
        fi
    done
fi
build=${PLATEWISE_FUZZ_BUILD:-build-fuzz}
access=tests/data/access
jobs=${PLATEWISE_FUZZ_JOBS:-1}

bin=$build/bin
seeds=$build/seeds
prepare() {
    local folder=()
    [ -n "${PLATEWISE_FUZZ_BUILD:-}" ] && folder=(-B "$build")
    cmake --preset fuzz "${folder[@]}" >/dev/null
    if [ ${#folder[@]} -gt 0 ]; then
        cmake --build "$build" -j 2 --target "${preset[@]}" >/dev/null
    else
        cmake --build --preset fuzz -j 2 >/dev/null
    fi
    rm -rf "$seeds"
    "$bin/platewise-fuzz-seeds" "$seeds" >/dev/null

    # The real Access files: their first page for the header target, the whole file (right password) for the
    # open target, and the stream the helper makes of each for the stream target. One of them hangs libmdb.
    shopt -s nullglob
    for mdb in "$access"/*.mdb "$seeds"/open/*.mdb; do
        name=$(basename "$mdb" .mdb)
        if [[ $mdb == "$access"/* ]]; then
            head -c 4096 "$mdb" >"$seeds/header/$name"
            { printf '\0'; cat "$mdb"; } >"$seeds/open/$name"
            source=$mdb
        else
            source=$seeds/$name.plain
            tail -c +2 "$mdb" >"$source"
        fi
        timeout 5 "$bin/platewise-loader" --fd 3 3<"$source" >"$seeds/stream/$name" 2>/dev/null || true
        [ -s "$seeds/stream/$name" ] || rm -f "$seeds/stream/$name"
    done
    rm -f "$seeds"/*.plain
    shopt -u nullglob
}
[ "${PLATEWISE_FUZZ_PREPARED:-}" = 1 ] || prepare

status=0
for target in "${targets[@]}"; do
    short=${target#fuzz_}
    corpus=$build/corpus/$short
    findings=$build/findings/$short
    mkdir -p "$corpus" "$findings"
    sources=("$seeds/$short" "fuzz/corpus/$short" "fuzz/regressions/$short")
    existing=()
    for dir in "${sources[@]}"; do
        [ -d "$dir" ] && existing+=("$dir")
    done
    # Per input: the open target waits for the helper (killed after 3 s); the others are quick, but a
    # machine busy with builds can stall them for seconds.
    limits=(-timeout=30 -rss_limit_mb=2048 -max_len=4096)
    [ "$target" = fuzz_open ] && limits=(-timeout=20 -rss_limit_mb=2048 -max_len=1048576)

    regressions=(fuzz/regressions/"$short"/*)
    if [ -e "${regressions[0]}" ]; then
        echo "== $target: replaying ${#regressions[@]} regression inputs"
        "$bin/$target" "${limits[@]}" "${regressions[@]}" >"$findings/replay.log" 2>&1 || {
            echo "   FAILED (see $findings/replay.log)"
            status=1
            continue
        }
    fi

    [ "$seconds" -gt 0 ] || continue
    echo "== $target: ${seconds}s"
    log=$findings/run.log
    parallel=()
    [ "$jobs" -gt 1 ] && parallel=(-fork="$jobs")
    [ -n "${PLATEWISE_FUZZ_SEED:-}" ] && parallel+=(-seed="$PLATEWISE_FUZZ_SEED")
    # Without allocation stacks: AddressSanitizer keeps every distinct one for good, and the JSON
    # readers, nested as deep as an input likes, make new ones without end; a run of the plate target
    # grew to 2 GiB with 24 MB live and stopped. A finding is replayed with its stacks (regressions above).
    if ! ASAN_OPTIONS=${ASAN_OPTIONS:-malloc_context_size=0} "$bin/$target" "${limits[@]}" "${parallel[@]}" -max_total_time="$seconds" \
        -print_final_stats=1 -artifact_prefix="$findings/" "$corpus" "${existing[@]}" >"$log" 2>&1; then
        echo "   FINDING (see $log and $findings/)"
        status=1
    fi
    # The last status line and the final statistics: executions, coverage, corpus.
    # (With several jobs libFuzzer prints no final statistics.)
    grep -E '^#[0-9]+' "$log" | tail -1 | sed 's/^/   /' || true
    grep -E 'stat::number_of_executed_units|stat::average_exec_per_sec|stat::peak_rss_mb' "$log" | sed 's/^/   /' || true
done
exit $status
