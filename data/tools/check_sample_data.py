#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Platewise developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Checks the sample food CSVs against the source tables they were made from, and optionally the
mcm.mdb built from them (read back with mdbtools). The 24 nutrients come from the derived table, the
further ones (saturated fat, sugar, vitamin C ...) from the full table, every value compared.

Exit code 0: all checks pass; 1: a fault (each is listed); 77: opencc is missing, so the name
and regeneration checks could not run (the others did and passed).
"""

import argparse
import csv
import decimal
import io
import os
import pathlib
import re
import shutil
import struct
import subprocess
import sys
import tempfile

HERE = pathlib.Path(__file__).resolve().parent

# Column, source field. Kept apart from the generator's table on purpose: a slip in one shows.
FOOD_HEADER = (
    "Name:text,BieM:text,SheB:single,RiNeng:single,WeiE:single,ShuiF:single,DanGC:single,DanBZ:single,"
    "Jia:single,ZhiF:single,Na:single,TangL:single,Gai:single,QiangWS:single,Mei:single,"
    "HuLBS:single,Tie:single,VA:single,Meng:single,ShiHC:single,Xing:single,WeiB1:single,"
    "Tong:single,WeiB2:single,Ling:single,WeiPP:single,Xi:single"
)
# The further nutrients after Xi, each with its field of the full source table, in the field's unit.
EXTRA_FIELDS = [
    ("BaoHZF", "飽和脂肪(g)"), ("FanSZF", "反式脂肪(mg)"), ("DanBBH", "脂肪酸M總量(mg)"),
    ("DuoBBH", "脂肪酸P總量(mg)"), ("ZongT", "糖質總量(g)"), ("WeiC", "維生素C(mg)"),
    ("WeiB6", "維生素B6(mg)"), ("WeiB12", "維生素B12(ug)"), ("YeS", "葉酸(ug)"),
    ("WeiD", "維生素D總量(ug)"), ("WeiK1", "維生素K1(ug)"),
]
BASE_COLUMNS = len(FOOD_HEADER.split(","))
FOOD_HEADER += "".join(",%s:single" % column for column, _ in EXTRA_FIELDS)
SOURCE_FIELDS = {
    "SheB": "edible_pct", "RiNeng": "energy_kj", "WeiE": "vitamin_e_total_mg",
    "ShuiF": "water_g", "DanGC": "cholesterol_mg", "DanBZ": "protein_g", "Jia": "k_mg",
    "ZhiF": "fat_g", "Na": "na_mg", "TangL": "carbohydrate_g", "Gai": "ca_mg",
    "QiangWS": "fibre_g", "Mei": "mg_mg", "HuLBS": "carotene_ug", "Tie": "fe_mg",
    "VA": "vitamin_a_re_ug", "Meng": "mn_mg", "ShiHC": "retinol_ug", "Xing": "zn_mg",
    "WeiB1": "thiamin_b1_mg", "Tong": "cu_mg", "WeiB2": "riboflavin_b2_mg", "Ling": "p_mg",
    "WeiPP": "niacin_mg", "Xi": "se_ug",
}
# The ranking names the program knows, and the food column each one ranks by.
RANKING_COLUMNS = {
    "热能": "RiNeng", "维生素E": "WeiE", "水分": "ShuiF", "胆固醇": "DanGC", "蛋白质": "DanBZ",
    "钾": "Jia", "脂肪": "ZhiF", "钠": "Na", "糖类": "TangL", "钙": "Gai", "纤维素": "QiangWS",
    "镁": "Mei", "胡萝卜素": "HuLBS", "铁": "Tie", "VA当量": "VA", "锰": "Meng",
    "视黄醇当量": "ShiHC", "锌": "Xing", "维生素B1": "WeiB1", "维生素B2": "WeiB2", "铜": "Tong",
    "磷": "Ling", "维生素PP": "WeiPP", "硒": "Xi",
}
# Other names that must be there: a food, and names of its BieM in this order (not necessarily
# next to each other). The source's 俗名 split and converted, and the mainland names list.
EXPECTED_ALIASES = [
    ("北蕉平均值", ["香蕉"]),
    ("胡瓜", ["黄瓜"]),
    ("全脂浓稠发酵乳", ["优酪乳", "酸奶"]),
    ("全脂凝态发酵乳", ["优格", "酸奶"]),
    ("奇异果", ["猕猴桃"]),
    ("大西洋鲑鱼生鱼片", ["三文鱼"]),
    ("青花菜(2021年取样)", ["青花菜", "绿花菜", "美国花菜", "花菜苔", "青菜苔", "西兰花"]),
    ("马铃薯", ["洋芋", "土豆"]),
    ("带壳花生(生)", ["土豆", "长生果", "落花生"]),
    ("牛奶凤梨", ["旺来", "菠萝"]),
    ("花椰菜", ["花菜", "菜花"]),
    ("白饭", ["米饭"]),
    ("酪梨(绿皮)", ["牛油果", "牛油梨", "黄油果", "黄油梨", "油梨", "鳄梨", "幸福果"]),
    ("牛番茄", ["柑仔蜜", "甘仔蜜", "草柿", "番柿", "西红柿", "六月柿", "臭柿仔"]),
    ("南华蕉", ["香蕉", "甘蕉", "芭蕉"]),
    ("香菇(大)", ["冬菇", "北菇", "花菇", "厚菇", "毛菇", "椎茸", "香蕈", "香信", "香椹"]),
    ("星斑真鲳", ["花鲳"]),
    ("切片干酪", ["起司", "芝士", "乳酪", "奶酪"]),
    ("鸡水波蛋", []),
    ("香鱼", ["Ayu", "年鱼"]),
    ("虱目鱼(2月)", ["国姓鱼", "麻虱目仔", "虱目", "麻虱目"]),
    ("山苏菜", ["雀巢羊齿", "鸟巢羊齿", "歪头菜"]),
]
ALIAS_SEPARATORS = ",、，"
NOT_IN_A_NAME = re.compile(r'[()（）"/;；]')
PLAIN_NUMBER = re.compile(r"^-?(0|[1-9][0-9]*)(\.[0-9]*[1-9])?$")
QUOTED_EMPTY = re.compile(r'(^|,)""(,|$)')


class Faults:
    def __init__(self):
        self.items = []

    def add(self, message):
        self.items.append(message)

    def expect(self, condition, message):
        if not condition:
            self.add(message)
        return condition


def single(value):
    return struct.unpack("<f", struct.pack("<f", float(value)))[0]


def single_gives_back(text):
    """True when some decimal that reads back to text's Single has exactly text's value."""
    stored = single(text)
    for digits in range(1, 10):
        candidate = "%.*g" % (digits, stored)
        if single(candidate) == stored:
            return decimal.Decimal(candidate) == decimal.Decimal(text)
    return False


def significant_digits(text):
    digits = text.lstrip("-").replace(".", "").lstrip("0")
    return len(digits.rstrip("0")) if "." not in text else len(digits)


def in_gbk(ch):
    try:
        ch.encode("gbk")
        return True
    except UnicodeEncodeError:
        return False


def read_source(path):
    with open(path, newline="", encoding="utf-8") as f:
        return list(csv.DictReader(f))


def read_table(path, faults):
    raw = path.read_bytes()
    faults.expect(not raw.startswith(b"\xef\xbb\xbf"), "%s: starts with a byte order mark" % path.name)
    faults.expect(b"\r" not in raw, "%s: has CR line ends" % path.name)
    faults.expect(raw.endswith(b"\n"), "%s: last line not terminated" % path.name)
    text = raw.decode("utf-8")
    for number, line in enumerate(text.split("\n"), 1):
        faults.expect(not QUOTED_EMPTY.search(line), "%s:%d: quoted empty cell" % (path.name, number))
    return list(csv.reader(io.StringIO(text, newline="")))


def read_mainland(path):
    """(line number, pattern, names) of each line of the mainland names list."""
    entries = []
    for number, line in enumerate(path.read_text(encoding="utf-8").split("\n"), 1):
        fields = line.split("#", 1)[0].split()
        if fields:
            entries.append((number, fields[0], fields[1:]))
    return entries


def matches(pattern, name):
    if len(pattern) > 1 and pattern[0] == "*" and pattern[-1] == "*":
        return pattern[1:-1] in name
    if pattern[-1] == "*":
        return name.startswith(pattern[:-1])
    if pattern[0] == "*":
        return name.endswith(pattern[1:])
    return name == pattern


def check_aliases(tables, mainland_path, faults):
    """Checks the BieM cells, and that the mainland names list fits the sample's foods."""
    other_names = {}
    for table, rows in tables.items():
        for row in rows:
            if len(row) < 2:
                continue
            where = "%s %s BieM" % (table, row[0])
            names = [n for n in re.split("[%s]" % ALIAS_SEPARATORS, row[1])] if row[1] else []
            faults.expect(all(n.strip() == n and n for n in names), "%s: an empty or padded name in %r"
                          % (where, row[1]))
            faults.expect(len(set(names)) == len(names), "%s: a name twice in %r" % (where, row[1]))
            faults.expect(row[0] not in names, "%s: the food's own name" % where)
            faults.expect(not any(NOT_IN_A_NAME.search(n) for n in names), "%s: a bracket, quote or "
                          "separator left in %r" % (where, row[1]))
            other_names.setdefault(row[0], names)
    for food, expected in EXPECTED_ALIASES:
        names = other_names.get(food)
        if not faults.expect(names is not None, "no food %s" % food):
            continue
        found = [n for n in names if n in expected]
        faults.expect(found == expected if expected else names == [],
                      "%s: other names %s, expected %s among them in this order" % (food, names, expected))

    lines = read_mainland(mainland_path)
    patterns = [pattern for _, pattern, _ in lines]
    for number, pattern, names in lines:
        where = "%s:%d" % (mainland_path.name, number)
        faults.expect(names, "%s: %s without names" % (where, pattern))
        faults.expect(patterns.count(pattern) == 1, "%s: %s on more than one line" % (where, pattern))
        matched = [food for food in other_names if matches(pattern, food)]
        faults.expect(matched, "%s: %s names no food of the sample" % (where, pattern))
        for food in matched:
            faults.expect(food not in names, "%s: gives %s its own name" % (where, food))
            missing = [n for n in names if n not in other_names[food]]
            faults.expect(not missing, "%s: %s lacks %s in BieM" % (where, food, missing))
    foods = sum(1 for food in other_names if any(matches(p, food) for p in patterns))
    faults.expect(foods >= 150, "the mainland names list names %d foods, fewer than 150" % foods)
    print("checked the other names of %d foods, %d of them named by %d lines of %s"
          % (sum(1 for n in other_names.values() if n), foods, len(lines), mainland_path.name),
          file=sys.stderr)


