#!/usr/bin/env bash
# Makes the Debian package from the built tree (no second compile), unpacks it into a
# temporary root and checks it: its files and dependencies, the validators of the desktop
# entry, the metainfo, the MIME types and the udev rule, lintian; then runs the unpacked
# programs from that root with a temporary home: their files go to the per-user folders and
# nothing is written below the root, while a copy of them in a folder of its own stays
# portable.
# Usage: check_package.sh BUILD_FOLDER SOURCE_FOLDER
set -euo pipefail
build=$1
source=$2
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    chmod -R u+w "$work" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "FAIL: $*"
    exit 1
}
step() { echo "== $*"; }

step "cpack"
cpack --config "$build/CPackConfig.cmake" -B "$work/package" >"$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log"; fail "cpack"; }
deb=$(ls "$work"/package/*.deb)
echo "$(basename "$deb"): $(stat -c %s "$deb") bytes"

step "control"
dpkg-deb -f "$deb" Package Version Architecture Depends Installed-Size
depends=$(dpkg-deb -f "$deb" Depends)
for needed in libqt6sql6-sqlite libqt6core6 libqt6widgets6 libqt6serialport6 libc6; do
    grep -q "\b$needed\b" <<<"$depends" || fail "Depends lacks $needed"
done
control_files=$(dpkg-deb --ctrl-tarfile "$deb" | tar -t)
grep -qx './postinst' <<<"$control_files" || fail "no postinst"

step "file list"
dpkg-deb -x "$deb" "$work/root"
(cd "$work/root" && find . -type f -o -type l | LC_ALL=C sort) >"$work/files.txt"
LC_ALL=C sort "$here/expected_files.txt" | diff -u - "$work/files.txt" || fail "file list"
dpkg-deb -c "$deb" | awk '{print $1, $3, $6}' | grep -v '/$' | sed 's/^/  /'

step "desktop-file-validate"
desktop-file-validate "$work/root/usr/share/applications/de.zqracing.PyrantSetup.desktop"
grep -q '^Exec=zqpyrant-setup %F$' "$work/root/usr/share/applications/de.zqracing.PyrantSetup.desktop" ||
    fail "Exec line"

step "appstreamcli validate"
appstreamcli validate --no-net "$work/root/usr/share/metainfo/de.zqracing.PyrantSetup.metainfo.xml"

step "MIME types"
mime=$work/root/usr/share/mime/packages/zqpyrant.xml
xmllint --noout "$mime"
mkdir -p "$work/mime/packages"
cp "$mime" "$work/mime/packages/"
update-mime-database "$work/mime" >/dev/null 2>&1
for glob in qd2 qda sct tda; do
    grep -q "^50:application/x-zqpyrant-[a-z-]*:\*\.$glob$" "$work/mime/globs2" ||
        fail "no glob for .$glob"
done
# Every type the desktop entry opens is defined, and every defined type is opened.
desktop_types=$(grep '^MimeType=' "$work/root/usr/share/applications/de.zqracing.PyrantSetup.desktop" |
    cut -d= -f2 | tr ';' '\n' | grep . | sort)
defined_types=$(grep -o 'mime-type type="[^"]*"' "$mime" | cut -d'"' -f2 | sort)
[ "$desktop_types" = "$defined_types" ] || fail "desktop entry and MIME types differ"

step "udev rule"
rule=$work/root/usr/lib/udev/rules.d/70-zqpyrant-serial.rules
if udevadm verify --help >/dev/null 2>&1; then
    udevadm verify "$rule"
else
    # udev without "verify": every rule line is a list of KEY==/!=/=/+= "value" pairs of
    # known keys, and each adapter line tags uaccess and hides the adapter from ModemManager.
    python3 - "$rule" <<'EOF'
import re, sys
pair = re.compile(r'\s*(ACTION|SUBSYSTEM|KERNEL|ATTRS\{[a-zA-Z]+\}|ENV\{[A-Z_]+\}|TAG|GOTO|LABEL)'
                  r'\s*(==|!=|\+=|=)\s*"([^"]*)"\s*(,|$)')
vendors = set()
for number, line in enumerate(open(sys.argv[1]), 1):
    line = line.strip()
    if not line or line.startswith('#'):
        continue
    at, keys = 0, []
    while at < len(line):
        m = pair.match(line, at)
        if not m:
            sys.exit(f"line {number}: cannot parse at column {at + 1}: {line[at:]}")
        keys.append((m.group(1), m.group(2), m.group(3)))
        at = m.end()
    found = {(k, o): v for k, o, v in keys}
    if ('ATTRS{idVendor}', '==') in found:
        vendors.add(found[('ATTRS{idVendor}', '==')])
        if found.get(('TAG', '+=')) != 'uaccess' or found.get(('ENV{ID_MM_DEVICE_IGNORE}', '=')) != '1':
            sys.exit(f"line {number}: no uaccess tag or ModemManager ignore")
missing = {'0403', '10c4', '1a86', '067b'} - vendors
if missing:
    sys.exit(f"adapters missing: {sorted(missing)}")
print("udev rule: parsed, FTDI, CP210x, CH340 and PL2303 tagged uaccess")
EOF
fi

step "lintian"
lintian --no-cfg --fail-on error "$deb" 2>&1 | tee "$work/lintian.log" || fail "lintian found errors"
if grep -q '^E:' "$work/lintian.log"; then fail "lintian errors"; fi

step "installed programs from a read-only root"
chmod -R a-w "$work/root"
before=$(cd "$work/root" && find . -printf '%p %s %T@\n' | LC_ALL=C sort | md5sum)
home=$work/home
mkdir -p "$home"
export HOME=$home
unset XDG_CONFIG_HOME XDG_DATA_HOME ZQPYRANT_DATA_FOLDER
bin=$work/root/usr/bin

"$bin/zqpyrant" --help >"$work/help.txt"
grep -qF "$home/.config/zqpyrant/" "$work/help.txt" || { cat "$work/help.txt"; fail "--help folder"; }

QT_QPA_PLATFORM=offscreen "$bin/zqpyrant-setup" >"$work/window.log" 2>&1 &
window=$!
pids+=("$window")
for _ in $(seq 1 100); do
    grep -qs 'Language=' "$home/.config/zqpyrant/ZQ Tool.ini" &&
        [ -e "$home/.config/zqpyrant/zqpyrant-setup.lock" ] && break
    kill -0 "$window" 2>/dev/null || { cat "$work/window.log"; fail "the window ended"; }
    sleep 0.1
done
[ -e "$home/.config/zqpyrant/zqpyrant-setup.lock" ] || fail "no lock in the settings folder"
cmp "$work/root/usr/share/zqpyrant/DataQ2.db" "$home/.local/share/zqpyrant/DataQ2.db" ||
    fail "the user's log is no copy of the empty one"
kill "$window"
wait "$window" 2>/dev/null || true
echo "window: user files in $home/.config/zqpyrant and $home/.local/share/zqpyrant"

# A write through zqpyrant against the virtual controller lands in the user's log.
"$bin/zqpyrant" simulate --link "$work/virtual" --every 2 >"$work/simulate.log" 2>&1 &
simulator=$!
pids+=("$simulator")
for _ in $(seq 1 50); do
    [ -e "$work/virtual" ] && break
    sleep 0.1
done
"$bin/zqpyrant" write --device "$work/virtual" "$source/tests/fixtures/setup_heat1.qd2" \
    >"$work/write.log" 2>&1 || { cat "$work/write.log" "$work/simulate.log"; fail "write"; }
kill "$simulator"
wait "$simulator" 2>/dev/null || true
records=$(python3 -c 'import sqlite3,sys; print(sqlite3.connect(sys.argv[1]).execute("select count(*) from tQuorix_Q2").fetchone()[0])' \
    "$home/.local/share/zqpyrant/DataQ2.db")
[ "$records" = 1 ] || fail "the user's log holds $records records"
ls "$home/.local/share/zqpyrant/Backups/"*.qd2 >/dev/null || fail "no backup in the user's folder"
after=$(cd "$work/root" && find . -printf '%p %s %T@\n' | LC_ALL=C sort | md5sum)
[ "$before" = "$after" ] || fail "something was written below the installed root"
echo "zqpyrant: the write is logged in the user's log; nothing written below the root"

step "portable copy"
portable=$work/portable
mkdir -p "$portable"
cp -r "$bin"/. "$work/root/usr/share/zqpyrant"/. "$portable"
chmod -R u+w "$portable"
home2=$work/home2
mkdir -p "$home2"
HOME=$home2 "$portable/zqpyrant" --help | grep -qF "$portable/" || fail "portable --help folder"
HOME=$home2 QT_QPA_PLATFORM=offscreen "$portable/zqpyrant-setup" >"$work/portable.log" 2>&1 &
window=$!
pids+=("$window")
for _ in $(seq 1 100); do
    grep -qs 'Language=' "$portable/ZQ Tool.ini" && [ -e "$portable/zqpyrant-setup.lock" ] && break
    kill -0 "$window" 2>/dev/null || { cat "$work/portable.log"; fail "the portable window ended"; }
    sleep 0.1
done
[ -e "$portable/zqpyrant-setup.lock" ] || fail "portable: no lock beside the program"
kill "$window"
wait "$window" 2>/dev/null || true
[ ! -e "$home2/.config/zqpyrant" ] && [ ! -e "$home2/.local/share/zqpyrant" ] ||
    fail "portable: files in the home folder"
echo "portable: everything beside the executable"
echo "PASS"
