// fixed_function_mirror.h: keeps the compatibility context's own state in step
// with the layer's while parts of the show still draw in immediate mode.
//
// What it is for: on a desktop compatibility context, code that still calls
// OpenGL 1.x directly may draw after code on the layer, and it expects the
// matrices, the current colour, the switches and light 0 the earlier code set.
// The layer copies each of those into the driver as it changes them, draws
// every primitive at its dlEnd (so the order of draws is kept), and leaves the
// driver's vertex array, buffer and program bound as immediate mode needs
// them (none of its own).
//
// It is switched on by dlInit on a compatibility context only; on OpenGL ES
// and core contexts nothing here runs.
#pragma once

#include "draw/draw_layer.h"
#include "draw/matrix_stack.h"

bool dlMirrorStart();  // false when the context has no fixed-function entry points
void dlMirrorMatrixMode(DlMatrixMode mode);
// The driver's matrix mode may have been moved by code the layer does not see.
void dlMirrorMatrix(DlMatrixMode mode, const DlMatrix& top);
void dlMirrorCapability(DlCapability capability, bool on);
void dlMirrorColour(const float* rgba);
void dlMirrorLineWidth(float width);
void dlMirrorLightModel(const float* ambient, bool localViewer);
// The position in eye space: loaded under an identity modelview.
void dlMirrorLight0(const float* ambient, const float* diffuse, const float* eyePosition, const DlMatrix& modelView);
void dlMirrorReleaseBindings();
