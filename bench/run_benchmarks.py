#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Platewise developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Runs every lookup benchmark at every scale, beside mdbtools and SQLite, and writes the results table.

Called by bench/run-all.sh after the build. Generated files go to bench/out/ (git-ignored).
"""

import argparse
import datetime
import json
import os
import platform
import shutil
import statistics
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)

SEARCHES = [("common", "鱼", "a common single character"),
            ("rare", "麒麟", "a rare two-character text"),
            ("none", "鳄龟汤", "a text with no hit")]
NAME_SEARCHES = [("common", "鱼", "a common single character"),
                 ("pinyin", "yu", "pinyin letters"),
                 ("initials", "ql", "initials"),
                 ("none", "鳄龟汤", "a text with no hit")]
RANKING_COLUMN = "RiNeng"


def log(*args):
    print(*args, file=sys.stderr, flush=True)


def run(command, **kwargs):
    log("+", " ".join(str(c) for c in command))
    return subprocess.run(command, check=True, **kwargs)


# --- data --------------------------------------------------------------------------------------------

def make_csv(out, foods):
    """The CSV folder of a scale; made again only when missing."""
    csv_dir = os.path.join(out, "csv-%d" % foods)
    if not os.path.isfile(os.path.join(csv_dir, "PaiX.csv")):
        tmp = csv_dir + ".tmp"
        shutil.rmtree(tmp, ignore_errors=True)
        arguments = ["--foods", "0" if foods == 2180 else str(foods)]
        run([sys.executable, os.path.join(HERE, "data", "make_bench_data.py"), "--source",
             os.path.join(ROOT, "data", "food")] + arguments + [tmp])
        os.rename(tmp, csv_dir)
    return csv_dir


def make_databases(build, out, scales, formats):
    """CSV folders and .mdb files for every scale and format; made again only when missing."""
    mkdb = os.path.join(build, "bin", "platewise-mkdb")
    settings = os.path.join(ROOT, "data", "platewise.ini")
    made = {}
    for foods in scales:
        csv_dir = make_csv(out, foods)
        for fmt in formats:
            folder = os.path.join(out, "db-%d-%s" % (foods, fmt))
            os.makedirs(folder, exist_ok=True)
            mdb = os.path.join(folder, "mcm.mdb")
            if not os.path.isfile(mdb):
                run([mkdb, "--" + fmt, "--settings", settings, "--force", csv_dir, mdb + ".tmp"])
                os.rename(mdb + ".tmp", mdb)
            # The folder doubles as a program folder: settings, skin, the program and its helper.
            for name in ["platewise.ini", "mxskin24.skn"]:
                source = os.path.join(build, "bin", name)
                if os.path.isfile(source):
                    shutil.copy2(source, folder)
            for name in ["platewise-bench-startup", "platewise-loader"]:
                shutil.copy2(os.path.join(build, "bin", name), folder)
            made[(foods, fmt)] = folder
    return made


def tables_of(folder):
    """The category tables, in PaiX order, read back with mdbtools."""
    text = subprocess.run(["mdb-export", os.path.join(folder, "mcm.mdb"), "PaiX"], check=True,
                          capture_output=True, env=mdb_env(), text=True).stdout
    return [line.split(",")[0].strip('"') for line in text.splitlines()[1:] if line]


def mdb_env():
    env = dict(os.environ)
    env["MDB_JET3_CHARSET"] = "CP936"
    env["LC_ALL"] = "C.UTF-8"
    return env


# --- Google Benchmark runs -----------------------------------------------------------------------------

def google_benchmark(executable, folder, filter_, smoke, repetitions, env=None, extra=()):
    """Medians in ms and counters of one benchmark executable, by benchmark name."""
    result_file = os.path.join(folder, os.path.basename(executable) + "".join(extra).replace("-", "") + ".json")
    command = [executable, "--folder=" + folder, *extra, "--benchmark_filter=" + filter_,
               "--benchmark_out=" + result_file, "--benchmark_out_format=json"]
    if smoke:
        command += ["--benchmark_min_time=0.001", "--benchmark_repetitions=1"]
    else:
        command += ["--benchmark_repetitions=%d" % repetitions, "--benchmark_report_aggregates_only=true"]
    run(command, env=env, stdout=subprocess.DEVNULL)
    with open(result_file, encoding="utf-8") as handle:
        data = json.load(handle)
    results = {}
    for entry in data["benchmarks"]:
        if entry.get("error_occurred"):
            raise SystemExit("%s: %s" % (entry["name"], entry.get("error_message")))
        if not smoke and entry.get("aggregate_name") != "median":
            continue
        name = entry["run_name"].removesuffix("/real_time")
        counters = {k: v for k, v in entry.items()
                    if k in ("hits", "rows", "foods", "bytes", "formsMB", "formsColumns")}
        results[name] = {"ms": entry["real_time"], "iterations": entry["iterations"], **counters}
    return results


# --- whole commands ------------------------------------------------------------------------------------

def timed(command, runs, stdin_text=None, env=None):
    """Median wall time in ms of a command (output discarded) and its output of the last run."""
    times = []
    output = ""
    for _ in range(runs):
        start = time.perf_counter()
        completed = subprocess.run(command, input=stdin_text, capture_output=True, text=True, env=env)
        times.append((time.perf_counter() - start) * 1000)
        if completed.returncode != 0:
            raise SystemExit("%s failed: %s" % (command[0], completed.stderr))
        output = completed.stdout
    return statistics.median(times), output


def mdbtools_export_only(folder, runs):
    mdb = os.path.join(folder, "mcm.mdb")
    tables = ["PaiX"] + tables_of(folder)
    totals = []
    for _ in range(runs):
        totals.append(sum(timed(["mdb-export", mdb, t], 1, env=mdb_env())[0] for t in tables))
    return {"ms": statistics.median(totals), "tables": len(tables)}


def mdbtools(folder, runs):
    """mdb-export of every table, and mdb-sql's LIKE searches over every category."""
    mdb = os.path.join(folder, "mcm.mdb")
    env = mdb_env()
    categories = tables_of(folder)
    results = {}

    results["export"] = mdbtools_export_only(folder, runs)

    # Brackets: mdb-sql's lexer does not take bare non-ASCII names.
    baseline, _ = timed(["mdb-sql", "-P", "-H", "-F", mdb], runs, stdin_text="", env=env)
    results["sql-start"] = {"ms": baseline}
    for key, text, _ in SEARCHES:
        script = "".join("select * from [%s] where Name like '%%%s%%'\ngo\n" % (table, text)
                         for table in categories)
        ms, output = timed(["mdb-sql", "-P", "-H", "-F", mdb], runs, stdin_text=script, env=env)
        hits = sum(1 for line in output.splitlines() if line.strip())
        results["sql-search-" + key] = {"ms": ms, "hits": hits}
    return results


