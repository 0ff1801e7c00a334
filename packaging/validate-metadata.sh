#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Platewise developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Validates the launcher and the AppStream metadata: validate-metadata.sh <folder>/<app id>
# checks <app id>.desktop with desktop-file-validate and <app id>.metainfo.xml with appstreamcli,
# and that the two name each other and the installed icon. Exit 77 when a validator is missing.
set -euo pipefail
base="$1"
id="$(basename "$base")"
desktop="$base.desktop"
metainfo="$base.metainfo.xml"

for tool in desktop-file-validate appstreamcli; do
    command -v "$tool" >/dev/null || { echo "validate-metadata: $tool is missing" >&2; exit 77; }
done

status=0
desktop-file-validate "$desktop" || status=1
appstreamcli validate --no-net "$metainfo" || status=1

# The menu entry, the metadata and the installed icon must agree on names.
grep -qx "<id>$id</id>" <(sed 's/^ *//' "$metainfo") || { echo "$metainfo: id is not $id" >&2; status=1; }
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" ||
    { echo "$metainfo: launchable is not $id.desktop" >&2; status=1; }
icon="$(sed -n 's/^Icon=//p' "$desktop")"
grep -q "<icon type=\"stock\">$icon</icon>" "$metainfo" ||
    { echo "$metainfo: stock icon is not $icon, the launcher's" >&2; status=1; }
[ -f "$(dirname "$base")/../../app/icons/$icon.svg" ] || { echo "$desktop: no icon $icon.svg" >&2; status=1; }
grep -qx "Exec=platewise" "$desktop" || { echo "$desktop: Exec is not platewise" >&2; status=1; }
exit $status
