#include "scenes/metaball_scene.h"

void MetaballScene::render(float, float) {}