def peak_command(command):
    """The command run under /usr/bin/time, and the file it writes the peak resident memory (KiB) to. The
    rusage of a child of this script would count the script's own memory: the child is a copy of it
    until it starts the command."""
    report = os.path.join(HERE, "out", "peak-%d.txt" % os.getpid())
    return ["/usr/bin/time", "-f", "%M", "-o", report] + command, report


def read_peak(report):
    with open(report, encoding="utf-8") as handle:
        return int(handle.read().split()[-1]) / 1024


def mkdb_builds(build, out, scales, formats, runs):
    """platewise-mkdb from each scale's CSV folder to a new file, food check on: the input size, the
    median wall time and the median peak resident memory of the process."""
    mkdb = os.path.join(build, "bin", "platewise-mkdb")
    settings = os.path.join(ROOT, "data", "platewise.ini")
    results = []
    for foods in scales:
        csv_dir = make_csv(out, foods)
        size = sum(os.path.getsize(os.path.join(csv_dir, name)) for name in os.listdir(csv_dir))
        for fmt in formats:
            target = os.path.join(out, "mkdb-%d-%s.mdb" % (foods, fmt))
            log_path = target + ".log"
            times, memories = [], []
            output_size = 0
            # The largest input once: it takes about as long as everything else together.
            for _ in range(runs if foods <= 200000 else 1):
                log("+", mkdb, "--" + fmt, csv_dir)
                with open(log_path, "w", encoding="utf-8") as errors:
                    start = time.perf_counter()
                    command, report = peak_command([mkdb, "--" + fmt, "--settings", settings, "--force", csv_dir,
                                                    target])
                    process = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=errors)
                    _, status, _ = os.wait4(process.pid, 0)
                    times.append((time.perf_counter() - start) * 1000)
                if os.waitstatus_to_exitcode(status) != 0:
                    raise SystemExit("platewise-mkdb failed: " + open(log_path, encoding="utf-8").read())
                memories.append(read_peak(report))
                output_size = os.path.getsize(target)
                os.remove(target)
            results.append({"foods": foods, "format": fmt, "input": size, "output": output_size,
                            "ms": statistics.median(times), "mib": statistics.median(memories),
                            "runs": len(times)})
    return results


def start_once(probe, mode=None, size=None):
    """The ms from process start to the first painted window, and the probe's report split in fields."""
    command = [probe] + (["--" + mode, size] if mode else [])
    # The user's things of the runs' own: a user database another program set aside or holds would stop
    # the start at its message.
    home = os.path.join(HERE, "out", "user")
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen", XDG_DATA_HOME=os.path.join(home, "data"),
               XDG_CONFIG_HOME=os.path.join(home, "config"))
    start = time.time_ns()
    process = subprocess.Popen(command, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, env=env, text=True)
    output = process.stdout.read()
    _, status, _ = os.wait4(process.pid, 0)
    process.returncode = os.waitstatus_to_exitcode(status)
    fields = output.split()
    if len(fields) < 6 or fields[0] != "shown":
        raise SystemExit("%s did not report its window: %r" % (probe, output))
    if not mode and (int(fields[2]) <= 0 or int(fields[3]) <= 0):
        raise SystemExit("%s showed its window with empty choosers" % probe)
    return (int(fields[1]) - start) / 1e6, fields


def startup(folder, runs):
    """Median ms from process start to the program's first painted window, and the median peak memory in
    MiB."""
    probe = os.path.join(folder, "platewise-bench-startup")
    times, memories = [], []
    size = None
    for _ in range(runs):
        ms, fields = start_once(probe)
        times.append(ms)
        # The probe's own peak: the rusage of a child counts this script too, and the largest of its helpers.
        memories.append(int(fields[5]) / 1024)
        size = fields[4]
    return {"ms": statistics.median(times), "mib": statistics.median(memories), "size": size}


def starts_in_turn(folder, runs, size):
    """The program's start and the two reference windows', started in turn so that all three see the same
    machine: by mode ("program", "empty", "captions"), the median ms and the median peak memory in MiB."""
    probe = os.path.join(folder, "platewise-bench-startup")
    runs_of = {"program": [], "empty": [], "captions": []}
    for _ in range(runs):
        for mode, taken in runs_of.items():
            ms, fields = start_once(probe, None if mode == "program" else mode, size)
            taken.append((ms, int(fields[5]) / 1024))
    return {mode: {"ms": statistics.median(ms for ms, _ in taken),
                   "mib": statistics.median(mib for _, mib in taken)} for mode, taken in runs_of.items()}


