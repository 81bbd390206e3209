// The lit and projected 3D programs of the shader catalogue.
#include "gpu/shader_texts.h"

namespace shader_texts {

// Every vertex is pushed along its normal by a wobble that runs over the surface.
const char* const kKappaleVertex = R"(
uniform float wobble;
uniform vec3 lightDir;
varying vec4 fragmentvalo;
void main()
{
    vec3 n = normalize(gl_NormalMatrix * gl_Normal);
    float l = max(dot(n, normalize(lightDir)), 0.0);
    float l2 = l * l * l * 0.5;
    fragmentvalo = gl_Color * l + vec4(1.0, 1.0, 1.0, 0.0) * l2;
    float push = 0.05 + 0.4 * cos(length(gl_Vertex) * 5.0 + wobble * 251.0) * cos(wobble * 46.0 + gl_Vertex.y * 2.0);
    vec4 moved = gl_Vertex + push * vec4(gl_Normal, 0.0);
    gl_Position = gl_ModelViewProjectionMatrix * moved;
    gl_TexCoord[0] = gl_MultiTexCoord0;
}
)";

// The lighting is finished per vertex and merely interpolated here: vertex colour times the
// diffuse term, plus white at half that term's cube. A diffuse term of 0.5 adds 0.0625 and one of
// 1 adds 0.5, so the white shows mainly where the surface faces the light.
const char* const kKappaleFragment = R"(
varying vec4 fragmentvalo;
void main()
{
    gl_FragColor = fragmentvalo;
}
)";

// scale sets both how tightly the wave is packed along y and how far it pushes, up to 4 * scale
// along the normal; at 0 the shape is undisturbed. At scale 1 and y 20 the push is 4 * sin(1.5),
// about 3.99. The light is compared with an eye-space normal, so lightDir must be in eye space
// too.
const char* const kSynkkaVertex = R"(
uniform float scale;
uniform float time;
uniform vec3 lightDir;
varying vec4 lcolor;
varying vec2 coord0;
void main()
{
    vec3 n = normalize(gl_NormalMatrix * gl_Normal);
    lcolor = vec4(1.0, 1.0, 1.0, 1.0) * max(dot(n, normalize(lightDir)), 0.0);
    coord0 = gl_MultiTexCoord0.xy;
    float wave = sin(scale * gl_Vertex.y * 0.075);
    gl_Position = gl_ModelViewProjectionMatrix * (gl_Vertex + wave * 4.0 * vec4(gl_Normal * scale, 0.0));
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
varying vec4 lcolor;
varying vec2 coord0;
void main()
{
    vec4 col = texture2D(tex0, coord0) * (0.45 + 0.55 * lcolor);
    gl_FragColor = vec4(col.rgb, 1.0);
}
)";

const char* const kJytkyVertex = R"(
uniform vec3 lightDir;
uniform float pos;
varying vec4 lcolor;
varying vec2 coord;
varying vec2 coord2;
varying vec4 shadowTexCoord;
void main()
{
    vec3 n = normalize(gl_NormalMatrix * gl_Normal);
    lcolor = vec4(1.0, 1.0, 1.0, 1.0) * max(dot(n, normalize(lightDir)), 0.0);
    coord = gl_MultiTexCoord0.xy * 4.0;
    coord2 = gl_MultiTexCoord0.xy * 2.0;
    float wave = sin(pos * gl_Vertex.y * 1.075 + 1.0);
    gl_Position = gl_ModelViewProjectionMatrix * (gl_Vertex + wave * 2.0 * vec4(gl_Normal, 0.0));
    shadowTexCoord = gl_TextureMatrix[0] * gl_ModelViewMatrix * gl_Vertex;
}
)";

// Red of the first texture masks the second, and the product times 5 is capped at 1 before
// lighting: 0.5 * 0.3 * 5 gives 0.75, while 0.5 * 0.5 * 5 is cut to 1. Full shadow keeps 30 per
// cent of the light. The alpha uniform dims the colour; the written alpha is the shadow factor.
const char* const kJytkyFragment = R"(
uniform float alpha;
uniform sampler2D texunit0;
uniform sampler2D texunit1;
uniform sampler2DShadow shadowMap;
varying vec4 lcolor;
varying vec2 coord;
varying vec2 coord2;
varying vec4 shadowTexCoord;
void main()
{
    vec4 col = texture2D(texunit0, coord);
    vec4 col2 = texture2D(texunit1, coord2);
    vec4 final = alpha * lcolor * min(vec4(1.0, 1.0, 1.0, 1.0), col2 * col.r * 5.0);
    float shadow = max(0.3, shadow2DProj(shadowMap, shadowTexCoord).r);
    gl_FragColor = shadow * vec4(final.rgb, 1.0);
}
)";

