#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Platewise developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""Starts the program and reads its details panel through AT-SPI: the names and texts a screen reader
speaks, before and after a food is shown; then adds the food to the plate with the keyboard and reads
the plate window, and to the comparison and reads the compare window, then the own foods window and its
label form. Last, starts the program again on
a copy of its folder whose loading helper sends the file slowly, and reads the opening's progress. Run by read-details.sh inside a D-Bus session; it starts its own Xvfb and gives the
program a home folder of its own."""

import datetime
import os
import shutil
import subprocess
import sys
import tempfile
import time

import pyatspi
from gi.repository import GLib

WINDOW_TITLE = "食物营养查询 Platewise V1.0"

# 鸡蛋平均值 of the sample data (data/food/蛋类.csv) as the panel shows it: spoken name, value.
EGG_DETAILS = [
    ("热能（千焦）", "567"),
    ("维生素E（毫克）", "2.2205"),
    ("水份（克）", "75.9147"),
    ("胆固醇（毫克）", "388.9251"),
    ("蛋白质（克）", "12.6727"),
    ("钾（毫克）", "135.3623"),
    ("脂肪（克）", "8.8859"),
    ("钠（毫克）", "138.0311"),
    ("糖类（克）", "1.633"),
    ("钙（毫克）", "53.6314"),
    ("纤维素（克）", "0"),
    ("镁（毫克）", "11.3533"),
    ("胡萝卜素（微克）", "4.132"),
    ("铁（毫克）", "1.9246"),
    ("VA当量（微克）", "165.9469"),
    ("锰（毫克）", "0.0327"),
    ("视黄醇当量（微克）", "165.2581"),
    ("锌（毫克）", "1.3062"),
    ("维生素B1（毫克）", "0.0878"),
    ("铜（毫克）", "0.0738"),
    ("维生素B2（毫克）", "0.4812"),
    ("磷（毫克）", "186.2776"),
    ("维生素PP（毫克）", "0.1079"),
    ("硒（微克）", ""),
]

PLATE_TITLE = "我的餐盘"

# Every control of the plate window a screen reader lands on: role, name.
MEAL_TABLES = ["早餐的食物", "午餐的食物", "晚餐的食物", "加餐的食物"]
PLATE_CONTROLS = [(pyatspi.ROLE_TABLE, name) for name in MEAL_TABLES] + [
    (pyatspi.ROLE_TABLE, "营养素合计"),
    (pyatspi.ROLE_PUSH_BUTTON, "删除所选食物"),
    (pyatspi.ROLE_PUSH_BUTTON, "上移所选食物"),
    (pyatspi.ROLE_PUSH_BUTTON, "下移所选食物"),
    (pyatspi.ROLE_PUSH_BUTTON, "所选食物加入对比"),
    (pyatspi.ROLE_PUSH_BUTTON, "打开餐盘文件，加入这一餐"),
    (pyatspi.ROLE_PUSH_BUTTON, "这一餐另存为餐盘文件"),
    (pyatspi.ROLE_PUSH_BUTTON, "这一天导出为 CSV 表格"),
    (pyatspi.ROLE_PUSH_BUTTON, "这一天导出为 PDF"),
    (pyatspi.ROLE_PUSH_BUTTON, "打印这一天"),
    (pyatspi.ROLE_PUSH_BUTTON, "前一天（Alt+左箭头）"),
    (pyatspi.ROLE_PUSH_BUTTON, "后一天（Alt+右箭头）"),
    (pyatspi.ROLE_PUSH_BUTTON, "回到今天"),
    (pyatspi.ROLE_PUSH_BUTTON, "复制这一餐到另一天或另一餐"),
    (pyatspi.ROLE_PUSH_BUTTON, "复制这一天的各餐到另一天"),
    (pyatspi.ROLE_PUSH_BUTTON, "把所选食物移到另一餐"),
    (pyatspi.ROLE_PUSH_BUTTON, "查看一段时间的饮食"),
    (pyatspi.ROLE_TEXT, "查找要加入这一餐的食物"),
    (pyatspi.ROLE_LIST, "查找结果"),
]
# The plate's choosers, by the label each is read with: what each reads when the plate opens.
MEALS = ["早餐", "午餐", "晚餐", "加餐"]

HISTORY_TITLE = "最近与收藏"

# The lists' window: role, name.
HISTORY_CONTROLS = [
    (pyatspi.ROLE_PAGE_TAB, "最近查看(R)"),
    (pyatspi.ROLE_PAGE_TAB, "收藏(S)"),
    (pyatspi.ROLE_LIST, "最近查看的食物"),
    (pyatspi.ROLE_PUSH_BUTTON, "在主窗口显示所选食物"),
    (pyatspi.ROLE_PUSH_BUTTON, "从列表中移除所选食物"),
]

COMPARE_TITLE = "食物对比"

# Every control of the compare window a screen reader lands on: role, name.
COMPARE_CONTROLS = [
    (pyatspi.ROLE_TEXT, "查找要对比的食物"),
    (pyatspi.ROLE_LIST, "查找结果"),
    (pyatspi.ROLE_TABLE, "营养素对比"),
    (pyatspi.ROLE_PUSH_BUTTON, "移除所选食物"),
    (pyatspi.ROLE_PUSH_BUTTON, "复制图表为图片"),
    (pyatspi.ROLE_PUSH_BUTTON, "图表导出为 PNG 图片"),
    (pyatspi.ROLE_PUSH_BUTTON, "图表导出为 SVG 图片"),
]

# The program runs on this machine's date, and its default reference is the label NRV in force that
# day: GB 28050-2011 until 2027-03-15, GB 28050-2025 from 2027-03-16.
LABEL_NRV_YEAR = "2025" if datetime.date.today() >= datetime.date(2027, 3, 16) else "2011"

# Each chooser of the compare window: its label, then the entry it reads.
COMPARE_CHOOSERS = [
    ("比较方式(B)：", "每100克"),
    ("参考标准(R)：", f"营养素参考值 NRV（GB 28050-{LABEL_NRV_YEAR}）"),
]

USER_FOODS_TITLE = "我的食物和菜谱"

# Every control of the own foods and dishes window a screen reader lands on: role, name.
USER_FOODS_CONTROLS = [
    (pyatspi.ROLE_TABLE, "自建食物和菜谱"),
    (pyatspi.ROLE_PUSH_BUTTON, "按包装上的营养成分表新建食物"),
    (pyatspi.ROLE_PUSH_BUTTON, "新建菜谱"),
    (pyatspi.ROLE_PUSH_BUTTON, "把餐盘里的食物存为菜谱"),
    (pyatspi.ROLE_PUSH_BUTTON, "编辑所选食物或菜谱"),
    (pyatspi.ROLE_PUSH_BUTTON, "复制所选食物或菜谱"),
    (pyatspi.ROLE_PUSH_BUTTON, "删除所选食物或菜谱"),
    (pyatspi.ROLE_PUSH_BUTTON, "把所选食物或菜谱加入餐盘"),
    (pyatspi.ROLE_PUSH_BUTTON, "把所选食物或菜谱加入对比"),
    (pyatspi.ROLE_PUSH_BUTTON, "收藏所选食物或菜谱，或取消收藏"),
    (pyatspi.ROLE_PUSH_BUTTON, "把自建食物和菜谱导出为文件"),
    (pyatspi.ROLE_PUSH_BUTTON, "从文件导入自建食物和菜谱"),
]

# The form of a food from its label, opened with Alt+N there: role, name.
OWN_FOOD_TITLE = "新建自建食物"
DISH_TITLE = "新建菜谱"
# The dish form's controls as a screen reader names them.
DISH_CONTROLS = [
    (pyatspi.ROLE_TEXT, "菜谱名称"),
    (pyatspi.ROLE_TEXT, "菜谱俗名"),
    (pyatspi.ROLE_SPIN_BUTTON, "份数"),
    (pyatspi.ROLE_TEXT, "查找配料"),
    (pyatspi.ROLE_LIST, "配料查找结果"),
    (pyatspi.ROLE_TABLE, "配料"),
    (pyatspi.ROLE_PUSH_BUTTON, "删除所选配料"),
]
OWN_FOOD_CONTROLS = [
    (pyatspi.ROLE_TEXT, "名称"),
    (pyatspi.ROLE_TEXT, "俗名"),
    (pyatspi.ROLE_TEXT, "可食部百分比"),
    (pyatspi.ROLE_TEXT, "每份或100毫升的克数"),
    (pyatspi.ROLE_TABLE, "营养成分表"),
]

# Its choosers: the label, then the entry it reads (the category's is editable and reads its text).
OWN_FOOD_CHOOSERS = [
    ("类别(G)：", "我的食物"),
    ("膳食宝塔分组(T)：", "（不指定）"),
    ("标签数值按(B)：", "每100克"),
]

failures = []


def check(condition, message):
    if not condition:
        failures.append(message)
        print("FAIL: " + message)


def poll(find, seconds):
    """Asks again until the program answers, for at most seconds: it starts and loads in another process;
    None when it does not."""
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        try:
            found = find()
        except Exception:  # the program is still registering on the bus
            found = None
        if found:
            return found
        time.sleep(0.2)
    return None


def wait_for(find, what, seconds=60):
    found = poll(find, seconds)
    if not found:
        sys.exit(f"FAIL: no {what} within {seconds} s")
    return found


def press_until(display, keys, find, what):
    """Types keys into the main window until find answers: on a loaded machine a key can reach the window
    before it takes the focus, and is lost."""
    for _ in range(4):
        subprocess.run(["xdotool", "search", "--sync", "--name", WINDOW_TITLE, "windowfocus", "--sync",
                        "key", keys], env=dict(os.environ, DISPLAY=display), check=True, timeout=60)
        found = poll(find, 15)
        if found:
            return found
    sys.exit(f"FAIL: no {what} after {keys} four times")


def main_window(pid, title=WINDOW_TITLE):
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.get_process_id() == pid:
            for child in app:
                if child is not None and child.name == title:
                    return child
    return None


def has_chinese(text):
    return any("\u4e00" <= c <= "\u9fff" for c in text)


def read_plate(display, pid):
    """Ctrl+D adds the shown food and opens the plate; every control there has a Chinese name."""
    plate = press_until(display, "ctrl+d", lambda: main_window(pid, PLATE_TITLE), "plate window on the accessibility bus")
    # A chooser reads as its label, then the chosen entry.
    choosers = descendants(plate, pyatspi.ROLE_COMBO_BOX)
    check(len(choosers) == 3, f"the plate has {len(choosers)} choosers")
    read = {}
    for chooser in choosers:
        labels = [relation.getTarget(i).name for relation in chooser.getRelationSet()
                  if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY
                  for i in range(relation.getNTargets())]
        read[tuple(labels)] = chooser.name
    check(read.get(("参考标准(R)：",)) == f"营养素参考值 NRV（GB 28050-{LABEL_NRV_YEAR}）",
          f"the reference chooser reads {read}")
    check(read.get(("加入到(A)：",)) in MEALS, f"the meal chooser reads {read}")
    check(read.get(("合计(T)：",)) == "全天", f"the totals' scope reads {read}")
    for role, name in PLATE_CONTROLS:
        check(first_named(plate, role, name) is not None, f"the plate has no {pyatspi.Role(role)} named {name}")
    for role in (pyatspi.ROLE_PUSH_BUTTON, pyatspi.ROLE_COMBO_BOX, pyatspi.ROLE_TABLE):
        for accessible in descendants(plate, role):
            check(has_chinese(accessible.name), f"a {pyatspi.Role(role)} of the plate is named {accessible.name!r}")
    rows = wait_for(lambda: meal_rows(plate), "a meal with foods")
    cells = wait_for(lambda: [c.name for c in descendants(rows, pyatspi.ROLE_TABLE_CELL)] or None, "plate row")
    check("鸡蛋平均值" in cells and "蛋类" in cells, f"the plate's row reads {cells}")
    # 100 g of 鸡蛋平均值: protein 12.6727 g of the NRV's 60 g, 21 %, read in its cell and its bar's.
    totals = first_named(plate, pyatspi.ROLE_TABLE, "营养素合计")
    readings = [c.name for c in descendants(totals, pyatspi.ROLE_TABLE_CELL)]
    check("蛋白质" in readings, "the totals have no 蛋白质 row")
    if "蛋白质" in readings:
        protein = readings[readings.index("蛋白质"):readings.index("蛋白质") + 6]
        check(protein == ["蛋白质", "12.6727", "g", "60", "21%", "21%"], f"protein's total reads {protein}")
    # Each row is headed by its nutrient and unit in words; the food rows by their food.
    table = totals.queryTable()
    headers = [table.getRowHeader(row).name if table.getRowHeader(row) else "" for row in range(3)]
    # The label's nutrients first: energy, then protein.
    check(headers == ["热能（千焦）", "热能（千卡）", "蛋白质（克）"], f"the totals' rows are headed {headers}")
    food_header = rows.queryTable().getRowHeader(0)
    check(food_header is not None and food_header.name == "鸡蛋平均值",
          f"the plate's row is headed {food_header.name if food_header else None}")
    # The sample holds no selenium: no total, read as 无数值, the foods in its description.
    selenium = [c for c in descendants(totals, pyatspi.ROLE_TABLE_CELL)
                if c.name == "无数值" and "鸡蛋平均值" in c.description]
    check(len(selenium) >= 1 and selenium[0].description == "餐盘中的食物都没有这项数值：鸡蛋平均值（蛋类）",
          f"selenium's total reads {[(c.name, c.description) for c in selenium]}")


def meal_rows(plate):
    """The table of the meal foods were added to: the one of the day's four that holds foods."""
    tables = [first_named(plate, pyatspi.ROLE_TABLE, name) for name in MEAL_TABLES]
    held = [t for t in tables if t is not None and descendants(t, pyatspi.ROLE_TABLE_CELL)]
    return held[0] if held else None


