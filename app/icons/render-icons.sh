#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Platewise developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Renders platewise.svg into the PNG sizes that are committed beside it (run by hand after changing
# the drawing). With --check it renders into a temporary folder and fails when a committed PNG
# differs from a fresh rendering, so a stale PNG cannot ship.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
sizes=(16 32 48 64 128 256)

command -v rsvg-convert >/dev/null || { echo "render-icons: rsvg-convert (librsvg2-bin) is missing" >&2; exit 77; }

if [ "${1:-}" = "--check" ]; then
    command -v compare >/dev/null || { echo "render-icons: compare (imagemagick) is missing" >&2; exit 77; }
    out="$(mktemp -d)"
    trap 'rm -rf "$out"' EXIT
else
    out="$here"
fi

for size in "${sizes[@]}"; do
    rsvg-convert --width "$size" --height "$size" "$here/platewise.svg" --output "$out/platewise-$size.png"
done
[ "${1:-}" = "--check" ] || exit 0

status=0
for size in "${sizes[@]}"; do
    committed="$here/platewise-$size.png"
    if [ ! -f "$committed" ]; then
        echo "render-icons: platewise-$size.png is missing" >&2
        status=1
        continue
    fi
    # compare prints the number of differing pixels on stderr; anything but 0 is stale.
    differing="$(compare -metric AE "$committed" "$out/platewise-$size.png" null: 2>&1 || true)"
    if [ "$differing" != "0" ]; then
        echo "render-icons: platewise-$size.png differs from platewise.svg ($differing pixels); run render-icons.sh" >&2
        status=1
    fi
done
exit $status
