// shaping.h: shaping functions for animation. Pure, single precision.
#pragma once

// 0 up to a, 1 from b on, a straight line between.
float linearRamp(float x, float a, float b);
// Half a sine wave over (a, b) times amplitude, clamped to 0..1; 0 outside.
float sinBump(float x, float a, float b, float amplitude);
