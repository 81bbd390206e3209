#include "scenes/noise_overlay.h"

void NoiseOverlay::render(float, float) {}