def glob_matches(pattern, name):
    """A thesaurus pattern: a name, * standing for any text anywhere in it."""
    return re.fullmatch(".*".join(re.escape(part) for part in pattern.split("*")), name) is not None


def check_thesaurus(tables, path, faults):
    """Checks the thesaurus: every pattern names a food of the sample, a regional name is an other
    name of every food its line names, a variant is one character for another, and its words cover
    every category."""
    other_names = {}
    category_of = {}
    for table, rows in tables.items():
        for row in rows:
            if len(row) >= 2:
                other_names[row[0]] = re.split("[%s]" % ALIAS_SEPARATORS, row[1]) if row[1] else []
                category_of.setdefault(row[0], table)
    section = None
    words = set()
    covered = set()
    lines = 0
    for number, line in enumerate(path.read_text(encoding="utf-8").split("\n"), 1):
        where = "%s:%d" % (path.name, number)
        line = line.split("#", 1)[0].strip()
        if not line:
            continue
        if line.startswith("[") and line.endswith("]"):
            section = line[1:-1].strip()
            faults.expect(section in ("words", "variants") or section.startswith("regional "),
                          "%s: unknown section %s" % (where, line))
            continue
        word, equals, right = (part.strip() for part in line.partition("="))
        if not faults.expect(equals and word and right, "%s: expected word = patterns" % where):
            continue
        lines += 1
        if section == "variants":
            faults.expect(len(word) == 1 and len(right) == 1 and word != right,
                          "%s: a variant is one character for another" % where)
            continue
        faults.expect(section is not None, "%s: a line outside a section" % where)
        key = (section, word.casefold())
        faults.expect(key not in words, "%s: %s on more than one line" % (where, word))
        words.add(key)
        for pattern in right.split():
            matched = [food for food in other_names if glob_matches(pattern, food)]
            faults.expect(matched, "%s: %s names no food of the sample" % (where, pattern))
            if section == "words":
                covered.update(category_of[food] for food in matched)
            else:
                lacking = [food for food in matched if word not in other_names[food]]
                faults.expect(not lacking, "%s: %s lacks the other name %s" % (where, lacking, word))
    missing = [table for table in tables if table not in covered]
    faults.expect(not missing, "%s: no word names a food of %s" % (path.name, missing))
    print("checked %d lines of %s" % (lines, path.name), file=sys.stderr)


