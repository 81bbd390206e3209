#include "scenes/cow_meadow_scene.h"

void CowMeadowScene::render(float, float) {}
