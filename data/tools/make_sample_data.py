#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Platewise developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes the sample food tables (one CSV per food category, plus PaiX.csv) from the
Taiwan food nutrient table (TFND 2024 UPDATE2, 24-nutrient derived CSV).

Each food's other names (column BieM) are the source's common names (俗名, field alias), split
and converted as described in data/README.md, followed by the mainland names of
data/aliases/mainland.txt.

Standard library only; names are converted to Simplified Chinese with the opencc command.
The output depends only on the input file and the opencc dictionaries, so running it twice
gives the same bytes.
"""

import argparse
import csv
import decimal
import pathlib
import re
import struct
import subprocess
import sys

# Column of a food table, its type, and the field of the source CSV it comes from.
FOOD_COLUMNS = [
    ("Name", "text", "name"),
    ("SheB", "single", "edible_pct"),
    ("RiNeng", "single", "energy_kj"),
    ("WeiE", "single", "vitamin_e_total_mg"),
    ("ShuiF", "single", "water_g"),
    ("DanGC", "single", "cholesterol_mg"),
    ("DanBZ", "single", "protein_g"),
    ("Jia", "single", "k_mg"),
    ("ZhiF", "single", "fat_g"),
    ("Na", "single", "na_mg"),
    ("TangL", "single", "carbohydrate_g"),
    ("Gai", "single", "ca_mg"),
    ("QiangWS", "single", "fibre_g"),
    ("Mei", "single", "mg_mg"),
    ("HuLBS", "single", "carotene_ug"),
    ("Tie", "single", "fe_mg"),
    ("VA", "single", "vitamin_a_re_ug"),
    ("Meng", "single", "mn_mg"),
    ("ShiHC", "single", "retinol_ug"),
    ("Xing", "single", "zn_mg"),
    ("WeiB1", "single", "thiamin_b1_mg"),
    ("Tong", "single", "cu_mg"),
    ("WeiB2", "single", "riboflavin_b2_mg"),
    ("Ling", "single", "p_mg"),
    ("WeiPP", "single", "niacin_mg"),
    ("Xi", "single", "se_ug"),
]

# The further nutrients, after Xi: column, type, and the field of the full source table
# (tfnd_2024_update2_full.csv) in its own unit, matched to the foods by food code.
EXTRA_COLUMNS = [
    ("BaoHZF", "single", "飽和脂肪(g)"),
    ("FanSZF", "single", "反式脂肪(mg)"),
    ("DanBBH", "single", "脂肪酸M總量(mg)"),
    ("DuoBBH", "single", "脂肪酸P總量(mg)"),
    ("ZongT", "single", "糖質總量(g)"),
    ("WeiC", "single", "維生素C(mg)"),
    ("WeiB6", "single", "維生素B6(mg)"),
    ("WeiB12", "single", "維生素B12(ug)"),
    ("YeS", "single", "葉酸(ug)"),
    ("WeiD", "single", "維生素D總量(ug)"),
    ("WeiK1", "single", "維生素K1(ug)"),
]
FULL_CODE = "整合編號"

# Nutrients offered for the ranking, one per PaiX row, most useful first. Each is paired
# with the source field that must hold data for it to be offered.
RANKING_NUTRIENTS = [
    ("热能", "energy_kj"),
    ("蛋白质", "protein_g"),
    ("脂肪", "fat_g"),
    ("糖类", "carbohydrate_g"),
    ("纤维素", "fibre_g"),
    ("钙", "ca_mg"),
    ("铁", "fe_mg"),
    ("锌", "zn_mg"),
    ("钠", "na_mg"),
    ("钾", "k_mg"),
    ("维生素B1", "thiamin_b1_mg"),
    ("维生素B2", "riboflavin_b2_mg"),
    ("维生素E", "vitamin_e_total_mg"),
    ("胆固醇", "cholesterol_mg"),
    ("水分", "water_g"),
    ("镁", "mg_mg"),
    ("磷", "p_mg"),
    ("VA当量", "vitamin_a_re_ug"),
]

# A Single gives back any decimal of this many significant digits unchanged.
SINGLE_SAFE_DIGITS = 6

OPENCC_CONFIG = "t2s.json"

# The other names: after Name in every food table; names separated by ",".
ALIAS_COLUMN = ("BieM", "text")
ALIAS_SEPARATOR = ","

# Where the source's 俗名 field separates two names (at the outer level, not inside brackets).
SOURCE_SEPARATORS = ",、，;；/"

# Bracketed text that says something about a name rather than spelling one: dropped with its
# brackets. Places where a name is used, the fish's age or sex, the state of a food, and remarks.
SOURCE_NOTES = {
    "澎湖", "臺東", "香港", "南部", "興達", "成功", "高屏地區", "臺南安平", "澎湖人稱", "日文",
    "幼魚", "成魚", "幼體", "雄", "雌", "白化", "生", "熟", "有機", "加工後",
    "牛之第一胃", "牛之第一胃,山鏈狀", "牛之第二胃", "豬之胸大動脈", "橫隔肌",
    "交配後卵巢成熟雌蟹", "韮/韭通用", "藷同薯", "坊間誤稱為冬蟲夏草", "龍鬚菜是誤用",
    "習以川七誤稱", "常誤寫為瀨或賴", "青花菜非綠色花椰菜", "不帶殼水煮蛋",
}

# A bracketed character after a character usually replaces it (鰐(鱷)梨: 鰐梨 or 鱷梨); in these
# names it adds to the name instead, or replaces more than one character. Each is spelled out.
SOURCE_SPELLED_OUT = {
    "黃花(菜)": ["黃花", "黃花菜"],
    "苦葵(菜)": ["苦葵", "苦葵菜"],
    "大頭鰱(魚)": ["大頭鰱", "大頭鰱魚"],
    "無心芥(菜)": ["無心芥", "無心芥菜"],
    "紅椿(樹)": ["紅椿", "紅椿樹"],
    "豬母乳(菜/草)": ["豬母乳", "豬母乳菜", "豬母乳草"],
    "厚殼蝦(仔)": ["厚殼蝦", "厚殼蝦仔"],
    "紅茄(菜)": ["紅茄", "紅茄菜"],
    "苦茶(籽)油": ["苦茶油", "苦茶籽油"],
    "雞腿(蘑)菇": ["雞腿菇", "雞腿蘑菇"],
    "榆(黃)蘑": ["榆蘑", "榆黃蘑"],
    "臺灣(野)參": ["臺灣參", "臺灣野參"],
    "紅面(正)番鴨": ["紅面番鴨", "紅面正番鴨"],
    "紅(面)蜇": ["紅蜇", "紅面蜇"],
    "袖珍(鮑魚)菇": ["袖珍菇", "鮑魚菇"],
}

# A name given as what shops call the food: (市售稱"花鯧"), (市售亦稱"乳酪").
MARKET_NAME = re.compile(r'^市售亦?稱"([^"]+)"$')
# A character the source describes rather than writes (桀(加魚邊)魚): the name is left out.
UNWRITTEN_CHARACTER = "加魚邊"
CJK = r"[\u3400-\u9fff\uf900-\ufaff]"


def to_single(value):
    """The value a 4-byte float stores for this number."""
    return struct.unpack("<f", struct.pack("<f", value))[0]


def shortest_single_text(text):
    """The shortest decimal that reads back to the same Single as text."""
    stored = to_single(float(text))
    for digits in range(1, 10):
        candidate = "%.*g" % (digits, stored)
        if to_single(float(candidate)) == stored:
            return candidate
    raise ValueError("no shortest form for " + text)


def survives_single(text):
    return decimal.Decimal(shortest_single_text(text)) == decimal.Decimal(text)


def round_significant(text, digits):
    """text rounded half-up to the given significant digits, in plain decimal notation."""
    value = decimal.Decimal(text)
    quantum = decimal.Decimal(1).scaleb(value.adjusted() - digits + 1)
    rounded = format(value.quantize(quantum, rounding=decimal.ROUND_HALF_UP), "f")
    if "." in rounded:
        rounded = rounded.rstrip("0").rstrip(".")
    return rounded


def single_cell(text, rounded, where):
    """The CSV cell for a Single: the source's digits, or fewer when a Single cannot hold them."""
    if text == "":
        return ""
    if survives_single(text):
        return text
    cell = round_significant(text, SINGLE_SAFE_DIGITS)
    rounded.append((where, text, cell))
    return cell


