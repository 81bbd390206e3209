// Full-screen pictures: the studio-and-sky environment the chrome metaballs
// mirror, and the dusk landscape behind the credits.
#include <algorithm>
#include <cmath>

#include "tools/content/picture_canvas.h"
#include "tools/content/pictures.h"

namespace content {

namespace {

// Chrome reads as chrome when it mirrors hard contrasts: a bright sky with a
// blazing sun and white light strips above a sharp horizon, a dark floor with
// a glowing blue grid (the colour of the opening's cube) below.
void chromeEnvironment(const std::string& path) {
    const int size = 512;
    const double horizon = 270;
    Canvas canvas(size, size);
    canvas.paintPixels([&](double x, double y) {
        if (y < horizon) {
            const double t = y / horizon;
            Rgba sky = mixColour(hexColour(0x0B2A6B), hexColour(0x6FA8E8), smoothStep(0.0, 0.8, t));
            sky = mixColour(sky, hexColour(0xFFFFFF), smoothStep(0.82, 1.0, t));
            const double clouds = smoothStep(0.55, 0.75, fbm(x / 60.0, y / 22.0, 5, 3));
            return mixColour(sky, hexColour(0xF4F8FF), clouds * 0.7 * smoothStep(0.2, 0.7, t));
        }
        // The floor: near black, with grid lines converging on the horizon.
        const double depth = (y - horizon) / (size - horizon);
        const double u = (x - size / 2.0) / std::max(depth, 0.02) / 40.0;
        const double v = 8.0 / std::max(depth, 0.02);
        const double lineU = std::exp(-std::pow((u - std::round(u)) * 9.0 * depth, 2));
        const double lineV = std::exp(-std::pow((v - std::round(v)) * 5.0 * depth, 2));
        Rgba floor = mixColour(hexColour(0x1A2233), hexColour(0x05070C), smoothStep(0.0, 0.5, depth));
        // Far away the lines would crowd into a solid band; they fade out instead.
        const double lines = std::max(lineU, lineV) * 0.8 * smoothStep(0.03, 0.3, depth);
        return mixColour(floor, hexColour(0x7FD4FF), lines);
    });
    cairo_t* cr = canvas.cr();
    glow(cr, 150, 150, 110, hexColour(0xFFF8E1, 0.9));
    glow(cr, 150, 150, 34, hexColour(0xFFFFFF, 1.0));
    const double studioLights[][3] = {{290, 30, 180}, {330, 80, 120}};  // x, y, width
    for (const auto& strip : studioLights) {
        cairo_rectangle(cr, strip[0], strip[1], strip[2], 22);
        setColour(cr, hexColour(0xFFFFFF, 0.95));
        cairo_fill(cr);
    }
    canvas.saveJpg(path);
}

// Dusk over hills and a lake: violet sky to a gold horizon, the sun half set,
// warm streaks of cloud. The scene shows the lower 256/513 of the picture
// over the whole 4:3 screen: its 768 of 1539 rows, 1024 x 768 texels, so a
// texel is square on screen and every shape keeps its drawn proportions. The
// horizon sits in that lower part; above it the sky carries on into early stars.
void duskLandscape(const std::string& path) {
    const int width = 1024, height = 1539;
    const double horizon = 1232, sunX = 640, shore = 1443;
    Canvas canvas(width, height);
    canvas.paintPixels([&](double x, double y) {
        const double t = y / horizon;
        Rgba sky = mixColour(hexColour(0x0E0A24), hexColour(0x3A2560), smoothStep(0.0, 0.55, t));
        sky = mixColour(sky, hexColour(0xB04A72), smoothStep(0.5, 0.8, t));
        sky = mixColour(sky, hexColour(0xF28C48), smoothStep(0.75, 0.93, t));
        sky = mixColour(sky, hexColour(0xFFD27F), smoothStep(0.92, 1.0, t));
        // A glow spread along the horizon around the sun.
        const double sunGlow = std::exp(-std::pow(std::hypot(x - sunX, (y - horizon) * 1.6) / 260.0, 2));
        sky = mixColour(sky, hexColour(0xFFE0A0), sunGlow * 0.6);
        // Long warm streaks of cloud lit from below.
        const double streak = fbm(x / 180.0, y / 14.0, 5, 12);
        const double clouds = smoothStep(0.55, 0.72, streak) * smoothStep(0.45, 0.7, t) * smoothStep(1.0, 0.85, t);
        sky = mixColour(sky, mixColour(hexColour(0x6A2C5A), hexColour(0xFFB07A), smoothStep(0.6, 0.95, t)), clouds * 0.75);
        // Early stars high up.
        const auto cx = static_cast<std::uint32_t>(x / 4), cy = static_cast<std::uint32_t>(y / 4);
        if (t < 0.5 && hash01(cx, cy, 21) > 0.996) {
            const double d = std::hypot(x - (cx + 0.5) * 4, y - (cy + 0.5) * 4);
            sky = mixColour(sky, hexColour(0xFFF3E0), (1.0 - t * 2) * std::max(0.0, 1.0 - d / 1.8));
        }
        if (y < horizon) return sky;
        // The lake mirrors the sky, darker, broken by ripples; the sun's path
        // on it widens towards the viewer.
        const double mirrorY = 2 * horizon - y;
        const double ripple = valueNoise(x / 40.0, y / 3.0, 31);
        const double sunPath = std::exp(-std::pow((x - sunX) / (40.0 + (y - horizon) * 0.8), 2)) * smoothStep(0.3, 0.7, ripple);
        Rgba water = mixColour(hexColour(0x2A1636), hexColour(0xC8604E),
                               smoothStep(2 * horizon - shore, horizon, mirrorY) * 0.8);
        return mixColour(water, hexColour(0xFFD89A), sunPath * 0.8);
    });
    cairo_t* cr = canvas.cr();
    // The sun sinking behind the far hills.
    glow(cr, sunX, horizon - 10, 120, hexColour(0xFFE9B0, 0.6));
    cairo_new_path(cr);
    cairo_arc(cr, sunX, horizon - 14, 46, 0, 2 * M_PI);
    setColour(cr, hexColour(0xFFF1C9));
    cairo_fill(cr);
    // Hills standing on the far shore on either side of the sun, far ones
    // hazier, each mirrored faintly in the lake.
    const struct {
        double from, to, rise;
        std::uint32_t colour;
    } hills[] = {{-40, 470, 120, 0x7A3F6E}, {790, 1080, 104, 0x6A3563}, {-80, 300, 170, 0x3F1E45}, {860, 1100, 148, 0x341840}};
    for (const auto& h : hills) {
        for (int mirrored = 0; mirrored < 2; ++mirrored) {
            cairo_save(cr);
            if (mirrored) {
                cairo_translate(cr, 0, 2 * horizon);
                cairo_scale(cr, 1, -1);
            }
            cairo_new_path(cr);
            cairo_move_to(cr, h.from, horizon);
            const double peak = horizon - h.rise;
            cairo_curve_to(cr, h.from + (h.to - h.from) * 0.3, peak, h.from + (h.to - h.from) * 0.6, peak, h.to, horizon);
            cairo_close_path(cr);
            setColour(cr, hexColour(h.colour, mirrored ? 0.45 : 1.0));
            cairo_fill(cr);
            cairo_restore(cr);
        }
    }
    // The near shore with a few rounded trees standing on it, in silhouette.
    cairo_new_path(cr);
    cairo_move_to(cr, 0, shore);
    cairo_curve_to(cr, 300, shore - 45, 600, shore + 45, width, shore - 15);
    cairo_line_to(cr, width, height);
    cairo_line_to(cr, 0, height);
    cairo_close_path(cr);
    setColour(cr, hexColour(0x1E0D22));
    cairo_fill(cr);
    const double trees[][3] = {{90, shore - 20, 40}, {150, shore - 10, 30}, {880, shore - 15, 46}, {950, shore - 20, 34}};
    for (const auto& t : trees) {
        cairo_rectangle(cr, t[0] - 4, t[1] - t[2], 8, t[2] + 20);
        cairo_new_sub_path(cr);
        cairo_arc(cr, t[0], t[1] - t[2] * 1.4, t[2] * 0.8, 0, 2 * M_PI);
        setColour(cr, hexColour(0x1E0D22));
        cairo_fill(cr);
    }
    canvas.saveJpg(path);
}

}  // namespace

void writeBackdropPictures(const std::string& dir) {
    chromeEnvironment(dir + "/texture_04.jpg");
    duskLandscape(dir + "/iamalazybastard.jpg");
}

}  // namespace content
