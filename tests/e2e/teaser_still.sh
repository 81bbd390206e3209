#!/usr/bin/env bash
# The offline renderer's frame at 30 s: the teaser's three lines as
# dark-edged glyphs in the upper middle of a white window, nothing below.
set -euo pipefail
build_dir=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy \
  "$build_dir/quorvel-render" --still 30 --from 29.95 --size 320x240 --out "$work/still.png"

# At 30 s the block has swayed up by 0.137: lines from 0.74 down to 0.47 of the height.
darkest_in_text=$(convert "$work/still.png" -crop 272x96+48+48 +repage -format '%[fx:minima.intensity]' info:)
darkest_below=$(convert "$work/still.png" -crop 320x80+0+160 +repage -format '%[fx:minima.intensity]' info:)
darkest_left=$(convert "$work/still.png" -crop 44x240+0+0 +repage -format '%[fx:minima.intensity]' info:)

fail() { echo "teaser still: $*" >&2; exit 1; }
awk -v v="$darkest_in_text" 'BEGIN { exit !(v < 0.3) }' || fail "no dark glyph edges where the lines belong ($darkest_in_text)"
awk -v v="$darkest_below" 'BEGIN { exit !(v == 1) }' || fail "the lower third is not plain white ($darkest_below)"
awk -v v="$darkest_left" 'BEGIN { exit !(v == 1) }' || fail "something left of the text block ($darkest_left)"
echo "teaser still: ok"
