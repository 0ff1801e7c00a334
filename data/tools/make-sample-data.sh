#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Platewise developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Regenerates data/food/*.csv from the Taiwan food nutrient table. Run by hand, not by the build.
# Usage: data/tools/make-sample-data.sh [SOURCE.csv]
# SOURCE defaults to data/source/tfnd_2024_update2_24nutrients_DERIVED.csv; the further nutrients come
# from data/source/tfnd_2024_update2_full.csv. Needs python3 and opencc.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
data="$(dirname "$here")"
source_csv="${1:-$data/source/tfnd_2024_update2_24nutrients_DERIVED.csv}"

command -v opencc >/dev/null 2>&1 || { echo "opencc not found (Debian package opencc)" >&2; exit 1; }
[ -f "$source_csv" ] || { echo "source not found: $source_csv" >&2; exit 1; }

export LC_ALL=C.UTF-8
exec python3 "$here/make_sample_data.py" "$source_csv" "$data/food"
