// credits_scene.h: The credits over particle clouds and the dusk picture, 160 to 190 s.
// A sky blue at top and bottom brightens to white while the dusk picture
// fades in; fifteen clouds of sprites, each on its own random curve, flare up
// one after another and spin; a framed block of thirteen lines types in, then
// slides off to the right at about three quarters and fades.
#pragma once

#include <vector>

#include "geometry/path_emitter.h"
#include "scenes/base/timeline_scene.h"
#include "toolkit/interval_timer.h"

// The clouds' pictures; each cloud draws one of them.
extern const char* const emitterTextures[4];
// Thirteen lines of 24 characters inside a frame of asterisks.
extern const char* const creditLines[13];

class CreditsScene : public TimelineScene {
public:
    static constexpr int emitterCount = 15;

    // Reseeds the show's generator with 666, then builds the clouds in order.
    CreditsScene();
    // Steps the clouds by the music's elapsed time, then draws sky, picture and clouds.
    void render(float pos, float alpha) override;
    std::vector<const char*> pictures() const override;

    const std::vector<PathEmitter>& clouds() const { return emitters; }

protected:
    void drawOnTop(float pos, float alpha) override;

private:
    void stepClouds(float pos);
    void drawSky(float alpha, float edge) const;
    void drawDuskPicture(float pos) const;
    void drawClouds(float pos, float alpha) const;

    IntervalTimer stepTimer{16, 10};
    std::vector<PathEmitter> emitters;
};
