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
  "$render" --still 212 --fps 240 --size 64x48 --out "$work/$signal/late.png" 2>"$work/err" &
  pid=$!
  # The temporary file appears once the show has started, just before the frames.
  for _ in $(seq 300); do
    compgen -G "$work/$signal/.late.png.*" >/dev/null && break
    sleep 0.1
  done
  compgen -G "$work/$signal/.late.png.*" >/dev/null || fail "no temporary file while rendering"
  # Held stopped while the signal comes, so it lands mid-job however quickly a still is rendered.
  kill -STOP "$pid"
  kill "-$signal" "$pid"
  kill -CONT "$pid"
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

# As root, what file modes decide is tried as nobody, on a copy of the
# renderer that nobody can reach.
as_user=()
user_render=$render
if [ "$(id -u)" -eq 0 ] && command -v setpriv >/dev/null; then
  chmod 755 "$work"
  user_render=$work/quorvel-render
  cp "$render" "$user_render"
  as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
fi
modes_bind=$([ "$(id -u)" -ne 0 ] || [ ${#as_user[@]} -gt 0 ] && echo yes)

# Every output is a regular file, and one that cp would refuse to replace is
# refused before the work: status 2, the reason naming the path. A FIFO with
# no reader would otherwise block the open past every stop signal; another
# user's file in a sticky folder would fail only at the end, in the rename.
# The user's own folder and read-only files in it (nobody's, for root).
mine=$work/mine
mkdir "$mine"
mkfifo "$mine/pipe.png"
printf old >"$mine/ro.png"
printf old >"$mine/ro.mkv"
chmod 444 "$mine/ro.png" "$mine/ro.mkv"
[ ${#as_user[@]} -eq 0 ] || chown -R nobody:nogroup "$mine"
# the job | the reason, as the user
cases=("--still 1 --out $mine/pipe.png|$mine/pipe.png is a FIFO, not a regular file")
if [ "$modes_bind" = yes ]; then
  cases+=(
    "--still 1 --out $mine/ro.png|cannot replace $mine/ro.png: it is read-only (Permission denied)"
    "--video $mine/ro.mkv --to 1|cannot replace $mine/ro.mkv: it is read-only (Permission denied)"
  )
fi
if [ ${#as_user[@]} -gt 0 ]; then
  mkdir -m 1777 "$work/sticky"
  printf old >"$work/sticky/clip.mp4"
  printf old >"$work/sticky/shot.png"
  cases+=(
    "--video $work/sticky/clip.mp4 --to 60|cannot replace $work/sticky/clip.mp4: it belongs to another user in a sticky directory (Operation not permitted)"
    "--still 100 --out $work/sticky/shot.png|cannot replace $work/sticky/shot.png: it belongs to another user in a sticky directory (Operation not permitted)"
  )
fi
for entry in "${cases[@]}"; do
  IFS='|' read -r job reason <<<"$entry"
  # shellcheck disable=SC2086
  timeout 20 "${as_user[@]}" "$user_render" $job --size 64x48 >/dev/null 2>"$work/err"
  status=$?
  [ "$status" -eq 2 ] || fail "quorvel-render $job: exit $status, not 2: $(cat "$work/err")"
  [ "$(cat "$work/err")" = "quorvel-render: $reason" ] || fail "quorvel-render $job: not '$reason': $(cat "$work/err")"
done
[ "$(cat "$mine/ro.png")" = old ] || fail "the read-only still was replaced"

# A run killed outright (SIGKILL) leaves its temporary file behind; the next
# run into the folder removes it, but never the temporary of a run still going.
mkdir "$work/killed"
wait_for_temporary() {
  for _ in $(seq 300); do
    compgen -G "$1" >/dev/null && return 0
    sleep 0.1
  done
  fail "no temporary file $1 while rendering"
}
"$render" --still 200 --size 64x48 --out "$work/killed/live.png" 2>/dev/null &
live=$!
wait_for_temporary "$work/killed/.live.png.*"
# Held still, so it is live however quickly a still is rendered; it keeps its lock.
kill -STOP "$live"
"$render" --still 200 --size 64x48 --out "$work/killed/k.png" 2>/dev/null &
killed=$!
wait_for_temporary "$work/killed/.k.png.*"
kill -KILL "$killed"
wait "$killed" 2>/dev/null
leftover=$(compgen -G "$work/killed/.k.png.*")
expect 0 "removed $leftover, left by a run that was killed" --still 1 --size 64x48 --out "$work/killed/next.png"
compgen -G "$work/killed/.live.png.*" >/dev/null || fail "a later run removed the temporary of a live one"
kill -TERM "$live"
kill -CONT "$live"
wait "$live" 2>/dev/null
[ "$(ls -A "$work/killed")" = next.png ] || fail "the killed run's leftovers stay: $(ls -A "$work/killed")"

# Two --frames runs into one folder: the second is refused by name while the
# first writes, so neither mixes nor deletes the other's frames.
"$render" --frames "$work/shared" --to 60 --size 64x48 2>/dev/null &
first=$!
for _ in $(seq 300); do
  [ -e "$work/shared/frame_000000.png" ] && break
  sleep 0.1
done
[ -e "$work/shared/frame_000000.png" ] || fail "the first --frames run wrote no frame"
expect 2 "quorvel-render: $work/shared is being written by another quorvel-render, which holds $work/shared/.quorvel-render.lock" \
  --frames "$work/shared" --overwrite --to 1 --size 32x32
[ -e "$work/shared/frame_000000.png" ] || fail "the refused run removed the first run's frames"
kill -TERM "$first"
wait "$first"
[ ! -e "$work/shared" ] || fail "the stopped run left the folder it made: $(ls -A "$work/shared")"

# A link in a sticky world-writable folder (/tmp) is followed only as the
# kernel's protected-symlinks rule allows, root's runs included: not where
# another user made it, or the file it names would be replaced.
if [ "$(id -u)" -eq 0 ] && [ ${#as_user[@]} -gt 0 ]; then
  printf secret >"$work/precious"
  "${as_user[@]}" ln -s "$work/precious" "$work/sticky/link.png"
  expect 2 "quorvel-render: $work/sticky/link.png is a symbolic link in a sticky world-writable directory, made by another user: not followed" \
    --still 1 --size 64x48 --out "$work/sticky/link.png"
  [ "$(cat "$work/precious")" = secret ] || fail "the file behind nobody's link was replaced"
  ln -s "$work/precious" "$work/sticky/own.png"
  expect 0 "" --still 1 --size 64x48 --out "$work/sticky/own.png"
  [ "$(head -c 4 "$work/precious" | tail -c 3)" = PNG ] || fail "root's own link was not followed"
fi
