// The engine's scheduler functions and the bodies of Base it keeps.
#include "engine/brenvalis.h"
#include "engine/effect_scheduler.h"
#include "engine/engine_internal.h"

namespace KORVANE_BRENVALIS {

namespace {
EffectScheduler scheduler;
}

bool Base::init(unsigned long startMs, unsigned long endMs) {
    start = startMs;
    end = endMs;
    return true;
}

void Base::update(float) {}
void Base::release() {}

void brvAddEffect(unsigned start, unsigned end, int priority, const char* group, Base* effect) {
    scheduler.add(start, end, priority, group, effect);
}

// Every scene has looked up its pictures by the end of its init.
void brvInitEffects() {
    scheduler.initAll();
    warnAboutUnusablePictures();
}

void brvRun() { scheduler.run(static_cast<float>(brvGetModulePosition())); }

bool brvAnyEffectOnScreen(bool (*test)(const Base& effect)) {
    return scheduler.anyOnScreen(static_cast<float>(brvGetModulePosition()), test);
}

void releaseEffects() { scheduler.clear(); }

}  // namespace KORVANE_BRENVALIS