// rcolor is passed on for fragment stages that never came to read it.
const char* const kLightFadeVertex = R"(
uniform vec3 lightDir;
varying vec4 rcolor;
varying vec4 lcolor;
varying vec2 coord;
void main()
{
    rcolor = gl_Color;
    vec3 n = normalize(gl_NormalMatrix * gl_Normal);
    coord = gl_MultiTexCoord0.xy;
    lcolor = min(vec4(1.0, 1.0, 1.0, 1.0),
                 vec4(0.1, 0.1, 0.1, 1.0) + vec4(1.0, 1.0, 1.0, 1.0) * max(dot(n, normalize(lightDir)), 0.0));
    gl_Position = ftransform();
}
)";

// The gradient's red decides when a spot vanishes. With value 0.4 and value2 0.8, red 0.3 leaves
// the picture whole, 0.6 mixes it evenly with black, and 0.8 discards the fragment, so it fades to
// black before it opens a hole. Red of exactly 0 is discarded at once. A discarded fragment writes
// no depth either, so what lies behind can show.
const char* const kLightFadeFragment = R"(
uniform sampler2D tex;
uniform sampler2D gradient;
uniform float value;
uniform float value2;
varying vec4 lcolor;
varying vec2 coord;
void main()
{
    float lo = value;
    float hi = value2;
    if (hi < lo)
        hi = lo;
    vec4 a = texture2D(tex, coord);
    vec4 g = texture2D(gradient, coord);
    float t = smoothstep(lo, hi, g.r);
    if (g.r == 0.0 || t > 0.99)
        discard;
    gl_FragColor = lcolor * mix(a, vec4(0.0, 0.0, 0.0, 1.0), t);
}
)";

// Both varyings take unit 0's coordinate, so one coordinate per vertex is enough for the two
// textures.
const char* const kFloor1Vertex = R"(
varying vec2 coord0;
varying vec2 coord1;
void main()
{
    coord0 = gl_MultiTexCoord0.xy;
    coord1 = gl_MultiTexCoord0.xy;
    gl_Position = ftransform();
}
)";

// The second texture acts as a light map through its red channel: 1 leaves the first texture
// unchanged, 0 gives black with alpha 0.
const char* const kFloor1Fragment = R"(
uniform sampler2D tex0;
uniform sampler2D tex1;
varying vec2 coord0;
varying vec2 coord1;
void main()
{
    gl_FragColor = texture2D(tex0, coord0) * texture2D(tex1, coord1).r;
}
)";

// In eye space the camera sits at the origin, so the vertex position is also the viewing ray;
// reflect needs a unit normal but takes a ray of any length. A ray (0, 0, -1) on a normal (0, 0,
// 1) comes back as (0, 0, 1). The result stays in eye space, so the cube map is read relative to
// the camera, not to the world.
const char* const kCubereflectVertex = R"(
varying vec3 reflectVector;
void main()
{
    vec3 e = (gl_ModelViewMatrix * gl_Vertex).xyz;
    vec3 n = normalize(gl_NormalMatrix * gl_Normal);
    reflectVector = reflect(e, n);
    gl_Position = gl_ModelViewProjectionMatrix * gl_Vertex;
}
)";

// A cube map lookup uses the direction and ignores the length, so the interpolated vector needs no
// normalising.
const char* const kCubereflectFragment = R"(
uniform samplerCube cubemap;
varying vec3 reflectVector;
void main()
{
    gl_FragColor = textureCube(cubemap, reflectVector);
}
)";

// EyeDir is the vertex position in eye space and is subtracted from lightPos, which must therefore
// be in eye space as well. It is passed on unnormalised so that it interpolates linearly across
// the triangle.
const char* const kEnvMapReflectionVertex = R"(
uniform vec3 lightPos;
varying vec3 Normal;
varying vec3 EyeDir;
varying float LightIntensity;
void main()
{
    gl_Position = ftransform();
    Normal = normalize(gl_NormalMatrix * gl_Normal);
    EyeDir = (gl_ModelViewMatrix * gl_Vertex).xyz;
    LightIntensity = max(dot(normalize(lightPos - EyeDir), Normal), 0.0);
}
)";

