#!/usr/bin/env bash
# Starts the real desktop program under Xvfb in a program folder of its own and checks that
# once the main window is shown it is the program's only mapped window: the splash is gone.
# Usage: splash_released.sh PROGRAM_FOLDER
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/end_to_end.sh"
folder=$(mktemp -d)
xserver= program=
cleanup() {
    stop_processes $program $xserver
    rm -rf "$folder"
}
trap cleanup EXIT
copy_program_folder "$1" "$folder"
printf '[Language]\r\nLanguage=E\r\n' >"$folder/program/ZQ Tool.ini"
start_own_xserver "$folder"

cd "$folder/program"
./zqpyrant-setup >/dev/null 2>&1 &
program=$!
for _ in $(seq 1 120); do
    xwininfo -root -tree | grep -q "PC-Setup V\." && break
    sleep 0.25
done
sleep 1
mapped=0
for window in $(xwininfo -root -tree | grep "\"zqpyrant-setup\"" | grep -o "0x[0-9a-f]*" | sort -u); do
    if xwininfo -id "$window" | grep -q IsViewable; then
        mapped=$((mapped + 1))
        xwininfo -id "$window" | grep "xwininfo:"
    fi
done
echo "mapped windows: $mapped"
[ "$mapped" -eq 1 ]
