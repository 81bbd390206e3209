// The lit and projected 3D programs of the shader catalogue.
#include "gpu/shader_texts.h"

namespace shader_texts {

// Every vertex is pushed along its normal by a wobble that runs over the surface.
const char* const kKappaleVertex = R"(
uniform float wobble;
uniform vec3 lightDir;
out vec4 fragmentvalo;
out vec4 texCoord0;
void main()
{
    vec3 n = normalize(dl_NormalMatrix * dl_Normal);
    float l = max(dot(n, normalize(lightDir)), 0.0);
    float l2 = l * l * l * 0.5;
    fragmentvalo = dl_Color * l + vec4(1.0, 1.0, 1.0, 0.0) * l2;
    float push = 0.05 + 0.4 * cos(length(dl_Vertex) * 5.0 + wobble * 251.0) * cos(wobble * 46.0 + dl_Vertex.y * 2.0);
    vec4 moved = dl_Vertex + push * vec4(dl_Normal, 0.0);
    gl_Position = dl_ModelViewProjectionMatrix * moved;
    texCoord0 = dl_MultiTexCoord0;
}
)";

// The light is worked out per vertex and merely interpolated here. For a white vertex with a light
// term of 0.5, kKappaleVertex passes 0.5 + 0.5 * 0.125 = 0.5625 in rgb.
const char* const kKappaleFragment = R"(
in vec4 fragmentvalo;
void main()
{
    dl_FragColor = fragmentvalo;
}
)";

// `scale` sets both how tight the wave is and how far it pushes, so 0 leaves the mesh as it is. At
// scale 1 a vertex with y = 20 moves by 4 * sin(1.5), about 3.99, along its normal. The light is
// taken from the normal as supplied, not from the slope of the wave.
const char* const kSynkkaVertex = R"(
uniform float scale;
uniform float time;
uniform vec3 lightDir;
out vec4 lcolor;
out vec2 coord0;
void main()
{
    vec3 n = normalize(dl_NormalMatrix * dl_Normal);
    lcolor = vec4(1.0, 1.0, 1.0, 1.0) * max(dot(n, normalize(lightDir)), 0.0);
    coord0 = dl_MultiTexCoord0.xy;
    float wave = sin(scale * dl_Vertex.y * 0.075);
    gl_Position = dl_ModelViewProjectionMatrix * (dl_Vertex + wave * 4.0 * vec4(dl_Normal * scale, 0.0));
}
)";

// tex1, tex2, fade and time belong to the program's interface but do not
// change the picture; a driver may drop them.
const char* const kSynkkaFragment = R"(
uniform sampler2D tex0;
uniform sampler2D tex1;
uniform sampler2D tex2;
uniform float fade;
uniform float time;
in vec4 lcolor;
in vec2 coord0;
void main()
{
    vec4 col = texture(tex0, coord0) * (0.45 + 0.55 * lcolor);
    dl_FragColor = vec4(col.rgb, 1.0);
}
)";

// The two pictures repeat four and two times over the range of unit 0's coordinates. At pos 0 the
// wave is the constant sin(1), about 0.84, so the whole surface is pushed out by about 1.68. The
// shadow coordinate passes through the model-view matrix first, so the texture matrix has to start
// from eye space.
const char* const kJytkyVertex = R"(
uniform vec3 lightDir;
uniform float pos;
out vec4 lcolor;
out vec2 coord;
out vec2 coord2;
out vec4 shadowTexCoord;
void main()
{
    vec3 n = normalize(dl_NormalMatrix * dl_Normal);
    lcolor = vec4(1.0, 1.0, 1.0, 1.0) * max(dot(n, normalize(lightDir)), 0.0);
    coord = dl_MultiTexCoord0.xy * 4.0;
    coord2 = dl_MultiTexCoord0.xy * 2.0;
    float wave = sin(pos * dl_Vertex.y * 1.075 + 1.0);
    gl_Position = dl_ModelViewProjectionMatrix * (dl_Vertex + wave * 2.0 * vec4(dl_Normal, 0.0));
    shadowTexCoord = dl_TextureMatrix * dl_ModelViewMatrix * dl_Vertex;
}
)";