def to_simplified(texts):
    """Converts every text with opencc in one run; one text per line keeps them apart."""
    if any("\n" in t or "\r" in t for t in texts):
        raise ValueError("a text holds a line break")
    result = subprocess.run(
        ["opencc", "-c", OPENCC_CONFIG],
        input="".join(t + "\n" for t in texts),
        capture_output=True,
        text=True,
        encoding="utf-8",
        check=True,
    )
    lines = result.stdout.split("\n")
    if lines[-1] == "":
        lines.pop()
    if len(lines) != len(texts):
        raise RuntimeError("opencc returned %d lines for %d texts" % (len(lines), len(texts)))
    return lines


def in_gbk(text):
    try:
        text.encode("gbk")
        return True
    except UnicodeEncodeError:
        return False


def keep_gbk_characters(original, simplified, fallbacks):
    """Undoes conversions that leave the GBK character set, character by character.

    opencc maps a few rare characters (甘藷, 鮟鱇, 鰆 ...) to newer forms outside GBK, which the
    Jet3 format cannot store and common fonts do not draw; those keep their source character
    when that one is in GBK (the source itself has a few characters outside it, e.g. 黑䱛).
    """
    if in_gbk(simplified):
        return simplified
    if len(original) != len(simplified):
        raise RuntimeError("cannot align %s with %s" % (original, simplified))
    kept = "".join(s if in_gbk(s) or not in_gbk(o) else o for o, s in zip(original, simplified))
    if kept != simplified:
        fallbacks.append((original, simplified, kept))
    return kept


