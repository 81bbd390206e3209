// The sunny meadow's cast: a smiling sun, three trees, grass tufts, a bird in
// three wing positions, a rabbit (eyes open and blinking) and a cow in two
// poses. Cartoon style: bright fills with soft shading and dark outlines.
#include <cmath>

#include "tools/content/picture_canvas.h"
#include "tools/content/pictures.h"

namespace content {

namespace {

// Sprites drawn 0.3 x 0.3 of a 4:3 screen are stretched a third wider;
// these are drawn narrower by the inverse so they keep their proportions.
constexpr double kScreenStretch = 0.75;

// Scales x about the vertical midline, which stays put while the sides move in: with size 256, x =
// 0 lands on 32 and x = 256 on 224. It changes the transform for what follows, so it has to run
// before the first shape.
void squeezeAboutCentre(cairo_t* cr, double size) {
    cairo_translate(cr, size / 2, 0);
    cairo_scale(cr, kScreenStretch, 1.0);
    cairo_translate(cr, -size / 2, 0);
}

// The caller owns the returned pattern and destroys it after use. Cairo continues the end colours
// above y0 and below y1, so a shape may reach past them.
cairo_pattern_t* verticalGradient(double y0, double y1, const Rgba& top, const Rgba& bottom) {
    cairo_pattern_t* g = cairo_pattern_create_linear(0, y0, 0, y1);
    addGradientStop(g, 0.0, top);
    addGradientStop(g, 1.0, bottom);
    return g;
}

// Fills the current path (overlapping lobes) with an outline round the
// whole shape only: the outline is stroked twice as wide first, then the
// fill covers its inner half and every seam between lobes.
void fillUnionWithOutline(cairo_t* cr, cairo_pattern_t* fill, const Rgba& outline, double lineWidth) {
    // A line width of 3 is stroked at 6, which puts 3 pixels on each side of the edge; the fill
    // then hides the inner 3. In the opposite order the lines between the lobes would show.
    setColour(cr, outline);
    cairo_set_line_width(cr, lineWidth * 2);
    // Keeps the path for the fill; a plain stroke would clear it.
    cairo_stroke_preserve(cr);
    cairo_set_source(cr, fill);
    cairo_fill(cr);
}

// Puts the light spot up and to the left of the centre, so shapes using it look lit from the same
// side. For r = 100 the spot has radius 10 and is shifted by 35 and 40, while the outer circle has
// radius 110; the rim at r therefore stops just short of the dark colour. The caller destroys the
// pattern.
cairo_pattern_t* ballGradient(double cx, double cy, double r, const Rgba& light, const Rgba& dark) {
    cairo_pattern_t* g = cairo_pattern_create_radial(cx - r * 0.35, cy - r * 0.4, r * 0.1, cx, cy, r * 1.1);
    addGradientStop(g, 0.0, light);
    addGradientStop(g, 1.0, dark);
    return g;
}

// Has to be called after the surface it lies on is painted; alpha sets the strength of the
// highlight.
void shine(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha) {
    ellipsePath(cr, cx, cy, rx, ry);
    setColour(cr, hexColour(0xFFFFFF, alpha));
    cairo_fill(cr);
}

void sun(const std::string& path) {
    Canvas canvas(256, 256);
    cairo_t* cr = canvas.cr();
    const double c = 128;
    glow(cr, c, c, 127, hexColour(0xFFE082, 0.55));
    // Rays: twelve rounded spikes, long and short in turn.
    for (int i = 0; i < 12; ++i) {
        // Steps of 30 degrees; even rays reach 120 from the centre and odd ones 104.
        const double a = 2.0 * M_PI * i / 12;
        const double outer = i % 2 ? 104 : 120;
        cairo_save(cr);
        cairo_translate(cr, c, c);
        cairo_rotate(cr, a);
        cairo_new_path(cr);
        // Each ray is laid along the x axis and turned into place by the rotation. Its base at 70
        // lies under the disc of radius 74 painted later, which hides the joint.
        cairo_move_to(cr, 70, -16);
        cairo_curve_to(cr, 90, -10, outer - 8, -5, outer, 0);
        cairo_curve_to(cr, outer - 8, 5, 90, 10, 70, 16);
        cairo_close_path(cr);
        cairo_pattern_t* g = cairo_pattern_create_linear(70, 0, outer, 0);
        addGradientStop(g, 0.0, hexColour(0xFFB300));
        addGradientStop(g, 1.0, hexColour(0xFFD54F));
        fillAndOutline(cr, g, hexColour(0xE65100), 3);
        cairo_pattern_destroy(g);
        // Undoes this ray's shift and turn, which would otherwise add to those of the next ray.
        cairo_restore(cr);
    }
    cairo_new_path(cr);
    cairo_arc(cr, c, c, 74, 0, 2 * M_PI);
    cairo_pattern_t* disc = ballGradient(c, c, 74, hexColour(0xFFF9C4), hexColour(0xFFA000));
    fillAndOutline(cr, disc, hexColour(0xE65100), 4);
    cairo_pattern_destroy(disc);
    // Happy closed eyes, rosy cheeks and a wide smile.
    setColour(cr, hexColour(0x6D3B00));
    cairo_set_line_width(cr, 5);
    for (double x : {c - 24, c + 24}) {
        cairo_new_path(cr);
        // Angles grow clockwise on screen because y points down, so this range passes over the top
        // of the circle and gives an arched lid.
        cairo_arc(cr, x, c - 6, 11, M_PI * 1.1, M_PI * 1.9);
        cairo_stroke(cr);
    }
    for (double x : {c - 40, c + 40}) {
        ellipsePath(cr, x, c + 14, 12, 7);
        setColour(cr, hexColour(0xFF7043, 0.45));
        cairo_fill(cr);
    }
    cairo_new_path(cr);
    // This range passes through the bottom of the circle; closing the path adds a straight upper
    // edge, so the smile can be filled.
    cairo_arc(cr, c, c + 6, 30, M_PI * 0.15, M_PI * 0.85);
    cairo_close_path(cr);
    fillAndOutline(cr, hexColour(0xBF360C), hexColour(0x6D3B00), 4);
    shine(cr, c - 30, c - 38, 18, 10, 0.55);
    canvas.savePng(path);
}

// Spreads by 10 pixels on each side at the foot: 56 and 72 at the top become 46 and 82. The trees
// draw it before their crowns, which hide its flat upper end.
void trunk(cairo_t* cr, double x0, double x1, double top, double bottom) {
    cairo_new_path(cr);
    cairo_move_to(cr, x0, top);
    cairo_line_to(cr, x1, top);
    cairo_curve_to(cr, x1, bottom - 20, x1 + 6, bottom - 4, x1 + 10, bottom);
    cairo_line_to(cr, x0 - 10, bottom);
    cairo_curve_to(cr, x0 - 6, bottom - 4, x0, bottom - 20, x0, top);
    cairo_close_path(cr);
    cairo_pattern_t* g = cairo_pattern_create_linear(x0, 0, x1, 0);
    addGradientStop(g, 0.0, hexColour(0xA1887F));
    addGradientStop(g, 1.0, hexColour(0x6D4C41));
    fillAndOutline(cr, g, hexColour(0x3E2723), 3);
    cairo_pattern_destroy(g);
}

// A fir: three tiers of drooping boughs over a short trunk.
void firTree(const std::string& path) {
    Canvas canvas(128, 256);
    cairo_t* cr = canvas.cr();
    trunk(cr, 56, 72, 200, 250);
    // The lowest tier comes first so that each higher one overlaps the tier below: the middle one
    // hangs down to 170, while the lowest has its tip at 150.
    const double tiers[][3] = {{150, 228, 58}, {92, 170, 48}, {14, 112, 36}};  // top, bottom, half-width
    for (const auto& tier : tiers) {
        const double top = tier[0], bottom = tier[1], half = tier[2];
        cairo_new_path(cr);
        cairo_move_to(cr, 64, top);
        cairo_curve_to(cr, 64 + half * 0.4, top + (bottom - top) * 0.5, 64 + half * 0.8, bottom - 14, 64 + half, bottom - 6);
        // The bough ends sit 6 above bottom and the control points 2 below it, so the middle of
        // the underside lies exactly on bottom: 0.25 * -6 + 0.75 * 2 = 0.
        cairo_curve_to(cr, 64 + half * 0.5, bottom + 2, 64 - half * 0.5, bottom + 2, 64 - half, bottom - 6);
        cairo_curve_to(cr, 64 - half * 0.8, bottom - 14, 64 - half * 0.4, top + (bottom - top) * 0.5, 64, top);
        cairo_close_path(cr);
        cairo_pattern_t* g = cairo_pattern_create_linear(64 - half, 0, 64 + half, 0);
        addGradientStop(g, 0.0, hexColour(0x66BB6A));
        addGradientStop(g, 0.55, hexColour(0x2E7D32));
        addGradientStop(g, 1.0, hexColour(0x1B5E20));
        fillAndOutline(cr, g, hexColour(0x0D3B12), 3);
        cairo_pattern_destroy(g);
    }
    canvas.savePng(path);
}

// A poplar: a tall leafy crown made of overlapping lobes.
void poplarTree(const std::string& path) {
    Canvas canvas(128, 256);
    cairo_t* cr = canvas.cr();
    trunk(cr, 57, 71, 170, 250);
    const double lobes[][3] = {{64, 40, 26}, {50, 70, 30}, {78, 72, 30}, {46, 110, 34}, {82, 112, 34},
                               {56, 148, 36}, {74, 150, 34}, {64, 176, 28}, {64, 100, 40}};
    for (const auto& lobe : lobes) {
        // Starts the circle without a current point, so cairo adds no line from the previous one.
        // All arcs turn the same way, and the default winding rule therefore fills their overlaps
        // too.
        cairo_new_sub_path(cr);
        cairo_arc(cr, lobe[0], lobe[1], lobe[2], 0, 2 * M_PI);
    }
    cairo_pattern_t* g = cairo_pattern_create_linear(20, 0, 108, 0);
    addGradientStop(g, 0.0, hexColour(0xAED581));
    addGradientStop(g, 0.5, hexColour(0x7CB342));
    addGradientStop(g, 1.0, hexColour(0x33691E));
    fillUnionWithOutline(cr, g, hexColour(0x1B3D0E), 3);
    cairo_pattern_destroy(g);
    // Leaf strokes inside the crown for texture.
    setColour(cr, hexColour(0x33691E, 0.6));
    cairo_set_line_width(cr, 2.5);
    for (int i = 0; i < 7; ++i) {
        // The strokes alternate between x = 52 and x = 74 from y = 50 down to y = 170, positions
        // that lie inside the lobes above; moving a lobe may leave some outside the crown.
        const double y = 50 + i * 20, x = 52 + (i % 2) * 22;
        cairo_new_path(cr);
        cairo_arc(cr, x, y, 9, M_PI * 0.15, M_PI * 0.85);
        cairo_stroke(cr);
    }
    shine(cr, 48, 60, 8, 14, 0.3);
    canvas.savePng(path);
}

// A round apple tree.
void appleTree(const std::string& path) {
    Canvas canvas(256, 256);
    cairo_t* cr = canvas.cr();
    trunk(cr, 114, 142, 150, 250);
    const double lobes[][3] = {{128, 62, 50}, {76, 100, 46}, {180, 100, 46}, {98, 150, 42},
                               {160, 150, 42}, {128, 120, 56}, {84, 60, 30},  {172, 60, 30}};
    cairo_new_path(cr);
    for (const auto& lobe : lobes) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, lobe[0], lobe[1], lobe[2], 0, 2 * M_PI);
    }
    // A radius of 110 spans the whole crown, so the lobes are shaded together as one ball and not
    // one by one.
    cairo_pattern_t* crown = ballGradient(128, 105, 110, hexColour(0x9CCC65), hexColour(0x2E7D32));
    fillUnionWithOutline(cr, crown, hexColour(0x1B4D1E), 4);
    cairo_pattern_destroy(crown);
    shine(cr, 96, 58, 20, 12, 0.3);
    // The centres keep each apple of radius 8 wholly on the crown.
    const double apples[][2] = {{88, 110}, {150, 78}, {176, 132}, {118, 150}, {200, 96}, {70, 146}};
    for (const auto& a : apples) {
        cairo_new_path(cr);
        cairo_arc(cr, a[0], a[1], 8, 0, 2 * M_PI);
        fillAndOutline(cr, hexColour(0xE53935), hexColour(0x7F0000), 2);
        shine(cr, a[0] - 3, a[1] - 3, 2.5, 2, 0.8);
    }
    canvas.savePng(path);
}

