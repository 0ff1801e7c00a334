#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Platewise developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes the sample food tables (one CSV per food category, plus PaiX.csv) from the
Taiwan food nutrient table (TFND 2024 UPDATE2, 24-nutrient derived CSV).

Standard library only; names are converted to Simplified Chinese with the opencc command.
The output depends only on the input file and the opencc dictionaries, so running it twice
gives the same bytes.
"""

import argparse
import csv
import decimal
import pathlib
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


def read_source(path):
    with open(path, newline="", encoding="utf-8") as f:
        rows = list(csv.DictReader(f))
    fields = {source for _, _, source in FOOD_COLUMNS} | {"category", "food_code"}
    missing = fields - set(rows[0].keys()) if rows else fields
    if missing:
        raise ValueError("source lacks fields: " + ", ".join(sorted(missing)))
    return rows


def write_csv(path, header, rows):
    with open(path, "w", newline="", encoding="utf-8") as f:
        writer = csv.writer(f, lineterminator="\n")
        writer.writerow(header)
        writer.writerows(rows)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("source", help="tfnd_2024_update2_24nutrients_DERIVED.csv")
    parser.add_argument("outdir", help="folder that receives the CSV files")
    args = parser.parse_args()

    rows = read_source(args.source)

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
    if len(set(category_names.values())) != len(categories):
        raise RuntimeError("two categories have the same Simplified name")

    for nutrient, field in RANKING_NUTRIENTS:
        if not any(r[field] != "" for r in rows):
            raise RuntimeError("no food has a value for " + nutrient)

    outdir = pathlib.Path(args.outdir)
    outdir.mkdir(parents=True, exist_ok=True)
    for stale in outdir.glob("*.csv"):
        stale.unlink()

    header = ["%s:%s" % (column, kind) for column, kind, _ in FOOD_COLUMNS]
    rounded = []
    duplicates = []
    for category in categories:
        table = category_names[category]
        table_rows = []
        seen = set()
        for row, name in zip(rows, names):
            if row["category"] != category:
                continue
            if name in seen:
                duplicates.append((table, name))
            seen.add(name)
            cells = [name]
            for column, _, field in FOOD_COLUMNS[1:]:
                cells.append(single_cell(row[field], rounded, "%s %s %s" % (table, name, column)))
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
    print("%d duplicate names within a table" % len(duplicates), file=sys.stderr)
    for table, name in duplicates:
        print("  %s: %s" % (table, name), file=sys.stderr)
    return 0


if __name__ == "__main__":
    sys.exit(main())
