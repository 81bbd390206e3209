/*
 * Gives picture painters a Cairo drawing surface, a few shape and colour helpers, repeatable
 * noise, and saving as PNG or JPEG. Pixels live in the surface as premultiplied 32-bit words, and
 * both Cairo calls and paintPixels layer onto what is already there, so the order of painting is
 * the order of stacking. Saving copies the surface into straight-alpha bytes, adjusts that copy
 * for the format and hands it to SDL_image, leaving the canvas itself unchanged. The noise
 * functions build on one another, from hash01 through valueNoise to fbm, and depend only on their
 * arguments, so equal seeds give equal pictures.
 */
#include "tools/content/picture_canvas.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

namespace content {

namespace {

// Straight-alpha RGBA bytes of a premultiplied Cairo ARGB32 surface.
std::vector<std::uint8_t> straightRgba(cairo_surface_t* surface, int width, int height) {
    // Cairo may hold back drawing, so the surface is flushed before its memory is read directly.
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    std::vector<std::uint8_t> out(static_cast<size_t>(width * height * 4));
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
        for (int x = 0; x < width; ++x) {
            // Cairo stores a pixel as one native-endian word with alpha in the top byte, so shifts
            // of 16, 8 and 0 find red, green and blue on either byte order.
            const std::uint32_t p = row[x];
            const int a = static_cast<int>(p >> 24);
            std::uint8_t* o = &out[static_cast<size_t>((y * width + x) * 4)];
            for (int c = 0; c < 3; ++c) {
                const int premultiplied = static_cast<int>((p >> (16 - 8 * c)) & 0xff);
                // Undoes the premultiplying, with a / 2 added to round to nearest: 64 at alpha 128
                // gives (16320 + 64) / 128 = 128. Zero alpha has no colour to recover and would
                // divide by zero, so it becomes black.
                o[c] = static_cast<std::uint8_t>(a ? std::min(255, (premultiplied * 255 + a / 2) / a) : 0);
            }
            o[3] = static_cast<std::uint8_t>(a);
        }
    }
    return out;
}

// Transparent pixels take the average colour of drawn neighbours, spreading
// outwards a few pixels, so bilinear filtering at a sprite's edge blends
// towards the sprite's own colour instead of black.
void bleedEdges(std::vector<std::uint8_t>& rgba, int width, int height) {
    std::vector<std::uint8_t> known(static_cast<size_t>(width * height));
    for (size_t i = 0; i < known.size(); ++i) known[i] = rgba[i * 4 + 3] > 0;
    for (int pass = 0; pass < 8; ++pass) {
        // Pixels filled in this pass are marked only in the copy, so they don't serve as sources
        // until the next one. That limits each pass to one pixel of spread, whatever the scan
        // order, and eight passes to eight pixels.
        std::vector<std::uint8_t> next = known;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const size_t i = static_cast<size_t>(y * width + x);
                if (known[i]) continue;
                int sum[3] = {0, 0, 0}, count = 0;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int nx = x + dx, ny = y + dy;
                        if (nx < 0 || ny < 0 || nx >= width || ny >= height) continue;
                        const size_t j = static_cast<size_t>(ny * width + nx);
                        if (!known[j]) continue;
                        for (int c = 0; c < 3; ++c) sum[c] += rgba[j * 4 + c];
                        ++count;
                    }
                if (count == 0) continue;
                // Only the colour is written; alpha stays 0, so the pixel remains invisible.
                for (int c = 0; c < 3; ++c) rgba[i * 4 + c] = static_cast<std::uint8_t>(sum[c] / count);
                next[i] = 1;
            }
        }
        known.swap(next);
    }
}

// A jpegQuality above 0 selects JPEG, anything else PNG. Throws std::runtime_error if the surface
// can't be made or the file can't be written.
void saveRgba(std::vector<std::uint8_t>& rgba, int width, int height, const std::string& path, int jpegQuality) {
    // The surface borrows the vector's memory instead of copying it, so rgba must stay alive and
    // unresized until the surface is freed.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(rgba.data(), width, height, 32, width * 4,
                                                        SDL_PIXELFORMAT_RGBA32);
    if (!s) throw std::runtime_error("cannot prepare " + path + ": " + SDL_GetError());
    const int failed = jpegQuality > 0 ? IMG_SaveJPG(s, path.c_str(), jpegQuality) : IMG_SavePNG(s, path.c_str());
    SDL_FreeSurface(s);
    if (failed) throw std::runtime_error("cannot write " + path + ": " + SDL_GetError());
}

