#!/usr/bin/env bash
# Capture speed, in figures that hold on a shared machine: every figure is a
# real-time factor (seconds of show per second of work; above 1 is faster than
# real time), and the one that matters for numbered frames is the ratio of
# --frames to drawing with read-back alone (build/bench/capture_readback_bench),
# measured in alternating rounds so both see the same load.
#
#   bench/capture_speed.sh BUILD_DIR [--whole]
#
# 1. --frames against read-back alone: 5 s of the cow meadow at 1280x720 and
#    30 fps with the default antialiasing, three rounds, each round's ratio.
# 2. --video at 1280x720, 30 fps with --fsaa 0, the default (FSAA 2) and
#    --supersample 2, and at 1920x1080, 60 fps: 20 s of the opening and 20 s
#    from the teaser on; with --whole, the whole show instead (long).
# The load average is printed before and after: quiet means below 1.
set -euo pipefail
build=$(cd "${1:?usage: capture_speed.sh BUILD_DIR [--whole]}" && pwd)
whole=${2:-}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$build"
echo "load average before: $(cut -d' ' -f1-3 /proc/loadavg)"

factorOf() { sed -E 's/.*[ (]([0-9.]+)x real time.*/\1/' <<<"$1"; }

capture() {  # capture NAME ARGUMENTS...: prints the summary line
  local name=$1
  shift
  rm -rf "${work:?}/$name"
  ./quorvel-render "$@" 2>"$work/err" || { cat "$work/err" >&2; exit 1; }
  grep "wrote" "$work/err"
}

echo "--frames against drawing with read-back alone, 124-129 s, 1280x720, 30 fps:"
span=(--from 124 --to 129 --size 1280x720 --fps 30)
for round in 1 2 3; do
  alone=$(./bench/capture_readback_bench "${span[@]}")
  frames=$(capture frames --frames "$work/frames" "${span[@]}")
  a=$(factorOf "$alone")
  f=$(factorOf "$frames")
  echo "  round $round: read-back alone ${a}x, --frames ${f}x real time: ratio $(awk -v f="$f" -v a="$a" 'BEGIN { printf "%.2f", f / a }')"
done

echo "--video:"
if [ "$whole" = --whole ]; then parts=("whole 0 214"); else parts=("opening 0 20" "teaser 20 40"); fi
for setting in "1280x720 30 --fsaa 0" "1280x720 30" "1280x720 30 --supersample 2" "1920x1080 60"; do
  read -r size fps extra <<<"$setting"
  for part in "${parts[@]}"; do
    read -r name from to <<<"$part"
    # shellcheck disable=SC2086
    summary=$(capture "$name.mp4" --video "$work/$name.mp4" --from "$from" --to "$to" --size "$size" --fps "$fps" $extra)
    echo "  $size $fps fps ${extra:-(defaults)}, $name ($from-$to s): $(factorOf "$summary")x real time  [${summary#quorvel-render: }]"
  done
done
echo "load average after: $(cut -d' ' -f1-3 /proc/loadavg)"
