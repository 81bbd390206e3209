#include "scenes/invitation_scene.h"

void InvitationScene::render(float, float) {}
