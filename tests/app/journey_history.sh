#!/usr/bin/env bash
# Two runs in the drive data history, from the window: the real desktop program runs under
# Xvfb in a program folder of its own with port 5 mapped to a virtual controller and a data log
# made afresh from the schema, and journey_history.py reads the controller, changes the pinion
# and writes it, lets the controller simulate a run, reads again and looks at Extras > Drive
# data history through the accessibility bus.
# Usage: journey_history.sh PROGRAM_FOLDER CONTROLLER_SETUP_FILE ZQ_MAKEDB SCHEMA_SQL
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
# Recording the runs is left to its default (on).
printf '[Language]\r\nLanguage=E\r\n[SerialPorts]\r\nCOM5=%s\r\n' "$folder/zq-virtual" \
    >"$folder/program/ZQ Tool.ini"
start_virtual_controller "$folder" "$controller_setup"
start_own_xserver "$folder"
run_journey "$folder" "$here/journey_history.py"
