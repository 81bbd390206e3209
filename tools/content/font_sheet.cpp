/*
 * Renders a fixed set of characters into a grid of equal cells and saves the grid as a PNG with
 * straight alpha. The font is looked up through fontconfig and must really be the wanted family;
 * then cairo draws each glyph as a shadow, an outline and a gradient fill. All glyphs share one
 * baseline offset, measured after the face and size are set on the context. Cairo's status is
 * checked once, after the last glyph and before the pixels are converted and written.
 */
#include "tools/content/font_sheet.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <cairo-ft.h>
#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <stdexcept>

namespace content {

namespace {

constexpr int kCell = 64;
constexpr int kColumns = 16;
constexpr int kRows = 8;
constexpr double kFontSize = 44.0;
// Stroked on the letter's edge, so 3 pixels show around it once the fill covers the inner half.
constexpr double kOutlineWidth = 6.0;  // half of it lies outside the letter
const char* const kFontPattern = "DejaVu Sans:bold";
const char* const kFontFamily = "DejaVu Sans";

// Reading order of the cells; a space leaves its cell empty.
const char* const kLayout[5] = {
    "ABCDEFGHIJKLMNOP",
    "QRSTUVWXYZ!?:.,*",
    "abcdefghijklmnop",
    "qrstuvwxyz012345",
    "6789/",
};

// The bold DejaVu face from the system's fonts, or a failure naming the package.
cairo_font_face_t* loadBoldFace() {
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(kFontPattern));
    // Both substitutions have to be applied before matching; they fill in the configured rules and
    // the default values that the pattern leaves open.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    FcChar8* family = nullptr;
    // Fontconfig returns the nearest font it has when the wanted one is absent, so a match alone
    // proves nothing; the family name is compared as well.
    if (!match || FcPatternGetString(match, FC_FAMILY, 0, &family) != FcResultMatch ||
        std::strcmp(reinterpret_cast<const char*>(family), kFontFamily) != 0) {
        if (match) FcPatternDestroy(match);
        throw std::runtime_error(std::string("font5.png: the font \"") + kFontPattern +
                                 "\" is not installed (Debian package fonts-dejavu-core)");
    }
    cairo_font_face_t* face = cairo_ft_font_face_create_for_pattern(match);
    FcPatternDestroy(match);
    return face;
}

// Baseline offset that centres the span from cap height to descender in a cell.
double baselineInCell(cairo_t* cr) {
    cairo_text_extents_t capital;
    cairo_text_extents(cr, "H", &capital);
    cairo_font_extents_t font;
    cairo_font_extents(cr, &font);
    // The bearing is negative for ink above the baseline, so the sign is turned to get a height.
    const double capHeight = -capital.y_bearing;
    const double descent = font.descent * 0.8;
    // With a cap height of 32 and a descent of 8 this gives 44: capitals start at 12 and
    // descenders end at 52, leaving 12 pixels at both ends.
    return (kCell + capHeight - descent) / 2.0;
}

void drawGlyph(cairo_t* cr, char character, int column, int row, double baseline) {
    const char text[2] = {character, 0};
    cairo_text_extents_t ink;
    cairo_text_extents(cr, text, &ink);
    const double cellX = column * kCell, cellY = row * kCell;
    // Centres the visible ink, not the advance width. Ink 20 wide with a bearing of 3 puts the pen
    // at 19, so the ink runs from 22 to 42 in the cell.
    const double penX = cellX + (kCell - ink.width) / 2.0 - ink.x_bearing;
    const double penY = cellY + baseline;

    cairo_save(cr);
    // Keep every glyph a pixel inside its cell, so filtering never pulls in a neighbour.
    cairo_rectangle(cr, cellX + 1, cellY + 1, kCell - 2, kCell - 2);
    cairo_clip(cr);

    // The shadow goes first, shifted right and down, so the letter covers most of it.
    cairo_move_to(cr, penX + 2.0, penY + 3.0);
    cairo_text_path(cr, text);
    cairo_set_source_rgba(cr, 0.0, 0.0, 0.05, 0.45);
    cairo_set_line_width(cr, kOutlineWidth + 3.0);
    cairo_stroke_preserve(cr);
    cairo_fill(cr);

    // The fill above cleared the path, so the letter is laid out again at its own position.
    cairo_move_to(cr, penX, penY);
    cairo_text_path(cr, text);
    cairo_set_source_rgb(cr, 0.06, 0.05, 0.2);
    cairo_set_line_width(cr, kOutlineWidth);
    cairo_stroke_preserve(cr);
    // The gradient runs over the 33 pixels above the baseline; descenders below it keep the last
    // colour.
    cairo_pattern_t* fill = cairo_pattern_create_linear(0, penY - kFontSize * 0.75, 0, penY);
    cairo_pattern_add_color_stop_rgb(fill, 0.0, 1.0, 1.0, 1.0);
    cairo_pattern_add_color_stop_rgb(fill, 1.0, 1.0, 0.86, 0.45);
    cairo_set_source(cr, fill);
    cairo_fill(cr);
    cairo_pattern_destroy(fill);
    // Lifts the clip. Clips only ever shrink by intersection, so without this the next cell would
    // stay empty.
    cairo_restore(cr);
}

// Cairo keeps premultiplied native-endian ARGB; the picture wants straight RGBA.
void savePng(cairo_surface_t* surface, const std::string& path) {
    // Pending drawing must reach memory before the pixels are read directly.
    cairo_surface_flush(surface);
    const int width = cairo_image_surface_get_width(surface);
    const int height = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!out) throw std::runtime_error("cannot allocate " + path);
    for (int y = 0; y < height; ++y) {
        const auto* in = reinterpret_cast<const std::uint32_t*>(data + y * stride);
        auto* row = static_cast<std::uint8_t*>(out->pixels) + y * out->pitch;
        for (int x = 0; x < width; ++x) {
            const std::uint32_t argb = in[x];
            const unsigned a = argb >> 24;
            const unsigned channels[3] = {(argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF};
            // Divides the alpha back out, rounding to nearest: a channel of 64 at alpha 128
            // becomes (16320 + 64) / 128 = 128. Alpha 0 yields 0 and avoids a division by zero.
            for (int k = 0; k < 3; ++k)
                row[x * 4 + k] = static_cast<std::uint8_t>(a ? (channels[k] * 255 + a / 2) / a : 0);
            row[x * 4 + 3] = static_cast<std::uint8_t>(a);
        }
    }
    const int failed = IMG_SavePNG(out, path.c_str());
    SDL_FreeSurface(out);
    if (failed) throw std::runtime_error("cannot write " + path + ": " + SDL_GetError());
}

}  // namespace

