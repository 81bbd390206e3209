# The show's window under a real X server: its title, scrubbing with Right held, Escape.
set -u
build=$(cd "$1" && pwd)
source "$(dirname "$0")/lib/xvfb_session.bash"
start_xvfb
cd "$build"

SDL_AUDIODRIVER=dummy ./quorvel 2>"$build/e2e_show.err" &
SHOW_PID=$!
accept_setup_dialog || fail "no setup dialog"

window=$(wait_for_window '^Time: ') || fail "the show's window never showed its time"
title=$(xdotool getwindowname "$window")
[[ "$title" =~ ^Time:\ [0-9]+\.[0-9]{6}\ s\ \|\ FPS:\ [0-9]+\.[0-9]{2}$ ]] || fail "title reads '$title'"

seconds_in_title() { xdotool getwindowname "$window" | sed -E 's/^Time: ([0-9]+)\..*/\1/'; }
before=$(seconds_in_title)
xdotool windowfocus --sync "$window" 2>/dev/null || xdotool windowactivate --sync "$window"
# Each frame held moves the show a whole second: however slow the frames,
# eight of them come long before the limit.
xdotool keydown Right
for _ in $(seq 100); do
  after=$(seconds_in_title)
  [ "$after" -ge $((before + 8)) ] && break
  sleep 0.2
done
xdotool keyup Right
[ "$after" -ge $((before + 8)) ] || fail "holding Right for 20 s moved the time from $before s only to $after s"

xdotool key Escape
wait_for_exit "$SHOW_PID" 20
status=$?
SHOW_PID=
[ "$status" -eq 0 ] || fail "Escape ended the show with status $status: $(cat "$build/e2e_show.err")"

# SIGTERM (like closing the window) ends the show through its shutdown, as a normal end.
SDL_AUDIODRIVER=dummy ./quorvel 2>>"$build/e2e_show.err" &
SHOW_PID=$!
accept_setup_dialog || fail "no setup dialog the second time"
wait_for_window '^Time: ' >/dev/null || fail "the show did not start a second time"
kill -TERM "$SHOW_PID"
wait_for_exit "$SHOW_PID" 20
status=$?
SHOW_PID=
[ "$status" -eq 0 ] || fail "SIGTERM ended the show with status $status"
