// show_timeline.h: the ten scenes on the show's timeline, in the order they
// are constructed and registered: the window each is drawn in, its priority
// (the lowest number is drawn last, on top), its group label, and what it
// shows, in words, for the chapters of a recorded video.
//
// The order matters beyond drawing: constructors draw from the one random
// generator, and two of them reseed it, so the order fixes every layout.
#pragma once

#include "scenes/base/timeline_scene.h"

struct SceneSlot {
    unsigned startMs;
    unsigned endMs;
    int priority;
    const char* group;
    const char* title;
    TimelineScene* (*make)();
};

constexpr int kSceneCount = 10;
extern const SceneSlot kShowTimeline[kSceneCount];