def read_moved_row(display, pid):
    """A second food on the plate, moved up: its cells and its row header name the food now in that row,
    not the one that was there."""
    window = main_window(pid)
    edit = descendants(window, pyatspi.ROLE_TEXT)[0]
    edit.queryEditableText().setTextContents("全脂鲜乳平均值")
    button = first_named(window, pyatspi.ROLE_PUSH_BUTTON, "查询")
    action = button.queryAction()
    action.doAction(next(i for i in range(action.nActions) if action.getName(i) in ("Press", "press")))
    wait_for(lambda: "食物名称 全脂鲜乳平均值" in spoken(window), "label named 食物名称 全脂鲜乳平均值")
    plate = press_until(display, "ctrl+d", lambda: (lambda p: p if p and "全脂鲜乳平均值" in [
        c.name for c in (descendants(meal_rows(p), pyatspi.ROLE_TABLE_CELL) if meal_rows(p) else [])]
        else None)(main_window(pid, PLATE_TITLE)), "全脂鲜乳平均值 on the plate")
    rows = meal_rows(plate)
    before = [c.name for c in descendants(rows, pyatspi.ROLE_TABLE_CELL)]
    check("全脂鲜乳平均值" in before, f"the plate's rows read {before}")
    # 上移 moves the new row up, as Alt+Up does: every cell of both rows reads what the row now holds.
    up = first_named(plate, pyatspi.ROLE_PUSH_BUTTON, "上移所选食物")
    action = up.queryAction()
    action.doAction(next(i for i in range(action.nActions) if action.getName(i) in ("Press", "press")))
    expected = ['乳品类', '全脂鲜乳平均值', '100', 'g', '净重', '100', '蛋类', '鸡蛋平均值', '100', 'g', '净重', '100']
    table = rows.queryTable()
    # The last two rows: a key typed again on a slow machine may have put the first food there twice.
    first = table.nRows - 2

    def cells():
        return [table.getAccessibleAt(row, column).name for row in range(first, first + 2) for column in range(6)]

    check(poll(lambda: cells() == expected, 15), f"after moving up the rows read {cells()}")
    # The focus moves to the moved row's name: the focus event names the food now there.
    focused = []

    def on_focus(event):
        if event.detail1 == 1:
            focused.append(event.source.name)

    pyatspi.Registry.registerEventListener(on_focus, "object:state-changed:focused")
    try:
        subprocess.run(["xdotool", "search", "--sync", "--name", PLATE_TITLE, "windowfocus", "--sync",
                        "key", "Left"], env=dict(os.environ, DISPLAY=display), check=True, timeout=60)
        deadline = time.monotonic() + 15
        context = GLib.MainContext.default()
        while time.monotonic() < deadline and "全脂鲜乳平均值" not in focused and "鸡蛋平均值" not in focused:
            while context.pending():
                context.iteration(False)
            time.sleep(0.1)
    finally:
        pyatspi.Registry.deregisterEventListener(on_focus, "object:state-changed:focused")
    check(focused[-1:] == ["全脂鲜乳平均值"], f"after moving up the focus events name {focused}")
    header = rows.queryTable().getRowHeader(first)
    check(header is not None and header.name == "全脂鲜乳平均值",
          f"after moving up the first row is headed {header.name if header else None}")