// Only the red of texunit0 counts, as a mask over texunit1. The gain of five is capped at 1: red
// 0.1 over 0.8 gives 0.4, while red 0.2 over white already reaches full. Shadow never takes away
// more than 70 percent of the light. `alpha` scales the brightness; the output's alpha is the
// shadow factor. shadowMap needs a depth texture with comparison switched on.
const char* const kJytkyFragment = R"(
uniform float alpha;
uniform sampler2D texunit0;
uniform sampler2D texunit1;
uniform sampler2DShadow shadowMap;
in vec4 lcolor;
in vec2 coord;
in vec2 coord2;
in vec4 shadowTexCoord;
void main()
{
    vec4 col = texture(texunit0, coord);
    vec4 col2 = texture(texunit1, coord2);
    vec4 final = alpha * lcolor * min(vec4(1.0, 1.0, 1.0, 1.0), col2 * col.r * 5.0);
    float shadow = max(0.3, textureProj(shadowMap, shadowTexCoord));
    dl_FragColor = shadow * vec4(final.rgb, 1.0);
}
)";

// rcolor is passed on for fragment stages that never came to read it.
const char* const kLightFadeVertex = R"(
uniform vec3 lightDir;
out vec4 rcolor;
out vec4 lcolor;
out vec2 coord;
void main()
{
    rcolor = dl_Color;
    vec3 n = normalize(dl_NormalMatrix * dl_Normal);
    coord = dl_MultiTexCoord0.xy;
    lcolor = min(vec4(1.0, 1.0, 1.0, 1.0),
                 vec4(0.1, 0.1, 0.1, 1.0) + vec4(1.0, 1.0, 1.0, 1.0) * max(dot(n, normalize(lightDir)), 0.0));
    gl_Position = dl_ModelViewProjectionMatrix * dl_Vertex;
}
)";

// The gradient's red decides when a texel goes: up to `value` it shows the lit picture, then it
// darkens towards black, and past 0.99 of the fade it is discarded, which leaves colour and depth
// untouched. With value 0.2 and value2 0.6, red 0.4 is half darkened. A red of exactly 0 is cut
// out at any setting, so black areas of the gradient are holes.
const char* const kLightFadeFragment = R"(
uniform sampler2D tex;
uniform sampler2D gradient;
uniform float value;
uniform float value2;
in vec4 lcolor;
in vec2 coord;
void main()
{
    float lo = value;
    float hi = value2;
    if (hi < lo)
        hi = lo;
    vec4 a = texture(tex, coord);
    vec4 g = texture(gradient, coord);
    float t = smoothstep(lo, hi, g.r);
    if (g.r == 0.0 || t > 0.99)
        discard;
    dl_FragColor = lcolor * mix(a, vec4(0.0, 0.0, 0.0, 1.0), t);
}
)";

// Both outputs come from unit 0, so the two floor pictures lie exactly over each other and the
// caller need not set unit 1's coordinates.
const char* const kFloor1Vertex = R"(
out vec2 coord0;
out vec2 coord1;
void main()
{
    coord0 = dl_MultiTexCoord0.xy;
    coord1 = dl_MultiTexCoord0.xy;
    gl_Position = dl_ModelViewProjectionMatrix * dl_Vertex;
}
)";

// tex1 acts as a brightness map through its red channel: 1 keeps tex0 and 0.5 halves it, alpha
// included.
const char* const kFloor1Fragment = R"(
uniform sampler2D tex0;
uniform sampler2D tex1;
in vec2 coord0;
in vec2 coord1;
void main()
{
    dl_FragColor = texture(tex0, coord0) * texture(tex1, coord1).r;
}
)";

// In eye space the viewer sits at the origin, so the vertex position doubles as the viewing
// direction. reflect() needs a unit normal but not a unit direction: e = (0, 0, -5) with n = (0,
// 0, 1) gives (0, 0, 5). The result stays in eye space, so the cube map is looked up along the
// camera's axes, not the world's.
const char* const kCubereflectVertex = R"(
out vec3 reflectVector;
void main()
{
    vec3 e = (dl_ModelViewMatrix * dl_Vertex).xyz;
    vec3 n = normalize(dl_NormalMatrix * dl_Normal);
    reflectVector = reflect(e, n);
    gl_Position = dl_ModelViewProjectionMatrix * dl_Vertex;
}
)";

