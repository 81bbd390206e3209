// What the holder puts before every shader text: the version line of the
// context's shading language, then what the drawing layer feeds the stage.
#include "gpu/shader_texts.h"

namespace shader_texts {

const char* const kDesktopPreamble = "#version 330 core\n";

// OpenGL ES has no default precision for floats in the fragment stage nor
// for shadow samplers in any; the desktop's is high throughout.
const char* const kEsPreamble =
    "#version 300 es\n"
    "precision highp float;\n"
    "precision highp int;\n"
    "precision highp sampler2DShadow;\n";

// Light 0, the light model and the material as the drawing layer hands them
// to a program at each draw (draw/draw_layer.h), in both stages.
#define LAYER_LIGHT_UNIFORMS                     \
    "uniform vec4 dl_LightModelAmbient;\n"       \
    "uniform vec4 dl_Light0Position;\n"          \
    "uniform vec4 dl_Light0Ambient;\n"           \
    "uniform vec4 dl_Light0Diffuse;\n"           \
    "uniform vec4 dl_Light0Specular;\n"          \
    "uniform vec3 dl_Light0Attenuation;\n"       \
    "uniform vec4 dl_MaterialAmbient;\n"         \
    "uniform vec4 dl_MaterialDiffuse;\n"         \
    "uniform vec4 dl_MaterialSpecular;\n"        \
    "uniform vec4 dl_MaterialEmission;\n"        \
    "uniform float dl_MaterialShininess;\n"

const char* const kLayerVertexInterface =
    "layout(location = 0) in vec4 dl_Vertex;\n"
    "layout(location = 1) in vec4 dl_Color;\n"
    "layout(location = 2) in vec3 dl_Normal;\n"
    "layout(location = 3) in vec4 dl_MultiTexCoord0;\n"
    "layout(location = 4) in vec4 dl_MultiTexCoord1;\n"
    "layout(location = 5) in vec4 dl_MultiTexCoord2;\n"
    "layout(location = 6) in vec4 dl_MultiTexCoord3;\n"
    "layout(location = 7) in vec4 dl_MultiTexCoord4;\n"
    "layout(location = 8) in vec4 dl_MultiTexCoord5;\n"
    "uniform mat4 dl_ModelViewProjectionMatrix;\n"
    "uniform mat4 dl_ModelViewMatrix;\n"
    "uniform mat4 dl_ProjectionMatrix;\n"
    "uniform mat4 dl_TextureMatrix;\n"
    "uniform mat3 dl_NormalMatrix;\n"
    LAYER_LIGHT_UNIFORMS;

const char* const kLayerFragmentInterface =
    "layout(location = 0) out vec4 dl_FragColor;\n"
    LAYER_LIGHT_UNIFORMS;

#undef LAYER_LIGHT_UNIFORMS

}  // namespace shader_texts
