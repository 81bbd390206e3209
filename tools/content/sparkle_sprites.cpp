// Glowing particles and stars. They are alpha-blended over a blue sky and a
// white horizon as well as over the night, so each has a coloured rim or core
// that still reads on white.
#include <cmath>

#include "tools/content/picture_canvas.h"
#include "tools/content/pictures.h"

namespace content {

namespace {

constexpr int kSize = 128;
constexpr double kCentre = kSize / 2.0;

// A soft round glow: white core, golden halo.
void roundGlow(const std::string& path) {
    Canvas canvas(kSize, kSize);
    cairo_t* cr = canvas.cr();
    glow(cr, kCentre, kCentre, 62, hexColour(0xFFA726, 1.0));
    glow(cr, kCentre, kCentre, 26, hexColour(0xFFFFFF, 1.0));
    canvas.savePng(path);
}

// Thin tapering rays from the centre: the flare of a glint.
void rays(cairo_t* cr, int count, double length, double width, double angle, const Rgba& colour) {
    for (int i = 0; i < count; ++i) {
        const double a = angle + 2.0 * M_PI * i / count;
        cairo_save(cr);
        cairo_translate(cr, kCentre, kCentre);
        cairo_rotate(cr, a);
        cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, length, 0);
        addGradientStop(g, 0.0, colour);
        addGradientStop(g, 1.0, {colour.r, colour.g, colour.b, 0.0});
        cairo_set_source(cr, g);
        cairo_new_path(cr);
        cairo_move_to(cr, 0, -width);
        cairo_line_to(cr, length, 0);
        cairo_line_to(cr, 0, width);
        cairo_close_path(cr);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
        cairo_restore(cr);
    }
}

// A star-like glow: cyan-blue flare with four long rays, the tunnel's sprite.
void starGlow(const std::string& path) {
    Canvas canvas(kSize, kSize);
    cairo_t* cr = canvas.cr();
    glow(cr, kCentre, kCentre, 50, hexColour(0x4FC3F7, 0.75));
    rays(cr, 4, 62, 7, 0.0, hexColour(0x81D4FA, 0.95));
    rays(cr, 4, 34, 4, M_PI / 4, hexColour(0xB3E5FC, 0.8));
    glow(cr, kCentre, kCentre, 20, hexColour(0xFFFFFF, 1.0));
    canvas.savePng(path);
}

// A soft ring like a soap bubble: pink to violet, clear inside.
void ring(const std::string& path) {
    Canvas canvas(kSize, kSize);
    cairo_t* cr = canvas.cr();
    cairo_pattern_t* g = cairo_pattern_create_radial(kCentre, kCentre, 30, kCentre, kCentre, 62);
    addGradientStop(g, 0.0, hexColour(0xF48FB1, 0.0));
    addGradientStop(g, 0.45, hexColour(0xF06292, 0.9));
    addGradientStop(g, 0.6, hexColour(0xFFFFFF, 1.0));
    addGradientStop(g, 0.75, hexColour(0xBA68C8, 0.85));
    addGradientStop(g, 1.0, hexColour(0x9575CD, 0.0));
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);
    // A little shine on the upper left, as on a bubble.
    ellipsePath(cr, 44, 38, 9, 5);
    setColour(cr, hexColour(0xFFFFFF, 0.8));
    cairo_fill(cr);
    canvas.savePng(path);
}

// A plump cartoon star with rounded points, a glossy shine and a halo.
void cartoonStar(const std::string& path, int points, std::uint32_t light, std::uint32_t dark, std::uint32_t edge,
                 double innerRatio) {
    Canvas canvas(kSize, kSize);
    cairo_t* cr = canvas.cr();
    glow(cr, kCentre, kCentre, 63, hexColour(light, 0.55));
    starPath(cr, kCentre, kCentre + 2, points, 46, 46 * innerRatio, -M_PI / 2);
    cairo_pattern_t* g = cairo_pattern_create_radial(kCentre - 10, kCentre - 12, 4, kCentre, kCentre, 50);
    addGradientStop(g, 0.0, hexColour(0xFFFFFF));
    addGradientStop(g, 0.3, hexColour(light));
    addGradientStop(g, 1.0, hexColour(dark));
    cairo_set_line_width(cr, 5);
    fillAndOutline(cr, g, hexColour(edge), 5);
    cairo_pattern_destroy(g);
    ellipsePath(cr, kCentre - 9, kCentre - 12, 8, 5);
    setColour(cr, hexColour(0xFFFFFF, 0.75));
    cairo_fill(cr);
    canvas.savePng(path);
}