// The reflection's direction picks a point of a latitude-longitude picture.
const char* const kEnvMapReflectionFragment = R"(
uniform vec3 color;
uniform float mixRatio;
uniform sampler2D envMap;
varying vec3 Normal;
varying vec3 EyeDir;
varying float LightIntensity;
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
    vec3 env = texture2D(envMap, index).rgb;
    gl_FragColor = vec4(mix(env, LightIntensity * color, mixRatio), 1.0);
}
)";

// The projected programs expect texture matrix 0 to hold the light's projection.
// They hand the vertex colour on, since their fragment stages multiply by it.
const char* const kShadowmapVertex = R"(
varying vec4 shadowCoord;
void main()
{
    gl_Position = ftransform();
    shadowCoord = gl_TextureMatrix[0] * gl_ModelViewMatrix * gl_Vertex;
    gl_FrontColor = gl_Color;
}
)";

// shadow2DProj divides by the last component itself, so the coordinate arrives undivided. The
// depth texture needs its compare mode switched on, or the result is undefined. A lit fragment
// yields 1 and a shadowed one 0, which multiplies alpha too.
const char* const kShadowmapFragment = R"(
uniform sampler2DShadow shadowMap;
varying vec4 shadowCoord;
void main()
{
    gl_FragColor = shadow2DProj(shadowMap, shadowCoord).r * gl_Color;
}
)";

// The texture coordinate is passed on without a matrix, because texture matrix 0 is taken up by
// the light's projection and would distort it.
const char* const kShadowmapTexVertex = R"(
varying vec4 shadowCoord;
varying vec2 texCoord;
void main()
{
    gl_Position = ftransform();
    shadowCoord = gl_TextureMatrix[0] * gl_ModelViewMatrix * gl_Vertex;
    texCoord = gl_MultiTexCoord0.xy;
    gl_FrontColor = gl_Color;
}
)";

// Full shadow gives zero in all four channels, as there is no ambient share here; light for the
// shadowed parts has to come from elsewhere.
const char* const kShadowmapTexFragment = R"(
uniform sampler2D texture0;
uniform sampler2DShadow shadowMap;
varying vec4 shadowCoord;
varying vec2 texCoord;
void main()
{
    gl_FragColor = shadow2DProj(shadowMap, shadowCoord).r * texture2D(texture0, texCoord) * gl_Color;
}
)";

// Hands on no vertex colour, since kLightrayFragment tints with a constant instead.
const char* const kLightrayVertex = R"(
varying vec4 shadowCoord;
void main()
{
    shadowCoord = gl_TextureMatrix[0] * gl_ModelViewMatrix * gl_Vertex;
    gl_Position = ftransform();
}
)";

// One coordinate serves both lookups, so the caustic pattern is cast from the light along with the
// shadow. The factor of about 0.102 keeps a single layer faint: drawn additively, roughly ten
// fully lit layers add up to full brightness.
const char* const kLightrayFragment = R"(
uniform sampler2D caustic;
uniform sampler2DShadow shadowMap;
varying vec4 shadowCoord;
void main()
{
    vec4 light = texture2DProj(caustic, shadowCoord * 24.0);
    float shadow = shadow2DProj(shadowMap, shadowCoord).r;
    gl_FragColor = light * shadow * vec4(0.102065, 0.102065, 0.1020790565, 1.0);
}
)";

// These macros expand to string literals that the compiler joins to their neighbours, so no comma
// may stand between the pieces. A varying read by LIGHT0_FRAGMENT_TERM must be declared here with
// the same type, or the program will not link.
#define LIGHT0_VERTEX_VARYINGS \
    "varying vec3 normal;\n" \
    "varying vec4 epos;\n" \
    "varying vec3 lightDir;\n" \
    "varying float dist;\n" \
    "varying vec3 halfVector;\n" \
    "varying vec4 diffuse;\n" \
    "varying vec4 ambient;\n" \
    "varying vec4 ambientGlobal;\n"

// Belongs inside main() and declares a local called aux, so that name is taken there. OpenGL keeps
// light positions in eye space, which is why epos can be subtracted directly. The light must be
// positional, with w of 1, for dist to be a true distance. dist is measured at the vertices and
// interpolated between them.
#define LIGHT0_VERTEX_STATEMENTS \
    "    normal = normalize(gl_NormalMatrix * gl_Normal);\n" \
    "    epos = gl_ModelViewMatrix * gl_Vertex;\n" \
    "    vec3 aux = (gl_LightSource[0].position - epos).xyz;\n" \
    "    lightDir = normalize(aux);\n" \
    "    dist = length(aux);\n" \
    "    halfVector = normalize(gl_LightSource[0].halfVector.xyz);\n" \
    "    diffuse = gl_FrontMaterial.diffuse * gl_LightSource[0].diffuse;\n" \
    "    ambient = gl_FrontMaterial.ambient * gl_LightSource[0].ambient;\n" \
    "    ambientGlobal = gl_LightModel.ambient * gl_FrontMaterial.ambient;\n"

