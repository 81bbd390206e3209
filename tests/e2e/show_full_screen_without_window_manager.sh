# A bare X server (no window manager) with a screen smaller or larger than the
# resolution chosen, and the dialog's defaults (Fullscreen on, 1024x768): the
# show's window covers the whole screen, and the picture shows on it.
set -u
build=$(cd "$1" && pwd)
source "$(dirname "$0")/lib/xvfb_session.bash"

for screen in 320x240x24 640x480x16 1280x1024x24; do
  start_xvfb "$screen"
  (cd "$build" && exec env SDL_AUDIODRIVER=dummy ./quorvel) 2>"$build/e2e_full_screen.err" &
  SHOW_PID=$!
  accept_setup_dialog || fail "$screen: no setup dialog"
  window=$(wait_for_window '^Time: ') || fail "$screen: the show's window never showed its time: $(cat "$build/e2e_full_screen.err")"
  sleep 1
  geometry=$(xwininfo -id "$window" | awk '/Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF }
    /Width:/ { w = $NF } /Height:/ { h = $NF } END { print w "x" h "+" x "+" y }')
  [ "$geometry" = "${screen%x*}+0+0" ] || fail "$screen: the full-screen window is $geometry"
  # The opening's grid and glow light a good part of the screen; a picture
  # drawn off-screen leaves it black.
  brightness=$(import -window root -colorspace gray -format '%[fx:mean]' info:)
  awk -v b="$brightness" 'BEGIN { exit !(b > 0.05) }' || fail "$screen: the screen is dark (mean $brightness)"
  kill -TERM "$SHOW_PID"
  wait_for_exit "$SHOW_PID" 20
  status=$?
  SHOW_PID=
  [ "$status" -eq 0 ] || fail "$screen: the show ended with status $status: $(cat "$build/e2e_full_screen.err")"
  stop_xvfb
done
echo "full screen without a window manager: ok"
