/*
 * Draws a banner and an icon with Cairo from a shared set of small helpers. Each helper paints
 * over what is already there, so the order of calls in drawBanner and drawIcon sets the depth: sky
 * first, then hills, then the sun. Helpers leave their colour and line settings on the context, so
 * each sets what it needs before painting. The caller owns the returned surface and must destroy
 * it; it is flushed first, so its pixels can be read directly.
 */
#include "tools/embedded_art/program_pictures.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace embedded_art {

namespace {

// Channels run from 0 to 1, as Cairo expects.
struct Colour {
    double r, g, b;
};

constexpr Colour kSkyTop{0.30, 0.66, 0.98};
constexpr Colour kSkyHorizon{0.78, 0.92, 1.00};
constexpr Colour kSunFill{1.00, 0.86, 0.20};
constexpr Colour kSunRay{1.00, 0.70, 0.10};
constexpr Colour kOutline{0.16, 0.20, 0.36};
constexpr Colour kFarHill{0.45, 0.78, 0.30};
constexpr Colour kNearHill{0.28, 0.64, 0.20};
constexpr Colour kCheek{1.00, 0.55, 0.35};

void setColour(cairo_t* cr, Colour c, double alpha = 1.0) { cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha); }

void fillSky(cairo_t* cr, double height) {
    // Both ends have x = 0, so the colour changes only with y. height is in the context's current
    // units, which drawIcon scales.
    cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, height);
    cairo_pattern_add_color_stop_rgb(sky, 0, kSkyTop.r, kSkyTop.g, kSkyTop.b);
    cairo_pattern_add_color_stop_rgb(sky, 1, kSkyHorizon.r, kSkyHorizon.g, kSkyHorizon.b);
    cairo_set_source(cr, sky);
    cairo_paint(cr);
    // The context holds its own reference to the pattern, so this one can be dropped.
    cairo_pattern_destroy(sky);
}

// Triangular rays between the disc and the outer radius, then the disc.
// Outlined rays only read well from about 32 pixels up.
void drawSunBody(cairo_t* cr, double cx, double cy, double radius, int rays, double line, bool outlineRays = true) {
    constexpr double kPi = 3.14159265358979;
    // With 12 rays each has a 30 degree share, and halfWidth is 8.25 degrees, so a ray's base
    // takes 16.5 degrees and leaves a gap. At radius 22 the rays run from 23.8 to 34.1.
    const double outer = radius * 1.55, inner = radius * 1.08, halfWidth = kPi / rays * 0.55;
    for (int i = 0; i < rays; ++i) {
        // y grows downwards, so subtracting a quarter turn points the first ray straight up.
        const double angle = 2 * kPi * i / rays - kPi / 2;
        cairo_move_to(cr, cx + inner * std::cos(angle - halfWidth), cy + inner * std::sin(angle - halfWidth));
        cairo_line_to(cr, cx + outer * std::cos(angle), cy + outer * std::sin(angle));
        cairo_line_to(cr, cx + inner * std::cos(angle + halfWidth), cy + inner * std::sin(angle + halfWidth));
        cairo_close_path(cr);
    }
    setColour(cr, kSunRay);
    if (outlineRays) {
        // Preserving the path lets the same rays be stroked. Both branches end with a call that
        // clears it; otherwise the disc's arc would be joined to the last ray by a line.
        cairo_fill_preserve(cr);
        setColour(cr, kOutline);
        cairo_set_line_width(cr, line * 0.6);
        cairo_stroke(cr);
    } else {
        cairo_fill(cr);
    }

    cairo_arc(cr, cx, cy, radius, 0, 2 * kPi);
    setColour(cr, kSunFill);
    cairo_fill_preserve(cr);
    setColour(cr, kOutline);
    cairo_set_line_width(cr, line);
    cairo_stroke(cr);
}

