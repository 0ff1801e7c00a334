#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Platewise developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""Starts the program and reads its details panel through AT-SPI: the names and texts a screen reader
speaks, before and after a food is shown. Run by read-details.sh inside a D-Bus session; it starts
its own Xvfb."""

import os
import subprocess
import sys
import time

import pyatspi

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
    ("硒（毫克）", ""),
]

failures = []


def check(condition, message):
    if not condition:
        failures.append(message)
        print("FAIL: " + message)


def wait_for(find, what, seconds=60):
    """Asks again until the program answers: it starts and loads in another process."""
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        try:
            found = find()
        except Exception:  # the program is still registering on the bus
            found = None
        if found:
            return found
        time.sleep(0.2)
    sys.exit(f"FAIL: no {what} within {seconds} s")


def main_window(pid):
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.get_process_id() == pid:
            for child in app:
                if child is not None and child.name == WINDOW_TITLE:
                    return child
    return None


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
    env = dict(os.environ, DISPLAY=display, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb")
    program = os.path.abspath(program)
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
            check(after.get(name) == [value], f"{name} reads {after.get(name)}, not {value!r}")
    finally:
        process.terminate()
        process.wait(timeout=30)
        server.terminate()
        server.wait(timeout=30)
    if failures:
        sys.exit(f"{len(failures)} failure(s)")
    print(f"PASS: the details panel reads as {len(EGG_DETAILS)} named values, the food and its category")


if __name__ == "__main__":
    run(sys.argv[1])
