#!/usr/bin/env bash
# A user's read and write from the window, driven from outside: the real desktop program runs
# under Xvfb in a program folder of its own with port 5 mapped to a virtual controller, and
# journey_readwrite.py works its controls through the accessibility bus. The test starts its
# own X server and session bus, so it needs no display and no desktop session.
# Usage: journey_readwrite.sh PROGRAM_FOLDER CONTROLLER_SETUP_FILE ZQ_MAKEDB SCHEMA_SQL
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/end_to_end.sh"
program_folder=$1
controller_setup=$2
makedb=$3
schema=$4

folder=$(mktemp -d)
simulator= xserver=
cleanup() {
    stop_processes $simulator $xserver
    rm -rf "$folder"
}
trap cleanup EXIT

copy_program_folder "$program_folder" "$folder"
fresh_data_log "$folder" "$makedb" "$schema"
printf '[Language]\r\nLanguage=E\r\n[SerialPorts]\r\nCOM5=%s\r\n' "$folder/zq-virtual" \
    >"$folder/program/ZQ Tool.ini"
start_virtual_controller "$folder" "$controller_setup"
start_own_xserver "$folder"
run_journey "$folder" "$here/journey_readwrite.py"