def split_outer(text, separators):
    """text split at the separators that stand outside brackets."""
    parts, depth, start = [], 0, 0
    for index, ch in enumerate(text):
        if ch == "(":
            depth += 1
        elif ch == ")":
            depth = max(depth - 1, 0)
        elif depth == 0 and ch in separators:
            parts.append(text[start:index])
            start = index + 1
    parts.append(text[start:])
    return parts


def closing_bracket(text, start):
    depth = 0
    for index in range(start, len(text)):
        if text[index] == "(":
            depth += 1
        elif text[index] == ")":
            depth -= 1
            if depth == 0:
                return index
    raise ValueError("unbalanced brackets in " + text)


def expand_name(item):
    """The names one entry of the 俗名 field spells, in the source's order (Traditional)."""
    for term, names in SOURCE_SPELLED_OUT.items():
        if item.startswith(term):
            return [n for name in names for n in expand_name(name + item[len(term):])]
    start = item.find("(")
    if start < 0:
        return [item] if item else []
    end = closing_bracket(item, start)
    before, inside, after = item[:start], item[start + 1:end], item[end + 1:]
    market = MARKET_NAME.match(inside)
    if market:
        return expand_name(before + after) + [market.group(1)]
    if inside in SOURCE_NOTES or '"' in inside:
        return expand_name(before + after)
    alternatives = [a for a in split_outer(inside, ",/") if a]
    if not before:
        # A leading bracket: one character the name may start with, else a remark.
        if len(inside) == 1:
            return expand_name(after) + expand_name(inside + after)
        return expand_name(after)
    if after or all(len(a) == 1 for a in alternatives):
        # Inside a name, or single characters at its end: each replaces the character before.
        return [n for a in [before[-1]] + alternatives for n in expand_name(before[:-1] + a + after)]
    # Names at the end of a name: more names of the food (kinds, the scientific name).
    return expand_name(before) + [n for a in alternatives for n in expand_name(a)]


def source_aliases(field):
    """The names of the source's 俗名 field, in order, each once (Traditional)."""
    field = field.replace("（", "(").replace("）", ")")
    names = []
    for item in split_outer(field, SOURCE_SEPARATORS):
        item = re.sub(r"(?<=%s)\s+(?=%s)" % (CJK, CJK), "", item.strip())
        if UNWRITTEN_CHARACTER in item:
            continue
        for name in expand_name(item):
            name = name.strip()
            if name and name not in names:
                names.append(name)
    return names