def read_compare(display, pid):
    """Ctrl+K adds the shown food and opens the compare window; every control there has a Chinese name."""
    window = press_until(display, "ctrl+k", lambda: main_window(pid, COMPARE_TITLE), "compare window on the accessibility bus")
    choosers = descendants(window, pyatspi.ROLE_COMBO_BOX)
    readings = []
    for chooser in choosers:
        labels = [relation.getTarget(i).name for relation in chooser.getRelationSet()
                  if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY
                  for i in range(relation.getNTargets())]
        readings.append((labels[0] if len(labels) == 1 else labels, chooser.name))
    check(readings == COMPARE_CHOOSERS, f"the compare window's choosers read {readings}")
    for role, name in COMPARE_CONTROLS:
        check(first_named(window, role, name) is not None,
              f"the compare window has no {pyatspi.Role(role)} named {name}")
    for role in (pyatspi.ROLE_PUSH_BUTTON, pyatspi.ROLE_COMBO_BOX, pyatspi.ROLE_TABLE, pyatspi.ROLE_TEXT,
                 pyatspi.ROLE_LIST):
        for accessible in descendants(window, role):
            check(has_chinese(accessible.name),
                  f"a {pyatspi.Role(role)} of the compare window is named {accessible.name!r}")
    # The chart is named where the screen reader meets it.
    charts = [a for a in pyatspi.findAllDescendants(window, lambda a: a.name == "营养素占每日参考图表")]
    check(len(charts) >= 1, "the chart has no name")
    compare_table = first_named(window, pyatspi.ROLE_TABLE, "营养素对比")
    compare_headers = [compare_table.queryTable().getRowHeader(row).name for row in range(2)]
    check(compare_headers == ["份量（克）", "热能（千焦）"], f"the compare table's rows are headed {compare_headers}")
    # The egg's column: its header, then protein's row reads 蛋白质, g, 12.6727.
    table = first_named(window, pyatspi.ROLE_TABLE, "营养素对比")
    cells = wait_for(lambda: [c.name for c in descendants(table, pyatspi.ROLE_TABLE_CELL)] or None,
                     "compare table cells")
    headers = [c.name for c in descendants(table, pyatspi.ROLE_TABLE_COLUMN_HEADER)]
    check(any("鸡蛋平均值" in header and "蛋类" in header for header in headers),
          f"the compare table's headers read {headers}")
    if "蛋白质" in cells:
        protein = cells[cells.index("蛋白质"):cells.index("蛋白质") + 3]
        check(protein == ["蛋白质", "g", "12.6727"], f"protein's row reads {protein}")
    else:
        check(False, f"the compare table has no 蛋白质 row: {cells[:12]}")


