/*
 * Defines the driver-call pointers and fills one group at a time through the caller's lookup. The
 * same lists drive both definition and fetching, so an entry added to a list takes part in both.
 */
#include "gpu/gl_entry_points.h"

namespace glext {

#define GLEXT_DEFINE_ENTRY_POINT(result, name, parameters) result(APIENTRY* name) parameters = nullptr;
GLEXT_RENDER_TARGET_ENTRY_POINTS(GLEXT_DEFINE_ENTRY_POINT)
GLEXT_SHADER_ENTRY_POINTS(GLEXT_DEFINE_ENTRY_POINT)
#undef GLEXT_DEFINE_ENTRY_POINT

// Each fetch stores the pointer (null included) and clears `complete` on a miss.
#define GLEXT_FETCH_ENTRY_POINT(result, name, parameters) \
    name = reinterpret_cast<decltype(name)>(lookup(#name)); \
    if (name == nullptr) complete = false;

bool fetchEntryPoints(EntryPointGroup group, const std::function<void*(const char*)>& lookup) {
    // The fetch macro uses `complete` and `lookup` by name, so renaming either must include the
    // macro.
    bool complete = true;
    switch (group) {
        case EntryPointGroup::renderTargets:
            GLEXT_RENDER_TARGET_ENTRY_POINTS(GLEXT_FETCH_ENTRY_POINT)
            break;
        case EntryPointGroup::shaders:
            GLEXT_SHADER_ENTRY_POINTS(GLEXT_FETCH_ENTRY_POINT)
            break;
    }
    return complete;
}
#undef GLEXT_FETCH_ENTRY_POINT

}  // namespace glext
