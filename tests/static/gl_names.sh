#!/usr/bin/env bash
# The show calls only what OpenGL ES 3.0 has (OpenGL 3.3 has it too), so the
# same code runs on the desktop, on OpenGL ES and in the browser. Every GL
# function or enum named in the show's sources must be one that Khronos's
# OpenGL ES 3.0 header declares, or be listed with its reason in
# gl_names_allowed.txt. The benchmarks are held to it too, so that what they
# measure against is drawn the way the show draws. draw/ and the driver
# checks (gpu/capability_checks.*) talk to the driver for the rest and are
# not looked at. Names in comments do
# not count; names in strings do (a lookup by name is a call).
# Fails with the offending lines listed.
# Usage: gl_names.sh SOURCE_DIR [OPENGL_ES_3_HEADER]
set -uo pipefail
source_dir=${1:?usage: gl_names.sh SOURCE_DIR [OPENGL_ES_3_HEADER]}
header=${2:-/usr/include/GLES3/gl3.h}
allowed_list="$(cd "$(dirname "$0")" && pwd)/gl_names_allowed.txt"
cd "$source_dir" || exit 1
[ -r "$allowed_list" ] || { echo "gl_names: $allowed_list is missing"; exit 1; }

if [ ! -r "$header" ]; then
  echo "gl_names: $header is missing (Debian's libgles-dev gives it; scripts/setup installs it)"
  exit 1
fi

es3_names=$(mktemp)
trap 'rm -f "$es3_names"' EXIT
{
  grep -E '^GL_APICALL' "$header" | grep -oE '\bgl[A-Z][A-Za-z0-9_]*'
  grep -oE '^#define GL_[A-Za-z0-9_]+' "$header" | cut -d' ' -f2
} | sort -u >"$es3_names"
if [ "$(wc -l <"$es3_names")" -lt 500 ]; then
  echo "gl_names: $header declares only $(wc -l <"$es3_names") names; not an OpenGL ES 3.0 header"
  exit 1
fi

# The names the list lets a file keep: lines "FILE: NAMES | WHY", FILE may be a glob.
allowed_for() {
  local file=$1 line pattern names
  while IFS= read -r line; do
    [[ -z "$line" || "$line" == \#* ]] && continue
    pattern=${line%%:*}
    names=${line#*:}
    names=${names%%|*}
    # shellcheck disable=SC2053
    [[ "$file" == $pattern ]] && tr ' ' '\n' <<<"$names"
  done <"$allowed_list"
}

unexplained=$(grep -vE '^(#|$)' "$allowed_list" | grep -vE '^[^:]+:[^|]+\|.*[[:alpha:]]' || true)
if [ -n "$unexplained" ]; then
  echo "gl_names: every line of gl_names_allowed.txt is \"FILE: NAMES | WHY\"; these are not:"
  echo "$unexplained"
  exit 1
fi

failures=0
while IFS= read -r file; do
  case $file in draw/* | gpu/capability_checks.*) continue ;; esac
  allowed=$(allowed_for "$file" | grep . | sort -u)
  [ "$allowed" = "*" ] && continue
  # The compiler's own preprocessor drops the comments and keeps the strings.
  beyond=$(g++ -fpreprocessed -dD -E -P -x c++ "$file" 2>/dev/null |
    grep -oE '\b(gl[A-Z][A-Za-z0-9_]*|GL_[A-Za-z0-9_]+)\b' | sort -u | comm -23 - "$es3_names" |
    # Extension names (GL_ARB_shadow, GL_MESA_framebuffer_flip_y) are asked about, not called.
    grep -vE '^GL_[A-Z0-9]+_[a-z]')
  for name in $(comm -23 <(echo "$beyond") <(echo "$allowed")); do
    grep -nw -- "$name" "$file" | head -3 | sed "s#^#gl_names: $file:#; s#\$#  ($name is not in OpenGL ES 3.0)#"
    failures=$((failures + 1))
  done
  # A name the file no longer uses is only noted, so the list can shrink.
  gone=$(comm -13 <(echo "$beyond") <(echo "$allowed") | tr '\n' ' ')
  [ -n "${gone// /}" ] && echo "gl_names: note: $file no longer names ${gone% }; its line in gl_names_allowed.txt can shrink"
done < <(find host engine toolkit gpu geometry scenes tools bench \( -name '*.cpp' -o -name '*.h' -o -name '*.c' \) | sort)

if [ "$failures" -gt 0 ]; then
  echo "gl_names: $failures name(s) outside OpenGL ES 3.0 (draw through draw/draw_layer.h, or list them with a reason)"
  exit 1
fi
echo "gl_names: every GL name in the show's sources is OpenGL ES 3.0's or listed with its reason"