def descendants(root, role):
    return pyatspi.findAllDescendants(root, lambda accessible: accessible.getRole() == role)


def spoken(window):
    """Each label as a screen reader reads it: its name, then its description (a value's number)."""
    readings = {}
    for label in descendants(window, pyatspi.ROLE_LABEL):
        readings.setdefault(label.name, []).append(label.description)
    return readings


def first_named(window, role, name):
    for accessible in descendants(window, role):
        if accessible.name == name:
            return accessible
    return None


PERIOD_TITLE = "一段时间的饮食"
# The period window's choosers by their labels, and what each reads when it opens on the last 7 days.
PERIOD_CHOOSERS = {("时段(P)：",): "最近 7 天", ("图表(N)：",): "热能（千卡）"}
PERIOD_CONTROLS = [
    (pyatspi.ROLE_TABLE, "每日平均摄入"),
    (pyatspi.ROLE_TABLE, "膳食宝塔各类食物"),
    (pyatspi.ROLE_CHART, "每日热能图表"),
    (pyatspi.ROLE_PUSH_BUTTON, "复制图表为图片"),
    (pyatspi.ROLE_PUSH_BUTTON, "图表导出为 PNG 图片"),
    (pyatspi.ROLE_PUSH_BUTTON, "图表导出为 SVG 图片"),
    (pyatspi.ROLE_PUSH_BUTTON, "这段时间导出为 CSV 表格"),
    (pyatspi.ROLE_PUSH_BUTTON, "这段时间导出为 PDF"),
    (pyatspi.ROLE_PUSH_BUTTON, "打印这段时间"),
]