def read_pagoda_rows(path):
    """(line number, cells) of each row of a pagoda CSV, its # comment lines left out."""
    lines = path.read_text(encoding="utf-8").split("\n")
    kept = [(number, line) for number, line in enumerate(lines, 1) if line and not line.startswith("#")]
    rows = csv.reader(io.StringIO("\n".join(line for _, line in kept), newline=""))
    return [(number, row) for (number, _), row in zip(kept, rows)]


def check_pagoda(tables, groups_path, ranges_path, faults):
    """Checks the pagoda groups: every category of the sample is given a group, every food named is a
    food of its category (once, and in a group other than its category's), every group is one of the
    ranges the program is built with that foods can be in."""
    ranges = read_pagoda_rows(ranges_path)
    faults.expect(ranges and ranges[0][1] == ["key", "name", "low_g", "high_g", "parent", "measure", "note"],
                  "%s: header" % ranges_path.name)
    keys = {}
    for number, row in ranges[1:]:
        if faults.expect(len(row) == 7, "%s:%d: expected 7 cells" % (ranges_path.name, number)):
            keys[row[0]] = row
    for key, row in keys.items():
        faults.expect(row[5] in ("foods", "sum", "sodium"), "%s: %s: unknown measure" % (ranges_path.name, key))
        faults.expect(not row[4] or row[4] in keys, "%s: %s: unknown parent" % (ranges_path.name, key))
        if row[5] == "sum":
            faults.expect(all(part in keys for part in row[6].split()), "%s: %s: unknown part" % (ranges_path.name, key))
    food_groups = {key for key, row in keys.items() if row[5] != "sum"}

    rows = read_pagoda_rows(groups_path)
    faults.expect(rows and rows[0][1] == ["category", "food", "group"], "%s: header" % groups_path.name)
    of_category = {}
    named = set()
    for number, row in rows[1:]:
        where = "%s:%d" % (groups_path.name, number)
        if not faults.expect(len(row) == 3, "%s: expected 3 cells" % where):
            continue
        category, food, group = row
        faults.expect(group in food_groups, "%s: %s is no group a food can be in" % (where, group))
        if not faults.expect(category in tables, "%s: %s is no category of the sample" % (where, category)):
            continue
        if not food:
            faults.expect(category not in of_category, "%s: %s given a group twice" % (where, category))
            of_category[category] = group
            continue
        faults.expect(any(r and r[0] == food for r in tables[category]),
                      "%s: %s is no food of %s" % (where, food, category))
        faults.expect((category, food) not in named, "%s: %s named twice" % (where, food))
        faults.expect(of_category.get(category) != group, "%s: %s is in its category's group" % (where, food))
        named.add((category, food))
    missing = [table for table in tables if table not in of_category]
    faults.expect(not missing, "%s: no group for %s" % (groups_path.name, missing))
    print("checked %d categories and %d foods of %s" % (len(of_category), len(named), groups_path.name),
          file=sys.stderr)


