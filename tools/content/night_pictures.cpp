// The calm night: a full moon, two translucent clouds, and the tall picture
// the last scene pans up, from a sleeping landscape to a clear starry sky.
#include <algorithm>
#include <cmath>

#include "tools/content/picture_canvas.h"
#include "tools/content/pictures.h"

namespace content {

namespace {

void moon(const std::string& path) {
    Canvas canvas(256, 256);
    cairo_t* cr = canvas.cr();
    const double c = 128, r = 84;
    glow(cr, c, c, 127, hexColour(0xCFD8FF, 0.45));
    cairo_new_path(cr);
    cairo_arc(cr, c, c, r, 0, 2 * M_PI);
    cairo_pattern_t* g = cairo_pattern_create_radial(c - 26, c - 30, 10, c, c, r);
    addGradientStop(g, 0.0, hexColour(0xFFFDF0));
    addGradientStop(g, 0.7, hexColour(0xF3EBCB));
    addGradientStop(g, 1.0, hexColour(0xD9CFA8));
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    // Soft seas and craters, kept inside the disc.
    cairo_save(cr);
    cairo_new_path(cr);
    cairo_arc(cr, c, c, r, 0, 2 * M_PI);
    cairo_clip(cr);
    const double marks[][3] = {{102, 100, 26}, {150, 92, 16}, {160, 150, 22}, {112, 160, 12},
                               {132, 124, 8},  {84, 138, 10}, {176, 118, 7},  {140, 182, 9}};
    for (const auto& m : marks) {
        cairo_new_path(cr);
        cairo_arc(cr, m[0], m[1], m[2], 0, 2 * M_PI);
        setColour(cr, hexColour(0xB8AE8C, 0.35));
        cairo_fill(cr);
        cairo_new_path(cr);
        cairo_arc(cr, m[0] + m[2] * 0.15, m[1] + m[2] * 0.15, m[2] * 0.8, 0, 2 * M_PI);
        setColour(cr, hexColour(0xFFFFFF, 0.12));
        cairo_fill(cr);
    }
    cairo_restore(cr);
    canvas.savePng(path);
}

// A soft cloud from overlapping blobs roughened with noise; moonlit on top.
void cloud(const std::string& path, const double (*blobs)[3], int blobCount, std::uint32_t seed) {
    Canvas canvas(256, 256);
    canvas.paintPixels([&](double x, double y) {
        // The blobs are laid out small; the cloud fills the picture at 1.3 times that.
        constexpr double kGrow = 1.3;
        double density = 0.0;
        for (int i = 0; i < blobCount; ++i) {
            const double bx = 128 + (blobs[i][0] - 128) * kGrow, by = 128 + (blobs[i][1] - 128) * kGrow;
            const double radius = blobs[i][2] * kGrow;
            const double dx = (x - bx) / radius, dy = (y - by) / (radius * 0.8);
            density += std::exp(-(dx * dx + dy * dy) * 1.6);
        }
        density += (fbm(x / 45.0, y / 45.0, 3, seed) - 0.5) * 0.6;
        const double alpha = smoothStep(0.2, 1.1, density) * 0.85;
        // Fade out before the picture's edge so no blob is ever cut.
        const double edge = std::min({x, y, 256 - x, 256 - y});
        const double light = smoothStep(200, 60, y);
        return mixColour(hexColour(0x7E89A8, alpha * smoothStep(0, 24, edge)),
                         hexColour(0xE8ECF8, alpha * smoothStep(0, 24, edge)), light);
    });
    canvas.savePng(path);
}

// The tall night picture: deep sky with faint stars and a milky band above, a
// glow on the horizon, rolling hills with a little lit village, and firs. The
// scene pans over it showing 256/513 of its height at a time over the whole
// 4:3 screen: 768 of its 1539 rows, 1024 x 768 texels, so a texel is square
// on screen and every shape keeps its drawn proportions.
void nightLandscape(const std::string& path) {
    const int width = 1024, height = 1539;
    Canvas canvas(width, height);
    const double horizon = 1185;
    canvas.paintPixels([&](double x, double y) {
        const double t = y / horizon;
        Rgba sky = mixColour(hexColour(0x03040C), hexColour(0x0A1333), smoothStep(0.0, 0.7, t));
        sky = mixColour(sky, hexColour(0x2A3A6E), smoothStep(0.75, 1.0, t));
        // A faint milky band across the upper sky.
        const double band = std::exp(-std::pow((y - 270 - 0.25 * x) / 90.0, 2));
        const double dust = fbm(x / 70.0, y / 70.0, 5, 77);
        sky = mixColour(sky, hexColour(0x3B4A7A), band * smoothStep(0.4, 0.8, dust) * 0.35);
        // Stars: sparse, most faint, a few bright.
        const auto cx = static_cast<std::uint32_t>(x / 3), cy = static_cast<std::uint32_t>(y / 3);
        const double h = hash01(cx, cy, 5);
        if (h > 0.9965 && y < horizon - 40) {
            const double sx = (cx + 0.5) * 3, sy = (cy + 0.5) * 3;
            const double d = std::hypot(x - sx, y - sy);
            const double brightness = hash01(cx, cy, 6) * 0.8 + 0.2;
            sky = mixColour(sky, hexColour(0xF5F3FF), brightness * std::max(0.0, 1.0 - d / 1.6));
        }
        return sky;
    });
    cairo_t* cr = canvas.cr();
    // Hills, far to near, each darker and bluer.
    const struct {
        double base, amplitude, wavelength, phase;
        std::uint32_t colour;
    } hills[] = {{1185, 40, 380, 0.4, 0x18224A}, {1275, 34, 260, 1.9, 0x10183A}, {1395, 40, 330, 3.1, 0x0A1029}};
    for (const auto& hill : hills) {
        cairo_new_path(cr);
        cairo_move_to(cr, 0, height);
        for (int x = 0; x <= width; x += 8)
            cairo_line_to(cr, x, hill.base - hill.amplitude * (std::sin(x / hill.wavelength * 2 * M_PI + hill.phase) * 0.6 +
                                                               std::sin(x / hill.wavelength * 5.1 + hill.phase * 2) * 0.4));
        cairo_line_to(cr, width, height);
        cairo_close_path(cr);
        setColour(cr, hexColour(hill.colour));
        cairo_fill(cr);
    }
    // A village of small houses with warm windows on the middle hill.
    for (int i = 0; i < 7; ++i) {
        const double x = 560 + i * 34 + (i % 3) * 6, w = 24 + (i % 2) * 6, base = 1287 + (i % 3) * 4, h = 16 + (i % 3) * 5;
        cairo_new_path(cr);
        cairo_move_to(cr, x, base);
        cairo_line_to(cr, x, base - h);
        cairo_line_to(cr, x + w / 2, base - h - 12);
        cairo_line_to(cr, x + w, base - h);
        cairo_line_to(cr, x + w, base);
        cairo_close_path(cr);
        setColour(cr, hexColour(0x070B1E));
        cairo_fill(cr);
        if (i % 3 != 1) {
            glow(cr, x + w / 2, base - h / 2, 14, hexColour(0xFFB74D, 0.35));
            cairo_rectangle(cr, x + w / 2 - 3, base - h / 2 - 3, 6, 6);
            setColour(cr, hexColour(0xFFD180));
            cairo_fill(cr);
        }
    }
    // Fir silhouettes on the nearest hill.
    for (int i = 0; i < 16; ++i) {
        const double x = 20 + i * 64 + hash01(i, 1, 9) * 30, h = 60 + hash01(i, 2, 9) * 70;
        const double base = 1405 + hash01(i, 3, 9) * 30;
        cairo_new_path(cr);
        cairo_move_to(cr, x, base - h);
        for (int tier = 1; tier <= 4; ++tier) {
            cairo_line_to(cr, x + h * 0.09 * tier + 4, base - h + tier * h / 4.0);
            cairo_line_to(cr, x + h * 0.04 * tier, base - h + tier * h / 4.0 - 4);
        }
        cairo_line_to(cr, x - h * 0.04 * 4, base - 4);
        for (int tier = 4; tier >= 1; --tier) {
            cairo_line_to(cr, x - h * 0.09 * tier - 4, base - h + tier * h / 4.0);
            cairo_line_to(cr, x - h * 0.04 * tier, base - h + tier * h / 4.0 - 4);
        }
        cairo_close_path(cr);
        setColour(cr, hexColour(0x050816));
        cairo_fill(cr);
    }
    canvas.saveJpg(path);
}

}  // namespace

void writeNightPictures(const std::string& dir) {
    moon(dir + "/moon2.png");
    const double longCloud[][3] = {{70, 130, 34}, {110, 122, 40}, {150, 128, 38}, {190, 134, 30}, {128, 140, 36}};
    cloud(dir + "/cloud1.png", longCloud, 5, 41);
    const double puffyCloud[][3] = {{90, 140, 38}, {130, 112, 46}, {170, 136, 40}, {128, 150, 40}};
    cloud(dir + "/cloud2.png", puffyCloud, 4, 43);
    nightLandscape(dir + "/quorvelman.jpg");
}

}  // namespace content
