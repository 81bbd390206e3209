# A resources folder with a file missing or broken, or no resources folder at
# all (neither here nor beside the program): a message naming what is missing,
# exit status 1, and no show window ever on screen.
set -u
build=$(cd "$1" && pwd)
source "$(dirname "$0")/lib/xvfb_session.bash"
start_xvfb
work=$(mktemp -d)
trap 'stop_xvfb; rm -rf "$work"' EXIT

# Notes every window mapped on the display from now on. On a busy machine xev
# may start listening after the program has shown its dialog, so windows of
# our own are mapped until the watch has reported one; they are left out.
watch_mapped_windows() {
  stdbuf -oL xev -root -event substructure >"$work/maps" 2>/dev/null &
  MAP_WATCH_PID=$!
  PROBE_WINDOWS=()
  local probe window
  for _ in $(seq 50); do
    xev -name quorvel-watch-probe >/dev/null 2>&1 &
    probe=$!
    window=$(timeout 10 xdotool search --sync --name '^quorvel-watch-probe$' 2>/dev/null | head -n 1)
    kill "$probe" 2>/dev/null
    wait "$probe" 2>/dev/null
    [ -n "$window" ] && PROBE_WINDOWS+=("$(printf '0x%x' "$window")")
    sleep 0.1
    grep -q '^MapNotify' "$work/maps" && return
  done
  fail "the window watch never saw a window of ours mapped"
}

# The ids of the windows mapped while watched, but for our own, one a line, as 0x... .
mapped_windows() {
  kill "$MAP_WATCH_PID" 2>/dev/null
  wait "$MAP_WATCH_PID" 2>/dev/null
  sed -n 's/.*, window \(0x[0-9a-f]*\), override.*/\1/p' "$work/maps" |
    grep -v -x -F -f <(printf '%s\n' "${PROBE_WINDOWS[@]}")
}

# case name | what is done to the copy | the text the message must hold
cases=(
  "song1.xm|rm|song1.xm"
  "song1.xm|garble|song1.xm"
  "sun.png|garble|sun.png"
  "resources|nowhere|resources"
  "sun.png|rm|sun.png"
  "rabbit_2.png|rm|rabbit_2.png"
)
for entry in "${cases[@]}"; do
  IFS='|' read -r file action expected <<<"$entry"
  rm -rf "$work/resources" && cp -r "$build/resources" "$work/resources"
  program=$build/quorvel
  case $action in
    rm) rm "$work/resources/$file" ;;
    garble) head -c 100 /dev/urandom >"$work/resources/$file" ;;
    nowhere) rm -r "$work/resources" && cp "$build/quorvel" "$work/quorvel" && program=$work/quorvel ;;
  esac
  watch_mapped_windows
  (cd "$work" && exec env SDL_AUDIODRIVER=dummy "$program" >/dev/null 2>"$work/err") &
  SHOW_PID=$!
  dialog=$(wait_for_window '^Quorvel Invitation$') || fail "$action $file: no setup dialog: $(cat "$work/err")"
  accept_setup_dialog
  wait_for_exit "$SHOW_PID" 60
  status=$?
  SHOW_PID=
  # The dialog's own window shows that the watch saw the maps.
  windows=$(mapped_windows)
  [ "$windows" = "$(printf '0x%x' "$dialog")" ] ||
    fail "$action $file: windows mapped beside the dialog $(printf '0x%x' "$dialog"): $(echo $windows)"
  [ "$status" -eq 1 ] || fail "$action $file: exit status $status, not 1"
  grep -q "$expected" "$work/err" || fail "$action $file: the message does not name $expected: $(cat "$work/err")"
  grep -q "^Exception: " "$work/err" || fail "$action $file: no 'Exception:' line: $(cat "$work/err")"
done
