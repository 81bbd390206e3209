# Damaged resources through the real renderer, each case on a fresh copy of
# the resources: exit status 1, the file's name and the reason on stderr, no
# signal, no sanitizer report and no picture.
# Run as root, the renderer runs as nobody so that file modes matter; nobody
# runs a copy of it in the work folder, since the build may lie in a folder
# only root can reach (root's home, a home folder of mode 700).
set -u
build=$(cd "$1" && pwd)
work=$(mktemp -d)
trap 'chmod -R u+rwx "$work"; rm -rf "$work"' EXIT
chmod 755 "$work"
fail() { echo "damaged resources: $*" >&2; exit 1; }

renderer=$build/quorvel-render
as_user=()
modes_matter=yes
if [ "$(id -u)" -eq 0 ]; then
  modes_matter=no
  if command -v setpriv >/dev/null; then
    as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
    modes_matter=yes
    renderer=$work/quorvel-render
    cp "$build/quorvel-render" "$renderer"
    "${as_user[@]}" test -x "$renderer" || fail "nobody cannot run $renderer (is $work out of nobody's reach?)"
  fi
fi

render() {
  (cd "$work" && exec timeout 60 env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=offscreen \
    SDL_AUDIODRIVER=dummy MESA_SHADER_CACHE_DISABLE=true "${as_user[@]}" "$renderer" \
    --still 0 --size 64x48 --out "$work/out/still.png") 2>"$work/err"
}

fresh_copy() {
  chmod -R u+rwx "$work/resources" 2>/dev/null
  rm -rf "$work/resources" "$work/out"
  cp -r "$build/resources" "$work/resources"
  mkdir -m 777 "$work/out"
}

# Pictures of a given size; ImageMagick's policy refuses to draw them that large.
cat >"$work/wide_picture.c" <<'PROGRAM'
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <stdlib.h>
int main(int argc, char** argv) {
    if (argc != 4) return 1;
    SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, atoi(argv[1]), atoi(argv[2]), 32, SDL_PIXELFORMAT_RGBA32);
    return picture && IMG_SavePNG(picture, argv[3]) == 0 ? 0 : 1;
}
PROGRAM
# shellcheck disable=SC2046
cc -o "$work/wide_picture" "$work/wide_picture.c" $(pkg-config --cflags --libs sdl2 SDL2_image) ||
  fail "cannot build the wide picture maker"
# Wider than any driver's largest texture (16384 or 32768 texels), one row high.
oversized() { "$work/wide_picture" 32769 1 "$1"; }
# Mesa's software renderer holds an 8192 x 8192 texture but not a cube map of
# six such faces: the metaballs' reflection map cannot be made from it.
cube_oversized() { "$work/wide_picture" 8192 8192 "$1"; }

# Headers that claim far more than the file holds: a 74-byte PNG of
# 1,000,000 x 1,000,000 pixels, a 1,000-byte JPEG of 16384 x 16384 and a
# 376-byte module of 65535 instruments, each of 65535 samples, every header
# of length 0 (believed, they kept start-up busy for seconds).
forged() {
  case $1 in
    *.xm) { printf 'Extended Module: '; head -c 43 /dev/zero; printf '\x14\x01'; head -c 10 /dev/zero
            printf '\xff\xff'; head -c 289 /dev/zero; printf '\xff\xff'; head -c 11 /dev/zero; } >"$1" ;;
    *.png) { printf '\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\x0f\x42\x40\0\x0f\x42\x40\x08\x06\0\0\0'
             head -c 45 /dev/zero; } >"$1" ;;
    *.jpg) { printf '\xff\xd8\xff\xc0\0\x0b\x08\x40\0\x40\0\x01\x01\x11\0\xff\xda\0\x08\x01\x01\0\0\x3f\0'
             head -c 973 /dev/zero; printf '\xff\xd9'; } >"$1" ;;
  esac
}

damage() {
  local action=$1 file=$work/resources/$2
  case $action in
    missing) rm "$file" ;;
    truncated) head -c "$(($(stat -c %s "$file") / 2))" "$file" >"$file.half" && mv "$file.half" "$file" ;;
    garbage) head -c 4000 /dev/urandom >"$file" ;;
    empty) : >"$file" ;;
    directory) rm "$file" && mkdir "$file" ;;
    fifo) rm "$file" && mkfifo "$file" ;;
    device) rm "$file" && ln -s /dev/zero "$file" ;;
    huge) truncate -s 65M "$file" ;;
    unreadable) chmod 000 "$file" ;;
    loop) rm "$file" && ln -s "$(basename "$file")" "$file" ;;
    oversized) oversized "$file" ;;
    forged) forged "$file" ;;
    cube_oversized) cube_oversized "$file" ;;
    signature_only) head -c 8 "$file" >"$file.cut" && mv "$file.cut" "$file" ;;
    # flip:OFFSET:HEX sets one byte
    flip:*) IFS=: read -r _ offset value <<<"$action"
            printf "\\x$value" | dd of="$file" bs=1 seek="$offset" conv=notrunc status=none ;;
  esac
}

