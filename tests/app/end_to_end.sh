# Sourced by the end-to-end tests, which run the real program in a folder of their own.

# copy_program_folder FROM FOLDER: the built program folder as FOLDER/program, without the
# settings and lock file of earlier runs.
copy_program_folder() {
    mkdir "$2/program"
    cp -r "$1"/. "$2/program"
    rm -f "$2/program/ZQ Tool.ini" "$2/program"/zqpyrant-setup.lock
}

# fresh_data_log FOLDER ZQ_MAKEDB SCHEMA_SQL: the copy's data log made afresh from the schema,
# so that the test sees its own runs and records, whatever the developer's log holds.
fresh_data_log() {
    rm -f "$1/program/DataQ2.db"
    "$2" "$3" "$1/program/DataQ2.db" >"$1/makedb.log" 2>&1 || {
        cat "$1/makedb.log"
        return 1
    }
}

# stop_processes PID...: ends each process that was started and waits for it.
stop_processes() {
    for pid in "$@"; do
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
}

# start_own_xserver FOLDER starts an X server of the test's own and exports DISPLAY; its
# process id is left in xserver (for the caller's clean-up).
#
# The display number is drawn from a range other tests leave alone: xvfb-run -a and
# Xvfb -displayfd both start at the low numbers, where a server that is just ending elsewhere
# can take the new one's socket with it. Xvfb tells on -displayfd when it accepts
# connections; the test then connects once to be sure. -noreset: otherwise the server resets
# when that check disconnects, and a program connecting during the reset is turned away.
start_own_xserver() {
    local folder=$1 candidate
    xserver=
    for _ in 1 2 3 4 5; do
        candidate=$((1000 + RANDOM % 30000))
        : >"$folder/display"
        Xvfb ":$candidate" -displayfd 4 -screen 0 1280x1024x24 -nolisten tcp -noreset 4>"$folder/display" \
            >"$folder/xvfb.log" 2>&1 </dev/null 3>&- &
        xserver=$!
        for _ in $(seq 1 300); do
            [ "$(wc -l <"$folder/display")" -ge 1 ] && break # the number and its line end
            kill -0 "$xserver" 2>/dev/null || break
            sleep 0.1
        done
        if [ "$(wc -l <"$folder/display")" -ge 1 ] &&
            xwininfo -root -display ":$candidate" >/dev/null 2>&1; then
            export DISPLAY=:$candidate
            return 0
        fi
        kill "$xserver" 2>/dev/null || true
        wait "$xserver" 2>/dev/null || true
        xserver=
    done
    echo "Xvfb did not start:"
    cat "$folder/xvfb.log"
    return 1
}

# start_virtual_controller FOLDER SETUP_FILE runs `zqpyrant simulate` from FOLDER/program with
# the settings of SETUP_FILE on a pseudo-terminal linked as FOLDER/zq-virtual, its output in
# FOLDER/controller.log; its process id is left in simulator (for the caller's clean-up).
#
# The virtual controller reads its lines from the pipe FOLDER/controller-input, which this
# shell holds open on descriptor 3, so it never sees the end of its input; a journey writes a
# line when the controller should send its block or simulate a run.
start_virtual_controller() {
    local folder=$1
    mkfifo "$folder/controller-input"
    exec 3<>"$folder/controller-input"
    "$folder/program/zqpyrant" simulate --lang en --from "$2" \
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
        return 1
    fi
}

# run_journey FOLDER DRIVER: inside a session bus of its own, with the accessibility bus,
# starts the program of FOLDER/program and the journey's DRIVER against it; the status is the
# driver's, or a failure when the program then ends with another exit code than 0. Prints the
# program's output on failure.
run_journey() {
    local status=0
    JOURNEY_FOLDER=$1 JOURNEY_DRIVER=$2 dbus-run-session -- bash -c '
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
            --sim-input "$JOURNEY_FOLDER/controller-input" \
            --sim-log "$JOURNEY_FOLDER/controller.log"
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
        cat "$1/program.log" 2>/dev/null || true
    fi
    return "$status"
}
