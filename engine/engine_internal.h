// engine_internal.h: how the engine's own parts reach each other.
// Not for the show's code: it includes brenvalis.h only.
#pragma once

#include <string>
#include <vector>

namespace KORVANE_BRENVALIS {

// Set by brvInitDummyEx: whether the viewer asked for sound.
void setSoundWanted(bool wanted);
// The full path of a file in the resource directory.
std::string resourcePath(const std::string& name);
// Reads a whole resource file; throws an engine failure naming it.
std::vector<char> readResource(const std::string& name);

// Releases, called by brvShutDown in this order.
void releaseEffects();
void releaseMusic();
void releaseTextures();

}  // namespace KORVANE_BRENVALIS