// A tuft of grass with a little yellow flower, twice as wide as tall.
void grassTuft(const std::string& path) {
    Canvas canvas(128, 64);
    cairo_t* cr = canvas.cr();
    const double blades[][3] = {{-50, 30, 0}, {-34, 46, 1}, {-18, 56, 0}, {-4, 60, 1}, {10, 58, 0},
                                {24, 50, 1},  {38, 40, 0},  {52, 28, 1}};  // lean, height, shade
    for (const auto& b : blades) {
        // The root moves by only 0.45 of the lean, so the blades fan out from a narrow foot. Lean
        // -50 and height 30 give a root around x = 41.5 and a tip at (14, 32).
        const double baseX = 64 + b[0] * 0.45, tipX = 64 + b[0], tipY = 62 - b[1];
        cairo_new_path(cr);
        cairo_move_to(cr, baseX - 6, 63);
        cairo_curve_to(cr, baseX - 4, 50, tipX - 4, tipY + 12, tipX, tipY);
        cairo_curve_to(cr, tipX + 2, tipY + 14, baseX + 6, 50, baseX + 6, 63);
        cairo_close_path(cr);
        fillAndOutline(cr, hexColour(b[2] ? 0x7CB342 : 0x558B2F), hexColour(0x1B4D1E), 2);
    }
    for (int i = 0; i < 5; ++i) {
        // Five petals, 72 degrees apart; the middle is painted afterwards and covers the place
        // where they meet.
        const double a = 2.0 * M_PI * i / 5;
        cairo_new_path(cr);
        cairo_arc(cr, 84 + 5 * std::cos(a), 20 + 5 * std::sin(a), 4.5, 0, 2 * M_PI);
        fillAndOutline(cr, hexColour(0xFFF59D), hexColour(0xF9A825), 1.5);
    }
    cairo_new_path(cr);
    cairo_arc(cr, 84, 20, 3.5, 0, 2 * M_PI);
    fillAndOutline(cr, hexColour(0xFF8F00), hexColour(0xE65100), 1.5);
    canvas.savePng(path);
}

