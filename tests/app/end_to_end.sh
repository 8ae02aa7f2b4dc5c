# Sourced by the end-to-end tests, which run the real program in a folder of their own.

# copy_program_folder FROM FOLDER: the built program folder as FOLDER/program, without the
# settings and lock file of earlier runs.
copy_program_folder() {
    mkdir "$2/program"
    cp -r "$1"/. "$2/program"
    rm -f "$2/program/ZQ Tool.ini" "$2/program"/zqpyrant-setup.lock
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
