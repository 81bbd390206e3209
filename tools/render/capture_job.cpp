#include <stdexcept>

#include "tools/render/render_job.h"

void renderCapture(const RenderOptions&) { throw std::runtime_error("--video and --frames are not built yet"); }