// A bluebird flying left; wingTip is where the near wing's tip points.
void bird(const std::string& path, double tipX, double tipY) {
    Canvas canvas(128, 128);
    cairo_t* cr = canvas.cr();
    // The three bird pictures differ only in the wing tip, so the body stays still while the wings
    // flap. Coordinates below are those before the squeeze: the beak's tip at x = 10 ends up at 64
    // + 0.75 * (10 - 64) = 23.5.
    squeezeAboutCentre(cr, 128);
    const Rgba outline = hexColour(0x0D2C54);
    // Far wing, a shade darker, behind the body.
    cairo_new_path(cr);
    cairo_move_to(cr, 60, 64);
    // The far tip follows the near one, 14 to the right and 4 lower. Bending the edges near the
    // height halfway between shoulder and tip lets one formula serve a raised, level or lowered
    // wing; for tipY = 16 the first control point is at 34.
    cairo_curve_to(cr, 66, (64 + tipY) / 2 - 6, tipX + 10, tipY, tipX + 14, tipY + 4);
    cairo_curve_to(cr, tipX + 8, (64 + tipY) / 2 + 8, 82, 68, 76, 70);
    cairo_close_path(cr);
    fillAndOutline(cr, hexColour(0x1565C0), outline, 3);
    // Tail.
    cairo_new_path(cr);
    // The root at x = 86 is covered by the body, which reaches to 96 and is painted next.
    cairo_move_to(cr, 86, 66);
    cairo_line_to(cr, 118, 54);
    cairo_line_to(cr, 112, 68);
    cairo_line_to(cr, 120, 80);
    cairo_line_to(cr, 86, 76);
    cairo_close_path(cr);
    fillAndOutline(cr, hexColour(0x1E88E5), outline, 3);
    // Body with a pale belly, and the head.
    ellipsePath(cr, 66, 70, 30, 17);
    cairo_pattern_t* body = verticalGradient(54, 88, hexColour(0x64B5F6), hexColour(0xE3F2FD));
    fillAndOutline(cr, body, outline, 3);
    cairo_pattern_destroy(body);
    cairo_new_path(cr);
    cairo_arc(cr, 38, 60, 15, 0, 2 * M_PI);
    cairo_pattern_t* head = ballGradient(38, 60, 15, hexColour(0x90CAF9), hexColour(0x1E88E5));
    fillAndOutline(cr, head, outline, 3);
    cairo_pattern_destroy(head);
    // Beak and eye.
    cairo_new_path(cr);
    // The base at x = 25 lies just inside the head, whose left edge is at 23, so no gap shows
    // between them.
    cairo_move_to(cr, 25, 56);
    cairo_line_to(cr, 10, 62);
    cairo_line_to(cr, 25, 66);
    cairo_close_path(cr);
    fillAndOutline(cr, hexColour(0xFFB300), hexColour(0x8D4F00), 2);
    cairo_new_path(cr);
    cairo_arc(cr, 35, 56, 4.5, 0, 2 * M_PI);
    setColour(cr, hexColour(0x0D1B2A));
    cairo_fill(cr);
    shine(cr, 33.5, 54.5, 1.6, 1.6, 1.0);
    // Near wing, over the body.
    cairo_new_path(cr);
    cairo_move_to(cr, 54, 66);
    cairo_curve_to(cr, 58, (66 + tipY) / 2, tipX - 6, tipY, tipX, tipY);
    cairo_curve_to(cr, tipX + 2, (66 + tipY) / 2 + 10, 80, 72, 78, 72);
    cairo_close_path(cr);
    // The limits keep the light end above the dark one in each pose: 16 to 76 with the wing up, 56
    // to 76 level and 60 to 108 down.
    cairo_pattern_t* wing = verticalGradient(std::min(tipY, 60.0), std::max(tipY, 76.0), hexColour(0x42A5F5),
                                             hexColour(0x1565C0));
    fillAndOutline(cr, wing, outline, 3);
    cairo_pattern_destroy(wing);
    canvas.savePng(path);
}

