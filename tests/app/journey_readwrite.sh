#!/usr/bin/env bash
# A user's read and write from the window, driven from outside: the real desktop program runs
# under Xvfb in a program folder of its own with port 5 mapped to a virtual controller, and
# journey_readwrite.py works its controls through the accessibility bus. The test starts its
# own X server and session bus, so it needs no display and no desktop session.
# Usage: journey_readwrite.sh PROGRAM_FOLDER CONTROLLER_SETUP_FILE
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
program_folder=$1
controller_setup=$2

folder=$(mktemp -d)
simulator= xserver=
cleanup() {
    for pid in $simulator $xserver; do
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    rm -rf "$folder"
}
trap cleanup EXIT

mkdir "$folder/program"
cp -r "$program_folder"/. "$folder/program"
rm -f "$folder/program/ZQ Tool.ini" "$folder/program"/zqpyrant-setup.lock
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

# An X server of its own on a display number drawn from a range other tests leave alone:
# xvfb-run -a and Xvfb -displayfd both start at the low numbers, where a server that is just
# ending elsewhere can take the new one's socket with it. Xvfb tells on -displayfd when it
# accepts connections; the test then connects once to be sure.
display=
for _ in 1 2 3 4 5; do
    candidate=$((1000 + RANDOM % 30000))
    : >"$folder/display"
    Xvfb ":$candidate" -displayfd 4 -screen 0 1280x1024x24 -nolisten tcp 4>"$folder/display" \
        >"$folder/xvfb.log" 2>&1 </dev/null 3>&- &
    xserver=$!
    for _ in $(seq 1 300); do
        [ "$(wc -l <"$folder/display")" -ge 1 ] && break # the number and its line end
        kill -0 "$xserver" 2>/dev/null || break
        sleep 0.1
    done
    if [ "$(wc -l <"$folder/display")" -ge 1 ] &&
        xwininfo -root -display ":$candidate" >/dev/null 2>&1; then
        display=$candidate
        break
    fi
    kill "$xserver" 2>/dev/null || true
    wait "$xserver" 2>/dev/null || true
    xserver=
done
if [ -z "$display" ]; then
    echo "Xvfb did not start:"
    cat "$folder/xvfb.log"
    exit 1
fi

# Inside its own session bus: the accessibility bus, the program, the driver.
export DISPLAY=:$display JOURNEY_FOLDER=$folder JOURNEY_DRIVER=$here/journey_readwrite.py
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