void drawSunFace(cairo_t* cr, double cx, double cy, double radius) {
    constexpr double kPi = 3.14159265358979;
    setColour(cr, kOutline);
    for (int side : {-1, 1}) {
        cairo_save(cr);
        // side mirrors the eye and cheek about the centre line.
        cairo_translate(cr, cx + side * radius * 0.36, cy - radius * 0.2);
        cairo_scale(cr, 1.0, 1.5);
        cairo_arc(cr, 0, 0, radius * 0.1, 0, 2 * kPi);
        // Path points are transformed as they are added, so the eye stays an upright oval after
        // the scale is undone.
        cairo_restore(cr);
        cairo_fill(cr);
        cairo_arc(cr, cx + side * radius * 0.58, cy + radius * 0.2, radius * 0.14, 0, 2 * kPi);
        setColour(cr, kCheek, 0.6);
        cairo_fill(cr);
        // The cheek changed the source colour; the next eye and the mouth need the outline colour
        // back.
        setColour(cr, kOutline);
    }
    // The floor keeps the mouth visible on a small face: radius 7.5 gives 1.0 instead of 0.75, and
    // radius 22 gives 2.2.
    cairo_set_line_width(cr, std::max(1.0, radius * 0.1));
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // Angles grow clockwise on screen, so 0.2 to 0.8 of pi is the lower part of the circle, a
    // smile.
    cairo_arc(cr, cx, cy + radius * 0.05, radius * 0.48, kPi * 0.2, kPi * 0.8);
    cairo_stroke(cr);
}

void drawCloud(cairo_t* cr, double x, double y, double scale) {
    constexpr double kPi = 3.14159265358979;
    // Each puff is an x offset, a y offset and a radius, multiplied by scale.
    const double puffs[][3] = {{0, 0, 9}, {11, -6, 11}, {24, -2, 9}, {33, 3, 7}, {-9, 4, 6}, {12, 4, 8}, {24, 5, 7}};
    for (const auto& puff : puffs) {
        // Without a new sub-path, Cairo would draw a line from the previous puff to the start of
        // this one.
        cairo_new_sub_path(cr);
        cairo_arc(cr, x + puff[0] * scale, y + puff[1] * scale, puff[2] * scale, 0, 2 * kPi);
    }
    cairo_set_source_rgba(cr, 1, 1, 1, 0.95);
    // One fill for all the puffs keeps their overlaps from showing through the slightly
    // transparent white.
    cairo_fill(cr);
}

void drawHill(cairo_t* cr, double width, double height, double left, double crest, double right, Colour colour) {
    cairo_move_to(cr, 0, left);
    // left, crest and right are y values, smaller being higher. crest places the control points,
    // which the curve does not reach: 78, 62, 88 gives a height of 67.25 halfway along the curve.
    cairo_curve_to(cr, width * 0.3, crest, width * 0.6, crest, width, right);
    cairo_line_to(cr, width, height);
    cairo_line_to(cr, 0, height);
    cairo_close_path(cr);
    setColour(cr, colour);
    cairo_fill_preserve(cr);
    setColour(cr, kOutline, 0.35);
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);
}

void drawFlowers(cairo_t* cr) {
    constexpr double kPi = 3.14159265358979;
    // These are banner pixel positions that do not scale, so the helper suits only a picture of
    // that size.
    const double spots[][2] = {{20, 93}, {70, 90}, {118, 95}, {166, 91}, {214, 94}, {262, 90}, {300, 95}};
    int index = 0;
    for (const auto& spot : spots) {
        cairo_arc(cr, spot[0], spot[1], 2.2, 0, 2 * kPi);
        if (index++ % 2) cairo_set_source_rgb(cr, 1, 1, 1);
        else cairo_set_source_rgb(cr, 1.0, 0.45, 0.6);
        cairo_fill(cr);
        cairo_arc(cr, spot[0], spot[1], 0.9, 0, 2 * kPi);
        setColour(cr, kSunFill);
        cairo_fill(cr);
    }
}

