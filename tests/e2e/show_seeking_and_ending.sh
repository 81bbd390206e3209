# The show's clock under the arrow keys, and the three ways the show ends with
# status 0: reaching its end, SIGINT, and closing the window. Every run starts
# in an empty directory with no audio device: the show finds resources/ beside
# its executable and plays on silently.
set -u
build=$(cd "$1" && pwd)
source "$(dirname "$0")/lib/xvfb_session.bash"
start_xvfb
work=$(mktemp -d)
trap 'stop_xvfb; rm -rf "$work"' EXIT

start_show() {
  (cd "$work" && exec env SDL_AUDIODRIVER=no-such-driver "$build/quorvel" >/dev/null 2>"$work/err") &
  SHOW_PID=$!
  accept_setup_dialog || fail "no setup dialog"
  window=$(wait_for_window '^Time: ' 60) || fail "the show did not start: $(cat "$work/err")"
  xdotool windowfocus --sync "$window" 2>/dev/null || xdotool windowactivate --sync "$window"
}

seconds() { xdotool getwindowname "$window" | sed -E 's/^Time: ([0-9]+)\..*/\1/'; }

# wait_for_seconds TEST LIMIT: polls the title's seconds until [ seconds TEST ] holds.
wait_for_seconds() {
  local test=$1 limit=$2 now
  for _ in $(seq $((limit * 5))); do
    now=$(seconds) && [ -n "$now" ] || break
    # shellcheck disable=SC2086
    [ "$now" $test ] && return 0
    sleep 0.2
  done
  echo "the show's time was ${now:-gone} s, never $test" >&2
  return 1
}

# expect_exit WHAT: the show ends by itself within a minute, with status 0.
expect_exit() {
  wait_for_exit "$SHOW_PID" 60
  local status=$?
  SHOW_PID=
  [ "$status" -eq 0 ] || fail "$1 ended the show with status $status: $(cat "$work/err")"
}

start_show
grep -q "The show plays on silently" "$work/err" || fail "no word about the missing audio: $(cat "$work/err")"

xdotool keydown Right
wait_for_seconds "-ge 60" 60 || fail "holding Right did not scrub forward"
xdotool keyup Right
before=$(seconds)
xdotool keydown Left
wait_for_seconds "-le $((before - 10))" 30 || fail "holding Left did not scrub back from $before s"

# Right pressed while Left is held seeks forward; releasing Right then stops
# seeking, though Left is still down: the time only runs on with the clock.
xdotool keydown Right
sleep 1
xdotool keyup Right
sleep 0.3
held=$(seconds)
sleep 2
after=$(seconds)
xdotool keyup Left
[ "$after" -ge "$held" ] && [ "$after" -le $((held + 3)) ] ||
  fail "with only Left held after Right was released the time went from $held s to $after s"

# Held to the end, Right carries the show past 214 s and the program ends.
xdotool keydown Right
expect_exit "holding Right to the end"
xdotool keyup Right

start_show
kill -INT "$SHOW_PID"
expect_exit "SIGINT"

start_show
"$build/tests/close_window" "$window" || fail "cannot ask the window to close"
expect_exit "closing the window"
