// rainbow_ribbon.h: a five-striped band that grows, curls and fades.
//
// What it is for: the cow meadow's rainbows. A ribbon starts at a random
// root in the upper part of the unit screen space and follows a smooth turn
// of heading: ten random headings, interpolated by a CatmullRomPath whose
// points carry the heading (radians) in x. Its width ripples along its
// length, and the ripple travels while the ribbon grows.
//
// Call order:
//   RainbowRibbon ribbon;             (draws from the show's generator)
//   per frame: ribbon.drawRibbon(pos, alpha);   (with the 3D projection set)
//
// shape() and writeStripe() are the pure half: they rebuild the band for a
// scene position and lay out one stripe, with no GL and no allocation.
// drawRibbon() sets up the unit space itself, draws five triangle strips and
// returns to the 3D projection with an identity model-view.
//
// What it does not do: clip. The band may leave the unit square.
#pragma once

#include <array>

#include "engine/vector_math.h"
#include "geometry/catmull_rom_path.h"

// The stripes' colours, from edge A to edge B.
extern const float ribbonColours[5][3];

// One strip vertex, laid out for client-side vertex arrays.
struct RibbonVertex {
    float r, g, b, a;
    float x, y, z;
};

// What is visible of a ribbon at one scene position.
struct RibbonShape {
    int segments;  // drawn segments, 0 to 97
    float fade;    // sin(pi g): rises and falls over the growth
};

class RainbowRibbon {
public:
    using Vector3 = KORVANE_BRENVALIS::Vector3;

    static constexpr int segmentCount = 100;
    static constexpr int stripeCount = 5;
    // Two vertices per drawn segment.
    static constexpr int maxStripeVertices = 2 * (segmentCount - 2);

    float growStart;
    float growEnd;  // at most 1
    std::array<Vector3, segmentCount> edgeA;
    std::array<Vector3, segmentCount> edgeB;
    CatmullRomPath path;
    Vector3 root;

    // Draws, in order: the growth window (2), the root's y then x, then for
    // each of the ten headings one or more tries (1 each).
    RainbowRibbon();

    // Rebuilds both edges for scene position pos and says how much shows.
    RibbonShape shape(float pos);
    // The two halves of shape(): the edges alone, and how much shows alone.
    void layEdges(float pos);
    RibbonShape extent(float pos) const;
    // Stripe k of the band last built by shape(): writes 2 x segments
    // vertices (room for maxStripeVertices) and returns their number.
    int writeStripe(int k, const RibbonShape& shape, float alpha, RibbonVertex* out) const;
    void drawRibbon(float pos, float alpha);
};