// Light 0 of the fixed-function state, attenuated with the distance the
// vertex stage measured; the normal is interpolated and not renormalised.
#define LIGHT0_FRAGMENT_TERM \
    "varying vec3 normal;\n" \
    "varying vec4 epos;\n" \
    "varying float dist;\n" \
    "varying vec4 ambientGlobal;\n" \
    "vec4 lightTerm()\n" \
    "{\n" \
    "    vec3 L = normalize(gl_LightSource[0].position.xyz - epos.xyz);\n" \
    "    vec3 E = normalize(-epos.xyz);\n" \
    "    vec3 R = normalize(-reflect(L, normal));\n" \
    "    float atten = 1.0 / (gl_LightSource[0].constantAttenuation\n" \
    "                       + gl_LightSource[0].linearAttenuation * dist\n" \
    "                       + gl_LightSource[0].quadraticAttenuation * dist * dist);\n" \
    "    vec4 Iamb = gl_LightSource[0].ambient * gl_FrontMaterial.ambient;\n" \
    "    vec4 Idiff = gl_LightSource[0].diffuse * max(dot(normal, L), 0.0) * gl_FrontMaterial.diffuse;\n" \
    "    vec4 Ispec = gl_FrontMaterial.specular * pow(max(dot(R, E), 0.0), 0.3 * gl_FrontMaterial.shininess);\n" \
    "    return gl_FrontMaterial.emission + Iamb + atten * (gl_FrontMaterial.ambient + Idiff + Ispec);\n" \
    "}\n"

// Adds a texture coordinate from unit 0 to the shared light 0 set-up, for the texture that
// kLightpointFragment multiplies in.
const char* const kLightpointVertex =
    LIGHT0_VERTEX_VARYINGS
    "varying vec2 coord;\n"
    "void main()\n"
    "{\n"
    LIGHT0_VERTEX_STATEMENTS
    "    coord = gl_MultiTexCoord0.xy;\n"
    "    gl_Position = ftransform();\n"
    "}\n";

// The macro stands before main() because GLSL requires a function to be declared before its call.
// Emission and the light's ambient share escape attenuation, while the material's ambient, diffuse
// and specular parts fall off: with constant 1, linear 0 and quadratic 0.25, a distance of 2
// halves them. The texture then scales the whole sum, emission included.
const char* const kLightpointFragment =
    "uniform sampler2D tex;\n"
    "varying vec2 coord;\n"
    LIGHT0_FRAGMENT_TERM
    "void main()\n"
    "{\n"
    "    gl_FragColor = lightTerm() * texture2D(tex, coord);\n"
    "}\n";

// The untextured counterpart of kLightpointVertex, so drawing needs no texture coordinates.
const char* const kLightambientpointVertex =
    LIGHT0_VERTEX_VARYINGS
    "void main()\n"
    "{\n"
    LIGHT0_VERTEX_STATEMENTS
    "    gl_Position = ftransform();\n"
    "}\n";

const char* const kLightambientpointFragment =
    LIGHT0_FRAGMENT_TERM
    "void main()\n"
    "{\n"
    "    gl_FragColor = lightTerm() * ambientGlobal;\n"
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
    "varying vec4 waterTex0;\n" \
    "varying vec4 waterTex1;\n" \
    "varying vec4 waterTex2;\n" \
    "varying vec4 waterTex3;\n" \
    "varying vec4 waterTex4;\n" \
    "varying vec2 texCoord;\n" \
    "void main()\n" \
    "{\n" \
    "    vec4 tangent = vec4(1.0, 0.0, 0.0, 0.0);\n" \
    "    vec4 norm = vec4(0.0, 1.0, 0.0, 0.0);\n" \
    "    vec4 binormal = vec4(0.0, 0.0, 1.0, 0.0);\n" \
    "    vec4 t = viewpos - gl_Vertex;\n" \
    "    waterTex4 = vec4(dot(t, tangent), dot(t, binormal), dot(t, norm), 0.0);\n" \
    "    t = lightpos - gl_Vertex;\n" \
    "    waterTex0 = vec4(dot(t, tangent), dot(t, binormal), dot(t, norm), 0.0);\n" \
    "    waterTex1 = gl_MultiTexCoord1 + vec4(0.0, -time, 0.0, 0.0);\n" \
    "    waterTex2 = gl_MultiTexCoord2 + vec4(0.0, -time2, 0.0, 0.0);\n" \
    "    waterTex3 = gl_ModelViewProjectionMatrix * gl_Vertex;\n" \
    "    gl_Position = ftransform();\n"

