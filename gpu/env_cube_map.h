// env_cube_map.h: a chrome reflection map made from one square picture.
//
// What it is for: the same picture on all six faces of a cube-map texture;
// drawn with the drawing layer's reflection texture generation, a lit mesh
// looks like polished metal mirroring that picture. On OpenGL ES (and WebGL)
// the map is the picture once, in a 2D texture the layer reads as every face
// (dlBindCubeFacesPicture), so that the faces are filtered apart as on the
// desktop, where a cube map's are.
//
// Call order (with the engine's GL context current):
//   EnvCubeMap map; map.buildFromTexture(texture, "texture_04.jpg");   once
//   per frame: map.bind(); dlEnable(DL_TEXTURE_CUBE_MAP) and
//   dlEnable(DL_REFLECTION_TEXGEN); draw with normals. The reflection vectors
//   are in eye space: load the texture matrix to keep the reflection fixed to
//   the world.
//
// What it does not do: it never deletes its texture (it lives until the
// context goes at engine shutdown); it builds no mipmaps; the faces keep the
// picture's colour only (alpha reads as 1). A picture that is not square is
// refused with a log line and leaves the map unbuilt (textureId 0, so drawing
// with it shows no reflection). A picture larger than the driver's cube maps,
// or more than it can hold six times over, is thrown as an engine failure
// naming it.
#pragma once

#include "engine/brenvalis.h"

class EnvCubeMap {
public:
    // Uploads the picture to the six faces. False, with a log line naming
    // the picture, if it is not square.
    bool buildFromTexture(const KORVANE_BRENVALIS::Texture* source, const char* sourceName = "the source picture");
    void bind() const;

    unsigned size = 0;       // face edge in texels
    unsigned textureId = 0;  // 0 until built
    bool heldAsOnePicture = false;  // textureId is then a 2D texture of the one face
};
