#include "gpu/env_cube_map.h"

#include <SDL2/SDL_opengl.h>

using namespace KORVANE_BRENVALIS;

bool EnvCubeMap::buildFromTexture(const Texture* source, const char* sourceName) {
    // Every face is read as width x width texels: a shorter picture would be
    // read past its end, a taller one would lose its bottom.
    if (source->getWidth() != source->getHeight() || source->getWidth() == 0) {
        brvMsg("Reflection map: %s is %u x %u; it needs a square picture, so the metaballs show no reflection\n",
               sourceName, source->getWidth(), source->getHeight());
        return false;
    }
    size = source->getWidth();
    glGenTextures(1, &textureId);
    glBindTexture(GL_TEXTURE_CUBE_MAP, textureId);
    const GLenum faces[] = {GL_TEXTURE_CUBE_MAP_POSITIVE_X, GL_TEXTURE_CUBE_MAP_NEGATIVE_X,
                            GL_TEXTURE_CUBE_MAP_POSITIVE_Y, GL_TEXTURE_CUBE_MAP_NEGATIVE_Y,
                            GL_TEXTURE_CUBE_MAP_POSITIVE_Z, GL_TEXTURE_CUBE_MAP_NEGATIVE_Z};
    for (GLenum face : faces)
        glTexImage2D(face, 0, GL_RGB, size, size, 0, GL_RGBA, GL_UNSIGNED_BYTE, source->getImgData());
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