void writeFontSheet(const std::string& path) {
    using Surface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;
    using Context = std::unique_ptr<cairo_t, decltype(&cairo_destroy)>;
    using Face = std::unique_ptr<cairo_font_face_t, decltype(&cairo_font_face_destroy)>;
    // The smart pointers release context, surface and face in that order, also when something
    // below throws.
    const Face face(loadBoldFace(), cairo_font_face_destroy);
    const Surface surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kColumns * kCell, kRows * kCell),
                          cairo_surface_destroy);
    const Context cr(cairo_create(surface.get()), cairo_destroy);
    cairo_set_font_face(cr.get(), face.get());
    cairo_set_font_size(cr.get(), kFontSize);
    cairo_set_line_join(cr.get(), CAIRO_LINE_JOIN_ROUND);
    const double baseline = baselineInCell(cr.get());
    for (int row = 0; row < 5; ++row)
        for (int column = 0; kLayout[row][column] != 0; ++column)
            drawGlyph(cr.get(), kLayout[row][column], column, row, baseline);
    // A cairo context keeps its first error and ignores later drawing, so one check covers all the
    // glyphs.
    const cairo_status_t status = cairo_status(cr.get());
    if (status != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error(path + ": drawing the glyphs failed (" + cairo_status_to_string(status) + ")");
    savePng(surface.get(), path);
}

}  // namespace content
