#include "gpu/env_cube_map.h"

#include <SDL2/SDL_opengl.h>

#include "engine/failure.h"

using namespace KORVANE_BRENVALIS;

namespace {

// Asked of a proxy, which allocates nothing: six faces of a picture the
// driver holds as a 2D texture can still be more than it can hold.
bool proxyHolds(unsigned size) {
    glTexImage2D(GL_PROXY_TEXTURE_CUBE_MAP_ARB, 0, GL_RGB, size, size, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    GLint proxyWidth = 0;
    glGetTexLevelParameteriv(GL_PROXY_TEXTURE_CUBE_MAP_ARB, 0, GL_TEXTURE_WIDTH, &proxyWidth);
    return proxyWidth != 0;
}

// The largest side below `refused` the proxy holds, so that the message
// names the limit the picture met; proxies hold every side up to their limit.
unsigned largestSideHeld(unsigned refused) {
    unsigned held = 0;
    while (refused - held > 1) {
        const unsigned middle = held + (refused - held) / 2;
        (proxyHolds(middle) ? held : refused) = middle;
    }
    return held;
}

void checkDriverHolds(unsigned size, const char* sourceName) {
    GLint largest = 0;
    glGetIntegerv(GL_MAX_CUBE_MAP_TEXTURE_SIZE, &largest);
    if (size > static_cast<unsigned>(largest))
        throwEngineFailure("%s: %u x %u pixels is larger than the graphics driver's largest reflection map (%d x %d)",
                           sourceName, size, size, largest, largest);
    if (proxyHolds(size)) return;
    const unsigned held = largestSideHeld(size);
    throwEngineFailure("%s: %u x %u pixels is more than the graphics driver can hold as a reflection map's six "
                       "faces (%u x %u at most)",
                       sourceName, size, size, held, held);
}

// Errors left by earlier calls must not be blamed on the reflection map.
void clearGlErrors() {
    for (int i = 0; i < 16 && glGetError() != GL_NO_ERROR; ++i) {
    }
}

// The texture is given back before the failure is reported.
void checkUploaded(GLuint& textureId, const char* sourceName) {
    if (glGetError() != GL_OUT_OF_MEMORY) return;
    glDeleteTextures(1, &textureId);
    textureId = 0;
    throwEngineFailure("%s: the graphics driver ran out of memory making the reflection map", sourceName);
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
    checkDriverHolds(source->getWidth(), sourceName);
    size = source->getWidth();
    clearGlErrors();
    glGenTextures(1, &textureId);
    glBindTexture(GL_TEXTURE_CUBE_MAP, textureId);
    const GLenum faces[] = {GL_TEXTURE_CUBE_MAP_POSITIVE_X, GL_TEXTURE_CUBE_MAP_NEGATIVE_X,
                            GL_TEXTURE_CUBE_MAP_POSITIVE_Y, GL_TEXTURE_CUBE_MAP_NEGATIVE_Y,
                            GL_TEXTURE_CUBE_MAP_POSITIVE_Z, GL_TEXTURE_CUBE_MAP_NEGATIVE_Z};
    for (GLenum face : faces)
        glTexImage2D(face, 0, GL_RGB, size, size, 0, GL_RGBA, GL_UNSIGNED_BYTE, source->getImgData());
    checkUploaded(textureId, sourceName);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_S, GL_CLAMP);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_T, GL_CLAMP);
    glTexGeni(GL_S, GL_TEXTURE_GEN_MODE, GL_REFLECTION_MAP);
    glTexGeni(GL_T, GL_TEXTURE_GEN_MODE, GL_REFLECTION_MAP);
    glTexGeni(GL_R, GL_TEXTURE_GEN_MODE, GL_REFLECTION_MAP);
    return true;
}

void EnvCubeMap::bind() const { glBindTexture(GL_TEXTURE_CUBE_MAP, textureId); }
