#include "gpu/env_cube_map.h"

#include <SDL2/SDL_opengl.h>

#include <cstddef>
#include <vector>

#include "draw/draw_layer.h"
#include "engine/failure.h"

using namespace KORVANE_BRENVALIS;

namespace {

void checkWithinLargestSide(unsigned size, bool onePicture, const char* sourceName) {
    GLint largest = 0;
    glGetIntegerv(onePicture ? GL_MAX_TEXTURE_SIZE : GL_MAX_CUBE_MAP_TEXTURE_SIZE, &largest);
    if (size > static_cast<unsigned>(largest))
        throwEngineFailure("%s: %u x %u pixels is larger than the graphics driver's largest reflection map (%d x %d)",
                           sourceName, size, size, largest, largest);
}

// Errors left by earlier calls must not be blamed on the reflection map.
void clearGlErrors() {
    for (int i = 0; i < 16 && glGetError() != GL_NO_ERROR; ++i) {
    }
}

// Six faces of a picture within the largest side can still be more than the
// driver holds; it says so as it refuses the faces. The texture is given
// back before the failure is reported.
void checkUploaded(GLuint& textureId, unsigned size, bool onePicture, const char* sourceName) {
    if (glGetError() != GL_OUT_OF_MEMORY) return;
    glDeleteTextures(1, &textureId);
    textureId = 0;
    throwEngineFailure("%s: %u x %u pixels is more than the graphics driver can hold as a reflection map%s", sourceName,
                       size, size, onePicture ? "" : "'s six faces");
}

void uploadSixFaces(const std::vector<unsigned char>& texels, unsigned size) {
    const GLenum faces[] = {GL_TEXTURE_CUBE_MAP_POSITIVE_X, GL_TEXTURE_CUBE_MAP_NEGATIVE_X,
                            GL_TEXTURE_CUBE_MAP_POSITIVE_Y, GL_TEXTURE_CUBE_MAP_NEGATIVE_Y,
                            GL_TEXTURE_CUBE_MAP_POSITIVE_Z, GL_TEXTURE_CUBE_MAP_NEGATIVE_Z};
    for (GLenum face : faces)
        glTexImage2D(face, 0, GL_RGBA8, size, size, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
}

// A map of colour alone: what the picture holds as alpha is not the chrome's,
// so the faces are made opaque here (WebGL has no swizzle to ignore it).
std::vector<unsigned char> opaqueTexels(const Texture* source, unsigned size) {
    const unsigned char* rgba = source->getImgData();
    std::vector<unsigned char> texels(rgba, rgba + static_cast<std::size_t>(size) * size * 4);
    for (std::size_t alpha = 3; alpha < texels.size(); alpha += 4) texels[alpha] = 255;
    return texels;
}

}  // namespace

bool EnvCubeMap::buildFromTexture(const Texture* source, const char* sourceName) {
    // Every face is read as width x width texels: a shorter picture would be
    // read past its end, a taller one would lose its bottom.
    if (source->getWidth() != source->getHeight() || source->getWidth() == 0) {
        brvMsg("Reflection map: %s is %u x %u; it needs a square picture, so the metaballs show no reflection\n",
               sourceName, source->getWidth(), source->getHeight());
        return false;
    }
    heldAsOnePicture = dlHoldsCubeFacesAsOnePicture();
    checkWithinLargestSide(source->getWidth(), heldAsOnePicture, sourceName);
    size = source->getWidth();
    // The texture bindings change under the layer, which must draw what it holds first.
    const std::vector<unsigned char> texels = opaqueTexels(source, size);
    dlFlush();
    clearGlErrors();
    const GLenum target = heldAsOnePicture ? GL_TEXTURE_2D : GL_TEXTURE_CUBE_MAP;
    glGenTextures(1, &textureId);
    glBindTexture(target, textureId);
    if (heldAsOnePicture)
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size, size, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
    else
        uploadSixFaces(texels, size);
    checkUploaded(textureId, size, heldAsOnePicture, sourceName);
    glTexParameteri(target, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(target, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(target, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(target, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return true;
}

void EnvCubeMap::bind() const {
    if (heldAsOnePicture)
        dlBindCubeFacesPicture(textureId);
    else
        dlBindTexture(GL_TEXTURE_CUBE_MAP, textureId);
}
