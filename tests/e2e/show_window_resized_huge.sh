# Another X client resizes the show's full-screen window to 32767 x 32767,
# past what the graphics driver can draw (without a window manager nothing
# stops it): the show sizes it back to the screen, says so in one line, and
# plays on, the picture kept on screen.
set -u
build=$(cd "$1" && pwd)
source "$(dirname "$0")/lib/xvfb_session.bash"
start_xvfb 640x480
cd "$build"

# Starts the show and resizes its window; true while the show still plays 4 s later.
resize_the_show() {
  SDL_AUDIODRIVER=dummy ./quorvel 2>"$build/e2e_huge.err" &
  SHOW_PID=$!
  accept_setup_dialog || fail "no setup dialog"
  window=$(wait_for_window '^Time: ') || fail "the show's window never showed its time"
  xdotool windowsize "$window" 32767 32767
  sleep 4
  kill -0 "$SHOW_PID" 2>/dev/null
}

# Once in many runs on a loaded machine, Mesa's software driver takes the new
# size itself, in the instant before the show has seen the resize, and dies
# allocating it (no line on stderr: the show never got to size it back). That
# case alone is tried once more; it still fails when it comes twice in a row,
# and any other ending fails at once.
if ! resize_the_show; then
  wait "$SHOW_PID"
  status=$?
  if [ "$status" -ge 128 ] && [ ! -s "$build/e2e_huge.err" ]; then
    echo "the show died by signal $((status - 128)) before it saw the resize; trying once more"
    resize_the_show || { wait "$SHOW_PID"; fail "the show ended with status $? after the resize: $(tail -3 "$build/e2e_huge.err")"; }
  else
    fail "the show ended with status $status after the resize: $(tail -3 "$build/e2e_huge.err")"
  fi
fi
read -r width height < <(xwininfo -id "$window" | awk '/Width:/ { w = $NF } /Height:/ { h = $NF } END { print w, h }')
[ "${width}x${height}" = 640x480 ] || fail "the window is ${width}x${height}, not the screen's 640x480"
grep -q "^A 32767 x 32767 window is more than the graphics driver can draw or memory allows; made 640 x 480.$" \
  "$build/e2e_huge.err" || fail "no notice of the shrinking: $(cat "$build/e2e_huge.err")"
brightness=$(import -window root -colorspace gray -format '%[fx:mean]' info:)
awk -v b="$brightness" 'BEGIN { exit !(b > 0.05) }' || fail "the screen is dark (mean $brightness)"
kill -TERM "$SHOW_PID"
wait_for_exit "$SHOW_PID" 30
status=$?
SHOW_PID=
[ "$status" -eq 0 ] || fail "the show ended with status $status: $(cat "$build/e2e_huge.err")"
echo "window resized past the driver: ok"
