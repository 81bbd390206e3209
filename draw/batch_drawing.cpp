// Sends a batch to the driver: one upload each into the streaming vertex and
// index buffers, then one indexed draw per command, with the program and
// uniforms its state asks for.
#include <algorithm>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <unordered_map>

#include "draw/batch_watch.h"
#include "draw/builtin_programs.h"
#include "draw/driver_table.h"
#include "draw/layer_state.h"

namespace {

// Holds one program's uniform locations beside a record of what was last sent to it. A location is
// -1 when the program has no active uniform of that name, and the setters below skip those. OpenGL
// keeps uniform values in the program object, so the record stays true while other programs are in
// use.
struct ProgramUniforms {
    GLint modelViewProjection, modelView, projection, texture, normal, normalize;
    GLint litBaseColour, litAmbientProduct, litDiffuseProduct, light0Position, light0Direction;
    GLint lineHalfWidth, lineEndReach, lineSmooth, viewportSize;
    GLint lightModelAmbient, light0Ambient, light0Diffuse, light0Specular, light0Attenuation;
    GLint materialAmbient, materialDiffuse, materialSpecular, materialEmission, materialShininess;
    GLint oneColour;
    // Zero stands for nothing sent yet, so a state has to carry a non-zero serial to be uploaded
    // on a program's first narrow draw.
    std::uint64_t uploadedSerial = 0;
    // Kept beside the serial because an application's program can serve wide and narrow commands
    // of one state, and the line uniforms are sent for wide ones alone.
    bool uploadedWide = false;
    float uploadedColour[4] = {-1.0f, -1.0f, -1.0f, -1.0f};  // none: no clamped colour is negative
};

// One past the largest mask the tables below can hold, given that the projective-texture bit is
// the highest feature. A new feature with a higher bit has to raise this, or builtinProgram's
// assert fires.
constexpr unsigned kBuiltinVariants = DL_FEATURE_PROJECTIVE_TEXTURE << 1;

struct DriverObjects {
    GLuint vertexArray = 0;
    GLuint vertexBuffer = 0;
    GLuint indexBuffer = 0;
    GLuint builtins[kBuiltinVariants] = {};
    bool builtinFailed[kBuiltinVariants] = {};
    // Keyed by program name, for built-in and application programs alike. References into an
    // unordered_map survive later insertions, so uniformsOf can hand them out.
    std::unordered_map<GLuint, ProgramUniforms> uniforms;
};

DriverObjects objects;
DlBatchWatcher batchWatcher;

// The offset is in bytes within whatever buffer is bound to GL_ARRAY_BUFFER at the call, and the
// bound vertex array records both. Both bindings must therefore be made first. Components the
// vertex lacks read as 0, 0, 1 in y, z, w, so a two-float texture coordinate arrives in a vec4 as
// (s, t, 0, 1).
void pointAttribute(GLuint location, GLint size, std::size_t offset) {
    dlgl.EnableVertexAttribArray(location);
    dlgl.VertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, sizeof(DlVertex), reinterpret_cast<const void*>(offset));
}

// Returns the shader even when it does not compile. The failure is printed here with its log, and
// linking then fails, which is how linkedBuiltin learns of it.
GLuint compiledShader(GLenum type, const std::string& text, unsigned features) {
    const GLuint shader = dlgl.CreateShader(type);
    const char* source = text.c_str();
    // OpenGL copies the text during this call, so the pointer need not outlive it. The null length
    // array means the string ends at its terminator.
    dlgl.ShaderSource(shader, 1, &source, nullptr);
    dlgl.CompileShader(shader);
    GLint compiled = GL_FALSE;
    dlgl.GetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (!compiled) {
        char log[2048] = {};
        dlgl.GetShaderInfoLog(shader, sizeof log, nullptr, log);
        std::fprintf(stderr, "Drawing layer: the built-in %s shader (features %u) does not compile:\n%s\n",
                     type == GL_VERTEX_SHADER ? "vertex" : "fragment", features, log);
    }
    return shader;
}

