// Pictures: the resource directory, decoding, upload and look-up by name.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_opengl.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>

#include "engine/brenvalis.h"
#include "engine/engine_internal.h"
#include "engine/failure.h"

namespace KORVANE_BRENVALIS {

namespace {
std::string resourceDirectory = "resources";
std::map<std::string, std::unique_ptr<Texture>, std::less<>> textures;

bool isPicture(const std::filesystem::path& path) {
    std::string extension = path.extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(), ::tolower);
    return extension == ".png" || extension == ".jpg" || extension == ".jpeg";
}

void setPictureFiltering() {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
}

unsigned uploadPixels(int width, int height, const unsigned char* rgba) {
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    setPictureFiltering();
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

// Straight from the decoder's rows: RGB pictures get an opaque alpha from
// OpenGL itself; the rows' padding is skipped by the row length, or by the
// 4-byte alignment where a row holds no whole number of pixels.
unsigned uploadSurface(const SDL_Surface* surface, GLenum format) {
    const int bytesPerPixel = format == GL_RGBA ? 4 : 3;
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    setPictureFiltering();
    const bool wholePixelRows = surface->pitch % bytesPerPixel == 0;
    glPixelStorei(GL_UNPACK_ALIGNMENT, wholePixelRows ? 1 : 4);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, wholePixelRows ? surface->pitch / bytesPerPixel : 0);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, surface->w, surface->h, 0, format, GL_UNSIGNED_BYTE,
                 surface->pixels);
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

// Decodes and uploads with no copy of our own; the pixels are not kept
// (Texture::getImgData reads them back for the rare reader).
std::unique_ptr<Texture> loadPicture(const std::filesystem::path& path) {
    const std::string name = path.filename().string();
    SDL_Surface* decoded = IMG_Load(path.c_str());
    if (!decoded) throwEngineFailure("%s: cannot decode the picture (%s)", name.c_str(), IMG_GetError());
    GLenum format = uploadFormat(decoded);
    if (format == GL_NONE || !rowsFitOpenGl(decoded, format)) {
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(decoded);
        if (!rgba) throwEngineFailure("%s: cannot convert the picture (%s)", name.c_str(), SDL_GetError());
        decoded = rgba;
        format = GL_RGBA;
    }
    const unsigned id = uploadSurface(decoded, format);
    const int width = decoded->w, height = decoded->h;
    SDL_FreeSurface(decoded);
    return std::make_unique<Texture>(id, width, height, nullptr);
}
}  // namespace

Texture::Texture(unsigned id, unsigned width, unsigned height, const unsigned char* data)
    : id(id), width(width), height(height) {
    if (data) pixels.assign(data, data + static_cast<size_t>(width) * height * 4);
}

// Read back once from the texture, then kept: only a picture something reads
// after its upload pays for a copy in memory.
const unsigned char* Texture::getImgData() const {
    if (pixels.empty() && width > 0 && height > 0) {
        pixels.resize(static_cast<size_t>(width) * height * 4);
        GLint bound = 0, packAlignment = 4;
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
        glGetIntegerv(GL_PACK_ALIGNMENT, &packAlignment);
        glBindTexture(GL_TEXTURE_2D, id);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        glPixelStorei(GL_PACK_ALIGNMENT, packAlignment);
        glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(bound));
    }
    return pixels.data();
}

// "resources" in the working directory, else the one beside the executable.
void brvReadDir(const char* directory) {
    resourceDirectory = directory;
    if (std::filesystem::is_directory(resourceDirectory)) return;
    char* base = SDL_GetBasePath();
    const std::string besideExecutable = base ? std::string(base) + directory : std::string();
    SDL_free(base);
    if (!besideExecutable.empty() && std::filesystem::is_directory(besideExecutable)) {
        resourceDirectory = besideExecutable;
        return;
    }
    throwEngineFailure("%s: no such resources directory here or in %s", directory,
                       besideExecutable.empty() ? "the program's folder" : besideExecutable.c_str());
}

const char* brvResourceDirectory() { return resourceDirectory.c_str(); }

std::string resourcePath(const std::string& name) { return resourceDirectory + "/" + name; }

std::vector<char> readResource(const std::string& name) {
    std::ifstream file(resourcePath(name), std::ios::binary);
    if (!file) throwEngineFailure("%s: cannot open it in the resources directory %s", name.c_str(),
                                  resourceDirectory.c_str());
    std::vector<char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (file.bad()) throwEngineFailure("%s: cannot read it", name.c_str());
    return bytes;
}

void brvAddRenderToTexture(int width, int height, const char* name) {
    const std::vector<unsigned char> black(static_cast<size_t>(width) * height * 4, 0);
    const unsigned id = uploadPixels(width, height, black.data());
    textures[name] = std::make_unique<Texture>(id, width, height, nullptr);
}

void brvUploadTextures() {
    std::vector<std::filesystem::path> pictures;
    for (const auto& entry : std::filesystem::directory_iterator(resourceDirectory))
        if (entry.is_regular_file() && isPicture(entry.path())) pictures.push_back(entry.path());
    std::sort(pictures.begin(), pictures.end());
    for (const auto& path : pictures) textures[path.filename().string()] = loadPicture(path);
}

Texture* brvGetTexture(const char* name) {
    const auto found = textures.find(std::string_view(name));
    if (found == textures.end())
        throwEngineFailure("%s: missing from the resources directory %s", name, resourceDirectory.c_str());
    return found->second.get();
}

void releaseTextures() {
    for (const auto& [name, texture] : textures) {
        const GLuint id = static_cast<GLuint>(texture->getID());
        glDeleteTextures(1, &id);
    }
    textures.clear();
}

}  // namespace KORVANE_BRENVALIS
