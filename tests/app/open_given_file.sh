#!/usr/bin/env bash
# Starts the real desktop program under Xvfb with a settings file to open; then, with the
# program running without a file, starts it a second time with a file from another folder:
# the running window opens that file and the second start ends at once. The recent files in
# "ZQ Tool.ini" show what was opened.
# Usage: open_given_file.sh PROGRAM_FOLDER FIRST_FILE SECOND_FILE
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
mkdir "$folder/heats"
cp "$2" "$folder/heats/heat 1.qd2"
cp "$3" "$folder/heats/heat 2.qd2"
start_own_xserver "$folder"

# recent N FILE: waits until FILE is the recent file number N.
recent() {
    for _ in $(seq 1 150); do
        tr -d '\r' <"$folder/program/ZQ Tool.ini" | grep -qxF "File_$1=$2" && return 0
        sleep 0.1
    done
    echo "not recent file $1: $2"
    cat "$folder/program/ZQ Tool.ini"
    return 1
}

cd "$folder/heats"
../program/zqpyrant-setup "heat 1.qd2" >"$folder/first.log" 2>&1 &
program=$!
recent 1 "$folder/heats/heat 1.qd2"
echo "first start opened heat 1.qd2"
stop_processes $program

# The window shows a file it has not changed; no question about unsaved changes comes first.
./../program/zqpyrant-setup >"$folder/running.log" 2>&1 &
program=$!
for _ in $(seq 1 120); do
    xwininfo -root -tree | grep -q "PC-Setup V\." && break
    sleep 0.25
done
sleep 1
cd "$folder"
timeout 20 ./program/zqpyrant-setup "heats/heat 2.qd2"
recent 1 "$folder/heats/heat 2.qd2"
recent 2 "$folder/heats/heat 1.qd2"
kill -0 "$program"
echo "second start handed heat 2.qd2 to the running window"
