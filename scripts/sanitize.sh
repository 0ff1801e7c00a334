#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Platewise developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the whole program and test suite with AddressSanitizer and UndefinedBehaviorSanitizer into
# build-asan/ (the asan preset of CMakePresets.json) and runs every test there. Any sanitizer report fails the test that caused it.
#
#   scripts/sanitize.sh [CTEST ARGUMENTS...]        e.g. scripts/sanitize.sh -R DbFileTest
#
# Environment: PLATEWISE_ASAN_BUILD (another folder for the asan preset; default build-asan),
# PLATEWISE_JOBS (default 2).
set -euo pipefail
cd "$(dirname "$0")/.."

build=${PLATEWISE_ASAN_BUILD:-build-asan}
jobs=${PLATEWISE_JOBS:-2}

# The preset turns warnings off as errors here: the plain CI build checks them, and the sanitizers add
# false alarms of their own (-Wmaybe-uninitialized with GCC).
if [ -n "${PLATEWISE_ASAN_BUILD:-}" ]; then
    cmake --preset asan -B "$build" >/dev/null
    cmake --build "$build" -j "$jobs"
else
    cmake --preset asan >/dev/null
    cmake --build --preset asan -j "$jobs"
fi

# Leaks inside libraries we do not own, each with its reason. Nothing of ours is suppressed.
suppressions=$PWD/$build/lsan.supp
cat >"$suppressions" <<'SUPP'
# Fontconfig keeps its configuration and caches for the life of the process.
leak:libfontconfig.so
# FreeType faces loaded through fontconfig are owned by the font database, released at exit only.
leak:libfreetype.so
# GLib (pulled in by Qt's event dispatcher and libmdb) keeps per-thread and type-system data for ever.
leak:libglib-2.0.so
leak:libgobject-2.0.so
# libmdb leaks parts of its catalog and SQL state on files it gives up on (the loading helper exits then).
leak:libmdb.so
SUPP

export QT_QPA_PLATFORM=offscreen
# verify_asan_link_order=0: the install test preloads its probe library ahead of the sanitizer runtime.
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1:detect_stack_use_after_return=1:verify_asan_link_order=0
export LSAN_OPTIONS=suppressions=$suppressions:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# The screen-reader test runs the program on a real X server, where libxkbcommon-x11 trips the sanitizer's
# strndup check while Qt connects; the program's own code runs under the sanitizers in every other test.
ctest --test-dir "$build" --output-on-failure -j "$jobs" -E '^AccessibilityTreeTest$' "$@"
