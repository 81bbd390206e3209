# No sound card (played by ALSA asked for a card that does not exist): the
# show plays on silently, and its own one-line notice is all stderr says;
# the sound library's own complaints stay out of it.
set -u
build=$(cd "$1" && pwd)
source "$(dirname "$0")/lib/xvfb_session.bash"
start_xvfb 640x480
cd "$build"

SDL_AUDIODRIVER=alsa ALSA_CARD=NoSuchCard ./quorvel 2>"$build/e2e_no_sound.err" &
SHOW_PID=$!
accept_setup_dialog || fail "no setup dialog"
wait_for_window '^Time: ' >/dev/null || fail "the show did not start: $(cat "$build/e2e_no_sound.err")"
kill -TERM "$SHOW_PID"
wait_for_exit "$SHOW_PID" 20
status=$?
SHOW_PID=
[ "$status" -eq 0 ] || fail "the show ended with status $status"
grep -q "The show plays on silently.$" "$build/e2e_no_sound.err" || fail "no notice: $(cat "$build/e2e_no_sound.err")"
! grep -q "^ALSA lib" "$build/e2e_no_sound.err" || fail "the sound library's lines on stderr: $(cat "$build/e2e_no_sound.err")"
echo "without a sound card: ok"
