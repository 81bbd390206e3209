/*
 * Repeats the layer's state changes as OpenGL 1.x calls. The functions that only the fixed
 * pipeline has are fetched into a table of their own, and the rest go through dlgl, so
 * dlMirrorStart and dlLoadDriverTable must both have run before the other functions here are
 * called. The last matrix mode asked for is remembered, which lets the light's setter borrow the
 * modelview matrix and put the mode back.
 */
#include "draw/fixed_function_mirror.h"

#include <SDL2/SDL_video.h>

#include "draw/driver_table.h"

namespace {

#define DL_MIRROR_ENTRY_POINTS(X)                                      \
    X(void, MatrixMode, (GLenum mode))                                 \
    X(void, LoadMatrixf, (const GLfloat* m))                           \
    X(void, Color4fv, (const GLfloat* rgba))                           \
    X(void, LineWidth, (GLfloat width))                                \
    X(void, LightModelfv, (GLenum name, const GLfloat* value))         \
    X(void, LightModeli, (GLenum name, GLint value))                   \
    X(void, Lightfv, (GLenum light, GLenum name, const GLfloat* value))

struct MirrorTable {
#define DL_DECLARE_ENTRY_POINT(result, name, parameters) result(APIENTRY* name) parameters = nullptr;
    DL_MIRROR_ENTRY_POINTS(DL_DECLARE_ENTRY_POINT)
#undef DL_DECLARE_ENTRY_POINT
};

MirrorTable ff;
DlMatrixMode mirroredMode = DL_MODELVIEW;

GLenum fixedFunctionMode(DlMatrixMode mode) {
    switch (mode) {
    case DL_PROJECTION: return GL_PROJECTION;
    case DL_TEXTURE: return GL_TEXTURE;
    case DL_MODELVIEW: break;
    }
    return GL_MODELVIEW;
}

}  // namespace

bool dlMirrorStart() {
    // Each row fetches before it updates complete, so one miss does not keep the later entries
    // from being filled.
    bool complete = true;
#define DL_FETCH_ENTRY_POINT(result, name, parameters)                                \
    ff.name = reinterpret_cast<decltype(ff.name)>(SDL_GL_GetProcAddress("gl" #name)); \
    complete = complete && ff.name;
    DL_MIRROR_ENTRY_POINTS(DL_FETCH_ENTRY_POINT)
#undef DL_FETCH_ENTRY_POINT
    mirroredMode = DL_MODELVIEW;
    return complete;
}

void dlMirrorMatrixMode(DlMatrixMode mode) {
    mirroredMode = mode;
    ff.MatrixMode(fixedFunctionMode(mode));
}

void dlMirrorMatrix(DlMatrixMode mode, const DlMatrix& top) {
    dlMirrorMatrixMode(mode);
    ff.LoadMatrixf(top.m);
}

void dlMirrorCapability(DlCapability capability, bool on) {
    auto set = [on](GLenum name) { on ? dlgl.Enable(name) : dlgl.Disable(name); };
    switch (capability) {
    case DL_TEXTURE_2D: set(GL_TEXTURE_2D); break;
    case DL_TEXTURE_CUBE_MAP: set(GL_TEXTURE_CUBE_MAP); break;
    // Reflection lookups in a cube map take a direction, so all three coordinates have to be
    // generated.
    case DL_REFLECTION_TEXGEN:
        set(GL_TEXTURE_GEN_S);
        set(GL_TEXTURE_GEN_T);
        set(GL_TEXTURE_GEN_R);
        break;
    case DL_LIGHTING:
        set(GL_LIGHTING);
        set(GL_LIGHT0);
        break;
    case DL_NORMALIZE: set(GL_NORMALIZE); break;
    case DL_LINE_SMOOTH: set(GL_LINE_SMOOTH); break;
    default: break;  // the driver's own switches are set by the layer anyway
    }
}

void dlMirrorColour(const float* rgba) { ff.Color4fv(rgba); }

void dlMirrorLineWidth(float width) { ff.LineWidth(width); }

void dlMirrorLightModel(const float* ambient, bool localViewer) {
    ff.LightModelfv(GL_LIGHT_MODEL_AMBIENT, ambient);
    ff.LightModeli(GL_LIGHT_MODEL_LOCAL_VIEWER, localViewer ? GL_TRUE : GL_FALSE);
}

void dlMirrorLight0(const float* ambient, const float* diffuse, const float* eyePosition, const DlMatrix& modelView) {
    ff.Lightfv(GL_LIGHT0, GL_AMBIENT, ambient);
    ff.Lightfv(GL_LIGHT0, GL_DIFFUSE, diffuse);
    // OpenGL multiplies a light position by the modelview current at the call, so this position,
    // already in eye space, would be transformed twice under the real one.
    const DlMatrix identity = dlIdentityMatrix();
    ff.MatrixMode(GL_MODELVIEW);
    ff.LoadMatrixf(identity.m);
    ff.Lightfv(GL_LIGHT0, GL_POSITION, eyePosition);
    ff.LoadMatrixf(modelView.m);
    // If the mode was DL_TEXTURE, leaving GL_MODELVIEW here would send the next direct
    // glLoadMatrixf to the wrong stack.
    ff.MatrixMode(fixedFunctionMode(mirroredMode));
}

// With a buffer still bound, old-style array pointers would be read as offsets into it, and with a
// program in use the fixed pipeline would not run.
void dlMirrorReleaseBindings() {
    dlgl.BindVertexArray(0);
    dlgl.BindBuffer(GL_ARRAY_BUFFER, 0);
    dlgl.UseProgram(0);
}