// A cube map lookup uses only the direction, so the interpolated vector needs no normalising.
const char* const kCubereflectFragment = R"(
uniform samplerCube cubemap;
in vec3 reflectVector;
void main()
{
    dl_FragColor = texture(cubemap, reflectVector);
}
)";

// lightPos is subtracted from an eye-space position, so it has to be given in eye space too.
// EyeDir keeps its full length, which interpolates correctly over a triangle; the fragment stage
// normalises the reflection where it needs a unit vector. Surfaces turned away from the light get
// 0 instead of a negative intensity.
const char* const kEnvMapReflectionVertex = R"(
uniform vec3 lightPos;
out vec3 Normal;
out vec3 EyeDir;
out float LightIntensity;
void main()
{
    gl_Position = dl_ModelViewProjectionMatrix * dl_Vertex;
    Normal = normalize(dl_NormalMatrix * dl_Normal);
    EyeDir = (dl_ModelViewMatrix * dl_Vertex).xyz;
    LightIntensity = max(dot(normalize(lightPos - EyeDir), Normal), 0.0);
}
)";

// The reflection's direction picks a point of a latitude-longitude picture.
const char* const kEnvMapReflectionFragment = R"(
uniform vec3 color;
uniform float mixRatio;
uniform sampler2D envMap;
in vec3 Normal;
in vec3 EyeDir;
in float LightIntensity;
void main()
{
    vec3 R = reflect(EyeDir, Normal);
    vec2 index;
    index.y = dot(normalize(R), vec3(0.0, 1.0, 0.0));
    R.y = 0.0;
    index.x = 0.5 * dot(normalize(R), vec3(1.0, 0.0, 0.0));
    if (R.z >= 0.0) {
        index = (index + 1.0) * 0.5;
    } else {
        index.y = (index.y + 1.0) * 0.5;
        index.x = -index.x * 0.5 + 1.0;
    }
    vec3 env = texture(envMap, index).rgb;
    dl_FragColor = vec4(mix(env, LightIntensity * color, mixRatio), 1.0);
}
)";

// The projected programs expect texture matrix 0 to hold the light's projection.
// They hand the vertex colour on, since their fragment stages multiply by it.
const char* const kShadowmapVertex = R"(
out vec4 shadowCoord;
out vec4 vertexColour;
void main()
{
    gl_Position = dl_ModelViewProjectionMatrix * dl_Vertex;
    shadowCoord = dl_TextureMatrix * dl_ModelViewMatrix * dl_Vertex;
    vertexColour = dl_Color;
}
)";

// textureProj() divides by w and compares the depth, giving 0 in shadow and 1 in light. The
// product covers all four channels, so a shadowed fragment is black with alpha 0. The depth
// texture must have comparison switched on.
const char* const kShadowmapFragment = R"(
uniform sampler2DShadow shadowMap;
in vec4 shadowCoord;
in vec4 vertexColour;
void main()
{
    dl_FragColor = textureProj(shadowMap, shadowCoord) * vertexColour;
}
)";

// Adds the picture's coordinates to kShadowmapVertex. They are passed on without the texture
// matrix, because that matrix holds the light's projection and would displace the picture.
const char* const kShadowmapTexVertex = R"(
out vec4 shadowCoord;
out vec2 texCoord;
out vec4 vertexColour;
void main()
{
    gl_Position = dl_ModelViewProjectionMatrix * dl_Vertex;
    shadowCoord = dl_TextureMatrix * dl_ModelViewMatrix * dl_Vertex;
    texCoord = dl_MultiTexCoord0.xy;
    vertexColour = dl_Color;
}
)";

const char* const kShadowmapTexFragment = R"(
uniform sampler2D texture0;
uniform sampler2DShadow shadowMap;
in vec4 shadowCoord;
in vec2 texCoord;
in vec4 vertexColour;
void main()
{
    dl_FragColor = textureProj(shadowMap, shadowCoord) * texture(texture0, texCoord) * vertexColour;
}
)";

// Passes only the light-space position; kLightrayFragment takes its tint from a constant and reads
// no vertex colour.
const char* const kLightrayVertex = R"(
out vec4 shadowCoord;
void main()
{
    shadowCoord = dl_TextureMatrix * dl_ModelViewMatrix * dl_Vertex;
    gl_Position = dl_ModelViewProjectionMatrix * dl_Vertex;
}
)";