def opencc(texts):
    out = subprocess.run(["opencc", "-c", "t2s.json"], input="".join(t + "\n" for t in texts),
                         capture_output=True, text=True, encoding="utf-8", check=True).stdout
    return out.split("\n")[: len(texts)]


def check_number(where, cell, source_text, faults):
    if source_text == "":
        faults.expect(cell == "", "%s: source is empty, CSV has %r" % (where, cell))
        return
    if not faults.expect(cell != "", "%s: source has %s, CSV is empty" % (where, source_text)):
        return
    if not faults.expect(PLAIN_NUMBER.match(cell), "%s: %r is not a plain number" % (where, cell)):
        return
    faults.expect(single_gives_back(cell), "%s: %s does not survive a Single" % (where, cell))
    if single_gives_back(source_text):
        faults.expect(cell == source_text, "%s: %s, source %s" % (where, cell, source_text))
    else:
        source = decimal.Decimal(source_text)
        half_unit = decimal.Decimal(5).scaleb(source.adjusted() - 6)
        faults.expect(significant_digits(cell) <= 6 and abs(decimal.Decimal(cell) - source) <= half_unit,
                      "%s: %s is not %s to 6 significant digits" % (where, cell, source_text))


def check_csv(source_path, food_dir, faults, have_opencc):
    """Returns the tables read, {name: rows without header}, for the mdb check."""
    source = read_source(source_path)
    files = sorted(p.name for p in food_dir.glob("*.csv"))
    paix_rows = read_table(food_dir / "PaiX.csv", faults) if (food_dir / "PaiX.csv").exists() else []
    if not faults.expect(paix_rows, "PaiX.csv missing or empty"):
        return {}
    faults.expect(paix_rows[0] == ["ZhongL:text", "YinY:text"], "PaiX.csv header %r" % paix_rows[0])
    paix = paix_rows[1:]
    categories = [row[0] for row in paix]
    faults.expect(len(paix) == 18, "PaiX.csv has %d rows, expected 18" % len(paix))
    faults.expect(all(len(row) == 2 for row in paix), "PaiX.csv: a row without two cells")
    faults.expect(len(set(categories)) == len(categories), "PaiX.csv: a category twice")
    faults.expect(sorted(c + ".csv" for c in categories + ["PaiX"]) == files,
                  "CSV files %s do not match PaiX categories %s" % (files, categories))

    # Categories in the order of their first food code; the tables follow it.
    order = []
    for row in sorted(source, key=lambda r: r["food_code"]):
        if row["category"] not in order:
            order.append(row["category"])
    if have_opencc:
        faults.expect(opencc(order) == categories,
                      "PaiX categories %s, expected %s" % (categories, opencc(order)))

    tables = {}
    for category in categories:
        path = food_dir / (category + ".csv")
        if not faults.expect(path.exists(), "%s missing" % path.name):
            continue
        rows = read_table(path, faults)
        faults.expect(rows and ",".join(rows[0]) == FOOD_HEADER, "%s: header %r" % (path.name, rows[:1]))
        tables[category] = rows[1:]

    # Match source foods to table rows in order, per category.
    position = {c: 0 for c in categories}
    pairs = []
    if len(categories) == len(order):
        table_of = dict(zip(order, categories))
        for food in source:
            table = table_of[food["category"]]
            rows = tables.get(table, [])
            index = position[table]
            position[table] += 1
            if faults.expect(index < len(rows), "%s: no row for %s" % (table, food["food_code"])):
                pairs.append((table, food, rows[index]))
        for table in categories:
            faults.expect(position[table] == len(tables.get(table, [])),
                          "%s: %d rows, source has %d" % (table, len(tables.get(table, [])), position[table]))

    columns = FOOD_HEADER.split(",")
    for table, food, row in pairs:
        where = "%s %s" % (table, food["food_code"])
        if not faults.expect(len(row) == len(columns), "%s: %d cells" % (where, len(row))):
            continue
        faults.expect(row[BASE_COLUMNS - 1] == "", "%s: Xi is not null" % where)
        for column, cell in zip(columns[2:BASE_COLUMNS], row[2:BASE_COLUMNS]):
            name = column.split(":")[0]
            check_number("%s %s" % (where, name), cell, food[SOURCE_FIELDS[name]], faults)

    if have_opencc:
        # Converted in reverse order, so a shifted line in either run shows up as a mismatch.
        names = [food["name"] for _, food, _ in pairs]
        converted = list(reversed(opencc(list(reversed(names)))))
        for (table, food, row), expected in zip(pairs, converted):
            ok = len(row[0]) == len(expected) == len(food["name"]) and all(
                got == want or (not in_gbk(want) and got == original)
                for got, want, original in zip(row[0], expected, food["name"]))
            faults.expect(ok, "%s %s: name %s, opencc gives %s" % (table, food["food_code"], row[0], expected))

    for table, rows in tables.items():
        seen = set()
        for row in rows:
            if row and row[0] in seen:
                print("note: %s has %s twice" % (table, row[0]), file=sys.stderr)
            seen.add(row[0] if row else None)

    offered = [row[1] for row in paix if len(row) == 2 and row[1] != ""]
    faults.expect(len(set(offered)) == len(offered), "PaiX.csv: a nutrient offered twice")
    for nutrient in offered:
        if not faults.expect(nutrient in RANKING_COLUMNS, "PaiX.csv: unknown nutrient %r" % nutrient):
            continue
        column = columns.index(RANKING_COLUMNS[nutrient] + ":single")
        faults.expect(any(row[column] != "" for rows in tables.values() for row in rows if len(row) > column),
                      "PaiX.csv offers %s, but no food has a value for it" % nutrient)

    print("checked %d foods in %d tables, PaiX with %d rows (%d nutrients offered)"
          % (len(pairs), len(tables), len(paix), len(offered)), file=sys.stderr)
    return tables