// Returns 0 on failure, with nothing left to delete. On success the new program is left current;
// dlDrawBatch cannot yet have it as its bound program, so it binds it again itself.
GLuint linkedBuiltin(unsigned features) {
    const GLuint vertex = compiledShader(GL_VERTEX_SHADER, dlBuiltinVertexShader(dlLayer.api, features), features);
    const GLuint fragment =
        compiledShader(GL_FRAGMENT_SHADER, dlBuiltinFragmentShader(dlLayer.api, features), features);
    GLuint program = dlgl.CreateProgram();
    dlgl.AttachShader(program, vertex);
    dlgl.AttachShader(program, fragment);
    dlgl.LinkProgram(program);
    // An attached shader is merely marked for deletion and goes when the program does, so neither
    // outcome of the link leaks it.
    dlgl.DeleteShader(vertex);
    dlgl.DeleteShader(fragment);
    GLint linked = GL_FALSE;
    dlgl.GetProgramiv(program, GL_LINK_STATUS, &linked);
    if (!linked) {
        char log[2048] = {};
        dlgl.GetProgramInfoLog(program, sizeof log, nullptr, log);
        std::fprintf(stderr, "Drawing layer: the built-in program (features %u) does not link:\n%s\n", features, log);
        dlgl.DeleteProgram(program);
        return 0;
    }
    // The samplers read texture unit 0; a program declares at most one.
    dlgl.UseProgram(program);
    // Uniform1i acts on the current program, hence UseProgram first. Names this variant does not
    // declare give -1, which OpenGL ignores, so no checks are needed.
    dlgl.Uniform1i(dlgl.GetUniformLocation(program, "dl_Texture2D"), 0);
    dlgl.Uniform1i(dlgl.GetUniformLocation(program, "dl_TextureCube"), 0);
    dlgl.Uniform1i(dlgl.GetUniformLocation(program, "dl_CubeFacesPicture"), 0);
    return program;
}

// Builds a variant the first time a command asks for it and keeps it until dlReleaseDriverObjects.
GLuint builtinProgram(unsigned features) {
    assert(features < kBuiltinVariants);
    if (!objects.builtins[features] && !objects.builtinFailed[features]) {
        objects.builtins[features] = linkedBuiltin(features);
        // Remembering the failure stops a broken variant from being compiled and reported again
        // for each command. With asserts off, the caller gets 0 and skips the draw.
        objects.builtinFailed[features] = objects.builtins[features] == 0;
        assert(objects.builtins[features] && "a built-in shader program failed to build (see stderr)");
    }
    return objects.builtins[features];
}

// Looks the locations up once per program, since asking the driver by name for each draw would be
// slow. The returned reference is writable so that the uploaders can update the record.
ProgramUniforms& uniformsOf(GLuint program) {
    auto found = objects.uniforms.find(program);
    if (found != objects.uniforms.end()) return found->second;
    auto at = [program](const char* name) { return dlgl.GetUniformLocation(program, name); };
    ProgramUniforms u;
    u.modelViewProjection = at("dl_ModelViewProjectionMatrix");
    u.modelView = at("dl_ModelViewMatrix");
    u.projection = at("dl_ProjectionMatrix");
    u.texture = at("dl_TextureMatrix");
    u.normal = at("dl_NormalMatrix");
    u.normalize = at("dl_Normalize");
    u.litBaseColour = at("dl_LitBaseColour");
    u.litAmbientProduct = at("dl_LitAmbientProduct");
    u.litDiffuseProduct = at("dl_LitDiffuseProduct");
    u.light0Position = at("dl_Light0Position");
    u.light0Direction = at("dl_Light0Direction");
    u.lineHalfWidth = at("dl_LineHalfWidth");
    u.lineEndReach = at("dl_LineEndReach");
    u.lineSmooth = at("dl_LineSmooth");
    u.viewportSize = at("dl_ViewportSize");
    u.lightModelAmbient = at("dl_LightModelAmbient");
    u.light0Ambient = at("dl_Light0Ambient");
    u.light0Diffuse = at("dl_Light0Diffuse");
    u.light0Specular = at("dl_Light0Specular");
    u.light0Attenuation = at("dl_Light0Attenuation");
    u.materialAmbient = at("dl_MaterialAmbient");
    u.materialDiffuse = at("dl_MaterialDiffuse");
    u.materialSpecular = at("dl_MaterialSpecular");
    u.materialEmission = at("dl_MaterialEmission");
    u.materialShininess = at("dl_MaterialShininess");
    u.oneColour = at("dl_OneColour");
    return objects.uniforms.emplace(program, u).first->second;
}

// GL_FALSE means no transposing: the sixteen floats must already be in column order.
void setMatrix4(GLint location, const DlMatrix& m) {
    if (location >= 0) dlgl.UniformMatrix4fv(location, 1, GL_FALSE, m.m);
}

void setVector4(GLint location, const float* v) {
    if (location >= 0) dlgl.Uniform4fv(location, 1, v);
}