// One surface adds only about a tenth of the light, so rays build up from many overlapping ones:
// under additive blending, ten fully lit layers reach about 1.02. The constant leaves alpha
// unscaled, and a fragment in full shadow contributes nothing.
const char* const kLightrayFragment = R"(
uniform sampler2D caustic;
uniform sampler2DShadow shadowMap;
in vec4 shadowCoord;
void main()
{
    vec4 light = textureProj(caustic, shadowCoord * 24.0);
    float shadow = textureProj(shadowMap, shadowCoord);
    dl_FragColor = light * shadow * vec4(0.102065, 0.102065, 0.1020790565, 1.0);
}
)";

// `normal`, `epos`, `dist` and `ambientGlobal` must keep the names and types that
// LIGHT0_FRAGMENT_TERM declares as inputs, or the programs will not link.
#define LIGHT0_VERTEX_VARYINGS \
    "out vec3 normal;\n" \
    "out vec4 epos;\n" \
    "out vec3 lightDir;\n" \
    "out float dist;\n" \
    "out vec3 halfVector;\n" \
    "out vec4 diffuse;\n" \
    "out vec4 ambient;\n" \
    "out vec4 ambientGlobal;\n"

// Belongs inside main() and declares a local `aux`, a name the surrounding text therefore cannot
// reuse. The light position must be in eye space, since `epos` is subtracted from it. The distance
// is taken before normalising: a light at (0, 3, 0) and a vertex at (4, 0, 0) give a `dist` of 5.
#define LIGHT0_VERTEX_STATEMENTS \
    "    normal = normalize(dl_NormalMatrix * dl_Normal);\n" \
    "    epos = dl_ModelViewMatrix * dl_Vertex;\n" \
    "    vec3 aux = (dl_Light0Position - epos).xyz;\n" \
    "    lightDir = normalize(aux);\n" \
    "    dist = length(aux);\n" \
    "    halfVector = normalize(normalize(dl_Light0Position.xyz) + vec3(0.0, 0.0, 1.0));\n" \
    "    diffuse = dl_MaterialDiffuse * dl_Light0Diffuse;\n" \
    "    ambient = dl_MaterialAmbient * dl_Light0Ambient;\n" \
    "    ambientGlobal = dl_LightModelAmbient * dl_MaterialAmbient;\n"

// Light 0 of the fixed-function state, attenuated with the distance the
// vertex stage measured; the normal is interpolated and not renormalised.
#define LIGHT0_FRAGMENT_TERM \
    "in vec3 normal;\n" \
    "in vec4 epos;\n" \
    "in float dist;\n" \
    "in vec4 ambientGlobal;\n" \
    "vec4 lightTerm()\n" \
    "{\n" \
    "    vec3 L = normalize(dl_Light0Position.xyz - epos.xyz);\n" \
    "    vec3 E = normalize(-epos.xyz);\n" \
    "    vec3 R = normalize(-reflect(L, normal));\n" \
    "    float atten = 1.0 / (dl_Light0Attenuation.x\n" \
    "                       + dl_Light0Attenuation.y * dist\n" \
    "                       + dl_Light0Attenuation.z * dist * dist);\n" \
    "    vec4 Iamb = dl_Light0Ambient * dl_MaterialAmbient;\n" \
    "    vec4 Idiff = dl_Light0Diffuse * max(dot(normal, L), 0.0) * dl_MaterialDiffuse;\n" \
    "    vec4 Ispec = dl_MaterialSpecular * pow(max(dot(R, E), 0.0), 0.3 * dl_MaterialShininess);\n" \
    "    return dl_MaterialEmission + Iamb + atten * (dl_MaterialAmbient + Idiff + Ispec);\n" \
    "}\n"

// Adjacent string literals join into one source text, so the macros must stand where their GLSL
// belongs: the declarations before main(), the statements after its opening brace.
const char* const kLightpointVertex =
    LIGHT0_VERTEX_VARYINGS
    "out vec2 coord;\n"
    "void main()\n"
    "{\n"
    LIGHT0_VERTEX_STATEMENTS
    "    coord = dl_MultiTexCoord0.xy;\n"
    "    gl_Position = dl_ModelViewProjectionMatrix * dl_Vertex;\n"
    "}\n";