// WATER_VERTEX_BEGIN leaves main() open, so the closing brace has to follow here. viewpos and
// lightpos are compared with the raw gl_Vertex and must be in the water's object space. The
// environment picture has its own coordinate on unit 5, beside those for the ripples on units 1
// and 2, which time and time2 scroll downwards: 0.5 at time 0.1 becomes 0.4.
const char* const kWaterRefl2Vertex =
    WATER_VERTEX_BEGIN
    "    texCoord = gl_MultiTexCoord5.xy;\n"
    "}\n";

// Reuses unit 1's coordinate for the environment picture but without the time shift, so that
// picture stays still while the ripples move across it.
const char* const kWaterReflVertex =
    WATER_VERTEX_BEGIN
    "    texCoord = gl_MultiTexCoord1.xy;\n"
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
    "varying vec4 waterTex0;\n" \
    "varying vec4 waterTex1;\n" \
    "varying vec4 waterTex2;\n" \
    "varying vec4 waterTex3;\n" \
    "varying vec4 waterTex4;\n" \
    "varying vec2 texCoord;\n" \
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
    "    vec4 disdis = texture2D(water_dudvmap, (waterTex2 * tscale).xy);\n" \
    "    vec2 q = (waterTex1 + disdis * sca2).xy;\n" \
    "    vec4 fdist = normalize(texture2D(water_dudvmap, q) * two + mone) * sca;\n" \
    "    vec4 vNorm = normalize((texture2D(water_normalmap, q) - ofive) * two);\n" \
    "    vec4 proj = (waterTex3 / waterTex3.w + 1.0) * 0.5;\n" \
    "    vec2 s = clamp(proj + fdist, 0.001, 0.999).xy;\n" \
    "    vec4 refl = texture2D(water_reflection, s);\n" \
    "    vec4 refr = texture2D(water_refraction, s);\n" \
    "    vec4 wdepth = vec4(pow(texture2D(water_depthmap, s).x, 4.0));\n" \
    "    vec4 invdepth = 1.0 - wdepth;\n" \
    "    vec4 vRef = normalize(reflect(-lightTS, vNorm));\n" \
    "    specular = pow(max(0.0, dot(viewt, vRef)), exponent);\n" \
    "    vec4 invfres = vec4(dot(vNorm, viewt));\n" \
    "    vec4 fres = 1.0 - invfres;\n" \
    "    refr = refr * invfres * invdepth + waterColor * wdepth * invfres;\n" \
    "    refl = refl * fres;\n" \
    "    return refr + refl;\n" \
    "}\n"

// waterSum() also sets the global specular, so it is called in its own statement before specular
// is read; within one expression the order would not be certain. The environment's red masks the
// highlight alone, and the water stays visible where it is 0. The exponent of 64 keeps the
// highlight small: an alignment of 0.99 leaves 0.53 and one of 0.95 only 0.04.
const char* const kWaterRefl2Fragment =
    WATER_FRAGMENT_SUM
    "void main()\n"
    "{\n"
    "    vec4 sum = waterSum();\n"
    "    gl_FragColor = sum + fade * specular * texture2D(water_envmap, texCoord).r;\n"
    "}\n";

// Here the environment's red scales the whole result, so the water turns black with it. Inside the
// sum, the angle between ripple and view shares out the light: seen head-on the refraction counts
// fully, at a grazing angle the reflection takes over. The depth value is raised to the fourth
// power, so waterColor replaces the refraction late: 0.5 gives 0.06 and 0.9 gives 0.66. Clamping
// the distorted screen coordinate to 0.001 and 0.999 keeps the lookups inside the pictures.
const char* const kWaterReflFragment =
    WATER_FRAGMENT_SUM
    "void main()\n"
    "{\n"
    "    vec4 sum = waterSum();\n"
    "    gl_FragColor = (sum + fade * specular) * texture2D(water_envmap, texCoord).r;\n"
    "}\n";

#undef WATER_VERTEX_BEGIN
#undef WATER_FRAGMENT_SUM

}  // namespace shader_texts
