# The offline renderer: stills at chosen times (the opening's grey, the teaser's
# text), repeatable, and clear errors for bad arguments.
set -u
build=$(cd "$1" && pwd)
source "$(dirname "$0")/lib/xvfb_session.bash"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
render() { "$build/quorvel-render" "$@" 2>>"$work/err"; }
pixel() { convert "$1" -format "%[fx:int(255*p{$2,$3}.r)] %[fx:int(255*p{$2,$3}.g)] %[fx:int(255*p{$2,$3}.b)]" info:; }

render --still 10 --out "$work/a.png" --size 160x120 || fail "still at 10 s: $(cat "$work/err")"
render --still 10 --out "$work/b.png" --size 160x120 || fail "second still at 10 s"
cmp -s "$work/a.png" "$work/b.png" || fail "the same arguments gave two different pictures"
[ "$(identify -format '%wx%h' "$work/a.png")" = 160x120 ] || fail "the still is not 160x120"
read -r r g b <<<"$(pixel "$work/a.png" 2 2)"
# The opening's background is the music's grey: neither black nor white.
[ "$r" -gt 0 ] && [ "$r" -lt 255 ] || fail "the corner at 10 s is $r $g $b, not a grey"

# At 30 s the whole show is the teaser on white: dark-edged glyphs where its
# lines run, 0.74 down to 0.47 of the height (the text's own layout is the
# scene test's business).
render --still 30 --fps 30 --out "$work/c.png" --size 320x240 || fail "still at 30 s"
[ "$(pixel "$work/c.png" 2 2)" = "255 255 255" ] || fail "the corner at 30 s is not white"
darkest=$(convert "$work/c.png" -crop 272x64+48+62 +repage -format '%[fx:minima.intensity]' info:)
awk -v v="$darkest" 'BEGIN { exit !(v < 0.3) }' || fail "no dark glyph edges where the teaser's lines belong ($darkest)"

# arguments | status | the first line of stderr | the second, if any: run in
# an empty folder (the README's --frames example among them: the renderer
# makes the folder it is told to write into). A command-line mistake's reason
# comes first, then one line pointing at --help, not the whole usage.
hint="Try 'quorvel-render --help' for the options."
cases=(
  "--still|2|quorvel-render: --still needs a value|$hint"
  "--still -1 --out x.png|2|quorvel-render: --still: not a time in seconds: -1|$hint"
  "--still 5|2|quorvel-render: nothing to write: give --out, --video or --frames|$hint"
  "--still 5 --out x.png --bogus 1|2|quorvel-render: unknown option --bogus|$hint"
  "--still 5 --from 6 --out x.png|2|quorvel-render: --from goes with --video or --frames: a still is the show's frame at its time|$hint"
  "--frames out/ --from 10 --to 10.1 --size 64x48|0|quorvel-render: wrote 3 PNGs in out/: 0.1 s of show, 64x48 at 30 fps, FSAA 2, PNG level 1, *"
  "--frames missing/out/ --to 1|2|quorvel-render: no such directory: missing"
  "--still 30 --out a.jpg|2|quorvel-render: a.jpg: .jpg is not a picture format written here; use .png"
  "--still 30 --out a|2|quorvel-render: a: no extension is not a picture format written here; use .png"
  "--still 1 --size 64x48 --out b.PNG|0|quorvel-render: wrote b.PNG: the frame at 1.000 s, 64x48 at 60 fps, FSAA 2, PNG level 1, *"
  "--still 218 --out c.png|2|quorvel-render: --still: 218 s lies past the show's end at 214 s|$hint"
  "--video c.mp4 --from 214|2|quorvel-render: --from: 214 s leaves nothing to capture: the show ends at 214 s|$hint"
  "--video c.mp4 --from 20 --to 10|2|quorvel-render: --to 10 must lie after --from 20|$hint"
)
for entry in "${cases[@]}"; do
  IFS='|' read -r arguments status first second <<<"$entry"
  rm -rf "$work/fresh" && mkdir "$work/fresh"
  # shellcheck disable=SC2086
  (cd "$work/fresh" && exec "$build/quorvel-render" $arguments) >/dev/null 2>"$work/err"
  got=$?
  [ "$got" -eq "$status" ] || fail "quorvel-render $arguments: status $got, not $status: $(cat "$work/err")"
  # shellcheck disable=SC2053
  [[ "$(head -n 1 "$work/err")" == $first ]] || fail "quorvel-render $arguments: the first line is not '$first': $(cat "$work/err")"
  [ -z "$second" ] || [ "$(tail -n +2 "$work/err")" = "$second" ] ||
    fail "quorvel-render $arguments: '$second' does not follow the reason alone: $(cat "$work/err")"
done

for asked in --help --version; do
  "$build/quorvel-render" "$asked" >"$work/out" 2>"$work/err"
  status=$?
  [ "$status" -eq 0 ] || fail "$asked ended with status $status"
  [ ! -s "$work/err" ] || fail "$asked wrote to stderr: $(cat "$work/err")"
done
"$build/quorvel-render" --help | grep -q -- "--still SECONDS" || fail "--help shows no usage"
[[ "$("$build/quorvel-render" --version)" =~ ^quorvel-render\ [0-9]+\.[0-9]+\.[0-9]+( \(.+\))?$ ]] ||
  fail "--version gives '$("$build/quorvel-render" --version)', not the program and its version"
