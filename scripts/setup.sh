#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Platewise developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what the build and the tests need on Debian 12, then configures and builds into build/ (the
# default preset of CMakePresets.json): everything, or only the targets named as arguments
# (scripts/run.sh builds just the program). Under CI (CI set) warnings are errors.
# Safe to run again: it installs only what is missing and rebuilds only what changed.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(
    build-essential cmake ninja-build pkg-config
    qt6-base-dev qt6-base-dev-tools libqt6sql6-sqlite qt6-svg-dev libgl-dev qt6-translations-l10n
    mdbtools mdbtools-dev libseccomp-dev libicu-dev
    fonts-noto-cjk fonts-wqy-microhei
    xvfb xauth imagemagick xdotool poppler-utils
    dbus dbus-x11 at-spi2-core python3-pyatspi
    python3 opencc libbenchmark-dev libsqlite3-dev sqlite3 time strace
    dpkg-dev file lintian desktop-file-utils appstream librsvg2-bin
    clang libclang-rt-14-dev clang-format reuse ccache
)
command -v npm >/dev/null 2>&1 || packages+=(nodejs npm)

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
# An install cut short earlier leaves dpkg refusing every further install until it is finished.
if [ -n "$(dpkg --audit 2>/dev/null)" ]; then
    echo "Finishing an interrupted package install (dpkg --configure -a)"
    DEBIAN_FRONTEND=noninteractive $sudo dpkg --configure -a
fi

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The tests read our files back with an independent reader from the npm registry.
if [ $# -eq 0 ] && [ ! -d tests/npm/node_modules/mdb-reader ]; then
    npm install --prefix tests/npm --no-audit --no-fund --loglevel=error
fi

# The default preset takes PLATEWISE_WERROR from the environment.
if [ -n "${CI:-}" ]; then
    export PLATEWISE_WERROR=${PLATEWISE_WERROR:-ON}
fi
cmake --preset default >/dev/null
targets=()
for target in "$@"; do
    targets+=(--target "$target")
done
cmake --build --preset default "${targets[@]}"
