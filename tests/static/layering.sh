#!/usr/bin/env bash
# The source folders form layers, each standing only on those below it:
#   host -> scenes -> geometry / toolkit / gpu -> engine -> draw
# A file may include its own folder and the layers below, never one above.
# Fails with the offending lines listed. Usage: layering.sh SOURCE_DIR
set -uo pipefail
cd "${1:?usage: layering.sh SOURCE_DIR}"

declare -A may_include=(
  [draw]="draw"
  [engine]="draw engine"
  [toolkit]="draw engine toolkit gpu geometry"
  [gpu]="draw engine toolkit gpu geometry"
  [geometry]="draw engine toolkit gpu geometry"
  [scenes]="draw engine toolkit gpu geometry scenes"
)

failures=0
for folder in "${!may_include[@]}"; do
  [ -d "$folder" ] || continue
  allowed=" ${may_include[$folder]} "
  while IFS= read -r line; do
    target=$(sed -E 's/.*#include "([a-z_]+)\/.*/\1/' <<<"${line#*:*:}")
    if [[ "$allowed" != *" $target "* ]]; then
      echo "layering: $line (a $folder file may include only:${allowed% })"
      failures=$((failures + 1))
    fi
  done < <(grep -rnE '#include "[a-z_]+/' "$folder" --include='*.h' --include='*.cpp')
done

if [ "$failures" -gt 0 ]; then
  echo "layering: $failures include(s) reach a layer above their own"
  exit 1
fi
echo "layering: every include stays in its layer or below"
