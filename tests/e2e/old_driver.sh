# An older driver, played by Mesa itself: without GL_ARB_shadow its
# compatibility version drops below 1.4, with its version held at 1.5 it
# has no OpenGL 2.0 names, and held at 3.2 it has every extension the checks
# ask for but not the OpenGL 3.3 the show draws with. The window and context must still open, so that the
# capability checks can say what is missing: in the renderer on stderr, in the
# show under X in a message box. Status 255 (-1) and no picture either way.
set -u
build=$(cd "$1" && pwd)
source "$(dirname "$0")/lib/xvfb_session.bash"
work=$(mktemp -d)
trap 'stop_xvfb 2>/dev/null; rm -rf "$work"' EXIT

# Mesa setting | the line the renderer must print
cases=(
  "MESA_EXTENSION_OVERRIDE=-GL_ARB_shadow|Error!: Your graphics card doesn't support the needed extensions."
  "MESA_GL_VERSION_OVERRIDE=1.5|ERROR: Some needed OpenGL extensions functions could not be accessed."
  "MESA_GL_VERSION_OVERRIDE=3.2|ERROR: Your graphics card doesn't support OpenGL 3.3."
)
for entry in "${cases[@]}"; do
  setting=${entry%%|*}
  expected=${entry#*|}
  status=0
  env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "$setting" \
    timeout 60 "$build/quorvel-render" --still 0 --size 64x48 --out "$work/still.png" 2>"$work/err" || status=$?
  [ "$status" -eq 255 ] || fail "renderer with $setting: status $status, not 255: $(cat "$work/err")"
  grep -qF "$expected" "$work/err" || fail "renderer with $setting: stderr lacks '$expected': $(cat "$work/err")"
  [ ! -e "$work/still.png" ] || fail "renderer with $setting: a picture was written"
done

# The show under X (GLX) shows the box, on screen even where the screen is
# smaller than the show's resolution; OK ends it. Shows it and sets `box`.
start_xvfb 640x480
show_box() {
  (cd "$build" && exec env SDL_AUDIODRIVER=dummy MESA_EXTENSION_OVERRIDE=-GL_ARB_shadow ./quorvel) 2>"$work/err" &
  SHOW_PID=$!
  accept_setup_dialog || fail "no setup dialog"
  # SDL's box has no class, which keeps xdotool's search from finding it by name.
  box=
  for _ in $(seq 300); do
    box=$(xwininfo -root -tree | awk '/"Error!"/ { print $1; exit }')
    [ -n "$box" ] && break
    kill -0 "$SHOW_PID" 2>/dev/null || break
    sleep 0.1
  done
  [ -n "$box" ] || fail "no 'Error!' box: $(cat "$work/err")"
}
show_box
read -r x y width height < <(xwininfo -id "$box" | awk '/Absolute upper-left X/ { x = $NF }
  /Absolute upper-left Y/ { y = $NF } /Width:/ { w = $NF } /Height:/ { h = $NF } END { print x, y, w, h }')
[ "$x" -ge 0 ] && [ "$y" -ge 0 ] && [ $((x + width)) -le 640 ] && [ $((y + height)) -le 480 ] ||
  fail "the box lies at ${x},${y}, ${width}x${height}, off the 640x480 screen"
xdotool windowfocus --sync "$box"
xdotool key Return
wait_for_exit "$SHOW_PID" 20
status=$?
SHOW_PID=
[ "$status" -eq 255 ] || fail "the show with an old driver ended with status $status: $(cat "$work/err")"

# SDL shows the box from a child process. SIGTERM ends the show at once, as
# it ends any program, and neither it nor SIGKILL leaves the box behind.
for signal in TERM KILL; do
  show_box
  box_process=$(pgrep -P "$SHOW_PID" | head -n 1)
  kill -"$signal" "$SHOW_PID"
  wait_for_exit "$SHOW_PID" 5
  [ $? -eq 124 ] && fail "SIG$signal left the show with its box running"
  SHOW_PID=
  for _ in $(seq 20); do
    { [ -z "$box_process" ] || ! kill -0 "$box_process" 2>/dev/null; } && break
    sleep 0.1
  done
  if [ -n "$box_process" ] && kill -0 "$box_process" 2>/dev/null; then
    kill -KILL "$box_process"
    fail "after SIG$signal the box's process $box_process was still there"
  fi
done
echo "old driver: ok"
