#!/usr/bin/env bash
# Captures keep the show's 4:3 picture as the window does on a wider screen:
# a 16:9 still holds the 4:3 still of its height, pixel for pixel, between
# black bars; --aspect 16:9 fills the frame instead.
set -u
build=$(cd "$1" && pwd)
source "$(dirname "$0")/lib/xvfb_session.bash"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
render() { "$build/quorvel-render" --still 124 --fps 10 "$@" 2>>"$work/err" || fail "quorvel-render $*: $(cat "$work/err")"; }
brightest() { convert "$1" -crop "$2" +repage -separate -format "%[fx:round(maxima*255)]\n" info: | sort -n | tail -1; }

render --size 128x72 --out "$work/wide.png"
render --size 96x72 --out "$work/narrow.png"
render --size 128x72 --aspect 16:9 --out "$work/filled.png"

convert "$work/wide.png" -crop 96x72+16+0 +repage "$work/middle.png"
differing=$(compare -metric AE "$work/middle.png" "$work/narrow.png" null: 2>&1)
[ "$differing" = 0 ] || fail "the middle of the 16:9 still differs from the 4:3 still in $differing pixels"
[ "$(brightest "$work/wide.png" 16x72+0+0)" = 0 ] || fail "the left bar is not black"
[ "$(brightest "$work/wide.png" 16x72+112+0)" = 0 ] || fail "the right bar is not black"
# The meadow at 124 s is bright from edge to edge when the picture fills the frame.
[ "$(brightest "$work/filled.png" 4x72+0+0)" -gt 100 ] || fail "--aspect 16:9 left bars"
echo PASS
