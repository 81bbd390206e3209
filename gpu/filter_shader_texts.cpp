// The image filters of the shader catalogue.
#include "gpu/shader_texts.h"

namespace shader_texts {

// Tex_coord is declared for fragment stages that never came to read it.
const char* const kPassThroughVertex = R"(
out vec2 Tex_coord;
out vec4 texCoord0;
void main()
{
    gl_Position = dl_ModelViewProjectionMatrix * dl_Vertex;
    texCoord0 = dl_MultiTexCoord0;
}
)";

// Writes only the x and y of unit 0's coordinates. The stages are linked by name, so a fragment
// text paired with this one must read `coord` as a vec2.
const char* const kOneCoordinateVertex = R"(
out vec2 coord;
void main()
{
    coord = dl_MultiTexCoord0.xy;
    gl_Position = dl_ModelViewProjectionMatrix * dl_Vertex;
}
)";

// Gives the same result as kOneCoordinateVertex: the two assignments do not depend on each other,
// so their order changes nothing.
const char* const kOneCoordinateVertexPositionFirst = R"(
out vec2 coord;
void main()
{
    gl_Position = dl_ModelViewProjectionMatrix * dl_Vertex;
    coord = dl_MultiTexCoord0.xy;
}
)";

// The second picture gets its own coordinates from unit 1, so the drawing code must set units 0
// and 1 for every vertex.
const char* const kTwoCoordinateVertex = R"(
out vec2 coord;
out vec2 coord2;
void main()
{
    coord = dl_MultiTexCoord0.xy;
    coord2 = dl_MultiTexCoord1.xy;
    gl_Position = dl_ModelViewProjectionMatrix * dl_Vertex;
}
)";

// Extends the two-coordinate text with unit 2, for a fragment stage such as kDisplace3Fragment
// that reads three independent coordinates.
const char* const kThreeCoordinateVertex = R"(
out vec2 coord;
out vec2 coord2;
out vec2 coord3;
void main()
{
    coord = dl_MultiTexCoord0.xy;
    coord2 = dl_MultiTexCoord1.xy;
    coord3 = dl_MultiTexCoord2.xy;
    gl_Position = dl_ModelViewProjectionMatrix * dl_Vertex;
}
)";

// Unit 1's coordinates act as a direction here, not a position: the second picture starts on the
// first and slides along it. From (0.5, 0.5) with direction (1, 0) and liuku 0.25, coord2 is
// (0.75, 0.5).
const char* const kSlidingVertex = R"(
uniform float liuku;
out vec2 coord;
out vec2 coord2;
void main()
{
    coord = dl_MultiTexCoord0.xy;
    coord2 = coord + dl_MultiTexCoord1.xy * liuku;
    gl_Position = dl_ModelViewProjectionMatrix * dl_Vertex;
}
)";

// Works out the five blur positions per vertex and lets interpolation carry them, so the fragment
// stage does no coordinate arithmetic. With x = 0.5 and xoff = 0.01 the taps lie at 0.48, 0.49,
// 0.50, 0.51 and 0.52.
const char* const kHorizontalTapsVertex = R"(
uniform float xoff;
out vec2 pos0;
out vec2 pos1;
out vec2 pos2;
out vec2 pos3;
out vec2 pos4;
void main()
{
    vec2 st = dl_MultiTexCoord0.xy;
    vec2 d = vec2(xoff, 0.0);
    pos0 = st - 2.0 * d;
    pos1 = st - d;
    pos2 = st;
    pos3 = st + d;
    pos4 = st + 2.0 * d;
    gl_Position = dl_ModelViewProjectionMatrix * dl_Vertex;
}
)";

// The same taps along y. The output names match kHorizontalTapsVertex, so either text can be
// linked with either blur fragment.
const char* const kVerticalTapsVertex = R"(
uniform float yoff;
out vec2 pos0;
out vec2 pos1;
out vec2 pos2;
out vec2 pos3;
out vec2 pos4;
void main()
{
    vec2 st = dl_MultiTexCoord0.xy;
    vec2 d = vec2(0.0, yoff);
    pos0 = st - 2.0 * d;
    pos1 = st - d;
    pos2 = st;
    pos3 = st + d;
    pos4 = st + 2.0 * d;
    gl_Position = dl_ModelViewProjectionMatrix * dl_Vertex;
}
)";

// The weights add up to 1.2: every pass brightens by a fifth, which the glow relies on.
const char* const kBrighteningBlurFragment = R"(
uniform sampler2D tex;
uniform float alpha;
in vec2 pos0;
in vec2 pos1;
in vec2 pos2;
in vec2 pos3;
in vec2 pos4;
void main()
{
    vec4 col = 0.1 * texture(tex, pos0)
             + 0.25 * texture(tex, pos1)
             + 0.5 * texture(tex, pos2)
             + 0.25 * texture(tex, pos3)
             + 0.1 * texture(tex, pos4);
    dl_FragColor = col * alpha;
}
)";

