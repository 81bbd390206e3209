# Another X client destroys the show's window (as `xdotool windowclose` or a
# window manager's kill does): the show ends as on a normal close, at once,
# with status 0, instead of drawing on for a window that is gone.
set -u
build=$(cd "$1" && pwd)
source "$(dirname "$0")/lib/xvfb_session.bash"
start_xvfb
cd "$build"

SDL_AUDIODRIVER=dummy ./quorvel 2>"$build/e2e_destroyed.err" &
SHOW_PID=$!
accept_setup_dialog || fail "no setup dialog"
window=$(wait_for_window '^Time: ') || fail "the show's window never showed its time"
xdotool windowclose "$window"
wait_for_exit "$SHOW_PID" 15
status=$?
pid=$SHOW_PID
SHOW_PID=
if [ "$status" -eq 124 ]; then
  rss=$(ps -o rss= -p "$pid")
  kill -KILL "$pid"
  fail "the show still runs 15 s after its window was destroyed (${rss} kB): $(tail -3 "$build/e2e_destroyed.err")"
fi
[ "$status" -eq 0 ] || fail "the show ended with status $status: $(cat "$build/e2e_destroyed.err")"
echo "window destroyed from outside: ok"