double lerp(double a, double b, double t) { return a + (b - a) * t; }

}  // namespace

Rgba hexColour(std::uint32_t rgb, double alpha) {
    return {((rgb >> 16) & 0xff) / 255.0, ((rgb >> 8) & 0xff) / 255.0, (rgb & 0xff) / 255.0, alpha};
}

Rgba mixColour(const Rgba& from, const Rgba& to, double t) {
    return {lerp(from.r, to.r, t), lerp(from.g, to.g, t), lerp(from.b, to.b, t), lerp(from.a, to.a, t)};
}

// The context is created from the surface, and members initialise in declaration order, so surface
// must stay declared before context.
Canvas::Canvas(int width, int height)
    : surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      context(cairo_create(surface)),
      pixelWidth(width),
      pixelHeight(height) {
    cairo_set_line_join(context, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(context, CAIRO_LINE_CAP_ROUND);
}

Canvas::~Canvas() {
    cairo_destroy(context);
    cairo_surface_destroy(surface);
}

// Calls paint once per pixel and blends the straight-alpha result over the existing content, so a
// translucent result lets earlier drawing show through.
void Canvas::paintPixels(const std::function<Rgba(double, double)>& paint) {
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < pixelHeight; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(data + y * stride);
        for (int x = 0; x < pixelWidth; ++x) {
            // Samples at the pixel's centre: the first pixel is asked for at (0.5, 0.5).
            const Rgba c = paint(x + 0.5, y + 0.5);
            const double a = std::clamp(c.a, 0.0, 1.0);
            const std::uint32_t old = row[x];
            const double oldA = (old >> 24) / 255.0;
            const double channels[3] = {c.r, c.g, c.b};
            // The "over" rule for alpha: 0.5 painted on an opaque pixel gives 0.5 + 1.0 * 0.5 =
            // 1.0, still opaque.
            std::uint32_t out = static_cast<std::uint32_t>(std::lround((a + oldA * (1.0 - a)) * 255.0)) << 24;
            for (int k = 0; k < 3; ++k) {
                const double oldPremultiplied = ((old >> (16 - 8 * k)) & 0xff) / 255.0;
                // The new colour is multiplied by its alpha here, while the old one already
                // carries its own and is only scaled by what the new paint lets through.
                const double v = std::clamp(channels[k], 0.0, 1.0) * a + oldPremultiplied * (1.0 - a);
                out |= static_cast<std::uint32_t>(std::lround(v * 255.0)) << (16 - 8 * k);
            }
            row[x] = out;
        }
    }
    // Tells Cairo the memory changed behind its back, so later drawing on this surface doesn't use
    // stale contents.
    cairo_surface_mark_dirty(surface);
}

void Canvas::savePng(const std::string& path) {
    std::vector<std::uint8_t> rgba = straightRgba(surface, pixelWidth, pixelHeight);
    bleedEdges(rgba, pixelWidth, pixelHeight);
    saveRgba(rgba, pixelWidth, pixelHeight, path, 0);
}

void Canvas::saveJpg(const std::string& path, int quality) {
    std::vector<std::uint8_t> rgba = straightRgba(surface, pixelWidth, pixelHeight);
    // JPEG keeps no alpha, so each pixel is made opaque with its straight colour, not blended onto
    // a background. Fully transparent pixels come out black.
    for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
    saveRgba(rgba, pixelWidth, pixelHeight, path, quality);
}

void setColour(cairo_t* cr, const Rgba& c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }

void addGradientStop(cairo_pattern_t* gradient, double offset, const Rgba& c) {
    cairo_pattern_add_color_stop_rgba(gradient, offset, c.r, c.g, c.b, c.a);
}

void fillAndOutline(cairo_t* cr, const Rgba& fill, const Rgba& outline, double lineWidth) {
    setColour(cr, fill);
    // The preserving fill keeps the path for the stroke, which then clears it. The stroke is
    // centred on the path, so half its width covers the fill.
    cairo_fill_preserve(cr);
    setColour(cr, outline);
    cairo_set_line_width(cr, lineWidth);
    cairo_stroke(cr);
}