// Light 0's specular and the default material, for programs of our own.
void setFixedMaterial(const ProgramUniforms& u) {
    const float lightSpecular[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    const float ambient[4] = {0.2f, 0.2f, 0.2f, 1.0f};
    const float diffuse[4] = {0.8f, 0.8f, 0.8f, 1.0f};
    const float none[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    setVector4(u.light0Specular, lightSpecular);
    setVector4(u.materialAmbient, ambient);
    setVector4(u.materialDiffuse, diffuse);
    setVector4(u.materialSpecular, none);
    setVector4(u.materialEmission, none);
    if (u.materialShininess >= 0) dlgl.Uniform1f(u.materialShininess, 0.0f);
}

// The program must already be current, because the Uniform calls name none. The single colour is
// left out, as it belongs to the command and not the state; setOneColour sends it.
void uploadUniforms(ProgramUniforms& u, const DlDrawState& s, bool wide) {
    setMatrix4(u.modelViewProjection, s.modelViewProjection);
    setMatrix4(u.modelView, s.modelView);
    setMatrix4(u.projection, s.projection);
    setMatrix4(u.texture, s.texture);
    if (u.normal >= 0) dlgl.UniformMatrix3fv(u.normal, 1, GL_FALSE, s.normal.m);
    if (u.normalize >= 0) dlgl.Uniform1i(u.normalize, s.normalize);
    setVector4(u.litBaseColour, s.litBaseColour);
    setVector4(u.litAmbientProduct, s.litAmbientProduct);
    setVector4(u.litDiffuseProduct, s.litDiffuseProduct);
    setVector4(u.light0Position, s.light0Position);
    if (u.light0Direction >= 0) dlgl.Uniform3fv(u.light0Direction, 1, s.light0Direction);
    setVector4(u.lightModelAmbient, s.lightModelAmbient);
    setVector4(u.light0Ambient, s.light0Ambient);
    setVector4(u.light0Diffuse, s.light0Diffuse);
    if (u.light0Attenuation >= 0) dlgl.Uniform3fv(u.light0Attenuation, 1, s.light0Attenuation);
    setFixedMaterial(u);
    if (wide) {
        // Smoothing spreads the rectangle by half a pixel all round, where
        // the coverage falls from a half to nothing.
        const float reach = s.lineSmooth ? 0.5f : 0.0f;
        if (u.lineHalfWidth >= 0) dlgl.Uniform1f(u.lineHalfWidth, 0.5f * s.lineWidth + reach);
        if (u.lineEndReach >= 0) dlgl.Uniform1f(u.lineEndReach, reach);
        if (u.lineSmooth >= 0) dlgl.Uniform1i(u.lineSmooth, s.lineSmooth);
        if (u.viewportSize >= 0) dlgl.Uniform2f(u.viewportSize, s.viewportSize[0], s.viewportSize[1]);
    }
    u.uploadedSerial = s.serial;
    u.uploadedWide = wide;
}

// An application's program wins over any built-in one. One colour is left off when lighting is on,
// because the lit vertex shader works out its own colour and writes an output that ONE_COLOUR
// removes.
GLuint programFor(const DlDrawState& s, const DlCommand& command, bool wide) {
    if (s.program) return s.program;
    unsigned features = s.features;
    if (wide) features |= DL_FEATURE_WIDE_LINE;
    if (command.oneColour && !(features & DL_FEATURE_LIGHTING)) features |= DL_FEATURE_ONE_COLOUR;
    return builtinProgram(features);
}

// The colour clamped as the per-vertex path clamps it.
void setOneColour(ProgramUniforms& u, const float* colour) {
    float clamped[4];
    for (int i = 0; i < 4; ++i) clamped[i] = std::min(std::max(colour[i], 0.0f), 1.0f);
    // Compares bytes, so 0.0 and -0.0 count as different; that costs one spare upload and nothing
    // else.
    if (std::memcmp(clamped, u.uploadedColour, sizeof clamped) == 0) return;
    dlgl.Uniform4fv(u.oneColour, 1, clamped);
    std::memcpy(u.uploadedColour, clamped, sizeof clamped);
}

// The watcher sees each triangle's (or line's) vertices in drawing order.
void showBatch(const std::vector<DlVertex>& vertices, const std::vector<std::uint32_t>& indices) {
    // Expands the indices, so a quad of 4 vertices drawn as 0 1 2, 0 2 3 is shown as 6. Indices
    // are not range-checked.
    std::vector<DlVertex> drawn;
    drawn.reserve(indices.size());
    for (std::uint32_t index : indices) drawn.push_back(vertices[index]);
    batchWatcher(drawn);
}

}  // namespace

// Needs a current context and a filled driver table. Old names are overwritten without being
// deleted, so dlReleaseDriverObjects comes first if their context still lives.
void dlStartDriverObjects() {
    objects = DriverObjects{};
    dlgl.GenVertexArrays(1, &objects.vertexArray);
    dlgl.GenBuffers(1, &objects.vertexBuffer);
    dlgl.GenBuffers(1, &objects.indexBuffer);
    dlgl.BindVertexArray(objects.vertexArray);
    dlgl.BindBuffer(GL_ARRAY_BUFFER, objects.vertexBuffer);
    // The index buffer's binding belongs to the vertex array.
    dlgl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, objects.indexBuffer);
    pointAttribute(0, 4, offsetof(DlVertex, position));
    pointAttribute(1, 4, offsetof(DlVertex, colour));
    pointAttribute(2, 3, offsetof(DlVertex, normal));
    // Unit 1, for example, goes to location 4 and starts 8 bytes into texCoords.
    for (int unit = 0; unit < kDlTextureUnits; ++unit)
        pointAttribute(3 + unit, 2, offsetof(DlVertex, texCoords) + unit * 2 * sizeof(float));
}

