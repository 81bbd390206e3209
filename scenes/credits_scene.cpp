#include "scenes/credits_scene.h"

void CreditsScene::render(float, float) {}
