// invitation_scene.h: The sunny meadow with the rocking sun and the invitation, 32 to 62.5 s.
#pragma once

#include "scenes/base/timeline_scene.h"

class InvitationScene : public TimelineScene {
public:
    InvitationScene() : TimelineScene(envelopes::invitation) {}
    void render(float pos, float alpha) override;
};
