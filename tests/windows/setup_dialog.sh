#!/usr/bin/env bash
# The Windows setup dialog under Wine on a virtual X display, driven with
# xdotool through setup_dialog_probe.exe, which runs the dialog, says where its
# controls are and prints the settings it gave. The dialog appears with its
# caption, the program icon and the banner; Enter, "Show", "No Show", Escape
# and the close box end it with the settings their table row expects; "Always
# on top" can be changed only while "Fullscreen" is not ticked. A probe built
# without the resources says why in a message box and leaves the settings
# not accepted. With
# quorvel.exe beside the probe, Escape and the close box end the program with
# status 0 and no show window.
# Usage: setup_dialog.sh FOLDER, a Windows build's folder with
# setup_dialog_probe.exe, setup_dialog_probe_without_resources.exe and
# generated/banner.bmp and program.ico. A
# screenshot of the dialog is left in FOLDER/test-artifacts/setup_dialog.png.
set -u

folder=$(cd "$1" && pwd)
probe="$folder/setup_dialog_probe.exe"
banner="$folder/generated/banner.bmp"
icon="$folder/generated/program.ico"
artifacts="$folder/test-artifacts"
mkdir -p "$artifacts"
work=$(mktemp -d)
output="$work/probe.out"
failures=0
source "$(dirname "$0")/../e2e/lib/xvfb_session.bash"

# Every check runs; the script fails at the end if any did.
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# Debian keeps its 64-bit Wine out of PATH.
export PATH="/usr/lib/wine:$PATH"
wine=$(command -v wine64 || command -v wine) || {
    echo "no Wine: install wine64"
    exit 1
}

# A fresh prefix of our own: Wine draws the windows itself, with no window
# manager between it and the X server, and a crash ends the program instead
# of opening Wine's debugger dialog.
make_wine_prefix() {
    export WINEPREFIX="$work/prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
    "$wine" wineboot --init >/dev/null 2>&1
    "$wine" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
    "$wine" reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f >/dev/null 2>&1
    # The prefix is ready once everything its start-up began has ended.
    wineserver -w
}

stop_wine() {
    [ -n "${WINEPREFIX:-}" ] && wineserver -k 2>/dev/null
    stop_xvfb
    rm -rf "$work"
}

declare -A centre
# Starts the probe and waits until it has said where the controls are.
open_probe() {
    "$wine" "$probe" >"$output" 2>"$work/probe.err" &
    SHOW_PID=$!
    for _ in $(seq 600); do
        grep -q '^close-box' "$output" 2>/dev/null && break
        kill -0 "$SHOW_PID" 2>/dev/null || break
        sleep 0.1
    done
    local what id x y
    centre=()
    while read -r what id x y; do
        case "$what" in
            dialog | control) centre[$id]="$x $y" ;;
            close-box) centre[close]="$id $x" ;;
        esac
    done < <(tr -d '\r' <"$output")
    if [ -n "${centre[close]:-}" ] && [ "${centre[close]}" != "none " ]; then
        dialog_window=$(wait_for_window '^Quorvel Invitation$' 10 2>/dev/null)
        return 0
    fi
    fail "$1: the probe showed no dialog; it said: $(cat "$output" "$work/probe.err")"
    kill "$SHOW_PID" 2>/dev/null
    wait "$SHOW_PID" 2>/dev/null
    SHOW_PID=
    return 1
}

click_at() {
    xdotool mousemove $1 $2 click 1
    sleep 0.3
}

# What the controls show now, as the probe last said.
shown_controls() {
    tr -d '\r' <"$output" | grep '^controls ' | tail -n 1 | cut -d' ' -f2-
}

# The probe looks at the controls every 50 ms; on a busy machine Wine may
# take a while to get to the clicks and keys sent before.
expect_controls() {
    for _ in $(seq 100); do
        [ "$(shown_controls)" = "$*" ] && return 0
        sleep 0.1
    done
    fail "$case_name: the controls show \"$(shown_controls)\", expected \"$*\""
}

# Each action of a case: "click ID", "choose ID ENTRY" (open the list, pick
# the entry from the top), "key KEY...", "close-box", or "controls STATE",
# which checks what the controls show.
act() {
    local verb=$1 id=${2:-}
    case "$verb" in
        controls)
            shift
            expect_controls "$@"
            ;;
        click) click_at ${centre[$id]} ;;
        close-box) click_at ${centre[close]} ;;
        choose)
            click_at ${centre[$id]}
            local keys=(Home) step
            for ((step = 0; step < $3; step++)); do keys+=(Down); done
            xdotool key "${keys[@]}" Return
            sleep 0.3
            ;;
        key)
            shift
            # Without a window manager keys go where the X focus is.
            [ -n "${dialog_window:-}" ] && xdotool windowfocus --sync "$dialog_window" 2>/dev/null
            xdotool key --delay 80 "$@"
            sleep 0.3
            ;;
    esac
}

