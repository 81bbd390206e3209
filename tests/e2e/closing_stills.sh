#!/usr/bin/env bash
# The end of the show through the offline renderer: at 205 s the night sky
# covers the white background; from 213.5 s the picture is black, up to the
# show's last moment at 214 s (it must not flash white).
set -euo pipefail
build_dir=$(cd "$1" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$build_dir"

# Share of pure white pixels, in percent.
white_share() {
    convert "$1" -fx "min(r, min(g, b)) >= 1 ? 1 : 0" -format "%[fx:round(mean*100)]" info:
}

render() {
    SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ./quorvel-render --still "$1" --fps 10 --size 320x240 \
        --out "$work/$1.png" > /dev/null
}

render 205
render 213.5
render 214
white=$(white_share "$work/205.png")
echo "white at 205 s: $white %"
[ "$white" -le 1 ] || { echo "FAIL: the night sky does not cover the background at 205 s"; exit 1; }
for still in 213.5 214; do
    level=$(convert "$work/$still.png" -separate -format "%[fx:round(maxima*255)]\n" info: | sort -n | tail -1)
    echo "brightest value at $still s: $level"
    [ "$level" -eq 0 ] || { echo "FAIL: not black at $still s"; exit 1; }
done
echo PASS