def helper_peak(folder, runs):
    """Median peak resident memory in MiB of one loading helper streaming every table of the folder's file."""
    loader = os.path.join(folder, "platewise-loader")
    memories = []
    for _ in range(runs):
        # The helper reads the file the program opened, on a descriptor it inherits.
        with open(os.path.join(folder, "mcm.mdb"), "rb") as database:
            descriptor = database.fileno()
            command, report = peak_command([loader, "--fd", str(descriptor)])
            process = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                       pass_fds=(descriptor,))
            _, status, _ = os.wait4(process.pid, 0)
        if os.waitstatus_to_exitcode(status) != 0:
            raise SystemExit("%s failed on %s" % (loader, folder))
        memories.append(read_peak(report))
    return statistics.median(memories)


# --- report --------------------------------------------------------------------------------------------

def machine():
    cpu = "unknown"
    with open("/proc/cpuinfo", encoding="utf-8") as handle:
        for line in handle:
            if line.startswith("model name"):
                cpu = line.split(":", 1)[1].strip()
                break
    with open("/proc/meminfo", encoding="utf-8") as handle:
        memory = int(handle.readline().split()[1]) // 1024 // 1024
    debian = open("/etc/debian_version", encoding="utf-8").read().strip() \
        if os.path.exists("/etc/debian_version") else "?"
    def version(command):
        try:
            return subprocess.run(command, capture_output=True, text=True).stdout.strip().splitlines()[0]
        except (OSError, IndexError):
            return "?"
    return {
        "cpu": "%s, %d cores" % (cpu, os.cpu_count()),
        "memory": "%d GiB" % memory,
        "system": "Debian %s, Linux %s" % (debian, platform.release()),
        "sqlite": version(["sqlite3", "--version"]).split()[0] if shutil.which("sqlite3") else "library",
        "mdbtools": version(["mdb-sql", "--version"]),
        "commit": subprocess.run(["git", "-C", ROOT, "rev-parse", "--short", "HEAD"], capture_output=True,
                                 text=True).stdout.strip(),
    }


def fmt_ms(value):
    if value is None:
        return "–"
    if value >= 100:
        return "%.0f ms" % value
    if value >= 10:
        return "%.1f ms" % value
    if value >= 0.1:
        return "%.2f ms" % value
    return "%.1f µs" % (value * 1000)


def ratio(ours, theirs):
    if ours is None or theirs is None or theirs == 0:
        return "–"
    value = ours / theirs
    return "%.2f×" % value if value >= 0.1 else "1/%.0f" % (1 / value)


def verdict(ok):
    return "met" if ok else "**missed**"


HAND_MEASURED = "## Measured by hand"


