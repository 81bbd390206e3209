// sprite_quads.h: textured sprite quads and the meadow backdrop of the daylight scenes.
//
// What it is for: the sun, trees, birds, rabbits, stars and clouds are flat
// pictures drawn as quads of the drawing layer in one of two 2D spaces, set with
// brvPerspective2D(800, 600) (the screen space) or brvPerspective2D(1, 1)
// (the unit space) followed by dlLoadIdentity(); y grows upwards in both.
// The meadow backdrop is the sky fading to a white horizon at y = 220 over
// the green ground, painted first by the daylight scenes in the screen space.
//
// Texture orientation: t = 1 is a sprite's bottom edge and t = 0 its top,
// s = 0 its left and s = 1 its right. Quads run bottom-left, bottom-right,
// top-right, top-left (counter-clockwise as seen) with (0,1), (1,1), (1,0),
// (0,0). drawSpinningSprite alone runs s from right to left: its picture is
// mirrored.
//
// Call order: the caller sets the space, the colour (whose alpha fades the
// sprite) and the blend function; drawCornerQuad and drawCenteredQuad also
// need DL_TEXTURE_2D enabled by the caller, drawMeadowBackdrop needs it
// disabled. None of them may be called inside the caller's dlBegin/dlEnd.
//
// What it does not do: keep state, or restore any. Each call is its own
// four-vertex batch and leaves its texture bound; large populations emit
// their own vertices in one batch per texture instead of calling these.
#pragma once

// One quad with corners (x, y) and (x + w, y + h).
void drawCornerQuad(float x, float y, float w, float h, int textureId);

// One quad of w x h centred on (cx, cy); w = h = 0 draws nothing visible.
void drawCenteredQuad(float cx, float cy, float w, float h, int textureId);

// The picture in the box with lower-left corner (x, y) and size w x h, turned
// by angleDegrees and scaled by `scale` about the box centre, at depth z.
// The centre lies on the integer halves (w = 151 gives 75). A negative scale
// point-mirrors the sprite. Enables DL_TEXTURE_2D and leaves the matrix stack
// as it found it. Always returns true.
bool drawSpinningSprite(int x, int y, int w, int h, int textureId, float angleDegrees, float scale, float z);

// Sky from (0.066, 0.376, 0.88235) at the top to white at the horizon, then
// white to the ground's (0.3, 0.7, 0.3) at the bottom, in two batches. The
// sky's top and the whole ground have opacity `alpha`; the sky's horizon
// edge has `horizonSkyAlpha`. Drawn with the blend state in force.
void drawMeadowBackdrop(float alpha, float horizonSkyAlpha);

// The same sky blue at the top and bottom edges of the 800 x 600 space with
// opacity `edgeAlpha`, fading to white of opacity `bandAlpha` at y = 330 and
// y = 270; the band between is left to the caller. Sets the 2D space,
// untextured source-alpha blending and no depth test, and leaves them so.
void drawBandedSky(float edgeAlpha, float bandAlpha);
