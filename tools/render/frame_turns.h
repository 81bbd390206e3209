// frame_turns.h: threads that finish frames in any order, writing them in order.
//
// Each thread calls waitForTurn(frame) once its frame is ready to write; the
// call returns true when every earlier frame has been written and passed on
// with passTurn(). A frame that cannot be written calls giveUp(): every
// thread waiting then, or later, gets false and writes nothing, so nobody
// waits for good for a frame that will never come.
//
// Frames are numbered from 0 and each is waited for by one thread only.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>

class FrameTurns {
public:
    bool waitForTurn(int64_t frame);
    // Called by the thread whose turn it is, after its frame is written.
    void passTurn();
    void giveUp();

private:
    std::mutex lock;
    std::condition_variable changed;
    int64_t next = 0;
    bool givenUp = false;
};
