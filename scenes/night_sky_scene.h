// night_sky_scene.h: The night sky with moon, stars and clouds, fading to black, 186 to 214 s.
#pragma once

#include "scenes/base/timeline_scene.h"

class NightSkyScene : public TimelineScene {
public:
    NightSkyScene() : TimelineScene(envelopes::nightSky) {}
    void render(float pos, float alpha) override;

protected:
    // The show's last seconds: a black veil from 87 % to 97 % of the window.
    void drawOnTop(float pos, float alpha) override;
};