// These weights add up to 1.0, so an even area keeps its brightness when alpha is 1. The picture's
// own alpha is dropped: the output's alpha is the uniform itself.
const char* const kNormalisedBlurFragment = R"(
uniform sampler2D tex;
uniform float alpha;
in vec2 pos0;
in vec2 pos1;
in vec2 pos2;
in vec2 pos3;
in vec2 pos4;
void main()
{
    vec4 col = 0.1 * texture(tex, pos0)
             + 0.2 * texture(tex, pos1)
             + 0.4 * texture(tex, pos2)
             + 0.2 * texture(tex, pos3)
             + 0.1 * texture(tex, pos4);
    dl_FragColor = vec4(col.rgb, 1.0) * alpha;
}
)";

const char* const kDarkenFragment = R"(
uniform sampler2D tex;
uniform float alpha;
in vec2 coord;
void main()
{
    vec4 p = texture(tex, coord);
    dl_FragColor = p * p * alpha;
}
)";

// Both pictures are read at the same coordinate, so they line up even when their sizes differ.
// With 0.4 in the first, 0.6 in the second and glow_amount 0.5 the result is 0.7.
const char* const kGlowcFragment = R"(
uniform sampler2D texunit0;
uniform sampler2D texunit1;
uniform float glow_amount;
in vec2 coord;
void main()
{
    dl_FragColor = texture(texunit0, coord) + texture(texunit1, coord) * glow_amount;
}
)";

// The fixed weights add up to 1, so at alpha 1 the mix never exceeds the brighter picture: 1.0 and
// 0.5 give 0.2 + 0.4 = 0.6.
const char* const kKristalliFragment = R"(
uniform sampler2D texunit0;
uniform sampler2D texunit1;
uniform float alpha;
in vec2 coord;
in vec2 coord2;
void main()
{
    dl_FragColor = (0.2 * texture(texunit0, coord) + 0.8 * texture(texunit1, coord2)) * alpha;
}
)";

const char* const kSynkkataustaFragment = R"(
uniform sampler2D texunit0;
uniform sampler2D texunit1;
uniform float displace_amountx;
uniform float displace_amounty;
uniform float alpha;
in vec2 coord;
in vec2 coord2;
void main()
{
    vec2 offset = texture(texunit1, coord2).xy * vec2(displace_amountx, displace_amounty);
    dl_FragColor = texture(texunit0, coord + offset) * alpha;
}
)";

// One amount serves both axes: red 1.0 and green 0.5 with displace_amount 0.2 shift the lookup by
// (0.2, 0.1).
const char* const kDisplaceFragment = R"(
uniform sampler2D texunit0;
uniform sampler2D texunit1;
uniform float displace_amount;
uniform float alpha;
in vec2 coord;
in vec2 coord2;
void main()
{
    dl_FragColor = texture(texunit0, coord + texture(texunit1, coord2).xy * displace_amount) * alpha;
}
)";

// For map values from 0 to 1 the sine limits the shift to about 0.84 of displace_amount. The third
// picture acts as a mask, and only rgb gets the gain of five: 0.2 under a mask of 0.5 at alpha 1
// becomes 0.5.
const char* const kDisplace3Fragment = R"(
uniform sampler2D texunit0;
uniform sampler2D texunit1;
uniform sampler2D texunit2;
uniform float displace_amount;
uniform float alpha;
uniform float fadepaske;
in vec2 coord;
in vec2 coord2;
in vec2 coord3;
void main()
{
    vec2 offs = texture(texunit1, coord2).xy;
    vec4 col = texture(texunit0, coord + sin(offs) * displace_amount);
    col = col * alpha * texture(texunit2, coord3);
    col.rgb = col.rgb * 5.0;
    dl_FragColor = col * fadepaske;
}
)";

// Splits the colour into length and direction. Contrast stretches the length around 0.866, half of
// white's 1.73, while saturate bends the direction. Adding 0.01 keeps black from reaching
// normalize() as a zero vector, and the lower clamp of 0.05 keeps the length above zero.
const char* const kColorFragment = R"(
uniform sampler2D tex;
uniform float saturate;
uniform float brightness;
uniform float contrast;
const vec3 weight = vec3(1.0, 1.0, 1.0);
in vec4 texCoord0;
void main()
{
    vec3 rgb = texture(tex, texCoord0.xy).rgb;
    float x = length(rgb);
    rgb = pow(rgb + 0.01, vec3(saturate));
    dl_FragColor.rgb = clamp(0.866 + contrast * (x - 0.866), 0.05, 1.73) * normalize(rgb * weight) * brightness;
}
)";

