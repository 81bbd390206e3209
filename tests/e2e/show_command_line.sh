# The show takes no options: --help and --version answer and exit 0, anything
# else is named in one line with status 2; none of them opens the dialog or
# a window (a dialog left open would keep the program running past the limit).
set -u
build=$(cd "$1" && pwd)
source "$(dirname "$0")/lib/xvfb_session.bash"
start_xvfb 640x480
work=$(mktemp -d)
trap 'stop_xvfb; rm -rf "$work"' EXIT

# arguments | status | first line of stdout | stderr
cases=(
  "--help|0|Quorvel Invitation: a 214-second real-time show in sync with its own music.|"
  "--version|0|quorvel |"
  "--bogus|2||quorvel: unknown argument '--bogus'; see --help"
  "--help --fullscreen|2||quorvel: unknown argument '--fullscreen'; see --help"
)
for entry in "${cases[@]}"; do
  IFS='|' read -r arguments expected_status expected_out expected_err <<<"$entry"
  status=0
  # shellcheck disable=SC2086  # the arguments are split on purpose
  timeout 10 "$build/quorvel" $arguments >"$work/out" 2>"$work/err" || status=$?
  [ "$status" -eq "$expected_status" ] || fail "quorvel $arguments: status $status, not $expected_status"
  first_out=$(head -n 1 "$work/out")
  [[ "$first_out" == "$expected_out"* ]] || fail "quorvel $arguments: stdout begins '$first_out'"
  [ -z "$expected_out" ] && [ -s "$work/out" ] && fail "quorvel $arguments: wrote to stdout: $(cat "$work/out")"
  [ "$(cat "$work/err")" = "$expected_err" ] || fail "quorvel $arguments: stderr is '$(cat "$work/err")'"
done
grep -qE '^quorvel [0-9]+\.[0-9]+' <(timeout 10 "$build/quorvel" --version) || fail "--version gives no version number"
echo "command line: ok"
