#!/usr/bin/env bash
# Runs the real executable where things go wrong, and checks that it fails cleanly: no display, no OpenGL 3.3, a
# missing or damaged data file, a save folder that is full or read-only, a game that is killed while it saves, and no
# sound device.
set -euo pipefail
game=$1
# -ac lets a player other than the one who started the server in, for the read-only folder.
[ -n "${INSIDE_XVFB:-}" ] ||
    INSIDE_XVFB=1 exec xvfb-run --auto-servernum --server-args='-screen 0 1024x576x24 -noreset -ac' "$0" "$@"

HOME=$(mktemp -d)
chmod 755 "$HOME"
export HOME SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=none
unset XDG_CONFIG_HOME XDG_DATA_HOME WAYLAND_DISPLAY
export ASAN_OPTIONS=detect_leaks=0
# The graphics driver would write its shader cache, which would take the limits on writing meant for the saves.
export MESA_SHADER_CACHE_DISABLE=true
output=$HOME/output
saves=$HOME/.local/share/kestrava
trap 'kill $(jobs -p) 2>/dev/null || true; chmod -R u+w "$HOME"; rm -rf "$HOME"' EXIT

fail() {
    echo "$1" >&2
    cat "$output" >&2
    exit 1
}

# Runs the game to its end, which must be a failure with exit code 226 and one message that contains the text, last,
# after at most one report of what was wrong.
expect_one_message() {
    local text=$1 code=0
    shift
    # A game that keeps running, unseen, is the fault that the time limit catches.
    timeout 60 "$@" >"$output" 2>&1 || code=$?
    [ $code = 226 ] || fail "Expected exit code 226, got $code: $*"
    [ "$(wc -l <"$output")" -le 2 ] && tail -n 1 "$output" | grep -q "$text" ||
        fail "Expected one message about \"$text\": $*"
}

# No display, as when started from a text console: SDL would quietly fall back on a window that nobody sees.
mkdir -m 700 "$HOME/run"
expect_one_message "no display" env -u DISPLAY -u SDL_VIDEODRIVER XDG_RUNTIME_DIR="$HOME/run" "$game" --autotest
expect_one_message "OpenGL 3.3" env MESA_GL_VERSION_OVERRIDE=3.2 "$game" --autotest

# No data at all, an empty data folder, a data file cut short, and one that is not a data file at all.
mkdir -p "$HOME/copy"
cp "$game" "$HOME/copy/kestrava"
expect_one_message "data.dat" "$HOME/copy/kestrava" --autotest
mkdir -p "$HOME/copy/DvdPc/data"
expect_one_message "data.dat" "$HOME/copy/kestrava" --autotest
data=$(dirname "$game")/DvdPc/data/data.dat
head -c 1000000 "$data" >"$HOME/copy/DvdPc/data/data.dat"
expect_one_message "data.dat" "$HOME/copy/kestrava" --autotest
head -c 100000 /dev/urandom >"$HOME/copy/DvdPc/data/data.dat"
expect_one_message "data.dat" "$HOME/copy/kestrava" --autotest

# From here on the copy plays, with its data whole: another player may not be able to reach the build.
cp "$data" "$HOME/copy/DvdPc/data/data.dat"
game=$HOME/copy/kestrava

# start LIMITS [COMMAND...]: starts the game under the shell's limits, through the command if there is one, and takes
# it past the title page, where it saves. It is left running, with the trace in $output.
start() {
    local limits=$1
    shift
    # Through a pipe, to which the limit on the size of a file does not apply.
    (
        eval "$limits"
        exec "$@" "$game" --autotest --set Debug/Trace/enabled=true
    ) > >(cat >"$output") 2>&1 &
    pid=$!
    timeout 60 xdotool search --sync --name Kestrava >/dev/null || fail "No window opened."
    local deadline=$((SECONDS + 60))
    until grep -q "Entered screen 0" "$output"; do
        ((SECONDS < deadline)) || fail "The title page never came."
        sleep 0.3
    done
    # Under a limit on writing, the game may already have been stopped by its first save, and its window be gone.
    if ! xdotool search --name Kestrava windowfocus key Return 2>/dev/null && kill -0 $pid 2>/dev/null; then
        fail "Return could not be pressed."
    fi
}