def check_extra_columns(source_path, full_path, tables, faults):
    """Compares every further nutrient of the tables with the full source table, by food code."""
    source = read_source(source_path)
    with open(full_path, newline="", encoding="utf-8") as f:
        full = {row["整合編號"]: row for row in csv.DictReader(f)}
    order = []
    for food in sorted(source, key=lambda r: r["food_code"]):
        if food["category"] not in order:
            order.append(food["category"])
    if not faults.expect(len(order) == len(tables), "further nutrients: %d categories, %d tables"
                         % (len(order), len(tables))):
        return
    table_of = dict(zip(order, tables))
    position = {table: 0 for table in tables}
    compared = filled = 0
    for food in source:
        table = table_of[food["category"]]
        index = position[table]
        position[table] += 1
        row = tables[table][index] if index < len(tables[table]) else []
        values = full.get(food["food_code"])
        if not faults.expect(values is not None, "%s: not in %s" % (food["food_code"], full_path.name)):
            continue
        if len(row) != BASE_COLUMNS + len(EXTRA_FIELDS):
            continue  # counted by check_csv
        for offset, (column, field) in enumerate(EXTRA_FIELDS):
            check_number("%s %s %s" % (table, food["food_code"], column), row[BASE_COLUMNS + offset],
                         values[field], faults)
            compared += 1
            filled += values[field] != ""
    print("compared %d further nutrient values with %s (%d of them given, the rest blank in both)"
          % (compared, full_path.name, filled), file=sys.stderr)


