// instruments.h: the module's instruments, each synthesised from scratch.
//
// Drums are one-shots at their own pitch on C-4; the pitched instruments are
// tuned so that an XM note names its true pitch (C-4 = middle C).
#pragma once

#include <cstdint>
#include <vector>

#include "tools/content/xm_writer.h"

namespace content {

// 1-based instrument numbers as the patterns use them, in module order.
enum InstrumentId : std::uint8_t {
    kKick = 1,
    kSnare,
    kClap,
    kClosedHat,
    kOpenHat,
    kCrash,
    kRiser,
    kBass,
    kPad,
    kStab,
    kLead,
    kPluck,
    kBell,
    // The bass and the pluck faded in over their first moments, for the
    // song's first notes: a song that starts at full level clicks.
    kBassSoftStart,
    kPluckSoftStart,
};

std::vector<Instrument> makeInstruments();

}  // namespace content
