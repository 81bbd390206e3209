# Shared by the end-to-end tests: a private X server and small waiting helpers.
# Usage: source this file, then start_xvfb [WIDTHxHEIGHT[xDEPTH]] (depth 24 unless
# given); the server stops when the script exits. A program under test goes in
# SHOW_PID: it is stopped with the server, and waiting for its windows ends early
# if it has died.

# Xvfb picks a free display number itself and writes it to fd 3 once it
# accepts clients, so test runs side by side never share or steal a display.
start_xvfb() {
  local screen=${1:-1280x1024} number_file number
  [[ "$screen" == *x*x* ]] || screen="${screen}x24"
  number_file=$(mktemp)
  Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp 3>"$number_file" >/dev/null 2>&1 &
  XVFB_PID=$!
  for _ in $(seq 100); do
    number=$(head -n 1 "$number_file" 2>/dev/null)
    if [ -n "$number" ]; then
      rm -f "$number_file"
      export DISPLAY=":${number}"
      start_session_bus
      trap stop_xvfb EXIT
      return 0
    fi
    kill -0 "$XVFB_PID" 2>/dev/null || break
    sleep 0.1
  done
  rm -f "$number_file"
  echo "cannot start Xvfb" >&2
  exit 1
}

# A desktop has a session bus; a bare X server has none. Without one, libdbus
# (in SDL and GTK) forks a child to start a bus through the X server, and in
# the sanitized build that child can hang for good if another thread held the
# allocator at the fork (the sanitizer's allocator is not fork-safe), leaving
# SDL_Init waiting on it. So every session gets a private bus.
start_session_bus() {
  local bus
  bus=$(dbus-daemon --session --fork --nopidfile --print-address=1 --print-pid=1) || {
    echo "cannot start a session bus" >&2
    exit 1
  }
  export DBUS_SESSION_BUS_ADDRESS=$(sed -n 1p <<<"$bus")
  BUS_PID=$(sed -n 2p <<<"$bus")
}

stop_xvfb() {
  [ -n "${SHOW_PID:-}" ] && kill "$SHOW_PID" 2>/dev/null
  [ -n "${BUS_PID:-}" ] && kill "$BUS_PID" 2>/dev/null
  kill "$XVFB_PID" 2>/dev/null
  wait 2>/dev/null
}

# wait_for_window NAME_REGEX [SECONDS]: prints the first matching window id.
wait_for_window() {
  local pattern=$1 limit=${2:-30} id
  for _ in $(seq $((limit * 10))); do
    id=$(xdotool search --onlyvisible --name "$pattern" 2>/dev/null | head -n 1)
    [ -n "$id" ] && { echo "$id"; return 0; }
    [ -n "${SHOW_PID:-}" ] && ! kill -0 "$SHOW_PID" 2>/dev/null && break
    sleep 0.1
  done
  echo "no window named /$pattern/" >&2
  return 1
}

# wait_for_exit PID SECONDS: the process's exit status, or 124 after the time limit.
wait_for_exit() {
  local pid=$1 limit=$2
  for _ in $(seq $((limit * 10))); do
    kill -0 "$pid" 2>/dev/null || { wait "$pid"; return $?; }
    sleep 0.1
  done
  return 124
}

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# accept_setup_dialog: waits for the setup dialog and presses Enter ("Show").
accept_setup_dialog() {
  local dialog
  dialog=$(wait_for_window '^Quorvel Invitation$') || return 1
  xdotool windowactivate --sync "$dialog" 2>/dev/null || xdotool windowfocus --sync "$dialog"
  xdotool key Return
}
