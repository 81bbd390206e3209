// Pictures: the resource directory, decoding, upload and look-up by name.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_opengl.h>

#include <algorithm>
#include <cstring>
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

unsigned uploadPixels(int width, int height, const unsigned char* rgba) {
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    return id;
}

// Decodes to tightly packed RGBA bytes, row 0 the top of the picture.
std::unique_ptr<Texture> loadPicture(const std::filesystem::path& path) {
    const std::string name = path.filename().string();
    SDL_Surface* decoded = IMG_Load(path.c_str());
    if (!decoded) throwEngineFailure("%s: cannot decode the picture (%s)", name.c_str(), IMG_GetError());
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(decoded);
    if (!rgba) throwEngineFailure("%s: cannot convert the picture (%s)", name.c_str(), SDL_GetError());
    std::vector<unsigned char> pixels(static_cast<size_t>(rgba->w) * rgba->h * 4);
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(&pixels[static_cast<size_t>(y) * rgba->w * 4],
                    static_cast<unsigned char*>(rgba->pixels) + y * rgba->pitch, static_cast<size_t>(rgba->w) * 4);
    const int width = rgba->w, height = rgba->h;
    SDL_FreeSurface(rgba);
    const unsigned id = uploadPixels(width, height, pixels.data());
    return std::make_unique<Texture>(id, width, height, pixels.data());
}
}  // namespace

Texture::Texture(unsigned id, unsigned width, unsigned height, const unsigned char* data)
    : id(id), width(width), height(height) {
    if (data) pixels.assign(data, data + static_cast<size_t>(width) * height * 4);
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