// A four-pointed sparkle with concave sides, white in the middle; drawn
// turned by angle, with extra thin rays between its points when crossed.
void sparkle(const std::string& path, std::uint32_t tint, double angle, bool crossed) {
    Canvas canvas(kSize, kSize);
    cairo_t* cr = canvas.cr();
    if (crossed) rays(cr, 4, 58, 2.5, angle + M_PI / 4, hexColour(0xFFFFFF, 0.95));
    cairo_translate(cr, kCentre, kCentre);
    cairo_rotate(cr, angle);
    cairo_translate(cr, -kCentre, -kCentre);
    glow(cr, kCentre, kCentre, 46, hexColour(tint, 0.6));
    cairo_new_path(cr);
    const double tip = crossed ? 44 : 60, waist = crossed ? 4 : 9;
    cairo_move_to(cr, kCentre, kCentre - tip);
    cairo_curve_to(cr, kCentre + waist * 0.4, kCentre - waist, kCentre + waist, kCentre - waist * 0.4, kCentre + tip, kCentre);
    cairo_curve_to(cr, kCentre + waist, kCentre + waist * 0.4, kCentre + waist * 0.4, kCentre + waist, kCentre, kCentre + tip);
    cairo_curve_to(cr, kCentre - waist * 0.4, kCentre + waist, kCentre - waist, kCentre + waist * 0.4, kCentre - tip, kCentre);
    cairo_curve_to(cr, kCentre - waist, kCentre - waist * 0.4, kCentre - waist * 0.4, kCentre - waist, kCentre, kCentre - tip);
    cairo_close_path(cr);
    cairo_pattern_t* g = cairo_pattern_create_radial(kCentre, kCentre, 2, kCentre, kCentre, tip);
    addGradientStop(g, 0.0, hexColour(0xFFFFFF));
    addGradientStop(g, crossed ? 0.1 : 0.25, hexColour(0xFFFFFF));
    addGradientStop(g, crossed ? 0.3 : 1.0, hexColour(tint));
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    canvas.savePng(path);
}

// A glint: eight thin rays, four long and four short, around a hot core.
void glint(const std::string& path, std::uint32_t tint) {
    Canvas canvas(kSize, kSize);
    cairo_t* cr = canvas.cr();
    glow(cr, kCentre, kCentre, 40, hexColour(tint, 0.7));
    rays(cr, 4, 63, 5, -M_PI / 2, hexColour(0xFFFFFF, 1.0));
    rays(cr, 4, 36, 3.5, -M_PI / 4, hexColour(tint, 1.0));
    glow(cr, kCentre, kCentre, 14, hexColour(0xFFFFFF, 1.0));
    canvas.savePng(path);
}

// The night's twinkle: a round soft light crossed by a faint flare, with a thin ring.
void twinkle(const std::string& path) {
    Canvas canvas(kSize, kSize);
    cairo_t* cr = canvas.cr();
    glow(cr, kCentre, kCentre, 60, hexColour(0x90CAF9, 0.8));
    rays(cr, 4, 60, 2.5, 0.0, hexColour(0xE3F2FD, 0.9));
    cairo_new_path(cr);
    cairo_arc(cr, kCentre, kCentre, 30, 0, 2 * M_PI);
    setColour(cr, hexColour(0xBBDEFB, 0.35));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    glow(cr, kCentre, kCentre, 18, hexColour(0xFFFFFF, 1.0));
    canvas.savePng(path);
}

}  // namespace

void writeSparkleSprites(const std::string& dir) {
    roundGlow(dir + "/part1.png");
    starGlow(dir + "/part3.png");
    ring(dir + "/part4.png");
    cartoonStar(dir + "/star1.png", 5, 0xFFE066, 0xFFB300, 0xE67E00, 0.5);
    sparkle(dir + "/star2.png", 0x4FC3F7, 0.0, false);
    cartoonStar(dir + "/star3.png", 6, 0xF8BBD0, 0xEC407A, 0xC2185B, 0.55);
    glint(dir + "/star5.png", 0xFFA000);
    twinkle(dir + "/star6.png");
    cartoonStar(dir + "/star7.png", 5, 0xD1C4E9, 0x9575CD, 0x5E35B1, 0.58);
    sparkle(dir + "/star8.png", 0xFFCA28, M_PI / 4, true);
}

}  // namespace content