def read_period(display, pid):
    """一段时间… in the day opens the period: its choosers, tables and chart are named, and the chart's
    description reads the days, the unrecorded ones said."""
    plate = wait_for(lambda: main_window(pid, PLATE_TITLE), "plate window")
    button = first_named(plate, pyatspi.ROLE_PUSH_BUTTON, "查看一段时间的饮食")
    action = button.queryAction()
    action.doAction(next(i for i in range(action.nActions) if action.getName(i) in ("Press", "press")))
    window = wait_for(lambda: main_window(pid, PERIOD_TITLE), "period window on the accessibility bus")
    read = {}
    for chooser in descendants(window, pyatspi.ROLE_COMBO_BOX):
        labels = [relation.getTarget(i).name for relation in chooser.getRelationSet()
                  if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY
                  for i in range(relation.getNTargets())]
        read[tuple(labels)] = chooser.name
    check(read == PERIOD_CHOOSERS, f"the period's choosers read {read}")
    for role, name in PERIOD_CONTROLS:
        check(first_named(window, role, name) is not None,
              f"the period window has no {pyatspi.Role(role)} named {name}")
    for role in (pyatspi.ROLE_PUSH_BUTTON, pyatspi.ROLE_COMBO_BOX, pyatspi.ROLE_TABLE, pyatspi.ROLE_CHART):
        for accessible in descendants(window, role):
            check(has_chinese(accessible.name), f"a {pyatspi.Role(role)} of the period is named {accessible.name!r}")
    chart = first_named(window, pyatspi.ROLE_CHART, "每日热能图表")
    if chart is not None:
        check("未记录" in chart.description and "有记录 1 天" in chart.description,
              f"the chart's description reads {chart.description!r}")


