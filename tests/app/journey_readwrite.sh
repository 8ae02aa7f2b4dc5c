#!/usr/bin/env bash
# A user's read and write from the window, driven from outside: the real desktop program runs
# under Xvfb in a program folder of its own with port 5 mapped to a virtual controller, and
# journey_readwrite.py works its controls through the accessibility bus. The test starts its
# own X server and session bus, so it needs no display and no desktop session.
# Usage: journey_readwrite.sh PROGRAM_FOLDER CONTROLLER_SETUP_FILE
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/end_to_end.sh"
program_folder=$1
controller_setup=$2

folder=$(mktemp -d)
simulator= xserver=
cleanup() {
    stop_processes $simulator $xserver
    rm -rf "$folder"
}
trap cleanup EXIT

copy_program_folder "$program_folder" "$folder"
printf '[Language]\r\nLanguage=E\r\n[SerialPorts]\r\nCOM5=%s\r\n' "$folder/zq-virtual" \
    >"$folder/program/ZQ Tool.ini"

# The virtual controller reads Enter from a pipe the test holds open, so it never sees the
# end of its input; the driver writes a line when the controller should send its block.
mkfifo "$folder/controller-input"
exec 3<>"$folder/controller-input"
"$folder/program/zqpyrant" simulate --lang en --from "$controller_setup" \
    --link "$folder/zq-virtual" <&3 >"$folder/controller.log" 2>&1 &
simulator=$!
for _ in $(seq 1 200); do
    [ -L "$folder/zq-virtual" ] && break
    kill -0 "$simulator" 2>/dev/null || break
    sleep 0.1
done
if [ ! -L "$folder/zq-virtual" ]; then
    echo "the virtual controller did not start:"
    cat "$folder/controller.log"
    exit 1
fi

start_own_xserver "$folder"

# Inside its own session bus: the accessibility bus, the program, the driver.
export JOURNEY_FOLDER=$folder JOURNEY_DRIVER=$here/journey_readwrite.py
status=0
dbus-run-session -- bash -c '
    set -u
    launcher= program=
    stop() {
        for pid in $program $launcher; do
            kill "$pid" 2>/dev/null || true
        done
        wait 2>/dev/null || true
    }
    trap stop EXIT
    /usr/libexec/at-spi-bus-launcher --launch-immediately >"$JOURNEY_FOLDER/bus.log" 2>&1 &
    launcher=$!
    cd "$JOURNEY_FOLDER/program"
    QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 ./zqpyrant-setup >"$JOURNEY_FOLDER/program.log" 2>&1 &
    program=$!
    /usr/bin/python3 "$JOURNEY_DRIVER" --program-pid "$program" \
        --sim-input "$JOURNEY_FOLDER/controller-input" --sim-log "$JOURNEY_FOLDER/controller.log"
    result=$?
    if [ "$result" -eq 0 ]; then
        wait "$program"
        exit_code=$?
        program=
        if [ "$exit_code" -ne 0 ]; then
            echo "journey: the program ended with exit code $exit_code"
            result=1
        fi
    fi
    exit "$result"' </dev/null 3>&- 2>&1 || status=$?
if [ "$status" -ne 0 ]; then
    echo "--- program output"
    cat "$folder/program.log" 2>/dev/null || true
fi
exit "$status"