// lightTerm() has to be defined before main() calls it. The texture scales the whole sum, emission
// included, so black texels stay black under any light. Attenuation factors of (1, 0, 0.25) at
// distance 2 give 1 / (1 + 1) = 0.5; emission and the light's ambient part are not reduced by it.
const char* const kLightpointFragment =
    "uniform sampler2D tex;\n"
    "in vec2 coord;\n"
    LIGHT0_FRAGMENT_TERM
    "void main()\n"
    "{\n"
    "    dl_FragColor = lightTerm() * texture(tex, coord);\n"
    "}\n";

// The untextured counterpart of kLightpointVertex: it writes no `coord`, and its fragment stage
// reads none.
const char* const kLightambientpointVertex =
    LIGHT0_VERTEX_VARYINGS
    "void main()\n"
    "{\n"
    LIGHT0_VERTEX_STATEMENTS
    "    gl_Position = dl_ModelViewProjectionMatrix * dl_Vertex;\n"
    "}\n";

// The global ambient colour is a factor here, not a summand. A scene ambient of 0.2 with a
// material ambient of 0.5 scales the light to a tenth, and a black ambient on either side makes
// the surface black.
const char* const kLightambientpointFragment =
    LIGHT0_FRAGMENT_TERM
    "void main()\n"
    "{\n"
    "    dl_FragColor = lightTerm() * ambientGlobal;\n"
    "}\n";

#undef LIGHT0_VERTEX_VARYINGS
#undef LIGHT0_VERTEX_STATEMENTS
#undef LIGHT0_FRAGMENT_TERM

// The water's tangent space is fixed: the surface lies in the x-z plane.
#define WATER_VERTEX_BEGIN \
    "uniform vec4 viewpos;\n" \
    "uniform vec4 lightpos;\n" \
    "uniform float time;\n" \
    "uniform float time2;\n" \
    "out vec4 waterTex0;\n" \
    "out vec4 waterTex1;\n" \
    "out vec4 waterTex2;\n" \
    "out vec4 waterTex3;\n" \
    "out vec4 waterTex4;\n" \
    "out vec2 texCoord;\n" \
    "void main()\n" \
    "{\n" \
    "    vec4 tangent = vec4(1.0, 0.0, 0.0, 0.0);\n" \
    "    vec4 norm = vec4(0.0, 1.0, 0.0, 0.0);\n" \
    "    vec4 binormal = vec4(0.0, 0.0, 1.0, 0.0);\n" \
    "    vec4 t = viewpos - dl_Vertex;\n" \
    "    waterTex4 = vec4(dot(t, tangent), dot(t, binormal), dot(t, norm), 0.0);\n" \
    "    t = lightpos - dl_Vertex;\n" \
    "    waterTex0 = vec4(dot(t, tangent), dot(t, binormal), dot(t, norm), 0.0);\n" \
    "    waterTex1 = dl_MultiTexCoord1 + vec4(0.0, -time, 0.0, 0.0);\n" \
    "    waterTex2 = dl_MultiTexCoord2 + vec4(0.0, -time2, 0.0, 0.0);\n" \
    "    waterTex3 = dl_ModelViewProjectionMatrix * dl_Vertex;\n" \
    "    gl_Position = dl_ModelViewProjectionMatrix * dl_Vertex;\n"

// WATER_VERTEX_BEGIN leaves main() open, so this text sets the last output and closes the brace.
// The environment picture has its own coordinates on unit 5, which the caller must supply besides
// units 1 and 2. viewpos and lightpos are subtracted from the raw vertex, so they must be in the
// mesh's own space. The dot products swap y and z: an offset of (1, 2, 3) becomes (1, 3, 2).
const char* const kWaterRefl2Vertex =
    WATER_VERTEX_BEGIN
    "    texCoord = dl_MultiTexCoord5.xy;\n"
    "}\n";

// Takes the environment coordinates from unit 1, without the `time` shift that waterTex1 receives,
// so that picture stays still while the ripples slide across it.
const char* const kWaterReflVertex =
    WATER_VERTEX_BEGIN
    "    texCoord = dl_MultiTexCoord1.xy;\n"
    "}\n";

