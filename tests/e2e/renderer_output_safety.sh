# The offline renderer writes a still whole or not at all: a failed write is
# an error naming the path, a stopped render leaves nothing, and a place that
# cannot take the file is refused before the work starts.
set -u
build=$(cd "$1" && pwd)
source "$(dirname "$0")/lib/xvfb_session.bash"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
render="$build/quorvel-render"

# expect STATUS MESSAGE_PATTERN ARGUMENTS...: the exit status and one stderr line.
expect() {
  local status=$1 pattern=$2 got
  shift 2
  "$render" "$@" >/dev/null 2>"$work/err"
  got=$?
  [ "$got" -eq "$status" ] || fail "quorvel-render $*: exit $got, not $status ($(head -n 1 "$work/err"))"
  [ -z "$pattern" ] || grep -q -- "$pattern" "$work/err" || fail "quorvel-render $*: no '$pattern' in: $(cat "$work/err")"
}

# Nothing of the target and no temporary file beside it.
expect_nothing_in() {
  [ -z "$(ls -A "$1")" ] || fail "$2 left behind: $(ls -A "$1")"
}

expect 1 "cannot write /dev/full: No space left on device" --still 1 --size 64x48 --out /dev/full
expect 0 "" --still 1 --size 64x48 --out /dev/null

mkdir "$work/limited"
# A file-size limit fails the write like a full disk (64 kB is less than the PNG).
(ulimit -f 64; expect 1 "cannot write $work/limited/big.png: File too large" \
  --still 10 --size 640x480 --out "$work/limited/big.png") || exit 1
expect_nothing_in "$work/limited" "a write over the size limit"

expect 2 "no such directory: $work/missing" --still 1 --out "$work/missing/a.png"
expect 2 "$work is a directory" --still 1 --out "$work"
expect 1 "cannot create a file beside /proc/a.png" --still 1 --size 64x48 --out /proc/a.png

for signal in INT TERM; do
  mkdir "$work/$signal"
  "$render" --still 200 --size 64x48 --out "$work/$signal/late.png" 2>"$work/err" &
  pid=$!
  # The temporary file appears once the show has started, just before the frames.
  for _ in $(seq 300); do
    compgen -G "$work/$signal/.late.png.*" >/dev/null && break
    sleep 0.1
  done
  compgen -G "$work/$signal/.late.png.*" >/dev/null || fail "no temporary file while rendering"
  sleep 0.5
  kill "-$signal" "$pid"
  wait "$pid"
  status=$?
  expected=$((128 + $(kill -l "$signal")))
  [ "$status" -eq "$expected" ] || fail "SIG$signal: exit $status, not $expected"
  grep -q "stopped by SIG$signal; nothing written" "$work/err" || fail "SIG$signal: $(cat "$work/err")"
  expect_nothing_in "$work/$signal" "a render stopped by SIG$signal"
done

# A file that replaces another keeps its permissions (a private still stays
# private); a new one gets what the umask allows.
printf old >"$work/private.png"
chmod 640 "$work/private.png"
expect 0 "" --still 1 --size 64x48 --out "$work/private.png"
[ "$(stat -c %a "$work/private.png")" = 640 ] || fail "the replaced still has mode $(stat -c %a "$work/private.png"), not 640"
[ "$(head -c 4 "$work/private.png" | tail -c 3)" = PNG ] || fail "the still did not replace the old file"
(umask 077; expect 0 "" --still 1 --size 64x48 --out "$work/new.png") || exit 1
[ "$(stat -c %a "$work/new.png")" = 600 ] || fail "a new still under umask 077 has mode $(stat -c %a "$work/new.png")"
