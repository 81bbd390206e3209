#!/usr/bin/env bash
# The opening seconds through the offline renderer: at 2 s only the bluish
# cube of lines shows; at 10 s the glowing chrome blob sits in the middle of
# the picture, brighter than any of the lines, which stay blue.
set -euo pipefail
build_dir=$(cd "$1" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$build_dir"

# Bright, colourless pixels in the middle quarter of the picture.
chrome_pixels() {
    convert "$1" -crop 160x120+80+60 -fx "min(r, min(g, b)) >= 0.7 ? 1 : 0" -format "%[fx:round(mean*w*h)]" info:
}

render() {
    SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ./quorvel-render --still "$1" --fps 10 --size 320x240 \
        --out "$work/$1.png" > /dev/null
}

render 2
render 10
lines_only=$(chrome_pixels "$work/2.png")
with_blob=$(chrome_pixels "$work/10.png")
echo "chrome pixels at 2 s: $lines_only, at 10 s: $with_blob"
[ "$lines_only" -eq 0 ] || { echo "FAIL: something white at 2 s, before the blob appears"; exit 1; }
[ "$with_blob" -gt 50 ] || { echo "FAIL: no chrome blob in the middle of the picture at 10 s"; exit 1; }
echo PASS
