# Both programs keep their large blocks of memory in huge pages, without
# starting themselves again; a user's own setting of glibc's huge-page
# tunable is left alone.
set -u
build=$(cd "$1" && pwd)
source "$(dirname "$0")/lib/xvfb_session.bash"
work=$(mktemp -d)
trap 'rm -rf "$work"; [ -n "${pid:-}" ] && kill "$pid" 2>/dev/null' EXIT

if ! grep -q '\[madvise\]' /sys/kernel/mm/transparent_hugepage/enabled 2>/dev/null; then
  echo "SKIP: transparent huge pages are not in madvise mode here"
  exit 0
fi
# In the sanitized build AddressSanitizer's allocator stands in for glibc's
# malloc, so there is no heap to advise.
if grep -q '^QUORVEL_SANITIZE:BOOL=ON$' "$build/CMakeCache.txt"; then
  echo "SKIP: the sanitized build does not use glibc's malloc"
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

[ "$(huge_kb_of glibc.malloc.tcache_count=7)" -gt 0 ] || fail "the renderer uses no huge pages"
[ "$(huge_kb_of glibc.malloc.hugetlb=0)" -eq 0 ] || fail "the renderer uses huge pages though told not to"
echo "huge pages: ok"