def read_history(display, pid):
    """Ctrl+H in the main window opens the recent foods; the food shown is there, read by name."""
    history = press_until(display, "ctrl+h", lambda: main_window(pid, HISTORY_TITLE), "recent foods window on the accessibility bus")
    for role, name in HISTORY_CONTROLS:
        check(first_named(history, role, name) is not None,
              f"the recent foods window has no {pyatspi.Role(role)} named {name}")
    recent = first_named(history, pyatspi.ROLE_LIST, "最近查看的食物")
    items = [item.name for item in descendants(recent, pyatspi.ROLE_LIST_ITEM)] if recent else []
    check(items == ["鸡蛋平均值（蛋类）"], f"the recent foods read {items}")


def read_user_foods(display, pid):
    """Ctrl+Shift+M opens the own foods and dishes; its first button the form of a label: every control named."""
    window = press_until(display, "ctrl+shift+m", lambda: main_window(pid, USER_FOODS_TITLE),
                         "own foods window on the accessibility bus")
    for role, name in USER_FOODS_CONTROLS:
        check(first_named(window, role, name) is not None,
              f"the own foods window has no {pyatspi.Role(role)} named {name}")
    for role in (pyatspi.ROLE_PUSH_BUTTON, pyatspi.ROLE_TABLE):
        for accessible in descendants(window, role):
            check(has_chinese(accessible.name),
                  f"a {pyatspi.Role(role)} of the own foods window is named {accessible.name!r}")
    # The first button pressed as a screen reader presses it.
    button = first_named(window, pyatspi.ROLE_PUSH_BUTTON, "按包装上的营养成分表新建食物")
    if button is None:
        return
    action = button.queryAction()
    action.doAction(next(i for i in range(action.nActions) if action.getName(i) in ("Press", "press")))
    form = wait_for(lambda: main_window(pid, OWN_FOOD_TITLE), "label form on the accessibility bus", 30)
    for role, name in OWN_FOOD_CONTROLS:
        check(first_named(form, role, name) is not None, f"the label form has no {pyatspi.Role(role)} named {name}")
    readings = []
    for chooser in descendants(form, pyatspi.ROLE_COMBO_BOX):
        labels = [relation.getTarget(i).name for relation in chooser.getRelationSet()
                  if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY
                  for i in range(relation.getNTargets())]
        readings.append((labels[0] if len(labels) == 1 else labels, chooser.name))
    check(readings == OWN_FOOD_CHOOSERS, f"the label form's choosers read {readings}")
    # 取消 closes the untouched form; 新建菜谱 opens the dish form, every control of it named.
    cancel = first_named(form, pyatspi.ROLE_PUSH_BUTTON, "取消")
    check(cancel is not None, "the label form has no button 取消")
    if cancel is None:
        return
    action = cancel.queryAction()
    action.doAction(next(i for i in range(action.nActions) if action.getName(i) in ("Press", "press")))
    wait_for(lambda: main_window(pid, OWN_FOOD_TITLE) is None or None, "label form closed by 取消", 30)
    button = first_named(window, pyatspi.ROLE_PUSH_BUTTON, "新建菜谱")
    if button is None:
        return
    action = button.queryAction()
    action.doAction(next(i for i in range(action.nActions) if action.getName(i) in ("Press", "press")))
    form = wait_for(lambda: main_window(pid, DISH_TITLE), "dish form on the accessibility bus", 30)
    for role, name in DISH_CONTROLS:
        check(first_named(form, role, name) is not None, f"the dish form has no {pyatspi.Role(role)} named {name}")
    for role in (pyatspi.ROLE_PUSH_BUTTON, pyatspi.ROLE_TEXT, pyatspi.ROLE_SPIN_BUTTON, pyatspi.ROLE_TABLE,
                 pyatspi.ROLE_LIST, pyatspi.ROLE_COMBO_BOX):
        for accessible in descendants(form, role):
            check(has_chinese(accessible.name), f"a {pyatspi.Role(role)} of the dish form is named {accessible.name!r}"
                  f" (in {accessible.parent.getRoleName() if accessible.parent else None} {accessible.parent.name if accessible.parent else None!r})")