# Waits, for at most a minute, until the command succeeds.
wait_until() {
    local deadline=$((SECONDS + 60))
    until "$@"; do
        ((SECONDS < deadline)) || fail "Gave up waiting for: $*"
        sleep 0.3
    done
}

stop() {
    kill -TERM $pid
    wait $pid || fail "The game ended with code $?."
}

# Nothing left half-written, and the profile as it was. The shared file is the one that the game must write anew.
expect_saves_intact() {
    cmp -s "$saves/profile.dat" "$HOME/old_profile.dat" || fail "The profile was changed or lost: $1"
    [ -z "$(ls "$saves" | grep -vx 'profile.dat\|shared.dat\|.*\.tmp')" ] || fail "Stray files in the save folder: $1"
    [ ! -e "$saves/shared.dat" ] || [ "$(stat -c %s "$saves/shared.dat")" = 40928 ] || fail "A part-written save: $1"
}

# A first start makes both files.
start ""
wait_until test -s "$saves/shared.dat"
stop
cp "$saves/profile.dat" "$HOME/old_profile.dat"

# Killed while it writes over a save that is in place: the old file stays, whole. The game only writes over a shared
# file that it finds damaged, once the player agrees (Return, on the popup's focused button), so the old one is that.
cp "$saves/shared.dat" "$HOME/old_shared.dat"
printf 'DAMAGED!' | dd of="$HOME/old_shared.dat" bs=1 seek=1000 conv=notrunc status=none
for kilobytes in 1 20; do
    cp "$HOME/old_shared.dat" "$saves/shared.dat"
    start "ulimit -f $kilobytes"
    deadline=$((SECONDS + 60))
    while kill -0 $pid 2>/dev/null; do
        ((SECONDS < deadline)) || fail "The game did not write over the damaged save ($kilobytes KiB)."
        xdotool search --name Kestrava windowfocus key Return 2>/dev/null || true
        sleep 1
    done
    code=0
    wait $pid || code=$?
    [ $code = $((128 + 25)) ] || fail "The game was not killed while writing over a save ($kilobytes KiB), but ended with $code."
    cmp -s "$saves/shared.dat" "$HOME/old_shared.dat" || fail "A killed write spoiled the save in place ($kilobytes KiB)."
    expect_saves_intact "killed after $kilobytes KiB of writing over a save"
done

# Killed at several points of writing the shared file, by the limit on the size of a file.
for kilobytes in 0 1 20 39; do
    rm -f "$saves/shared.dat"
    start "ulimit -f $kilobytes"
    code=0
    wait $pid || code=$?
    [ $code = $((128 + 25)) ] || fail "The game was not killed while saving ($kilobytes KiB), but ended with $code."
    [ ! -e "$saves/shared.dat" ] || fail "A save killed part-way was taken for a whole one ($kilobytes KiB)."
    expect_saves_intact "killed after $kilobytes KiB"
done

# A full disk: writing fails, and the game says so. Starting clears away the temporary files of the writes killed above.
start "trap '' XFSZ; ulimit -f 1"
wait_until grep -q "shared.dat: cannot be written" "$output"
stop
expect_saves_intact "a full disk"
[ -z "$(ls "$saves" | grep '\.tmp$')" ] || fail "A failed save left its temporary file behind."

# A folder that cannot be written to. The superuser may write anywhere, so the game runs as nobody then.
chown -R 65534:65534 "$HOME/.local" "$HOME/.config"
chmod a-w "$saves"
as_player=()
[ "$(id -u)" != 0 ] || as_player=(setpriv --reuid=65534 --regid=65534 --clear-groups)
start "" "${as_player[@]}"
wait_until grep -q "shared.dat: cannot be written" "$output"
stop
expect_saves_intact "a read-only folder"
chmod u+w "$saves"

# Fails if the game printed anything but its trace.
expect_no_report() {
    ! grep -v "^Entered screen\|^TavroloApplication\|^Initializing Sinew\|^DLL Version\|^Instantiating\|^Normalmap" \
        "$output" || fail "$1 reported something."
}

# After all that, the game starts as usual, saves, and reports nothing.
start ""
wait_until test -s "$saves/shared.dat"
stop
expect_saves_intact "the start after"
expect_no_report "The start after the faults"

# The sound library as it is found, with no sound device: the game plays in silence, and nothing that the library
# has to say about the missing device reaches the output.
start "" env -u SDL_AUDIODRIVER
stop
expect_no_report "A start without a sound device"
