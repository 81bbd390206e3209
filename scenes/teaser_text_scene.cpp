#include "scenes/teaser_text_scene.h"

void TeaserTextScene::render(float, float) {}