def write_report(path, results, scales, smoke):
    m = machine()
    names = {2180: "sample (2,180)", 20000: "20,000", 200000: "200,000", 1000000: "1,000,000"}
    big = max(scales)
    small = min(scales)
    lines = []
    add = lines.append
    add("# Benchmark results")
    add("")
    add("Made by `bench/run-all.sh` on %s." % datetime.datetime.now().strftime("%Y-%m-%d %H:%M"))
    add("")
    add("| Machine | |")
    add("|---|---|")
    add("| CPU | %s |" % m["cpu"])
    add("| Memory | %s |" % m["memory"])
    add("| System | %s |" % m["system"])
    add("| Compared with | SQLite %s (library, in-memory copy), mdbtools %s |" % (m["sqlite"], m["mdbtools"]))
    add("| Commit | %s |" % m["commit"])
    add("| Load average when the run ended | %s |" % " ".join(open("/proc/loadavg").read().split()[:3]))
    add("")
    add("Every figure is the median of the repetitions (Google Benchmark, wall time; whole commands: "
        "median of runs). Databases: made by `platewise-mkdb` from the sample (`data/food`) and from "
        "synthetic tables of 20,000 and 200,000 foods (`bench/data/make_bench_data.py`), 18 "
        "categories, with the sample's proportions. Ratios are our time divided by theirs: below 1× we "
        "are faster. How the time is spent, and what was changed: "
        "[ANALYSIS.md](ANALYSIS.md).")
    add("")

    def get(foods, fmt, group, name, key="ms"):
        return results.get((foods, fmt), {}).get(group, {}).get(name, {}).get(key)

    def forms_ms(foods, fmt):
        """What opening spends on search forms: the names' and the other names'."""
        parts = [get(foods, fmt, "lookup", name) for name in ("open/search-forms", "open/other-names")]
        return None if parts[0] is None else parts[0] + (parts[1] or 0)

    # Targets.
    add("## Targets")
    add("")
    add("Before: the run of 2026-12-13 (commit 24b97dd), on this machine, where that run measured it.")
    add("")
    add("| Target | Before | Measured | |")
    add("|---|---|---|---|")
    gui = ["gui/search/common", "gui/search/rare", "gui/search/none", "gui/search/pinyin", "gui/category",
           "gui/food", "gui/ranking", "gui/plate/edit", "gui/compare/chart"]
    worst = max((get(small, "jet4", "gui", g) or 0, g) for g in gui)
    add("| Sample: every GUI path ≤ 16 ms | 4.59 ms | slowest: %s (%s) | %s |"
        % (fmt_ms(worst[0]), worst[1], verdict(worst[0] <= 16)))
    open_small = get(small, "jet4", "lookup", "open/whole")
    add("| Sample: opening ≤ 150 ms (Jet4) | 34.2 ms | %s | %s |" % (fmt_ms(open_small), verdict(open_small <= 150)))
    start_small = results.get((small, "jet4"), {}).get("startup", {}).get("ms")
    empty = results.get("starts", {}).get("empty", {})
    if start_small is not None:
        add("| Sample: start until the filled window is painted ≤ 100 ms | 174 ms | %s (a window of the same size "
            "with one line of Chinese text in the same font: %s) | %s |"
            % (fmt_ms(start_small), fmt_ms(empty.get("ms")), verdict(start_small <= 100)))
    starts = results.get("starts")
    if starts:
        program, one_line, captions = (starts[mode]["ms"] for mode in ("program", "empty", "captions"))
        add("| Sample: start within 1.15× of a window of the same size with one line of text | 1.40× (109 against "
            "78.0 ms) | %.2f× (%s against %s; a window with only the main window's captions: %.2f×, %s) | %s |"
            % (program / one_line, fmt_ms(program), fmt_ms(one_line), captions / one_line, fmt_ms(captions),
               verdict(program <= 1.15 * one_line)))
    # Own foods and dishes: 1,000 and 500 (three levels deep) in the user database.
    for scale, budget in [(small, 16)] + ([(big, 50)] if big != small else []):
        for key, label in (("gui/foods/search/common", "search box 鱼"), ("gui/foods/search/pinyin", "search box yu")):
            ms = get(scale, "jet4", "gui", key)
            if ms is not None:
                hits = get(scale, "jet4", "gui", key, "hits")
                add("| %s foods, 1,000 own foods and 500 dishes: compare window's %s ≤ %d ms | — | %s (%s hits) | %s |"
                    % (names[scale], label, budget, fmt_ms(ms), "{:,}".format(int(hits or 0)), verdict(ms <= budget)))
    for key, label, budget in (("gui/foods/open", "opening the list", 100), ("gui/foods/dish-edit",
                                                                              "a dish edit recomputed", 16)):
        ms = get(small, "jet4", "gui", key)
        if ms is not None:
            add("| Sample, 1,000 own foods and 500 dishes: %s ≤ %d ms | — | %s | %s |"
                % (label, budget, fmt_ms(ms), verdict(ms <= budget)))
    if big != small:
        search_big = get(big, "jet4", "gui", "gui/search/common")
        hits = get(big, "jet4", "gui", "gui/search/common", "hits")
        paths = [("gui/search/common", "search 鱼", "34.3 ms"), ("gui/category", "category pick", "12.5 ms"),
                 ("gui/food", "food pick", "0.34 ms"), ("gui/ranking", "nutrient pick", "67.6 ms"),
                 ("gui/search/none", "search with no hit", "9.34 ms")]
        for key, label, before in paths:
            ms = get(big, "jet4", "gui", key)
            if ms is None:
                continue
            rows = get(big, "jet4", "gui", key, "hits") or get(big, "jet4", "gui", key, "foods") or \
                get(big, "jet4", "gui", key, "rows")
            add("| %s foods: window path ≤ 16 ms: %s | %s | %s%s | %s |"
                % (names[big], label, before, fmt_ms(ms), " (%s rows)" % "{:,}".format(int(rows)) if rows else "",
                   verdict(ms <= 16)))
        add("| %s foods: search with thousands of hits ≤ 50 ms, food list filled | 34.3 ms | %s (%s hits) | %s |"
            % (names[big], fmt_ms(search_big), "{:,}".format(int(hits or 0)), verdict(search_big <= 50)))
        pinyin = get(big, "jet4", "gui", "gui/search/pinyin")
        if pinyin is not None:
            pinyin_hits = get(big, "jet4", "gui", "gui/search/pinyin", "hits")
            add("| %s foods: search by pinyin ≤ 50 ms, food list filled | 89.3 ms | %s (%s hits) | %s |"
                % (names[big], fmt_ms(pinyin), "{:,}".format(int(pinyin_hits or 0)), verdict(pinyin <= 50)))
        density = get(big, "jet4", "gui", "gui/ranking/density")
        if density is not None:
            add("| %s foods: ranking per 100 kcal of the largest category ≤ 16 ms | – | %s (%s rows) | %s |"
                % (names[big], fmt_ms(density),
                   "{:,}".format(int(get(big, "jet4", "gui", "gui/ranking/density", "rows") or 0)),
                   verdict(density <= 16)))
        plate_edit = get(big, "jet4", "gui", "gui/plate/edit")
        if plate_edit is not None:
            add("| %s foods: a plate of 200 foods recomputes its totals within 16 ms of an edit | – | %s | %s |"
                % (names[big], fmt_ms(plate_edit), verdict(plate_edit <= 16)))
        compare_chart = get(big, "jet4", "gui", "gui/compare/chart")
        if compare_chart is not None:
            add("| %s foods: drawing the compare chart of 4 foods < 16 ms | – | %s | %s |"
                % (names[big], fmt_ms(compare_chart), verdict(compare_chart < 16)))
        plate_open = get(big, "jet4", "gui", "gui/plate/open")
        if plate_open is not None:
            add("| %s foods: opening the plate window (200 foods) < 100 ms | – | %s | %s |"
                % (names[big], fmt_ms(plate_open), verdict(plate_open < 100)))
        for key, label, budget in (("gui/diary/day", "switching the day window to another day", 16),
                                   ("gui/diary/period/30", "the period window showing 30 days with its chart", 50),
                                   ("gui/diary/period/365", "the period window showing 365 days with its chart",
                                    200),
                                   ("gui/diary/open", "opening the day window", 100)):
            figure = get(big, "jet4", "gui", key)
            if figure is not None:
                add("| %s foods, five years of diary: %s ≤ %d ms | – | %s | %s |"
                    % (names[big], label, budget, fmt_ms(figure), verdict(figure <= budget)))
        for fmt, before in (("jet4", "1748 ms"), ("jet3", "1818 ms")):
            o = get(big, fmt, "lookup", "open/whole")
            one = get(big, fmt, "lookup", "open/one-helper")
            if o is not None:
                add("| %s foods: opening ≤ 1.0 s (%s) | %s | %s (with one loading helper: %s) | %s |"
                    % (names[big], fmt.capitalize(), before, fmt_ms(o), fmt_ms(one), verdict(o <= 1000)))
        s = results.get((big, "jet4"), {}).get("startup", {})
        if s:
            add("| %s foods: peak resident memory of the program ≤ 128 MiB | 313 MiB (program and helper) "
                "| %.0f MiB (one loading helper: %.0f MiB) | %s |"
                % (names[big], s.get("mib", 0), s.get("helper_mib", 0), verdict(s.get("mib", 0) <= 128)))
        o = get(big, "jet4", "lookup", "open/whole")
        forms = forms_ms(big, "jet4")
        if o and forms is not None:
            add("| %s foods: search forms < 10 %% of opening (Jet4) | – | %s (%.1f %%; the names' %s, the other "
                "names' %s) | %s |"
                % (names[big], fmt_ms(forms), 100 * forms / o, fmt_ms(get(big, "jet4", "lookup", "open/search-forms")),
                   fmt_ms(get(big, "jet4", "lookup", "open/other-names")), verdict(forms < 0.1 * o)))
        every = get(big, "jet4", "lookup", "open/whole/forms-of-every-text-column")
        lazy = get(big, "jet4", "lookup", "open/whole/forms-on-first-search")
        first = get(big, "jet4", "lookup", "search/first-after-open-without-forms")
        if o and every is not None and lazy is not None:
            mib = lambda key: get(big, "jet4", "lookup", key, "formsMB")
            every_mib, names_mib = mib("open/whole/forms-of-every-text-column"), mib("open/whole")
            # Opening's times differ by less than this machine's spread; the forms' memory is exact.
            add("| %s foods: search forms only for the searched columns (Jet4) | every text column: %s, "
                "%.1f MiB of forms | names at open: %s, %.1f MiB; none at open: %s, then %s for the first "
                "search | %s |"
                % (names[big], fmt_ms(every), every_mib or 0, fmt_ms(o), names_mib or 0, fmt_ms(lazy),
                   fmt_ms(first), verdict(names_mib is not None and every_mib is not None and names_mib < every_mib)))
    if big != small:
        floor = get(big, "jet4", "lookup", "floor/scan/none")
        none = get(big, "jet4", "lookup", "engine/search/none")
        if floor and none is not None:
            add("| %s foods: search with no hit ≤ 3× a plain scan of the folded names in memory | 9.43 ms "
                "| %s against %s (%.2f×) | %s |"
                % (names[big], fmt_ms(none), fmt_ms(floor), none / floor, verdict(none <= 3 * floor)))
    statements = [("search/common", "search"), ("search/rare", "search"), ("search/none", "search"),
                  ("ranking", None), ("details", None)]
    worst_sqlite = max(((get(f, "jet4", "lookup", "engine/" + s) or 0) / (get(f, "jet4", "lookup", "sqlite/" + s) or 1),
                        f, s) for f in scales for s, _ in statements)
    add("| Engine ≤ 1.5× SQLite in-memory, every statement and scale | 0.32× | worst %.2f× (%s, %s) | %s |"
        % (worst_sqlite[0], worst_sqlite[2], names[worst_sqlite[1]], verdict(worst_sqlite[0] <= 1.5)))
    worst_mdb = max(((get(f, "jet4", "lookup", "engine/search/" + k) or 0)
                     / (get(f, "jet4", "mdb", "sql-search-" + k) or 1), f, k)
                    for f in scales for k, _, _ in SEARCHES)
    add("| Engine ≥ 10× faster than `mdb-sql` (searches) | 1/31 | worst 1/%.0f (%s, %s) | %s |"
        % (1 / worst_mdb[0] if worst_mdb[0] else 0, worst_mdb[2], names[worst_mdb[1]],
           verdict(worst_mdb[0] <= 0.1)))
    user = results.get("userdata", {})
    if user:
        def user_ms(name):
            return user.get("userdata/" + name, {}).get("ms")
        full, empty, check = user_ms("open/five-years"), user_ms("open/empty"), user_ms("quick-check/five-years")
        if full is not None and empty is not None:
            add("| User database of five years: opening it with every owner ≤ 5 ms more than an empty one | – "
                "| %s against %s (+%s; its `quick_check` alone: %s) | %s |"
                % (fmt_ms(full), fmt_ms(empty), fmt_ms(full - empty), fmt_ms(check), verdict(full - empty <= 5)))
        edit = user_ms("plate/edit/five-years")
        if edit is not None:
            add("| User database of five years: a plate edit stored and the plate told ≤ 16 ms | – | %s | %s |"
                % (fmt_ms(edit), verdict(edit <= 16)))
        for key, label, limit in (("day", "another day's meals with their values (data part) ≤ 16 ms", 16),
                                  ("period-30", "a 30-day period with its averages and series ≤ 50 ms", 50),
                                  ("period-365", "a 365-day period with its averages and series ≤ 200 ms", 200)):
            figure = user_ms("diary/%s/five-years" % key)
            if figure is not None:
                add("| Diary of five years: %s | – | %s | %s |" % (label, fmt_ms(figure), verdict(figure <= limit)))
    builds = results.get("mkdb", [])
    if builds:
        peak = max(builds, key=lambda b: b["mib"])
        add("| `platewise-mkdb`: peak memory ≤ 256 MiB whatever the input | 455 MB at 200,000 | %.0f MiB (%s foods, %.0f MB of CSV) "
            "| %s |" % (peak["mib"], names[peak["foods"]], peak["input"] / 1e6, verdict(peak["mib"] <= 256)))
    if len(scales) > 1:
        # The last step, ×10 foods: at the sample's size fixed costs dominate.
        low, high = scales[-2], scales[-1]
        growth = []
        for key in ["open/whole", "engine/search/common", "engine/search/none", "engine/ranking", "engine/details"]:
            a, b = get(low, "jet4", "lookup", key), get(high, "jet4", "lookup", key)
            if a and b:
                growth.append((b / a, key))
        for key in gui:
            a, b = get(low, "jet4", "gui", key), get(high, "jet4", "gui", key)
            if a and b:
                growth.append((b / a, key))
        factor = high / low
        worst_growth = max(growth)
        least_growth = min(growth)
        add("| Cost grows linearly: ×8 to ×12 per ×%.0f foods (%s to %s), every engine and window path "
            "| worst ×31.5 (engine/ranking) | worst ×%.1f (%s); least ×%.1f (%s) | %s |"
            % (factor, names[low], names[high], worst_growth[0], worst_growth[1], least_growth[0], least_growth[1],
               verdict(worst_growth[0] <= factor * 1.2)))
    add("")

    # Opening.
    add("## Opening the database")
    add("")
    add("Until the first query can run: header and password check, the loading helpers (libmdb) "
        "streaming the tables, the snapshot built from the streams. From 4 MiB on, the program runs one "
        "helper per core (here two), each streaming a run of the tables, and parses each stream as it ends. "
        "The parts, each measured alone: one helper streaming every table, the snapshot built from that "
        "stream, and of that the search forms. `mdb-export`: every table, one process per table, output "
        "discarded (it checks no password and builds nothing).")
    add("")
    add("| Foods | Format | Opening | with one helper | header | one helper, every table | snapshot from stream "
        "| of which search forms | stream size | `mdb-export` all tables | ratio |")
    add("|---|---|---|---|---|---|---|---|---|---|---|")
    for foods in scales:
        for fmt in ("jet4", "jet3"):
            if (foods, fmt) not in results:
                continue
            o = get(foods, fmt, "lookup", "open/whole")
            e = get(foods, fmt, "mdb", "export")
            size = get(foods, fmt, "lookup", "open/helper", "bytes")
            add("| %s | %s | %s | %s | %s | %s | %s | %s | %s | %s | %s |" % (
                names[foods], fmt.capitalize(), fmt_ms(o), fmt_ms(get(foods, fmt, "lookup", "open/one-helper")),
                fmt_ms(get(foods, fmt, "lookup", "open/header")),
                fmt_ms(get(foods, fmt, "lookup", "open/helper")), fmt_ms(get(foods, fmt, "lookup", "open/stream")),
                fmt_ms(forms_ms(foods, fmt)),
                "%.1f MB" % (size / 1e6) if size else "–", fmt_ms(e), ratio(o, e)))
    add("")

    # Statements.
    add("## Statements (engine), beside SQLite and mdb-sql")
    add("")
    add("Per statement, on the snapshot (Jet4 file): the statement as the program sends it, then every "
        "selected row read as the program reads it (the name; for the ranking the name and the "
        "value; for the details every column). A search runs once per category (18 statements). "
        "SQLite: the same `SELECT *` statements on an in-memory copy of the same tables, prepared each "
        "time, rows read as text. `mdb-sql`: one process reading the 18 statements from its standard "
        "input, so its time includes its start and the file's catalog (`mdb-sql` alone, with no "
        "statement: shown in the last row). `mdb-sql` has no ORDER BY, so the ranking cannot be run "
        "with it; its LIKE is byte-wise, which finds the same rows for Chinese text.")
    add("")
    add("| Foods | Statement | Rows | Engine | SQLite | ratio | `mdb-sql` | ratio |")
    add("|---|---|---|---|---|---|---|---|")
    labels = {"search/common": "search %s (every category)" % SEARCHES[0][1],
              "search/rare": "search %s (every category)" % SEARCHES[1][1],
              "search/none": "search %s, no hit (every category)" % SEARCHES[2][1],
              "ranking": "ranking of the largest category by %s" % RANKING_COLUMN,
              "details": "one food's details"}
    for foods in scales:
        for s, _ in statements:
            ours = get(foods, "jet4", "lookup", "engine/" + s)
            lite = get(foods, "jet4", "lookup", "sqlite/" + s)
            rows = get(foods, "jet4", "lookup", "engine/" + s, "hits") or get(foods, "jet4", "lookup", "engine/" + s, "rows")
            if s.startswith("search/"):
                key = s.split("/")[1]
                mdb = get(foods, "jet4", "mdb", "sql-search-" + key)
                mdb_hits = get(foods, "jet4", "mdb", "sql-search-" + key, "hits")
                rows_text = "{:,}".format(int(rows or 0))
                if mdb_hits is not None and mdb_hits != rows:
                    rows_text += " (mdb-sql: {:,})".format(mdb_hits)
                mdb_text, mdb_ratio = fmt_ms(mdb), ratio(ours, mdb)
            else:
                rows_text = "{:,}".format(int(rows)) if rows else "1"
                mdb_text, mdb_ratio = ("no ORDER BY", "–") if s == "ranking" else ("–", "–")
            add("| %s | %s | %s | %s | %s | %s | %s | %s |" % (names[foods], labels[s], rows_text, fmt_ms(ours),
                                                             fmt_ms(lite), ratio(ours, lite), mdb_text, mdb_ratio))
        add("| %s | `mdb-sql` start, no statement | | | | | %s | |"
            % (names[foods], fmt_ms(get(foods, "jet4", "mdb", "sql-start"))))
    add("")

    # The name search with pinyin and variants.
    add("## The name search with pinyin and variants")
    add("")
    add("The window's search function (`NameSearch`, also `platewise-query --search`) with both "
        "`[search]` settings on: `select * from PaiX`, then one MATCHES statement per category, every "
        "hit's name read. Beside it the plain LIKE search of the same text where there is one.")
    add("")
    add("| Foods | Text | Hits | Name search | plain LIKE search |")
    add("|---|---|---|---|---|")
    for foods in scales:
        for key, text, what in NAME_SEARCHES:
            ours = get(foods, "jet4", "lookup", "engine/namesearch/" + key)
            hits = get(foods, "jet4", "lookup", "engine/namesearch/" + key, "hits")
            plain = get(foods, "jet4", "lookup", "engine/search/" + key)
            add("| %s | %s (%s) | %s | %s | %s |" % (names[foods], text, what, "{:,}".format(int(hits or 0)),
                                                   fmt_ms(ours), fmt_ms(plain) if plain is not None else "–"))
    add("")

    # GUI.
    add("## The main window, end to end (offscreen)")
    add("")
    add("From the user's action on the real widgets until the window has handled the resulting events "
        "and painted (Qt offscreen platform, Jet4 file). Target on the sample: 16 ms.")
    add("")
    add("| Foods | search %s: click on 按钮1 until the first hit's details are shown | search %s | "
        "search %s (no hit, message) | category pick until the food list is filled | food pick until its "
        "details are shown | nutrient pick until the ranking list is filled |"
        % (SEARCHES[0][1], SEARCHES[1][1], SEARCHES[2][1]))
    add("|---|---|---|---|---|---|---|")
    for foods in scales:
        def cell(name, counter=None):
            v = get(foods, "jet4", "gui", name)
            n = get(foods, "jet4", "gui", name, counter) if counter else None
            return fmt_ms(v) + (" ({:,} rows)".format(int(n)) if n else "")
        add("| %s | %s | %s | %s | %s | %s | %s |" % (names[foods], cell("gui/search/common", "hits"),
                                                   cell("gui/search/rare", "hits"), cell("gui/search/none"),
                                                   cell("gui/category", "foods"), cell("gui/food"),
                                                   cell("gui/ranking", "rows")))
    add("")
    # Start-up.
    add("## The program's start")
    add("")
    add("From process start until the main window is first painted with its choosers filled "
        "(skin, database opened, choosers filled), and the peak resident memory of the program's process "
        "(its own, without the loading helpers); beside it, one loading helper streaming every table of the "
        "same file (the program runs one per core, up to 4, for a file of 4 MiB or more), a window of "
        "the same size showing one line of Chinese text in the program's font, and one showing the main "
        "window's captions as plain labels where the main window has them, in its fonts, and nothing else "
        "(offscreen). Where the start goes: [ANALYSIS.md](ANALYSIS.md#the-start).")
    add("")
    add("| Foods | Start until shown | Peak memory | One loading helper: peak memory "
        "| Window with one line of text: start | its memory | Window with the captions only: start |")
    add("|---|---|---|---|---|---|---|")
    empty = results.get("starts", {}).get("empty", {})
    captions = results.get("starts", {}).get("captions", {})
    for foods in scales:
        s = results.get((foods, "jet4"), {}).get("startup", {})
        add("| %s | %s | %.0f MiB | %.0f MiB | %s | %.0f MiB | %s |"
            % (names[foods], fmt_ms(s.get("ms")), s.get("mib", 0), s.get("helper_mib", 0),
               fmt_ms(empty.get("ms")), empty.get("mib", 0), fmt_ms(captions.get("ms"))))
    add("")

    # The user database.
    if user:
        add("## The user database")
        add("")
        add("`platewise-bench-userdata`: the user database (SQLite, WAL) holding five years of a user's data "
            "(1,825 days of 20 foods in the diary, `meal_item`, 36,500 rows, five foods in each meal; 200 "
            "units, 50 recent and 1,000 starred foods, today's lunch of 20 foods) against an empty one: "
            "opening it with the four owners, as the program starts (the integrity check `PRAGMA quick_check` "
            "included, and alone beside it), and one amount typed on the plate until it is committed and the "
            "plate's `changed()` emitted.")
        add("")
        add("| Database | Opening with every owner | `quick_check` alone | Plate edit |")
        add("|---|---|---|---|")
        for label, key, edit_key in (("empty (a plate of one food for the edit)", "empty", "one-food"),
                                     ("five years", "five-years", "five-years")):
            add("| %s | %s | %s | %s |" % (label, fmt_ms(user_ms("open/" + key)), fmt_ms(user_ms("quick-check/" + key)),
                                           fmt_ms(user_ms("plate/edit/" + edit_key))))
        add("")
        add("The diary of the five years, its foods' values from a catalogue in memory of the 1,000 foods it "
            "names (the data part of what the day and period windows show; drawing not included): another "
            "day's four meals read with their values and totalled, the same through four meals' `setDay`, a "
            "30-day and a 365-day `Diary::period()` with `PeriodMath::summarize()` and the daily series of "
            "energy, and the 365 days read alone.")
        add("")
        add("| Another day | Four meals' `setDay` | 30 days | 365 days | 365 days, read alone |")
        add("|---|---|---|---|---|")
        add("| %s | %s | %s | %s | %s |" % tuple(fmt_ms(user_ms("diary/%s/five-years" % key)) for key in
                                              ("day", "switch-day", "period-30", "period-365", "period-365-read")))
        add("")

    # Building the database.
    if builds:
        add("## Building a database: `platewise-mkdb`")
        add("")
        add("From a CSV folder (`bench/data/make_bench_data.py`) to a new file, the food table check "
            "included, standard error not a terminal (no progress line): wall time and peak resident "
            "memory of the process (`/usr/bin/time`). Median of the runs; 1,000,000 foods: one run, and "
            "only in the full run.")
        add("")
        add("| Foods | CSV input | Format | Time | Input per second | Peak memory | File written | Runs |")
        add("|---|---|---|---|---|---|---|---|")
        for b in builds:
            add("| %s | %.1f MB | %s | %s | %.1f MB/s | %.0f MiB | %.1f MB | %d |" % (
                names[b["foods"]], b["input"] / 1e6, b["format"].capitalize(), fmt_ms(b["ms"]),
                b["input"] / 1e6 / (b["ms"] / 1000) if b["ms"] else 0, b["mib"], b["output"] / 1e6, b["runs"]))
        add("")

    # Growth.
    if len(scales) > 1:
        add("## Cost against size")
        add("")
        add("Time at each scale divided by the time on the sample. Linear growth would be ×%.1f at "
            "20,000 foods and ×%.0f at 200,000." % (20000 / 2180, 200000 / 2180))
        add("")
        add("| Measure | " + " | ".join(names[f] for f in scales) + " | ×growth per ×10 foods (last step) |")
        add("|---|" + "---|" * (len(scales) + 1))
        rows = [("lookup", "open/whole", "opening (Jet4)"), ("lookup", "engine/search/common", "engine: search %s" % SEARCHES[0][1]),
                ("lookup", "engine/search/none", "engine: search, no hit"),
                ("lookup", "engine/ranking", "engine: ranking"), ("lookup", "engine/details", "engine: details"),
                ("gui", "gui/search/common", "window: search %s" % SEARCHES[0][1]),
                ("gui", "gui/category", "window: category pick"), ("gui", "gui/ranking", "window: nutrient pick")]
        for group, key, label in rows:
            values = [get(f, "jet4", group, key) for f in scales]
            cells = [fmt_ms(v) for v in values]
            step = "%.1f" % (values[-1] / values[-2]) if values[-1] and values[-2] else "–"
            add("| %s | %s | ×%s |" % (label, " | ".join(cells), step))
        add("")

    add("Regenerate: `bench/run-all.sh` (about a quarter of an hour; `--smoke` for a quick check that "
        "everything builds and runs). It keeps the section \"%s\" below as it is." % HAND_MEASURED[3:])
    # Runs this script cannot repeat (by hand, at scales it does not build) are kept from the file it replaces.
    kept = hand_measured(path)
    if kept:
        add("")
        lines.extend(kept)
    with open(path, "w", encoding="utf-8") as handle:
        handle.write("\n".join(lines) + "\n")


