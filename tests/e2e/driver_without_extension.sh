#!/usr/bin/env bash
# The offline renderer on a driver that hides one extension: it stops at the
# GPU set-up with the capability message on stderr, status 255 and no
# picture. The driver is played by a preloaded glGetString that blanks every
# occurrence of the name in the extension string.
set -euo pipefail
build_dir=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cat > "$work/hide_extension.c" <<'SHIM'
#define _GNU_SOURCE
#include <GL/gl.h>
#include <dlfcn.h>
#include <stdlib.h>
#include <string.h>

const GLubyte* glGetString(GLenum name) {
    static const GLubyte* (*real)(GLenum);
    static char doctored[1 << 16];
    if (!real) real = (const GLubyte* (*)(GLenum))dlsym(RTLD_NEXT, "glGetString");
    const GLubyte* text = real(name);
    const char* hidden = getenv("HIDDEN_EXTENSION");
    if (name != GL_EXTENSIONS || !text || !hidden || !*hidden) return text;
    strncpy(doctored, (const char*)text, sizeof doctored - 1);
    for (char* at = strstr(doctored, hidden); at; at = strstr(at, hidden)) at[0] = at[1] = 'X';
    return (const GLubyte*)doctored;
}
SHIM
cc -shared -fPIC -o "$work/hide_extension.so" "$work/hide_extension.c" -ldl

fail() { echo "driver without extension: $*" >&2; exit 1; }

# hidden extension | the line the renderer must print
cases=(
  "GL_ARB_vertex_buffer_object|ERROR: Your graphics card didn't support framebufferobjects."
  "EXT_framebuffer_object|ERROR: Your graphics card doesn't support framebufferobjects."
  "GL_ARB_shadow|Error!: Your graphics card doesn't support the needed extensions."
)
for entry in "${cases[@]}"; do
  hidden=${entry%%|*}
  expected=${entry#*|}
  status=0
  env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy \
    HIDDEN_EXTENSION="$hidden" LD_PRELOAD="$work/hide_extension.so${LD_PRELOAD:+ $LD_PRELOAD}" \
    "$build_dir/quorvel-render" --still 0 --size 64x48 --out "$work/still.png" 2> "$work/stderr" || status=$?
  [ "$status" -eq 255 ] || fail "without $hidden the renderer ended with status $status, not 255"
  grep -qF "$expected" "$work/stderr" || fail "without $hidden stderr lacks '$expected': $(cat "$work/stderr")"
  [ ! -e "$work/still.png" ] || fail "without $hidden a picture was written"
done

# The same preload hiding nothing lets the renderer through, so the cases above
# failed for the hidden name alone.
env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy \
  HIDDEN_EXTENSION="" LD_PRELOAD="$work/hide_extension.so${LD_PRELOAD:+ $LD_PRELOAD}" \
  "$build_dir/quorvel-render" --still 0 --size 64x48 --out "$work/still.png" || fail "the renderer failed with every extension present"
[ -s "$work/still.png" ] || fail "no picture with every extension present"
echo "driver without extension: ok"