# A loading helper that sends the real one's stream in sixteen parts, one a second: an open of about
# sixteen seconds on a file that opens in a moment (long enough for a loaded machine's bus to show the
# dialog), and never the two seconds of silence after which the program stops a helper.
SLOW_HELPER = """#!/bin/sh
stream=$(mktemp)
"$(dirname "$0")/platewise-loader.real" "$@" >"$stream"
code=$?
size=$(stat -c %s "$stream")
part=$(( size / 16 + 1 ))
for i in $(seq 0 15); do
    sleep 1
    dd if="$stream" bs="$part" skip="$i" count=1 2>/dev/null
done
rm -f "$stream"
exit $code
"""


def read_opening(program, env):
    """The program on a file that takes seconds to open: its window shows at once, under a dialog that
    says what is being done and how far it is, then the categories are read."""
    folder = tempfile.TemporaryDirectory()
    source = os.path.dirname(program)
    for name in ["platewise", "mcm.mdb", "platewise.ini", "mxskin24.skn"]:
        shutil.copy2(os.path.join(source, name), folder.name)
    shutil.copy2(os.path.join(source, "platewise-loader"), os.path.join(folder.name, "platewise-loader.real"))
    helper = os.path.join(folder.name, "platewise-loader")
    with open(helper, "w", encoding="utf-8") as handle:
        handle.write(SLOW_HELPER)
    os.chmod(helper, 0o755)
    process = subprocess.Popen([os.path.join(folder.name, "platewise")], cwd=folder.name, env=env)
    try:
        dialog = wait_for(lambda: main_window(process.pid, "正在打开食物数据库"), "dialog 正在打开食物数据库", 30)
        window = main_window(process.pid)
        check(window is not None, "no main window behind the opening dialog")
        check(not descendants(window, pyatspi.ROLE_LIST_ITEM), "categories listed while the file opens")
        labels = [label.name for label in descendants(dialog, pyatspi.ROLE_LABEL)]
        check(any(name.startswith("正在") for name in labels), f"no step read in the opening dialog: {labels}")
        bars = descendants(dialog, pyatspi.ROLE_PROGRESS_BAR)
        check([bar.name for bar in bars] == ["打开进度"], f"progress bars read as {[bar.name for bar in bars]}")
        if bars:
            value = bars[0].queryValue()
            check(0 <= value.currentValue <= 100, f"progress reads {value.currentValue}")
        check(first_named(dialog, pyatspi.ROLE_PUSH_BUTTON, "退出程序(Q)") is not None
              or first_named(dialog, pyatspi.ROLE_PUSH_BUTTON, "退出程序") is not None,
              f"no button 退出程序 among {[b.name for b in descendants(dialog, pyatspi.ROLE_PUSH_BUTTON)]}")
        wait_for(lambda: descendants(main_window(process.pid), pyatspi.ROLE_LIST_ITEM),
                 "category in the list once the file is open", 60)
        check(main_window(process.pid, "正在打开食物数据库") is None, "the opening dialog stays after the open")
    finally:
        process.terminate()
        process.wait(timeout=30)
        folder.cleanup()


