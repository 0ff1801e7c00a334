#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Platewise developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes a synthetic food table in the sample's CSV layout, at any number of foods.

The categories, the column layout and the offered nutrients are the sample's (PaiX.csv is copied).
Each synthetic food starts from a real sample food of the same category: its name gets a modifier
and a variety tag (so names keep a realistic length and Chinese characters), its values are the
sample food's values lowered by a small random factor (then brought back within what a food holds: an
edible portion up to 100 %, water, protein, fat and carbohydrate up to 100 g together, the fatty acids up to
the fat and sugar up to the carbohydrate), and nulls stay
where the sample has them, plus a few more. A synthetic food whose sample food has other names (BieM) gets one to three of them, with
its name's modifier, so about as many foods have other names as in the sample (two in three); the
others have none. Category sizes keep the sample's proportions. The same seed gives the same bytes.

Only characters of the GBK character set are written, so every output can also become a Jet3 file.
"""

import argparse
import csv
import os
import random
import sys

# Texts the benchmarks search for; the generator checks that NO_HIT never occurs.
NO_HIT = "鳄龟汤"
ALIAS_SEPARATOR = ","

PREFIXES = ["", "", "", "", "冷冻", "有机", "进口", "本地", "野生", "养殖", "小", "大", "红", "白", "黑",
            "嫩", "老", "鲜", "干", "即食", "精选", "特级", "散装", "袋装", "家常", "手工", "低脂", "高钙"]
PLACES = ["台北", "台中", "台南", "高雄", "宜兰", "花莲", "屏东", "嘉义", "新竹", "苗栗", "彰化", "云林",
          "南投", "桃园", "基隆", "澎湖", "金门", "广东", "福建", "四川", "湖南", "山东", "河北", "江苏",
          "浙江", "云南", "东北", "西北", "华南", "华北"]
VARIETIES = ["一号", "二号", "三号", "五号", "八号", "十号", "早熟", "晚熟", "改良", "传统", "新品", "特选"]
STATES = ["", "", "(生)", "(熟)", "(干)", "(水煮)", "(清蒸)", "(油炸)", "(烤)", "(冷冻)", "(罐装)"]


def gbk_safe(text):
    try:
        text.encode("gbk")
        return True
    except UnicodeEncodeError:
        return False


def read_csv(path):
    with open(path, encoding="utf-8", newline="") as handle:
        rows = list(csv.reader(handle))
    return rows[0], rows[1:]


def write_csv(path, header, rows):
    with open(path, "w", encoding="utf-8", newline="") as handle:
        writer = csv.writer(handle, lineterminator="\n", quoting=csv.QUOTE_MINIMAL)
        writer.writerow(header)
        writer.writerows(rows)


def scaled(cell, rng):
    """A sample value lowered by up to 15 %, written with the digits a Single keeps. Never raised: a food
    whose parts each weigh less, and whose energy is no more, passes every check its sample food passes
    (the energy its parts can give falls by less than the room the rest of its weight leaves grows)."""
    if cell == "":
        return ""
    value = float(cell)
    if value == 0 or rng.random() < 0.2:
        return cell
    value *= rng.uniform(0.85, 1.0)
    return format(round(value, 4), ".6g")


# The columns whose grams make up a food (with ash), and the edible portion in %.
WEIGHT_PARTS = {"xuif", "shuif", "danbz", "zhif", "tangl"}
PORTION = "sheb"
# The further nutrients that are parts of another, with the factor from their unit to grams: the fatty
# acids of the fat, sugar of the carbohydrate (data/README.md).
WITHIN = {
    "zhif": [("baohzf", 1), ("fanszf", 1e-3), ("danbbh", 1e-3), ("duobbh", 1e-3)],
    "tangl": [("zongt", 1)],
}


def food_like(header, values):
    """The values of a row moved back within what a food holds, as the food table check asks: an edible
    portion of at most 100 %, and water, protein, fat and carbohydrate together at most 100 g (scaled
    down together)."""
    names = [cell.split(":")[0].lower() for cell in header[1:]]
    parts = [i for i, name in enumerate(names) if name in WEIGHT_PARTS and values[i] != ""]
    total = sum(float(values[i]) for i in parts)
    if total > 100:
        for i in parts:
            values[i] = format(round(float(values[i]) * 100 / total, 4), ".6g")
    if PORTION in names:
        i = names.index(PORTION)
        if values[i] != "" and float(values[i]) > 100:
            values[i] = "100"
    # Scaled apart, the parts may come to more than their whole: scaled down together to it.
    for whole, parts in WITHIN.items():
        if whole not in names or values[names.index(whole)] == "":
            continue
        present = [(names.index(p), f) for p, f in parts if p in names and values[names.index(p)] != ""]
        grams = sum(float(values[i]) * f for i, f in present)
        limit = float(values[names.index(whole)])
        if grams > limit:
            for i, _ in present:
                values[i] = format(float(values[i]) * limit / grams * 0.999, ".6g")
    return values


def alias_column(header):
    """The index of the other names column (BieM), or -1 when the table has none."""
    names = [cell.split(":")[0].lower() for cell in header]
    return names.index("biem") if "biem" in names else -1


def other_names(cell):
    """The other names of a BieM cell that are written in GBK."""
    return [n for n in cell.split(ALIAS_SEPARATOR) if n and gbk_safe(n)] if cell else []


def sample_copy(source, output):
    """The sample itself, with the few names outside GBK given a GBK spelling (other names outside
    GBK are left out)."""
    os.makedirs(output, exist_ok=True)
    for name in sorted(os.listdir(source)):
        if not name.endswith(".csv"):
            continue
        header, rows = read_csv(os.path.join(source, name))
        aliases = alias_column(header)
        for row in rows:
            row[0] = "".join(ch if gbk_safe(ch) else "鱼" for ch in row[0])
            if aliases >= 0:
                row[aliases] = ALIAS_SEPARATOR.join(other_names(row[aliases]))
        write_csv(os.path.join(output, name), header, rows)


def synthetic(source, output, foods, seed):
    rng = random.Random(seed)
    os.makedirs(output, exist_ok=True)
    paix_header, paix_rows = read_csv(os.path.join(source, "PaiX.csv"))
    write_csv(os.path.join(output, "PaiX.csv"), paix_header, paix_rows)

    categories = []
    for row in paix_rows:
        header, rows = read_csv(os.path.join(source, row[0] + ".csv"))
        rows = [r for r in rows if gbk_safe(r[0])]
        categories.append((row[0], header, rows))
    total = sum(len(rows) for _, _, rows in categories)

    written = 0
    for index, (category, header, rows) in enumerate(categories):
        if index == len(categories) - 1:
            count = foods - written
        else:
            count = round(foods * len(rows) / total)
        written += count
        seen = set()
        out = []
        while len(out) < count:
            base = rng.choice(rows)
            prefix = rng.choice(PREFIXES)
            name = prefix + base[0]
            if rng.random() < 0.7:
                name += "(" + rng.choice(PLACES) + rng.choice(VARIETIES) + ")"
            name += rng.choice(STATES)
            if name in seen:
                name += str(rng.randint(1, 999))
            if name in seen or NO_HIT in name:
                continue
            seen.add(name)
            aliases = alias_column(header)
            values = []
            for column, cell in enumerate(base[1:], 1):
                if column == aliases:
                    # One to three of the sample food's other names, with the name's modifier.
                    choices = other_names(cell)
                    picked = rng.sample(choices, min(len(choices), rng.randint(1, 3)))
                    values.append(ALIAS_SEPARATOR.join(prefix + n for n in picked if NO_HIT not in n))
                else:
                    # A few more values "not analysed" than in the sample.
                    value = scaled(cell, rng)
                    values.append("" if rng.random() < 0.03 else value)
            out.append([name] + food_like(header, values))
        write_csv(os.path.join(output, category + ".csv"), header, out)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--source", required=True, help="the sample's CSV folder (data/food)")
    parser.add_argument("--foods", type=int, default=0, help="number of foods; 0 copies the sample")
    parser.add_argument("--seed", type=int, default=20240601)
    parser.add_argument("output", help="output CSV folder")
    args = parser.parse_args()
    if args.foods == 0:
        sample_copy(args.source, args.output)
    else:
        synthetic(args.source, args.output, args.foods, args.seed)
    return 0


if __name__ == "__main__":
    sys.exit(main())