// Reflection and refraction, distorted by the moving du/dv map, mixed by a
// Fresnel term and the depth map; the specular highlight is added by main().
#define WATER_FRAGMENT_SUM \
    "uniform sampler2D water_normalmap;\n" \
    "uniform sampler2D water_reflection;\n" \
    "uniform sampler2D water_refraction;\n" \
    "uniform sampler2D water_dudvmap;\n" \
    "uniform sampler2D water_depthmap;\n" \
    "uniform sampler2D water_envmap;\n" \
    "uniform vec4 waterColor;\n" \
    "uniform float fade;\n" \
    "in vec4 waterTex0;\n" \
    "in vec4 waterTex1;\n" \
    "in vec4 waterTex2;\n" \
    "in vec4 waterTex3;\n" \
    "in vec4 waterTex4;\n" \
    "in vec2 texCoord;\n" \
    "const vec4 sca = vec4(0.005, 0.005, 0.005, 0.005);\n" \
    "const vec4 sca2 = vec4(0.02, 0.02, 0.02, 0.02);\n" \
    "const vec4 tscale = vec4(0.25, 0.25, 0.25, 0.25);\n" \
    "const vec4 two = vec4(2.0, 2.0, 2.0, 1.0);\n" \
    "const vec4 mone = vec4(-1.0, -1.0, -1.0, 1.0);\n" \
    "const vec4 ofive = vec4(0.5, 0.5, 0.5, 1.0);\n" \
    "const float exponent = 64.0;\n" \
    "float specular;\n" \
    "vec4 waterSum()\n" \
    "{\n" \
    "    vec4 lightTS = normalize(waterTex0);\n" \
    "    vec4 viewt = normalize(waterTex4);\n" \
    "    vec4 disdis = texture(water_dudvmap, (waterTex2 * tscale).xy);\n" \
    "    vec2 q = (waterTex1 + disdis * sca2).xy;\n" \
    "    vec4 fdist = normalize(texture(water_dudvmap, q) * two + mone) * sca;\n" \
    "    vec4 vNorm = normalize((texture(water_normalmap, q) - ofive) * two);\n" \
    "    vec4 proj = (waterTex3 / waterTex3.w + 1.0) * 0.5;\n" \
    "    vec2 s = clamp(proj + fdist, 0.001, 0.999).xy;\n" \
    "    vec4 refl = texture(water_reflection, s);\n" \
    "    vec4 refr = texture(water_refraction, s);\n" \
    "    vec4 wdepth = vec4(pow(texture(water_depthmap, s).x, 4.0));\n" \
    "    vec4 invdepth = 1.0 - wdepth;\n" \
    "    vec4 vRef = normalize(reflect(-lightTS, vNorm));\n" \
    "    specular = pow(max(0.0, dot(viewt, vRef)), exponent);\n" \
    "    vec4 invfres = vec4(dot(vNorm, viewt));\n" \
    "    vec4 fres = 1.0 - invfres;\n" \
    "    refr = refr * invfres * invdepth + waterColor * wdepth * invfres;\n" \
    "    refl = refl * fres;\n" \
    "    return refr + refl;\n" \
    "}\n"

// waterSum() must run first, because it also sets the global `specular`. The environment picture
// masks only the highlight, so where its red is 0 the water still shows. Looking straight along
// the ripple normal gives full refraction and no reflection. The depth value enters as its fourth
// power, so 0.5 counts as only 0.0625 towards waterColor.
const char* const kWaterRefl2Fragment =
    WATER_FRAGMENT_SUM
    "void main()\n"
    "{\n"
    "    vec4 sum = waterSum();\n"
    "    dl_FragColor = sum + fade * specular * texture(water_envmap, texCoord).r;\n"
    "}\n";

// Here the environment picture scales the water as well as the highlight. With a sum of 0.6, a
// highlight of 0.2 and red 0.5 this gives 0.4, where kWaterRefl2Fragment gives 0.7; a red of 0
// makes the water black.
const char* const kWaterReflFragment =
    WATER_FRAGMENT_SUM
    "void main()\n"
    "{\n"
    "    vec4 sum = waterSum();\n"
    "    dl_FragColor = (sum + fade * specular) * texture(water_envmap, texCoord).r;\n"
    "}\n";

#undef WATER_VERTEX_BEGIN
#undef WATER_FRAGMENT_SUM

}  // namespace shader_texts
