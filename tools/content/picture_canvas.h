// picture_canvas.h: a Cairo drawing surface that saves as a sprite or a photo.
//
// Draw with Cairo on canvas.cr() (or per pixel with paintPixels), then save:
// savePng keeps the alpha and gives fully transparent pixels the colour of
// their nearest drawn neighbours, so filtered sprite edges show no dark
// fringe; saveJpg drops the alpha. Both throw std::runtime_error naming the
// file when it cannot be written. Also the shared shapes and noise of the pictures.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <functional>
#include <string>

namespace content {

struct Rgba {
    double r, g, b, a;
};

// 0xRRGGBB with an alpha.
Rgba hexColour(std::uint32_t rgb, double alpha = 1.0);
Rgba mixColour(const Rgba& from, const Rgba& to, double t);

class Canvas {
public:
    Canvas(int width, int height);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    cairo_t* cr() const { return context; }
    int width() const { return pixelWidth; }
    int height() const { return pixelHeight; }

    // Composites paint(x, y) (pixel centres, straight alpha) over each pixel.
    void paintPixels(const std::function<Rgba(double x, double y)>& paint);

    void savePng(const std::string& path);
    void saveJpg(const std::string& path, int quality = 92);

private:
    cairo_surface_t* surface;
    cairo_t* context;
    int pixelWidth, pixelHeight;
};

// Cairo helpers shared by the pictures.
void setColour(cairo_t* cr, const Rgba& c);
void addGradientStop(cairo_pattern_t* gradient, double offset, const Rgba& c);
// Fills the current path with fill, then strokes it with outline at lineWidth.
void fillAndOutline(cairo_t* cr, const Rgba& fill, const Rgba& outline, double lineWidth);
void fillAndOutline(cairo_t* cr, cairo_pattern_t* fill, const Rgba& outline, double lineWidth);
// A star of points tips between radii inner and outer, first tip at angle (radians).
void starPath(cairo_t* cr, double cx, double cy, int points, double outer, double inner, double angle);
void ellipsePath(cairo_t* cr, double cx, double cy, double rx, double ry);
// A radial glow: colour at the centre fading to transparent at radius.
void glow(cairo_t* cr, double cx, double cy, double radius, const Rgba& colour);

// Smooth value noise in 0..1, deterministic for a seed; fbm sums octaves.
double valueNoise(double x, double y, std::uint32_t seed);
double fbm(double x, double y, int octaves, std::uint32_t seed);
double smoothStep(double edge0, double edge1, double x);
// A hash in 0..1 for integer coordinates: scattered stars and lights.
double hash01(std::uint32_t a, std::uint32_t b, std::uint32_t seed);

}  // namespace content
