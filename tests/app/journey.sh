#!/usr/bin/env bash
# A user's journey through the window, driven from outside: the real desktop program runs under
# Xvfb in a program folder of its own, with port 5 mapped to a virtual controller and a data log
# made afresh from the schema, and the driver (journey_readwrite.py, journey_history.py) works
# its controls through the accessibility bus. The test starts its own X server and session bus,
# so it needs no display and no desktop session.
# Usage: journey.sh DRIVER PROGRAM_FOLDER CONTROLLER_SETUP_FILE ZQ_MAKEDB SCHEMA_SQL
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/end_to_end.sh"
driver=$1
program_folder=$2
controller_setup=$3
makedb=$4
schema=$5

folder=$(mktemp -d)
simulator= xserver=
cleanup() {
    stop_processes $simulator $xserver
    rm -rf "$folder"
}
trap cleanup EXIT

copy_program_folder "$program_folder" "$folder"
fresh_data_log "$folder" "$makedb" "$schema"
# Recording the runs is left to its default (on).
printf '[Language]\r\nLanguage=E\r\n[SerialPorts]\r\nCOM5=%s\r\n' "$folder/zq-virtual" \
    >"$folder/program/ZQ Tool.ini"
start_virtual_controller "$folder" "$controller_setup"
start_own_xserver "$folder"
run_journey "$folder" "$here/$driver"
