// Pictures: the resource directory, decoding, upload and look-up by name.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_opengl.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <map>
#include <memory>

#include "draw/draw_layer.h"
#include "engine/brenvalis.h"
#include "engine/engine_internal.h"
#include "engine/failure.h"
#include "engine/picture_decoding.h"

namespace KORVANE_BRENVALIS {

namespace {
std::map<std::string, std::unique_ptr<Texture>, std::less<>> textures;
// Pictures of the directory that could not be used, with the reason: an
// error when something looks one up, a warning when nothing does.
std::map<std::string, std::string, std::less<>> unusablePictures;
PictureDecoder decoder;

bool isPicture(const std::string& name) {
    std::string extension = std::filesystem::path(name).extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(), ::tolower);
    return extension == ".png" || extension == ".jpg" || extension == ".jpeg";
}

// Checked before the upload: the driver would refuse a larger picture and
// leave an empty texture that breaks whatever draws with it.
void checkFitsTexture(SDL_Surface* decoded, const std::string& name) {
    GLint largest = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largest);
    const int width = decoded->w, height = decoded->h;
    if (width <= largest && height <= largest) return;
    SDL_FreeSurface(decoded);
    throwEngineFailure("%s: %d x %d pixels is larger than the graphics driver's largest texture (%d x %d)",
                       name.c_str(), width, height, largest, largest);
}

// Errors left by earlier calls must not be blamed on the next picture.
void clearGlErrors() {
    for (int i = 0; i < 16 && glGetError() != GL_NO_ERROR; ++i) {
    }
}

// The texture is given back before the failure is reported.
void checkUploaded(const std::string& name, GLuint id) {
    const GLenum error = glGetError();
    if (error == GL_NO_ERROR) return;
    glDeleteTextures(1, &id);
    if (error == GL_OUT_OF_MEMORY)
        throwEngineFailure("%s: the graphics driver ran out of memory uploading the picture", name.c_str());
    throwEngineFailure("%s: the graphics driver refused the picture (OpenGL error 0x%04x)", name.c_str(), error);
}

// A picture is drawn once across its quad: filtered at the quad's edge it
// must not blend in the picture's opposite edge (a sprite cut off at its
// bottom would show a line along its top). Whoever tiles a picture sets
// GL_REPEAT on it where it draws the tiles.
void setPictureSampling() {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

unsigned uploadPixels(int width, int height, const unsigned char* rgba) {
    dlFlush();
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    setPictureSampling();
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    return id;
}

// The surface's bytes as OpenGL reads them, or GL_NONE where they need converting.
GLenum uploadFormat(const SDL_Surface* surface) {
    if (surface->format->format == SDL_PIXELFORMAT_RGBA32) return GL_RGBA;
    if (surface->format->format == SDL_PIXELFORMAT_RGB24) return GL_RGB;
    return GL_NONE;
}

// Straight from the decoder's rows: RGB pictures are stored as RGB, which
// samples with an opaque alpha (OpenGL ES takes RGB rows only into an RGB
// texture); the rows' padding is skipped by the row length, or by the
// 4-byte alignment where a row holds no whole number of pixels.
unsigned uploadSurface(const SDL_Surface* surface, GLenum format) {
    const int bytesPerPixel = format == GL_RGBA ? 4 : 3;
    dlFlush();
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    setPictureSampling();
    const bool wholePixelRows = surface->pitch % bytesPerPixel == 0;
    glPixelStorei(GL_UNPACK_ALIGNMENT, wholePixelRows ? 1 : 4);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, wholePixelRows ? surface->pitch / bytesPerPixel : 0);
    const GLint storage = format == GL_RGBA ? GL_RGBA8 : GL_RGB8;
    glTexImage2D(GL_TEXTURE_2D, 0, storage, surface->w, surface->h, 0, format, GL_UNSIGNED_BYTE, surface->pixels);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    return id;
}

// SDL pads rows to 4 bytes, which is OpenGL's default alignment: any other
// padding would need converting first.
bool rowsFitOpenGl(const SDL_Surface* surface, GLenum format) {
    const int bytesPerPixel = format == GL_RGBA ? 4 : 3;
    const int rowBytes = surface->w * bytesPerPixel;
    return surface->pitch % bytesPerPixel == 0 || surface->pitch == (rowBytes + 3) / 4 * 4;
}

// Uploads the decoder's pixels with no copy of our own; the pixels are not
// kept (Texture::getImgData reads them back for the rare reader).
std::unique_ptr<Texture> uploadPicture(DecodedPicture picture) {
    if (!picture.surface) throwEngineFailure("%s", picture.failure.c_str());
    const std::string& name = picture.name;
    SDL_Surface* decoded = picture.surface;
    checkFitsTexture(decoded, name);
    GLenum format = uploadFormat(decoded);
    if (format == GL_NONE || !rowsFitOpenGl(decoded, format)) {
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(decoded);
        if (!rgba) throwEngineFailure("%s: cannot convert the picture (%s)", name.c_str(), SDL_GetError());
        decoded = rgba;
        format = GL_RGBA;
    }
    clearGlErrors();
    const unsigned id = uploadSurface(decoded, format);
    const int width = decoded->w, height = decoded->h;
    SDL_FreeSurface(decoded);
    checkUploaded(name, id);
    return std::make_unique<Texture>(id, width, height, nullptr);
}