def hand_measured(path):
    """The lines of the section HAND_MEASURED and all that follows it in an earlier report, or none."""
    try:
        with open(path, encoding="utf-8") as handle:
            earlier = handle.read().splitlines()
    except FileNotFoundError:
        return []
    for index, line in enumerate(earlier):
        if line.strip() == HAND_MEASURED:
            return earlier[index:]
    return []


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", required=True)
    parser.add_argument("--smoke", action="store_true")
    parser.add_argument("--repetitions", type=int, default=5)
    parser.add_argument("--runs", type=int, default=5, help="runs of each whole command")
    args = parser.parse_args()
    out = os.path.join(HERE, "out")
    os.makedirs(out, exist_ok=True)
    scales = [2180] if args.smoke else [2180, 20000, 200000]
    runs = 1 if args.smoke else args.runs
    bin_dir = os.path.join(args.build, "bin")
    folders = make_databases(args.build, out, scales, ["jet4", "jet3"])

    results = {}
    for (foods, fmt), folder in sorted(folders.items()):
        log("== %d foods, %s" % (foods, fmt))
        entry = results.setdefault((foods, fmt), {})
        # The statements run on the snapshot, the same for both formats: Jet3 measures opening only.
        filter_ = "." if fmt == "jet4" else "open/"
        entry["lookup"] = google_benchmark(os.path.join(bin_dir, "platewise-bench-lookup"), folder, filter_,
                                           args.smoke, args.repetitions)
        entry["mdb"] = mdbtools(folder, runs) if fmt == "jet4" else {
            "export": mdbtools_export_only(folder, runs)}
        if fmt == "jet4":
            entry["gui"] = google_benchmark(os.path.join(bin_dir, "platewise-bench-gui"), folder, ".", args.smoke,
                                            args.repetitions, env=dict(os.environ, QT_QPA_PLATFORM="offscreen"))
            entry["startup"] = startup(folder, runs)
            entry["startup"]["helper_mib"] = helper_peak(folder, runs)
    log("== platewise-mkdb")
    results["mkdb"] = mkdb_builds(args.build, out, scales if args.smoke else scales + [1000000],
                                  ["jet4", "jet3"], runs)
    log("== the user database")
    results["userdata"] = google_benchmark(os.path.join(bin_dir, "platewise-bench-userdata"), out, ".", args.smoke,
                                           args.repetitions)
    size = results[(scales[0], "jet4")]["startup"]["size"]
    # A longer series: the ratio moves with the machine's load by more than the target's margin.
    results["starts"] = starts_in_turn(folders[(scales[0], "jet4")], 1 if args.smoke else max(runs, 31), size)

    # Kept first: a fault in the report does not lose a quarter of an hour of measuring.
    with open(os.path.join(out, "results.json"), "w", encoding="utf-8") as handle:
        json.dump({"%s" % (k,): v for k, v in results.items()}, handle, indent=1, ensure_ascii=False)
    target = os.path.join(out, "RESULTS-smoke.md") if args.smoke else os.path.join(HERE, "RESULTS.md")
    write_report(target, results, scales, args.smoke)
    log("wrote", target)
    return 0


if __name__ == "__main__":
    sys.exit(main())
