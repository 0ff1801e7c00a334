#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Platewise developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package and checks it the way a user meets it:
#   1. cpack -G DEB in the build folder; the package depends on Qt 6 (with its SVG module), libmdb3,
#      libseccomp2 and a CJK font;
#   2. lintian reports no errors;
#   3. apt-get install ./platewise_*.deb installs it with its dependencies;
#   4. the installed launcher and metadata validate, and /usr/bin/platewise links into the program folder;
#   5. the installed program starts under Xvfb, shows its window (found with xdotool) with the
#      choosers filled from the installed database (read back with the installed platewise-query)
#      and a window icon, and exits with 0 when its window is closed;
#   6. apt-get purge removes it and leaves none of its files behind.
# Needs root (it installs and removes the package), a finished build with the install-test probe,
# dpkg-dev, lintian, desktop-file-utils, appstream, xvfb, xdotool, imagemagick and python3.
#
# Usage: packaging/check-deb.sh [BUILD_DIR] (default: build). A screenshot of the window is kept
# as BUILD_DIR/platewise-xvfb.png.
set -euo pipefail

build="$(cd "${1:-build}" && pwd)"
probe="$build/tests/install/platewise-probe.so"
title="食物营养查询 Platewise V1.0"
app_id="org.example.platewise"
program_dir=/usr/lib/platewise

step() { printf '\n== %s\n' "$*"; }
fail() { echo "check-deb: $*" >&2; exit 1; }

[ "$(id -u)" -eq 0 ] || fail "run as root: the check installs and removes the package"
[ -f "$probe" ] || fail "$probe is missing; build the project first"
if dpkg-query -W -f='${Status}' platewise 2>/dev/null | grep -q 'install ok installed'; then
    fail "platewise is already installed; remove it first, the check installs and purges its own copy"
fi

