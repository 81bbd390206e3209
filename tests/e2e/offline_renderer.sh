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

for bad in "--still" "--still -1 --out x.png" "--still 5" "--out x.png" "--still 5 --out x.png --size 10" \
           "--still 5 --out x.png --fps 0" "--still 5 --from 6 --out x.png" "--still 5 --out x.png --bogus 1"; do
  # shellcheck disable=SC2086
  "$build/quorvel-render" $bad >/dev/null 2>"$work/usage"
  status=$?
  [ "$status" -eq 2 ] || fail "quorvel-render $bad ended with status $status, not 2"
  grep -q "^quorvel-render: " "$work/usage" || fail "quorvel-render $bad gave no reason"
done
"$build/quorvel-render" --help >"$work/help"
status=$?
[ "$status" -eq 0 ] || fail "--help ended with status $status"
grep -q -- "--still SECONDS" "$work/help" || fail "--help shows no usage"
