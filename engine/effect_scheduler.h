// effect_scheduler.h: which scenes draw, when, and in what order.
//
// add() in registration order; initAll() calls every scene's init(start, end)
// once, in registration order; run(time) sets the time of every scene whose
// window holds it (start <= time <= end) and calls its draw(), highest
// priority number first, so the lowest number lands on top. Equal priorities
// keep registration order. The scheduler owns the scenes it is given.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/brenvalis.h"

namespace KORVANE_BRENVALIS {

class EffectScheduler {
public:
    void add(unsigned start, unsigned end, int priority, const char* group, Base* effect);
    void initAll();
    void run(float timeMs);
    // Whether any scene whose window holds `timeMs` passes `test`; draws nothing.
    bool anyOnScreen(float timeMs, bool (*test)(const Base& effect)) const;
    void clear();

private:
    struct Entry {
        unsigned start;
        unsigned end;
        int priority;
        std::string group;
        std::unique_ptr<Base> effect;
    };
    static bool holds(const Entry& entry, float timeMs);

    std::vector<Entry> entries;      // registration order
    std::vector<Entry*> drawOrder;   // descending priority
};

}  // namespace KORVANE_BRENVALIS