def read_mainland(path):
    """The lines of the mainland names list: (line number, pattern, names)."""
    entries = []
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            line = line.split("#", 1)[0].split()
            if not line:
                continue
            if len(line) < 2:
                raise ValueError("%s:%d: a pattern without names" % (path, number))
            entries.append((number, line[0], line[1:]))
    return entries


def pattern_matches(pattern, name):
    """A name of the list: exact, or with * at its start or end (or both) for any text."""
    core = pattern.strip("*")
    if pattern.startswith("*") and pattern.endswith("*") and len(pattern) > 1:
        return core in name
    if pattern.endswith("*"):
        return name.startswith(core)
    if pattern.startswith("*"):
        return name.endswith(core)
    return name == pattern


def join_aliases(name, groups):
    """The BieM cell: the names of every group, in order, each once, without the food's own."""
    names = []
    for group in groups:
        for alias in group:
            if alias != name and alias not in names:
                names.append(alias)
    return ALIAS_SEPARATOR.join(names)


def read_source(path):
    with open(path, newline="", encoding="utf-8") as f:
        rows = list(csv.DictReader(f))
    fields = {source for _, _, source in FOOD_COLUMNS} | {"category", "food_code", "alias"}
    missing = fields - set(rows[0].keys()) if rows else fields
    if missing:
        raise ValueError("source lacks fields: " + ", ".join(sorted(missing)))
    return rows


def read_full(path, rows):
    """The full source table's rows, one per food of the derived table, in its order."""
    with open(path, newline="", encoding="utf-8") as f:
        full = list(csv.DictReader(f))
    fields = {field for _, _, field in EXTRA_COLUMNS} | {FULL_CODE}
    missing = fields - set(full[0].keys()) if full else fields
    if missing:
        raise ValueError("full source lacks fields: " + ", ".join(sorted(missing)))
    by_code = {row[FULL_CODE]: row for row in full}
    if len(by_code) != len(full) or set(by_code) != {row["food_code"] for row in rows}:
        raise ValueError("the full source does not hold the same foods as the derived one")
    return [by_code[row["food_code"]] for row in rows]


