#include "scenes/programme_scene.h"

void ProgrammeScene::render(float, float) {}
