# Every picture a scene draws is looked up at start-up: with any one of them
# gone, even one the show first draws near its end, a still of the first
# second fails with the picture named and status 1. The list comes from the
# scenes themselves, so a picture added later is covered too.
set -u
build=$(cd "$1" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "every picture checked at start: $*" >&2; exit 1; }

mapfile -t pictures < <("$build/tests/show_pictures")
# Far more than the one picture of the opening: the list reaches the last scene.
[ "${#pictures[@]}" -ge 20 ] || fail "only ${#pictures[@]} pictures listed: ${pictures[*]}"

# Prints what is wrong without the picture, nothing when all is right.
check_without() {
  local picture=$1 place=$work/$1
  [ -f "$build/resources/$picture" ] || { echo "$picture is listed but not in $build/resources"; return; }
  mkdir "$place" && cp -r "$build/resources" "$place/resources" && rm "$place/resources/$picture"
  local status=0
  (cd "$place" && exec timeout 120 env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=offscreen \
    SDL_AUDIODRIVER=dummy "$build/quorvel-render" --still 1 --size 32x24 --out "$place/still.png") \
    2>"$place/err" || status=$?
  if [ "$status" -ne 1 ]; then
    echo "without $picture: exit status $status, not 1: $(cat "$place/err")"
  elif ! grep -q "^Exception: $picture: missing" "$place/err"; then
    echo "without $picture: $(cat "$place/err")"
  elif [ -e "$place/still.png" ]; then
    echo "without $picture: a still was written"
  fi
  rm -rf "$place"
}

# Two at a time: most of each run is the start-up before the check.
export -f check_without
export build work
problems=$(printf '%s\n' "${pictures[@]}" | xargs -P 2 -I {} bash -c 'check_without "$1"' _ {})
[ -z "$problems" ] || fail "$problems"
echo "every picture checked at start: ${#pictures[@]} pictures"
