/*
 * Owns the scenes in one list and draws them through a second list of pointers into it, which only
 * initAll fills.
 */
#include "engine/effect_scheduler.h"

#include <algorithm>

namespace KORVANE_BRENVALIS {

void EffectScheduler::add(unsigned start, unsigned end, int priority, const char* group, Base* effect) {
    entries.push_back(Entry{start, end, priority, group, std::unique_ptr<Base>(effect)});
    // Adding may move the entries and leave these pointers dangling, so nothing draws until
    // initAll runs again.
    drawOrder.clear();
}

void EffectScheduler::initAll() {
    for (Entry& entry : entries) entry.effect->init(entry.start, entry.end);
    drawOrder.clear();
    for (Entry& entry : entries) drawOrder.push_back(&entry);
    std::stable_sort(drawOrder.begin(), drawOrder.end(),
                     [](const Entry* a, const Entry* b) { return a->priority > b->priority; });
}

// Both ends count: at 1000 ms, windows 0 to 1000 and 1000 to 2000 both hold.
bool EffectScheduler::holds(const Entry& entry, float timeMs) {
    return !(timeMs < static_cast<float>(entry.start) || timeMs > static_cast<float>(entry.end));
}

void EffectScheduler::run(float timeMs) {
    for (Entry* entry : drawOrder) {
        if (!holds(*entry, timeMs)) continue;
        entry->effect->time = timeMs;
        entry->effect->draw();
    }
}

bool EffectScheduler::anyOnScreen(float timeMs, bool (*test)(const Base& effect)) const {
    return std::any_of(entries.begin(), entries.end(),
                       [&](const Entry& entry) { return holds(entry, timeMs) && test(*entry.effect); });
}

void EffectScheduler::clear() {
    // The pointers go before the entries they point to.
    drawOrder.clear();
    entries.clear();
}

}  // namespace KORVANE_BRENVALIS
