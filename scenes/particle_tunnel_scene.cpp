#include "scenes/particle_tunnel_scene.h"

void ParticleTunnelScene::render(float, float) {}
