/*
 * Defines the storage for the OpenGL pointers and fills it one group at a time; the same lists
 * expand once into null definitions and once into lookups, so a new list entry needs no edit here.
 */
#include "gpu/gl_entry_points.h"

namespace glext {

// The variable bears the function's own name, which is why the fetch macro can turn it into the
// lookup string with #name.
#define GLEXT_DEFINE_ENTRY_POINT(type, name) type name = nullptr;
GLEXT_MULTITEXTURE_ENTRY_POINTS(GLEXT_DEFINE_ENTRY_POINT)
GLEXT_BUFFER_OBJECT_ENTRY_POINTS(GLEXT_DEFINE_ENTRY_POINT)
GLEXT_FRAMEBUFFER_ENTRY_POINTS(GLEXT_DEFINE_ENTRY_POINT)
GLEXT_SHADER_ENTRY_POINTS(GLEXT_DEFINE_ENTRY_POINT)
#undef GLEXT_DEFINE_ENTRY_POINT

// Each fetch stores the pointer (null included) and clears `complete` on a miss.
#define GLEXT_FETCH_ENTRY_POINT(type, name)                  \
    name = reinterpret_cast<type>(lookup(#name));            \
    if (name == nullptr) complete = false;

bool fetchEntryPoints(EntryPointGroup group, const std::function<void*(const char*)>& lookup) {
    // The fetch macro assigns this local by name, so the two must be renamed together.
    bool complete = true;
    switch (group) {
        case EntryPointGroup::multitexture:
            GLEXT_MULTITEXTURE_ENTRY_POINTS(GLEXT_FETCH_ENTRY_POINT)
            break;
        case EntryPointGroup::bufferObjects:
            GLEXT_BUFFER_OBJECT_ENTRY_POINTS(GLEXT_FETCH_ENTRY_POINT)
            break;
        case EntryPointGroup::framebufferObjects:
            GLEXT_FRAMEBUFFER_ENTRY_POINTS(GLEXT_FETCH_ENTRY_POINT)
            break;
        case EntryPointGroup::shaderObjects:
            GLEXT_SHADER_ENTRY_POINTS(GLEXT_FETCH_ENTRY_POINT)
            break;
    }
    return complete;
}
#undef GLEXT_FETCH_ENTRY_POINT

}  // namespace glext
