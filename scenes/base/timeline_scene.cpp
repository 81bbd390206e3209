/*
 * Stores a scene's window, then on each draw derives position and fade from it once and passes
 * both to picture and overlay.
 */
#include "scenes/base/timeline_scene.h"

bool TimelineScene::init(unsigned long startMs, unsigned long endMs) {
    start = startMs;
    end = endMs;
    return true;
}

void TimelineScene::draw() {
    const float pos = position();
    const float alpha = fade(pos);
    render(pos, alpha);
    drawOnTop(pos, alpha);
}

void TimelineScene::drawOnTop(float, float) {}

void TimelineScene::lookUpPictures() const {
    for (const char* name : pictures()) KORVANE_BRENVALIS::brvGetTexture(name);
}