// Hidden files are another system's leftovers (a copy's "._sun.png"), not pictures.
std::vector<std::string> pictureNames() {
    std::vector<std::string> names;
    for (const std::string& name : listResourceDirectory())
        if (isPicture(name) && name.front() != '.') names.push_back(name);
    return names;
}

int largestTextureSide() {
    GLint largest = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largest);
    return largest;
}
}  // namespace

Texture::Texture(unsigned id, unsigned width, unsigned height, const unsigned char* data)
    : id(id), width(width), height(height) {
    if (data) pixels.assign(data, data + static_cast<size_t>(width) * height * 4);
}

namespace {

// The framebuffer calls, fetched by name: OpenGL 1.1's library does not
// export them everywhere.
struct FramebufferCalls {
    void (*gen)(GLsizei, GLuint*) = nullptr;
    void (*bind)(GLenum, GLuint) = nullptr;
    void (*attachTexture)(GLenum, GLenum, GLenum, GLuint, GLint) = nullptr;
    void (*remove)(GLsizei, const GLuint*) = nullptr;
};

template <typename Function>
bool fetch(Function& function, const char* name) {
    function = reinterpret_cast<Function>(brvGetProcAddress(name));
    return function != nullptr;
}

bool fetchFramebufferCalls(FramebufferCalls& gl) {
    return fetch(gl.gen, "glGenFramebuffers") && fetch(gl.bind, "glBindFramebuffer") &&
           fetch(gl.attachTexture, "glFramebufferTexture2D") && fetch(gl.remove, "glDeleteFramebuffers");
}

// OpenGL ES cannot read a texture itself: it is read through a framebuffer
// it is attached to, row 0 first as it was uploaded. Whatever was bound
// before is bound again.
void readTexture(unsigned id, unsigned width, unsigned height, unsigned char* pixels) {
    FramebufferCalls gl;
    if (!fetchFramebufferCalls(gl)) throwEngineFailure("the graphics driver cannot read a picture back (no framebuffers)");
    dlFlush();
    GLint bound = 0, packAlignment = 4;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    glGetIntegerv(GL_PACK_ALIGNMENT, &packAlignment);
    GLuint framebuffer = 0;
    gl.gen(1, &framebuffer);
    gl.bind(GL_FRAMEBUFFER, framebuffer);
    gl.attachTexture(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, id, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, static_cast<GLsizei>(width), static_cast<GLsizei>(height), GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    glPixelStorei(GL_PACK_ALIGNMENT, packAlignment);
    gl.bind(GL_FRAMEBUFFER, static_cast<GLuint>(bound));
    gl.remove(1, &framebuffer);
}

}  // namespace

// Read back once from the texture, then kept: only a picture something reads
// after its upload pays for a copy in memory.
const unsigned char* Texture::getImgData() const {
    if (pixels.empty() && width > 0 && height > 0) {
        pixels.resize(static_cast<size_t>(width) * height * 4);
        readTexture(id, width, height, pixels.data());
    }
    return pixels.data();
}

void brvAddRenderToTexture(int width, int height, const char* name) {
    const std::vector<unsigned char> black(static_cast<size_t>(width) * height * 4, 0);
    const unsigned id = uploadPixels(width, height, black.data());
    textures[name] = std::make_unique<Texture>(id, width, height, nullptr);
}

void brvStartDecodingPictures() {
    if (!decoder.started()) decoder.start(pictureNames());
}

void brvUploadTextures() {
    if (!decoder.started()) brvStartDecodingPictures();
    decoder.limitSides(largestTextureSide());
    for (size_t index = 0; index < decoder.count(); ++index) {
        DecodedPicture picture = decoder.take(index);
        const std::string name = picture.name;
        try {
            textures[name] = uploadPicture(std::move(picture));
        } catch (const char* failure) {
            unusablePictures[name] = failure;
        }
    }
    decoder.stop();
}

Texture* brvGetTexture(const char* name) {
    const auto found = textures.find(std::string_view(name));
    if (found == textures.end()) {
        const auto unusable = unusablePictures.find(std::string_view(name));
        if (unusable != unusablePictures.end()) throwEngineFailure("%s", unusable->second.c_str());
        throwEngineFailure("%s: missing from the resources directory %s", name, brvResourceDirectory());
    }
    return found->second.get();
}

// By now every picture the show draws was looked up, so these are strays.
void warnAboutUnusablePictures() {
    for (const auto& [name, failure] : unusablePictures)
        std::fprintf(stderr, "Warning: %s; no scene draws it, so the show goes on without it\n", failure.c_str());
}

void stopDecodingPictures() { decoder.stop(); }

void releaseTextures() {
    for (const auto& [name, texture] : textures) {
        const GLuint id = static_cast<GLuint>(texture->getID());
        glDeleteTextures(1, &id);
    }
    textures.clear();
    unusablePictures.clear();
}

}  // namespace KORVANE_BRENVALIS