def write_csv(path, header, rows):
    with open(path, "w", newline="", encoding="utf-8") as f:
        writer = csv.writer(f, lineterminator="\n")
        writer.writerow(header)
        writer.writerows(rows)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("source", help="tfnd_2024_update2_24nutrients_DERIVED.csv")
    parser.add_argument("outdir", help="folder that receives the CSV files")
    parser.add_argument("--full", default=str(pathlib.Path(__file__).resolve().parent.parent
                                              / "source" / "tfnd_2024_update2_full.csv"),
                        help="the full source table the further nutrients come from "
                             "(default: data/source/tfnd_2024_update2_full.csv)")
    parser.add_argument("--mainland", default=str(pathlib.Path(__file__).resolve().parent.parent
                                                  / "aliases" / "mainland.txt"),
                        help="the mainland names list (default: data/aliases/mainland.txt)")
    args = parser.parse_args()

    rows = read_source(args.source)
    full_rows = read_full(args.full, rows)

    # Categories in the order of their first food code (A, B, C ...); foods keep source order.
    categories = []
    for row in sorted(rows, key=lambda r: r["food_code"]):
        if row["category"] not in categories:
            categories.append(row["category"])

    originals = [r["name"] for r in rows] + categories
    fallbacks = []
    converted = [
        keep_gbk_characters(o, s, fallbacks) for o, s in zip(originals, to_simplified(originals))
    ]
    names = converted[: len(rows)]
    category_names = dict(zip(categories, converted[len(rows):]))

    # The source's common names, converted as the names are, one opencc run for all.
    source_names = [source_aliases(r["alias"]) for r in rows]
    flat = [a for group in source_names for a in group]
    alias_fallbacks = []
    flat = [keep_gbk_characters(o, s, alias_fallbacks) for o, s in zip(flat, to_simplified(flat))]
    simplified_names = []
    for group in source_names:
        simplified_names.append(flat[: len(group)])
        flat = flat[len(group):]

    mainland = read_mainland(args.mainland)
    mainland_names = [[] for _ in rows]
    redundant = []
    for number, pattern, aliases in mainland:
        matched = [i for i, name in enumerate(names) if pattern_matches(pattern, name)]
        if not matched:
            raise RuntimeError("%s:%d: %s matches no food" % (args.mainland, number, pattern))
        if all(a in simplified_names[i] for i in matched for a in aliases):
            redundant.append("%s:%d: %s" % (args.mainland, number, pattern))
        for i in matched:
            if names[i] in aliases:
                raise RuntimeError("%s:%d: %s is the food's own name" % (args.mainland, number, names[i]))
            mainland_names[i].extend(aliases)
    aliases = [join_aliases(n, [s, m]) for n, s, m in zip(names, simplified_names, mainland_names)]
    if len(set(category_names.values())) != len(categories):
        raise RuntimeError("two categories have the same Simplified name")

    for nutrient, field in RANKING_NUTRIENTS:
        if not any(r[field] != "" for r in rows):
            raise RuntimeError("no food has a value for " + nutrient)

    outdir = pathlib.Path(args.outdir)
    outdir.mkdir(parents=True, exist_ok=True)
    for stale in outdir.glob("*.csv"):
        stale.unlink()

    columns = FOOD_COLUMNS[:1] + [ALIAS_COLUMN + ("",)] + FOOD_COLUMNS[1:] + EXTRA_COLUMNS
    header = ["%s:%s" % (column, kind) for column, kind, _ in columns]
    rounded = []
    duplicates = []
    for category in categories:
        table = category_names[category]
        table_rows = []
        seen = set()
        for row, full, name, other_names in zip(rows, full_rows, names, aliases):
            if row["category"] != category:
                continue
            if name in seen:
                duplicates.append((table, name))
            seen.add(name)
            cells = [name, other_names]
            for column, _, field in FOOD_COLUMNS[1:]:
                cells.append(single_cell(row[field], rounded, "%s %s %s" % (table, name, column)))
            for column, _, field in EXTRA_COLUMNS:
                cells.append(single_cell(full[field], rounded, "%s %s %s" % (table, name, column)))
            table_rows.append(cells)
        write_csv(outdir / (table + ".csv"), header, table_rows)

    paix = []
    for index, category in enumerate(categories):
        nutrient = RANKING_NUTRIENTS[index][0] if index < len(RANKING_NUTRIENTS) else ""
        paix.append([category_names[category], nutrient])
    write_csv(outdir / "PaiX.csv", ["ZhongL:text", "YinY:text"], paix)

    print("%d foods in %d tables, PaiX with %d rows" % (len(rows), len(categories), len(paix)),
          file=sys.stderr)
    print("%d values rounded to %d significant digits:" % (len(rounded), SINGLE_SAFE_DIGITS),
          file=sys.stderr)
    for where, before, after in rounded:
        print("  %s: %s -> %s" % (where, before, after), file=sys.stderr)
    print("%d names keep source characters outside GBK:" % len(fallbacks), file=sys.stderr)
    for original, simplified, kept in fallbacks:
        print("  %s: opencc %s -> %s" % (original, simplified, kept), file=sys.stderr)
    print("%d foods with source names, %d with mainland names the source lacks (%d lines), %d with any"
          % (sum(1 for n, g in zip(names, simplified_names) if join_aliases(n, [g])),
             sum(1 for n, g, m in zip(names, simplified_names, mainland_names)
                 if any(a != n and a not in g for a in m)), len(mainland),
             sum(1 for a in aliases if a)), file=sys.stderr)
    print("%d mainland lines the source names already give:" % len(redundant), file=sys.stderr)
    for line in redundant:
        print("  " + line, file=sys.stderr)
    print("%d other names keep source characters outside GBK:" % len(alias_fallbacks), file=sys.stderr)
    for original, simplified, kept in alias_fallbacks:
        print("  %s: opencc %s -> %s" % (original, simplified, kept), file=sys.stderr)
    print("%d duplicate names within a table" % len(duplicates), file=sys.stderr)
    for table, name in duplicates:
        print("  %s: %s" % (table, name), file=sys.stderr)
    return 0


if __name__ == "__main__":
    sys.exit(main())
