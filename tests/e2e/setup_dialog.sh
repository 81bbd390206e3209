#!/usr/bin/env bash
# The setup dialog on a virtual X display, driven with xdotool: it appears
# with its title, Enter starts the show at 1024 x 768, Escape ends the program
# with status 0 and no show window, and 800x600 without "Fullscreen" gives an
# 800 x 600 window; the dialog and the show window carry the program icon.
# Without any display the program says why and fails.
# Usage: setup_dialog.sh BUILD_DIR. A screenshot of the dialog is left in
# BUILD_DIR/e2e-artifacts/setup_dialog.png.
set -u

build=$(cd "$1" && pwd)
artifacts="$build/e2e-artifacts"
mkdir -p "$artifacts"
log=$(mktemp)
failures=0
source "$(dirname "$0")/lib/xvfb_session.bash"

# Every check runs; the script fails at the end if any did.
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

start_program() {
    (cd "$build" && exec env SDL_AUDIODRIVER=dummy ./quorvel) >"$log" 2>&1 &
    SHOW_PID=$!
}

# Starts the program and sets `dialog` to its dialog's window; fails with the reason if none shows.
open_dialog() {
    start_program
    dialog=$(wait_for_window '^Quorvel Invitation$' 2>/dev/null) && return 0
    fail "no dialog titled \"Quorvel Invitation\" ($1); output: $(cat "$log")"
    return 1
}

# Waits up to 30 s for the program to end; sets exit_status ("still running" if it did not).
await_exit() {
    wait_for_exit "$SHOW_PID" 30
    exit_status=$?
    [ "$exit_status" -eq 124 ] && exit_status="still running"
    SHOW_PID=
}

window_size() {
    local WIDTH HEIGHT
    eval "$(xdotool getwindowgeometry --shell "$1" | grep -E '^(WIDTH|HEIGHT)=')"
    echo "${WIDTH}x${HEIGHT}"
}

# The window manager's copy of the program icon: "Icon (32 x 32)" and the like.
window_icons() {
    xprop -id "$1" _NET_WM_ICON | grep -o 'Icon ([0-9]* x [0-9]*)' | tr '\n' ' '
}

press() {
    xdotool windowfocus --sync "$1"
    shift
    xdotool key --delay 80 "$@"
}

# The show runs until Escape; its window title turns to the show time at the first frame.
expect_show_window() {
    local expected_size=$1 show_window size
    if ! show_window=$(wait_for_window '^Time: ' 2>/dev/null); then
        fail "no show window after the dialog; output: $(cat "$log")"
        return
    fi
    size=$(window_size "$show_window")
    [ "$size" = "$expected_size" ] || fail "show window is $size, expected $expected_size"
    [[ "$(window_icons "$show_window")" == *"Icon (32 x 32)"* ]] || fail "the show window has no 32 x 32 icon"
    press "$show_window" Escape
    await_exit
    [ "$exit_status" != "still running" ] || fail "the show did not end on Escape"
}

enter_starts_the_show() {
    open_dialog "for Enter" || return
    sleep 0.5
    import -window "$dialog" "$artifacts/setup_dialog.png"
    local icons
    icons=$(window_icons "$dialog")
    [[ "$icons" == *"Icon (32 x 32)"*"Icon (16 x 16)"* ]] || fail "dialog icons: \"$icons\", expected 32 x 32 and 16 x 16"
    press "$dialog" Return
    expect_show_window 1024x768
}

# A show that started would run for minutes, so a quick exit with status 0
# and no output means no engine was started.
escape_ends_without_a_show() {
    open_dialog "for Escape" || return
    press "$dialog" Escape
    await_exit
    [ "$exit_status" = 0 ] || fail "Escape on the dialog: exit status $exit_status, expected 0"
    [ ! -s "$log" ] || fail "Escape on the dialog printed: $(cat "$log")"
}

# Another X client destroying the dialog's window ends it like the close box,
# as quietly: GTK's warnings about the window's end stay off stderr.
destroyed_dialog_ends_without_a_show() {
    open_dialog "to destroy" || return
    xdotool windowclose "$dialog"
    await_exit
    [ "$exit_status" = 0 ] || fail "destroyed dialog: exit status $exit_status, expected 0"
    [ ! -s "$log" ] || fail "the destroyed dialog printed: $(cat "$log")"
}

# Keyboard only: the focus starts on "Show"; Tab twice wraps to the
# resolution list, Down picks the next entry (800x600), three more Tabs reach
# "Fullscreen" and Space unchecks it.
windowed_800_by_600() {
    open_dialog "for 800x600" || return
    press "$dialog" Tab Tab Down Tab Tab Tab space Return
    expect_show_window 800x600
}

# No display at all, or one that cannot be opened: each is named for what it is.
no_display_fails_with_a_reason() {
    local status
    (cd "$build" && env -u DISPLAY -u WAYLAND_DISPLAY SDL_AUDIODRIVER=dummy ./quorvel) >"$log" 2>&1
    status=$?
    [ "$status" = 1 ] || fail "without a display the program ended with status $status, not 1"
    grep -q "cannot show the setup dialog: no display" "$log" || fail "without a display the program said: $(cat "$log")"
    (cd "$build" && env DISPLAY=:4099 SDL_AUDIODRIVER=dummy ./quorvel) >"$log" 2>&1
    status=$?
    [ "$status" = 1 ] || fail "with a display that cannot be opened the program ended with status $status, not 1"
    grep -q 'cannot open the display ":4099"' "$log" || fail "with DISPLAY=:4099 the program said: $(cat "$log")"
}

# A screen of 1024 x 768, so a full-screen show and a 1024 x 768 window agree.
start_xvfb 1024x768
trap 'stop_xvfb; rm -f "$log"' EXIT
enter_starts_the_show
escape_ends_without_a_show
destroyed_dialog_ends_without_a_show
windowed_800_by_600
no_display_fails_with_a_reason

if [ "$failures" -gt 0 ]; then
    echo "$failures check(s) failed"
    exit 1
fi
echo "setup dialog: all checks passed"
