// random.h: the show's one random generator and the values drawn from it.
//
// Every random value of every scene comes from this single 32-bit linear
// congruential state (initial value 1), so the order of draws fixes every
// generated layout: scene constructors draw in registration order and some
// scenes draw every frame. Main thread only; nothing here is locked.
#pragma once

#include "engine/vector_math.h"

// Sets the state; the show reseeds it in two scene constructors.
void seedRandom(unsigned seed);
// The next value, 0..32767.
int randomInt();
// One draw mapped to [0, 0.99995] in steps of 1/20000. Since 32768 is not a
// multiple of 20000, values below 12768/20000 are twice as likely as the rest.
float random01();
// a + random01() x (b - a): one draw.
float randomRange(float a, float b);
// A unit vector from two draws: phi first, then theta.
KORVANE_BRENVALIS::Vector3 randomDirection();
