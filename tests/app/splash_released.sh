#!/usr/bin/env bash
# Starts the real desktop program under Xvfb in a program folder of its own and checks that
# once the main window is shown it is the program's only mapped window: the splash is gone.
# Usage: splash_released.sh PROGRAM_FOLDER
set -euo pipefail
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
cp -r "$1"/. "$folder"/
rm -f "$folder/ZQ Tool.ini" "$folder"/zqpyrant-setup.lock
printf '[Language]\r\nLanguage=E\r\n' >"$folder/ZQ Tool.ini"
cd "$folder"
xvfb-run -a bash -c '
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
    kill "$program"
    echo "mapped windows: $mapped"
    [ "$mapped" -eq 1 ]'