// A white rabbit seen from the front, cut off at the bottom edge where it
// pops up from; blinking closes its eyes into happy arcs.
void rabbit(const std::string& path, bool blinking) {
    Canvas canvas(256, 256);
    cairo_t* cr = canvas.cr();
    squeezeAboutCentre(cr, 256);
    const Rgba fur = hexColour(0xFAFAFA), shade = hexColour(0xCFD8DC), outline = hexColour(0x546E7A);
    // Ears, with pink insides.
    for (int side : {-1, 1}) {
        cairo_save(cr);
        // Side is -1 or 1 and mirrors the ears about x = 128; the turn of 0.2 radians leans their
        // tops outwards. Their lower ends reach about y = 115 and disappear behind the head, which
        // starts at 94 and is painted later.
        cairo_translate(cr, 128 + side * 30, 64);
        cairo_rotate(cr, side * 0.2);
        ellipsePath(cr, 0, 0, 18, 52);
        cairo_pattern_t* ear = verticalGradient(-52, 52, fur, shade);
        fillAndOutline(cr, ear, outline, 4);
        cairo_pattern_destroy(ear);
        ellipsePath(cr, 0, 4, 9, 38);
        setColour(cr, hexColour(0xF8BBD0));
        cairo_fill(cr);
        cairo_restore(cr);
    }
    // Body, running off the bottom edge, then the head.
    ellipsePath(cr, 128, 262, 76, 70);
    cairo_pattern_t* body = verticalGradient(192, 256, fur, shade);
    fillAndOutline(cr, body, outline, 4);
    cairo_pattern_destroy(body);
    ellipsePath(cr, 128, 150, 64, 56);
    cairo_pattern_t* head = ballGradient(128, 150, 64, hexColour(0xFFFFFF), shade);
    fillAndOutline(cr, head, outline, 4);
    cairo_pattern_destroy(head);
    // Cheeks.
    for (int side : {-1, 1}) {
        ellipsePath(cr, 128 + side * 40, 170, 12, 8);
        setColour(cr, hexColour(0xF48FB1, 0.55));
        cairo_fill(cr);
    }
    // Eyes: big and shiny, or closed in a blink.
    for (int side : {-1, 1}) {
        const double x = 128 + side * 24, y = 140;
        // This is the only branch on blinking, so exchanging the two pictures moves nothing but
        // the eyes. The continue skips the open eye and its highlights.
        if (blinking) {
            cairo_new_path(cr);
            cairo_arc(cr, x, y - 2, 10, M_PI * 0.15, M_PI * 0.85);
            setColour(cr, hexColour(0x263238));
            cairo_set_line_width(cr, 4.5);
            cairo_stroke(cr);
            continue;
        }
        ellipsePath(cr, x, y, 10, 13);
        setColour(cr, hexColour(0x263238));
        cairo_fill(cr);
        // The offsets are not multiplied by side: both eyes catch the light from the same
        // direction, unlike the mirrored features.
        shine(cr, x - 3, y - 5, 3.5, 4, 1.0);
        shine(cr, x + 3, y + 5, 1.8, 1.8, 0.8);
    }
    // Nose, mouth, teeth and whiskers.
    cairo_new_path(cr);
    cairo_move_to(cr, 120, 160);
    cairo_line_to(cr, 136, 160);
    cairo_line_to(cr, 128, 169);
    cairo_close_path(cr);
    fillAndOutline(cr, hexColour(0xF06292), hexColour(0xAD1457), 2);
    cairo_rectangle(cr, 122, 178, 12, 11);
    fillAndOutline(cr, hexColour(0xFFFFFF), outline, 2);
    // Splits the 12-pixel block at its middle into two teeth.
    cairo_move_to(cr, 128, 178);
    cairo_line_to(cr, 128, 189);
    cairo_stroke(cr);
    setColour(cr, outline);
    cairo_set_line_width(cr, 3);
    cairo_new_path(cr);
    cairo_move_to(cr, 128, 169);
    cairo_line_to(cr, 128, 175);
    cairo_arc_negative(cr, 120, 175, 8, 0, M_PI * 0.9);
    cairo_move_to(cr, 128, 175);
    cairo_arc(cr, 136, 175, 8, M_PI, M_PI * 0.1);
    cairo_stroke(cr);
    cairo_set_line_width(cr, 2);
    for (int side : {-1, 1})
        for (int k = -1; k <= 1; ++k) {
            // The whiskers fan out: they start 5 pixels apart beside the nose and end 12 apart.
            // All six are collected in one path and stroked once.
            cairo_move_to(cr, 128 + side * 18, 168 + k * 5);
            cairo_line_to(cr, 128 + side * 62, 160 + k * 12);
        }
    setColour(cr, hexColour(0x78909C, 0.8));
    cairo_stroke(cr);
    canvas.savePng(path);
}

