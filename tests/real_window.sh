#!/usr/bin/env bash
# Runs the real executable in a real window, as a new player with an empty home folder and no sound device.
set -euo pipefail
game=$1
# Without -noreset the server restarts whenever its last client leaves, and turns the next one away meanwhile.
[ -n "${INSIDE_XVFB:-}" ] ||
    INSIDE_XVFB=1 exec xvfb-run --auto-servernum --server-args='-screen 0 1024x576x24 -noreset' "$0" "$@"

HOME=$(mktemp -d)
export HOME SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=none
unset XDG_CONFIG_HOME XDG_DATA_HOME WAYLAND_DISPLAY
# The graphics driver keeps memory until the process ends. The play-throughs look for our own leaks.
export ASAN_OPTIONS=detect_leaks=0
output=$HOME/output
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$HOME"' EXIT

fail() {
    echo "$1" >&2
    cat "$output" >&2
    exit 1
}

start() {
    "$game" --autotest "$@" >"$output" 2>&1 &
    pid=$!
    timeout 60 xdotool search --sync --name Kestrava >/dev/null || fail "No window opened."
}

stop() {
    kill -TERM $pid
    wait $pid || fail "The game ended with code $?."
}

# Does something, again and again, until the game has traced this line.
until_traced() {
    local line=$1 deadline=$((SECONDS + 120))
    shift
    until grep -qx "$line" "$output"; do
        ((SECONDS < deadline)) || fail "The game never traced \"$line\"."
        "$@"
        sleep 0.3
    done
}

press_return() {
    xdotool search --name Kestrava windowfocus key Return
}

# The pointer strays first, since menus follow it only when it moves.
choose_at() {
    xdotool mousemove $(($1 + 1)) "$2" mousemove "$1" "$2" sleep 0.2
    press_return
}

start
sleep 3
stop
[ ! -s "$output" ] || fail "A healthy run prints nothing."

# Past the logos and the title, then Quickplay, the first song and its intro.
start --set Debug/Trace/enabled=true
until_traced "Entered screen 0" press_return
until_traced "Entered screen 10" choose_at 400 338
until_traced "Entered dance phase 2" choose_at 400 269
stop

cp "$game" "$HOME/kestrava"
"$HOME/kestrava" --autotest >"$output" 2>&1 && code=0 || code=$?
[ $code = 226 ] && grep -q data.dat "$output" || fail "Without its data the game must say so, and end with code 226."