void fillAndOutline(cairo_t* cr, cairo_pattern_t* fill, const Rgba& outline, double lineWidth) {
    // The context takes its own reference to the pattern; the caller still has to destroy theirs.
    cairo_set_source(cr, fill);
    cairo_fill_preserve(cr);
    setColour(cr, outline);
    cairo_set_line_width(cr, lineWidth);
    cairo_stroke(cr);
}

void starPath(cairo_t* cr, double cx, double cy, int points, double outer, double inner, double angle) {
    cairo_new_path(cr);
    for (int i = 0; i < points * 2; ++i) {
        const double r = i % 2 ? inner : outer;
        // Tips and notches alternate at equal angles: five points make ten corners, 36 degrees
        // apart. With y growing downwards, an angle of -M_PI / 2 puts the first tip at the top.
        const double a = angle + M_PI * i / points;
        cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    }
    cairo_close_path(cr);
}

void ellipsePath(cairo_t* cr, double cx, double cy, double rx, double ry) {
    cairo_new_path(cr);
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    // Restoring before any stroke keeps the line width unscaled, while the path already built
    // keeps its elliptical shape. Both radii must be nonzero, or the scale can't be inverted and
    // the context goes into an error state.
    cairo_restore(cr);
    cairo_close_path(cr);
}

// Replaces the context's current path and leaves the gradient as its source, so callers set their
// own colour before drawing on.
void glow(cairo_t* cr, double cx, double cy, double radius, const Rgba& colour) {
    cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, 0, cx, cy, radius);
    addGradientStop(g, 0.0, colour);
    addGradientStop(g, 0.35, {colour.r, colour.g, colour.b, colour.a * 0.45});
    addGradientStop(g, 1.0, {colour.r, colour.g, colour.b, 0.0});
    cairo_set_source(cr, g);
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, radius, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

double hash01(std::uint32_t a, std::uint32_t b, std::uint32_t seed) {
    std::uint32_t h = a * 374761393u + b * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    // The low 24 bits divided by 2^24 give a value from 0 up to, but not including, 1.
    return (h & 0xffffff) / 16777216.0;
}

double valueNoise(double x, double y, std::uint32_t seed) {
    const double fx = std::floor(x), fy = std::floor(y);
    // Going through a signed integer keeps negative coordinates defined. They wrap: -1 becomes
    // 4294967295, and ix + 1 wraps back to 0, so neighbouring cells still share corners.
    const auto ix = static_cast<std::uint32_t>(static_cast<std::int64_t>(fx));
    const auto iy = static_cast<std::uint32_t>(static_cast<std::int64_t>(fy));
    const double tx = smoothStep(0.0, 1.0, x - fx), ty = smoothStep(0.0, 1.0, y - fy);
    const double top = lerp(hash01(ix, iy, seed), hash01(ix + 1, iy, seed), tx);
    const double bottom = lerp(hash01(ix, iy + 1, seed), hash01(ix + 1, iy + 1, seed), tx);
    return lerp(top, bottom, ty);
}

// Sums octaves of rising frequency and halving strength, each with its own seed. Dividing by the
// total strength, 0.875 for three octaves, keeps the result between 0 and 1. Needs at least one
// octave, or it divides zero by zero.
double fbm(double x, double y, int octaves, std::uint32_t seed) {
    double sum = 0.0, amplitude = 0.5, total = 0.0;
    for (int i = 0; i < octaves; ++i) {
        sum += amplitude * valueNoise(x, y, seed + static_cast<std::uint32_t>(i) * 101u);
        total += amplitude;
        x *= 2.03;
        y *= 2.03;
        amplitude *= 0.5;
    }
    return sum / total;
}

// The edges may be given in falling order, which reverses the ramp: with 200 and 60, x = 200 gives
// 0, 165 gives about 0.16 and 60 gives 1. They must not be equal.
double smoothStep(double edge0, double edge1, double x) {
    const double t = std::clamp((x - edge0) / (edge1 - edge0), 0.0, 1.0);
    return t * t * (3.0 - 2.0 * t);
}

}  // namespace content
