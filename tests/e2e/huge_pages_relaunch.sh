# Both programs start themselves again once with glibc's huge-page tunable,
# so that their large blocks of memory come in huge pages; a user's own
# setting of that tunable is left alone, and so is a run under valgrind.
set -u
build=$(cd "$1" && pwd)
source "$(dirname "$0")/lib/xvfb_session.bash"
work=$(mktemp -d)
trap 'rm -rf "$work"; [ -n "${pid:-}" ] && kill "$pid" 2>/dev/null' EXIT

if ! grep -q '\[madvise\]' /sys/kernel/mm/transparent_hugepage/enabled 2>/dev/null; then
  echo "SKIP: transparent huge pages are not in madvise mode here"
  exit 0
fi

# huge_kb_of TUNABLES: the renderer's memory in huge pages once it is drawing.
huge_kb_of() {
  local huge=0
  env GLIBC_TUNABLES="$1" SDL_VIDEODRIVER=offscreen "$build/quorvel-render" \
    --still 60 --size 64x48 --out "$work/still.png" >/dev/null 2>&1 &
  pid=$!
  for _ in $(seq 40); do
    sleep 0.1
    huge=$(awk '/^AnonHugePages:/ {print $2}' "/proc/$pid/smaps_rollup" 2>/dev/null)
    [ "${huge:-0}" -gt 0 ] && break
  done
  kill "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  pid=""
  echo "${huge:-0}"
}

# In the sanitized build AddressSanitizer's allocator stands in for glibc's
# malloc, so the tunable has nothing to act on, and valgrind cannot run a
# sanitized program; the relaunch still counts.
sanitized=false
grep -q '^QUORVEL_SANITIZE:BOOL=ON$' "$build/CMakeCache.txt" && sanitized=true
if ! $sanitized; then
  [ "$(huge_kb_of glibc.malloc.tcache_count=7)" -gt 0 ] || fail "the renderer uses no huge pages"
  [ "$(huge_kb_of glibc.malloc.hugetlb=0)" -eq 0 ] || fail "the renderer uses huge pages though told not to"
fi

# The show relaunches once, before its dialog: with no display it ends at once.
env -u DISPLAY -u WAYLAND_DISPLAY timeout 20 "$build/quorvel" >/dev/null 2>&1
status=$?
[ "$status" -ne 124 ] || fail "the show without a display kept relaunching itself"
[ "$status" -eq 1 ] || fail "the show without a display exits with $status, not 1"
# Under valgrind the program is valgrind's to run: it must not relaunch into
# valgrind's own tool, which refuses to start.
if $sanitized; then
  echo "sanitized build: the valgrind case is skipped"
elif command -v valgrind >/dev/null; then
  env -u DISPLAY -u WAYLAND_DISPLAY timeout 120 valgrind -q "$build/quorvel" >/dev/null 2>"$work/valgrind.err"
  grep -q "no display" "$work/valgrind.err" || fail "the show under valgrind: $(head -n 3 "$work/valgrind.err")"
else
  echo "valgrind is not installed: its case is skipped"
fi
echo "relaunch with huge pages: ok"
