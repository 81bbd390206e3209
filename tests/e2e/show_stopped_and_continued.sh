# The show stopped for five seconds (Ctrl-Z, SIGSTOP) and continued: the music
# stood still with it, and the picture must go on from where the music is,
# neither jumping ahead by the stopped time nor freezing while the music
# catches up with such a jump. The title tells the picture's time.
set -u
build=$(cd "$1" && pwd)
source "$(dirname "$0")/lib/xvfb_session.bash"
start_xvfb 640x480
cd "$build"

SDL_AUDIODRIVER=dummy ./quorvel 2>"$build/e2e_stopped.err" &
SHOW_PID=$!
accept_setup_dialog || fail "no setup dialog"
window=$(wait_for_window '^Time: ') || fail "the show's window never showed its time"
seconds() { xdotool getwindowname "$window" | sed -E 's/^Time: ([0-9.]+) s.*/\1/'; }
later_than() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(a > b) }'; }

for _ in $(seq 100); do later_than "$(seconds)" 2 && break; sleep 0.1; done
kill -STOP "$SHOW_PID"
sleep 5
stopped_at=$(seconds)
kill -CONT "$SHOW_PID"
resumed_at=$stopped_at
for _ in $(seq 100); do
  resumed_at=$(seconds)
  [ "$resumed_at" != "$stopped_at" ] && break
  sleep 0.05
done
later_than "$resumed_at" "$stopped_at" || fail "no new frame after SIGCONT (still $stopped_at s)"
later_than "$(awk -v s="$stopped_at" 'BEGIN { print s + 2 }')" "$resumed_at" ||
  fail "stopped at $stopped_at s, the first frame after SIGCONT shows $resumed_at s"
sleep 3
after=$(seconds)
later_than "$after" "$(awk -v s="$resumed_at" 'BEGIN { print s + 2 }')" ||
  fail "3 s after SIGCONT at $resumed_at s the picture shows only $after s"

kill -TERM "$SHOW_PID" 2>/dev/null
wait_for_exit "$SHOW_PID" 20
status=$?
SHOW_PID=
[ "$status" -eq 0 ] || fail "the show ended with status $status: $(cat "$build/e2e_stopped.err")"
echo "stopped and continued: ok"
