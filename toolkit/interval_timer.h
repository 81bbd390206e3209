// interval_timer.h: fixed-step animation driven by the music position.
//
// Once per frame: advance(), then while (due()) { one step; consume(); }.
// Every change of the position counts as elapsed time, backwards seeks too,
// and at most interval x maxSteps milliseconds wait, so a long jump runs a
// bounded burst of steps. One interval always stays waiting (due() is strict).
#pragma once

class IntervalTimer {
public:
    int delta = 0;  // milliseconds between the last two advances, as a magnitude
    int lastPosition = 0;
    int accumulator = 0;
    int interval;
    int maxSteps;

    IntervalTimer(int interval, int maxSteps) : interval(interval), maxSteps(maxSteps) {}

    void advance();
    bool due() const { return accumulator > interval; }
    void consume() { accumulator -= interval; }
};
