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
# The diary and its settings go to a home folder of the script's own, not the user's.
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

window_shot() {
    eval "$(xdotool getwindowgeometry --shell "$2")"
    import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" "$out/$1.png"
}

# The day: a week of four meals typed into its own search box, two of its days left without a record.
main=$(xdotool search --onlyvisible --name "食物营养查询" | head -1)
xdotool key ctrl+shift+p
sleep 1
day=$(xdotool search --onlyvisible --name "^我的餐盘$" | head -1)
xdotool windowmove "$day" 0 0
xdotool windowsize "$day" 1300 1000
xdotool windowfocus "$day"
sleep 0.5
# Adds a food to a meal (Alt+1 .. Alt+4) and types its grams.
eat() {
    xdotool key "alt+$1"
    sleep 0.2
    xdotool key alt+f ctrl+a
    xdotool type --delay 200 "$2"
    xdotool key Return
    sleep 0.8
    xdotool key Return   # the first hit, 100 g, its amount current
    sleep 0.5
    xdotool type --delay 80 "$3"
    xdotool key Return
    sleep 0.3
}
# One day's meals; $1 (0 to 4) varies the amounts and leaves the fish out once.
eat_day() {
    eat 1 "白馒头" $((80 + 20 * $1))
    eat 1 "全脂鲜乳平均值" 250
    eat 1 "鸡蛋平均值" 50
    eat 2 "籼米平均值" $((90 + 10 * ($1 % 3)))
    eat 2 "猪后腿肉" $((60 + 20 * ($1 % 2)))
    eat 2 "甘蓝平均值" 200
    eat 2 "大豆油" 15
    eat 2 "酱油" 10
    eat 3 "籼米平均值" 80
    if [ "$1" -ne 2 ]; then eat 3 "大西洋鲑鱼平均值(去皮)" 100; fi
    eat 3 "传统豆腐" 100
    eat 3 "胡萝卜平均值" 100
    eat 3 "大豆油" 10
    eat 4 "北蕉平均值" 150
    xdotool key Right Right space   # the banana as bought (毛重)
    sleep 0.3
}
xdotool key alt+Left alt+Left alt+Left alt+Left alt+Left alt+Left
sleep 0.5
for variant in 0 1 - 2 - 3 4; do
    if [ "$variant" != - ]; then eat_day "$variant"; fi
    xdotool key alt+Right
    sleep 0.6
done
xdotool key alt+Home
sleep 0.8
xdotool key alt+g alt+2   # the pagoda's tab; lunch the meal foods go to
sleep 0.8
window_shot day "$day"

# The week in the period window, then its report as a PDF, whose last page (the pagoda and the chart)
# is the picture.
xdotool key ctrl+shift+d
sleep 1.5
period=$(xdotool search --onlyvisible --name "^一段时间的饮食$" | head -1)
xdotool windowmove "$period" 0 0
xdotool windowsize "$period" 1380 900
xdotool windowfocus "$period"
sleep 1
window_shot period "$period"
xdotool key alt+n Tab Tab Tab Tab Tab Tab space   # the chart's nutrient, the chart, its three buttons, CSV, PDF
sleep 1.5
xdotool key ctrl+a
xdotool type --delay 30 "$home/period.pdf"
xdotool key Return
sleep 2
pdftoppm -f 4 -l 4 -png -r 100 -singlefile "$home/period.pdf" "$out/period-report"
xdotool windowfocus "$period"
xdotool key Escape
sleep 0.5
xdotool windowmove "$day" 860 0   # off the main window, which the clicks below aim at
xdotool windowfocus "$main"
sleep 0.5
search "鸡蛋平均值"

# A value's tooltip: 鸡蛋平均值, shown last, is in today's breakfast: its protein per 100 g and per its 50 g there.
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
trap 'kill $program $xvfb 2>/dev/null || true; rm -rf "$home" "$folder"' EXIT
cp build/bin/platewise build/bin/platewise-loader build/bin/platewise.ini "$folder/"
start "$folder/platewise" "^Platewise$"
xdotool key Tab space   # the details button
sleep 0.8
eval "$(xdotool getwindowgeometry --shell "$window")"
import -window root -crop "$((WIDTH + 20))x$((HEIGHT + 20))+$((X - 10))+$((Y - 10))" "$out/open-failure-details.png"
echo "screenshots written to $out/"
