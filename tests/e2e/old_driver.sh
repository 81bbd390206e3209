# An older driver, played by Mesa itself: without GL_ARB_shadow its
# compatibility version drops below 1.4, and with its version held at 1.5 it
# has no OpenGL 2.0 names. The window and context must still open, so that the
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

# The show under X (GLX) shows the box; OK ends it.
start_xvfb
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
xdotool windowfocus --sync "$box"
xdotool key Return
wait_for_exit "$SHOW_PID" 20
status=$?
SHOW_PID=
[ "$status" -eq 255 ] || fail "the show with an old driver ended with status $status: $(cat "$work/err")"
echo "old driver: ok"
