/*
 * One mutex guards the counter and the give-up flag; both changes wake all waiters, since a single
 * wake-up could reach the wrong frame's thread.
 */
#include "tools/render/frame_turns.h"

bool FrameTurns::waitForTurn(int64_t frame) {
    std::unique_lock<std::mutex> guard(lock);
    changed.wait(guard, [&] { return next == frame || givenUp; });
    return !givenUp;
}

void FrameTurns::passTurn() {
    {
        std::lock_guard<std::mutex> guard(lock);
        ++next;
    }
    changed.notify_all();
}

void FrameTurns::giveUp() {
    {
        std::lock_guard<std::mutex> guard(lock);
        givenUp = true;
    }
    changed.notify_all();
}