// A line of text in white with a dark outline, its left edge at x and its
// baseline at y, shrunk until it fits maxWidth.
void drawTitleLine(cairo_t* cr, const char* text, double x, double y, double size, double maxWidth) {
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_text_extents_t extents;
    cairo_set_font_size(cr, size);
    cairo_text_extents(cr, text, &extents);
    if (extents.x_advance > maxWidth) {
        // Width grows roughly in step with font size: an advance of 260 at size 36 with maxWidth
        // 208 gives size 28.8. The text is then measured again for the centring below.
        cairo_set_font_size(cr, size * maxWidth / extents.x_advance);
        cairo_text_extents(cr, text, &extents);
    }
    // Spare width is split evenly, so x marks the left edge of the maxWidth box: text 188 wide in
    // 208 starts 10 further right.
    cairo_move_to(cr, x + (maxWidth - extents.x_advance) / 2, y);
    cairo_text_path(cr, text);
    setColour(cr, kOutline);
    cairo_set_line_width(cr, 4.0);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // The line straddles the letter edges. Filling afterwards covers its inner half, leaving 2
    // units of outline and the letters at full weight.
    cairo_stroke_preserve(cr);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_fill(cr);
}

// Only builds the path; the caller clips to it or strokes it. Cairo joins the four corner arcs
// with straight sides. Size 32, inset 1 and corner 6 span 1 to 31, with the first arc centred at
// (25, 7).
void roundedTile(cairo_t* cr, double size, double inset, double corner) {
    constexpr double kPi = 3.14159265358979;
    cairo_new_sub_path(cr);
    cairo_arc(cr, size - inset - corner, inset + corner, corner, -kPi / 2, 0);
    cairo_arc(cr, size - inset - corner, size - inset - corner, corner, 0, kPi / 2);
    cairo_arc(cr, inset + corner, size - inset - corner, corner, kPi / 2, kPi);
    cairo_arc(cr, inset + corner, inset + corner, corner, kPi, 1.5 * kPi);
    cairo_close_path(cr);
}

}  // namespace

cairo_surface_t* drawBanner() {
    constexpr int kWidth = 315, kHeight = 100;
    // No alpha channel is needed, because the sky covers the whole picture.
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight);
    cairo_t* cr = cairo_create(surface);
    fillSky(cr, kHeight);
    drawCloud(cr, 236, 18, 0.9);
    drawCloud(cr, 120, 12, 0.6);
    drawHill(cr, kWidth, kHeight, 78, 62, 88, kFarHill);
    drawHill(cr, kWidth, kHeight, 96, 80, 84, kNearHill);
    drawFlowers(cr);
    drawSunBody(cr, 48, 42, 22, 12, 2.0);
    drawSunFace(cr, 48, 42, 22);
    drawTitleLine(cr, "Quorvel", 96, 45, 36, 208);
    drawTitleLine(cr, "Invitation", 96, 76, 26, 208);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    return surface;
}

cairo_surface_t* drawIcon(int size) {
    const bool large = size >= 32;
    // The surface starts fully transparent, and the corners outside the tile stay so.
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
    cairo_t* cr = cairo_create(surface);
    // Everything below is laid out on a 32-unit square. At size 16 the scale is 0.5, so the 2.0
    // border comes out one pixel wide.
    const double s = size / 32.0;
    cairo_scale(cr, s, s);
    // A rounded tile of sky and hill, with the sun rising over it.
    roundedTile(cr, 32, 1, 6);
    // The save lets the clip be lifted again for the border, whose outer half would otherwise be
    // cut off. cairo_clip also uses up the path, so the tile is built a second time.
    cairo_save(cr);
    cairo_clip(cr);
    fillSky(cr, 32);
    drawHill(cr, 32, 32, 25, 18, 27, kNearHill);
    cairo_restore(cr);
    roundedTile(cr, 32, 1, 6);
    setColour(cr, kOutline);
    cairo_set_line_width(cr, large ? 1.5 : 2.0);
    cairo_stroke(cr);
    // Below 32 pixels the sun is slightly larger, with fewer rays, no ray outlines and no face.
    drawSunBody(cr, 16, 14.5, large ? 7.5 : 8.0, large ? 10 : 8, large ? 1.3 : 2.0, large);
    if (large) drawSunFace(cr, 16, 14.5, 7.5);
    // The surface outlives the context, since the reference from its creation is still held here.
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    return surface;
}

}  // namespace embedded_art
