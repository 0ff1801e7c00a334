#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Platewise developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Sets up, builds and runs the whole test suite: the licence check of every file, the format check of
# every C++ file, the unit and window tests on Qt's offscreen platform, the same suite built with AddressSanitizer and
# UndefinedBehaviorSanitizer, a short run of every fuzz target, a smoke run of the benchmarks, and
# the Debian package built, installed, started and removed again (this needs root or sudo, like the
# set-up).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh

echo "== licences (REUSE)"
reuse lint --quiet || { reuse lint | tail -20; exit 1; }

echo "== clang-format"
git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run --Werror

export QT_QPA_PLATFORM=offscreen
ctest --test-dir build --output-on-failure -j "$(nproc)"

echo "== sanitizer build of the whole suite"
scripts/sanitize.sh

# A fixed seed: the run repeats inputs that were checked here, so a pass does not depend on luck.
echo "== fuzz targets, 15 seconds each"
PLATEWISE_FUZZ_SEED=1 scripts/fuzz.sh 15

echo "== benchmarks, smoke run"
PLATEWISE_BENCH_BUILD="$PWD/build" bench/run-all.sh --smoke

echo "== Debian package"
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
$sudo packaging/check-deb.sh build