def check_regeneration(source_path, full_path, food_dir, mainland_path, faults):
    with tempfile.TemporaryDirectory() as tmp:
        out = pathlib.Path(tmp)
        made = subprocess.run([sys.executable, str(HERE / "make_sample_data.py"), str(source_path), str(out),
                               "--mainland", str(mainland_path), "--full", str(full_path)],
                              capture_output=True, text=True)
        if not faults.expect(made.returncode == 0, "make_sample_data.py fails: %s"
                             % made.stderr.strip().split("\n")[-1]):
            return
        made = sorted(p.name for p in out.glob("*.csv"))
        faults.expect(made == sorted(p.name for p in food_dir.glob("*.csv")),
                      "regenerated files differ in name from %s" % food_dir)
        for name in made:
            ours = food_dir / name
            faults.expect(ours.exists() and ours.read_bytes() == (out / name).read_bytes(),
                          "%s differs from a fresh run of make_sample_data.py" % name)


DIGEST_TABLE = "ZhaiY"


def mdb_tool(*args):
    env = dict(os.environ, LC_ALL="C.UTF-8")  # C numbers; UTF-8 so table names pass
    return subprocess.run(args, capture_output=True, text=True, encoding="utf-8", env=env, check=True).stdout


def check_mdb(mdb_path, food_dir, tables, faults):
    """Reads the built file back with mdbtools and compares every table with its CSV."""
    version = mdb_tool("mdb-ver", str(mdb_path)).strip()
    faults.expect(version == "JET4", "%s is %s, expected JET4" % (mdb_path.name, version))
    names = mdb_tool("mdb-tables", "-1", str(mdb_path)).split("\n")
    names = [n for n in names if n]
    expected = sorted(list(tables) + ["PaiX"])
    # mkdb writes a digest of every table last, in a table of its own (see data/README.md).
    faults.expect(sorted(names) == sorted(expected + [DIGEST_TABLE]),
                  "tables in %s: %s, expected %s and %s" % (mdb_path.name, names, expected, DIGEST_TABLE))
    if DIGEST_TABLE in names:
        digests = list(csv.reader(io.StringIO(mdb_tool("mdb-export", str(mdb_path), DIGEST_TABLE), newline="")))
        faults.expect(digests[0] == ["BiaoM", "HaXi"], "%s: columns %s" % (DIGEST_TABLE, digests[0]))
        faults.expect(sorted(row[0] for row in digests[1:]) == expected,
                      "%s digests %s, expected %s" % (DIGEST_TABLE, [row[0] for row in digests[1:]], expected))
        faults.expect(all(re.fullmatch(r"[0-9a-f]{64}", row[1]) for row in digests[1:]),
                      "%s holds a digest that is not 64 hexadecimal digits" % DIGEST_TABLE)
    foods = 0
    for name in expected:
        if name not in names:
            continue
        exported = list(csv.reader(io.StringIO(mdb_tool("mdb-export", str(mdb_path), name), newline="")))
        csv_rows = read_table(food_dir / (name + ".csv"), Faults())
        header = [cell.split(":")[0] for cell in csv_rows[0]]
        faults.expect(exported[0] == header, "%s: columns %s, expected %s" % (name, exported[0], header))
        faults.expect(len(exported) == len(csv_rows), "%s: %d rows in the .mdb, %d in the CSV"
                      % (name, len(exported) - 1, len(csv_rows) - 1))
        if name != "PaiX":
            foods += len(exported) - 1
        kinds = [cell.split(":")[1] for cell in csv_rows[0]]
        for number, (got, want) in enumerate(zip(exported[1:], csv_rows[1:]), 1):
            for column, kind, g, w in zip(header, kinds, got, want):
                where = "%s row %d %s" % (name, number, column)
                if kind == "single" and w != "":
                    faults.expect(g != "" and single(g) == single(w), "%s: .mdb has %r, CSV %s" % (where, g, w))
                else:
                    faults.expect(g == w, "%s: .mdb has %r, CSV %r" % (where, g, w))
    schema = mdb_tool("mdb-schema", str(mdb_path))
    singles = len(re.findall(r"\]\s+Single\b", schema))
    per_table = BASE_COLUMNS - 2 + len(EXTRA_FIELDS)
    faults.expect(singles == per_table * len(tables), "%d Single columns in the schema, expected %d"
                  % (singles, per_table * len(tables)))
    print("checked %s: %d food rows in %d tables plus PaiX" % (mdb_path.name, foods, len(names) - 1),
          file=sys.stderr)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--source", required=True, help="tfnd_2024_update2_24nutrients_DERIVED.csv")
    parser.add_argument("--food", default=str(HERE.parent / "food"), help="folder of the CSV files")
    parser.add_argument("--full", default=str(HERE.parent / "source" / "tfnd_2024_update2_full.csv"),
                        help="the full source table the further nutrients come from")
    parser.add_argument("--mainland", default=str(HERE.parent / "aliases" / "mainland.txt"),
                        help="the mainland names list the CSV files were made with")
    parser.add_argument("--thesaurus", default=str(HERE.parent / "aliases" / "thesaurus.txt"),
                        help="the thesaurus of mainland words the program is built with")
    parser.add_argument("--pagoda", default=str(HERE.parent / "pagoda"),
                        help="the folder of the pagoda groups (groups.csv) and their ranges (ranges.csv)")
    parser.add_argument("--mdb", help="also check this mcm.mdb built from the CSV files")
    args = parser.parse_args()

    faults = Faults()
    have_opencc = shutil.which("opencc") is not None
    food_dir = pathlib.Path(args.food)
    tables = check_csv(pathlib.Path(args.source), food_dir, faults, have_opencc)
    check_aliases(tables, pathlib.Path(args.mainland), faults)
    check_extra_columns(pathlib.Path(args.source), pathlib.Path(args.full), tables, faults)
    check_thesaurus(tables, pathlib.Path(args.thesaurus), faults)
    pagoda = pathlib.Path(args.pagoda)
    check_pagoda(tables, pagoda / "groups.csv", pagoda / "ranges.csv", faults)
    if have_opencc:
        check_regeneration(pathlib.Path(args.source), pathlib.Path(args.full), food_dir,
                           pathlib.Path(args.mainland), faults)
    if args.mdb:
        check_mdb(pathlib.Path(args.mdb), food_dir, tables, faults)

    for message in faults.items[:50]:
        print("FAULT: " + message, file=sys.stderr)
    if len(faults.items) > 50:
        print("... and %d more" % (len(faults.items) - 50), file=sys.stderr)
    if faults.items:
        return 1
    if not have_opencc:
        print("opencc not found: name and regeneration checks skipped", file=sys.stderr)
        return 77
    return 0


if __name__ == "__main__":
    sys.exit(main())
