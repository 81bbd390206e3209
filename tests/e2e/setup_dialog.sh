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
xvfb_pid=""
show_pid=""

cleanup() {
    [ -n "$show_pid" ] && kill "$show_pid" 2>/dev/null
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
    rm -f "$log"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# A screen of 1024 x 768, so a full-screen show and a 1024 x 768 window agree.
start_display() {
    local number
    for number in $(seq 90 99); do
        [ -e "/tmp/.X$number-lock" ] && continue
        Xvfb ":$number" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
        xvfb_pid=$!
        export DISPLAY=":$number"
        for _ in $(seq 50); do
            xdotool getdisplaygeometry >/dev/null 2>&1 && return 0
            kill -0 "$xvfb_pid" 2>/dev/null || break
            sleep 0.1
        done
    done
    echo "cannot start Xvfb on any display from :90 to :99"
    exit 1
}

start_program() {
    (cd "$build" && exec env SDL_AUDIODRIVER=dummy ./quorvel) >"$log" 2>&1 &
    show_pid=$!
}

# Prints the id of the first visible window whose name matches, waiting up to 30 s.
wait_for_window() {
    local id
    for _ in $(seq 300); do
        id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1)
        [ -n "$id" ] && { echo "$id"; return 0; }
        kill -0 "$show_pid" 2>/dev/null || return 1
        sleep 0.1
    done
    return 1
}

# Waits up to 30 s for the program to end; sets exit_status ("still running" if it did not).
wait_for_exit() {
    exit_status="still running"
    for _ in $(seq 300); do
        if ! kill -0 "$show_pid" 2>/dev/null; then
            wait "$show_pid"
            exit_status=$?
            show_pid=""
            return
        fi
        sleep 0.1
    done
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
    if ! show_window=$(wait_for_window '^Time: '); then
        fail "no show window after the dialog; output: $(cat "$log")"
        return
    fi
    size=$(window_size "$show_window")
    [ "$size" = "$expected_size" ] || fail "show window is $size, expected $expected_size"
    [[ "$(window_icons "$show_window")" == *"Icon (32 x 32)"* ]] || fail "the show window has no 32 x 32 icon"
    press "$show_window" Escape
    wait_for_exit
    [ "$exit_status" != "still running" ] || fail "the show did not end on Escape"
}

enter_starts_the_show() {
    start_program
    local dialog
    if ! dialog=$(wait_for_window '^Quorvel Invitation$'); then
        fail "no dialog titled \"Quorvel Invitation\"; output: $(cat "$log")"
        return
    fi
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
    start_program
    local dialog
    if ! dialog=$(wait_for_window '^Quorvel Invitation$'); then
        fail "no dialog for Escape; output: $(cat "$log")"
        return
    fi
    press "$dialog" Escape
    wait_for_exit
    [ "$exit_status" = 0 ] || fail "Escape on the dialog: exit status $exit_status, expected 0"
    [ ! -s "$log" ] || fail "Escape on the dialog printed: $(cat "$log")"
}

# Another X client destroying the dialog's window ends it like the close box.
destroyed_dialog_ends_without_a_show() {
    start_program
    local dialog
    if ! dialog=$(wait_for_window '^Quorvel Invitation$'); then
        fail "no dialog to destroy; output: $(cat "$log")"
        return
    fi
    xdotool windowclose "$dialog"
    wait_for_exit
    [ "$exit_status" = 0 ] || fail "destroyed dialog: exit status $exit_status, expected 0"
}

# Keyboard only: the focus starts on "Show"; Tab twice wraps to the
# resolution list, Down picks the next entry (800x600), three more Tabs reach
# "Fullscreen" and Space unchecks it.
windowed_800_by_600() {
    start_program
    local dialog
    if ! dialog=$(wait_for_window '^Quorvel Invitation$'); then
        fail "no dialog for 800x600; output: $(cat "$log")"
        return
    fi
    press "$dialog" Tab Tab Down Tab Tab Tab space Return
    expect_show_window 800x600
}

no_display_fails_with_a_reason() {
    local status
    (cd "$build" && env -u DISPLAY -u WAYLAND_DISPLAY SDL_AUDIODRIVER=dummy ./quorvel) >"$log" 2>&1
    status=$?
    [ "$status" != 0 ] || fail "without a display the program ended with status 0"
    grep -q "cannot show the setup dialog" "$log" || fail "without a display the program said: $(cat "$log")"
}

start_display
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