work="$(mktemp -d)"
xvfb_pid=""
installed=0
cleanup() {
    [ -z "$xvfb_pid" ] || kill "$xvfb_pid" 2>/dev/null || true
    # A failed check must not leave its copy of the package on the machine.
    if [ "$installed" -eq 1 ]; then
        DEBIAN_FRONTEND=noninteractive apt-get purge -y -q platewise >/dev/null 2>&1 || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT

step "Building the package"
rm -f "$build"/platewise_*.deb
(cd "$build" && cpack -G DEB >"$work/cpack.log") || { cat "$work/cpack.log"; fail "cpack failed"; }
debs=("$build"/platewise_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "expected one platewise_*.deb in $build"
deb="${debs[0]}"
echo "$deb"
dpkg-deb --info "$deb" | sed -n '/Package:/,$p'

step "Dependencies"
depends="$(dpkg-deb --field "$deb" Depends)"
for package in libqt6core6 libqt6gui6 libqt6widgets6 libqt6printsupport6 libqt6svg6 libqt6sql6-sqlite libmdb3 libseccomp2 qt6-qpa-plugins qt6-translations-l10n fonts-noto-cjk fonts-wqy-microhei; do
    grep -Eq "(^|, )$package( |,|$)" <<<"$depends" || fail "Depends lacks $package: $depends"
done
echo "ok: $depends"

step "lintian"
lintian --fail-on error --info "$deb" || fail "lintian reports errors"

step "Installing with apt-get"
installed=1
DEBIAN_FRONTEND=noninteractive apt-get install -y -q "$deb" || fail "apt-get install failed"
dpkg-query -L platewise >"$work/files"

step "Installed files"
[ "$(readlink /usr/bin/platewise)" = "../lib/platewise/platewise" ] || fail "/usr/bin/platewise is not the link"
[ "$(readlink /usr/bin/platewise-query)" = "../lib/platewise/platewise-query" ] ||
    fail "/usr/bin/platewise-query is not the link"
for file in platewise platewise-loader platewise-query; do
    [ -x "$program_dir/$file" ] || fail "$program_dir/$file is not installed"
done
for file in mcm.mdb platewise.ini mxskin24.skn; do
    [ -f "$program_dir/$file" ] || fail "$program_dir/$file is not installed"
done
[ -x /usr/bin/platewise-mkdb ] || fail "/usr/bin/platewise-mkdb is not installed"
desktop-file-validate "/usr/share/applications/$app_id.desktop" || fail "the launcher does not validate"
appstreamcli validate --no-net "/usr/share/metainfo/$app_id.metainfo.xml" || fail "the metadata does not validate"
platewise-mkdb --help >/dev/null || fail "platewise-mkdb --help failed"

step "The installed database"
password="$(sed -n 's/^password=//p' "$program_dir/platewise.ini")"
platewise-query --password "$password" "$program_dir/mcm.mdb" "select * from PaiX" >"$work/paix.tsv" ||
    fail "platewise-query cannot read the installed database"
echo "$(($(wc -l <"$work/paix.tsv") - 1)) categories in PaiX"

step "Starting the installed program under Xvfb"
display=99
while [ -e "/tmp/.X11-unix/X$display" ] || [ -e "/tmp/.X$display-lock" ]; do display=$((display + 1)); done
Xvfb ":$display" -screen 0 1024x768x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$display" ] && break; sleep 0.1; done
[ -e "/tmp/.X11-unix/X$display" ] || { cat "$work/xvfb.log"; fail "Xvfb did not start"; }
export DISPLAY=":$display"

# The probe reports what the window shows and closes it after a while; meanwhile xdotool must
# find the window on the X server and a screenshot is taken.
(
    cd /
    env -u PLATEWISE_DB_USER -u PLATEWISE_DB_PASSWORD -u QT_QPA_PLATFORM LD_PRELOAD="$probe" \
        PLATEWISE_PROBE_REPORT="$work/report.json" PLATEWISE_PROBE_CLOSE_AFTER_MS=3000 \
        XDG_DATA_HOME="$work/data" XDG_CONFIG_HOME="$work/config" \
        /usr/bin/platewise >"$work/program.log" 2>&1
) &
program_pid=$!
window="$(timeout 20 xdotool search --sync --onlyvisible --name "$title" | head -n 1)" ||
    fail "no window named $title appeared"
echo "window $window: $(xdotool getwindowname "$window")"
sleep 1
import -window root "$build/platewise-xvfb.png" && echo "screenshot: $build/platewise-xvfb.png"
status=0
wait "$program_pid" || status=$?
[ "$status" -eq 0 ] || { cat "$work/program.log"; fail "the program exited with $status"; }
# The user database is made through Qt SQL's SQLite driver, which the package depends on.
[ -s "$work/data/platewise/userdata.db" ] || { cat "$work/program.log"; fail "the installed program made no user database"; }
echo "user database: $(stat -c %s "$work/data/platewise/userdata.db") bytes"

python3 - "$work/report.json" "$work/paix.tsv" "$title" "$program_dir" <<'EOF' || fail "the window is not as expected"
import json, sys
report = json.load(open(sys.argv[1], encoding="utf-8"))
rows = [line.split("\t") for line in open(sys.argv[2], encoding="utf-8").read().splitlines()]
header, rows = rows[0], rows[1:]
column = lambda name: [row[header.index(name)] for row in rows if row[header.index(name)]]
categories, nutrients = column("ZhongL"), column("YinY")
problems = []
def expect(what, seen, wanted):
    if seen != wanted:
        problems.append(f"{what}: {seen!r}, expected {wanted!r}")
expect("error", report.get("error"), None)
expect("title", report.get("title"), sys.argv[3])
expect("program folder", report.get("programFolder"), sys.argv[4])
expect("messages", report.get("messages"), [])
choosers = report.get("choosers", {})
expect("列表框1", choosers.get("列表框1"), categories)
expect("组合框2", choosers.get("组合框2"), categories)
expect("组合框1", choosers.get("组合框1"), nutrients)
expect("skin", report.get("skinApplied"), True)
if not categories or not report.get("iconSizes"):
    problems.append(f"categories {len(categories)}, window icon sizes {report.get('iconSizes')}")
print("\n".join(problems) or f"ok: {len(categories)} categories, {len(nutrients)} nutrients, icon sizes {report['iconSizes']}")
sys.exit(1 if problems else 0)
EOF

step "Removing with apt-get purge"
DEBIAN_FRONTEND=noninteractive apt-get purge -y -q platewise || fail "apt-get purge failed"
installed=0
dpkg-query -W -f='${Status}' platewise 2>/dev/null | grep -q 'install ok installed' && fail "platewise is still installed"
left=()
while read -r path; do
    # Shared folders such as /usr/share/man/man1 stay; every file and link of ours must go.
    if [ -L "$path" ] || [ -f "$path" ]; then left+=("$path"); fi
done <"$work/files"
for folder in "$program_dir" /usr/share/doc/platewise; do
    [ -e "$folder" ] && left+=("$folder")
done
[ ${#left[@]} -eq 0 ] || fail "left behind: ${left[*]}"
echo "ok: nothing left"

step "Package check passed: $(basename "$deb")"