def start_x_server():
    """A virtual X server on the first free display; others may be running tests beside us."""
    read_end, write_end = os.pipe()
    server = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1024x768x24", "-nolisten", "tcp"],
                              pass_fds=[write_end], stderr=subprocess.DEVNULL)
    os.close(write_end)
    with os.fdopen(read_end) as display:
        number = display.readline().strip()
    if not number:
        sys.exit("FAIL: Xvfb did not start")
    return server, ":" + number


def run(program):
    server, display = start_x_server()
    home = tempfile.TemporaryDirectory()
    env = dict(os.environ, DISPLAY=display, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb",
               HOME=home.name, XDG_CONFIG_HOME=os.path.join(home.name, "config"),
               XDG_DATA_HOME=os.path.join(home.name, "data"))
    program = os.path.abspath(program)
    try:
        read_main(program, env, display)
        read_opening(program, env)
    finally:
        server.terminate()
        server.wait(timeout=30)
        home.cleanup()
    if failures:
        sys.exit(f"{len(failures)} failure(s)")
    print(f"PASS: the details panel reads as {len(EGG_DETAILS)} named values, the food and its category; "
          f"the plate's {len(PLATE_CONTROLS)} and the compare window's {len(COMPARE_CONTROLS) + len(COMPARE_CHOOSERS)} "
          f"controls read by name; the opening's progress reads by name")


def read_main(program, env, display):
    process = subprocess.Popen([program], cwd=os.path.dirname(program), env=env)
    try:
        window = wait_for(lambda: main_window(process.pid), "main window on the accessibility bus")
        wait_for(lambda: descendants(window, pyatspi.ROLE_LIST_ITEM), "category in the list")

        # An empty panel reads as the names alone.
        before = spoken(window)
        for name, _ in EGG_DETAILS:
            check(before.get(name) == [""], f"before a food is shown, {name} reads {before.get(name)}")
        everything = " ".join(f"{name} {' '.join(texts)}" for name, texts in before.items())
        check("鸡蛋平均值" not in everything, "a food is named before one is shown")

        # Type the name into the search box and press 查询, as a screen reader user does.
        edit = wait_for(lambda: descendants(window, pyatspi.ROLE_TEXT), "search box")[0]
        edit.queryEditableText().setTextContents("鸡蛋平均值")
        button = first_named(window, pyatspi.ROLE_PUSH_BUTTON, "查询")
        check(button is not None, "no button named 查询")
        action = button.queryAction()
        action.doAction(next(i for i in range(action.nActions) if action.getName(i) in ("Press", "press")))

        after = wait_for(lambda: (lambda r: r if "食物名称 鸡蛋平均值" in r else None)(spoken(window)),
                         "label named 食物名称 鸡蛋平均值")
        check("食品种类 蛋类" in after, f"no label named 食品种类 蛋类 among {sorted(after)}")
        for name, value in EGG_DETAILS:
            readings = after.get(name) or [""]
            check(len(readings) == 1 and readings[0].split("；")[0] == value,
                  f"{name} reads {after.get(name)}, not {value!r}")
        # The share of the reference, which the mouse sees in the tooltip, is read after the value.
        check(after.get("蛋白质（克）") == [f"12.6727；蛋白质 12.6727 g = 21% NRV {LABEL_NRV_YEAR}（每 100 克）"],
              f"protein's description reads {after.get('蛋白质（克）')}")
        read_plate(display, process.pid)
        read_history(display, process.pid)
        read_compare(display, process.pid)
        read_moved_row(display, process.pid)
        read_period(display, process.pid)
        read_user_foods(display, process.pid)
    finally:
        process.terminate()
        process.wait(timeout=30)


if __name__ == "__main__":
    run(sys.argv[1])
