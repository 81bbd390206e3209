#include "scenes/greetings_scene.h"

void GreetingsScene::render(float, float) {}
