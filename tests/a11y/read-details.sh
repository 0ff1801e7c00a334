#!/bin/sh
# SPDX-FileCopyrightText: 2026 The Platewise developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Reads the main window through AT-SPI, as a screen reader does: the real program on a virtual X
# server, in a D-Bus session of its own. Usage: read-details.sh PROGRAM (beside it mcm.mdb).
# Exits with 77 (skipped) only when the tools it needs are not installed.
set -eu
program=$1
here=$(dirname "$0")
skip() {
    echo "SKIP: $* (scripts/setup.sh installs it)"
    exit 77
}
command -v Xvfb >/dev/null 2>&1 || skip "Xvfb is missing: package xvfb"
command -v xdotool >/dev/null 2>&1 || skip "xdotool is missing: package xdotool"
command -v dbus-run-session >/dev/null 2>&1 || skip "dbus-run-session is missing: package dbus"
[ -x /usr/libexec/at-spi-bus-launcher ] || skip "the AT-SPI bus is missing: package at-spi2-core"
# Debian's pyatspi lives in the system's Python, whichever python3 comes first on the PATH.
python=/usr/bin/python3
[ -x "$python" ] || python=python3
"$python" -c 'import pyatspi' 2>/dev/null || skip "pyatspi is missing: package python3-pyatspi"
exec dbus-run-session -- "$python" "$here/read_details.py" "$program"