# Waits for the probe to end; prints its settings line (Wine's console ends lines with CR LF).
settings_after() {
    wait_for_exit "$SHOW_PID" 20
    local status=$?
    SHOW_PID=
    [ "$status" = 0 ] || echo "probe status $status"
    tr -d '\r' <"$output" | grep '^accepted='
}

defaults="accepted=0 width=640 height=480 bitsPerPixel=32 fullscreen=0 sound=0 alwaysOnTop=0 seventhFlag=0 fsaa=2 aspectIndex=0"
opened="bitsPerPixel=32 fullscreen=1 sound=1 alwaysOnTop=1 seventhFlag=1"
change_everything="choose 1023 0|choose 1022 2|choose 1024 3|click 1005|click 1006|click 1007"
# What the controls show as the dialog opens: 1024x768, 4:3, FSAA 2, every box
# ticked and "Always on top" disabled.
opening_controls="controls resolution=1 aspectRatio=0 fsaa=1 fullscreen=1 sound=1 alwaysOnTop=1 alwaysOnTopEnabled=0"

# NAME | ACTIONS (separated by |) | SETTINGS after the dialog. 1005 "Fullscreen", 1006 "Sound",
# 1007 "Always on top", 1023 resolution, 1022 aspect ratio, 1024 FSAA; 1 "Show", 2 "No Show".
cases=(
    "Enter at once; a disabled \"Always on top\" ignores its click|click 1007|$opening_controls|key Return|accepted=1 width=1024 height=768 $opened fsaa=2 aspectIndex=0"
    "every control changed, the last resolution counts, then \"Show\"|choose 1023 3|$change_everything|controls resolution=0 aspectRatio=2 fsaa=3 fullscreen=0 sound=0 alwaysOnTop=0 alwaysOnTopEnabled=1|click 1|accepted=1 width=1280 height=1024 bitsPerPixel=32 fullscreen=0 sound=0 alwaysOnTop=0 seventhFlag=0 fsaa=6 aspectIndex=2"
    "\"Fullscreen\" ticked again disables \"Always on top\" and keeps its mark|click 1005|controls resolution=1 aspectRatio=0 fsaa=1 fullscreen=0 sound=1 alwaysOnTop=1 alwaysOnTopEnabled=1|click 1007|click 1005|click 1007|controls resolution=1 aspectRatio=0 fsaa=1 fullscreen=1 sound=1 alwaysOnTop=0 alwaysOnTopEnabled=0|click 1|accepted=1 width=1024 height=768 bitsPerPixel=32 fullscreen=1 sound=1 alwaysOnTop=0 seventhFlag=0 fsaa=2 aspectIndex=0"
    "Escape after changing everything|$change_everything|key Escape|$defaults"
    "the close box after changing everything|$change_everything|close-box|$defaults"
    "\"No Show\"|click 1005|click 2|$defaults"
)

