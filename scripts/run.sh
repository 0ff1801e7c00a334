#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Platewise developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Sets up, builds and starts Platewise on the sample database.
set -euo pipefail
cd "$(dirname "$0")/.."
# Only what the program needs: the tests and benchmarks are built by the test command.
scripts/setup.sh platewise platewise-loader platewise-data
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "No display found: starting Platewise on a virtual X server (xvfb-run)."
    exec xvfb-run -a -s "-screen 0 1024x768x24" build/bin/platewise "$@"
fi
exec build/bin/platewise "$@"
