#!/usr/bin/env bash
# A clip or a still from the middle of the show is the very frame the whole
# show gives there: the scenes' state (the blob's field at 12 s, whose
# normals read the frame before's, drifting trees at 40 s, sparkles and
# rabbits at 100 s, the cows' ribbons at 125 s, the tunnel at 145 s, the
# credits' clouds at 175 s, the one random stream) is replayed from 0 at the
# same rate. Compared byte for byte with the frames of one run from 0.
set -u
build=$(cd "$1" && pwd)
source "$(dirname "$0")/lib/xvfb_session.bash"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
render() { "$build/quorvel-render" "$@" --fps 10 --size 32x24 2>>"$work/err" || fail "quorvel-render $*: $(cat "$work/err")"; }

render --frames "$work/whole" --to 175.2
render --frames "$work/at12" --from 12 --to 12.2
render --still 12.1 --out "$work/still12.png"
render --frames "$work/at40" --from 40 --to 40.3
render --frames "$work/at100" --from 100 --to 100.4
render --still 100.3 --out "$work/still.png"
for t in 125.1 145.1 175.1; do render --still $t --out "$work/still$t.png"; done

same() { cmp -s "$1" "$2" || fail "$1 is not the whole show's $(basename "$2")"; }
for k in 0 1; do same "$work/at12/frame_00000$k.png" "$work/whole/frame_00012$k.png"; done
same "$work/still12.png" "$work/whole/frame_000121.png"
for k in 0 1 2; do same "$work/at40/frame_00000$k.png" "$work/whole/frame_00040$k.png"; done
for k in 0 1 2 3; do same "$work/at100/frame_00000$k.png" "$work/whole/frame_00100$k.png"; done
same "$work/still.png" "$work/whole/frame_001003.png"
for frame in 1251 1451 1751; do same "$work/still${frame:0:3}.${frame:3}.png" "$work/whole/frame_00$frame.png"; done
echo PASS