// The cow's head, centred on (x, y) and tilted by angle: horns, an ear, a dark
// patch round the eye and a pink muzzle.
void drawCowHead(cairo_t* cr, double x, double y, double angle) {
    const Rgba outline = hexColour(0x212121);
    cairo_save(cr);
    // From here on the head's centre is the origin, so position and tilt apply to all its parts
    // together; the restore at the end gives the caller its transform back.
    cairo_translate(cr, x, y);
    cairo_rotate(cr, angle);
    for (int side : {-1, 1}) {
        cairo_new_path(cr);
        cairo_move_to(cr, side * 8, -24);
        cairo_curve_to(cr, side * 12, -32, side * 16, -36, side * 20, -38);
        setColour(cr, hexColour(0x8D6E63));
        cairo_set_line_width(cr, 9);
        // One path is stroked twice, 9 wide in brown and then 5 wide in a light tone, which leaves
        // a 2-pixel rim along each side. The roots are covered by the skull painted later.
        cairo_stroke_preserve(cr);
        setColour(cr, hexColour(0xD7CCC8));
        cairo_set_line_width(cr, 5);
        cairo_stroke(cr);
    }
    // Drawn before the skull, which hides the inner half of the ear.
    ellipsePath(cr, 24, -14, 14, 7);
    fillAndOutline(cr, hexColour(0xF5F5F5), outline, 3);
    ellipsePath(cr, 0, 0, 24, 28);
    cairo_pattern_t* head = ballGradient(0, 0, 26, hexColour(0xFFFFFF), hexColour(0xD6D6D6));
    fillAndOutline(cr, head, outline, 3.5);
    cairo_pattern_destroy(head);
    // The patch has to come before the eye, since the white eyeball lies partly on it.
    ellipsePath(cr, 6, -12, 12, 10);
    setColour(cr, hexColour(0x263238));
    cairo_fill(cr);
    cairo_new_path(cr);
    cairo_arc(cr, 0, -8, 5, 0, 2 * M_PI);
    fillAndOutline(cr, hexColour(0xFFFFFF), outline, 2);
    cairo_new_path(cr);
    // The pupil sits left of the eyeball's middle, so the cow looks the way it faces.
    cairo_arc(cr, -1.5, -7.5, 2.5, 0, 2 * M_PI);
    setColour(cr, outline);
    cairo_fill(cr);
    ellipsePath(cr, -6, 18, 19, 13);
    fillAndOutline(cr, hexColour(0xF8BBD0), hexColour(0xAD1457), 3);
    for (double nx : {-13.0, -1.0}) {
        ellipsePath(cr, nx, 16, 3, 2.2);
        setColour(cr, hexColour(0x880E4F));
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

// A black-and-white cow seen from the side, facing left. grazing lowers the
// head to the grass; the tail swings the other way in that pose.
void cow(const std::string& path, bool grazing) {
    Canvas canvas(256, 256);
    cairo_t* cr = canvas.cr();
    const Rgba outline = hexColour(0x212121), white = hexColour(0xFAFAFA), hoof = hexColour(0x4E342E);
    // Tail.
    const double tailX = grazing ? 246 : 236, tailY = grazing ? 176 : 182;
    cairo_new_path(cr);
    cairo_move_to(cr, 206, 118);
    cairo_curve_to(cr, 226, 124, tailX - 8, 150, tailX, tailY);
    setColour(cr, outline);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    ellipsePath(cr, tailX, tailY + 6, 6, 10);
    fillAndOutline(cr, hexColour(0x3E2723), outline, 2);
    // Legs, far pair darker.
    const double legs[][2] = {{100, 0}, {182, 0}, {84, 1}, {196, 1}};  // x, near
    for (const auto& leg : legs) {
        // The legs start at 160, above the belly line, and the body painted later covers their
        // tops.
        cairo_rectangle(cr, leg[0] - 9, 160, 18, 62);
        fillAndOutline(cr, leg[1] ? white : hexColour(0xE0E0E0), outline, 3);
        cairo_rectangle(cr, leg[0] - 9, 214, 18, 12);
        fillAndOutline(cr, hoof, outline, 3);
    }
    // Neck, reaching to the head; the body covers its root.
    const double headX = grazing ? 28 : 38, headY = grazing ? 190 : 80;
    cairo_new_path(cr);
    cairo_move_to(cr, headX + 10, headY - 22);
    cairo_curve_to(cr, headX + 30, headY - 20, 70, 100, 92, 104);
    cairo_line_to(cr, 92, 160);
    cairo_curve_to(cr, 70, 160, headX + 30, headY + 16, headX + 12, headY + 20);
    cairo_close_path(cr);
    fillAndOutline(cr, hexColour(0xF2F2F2), outline, 3.5);
    // Body with patches clipped to it, and the udder.
    ellipsePath(cr, 200, 186, 13, 9);
    fillAndOutline(cr, hexColour(0xF8BBD0), hexColour(0xAD1457), 2.5);
    cairo_new_path(cr);
    cairo_move_to(cr, 70, 104);
    cairo_curve_to(cr, 110, 92, 180, 92, 210, 104);
    cairo_curve_to(cr, 226, 120, 224, 166, 208, 178);
    cairo_curve_to(cr, 170, 188, 110, 188, 72, 178);
    cairo_curve_to(cr, 56, 160, 56, 118, 70, 104);
    cairo_close_path(cr);
    cairo_pattern_t* body = verticalGradient(96, 186, white, hexColour(0xE0E0E0));
    cairo_set_source(cr, body);
    // Preserves the body's path because the clip for the patches is made from it.
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(body);
    cairo_save(cr);
    cairo_clip_preserve(cr);
    // Patches may poke out of the body: the last one reaches up to y = 90 while the back there is
    // at about 95, and the clip cuts off the excess.
    const double patches[][4] = {{120, 118, 26, 18}, {186, 140, 22, 26}, {84, 160, 18, 14}, {160, 100, 16, 10}};
    for (const auto& p : patches) {
        ellipsePath(cr, p[0], p[1], p[2], p[3]);
        setColour(cr, hexColour(0x263238));
        cairo_fill(cr);
    }
    // Lifts the clip; the head and the grass lie largely outside the body and would otherwise be
    // cut away.
    cairo_restore(cr);
    setColour(cr, outline);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    // Drawn after the neck so that it covers the neck's front end. A tilt of 0.3 radians, about 17
    // degrees, swings the muzzle forward to the left when grazing.
    drawCowHead(cr, headX, headY, grazing ? 0.3 : 0.0);
    if (grazing) {  // the grass the cow is eating
        for (int i = 0; i < 5; ++i) {
            cairo_new_path(cr);
            cairo_move_to(cr, 8 + i * 8, 236);
            // Odd blades lean 3 pixels right and even ones 3 left. Coming after the head, they
            // stand in front of the muzzle.
            cairo_line_to(cr, 12 + i * 8 + (i % 2 ? 3 : -3), 214);
            cairo_line_to(cr, 16 + i * 8, 236);
            cairo_close_path(cr);
            fillAndOutline(cr, hexColour(0x7CB342), hexColour(0x1B4D1E), 2);
        }
    }
    canvas.savePng(path);
}

}  // namespace

// Each call draws on a canvas of its own, so the order of the calls doesn't matter. The bird's
// numbers are the wing tips for up, level and down.
void writeMeadowSprites(const std::string& dir) {
    sun(dir + "/sun.png");
    firTree(dir + "/tree1.png");
    poplarTree(dir + "/tree2.png");
    appleTree(dir + "/tree3.png");
    grassTuft(dir + "/part2.png");
    bird(dir + "/bird_1.png", 78, 16);
    bird(dir + "/bird_2.png", 104, 56);
    bird(dir + "/bird_3.png", 82, 108);
    rabbit(dir + "/rabbit.png", false);
    rabbit(dir + "/rabbit_2.png", true);
    cow(dir + "/cow.png", false);
    cow(dir + "/cow2.png", true);
}

}  // namespace content
