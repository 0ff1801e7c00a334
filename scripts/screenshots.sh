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
Xvfb "$display" -screen 0 1700x1024x24 >/dev/null 2>&1 &
xvfb=$!
export DISPLAY=$display
# The plate and its settings go to a home folder of the script's own, not the user's.
home=$(mktemp -d)
export HOME=$home XDG_CONFIG_HOME=$home/config XDG_DATA_HOME=$home/data
trap 'kill $program $xvfb 2>/dev/null || true; rm -rf "$home"' EXIT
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
xdotool type --delay 200 "鸡"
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

# A food found by the name people call it: 火龙果 is 红龙果 in the table; the tooltip says so.
search() {
    click 120 36
    xdotool key ctrl+a
    # Characters are typed through a remapped key each; a short delay drops some of them.
    xdotool type --delay 200 "$1"
    xdotool key Return
    sleep 0.8
}
search "火龙果"
xdotool mousemove $((50 + 230)) $((50 + 89))
sleep 2
shot search-alias

# The plate: three foods added with Ctrl+D, amounts typed, then its printed page.
main=$(xdotool search --onlyvisible --name "食物营养查询" | head -1)
xdotool key ctrl+d
sleep 1
plate=$(xdotool search --onlyvisible --name "^我的餐盘$" | head -1)
xdotool windowmove "$plate" 860 0   # beside the main window, which the clicks below aim at
sleep 0.5
for food in "全脂鲜乳平均值" "鸡蛋平均值"; do
    xdotool windowfocus "$main"
    sleep 0.3
    search "$food"
    xdotool key ctrl+d
    sleep 0.8
done
xdotool windowfocus "$plate"
xdotool type --delay 80 "50"
xdotool key Return Up
xdotool type --delay 80 "250"
xdotool key Return
sleep 0.8
window_shot() {
    eval "$(xdotool getwindowgeometry --shell "$2")"
    import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" "$out/$1.png"
}
window_shot plate "$plate"
xdotool key ctrl+p
sleep 3
preview=$(xdotool search --onlyvisible --name "打印预览" | head -1)
window_shot plate-print "$preview"
xdotool windowfocus "$preview"
xdotool key Escape
sleep 1
# The main window takes the focus back once the preview has closed; without a window manager that can
# fail while the preview goes, and the next steps focus it again.
xdotool windowfocus "$main" || true
sleep 0.5

# A value's tooltip: 鸡蛋平均值, shown last, is on the plate: its protein per 100 g and per its 50 g there.
xdotool mousemove $((50 + 500)) $((50 + 207))
sleep 2.5
shot details-tooltip 50 776x496

# The comparison: four foods found with the window's own search, their values per 100 g with the best
# of each row starred, and the chart of their shares of the NRV.
xdotool key ctrl+shift+k
sleep 1
compare=$(xdotool search --onlyvisible --name "^食物对比$" | head -1)
xdotool windowmove "$compare" 0 0
for food in "鸡蛋平均值" "全脂鲜乳平均值" "红豆" "北蕉平均值"; do
    xdotool windowfocus "$compare"
    sleep 0.3
    xdotool key alt+f ctrl+a
    xdotool type --delay 200 "$food"
    xdotool key Return
    sleep 0.8
    xdotool key Return   # the first hit, chosen in the list
    sleep 0.5
done
window_shot compare "$compare"
xdotool windowmove "$compare" 860 0   # off the main window, whose menu comes next
xdotool windowfocus "$main"
sleep 0.5

# An own food from its label, per serving of 10 g, then a dish of two table foods and that food.
xdotool windowfocus "$main"
sleep 0.3
xdotool key ctrl+shift+m
sleep 1
foods=$(xdotool search --onlyvisible --name "^我的食物和菜谱$" | head -1)
xdotool windowmove "$foods" 0 0
xdotool windowfocus "$foods"
xdotool key alt+n
sleep 1.5
form=$(xdotool search --onlyvisible --name "^新建自建食物$" | head -1)
xdotool windowmove "$form" 0 0
xdotool windowfocus "$form"
sleep 0.3
xdotool key alt+a
xdotool type --delay 200 "调和油"
xdotool key alt+g ctrl+a
xdotool type --delay 200 "油"
xdotool key alt+o
xdotool type --delay 200 "食用油"
xdotool key alt+b Down Down alt+w
xdotool type --delay 80 "10"
# The label's rows: 能量 (row 1), 蛋白质 (5), 脂肪 (7), 钠 (8), 碳水化合物 (9).
xdotool key alt+l ctrl+Home Right
for value in 370 - - - 0 - 10 0 0; do
    if [ "$value" != - ]; then
        xdotool type --delay 80 "$value"
        xdotool key Return
        sleep 0.2
    fi
    xdotool key Down
done
sleep 0.5
window_shot own-food "$form"
xdotool key alt+s
sleep 1.5
xdotool windowfocus "$foods"
xdotool key alt+r
sleep 1.5
form=$(xdotool search --onlyvisible --name "^新建菜谱$" | head -1)
xdotool windowmove "$form" 0 0
xdotool windowfocus "$form"
sleep 0.3
xdotool key alt+a
xdotool type --delay 200 "番茄炒蛋"
for ingredient in "红番茄:250" "鸡蛋平均值:100" "调和油:10"; do
    xdotool key alt+f ctrl+a
    xdotool type --delay 200 "${ingredient%%:*}"
    xdotool key Return
    sleep 0.8
    xdotool key Return   # the first hit, 100 g, its amount current
    sleep 0.3
    xdotool type --delay 80 "${ingredient##*:}"
    xdotool key Return
    sleep 0.3
done
xdotool key alt+n ctrl+a
xdotool type --delay 80 "2"
xdotool key alt+w
xdotool type --delay 80 "320"
sleep 0.8
window_shot dish "$form"
xdotool key alt+s
sleep 1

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
