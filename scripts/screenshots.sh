#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Platewise developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Takes the screenshots in docs/screenshots/ as a user sees the program: on a virtual X server, with
# the sample database, driven by mouse and keyboard through xdotool. Run after a build.
set -euo pipefail
cd "$(dirname "$0")/.."
out=docs/screenshots
mkdir -p "$out"
display=:97
Xvfb "$display" -screen 0 900x620x24 >/dev/null 2>&1 &
xvfb=$!
export DISPLAY=$display
trap 'kill $program $xvfb 2>/dev/null || true' EXIT
sleep 1

# Starts a program and focuses its first window whose title matches; sets $program and $window.
start() {
    "$1" 2>/dev/null &
    program=$!
    for _ in $(seq 50); do
        window=$(xdotool search --name "$2" 2>/dev/null | head -1) && [ -n "$window" ] && break
        sleep 0.1
    done
    xdotool windowfocus "$window"
    sleep 1
}

start build/bin/platewise "食物营养查询"

# Without a window manager the client area sits at the window's design position (50, 50).
click() { xdotool mousemove $((50 + $1)) $((50 + $2)) click 1; sleep 0.6; }
shot() { import -window root -crop "${3:-776x496}+${2:-50}+${2:-50}" "$out/$1.png"; }

shot main-window
click 60 90     # 列表框1: 谷物类
click 230 89    # 列表框2: its first food
shot browse
click 120 36    # 编辑框1
xdotool type --delay 50 "鸡"
xdotool key Return
sleep 0.8
shot search
# By pinyin: jidan finds 鸡蛋 and every name that holds it.
click 120 36
xdotool key ctrl+a
xdotool type --delay 50 "jidan"
xdotool key Return
sleep 0.8
shot search-pinyin
click 440 34    # 组合框1 (nutrients)
xdotool key Escape Down   # 热能 -> 蛋白质, ranking 谷物类
sleep 0.8
shot ranking
click 672 472   # 按钮2: About
sleep 0.8
shot about 50 776x496
xdotool key Escape
sleep 0.5

# Qt's own texts are Chinese: the search box's context menu.
xdotool mousemove $((50 + 120)) $((50 + 36)) click 3
sleep 0.8
import -window root -crop 520x330+50+50 "$out/standard-texts-chinese.png"
xdotool key Escape
kill $program
wait $program 2>/dev/null || true

# A program folder without its database: the failure message, its details opened.
folder=$(mktemp -d)
trap 'kill $program $xvfb 2>/dev/null || true; rm -rf "$folder"' EXIT
cp build/bin/platewise build/bin/platewise-loader build/bin/platewise.ini "$folder/"
start "$folder/platewise" "^Platewise$"
xdotool key Tab space   # the details button
sleep 0.8
eval "$(xdotool getwindowgeometry --shell "$window")"
import -window root -crop "$((WIDTH + 20))x$((HEIGHT + 20))+$((X - 10))+$((Y - 10))" "$out/open-failure-details.png"
echo "screenshots written to $out/"
