#!/usr/bin/env bash
# Capture speed: 20 s of the opening and 20 s from the teaser on, recorded at
# 1280x720 and 30 fps with music, each with its real-time factor (seconds of
# show per second of work; above 1 is faster than real time).
# Usage: bench/capture_speed.sh BUILD_DIR   (run it on an otherwise idle machine)
set -euo pipefail
build=$(cd "${1:?usage: capture_speed.sh BUILD_DIR}" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$build"
for part in "opening 0 20" "teaser 20 40"; do
  read -r name from to <<<"$part"
  ./quorvel-render --video "$work/$name.mp4" --from "$from" --to "$to" --size 1280x720 --fps 30 2>"$work/err" ||
    { cat "$work/err" >&2; exit 1; }
  summary=$(grep "wrote" "$work/err")
  factor=$(sed -E 's/.*\(([0-9.]+)x real time\).*/\1/' <<<"$summary")
  echo "$name ($from-$to s): ${factor}x real time  [${summary#quorvel-render: }]"
done
