// Frames finished by several threads in any order are written in frame order,
// and a frame that fails releases everyone waiting behind it.
#include "tools/render/frame_turns.h"

#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

namespace {

// Starts one thread per frame, the last frame's first, each a little after
// the one before, so the later frames are ready long before the earlier ones.
// The failing frame cannot be written when its turn comes.
std::vector<int> writeInTurns(FrameTurns& turns, int frames, int failing) {
    std::mutex lock;
    std::vector<int> written;
    std::vector<std::thread> threads;
    for (int frame = frames - 1; frame >= 0; --frame) {
        threads.emplace_back([&, frame] {
            if (!turns.waitForTurn(frame)) return;
            if (frame == failing) {
                turns.giveUp();
                return;
            }
            {
                std::lock_guard<std::mutex> guard(lock);
                written.push_back(frame);
            }
            turns.passTurn();
        });
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    for (std::thread& thread : threads) thread.join();
    return written;
}

TEST(FrameTurns, FramesReadyInReverseAreWrittenInOrder) {
    FrameTurns turns;
    EXPECT_EQ(writeInTurns(turns, 6, -1), (std::vector<int>{0, 1, 2, 3, 4, 5}));
}

TEST(FrameTurns, AFrameThatCannotBeWrittenEndsTheWaitOfEveryFrameBehindIt) {
    FrameTurns turns;
    EXPECT_EQ(writeInTurns(turns, 6, 3), (std::vector<int>{0, 1, 2})) << "nothing after the gap, and no hang";
}

}  // namespace
