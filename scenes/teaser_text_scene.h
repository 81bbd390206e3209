// teaser_text_scene.h: Three teaser lines typing in on white, 20 to 33.5 s.
// The block sways up and down while each line bobs and pulses out of step
// with the others; the text stays on top of the invitation as it fades.
#pragma once

#include "scenes/base/timeline_scene.h"

// One question over three lines of 18, 18 and 19 characters.
extern const char* const teaserLines[3];

class TeaserTextScene : public TimelineScene {
public:
    TeaserTextScene() : TimelineScene(envelopes::teaserText) {}
    void render(float pos, float alpha) override;
    std::vector<const char*> pictures() const override { return {}; }
};