run_case() {
    local name=${1%%|*} rest=${1#*|}
    case_name=$name
    local expected=${rest##*|} actions=${rest%|*} action
    open_probe "$name" || return
    IFS='|' read -ra steps <<<"$actions"
    for action in "${steps[@]}"; do
        # shellcheck disable=SC2086
        act $action
    done
    local got
    got=$(settings_after)
    [ "$got" = "$expected" ] || fail "$name: the settings are \"$got\", expected \"$expected\""
}

# The banner shows the generated picture itself. The control may be a few
# pixels narrower or lower than the picture, where the dialog font's metrics
# differ from Windows' own, and then crops its edges, so the middle of the
# picture is looked for near the control's centre.
check_banner() {
    local screenshot=$1 x y middle found
    read -r x y <<<"${centre[103]}"
    convert "$banner" -crop 275x70+20+15 +repage "$work/banner-middle.png"
    convert "$screenshot" -crop 340x130+$((x - 170))+$((y - 65)) +repage "$work/banner-area.png"
    found=$(compare -metric AE -subimage-search "$work/banner-area.png" "$work/banner-middle.png" null: 2>&1)
    [[ "$found" == "0 @ "* ]] || fail "the banner on screen is not banner.bmp (differing pixels: $found)"
}

# A window's 32 x 32 icon as Wine hands it to X (_NET_WM_ICON: width, height,
# then ARGB words, for each size), over black, as a plain PPM.
window_icon_as_ppm() {
    xprop -id "$1" -notype -f _NET_WM_ICON 32c _NET_WM_ICON | sed 's/^[^=]*= //' | tr -d ',' | awk '
        { for (i = 1; i <= NF; i++) value[n++] = $i }
        END {
            at = 0
            while (at < n && !(value[at] == 32 && value[at + 1] == 32)) at += 2 + value[at] * value[at + 1]
            if (at >= n) exit 1
            print "P3\n32 32\n255"
            for (i = 0; i < 1024; i++) {
                v = value[at + 2 + i]
                a = int(v / 16777216) % 256
                printf "%d %d %d\n", int(int(v / 65536) % 256 * a / 255 + 0.5),
                    int(int(v / 256) % 256 * a / 255 + 0.5), int(v % 256 * a / 255 + 0.5)
            }
        }'
}

# Both sizes of the icon, and the large one is program.ico's own picture
# (Wine gives a dialog without an icon of its own a 32 x 32 one of its own).
check_dialog_icon() {
    local dialog=$1 icons differing
    icons=$(xprop -id "$dialog" _NET_WM_ICON | grep -o 'Icon ([0-9]* x [0-9]*)' | tr '\n' ' ')
    [[ "$icons" == *"Icon (32 x 32)"*"Icon (16 x 16)"* ]] ||
        fail "dialog icons: \"$icons\", expected 32 x 32 and 16 x 16"
    window_icon_as_ppm "$dialog" >"$work/dialog-icon.ppm" || return
    convert "$icon[0]" -background black -flatten "$work/program-icon.png"
    differing=$(compare -metric AE -fuzz 2% "$work/dialog-icon.ppm" "$work/program-icon.png" null: 2>&1)
    [ "$differing" = 0 ] || fail "the dialog's icon is not program.ico's 32 x 32 picture ($differing pixels differ)"
}

# The caption, the icon from the resources and the banner, looked at on the dialog as it opens.
dialog_looks_as_designed() {
    open_probe "the dialog as it opens" || return
    local dialog=$dialog_window
    [ -n "$dialog" ] || fail "no window captioned \"Quorvel Invitation\""
    sleep 0.5
    import -window root "$work/setup_dialog.png"
    cp "$work/setup_dialog.png" "$artifacts/setup_dialog.png"
    [ -n "$dialog" ] && check_dialog_icon "$dialog"
    # Centred on the 1024 x 768 screen, give or take the halves rounded down.
    local x y
    read -r x y <<<"${centre[101]}"
    [ $((x - 512)) -ge -1 ] && [ $((x - 512)) -le 1 ] && [ $((y - 384)) -ge -1 ] && [ $((y - 384)) -le 1 ] ||
        fail "the dialog's centre is at $x, $y, not the screen's 512, 384"
    check_banner "$work/setup_dialog.png"
    case_name="the dialog as it opens"
    act $opening_controls
    act key Escape
    settings_after >/dev/null
}

# A dialog that cannot be made: the message box that says so, then the
# settings as they were reset, not accepted, and status 1.
dialog_without_resources() {
    local status
    "$wine" "$folder/setup_dialog_probe_without_resources.exe" >"$output" 2>&1 &
    SHOW_PID=$!
    if ! dialog_window=$(wait_for_window '^Quorvel Invitation$' 30 2>/dev/null); then
        fail "without resources: no message box; the probe said: $(cat "$output")"
        return
    fi
    sleep 0.5
    act key Return
    wait_for_exit "$SHOW_PID" 20
    status=$?
    SHOW_PID=
    [ "$status" = 1 ] || fail "without resources: status $status, expected 1"
    grep -q 'Cannot show the setup dialog: ' "$output" ||
        fail "without resources the probe said: $(cat "$output")"
    [ "$(tr -d '\r' <"$output" | grep '^accepted=')" = "$defaults" ] ||
        fail "without resources: the settings are \"$(tr -d '\r' <"$output" | grep '^accepted=')\""
}

# The program itself: a dialog left without "Show" starts no show, and a
# show that started would run for minutes.
program_ends_without_a_show() {
    local way=$1 status
    "$wine" "$folder/quorvel.exe" >"$output" 2>&1 &
    SHOW_PID=$!
    if ! dialog_window=$(wait_for_window '^Quorvel Invitation$' 30 2>/dev/null); then
        fail "quorvel.exe showed no dialog; it said: $(cat "$output")"
        return
    fi
    sleep 0.5
    if [ "$way" = Escape ]; then
        act key Escape
    else
        # No probe here, so the close box is where the probe found it on the same dialog.
        act close-box
    fi
    wait_for_exit "$SHOW_PID" 20
    status=$?
    SHOW_PID=
    [ "$status" = 0 ] || fail "quorvel.exe after $way on the dialog: status $status, expected 0"
    xdotool search --name '^Time: ' >/dev/null 2>&1 && fail "quorvel.exe after $way on the dialog: a show window opened"
}

[ -f "$probe" ] || {
    echo "no $probe"
    exit 1
}
start_xvfb 1024x768
trap stop_wine EXIT
make_wine_prefix
dialog_looks_as_designed
for case in "${cases[@]}"; do
    run_case "$case"
done
[ -f "$folder/setup_dialog_probe_without_resources.exe" ] && dialog_without_resources
if [ -f "$folder/quorvel.exe" ]; then
    program_ends_without_a_show Escape
    program_ends_without_a_show "the close box"
fi

if [ "$failures" -gt 0 ]; then
    echo "$failures check(s) failed"
    exit 1
fi
echo "Windows setup dialog: all checks passed"