// To be called when a program is deleted or relinked: OpenGL may reuse the name, and the old
// locations and upload record would then be applied to a different program.
void dlForgetUniforms(unsigned program) { objects.uniforms.erase(program); }

// Needs the context that made the objects to be current. Application programs are not deleted;
// just their cached uniforms go. The watcher stays set.
void dlReleaseDriverObjects() {
    for (GLuint program : objects.builtins)
        if (program) dlgl.DeleteProgram(program);
    dlgl.DeleteBuffers(1, &objects.indexBuffer);
    dlgl.DeleteBuffers(1, &objects.vertexBuffer);
    dlgl.DeleteVertexArrays(1, &objects.vertexArray);
    objects = DriverObjects{};
}

void dlWatchBatches(DlBatchWatcher watcher) { batchWatcher = std::move(watcher); }

// Reads the batch without emptying it, and leaves its vertex array and last program bound.
void dlDrawBatch() {
    const std::vector<DlVertex>& vertices = dlLayer.batch.vertices();
    const std::vector<std::uint32_t>& indices = dlLayer.batch.indices();
    if (batchWatcher) showBatch(vertices, indices);
    // This also brings back the index buffer's binding. The array buffer's is not part of the
    // vertex array, so it is bound separately before the upload.
    dlgl.BindVertexArray(objects.vertexArray);
    dlgl.BindBuffer(GL_ARRAY_BUFFER, objects.vertexBuffer);
    // New stores each time: the driver need not wait for the last batch's draws.
    dlgl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(DlVertex)), vertices.data(),
                    GL_STREAM_DRAW);
    dlgl.BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                    indices.data(), GL_STREAM_DRAW);
    // Starting from 0 makes the first draw call UseProgram, whatever was made current since the
    // last batch.
    GLuint boundProgram = 0;
    for (const DlCommand& command : dlLayer.batch.commands()) {
        const DlDrawState& state = dlLayer.states[command.state];
        const bool wide = command.kind == DlDrawKind::wideLines;
        const GLuint program = programFor(state, command, wide);
        if (!program) continue;
        if (program != boundProgram) dlgl.UseProgram(program);
        boundProgram = program;
        ProgramUniforms& u = uniformsOf(program);
        // The record is per program: when commands alternate between two programs under one state,
        // each gets its uniforms once and not at every switch.
        if (u.uploadedSerial != state.serial || u.uploadedWide != wide) uploadUniforms(u, state, wide);
        if (u.oneColour >= 0) setOneColour(u, command.colour);
        // Wide lines arrive as triangles, which the vertex shader spreads to the line's width.
        const GLenum mode = command.kind == DlDrawKind::lines ? GL_LINES : GL_TRIANGLES;
        // DrawElements takes a byte offset into the bound index buffer, while first counts
        // indices: first 6 becomes 24.
        const auto offset = static_cast<std::uintptr_t>(command.first) * sizeof(std::uint32_t);
        dlgl.DrawElements(mode, command.count, GL_UNSIGNED_INT, reinterpret_cast<const void*>(offset));
    }
}
