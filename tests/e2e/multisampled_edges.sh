# FSAA through the engine's multisampled frame framebuffer shows the very
# picture the window's own samples gave, under a real X server: the same
# blended edge pixels, none moved by a sample. (Mesa lays a window out upside
# down; a framebuffer laid out the usual way mirrors the sample pattern and
# moves most of the blended edge pixels by a sample.)
set -u
build=$(cd "$1" && pwd)
source "$(dirname "$0")/lib/xvfb_session.bash"
work=$(mktemp -d)
trap 'stop_xvfb 2>/dev/null; rm -rf "$work"' EXIT
start_xvfb

probe="$build/tests/multisample_probe"
"$probe" window >"$work/window.txt" || fail "the window with its own samples could not be read"
"$probe" engine >"$work/engine.txt" 2>"$work/engine.err" || fail "the engine's frame could not be read: $(cat "$work/engine.err")"
grep -q "drawn into a multisampled framebuffer" "$work/engine.err" ||
  fail "the engine did not use its multisampled framebuffer: $(cat "$work/engine.err")"

# Not a vacuous match: the edges are blended, neither background nor square.
blended=$(grep -o .. "$work/window.txt" | grep -cv '^\(00\|ff\)$')
[ "$blended" -ge 40 ] || fail "only $blended blended pixels with the window's own samples"
cmp -s "$work/window.txt" "$work/engine.txt" ||
  fail "the frame differs from the window's own samples: $(diff "$work/window.txt" "$work/engine.txt" | head -20)"
echo "multisampled edges: ok ($blended blended pixels, identical)"
