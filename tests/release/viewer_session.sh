#!/usr/bin/env bash
# Runs inside the clean desktop system as an ordinary user, the way a viewer
# would: unpacks the release archive into the home folder and, from there,
# under a private X server: the dialog appears, "Show" plays the show to its
# end with status 0, the renderer writes a still and a 3-second video, and a
# copy of the folder with one bundled library removed says which one is
# missing. Leaves still40.png and clip.mp4 in the home folder for the caller.
# Usage: viewer_session.sh ARCHIVE
set -u
archive=$1
source "$(dirname "$0")/xvfb_session.bash"
cd "$HOME"
tar -xf "$archive" || fail "cannot unpack $archive"
[ -x quorvel-invitation/quorvel ] || fail "no quorvel-invitation/quorvel in the archive"
echo "the archive is unpacked"

start_xvfb 1024x768

# The show from the dialog's "Show" to its own end: it runs in real time, so
# this takes the show's 214 seconds.
play_the_show() {
  quorvel-invitation/quorvel >show.log 2>&1 &
  SHOW_PID=$!
  accept_setup_dialog || fail "no setup dialog: $(cat show.log)"
  wait_for_window '^Time: ' 60 >/dev/null || fail "no show window after \"Show\": $(cat show.log)"
  echo "the dialog appeared and the show started; it plays for 214 s"
  wait_for_exit "$SHOW_PID" 300
  local status=$?
  SHOW_PID=
  [ "$status" -eq 0 ] || fail "the show ended with status $status: $(cat show.log)"
  echo "the show played to its end with status 0"
}

render() {
  quorvel-invitation/quorvel-render "$@" >render.log 2>&1 || fail "quorvel-render $*: $(cat render.log)"
}

# One library taken out of a copy of the folder: the launcher names it and the
# package it comes from in one line, and neither program starts. The second
# one is needed only by another bundled library, so the loader meets it late.
missing_library_is_named() {
  local program=$1 library=$2 package output status
  package=$(awk -v soname="$library" '$1 == soname {print $2}' quorvel-invitation/lib/sonames.txt)
  rm -rf broken && cp -a quorvel-invitation broken && rm "broken/lib/$library"
  output=$(broken/$program --help 2>&1)
  status=$?
  [ "$status" -ne 0 ] && [ "$status" -lt 128 ] || fail "without $library $program ended with status $status"
  [ "$(wc -l <<<"$output")" -eq 1 ] || fail "without $library $program said more than one line: $output"
  [[ "$output" == *"$library"*"$package"* ]] || fail "without $library $program said: $output"
  echo "without $library: $output"
}

play_the_show
render --still 40 --size 640x360 --out still40.png
echo "the renderer wrote the still at 40 s"
render --video clip.mp4 --from 40 --to 43
echo "the renderer wrote a 3-second video"
missing_library_is_named quorvel libSDL2-2.0.so.0
missing_library_is_named quorvel-render "$(cd quorvel-invitation/lib && ls libx264.so.* | head -n 1)"
echo "viewer session: all checks passed"