// The phases and amplitudes cross over: yphase and xamp move the first coordinate.
const char* const kSindistortFragment = R"(
uniform sampler2D tex;
uniform float xfreq;
uniform float yfreq;
uniform float xphase;
uniform float yphase;
uniform float xamp;
uniform float yamp;
in vec4 texCoord0;
void main()
{
    vec2 uv = texCoord0.xy;
    float xdiv = 3.14159 * xfreq;
    float ydiv = 3.14159 * yfreq;
    float a = yphase + uv.x + sin(uv.y * xdiv) * xamp;
    float b = xphase + uv.y + sin(uv.x * ydiv) * yamp;
    if (a < 0.0 || a > 1.0 || b < 0.0 || b > 1.0)
        dl_FragColor = vec4(1.0, 1.0, 1.0, 0.0);
    else
        dl_FragColor = texture(tex, vec2(a, b));
}
)";

// Each channel runs through `times` half waves as it goes from 0 to 1: with times = 2, 0.25 gives
// 1 and 0.5 gives about 0. Red never drops below 0.55. `times` is a divisor and must not be 0.
const char* const kChromeFragment = R"(
uniform sampler2D tex;
uniform int times;
in vec4 texCoord0;
void main()
{
    vec4 col = texture(tex, texCoord0.xy);
    float period = 1.0 / float(times);
    col.r = max(abs(sin(3.14159 * col.r / period)), 0.55);
    col.g = abs(sin(3.14159 * col.g / period));
    col.b = abs(sin(3.14159 * col.b / period));
    dl_FragColor = col;
}
)";

// The one-texel step assumes a 512-wide picture whatever the real size.
const char* const kLapFragment = R"(
uniform sampler2D tex;
in vec4 texCoord0;
const float off = 1.0 / 512.0;
vec4 s(float i, float j)
{
    return texture(tex, texCoord0.xy + vec2(i * off, j * off));
}
void main()
{
    vec4 sobelX = s(-1.0, -1.0) + 2.0 * s(-1.0, 0.0) + s(-1.0, 1.0)
                - s(1.0, -1.0) - 2.0 * s(1.0, 0.0) - s(1.0, 1.0);
    vec4 sobelY = s(-1.0, -1.0) + 2.0 * s(0.0, -1.0) + s(1.0, -1.0)
                - s(-1.0, 1.0) - 2.0 * s(0.0, 1.0) - s(1.0, 1.0);
    vec4 e = sobelX * sobelX + sobelY * sobelY;
    float val = (e.r + e.g + e.b) / 1.0;
    dl_FragColor = vec4(val, val, val, 0.0);
}
)";

// Blends each channel with its negative: 0 keeps the picture, 1 inverts it, and 0.5 turns every
// colour into the same mid grey. Alpha is scaled but not inverted.
const char* const kInvertFragment = R"(
uniform sampler2D texunit0;
uniform float invert_amount;
uniform float alpha;
in vec2 coord;
void main()
{
    vec4 col = texture(texunit0, coord);
    float k = invert_amount;
    col.rgb = col.rgb * (1.0 - k) + (1.0 - col.rgb) * k;
    dl_FragColor = col * alpha;
}
)";

// Compares the plain mean of the channels, and a mean equal to the threshold turns white. (0.2,
// 0.4, 0.6) has mean 0.4, so a threshold of 0.5 makes it black.
const char* const kBlackwhiteFragment = R"(
uniform sampler2D tex;
uniform float threshold;
in vec2 coord;
void main()
{
    vec4 col = texture(tex, coord);
    if ((col.r + col.g + col.b) / 3.0 < threshold)
        dl_FragColor = vec4(0.0, 0.0, 0.0, 1.0);
    else
        dl_FragColor = vec4(1.0, 1.0, 1.0, 1.0);
}
)";

// The gradient's red decides how early a texel fades to transparent white. With value 0.4 and
// value2 0.6, red 0.5 is half faded. smoothstep() needs value below value2.
const char* const kGradientfadeFragment = R"(
uniform sampler2D tex;
uniform sampler2D gradient;
uniform float value;
uniform float value2;
in vec2 coord;
void main()
{
    float t = smoothstep(value, value2, texture(gradient, coord).r);
    dl_FragColor = mix(texture(tex, coord), vec4(1.0, 1.0, 1.0, 0.0), t);
}
)";

// texunit0 the sharp picture, texunit1 the blurred one, texunit2 the depth.
const char* const kDepthoffieldFragment = R"(
uniform sampler2D texunit0;
uniform sampler2D texunit1;
uniform sampler2D texunit2;
uniform float near;
uniform float focus;
uniform float far;
in vec2 coord;
void main()
{
    float d = texture(texunit2, coord).r;
    float f;
    if (d < focus)
        f = 1.0 - clamp((d - near) / (focus - near), 0.0, 1.0);
    else
        f = clamp((d - focus) / (far - focus), 0.0, 1.0);
    dl_FragColor = texture(texunit1, coord) * f + texture(texunit0, coord) * (1.0 - f);
}
)";

}  // namespace shader_texts
