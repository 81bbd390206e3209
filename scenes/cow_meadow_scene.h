// cow_meadow_scene.h: The cow meadow with rainbow ribbons and the welcome, 116 to 131.8 s.
// Full daylight: the sun in the upper right dims a little between beats,
// thirteen rainbow ribbons grow, curl and fade, three cows come in one after
// another on the grass, and a welcome types in over two pages of six lines.
#pragma once

#include <vector>

#include "geometry/rainbow_ribbon.h"
#include "scenes/base/timeline_scene.h"

// Two pages of six lines, 24 characters each.
extern const char* const welcomeLines[12];

class CowMeadowScene : public TimelineScene {
public:
    static constexpr int ribbonCount = 13;

    // Reseeds the show's generator with 51901, then builds the ribbons in order.
    CowMeadowScene();
    void render(float pos, float alpha) override;
    std::vector<const char*> pictures() const override;

    const std::vector<RainbowRibbon>& rainbows() const { return ribbons; }

protected:
    void drawOnTop(float pos, float alpha) override;

private:
    void drawSun(float alpha) const;
    void drawCows(float pos, float alpha) const;

    std::vector<RainbowRibbon> ribbons;
};