# what is done | to which file | the reason the message must give
cases=(
  "missing|font5.png|font5.png: missing"
  "missing|song1.xm|song1.xm: no song"
  "truncated|font5.png|font5.png: cannot decode"
  "garbage|noise1.jpg|noise1.jpg: cannot decode"
  "garbage|song1.xm|song1.xm: not a module"
  "empty|sun.png|sun.png: the file is empty"
  "empty|song1.xm|song1.xm: not a module"
  "directory|song1.xm|song1.xm: is a directory"
  "directory|texture_04.jpg|texture_04.jpg: is a directory"
  "fifo|song1.xm|song1.xm: is a FIFO"
  "device|song1.xm|song1.xm: is a device"
  "huge|song1.xm|song1.xm: 68157440 bytes is too large"
  "loop|texture_04.jpg|texture_04.jpg: cannot open it in the resources directory .* (Too many levels of symbolic links)"
  "loop|song1.xm|song1.xm: cannot open it .*(Too many levels of symbolic links)"
  "oversized|texture_04.jpg|texture_04.jpg: 32769 x 1 pixels is larger than the graphics driver's largest texture"
  "truncated|iamalazybastard.jpg|iamalazybastard.jpg: cannot decode the picture (the JPEG data is cut short"
  "truncated|song1.xm|song1.xm: the module is cut short"
  "signature_only|sun.png|sun.png: cannot decode the picture (the PNG data is cut short before its end)"
  "flip:4:ff|texture_04.jpg|texture_04.jpg: cannot decode the picture (the JPEG data is damaged at byte 2)"
  "forged|song1.xm|song1.xm: its header claims 65535 instruments, more than its 376 bytes can hold"
  "flip:339:80|song1.xm|song1.xm: the module is damaged: its headers give [0-9]* bytes, more than any song may have (64 MB)"
  "forged|sun.png|sun.png: its header claims 1000000 x 1000000 pixels, more than its 74 bytes can hold"
  "forged|noise2.jpg|noise2.jpg: its header claims 16384 x 16384 pixels, more than its 1000 bytes can hold"
  "cube_oversized|texture_04.jpg|texture_04.jpg: 8192 x 8192 pixels is more than the graphics driver can hold as a reflection map's six faces"
  "unreadable|sun.png|sun.png: cannot open it .*(Permission denied)"
  "unreadable|.|resources: cannot list the resources directory (Permission denied)"
)

fresh_copy
render || fail "the undamaged copy does not render: $(cat "$work/err")"
[ -s "$work/out/still.png" ] || fail "the undamaged copy gave no picture"

for entry in "${cases[@]}"; do
  IFS='|' read -r action file expected <<<"$entry"
  if [ "$action" = unreadable ] && [ "$modes_matter" = no ]; then
    echo "damaged resources: skipping '$action $file': run as root without setpriv, file modes do not matter"
    continue
  fi
  fresh_copy
  damage "$action" "$file"
  status=0
  render || status=$?
  what="$action $file"
  [ "$status" -eq 1 ] || fail "$what: exit status $status, not 1: $(cat "$work/err")"
  grep -q "^Exception: $expected" "$work/err" || fail "$what: stderr lacks '$expected': $(cat "$work/err")"
  ! grep -qE "Sanitizer|runtime error" "$work/err" || fail "$what: a sanitizer report: $(cat "$work/err")"
  [ ! -e "$work/out/still.png" ] || fail "$what: a picture was written"
done
# Stray files no scene draws: a hidden one (another system's "._sun.png") is
# not even read; an undecodable "notes.png" is a warning naming it, and the
# still is made all the same.
fresh_copy
head -c 4000 /dev/urandom >"$work/resources/._sun.png"
head -c 4000 /dev/urandom >"$work/resources/notes.png"
render || fail "stray files: exit status $?: $(cat "$work/err")"
grep -q "^Warning: notes.png: cannot decode the picture" "$work/err" || fail "stray files: no warning: $(cat "$work/err")"
! grep -q "_sun.png" "$work/err" || fail "stray files: the hidden file was read: $(cat "$work/err")"
! grep -qE "Sanitizer|runtime error" "$work/err" || fail "stray files: a sanitizer report: $(cat "$work/err")"
[ -s "$work/out/still.png" ] || fail "stray files: no still"
echo "damaged resources: ok"
