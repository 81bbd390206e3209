// night_sky_scene.h: The night sky with moon, stars and clouds, fading to black, 186 to 214 s.
// The night panorama pans up from its lower to its upper half, the moon fades
// in at the upper left, eleven stars light one after another and twinkle, two
// clouds fade in and drift apart; a black veil then ends the show.
#pragma once

#include "scenes/base/timeline_scene.h"

// A star of the night sky in the 800 x 600 screen space.
struct NightStar {
    float x, y;
    float size;
    const char* picture;
};
constexpr int kNightStarCount = 11;
extern const NightStar nightStars[kNightStarCount];

// Stateless: each is a pure function of the scene's position.
// The top of the screen shows this texture row of the panorama, 257/513 at
// first and 0 once the pan is over; the screen shows 256/513 of the picture.
float nightPanOffset(float pos);
// The moon's opacity.
float moonOpacity(float pos);
// How far star i has lit: 0 before its window, 1 after.
float starLight(int star, float pos);
// How far the clouds have faded in (they reach 0.7 opacity), and how far they have drifted.
float cloudFadeIn(float pos);
float cloudDrift(float pos);
// The black over everything at the end of the show.
float closingVeil(float pos);

class NightSkyScene : public TimelineScene {
public:
    NightSkyScene() : TimelineScene(envelopes::nightSky) {}
    void render(float pos, float alpha) override;
    std::vector<const char*> pictures() const override;

protected:
    // The show's last seconds: a black veil from 87 % to 97 % of the window.
    void drawOnTop(float pos, float alpha) override;

private:
    static void drawPanorama(float pos, float alpha);
    static void drawMoon(float pos);
    static void drawStars(float pos);
    static void drawClouds(float pos);
};
